#include "hub/flow/FlowFixture.h"
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "battle/HeroSummonButtons.h"
#include "battle/PlayBattleStateManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "objects/ObjectAllyBattleState.h"
#include "objects/ObjectManager.h"
#include "save/CharactorInfoData.h"
#include "save/LegendHeroInfoData.h"
#include "save/OrvantaInfoData.h"
#include "units/HeroAlly.h"
#include "units_heroes/HeroFixture.h"

using flowtest::FlowTest;

namespace {

constexpr int kHero1 = 0, kHero3 = 2;

// The real battle scene with the shipped tables and two equipped heroes.
class HeroBattleTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        engine::DataAssets::SetRoot(GAME_DATA_DIR);
    }
    static LegendHeroInfoData& Record(int _hero) { return *Hub()->savePlayerData->legendHeroList[_hero]; }
    // The main screen first, so the record can be shaped; then the battle, with soldiers that stand.
    PlayBattleStateManager* Battle(int _slot1, int _slot2, int _soldiers = 4,
                                   const std::function<void()>& _shape = nullptr) {
        Enter("PlayMainState", StageCurrent::PlayMain);
        if (_shape) _shape();
        Hub()->GetOrvantaCharactorList(0, Hub()->GetOrvanta())->num = _soldiers;
        SavePlayerData& save = *Hub()->savePlayerData;
        save.useLegnedHeroNum = _slot1;
        save.useLegnedHero2Num = _slot2;
        for (int h : {_slot1, _slot2})
            if (h >= 0) Record(h).isUse = Record(h).isBuy = true;
        Enter("PlayBattleState", StageCurrent::PlayBattle, GameMode::Bagic);
        return Hub()->playBattleStateManager.get();
    }
    static HeroSummonButtons* Buttons(PlayBattleStateManager* _b) { return _b ? _b->heroSummonButtons.get() : nullptr; }
    static int Allies() { return Hub()->objectManager->allyTranfrom->transform()->childCount(); }
    static int Enemies() { return Hub()->objectManager->enemyTranfrom->transform()->childCount(); }
    static void RunSeconds(float _s) {
        for (int i = 0; i < static_cast<int>(_s * 60); ++i)
            engine::Application::RunFrame();
    }
    // Heroes of the field (they stand outside the containers).
    static std::vector<HeroAllyBase*> Heroes() {
        std::vector<HeroAllyBase*> out;
        for (engine::GameObject* g : engine::SceneManager::GetActiveScene()->rootObjects())
            if (auto* h = g->GetComponent<HeroAllyBase>(); h && !g->IsDestroying()) out.push_back(h);
        return out;
    }
};

TEST_F(HeroBattleTest, FieldAndReCoolTimesByLevel) {
    Enter("PlayMainState", StageCurrent::PlayMain);
    const struct {
        int level;
        float field, reCool;
    } cases[] = {{0, 30, 300}, {1, 32.5f, 298.5f}, {10, 55, 285}, {193, 512.5f, 10.5f}, {194, 515, 10}, {200, 530, 10}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Hub()->HeroFieldTime(c.level), c.field) << c.level;
        EXPECT_FLOAT_EQ(Hub()->HeroReCoolTime(c.level), c.reCool) << c.level;
    }
    // The gauge is measured against the base 300 s: a level-10 re-cool starts 15 / 300 full.
    EXPECT_FLOAT_EQ(HeroSummonButtons::GuageFill(285, 300), 15.0f / 300.0f);
    EXPECT_EQ(HeroSummonButtons::TimerText(32.5f, "s"), "33s");
    EXPECT_EQ(HeroSummonButtons::TimerText(0.4f, "s"), "0s");
}

// Each hero's art holds six sprites; the battle button takes its face from the automatic normal one and its
// back from the automatic not-usable one.
TEST_F(HeroBattleTest, TheButtonShowsTheAutomaticFaceAndBackOfItsHerosSixSprites) {
    PlayBattleStateManager* b = Battle(kHero3, -1);
    HeroSummonButtons* buttons = Buttons(b);
    ASSERT_NE(buttons, nullptr);
    ASSERT_GE(buttons->heroArt.size(), 6u);
    for (const HeroBtnBattleState& art : buttons->heroArt)
        for (const engine::SpritePtr& s : {art.bagicSprtie, art.disableSprtie, art.pressSprtie, art.bagicAutoSprtie,
                                           art.disableAutoSprtie, art.pressAutoSprtie})
            EXPECT_NE(s, nullptr);
    std::vector<engine::SpritePtr> six;
    for (int i = 0; i < 6; ++i) {
        auto s = std::make_shared<engine::Sprite>();
        s->name = "art" + std::to_string(i);
        s->width = s->height = 8;
        six.push_back(s);
    }
    buttons->heroArt[kHero3] = {six[0], six[1], six[2], six[3], six[4], six[5]};
    buttons->HeroBtnInit();
    const HeroSummonButtons::Slot& slot = buttons->slots[0];
    EXPECT_EQ(slot.HeroSummonBtnImg->sprite, six[3]);
    EXPECT_EQ(slot.HeroSummonBtn->spriteState.pressedSprite, six[3]);
    EXPECT_EQ(slot.HeroSummonBtn->spriteState.disabledSprite, six[3]);
    EXPECT_EQ(slot.backHeroBackImg->sprite, six[4]);
}

