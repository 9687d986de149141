/*
 * Checks how soldiers are lined up by the auto-sort button and when notice badges light. The place
 * formula and the table of badge tabs are tested as plain functions, without a scene; the
 * remaining tests enter the main screen and let time pass for the sorting routine or the badge
 * refresh. The sort switch lives in the save record, so tests write it and then enter the screen
 * again to see it applied. Positions are compared with SortPlace itself, which makes the formula
 * test the base of the line-up tests.
 */
#include "engine/ui/RectTransform.h"
#include <map>
#include <set>
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "mainscreen/AutoSortBtn.h"
#include "mainscreen/NoticeNewCheck.h"
#include "mainscreen_extras/ExtrasFixture.h"
#include "objects/ObjectControllor.h"
#include "objects/ObjectManager.h"
#include "save/CharactorInfoData.h"

using extrastest::ExtrasTest;

namespace {

// An object of the scene by name, shown or not: locked buttons are hidden from the first frame.
engine::GameObject* FindShownOrNot(const std::string& _name) {
    // The search goes through RectTransform, so only interface objects can be found. The first
    // match wins, and nullptr means that no object has the name.
    for (engine::RectTransform* rt : engine::GameObject::FindObjectsOfType<engine::RectTransform>(true))
        if (rt->gameObject()->name == _name) return rt->gameObject();
    return nullptr;
}

TEST(ArrangePlaces, RowsOfElevenLiftedAtMostATenthAndDrawnCloser) {
    const engine::Vector2 top(11.52f, 5.4f);
    // 25 soldiers: T = 2, the first row lifted by 0.02 of the field's top and the rows 0.01 closer
    EXPECT_FLOAT_EQ(AutoSortBtn::RowLift(25), 0.02f);
    // The arguments are column, row, number of soldiers, the field's top right corner and the
    // scale. With 25 soldiers the first place is (1.728, 4.698), its height being 0.85 + 0.02 of
    // the top.
    const engine::Vector3 first = AutoSortBtn::SortPlace(0, 0, 25, top, 1);
    EXPECT_NEAR(first.x, 11.52f * 0.15f, 1e-4);
    EXPECT_NEAR(first.y, 5.4f * 0.87f, 1e-4);
    const engine::Vector3 last = AutoSortBtn::SortPlace(10, 0, 25, top, 1);
    // Ten steps of 0.957 put the eleventh soldier at x = 11.298, just inside the field's right
    // edge at 11.52.
    EXPECT_NEAR(last.x - first.x, 10 * 1.65f * 0.58f, 1e-4);
    EXPECT_NEAR(AutoSortBtn::SortPlace(0, 1, 25, top, 1).y, 5.4f * 0.87f - 0.44f * 0.75f, 1e-4);
    // 150 soldiers would lift by 0.15: capped at 0.1, while the rows still draw closer
    EXPECT_FLOAT_EQ(AutoSortBtn::RowLift(150), 0.1f);
    // Each full ten takes 0.005 off the row spacing of 0.45. For 150 soldiers that is 15 * 0.005 =
    // 0.075, so the spacing keeps shrinking after the lift has reached its cap.
    EXPECT_NEAR(AutoSortBtn::SortPlace(0, 1, 150, top, 1).y, 5.4f * 0.95f - (0.45f - 0.075f) * 0.75f, 1e-4);
    // Nine soldiers hold no full ten, so nothing is lifted.
    EXPECT_FLOAT_EQ(AutoSortBtn::RowLift(9), 0);
}

class ArrangeTest : public ExtrasTest {
protected:
    // The main screen with _counts[m] soldiers of model m of the Stone era and nothing else on the field.
    DataManager* Field(const std::vector<int>& _counts) {
        // The first visit gives access to the record; the second enters the screen with sorting
        // off, so no routine carried over from the saved switch moves the soldiers.
        Main();
        Record().isAutoSortOn = false;
        DataManager* hub = Main();
        ObjectManager* om = hub->objectManager.get();
        engine::Transform* t = om->allyTranfrom->transform();
        // Walks from the last child to the first, so the remaining indices hold even if a child
        // leaves its parent at once.
        for (int i = t->childCount() - 1; i >= 0; --i)
            engine::GameObject::Destroy(t->GetChild(i)->gameObject());
        // The saved counts are cleared along with the objects, because the owned total also
        // decides the places in the line-up.
        for (int m = 0; m < hub->GetOrvantaCharactorNum(Orvanta::Stone); ++m)
            hub->GetOrvantaCharactorList(m, Orvanta::Stone)->num = 0;
        // Lets the destroyed units go before new ones join the same parent.
        Frames(1);
        for (size_t m = 0; m < _counts.size(); ++m)
            for (int i = 0; i < _counts[m]; ++i)
                om->AddRandPosObject(static_cast<int>(m), true);
        Frames(1);
        return hub;
    }
    static AutoSortBtn* Button() { return Find<AutoSortBtn>(); }
    // Collects the units directly under the ally parent. Heroes stand there too but take no place
    // in the rows, so they are left out.
    static std::vector<ObjectControllor*> Soldiers() {
        std::vector<ObjectControllor*> out;
        engine::Transform* t = Hub()->objectManager->allyTranfrom->transform();
        for (int i = 0; i < t->childCount(); ++i)
            if (auto* u = t->GetChild(i)->gameObject()->GetComponent<ObjectControllor>(); u && !u->isHero)
                out.push_back(u);
        return out;
    }
};

TEST_F(ArrangeTest, SoldiersLineUpByModelHighestFirstAndTheSwitchIsSaved) {
    // Filled from the highest model down, 25 soldiers give a first row of five of model 2 and six
    // of model 1, a second of four of model 1 and seven of model 0, and a third of the last three
    // of model 0.
    DataManager* hub = Field({10, 10, 5});
    AutoSortBtn* sort = Button();
    ASSERT_NE(sort, nullptr);
    sort->ButtonDownPaySort();
    EXPECT_TRUE(Record().isAutoSortOn);
    EXPECT_TRUE(hub->sortingUnit);
    // Gives the soldiers time to walk to their places before the positions are read.
    Seconds(12);
    const int owned = hub->GetHaveCharactor(Orvanta::Stone);
    // SortPlace depends on the total, so a wrong count would make every expected row below
    // meaningless.
    ASSERT_EQ(owned, 25);
    // Rows are tried from the top and the first one within 0.2 is taken. A soldier standing in no
    // row yields -1, which leaves the row counts below too small.
    auto rowOf = [&](float _y) {
        for (int r = 0; r < 4; ++r)
            if (std::abs(_y - AutoSortBtn::SortPlace(0, r, owned, hub->rightTopPos, hub->screenselectScale).y) < 0.2f)
                return r;
        return -1;
    };
    std::map<int, int> perRow;
    std::map<int, std::set<int>> rowsOfModel;
    for (ObjectControllor* u : Soldiers()) {
        const int r = rowOf(u->transform()->position().y);
        ++perRow[r];
        rowsOfModel[u->mModelNum].insert(r);
    }
    EXPECT_EQ(perRow[0], 11);
    EXPECT_EQ(perRow[1], 11);
    EXPECT_EQ(perRow[2], 3);
    EXPECT_EQ(rowsOfModel[2], (std::set<int>{0}));
    EXPECT_EQ(rowsOfModel[0], (std::set<int>{1, 2}));
    // off: they wander again and the routine ends at its next pass
    sort->ButtonDownPaySort();
    EXPECT_FALSE(Record().isAutoSortOn);
    EXPECT_FALSE(hub->sortingUnit);
    // The flags change with the press itself, but the routine only notices at its next pass, so it
    // gets time to finish.
    Seconds(3);
    EXPECT_FALSE(sort->payCol.IsRunning());
    EXPECT_EQ(sort->_testCol2, 0);
}

TEST_F(ArrangeTest, ADoublePressLeavesOneRoutineAndANewSoldierJoinsTheNextPass) {
    DataManager* hub = Field({3});
    AutoSortBtn* sort = Button();
    ASSERT_NE(sort, nullptr);
    sort->ButtonDownPaySort();
    // Lets the first routine get going before the switch is flipped twice.
    Frames(2);
    // Off and on again with no frame in between: the running routine gets no pass in which the
    // switch is off, so a second one could end up beside it. The count of 1 below rules that out.
    sort->ButtonDownPaySort();
    sort->ButtonDownPaySort();
    Seconds(3);
    EXPECT_EQ(sort->_testCol2, 1);
    EXPECT_TRUE(sort->payCol.IsRunning());
    ObjectControllor* late = hub->objectManager->AddRandPosObject(0, true);
    ASSERT_NE(late, nullptr);
    Seconds(8);
    // The latecomer makes four soldiers, so the fourth place, column 3 of row 0, must be filled.
    // All are of the same model, so any of them may stand there.
    const engine::Vector3 place = AutoSortBtn::SortPlace(3, 0, 4, hub->rightTopPos, hub->screenselectScale);
    bool found = false;
    for (ObjectControllor* u : Soldiers())
        found |= engine::Vector2::Distance(engine::Vector2(u->transform()->position()), engine::Vector2(place)) < 0.3f;
    EXPECT_TRUE(found);
}

TEST_F(ArrangeTest, TheSwitchAppliesAgainOnTheNextVisit) {
    Main();
    Record().isAutoSortOn = true;
    DataManager* hub = Main();
    Frames(3);
    EXPECT_TRUE(hub->sortingUnit);
    ASSERT_NE(Button(), nullptr);
    EXPECT_TRUE(Button()->payCol.IsRunning());
    // The same visit with the switch off shows that the state follows the record and does not
    // linger from the previous visit.
    Record().isAutoSortOn = false;
    hub = Main();
    Frames(3);
    EXPECT_FALSE(hub->sortingUnit);
}

// --- badges ---

TEST(BadgeTable, EachKindAsksItsTabsAndTheNeverChangedKindsStay) {
    using N = NoticeEnumCheck;
    using S = StoreName;
    const std::map<N, std::set<S>> expected = {
        {N::TopIllustratedBook, {S::IllustratedBook}},
        {N::InIllustratedBook, {S::IllustratedBook}},
        {N::TopQuestAndGiftBox, {S::Questitem, S::GiftBox}},
        {N::BottomWarrior, {S::Upgrade, S::RuneStone, S::Hero, S::LegendHero}},
        {N::BottomOrvanta, {S::Orvanta}},
        {N::InOrvanta, {S::Orvanta}},
        {N::BottomItem, {S::SkillItem, S::Item}},
        {N::BottomLegend, {S::LegendItem}},
        {N::InLegendItem, {S::LegendItem}},
        {N::InWarriorUpgrade, {S::Upgrade}},
        {N::InWarriorHero, {S::Hero}},
        {N::InWarriorLegendHero, {S::LegendHero}},
        {N::InWarriorRunstone, {S::RuneStone}},
        {N::InItemSlot, {S::SkillItem}},
        {N::InItemSlotUpgrade, {S::Item}},
        {N::InQuestAchievements, {S::Questitem}},
        {N::InGiftBox, {S::GiftBox}},
        {N::MapQuest, {S::Map}},
    };
    // Runs over every kind, including those absent from the table, which must ask for no tabs at
    // all.
    for (int k = 0; k < kNoticeEnumCheckCount; ++k) {
        const N kind = static_cast<N>(k);
        SCOPED_TRACE(k);
        NoticeNewCheck check;
        check.noticeType = kind;
        const auto it = expected.find(kind);
        const std::set<S> tabs = it == expected.end() ? std::set<S>{} : it->second;
        const std::vector<S> asked = NoticeNewCheck::TabsOf(kind);
        // Compared as sets, so the order in which TabsOf lists the tabs does not matter.
        EXPECT_EQ(std::set<S>(asked.begin(), asked.end()), tabs);
        // no store: the dot keeps its state
        EXPECT_FALSE(check.Condition().has_value());
        if (tabs.empty()) continue;
        // each of its tabs alone lights it; any other tab does not
        for (int s = 0; s < kStoreNameCount; ++s) {
            // Stands in for the store and reports news in tab s alone. BottomItem, for example,
            // must light for SkillItem and for Item and give false, not an empty result, for the
            // others.
            check.storeTab = [s](S _t) { return static_cast<int>(_t) == s; };
            EXPECT_EQ(check.Condition(), std::optional<bool>(tabs.count(static_cast<S>(s)) > 0));
        }
    }
}

TEST_F(ExtrasTest, BadgesRefreshOnTheMainScreenAndKeepTheirStateElsewhere) {
    Main();
    auto* o = new engine::GameObject("TestBadge");
    auto* dot = o->AddComponent<engine::Image>();
    dot->SetEnabled(false);
    bool lit = true;
    // The object is inactive while the component is added and set up, so the badge first becomes
    // active with its kind and store answer in place.
    o->SetActive(false);
    auto* check = o->AddComponent<NoticeNewCheck>();
    check->noticeType = NoticeEnumCheck::InWarriorRunstone;
    // Captures lit by reference, so the test can change the store's answer later without touching
    // the badge.
    check->storeTab = [&lit](StoreName _t) { return lit && _t == StoreName::RuneStone; };
    o->SetActive(true);
    Seconds(1.1f);
    EXPECT_TRUE(dot->enabled());
    // The answer turns false while another stage is current. The dot must stay lit through 2.5
    // seconds, more than twice the wait that sufficed on the main screen, and go out only after
    // the return.
    Hub()->stageCurrent = StageCurrent::PlayIncome;
    lit = false;
    Seconds(2.5f);
    EXPECT_TRUE(dot->enabled());
    Hub()->stageCurrent = StageCurrent::PlayMain;
    Seconds(1.1f);
    EXPECT_FALSE(dot->enabled());
}

TEST_F(ExtrasTest, TheSoldierBadgeLightsWhenALevelIsAffordable) {
    DataManager* hub = Main();
    // past the first battle chapter: the soldier button is open
    Record().tutorialBattleStart = true;
    engine::GameObject* button = FindShownOrNot("SoldierStoreBtn");
    ASSERT_NE(button, nullptr);
    auto* check = button->GetComponentInChildren<NoticeNewCheck>(true);
    ASSERT_NE(check, nullptr);
    SavePlayerData& r = *hub->savePlayerData;
    // Free upgrades could light the badge without any money, so their counters are cleared
    // together with the three currencies.
    r.tutorialFreeUpgradeCount = r.tutorialFreeMaxCharactorCount = r.tutorialFreeBarrackCount = 0;
    r.tutorialFreeSheildCount = r.tutorialFreeRuneCount = 0;
    for (ItemKind k : {ItemKind::Coin, ItemKind::Dia, ItemKind::Stone})
        hub->SetGoldDiaStone(k, engine::BigInt(0));
    Seconds(1.5f);
    EXPECT_FALSE(check->mNoticeImg->enabled());
    // Only coins are given while the other two currencies stay at zero, so the light must come
    // from something that coins alone can buy.
    hub->SetGoldDiaStone(ItemKind::Coin, engine::BigInt(1000000000));
    Seconds(1.5f);
    EXPECT_TRUE(check->mNoticeImg->enabled());
}

} // namespace