TEST_F(HeroBattleTest, APressSummonsBesideAnAllyAndTheButtonCountsDown) {
    PlayBattleStateManager* b = Battle(kHero1, -1, 4, [] { Record(kHero1).level = 1; });
    HeroSummonButtons* buttons = Buttons(b);
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->mHeroIdx, kHero1);
    EXPECT_EQ(buttons->mHero2Idx, -1);
    // Slot 2 is empty: hidden, and its toggle does nothing.
    EXPECT_FALSE(buttons->slots[1].heroBtnObject->activeSelf());
    buttons->OnOffHeroAutoBtn(1);
    // Never summoned: ready.
    EXPECT_TRUE(buttons->slots[0].readyImg->enabled());
    EXPECT_TRUE(buttons->slots[0].HeroSummonBtn->interactable);
    // With no soldier on the field yet a press does nothing.
    if (Allies() == 0) {
        buttons->SummonEquipHeroButtonDown();
        EXPECT_FLOAT_EQ(Record(kHero1).timeCount, 0);
    }
    ASSERT_TRUE(RunUntil([] { return Allies() >= 2 && Enemies() >= 1; }, 600));
    Record(kHero1).attackCoolTime = 7;
    buttons->SummonEquipHeroButtonDown();
    EXPECT_FLOAT_EQ(Record(kHero1).timeCount, 32.5f);
    EXPECT_FLOAT_EQ(Record(kHero1).reCoolTimeCount, 298.5f);
    EXPECT_FLOAT_EQ(Record(kHero1).attackCoolTime, 0);
    EXPECT_FALSE(buttons->slots[0].HeroSummonBtn->interactable);
    EXPECT_FALSE(buttons->slots[0].readyImg->enabled());
    EXPECT_TRUE(buttons->slots[0].HeroSummonBtnTimer->enabled());
    EXPECT_EQ(buttons->slots[0].HeroSummonBtnTimer->text, "33" + b->mSecondStringType);
    // A second press while it is on the field changes nothing.
    buttons->SummonEquipHeroButtonDown();
    EXPECT_FLOAT_EQ(Record(kHero1).timeCount, 32.5f);
    ASSERT_TRUE(RunUntil([] { return !Heroes().empty(); }, 120));
    HeroAllyBase* hero = Heroes().front();
    EXPECT_EQ(hero->mModelNum, kHero1);
    EXPECT_EQ(hero->GetAI_Type(), AI_Type::Ally);
    // The re-cool waits while the hero is on the field.
    RunSeconds(2);
    EXPECT_FLOAT_EQ(Record(kHero1).reCoolTimeCount, 298.5f);
    EXPECT_LT(Record(kHero1).timeCount, 32.5f);
    // Once it has left, the re-cool runs and the face fills from (300 - 298.5) / 300.
    Record(kHero1).timeCount = 0;
    RunSeconds(1);
    EXPECT_LT(Record(kHero1).reCoolTimeCount, 298.5f);
    EXPECT_FALSE(buttons->slots[0].HeroSummonBtnTimer->enabled());
    EXPECT_NEAR(buttons->slots[0].HeroSummonBtnImg->fillAmount(), (300 - Record(kHero1).reCoolTimeCount) / 300, 1e-4);
}

TEST_F(HeroBattleTest, TheAutomaticToggleSummonsOnceBothSidesStand) {
    PlayBattleStateManager* b = Battle(-1, kHero3);
    HeroSummonButtons* buttons = Buttons(b);
    ASSERT_NE(buttons, nullptr);
    EXPECT_FALSE(buttons->slots[0].heroBtnObject->activeSelf());
    EXPECT_TRUE(buttons->slots[1].heroBtnObject->activeSelf());
    buttons->OnOffHeroAutoBtn(1);
    EXPECT_TRUE(Record(kHero3).isAuto);
    ASSERT_TRUE(RunUntil([] { return Record(kHero3).timeCount > 0; }, 900));
    EXPECT_GE(Allies(), 1);
    EXPECT_GE(Enemies(), 1);
    EXPECT_FLOAT_EQ(Record(kHero3).timeCount, 30);
    ASSERT_TRUE(RunUntil([] { return !Heroes().empty(); }, 120));
    EXPECT_EQ(Heroes().front()->mModelNum, kHero3);
}

TEST_F(HeroBattleTest, AHeroWithTimeLeftReEntersAtTheNextWave) {
    PlayBattleStateManager* b = Battle(kHero1, -1, 4, [] {
        Record(kHero1).timeCount = 20;
        Record(kHero1).reCoolTimeCount = 200;
    });
    ASSERT_NE(b, nullptr);
    // The battle's start brings it in at the left edge, its timers untouched.
    ASSERT_TRUE(RunUntil([] { return !Heroes().empty(); }, 200));
    HeroAllyBase* hero = Heroes().front();
    EXPECT_LT(hero->transform()->position().x, 0.5f);
    EXPECT_FLOAT_EQ(Record(kHero1).reCoolTimeCount, 200);
    EXPECT_TRUE(Buttons(b)->slots[0].HeroSummonBtnTimer->enabled());
    // The wave is won: the next wave brings the hero in again.
    ASSERT_TRUE(RunUntil([] { return Allies() > 0; }, 600));
    ASSERT_TRUE(RunUntil(
        [&] {
            engine::Transform* enemies = Hub()->objectManager->enemyTranfrom->transform();
            for (int i = enemies->childCount() - 1; i >= 0; --i)
                engine::GameObject::Destroy(enemies->GetChild(i)->gameObject());
            return b->IsGameEnd();
        },
        1500));
    // The end of the wave removes the hero; the next wave brings it back.
    ASSERT_TRUE(RunUntil([] { return Heroes().empty(); }, 600));
    ASSERT_TRUE(RunUntil([] { return !Heroes().empty(); }, 900));
    EXPECT_GT(Record(kHero1).timeCount, 0);
}

TEST_F(HeroBattleTest, EntryPointsStandBesideALiveUnitRaised) {
    Battle(-1, -1);
    EXPECT_EQ(Hub()->GetHeroNewPos().x, 0);
    EXPECT_EQ(Hub()->GetHeroNewPos().y, 0);
    ASSERT_TRUE(RunUntil([] { return Allies() >= 1; }, 600));
    engine::Transform* unit = Hub()->objectManager->allyTranfrom->transform()->GetChild(0);
    const engine::Vector3 at = unit->position();
    for (int i = 0; i < 10; ++i) {
        const engine::Vector2 p = Hub()->GetHeroNewPos();
        if (Allies() == 1) {
            EXPECT_NEAR(p.x, std::max(at.x, 0.0f), 0.26f);
            EXPECT_NEAR(p.y, at.y + 0.85f, 0.26f);
        }
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, Hub()->BattleMapEnd());
    }
}

TEST_F(HeroBattleTest, RevivalTakesFallenSoldiersInOrderOfDeath) {
    PlayBattleStateManager* b = Battle(-1, -1, 0);
    ASSERT_NE(b, nullptr);
    auto fallen = [](int _kind, int _idx, double _hp) {
        auto s = std::make_shared<ObjectAllyBattleState>();
        s->modelNum = _kind;
        s->idx = _idx;
        s->hp = _hp;
        s->maxHp = 50;
        return s;
    };
    b->objectAllyBattleStateList[5] = {fallen(5, 0, 0), fallen(5, 1, -3), fallen(5, 2, 0)};
    b->objectAllyBattleStateList[2] = {fallen(2, 0, 0)};
    b->objectAllyBattleStateDeadList = {5, 5, 5, 2};
    for (int i = 0; i < 3; ++i) {
        std::shared_ptr<ObjectAllyBattleState> s = Hub()->GetResurrectionIdx();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->modelNum, 5);
        EXPECT_EQ(s->idx, i);
        EXPECT_EQ(s->hp, 50);
    }
    EXPECT_EQ(b->objectAllyBattleStateDeadList, std::vector<int>{2});
    // A kind whose records all stand: nothing, and the entry is gone all the same.
    b->objectAllyBattleStateDeadList = {5, 2};
    EXPECT_FALSE(Hub()->GetResurrectionIdx());
    EXPECT_EQ(b->objectAllyBattleStateDeadList, std::vector<int>{2});
    // The revival logs each soldier it brings back and stops when the list runs out.
    herotest::LogLines log;
    Hub()->HeroResurrectionSummon(3);
    EXPECT_EQ(log.CountHolding("[2번] 아군 부활!!"), 1);
    EXPECT_TRUE(b->objectAllyBattleStateDeadList.empty());
    EXPECT_GT(b->objectAllyBattleStateList[2][0]->hp, 0);
}

TEST_F(HeroBattleTest, LegendUnitPicks) {
    Battle(-1, -1);
    SavePlayerData& save = *Hub()->savePlayerData;
    // Nothing made: no pick for the player.
    for (auto* list : {&save.charactorStoneList, &save.charactorMiddleList, &save.charactorModernList})
        for (auto& c : *list)
            c->isMade = false;
    EXPECT_EQ(Hub()->GetLegendUnitIdx(), std::make_pair(-1, -1));
    save.charactorMiddleList[20]->isMade = true;
    EXPECT_EQ(Hub()->GetLegendUnitIdx(), std::make_pair(1, 20));
    // The opponent never calls a later era's unit while the era before is not upgraded.
    save.orvantaList[0]->isUpgrade = false;
    save.orvantaList[1]->isUpgrade = false;
    for (int i = 0; i < 60; ++i) {
        const auto [era, kind] = Hub()->GetEnemyLegendUnitIdx();
        EXPECT_EQ(era, 0);
        EXPECT_TRUE(kind == 10 || kind == 14 || kind >= 16) << kind;
    }
}

} // namespace
