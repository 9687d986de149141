/*
 * Builds menu gates and fold columns by hand and also inspects those that the main and battle
 * scenes carry. A gate tests its condition when its object is activated and again at intervals
 * while shut, so tests set the record, activate the object and let 0.6 s pass to see a change. A
 * fold column flips downButton on a press, moves its rects between two lists of places and keeps
 * updateButton true until they arrive; a press in between is ignored. The tests write the hub's
 * shared fields directly, so those must be set before the step that reads them.
 */
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hub/CurrencyConverter.h"
#include "mainscreen/MainScreenMenus.h"
#include "mainscreen/PlayStateManager.h"
#include "mainscreen_extras/ExtrasFixture.h"
#include "save/CharactorInfoData.h"
#include "save/OrvantaInfoData.h"
#include "save/QuestInfoData.h"
#include "shell/OptionWindow.h"

using extrastest::ExtrasTest;

namespace {

// An object of the scene by name, shown or not: locked buttons are hidden from the first frame.
engine::GameObject* FindShownOrNot(const std::string& _name) {
    // Passing true includes inactive objects. The search goes through RectTransform, so an object
    // without one is not found, and the first match wins.
    for (engine::RectTransform* rt : engine::GameObject::FindObjectsOfType<engine::RectTransform>(true))
        if (rt->gameObject()->name == _name) return rt->gameObject();
    return nullptr;
}

class MenuTest : public ExtrasTest {
protected:
    // A gated button of its own, built hidden and shown as the scene would.
    OpenBtnActive* Gated(BtnName _name) {
        // The object stays inactive until btnName is set, because activation runs the first test
        // at once and would otherwise use the wrong name. A gate whose condition fails may already
        // be hidden again when this returns.
        auto* o = new engine::GameObject("Gated");
        o->SetActive(false);
        o->AddComponent<OpenBtnActive>()->btnName = _name;
        o->SetActive(true);
        return o->GetComponent<OpenBtnActive>();
    }
    // A fold column of _n rects at x 0, folded places at x -500, on its own canvas object.
    template <class Column> Column* FoldColumn(int _n) {
        // The three lists go together by index. An entry has the same y in both places, for
        // example 200 for entry 2, so a fold changes x alone and Moved can ignore y.
        auto* root = new engine::GameObject("Column");
        root->AddComponent<engine::RectTransform>();
        auto* fold = root->AddComponent<Column>();
        for (int i = 0; i < _n; ++i) {
            auto* o = new engine::GameObject("Entry" + std::to_string(i), root);
            auto* rt = o->AddComponent<engine::RectTransform>();
            rt->anchoredPosition = {0, 100.0f * i};
            fold->objectlist.emplace_back(rt);
            fold->posAfterlist.push_back({-500, 100.0f * i});
            fold->posBeforelist.push_back({0, 100.0f * i});
        }
        return fold;
    }
    // The margin of 0.001 keeps float rounding from counting as a move.
    static bool Moved(const engine::Ref<engine::RectTransform>& _rt, float _fromX) {
        return std::abs(_rt->anchoredPosition.x - _fromX) > 1e-3f;
    }
};

TEST_F(MenuTest, EachMenuButtonOpensByItsCondition) {
    Main();
    SavePlayerData& r = Record();
    // Where a condition is a number, the setter puts it just to either side of the limit: a play
    // time of 360 keeps the button shut and 361 opens it, as do 99 and 100 for the stone's upgrade
    // and 8 and 9 for madeHeightChacrtor.
    struct Case {
        BtnName name;
        std::function<void(bool)> set;
    } cases[] = {
        {BtnName::BottomMainWarrior, [&](bool _on) { r.tutorialBattleStart = _on; }},
        {BtnName::BottomBattleSkillItem, [&](bool _on) { r.tutorialMainItem = _on; }},
        {BtnName::BottomMainOrvanta, [&](bool _on) { r.tutorialMainUpgrade = _on; }},
        {BtnName::BottomSkillItem, [&](bool _on) { r.tutorialMainOrvatna = _on; }},
        {BtnName::BottomMainOrvantaUpgradeWindow, [&](bool _on) { r.tutorialBattleItem = _on; }},
        {BtnName::BottomMainAutoCreate,
         [&](bool _on) {
             // The other two automatic fields are held at 0, so it is autoDia that opens the gate.
             r.autoCharactorCreate = r.autoCharactorCombine = 0;
             r.autoDia = _on ? 1 : 0;
         }},
        {BtnName::RightMainBoss, [&](bool _on) { r.tutorialBattleBossStart = _on; }},
        {BtnName::TopMainQuestMap, [&](bool _on) { r.tutorialBattleMapQuestStart = _on; }},
        {BtnName::BottomMainRelic, [&](bool _on) { r.orvantaList[0]->orvntaPieceHeightNum = _on ? 2 : 1; }},
        {BtnName::BottomMainWarriorInHero, [&](bool _on) { r.orvantaList[0]->madeHeightChacrtor = _on ? 9 : 8; }},
        {BtnName::BottomMainWarriorInLegnedHero, [&](bool _on) { r.questList[3]->isClear = _on; }},
        {BtnName::BottomMainWarriorInRuneStone, [&](bool _on) { r.charactorStoneList[0]->upgrade = _on ? 100 : 99; }},
        {BtnName::RightMainDPS, [&](bool _on) { r.playTime = _on ? 361 : 360; }},
        {BtnName::BagicTutorialEnd, [&](bool _on) { r.tutorialMainOrvatnaWindowOpen = _on; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.name));
        // The condition has to be false before the gate is built: its first test runs during
        // activation, and a value already true would show it at once.
        c.set(false);
        OpenBtnActive* gate = Gated(c.name);
        EXPECT_FALSE(gate->gameObject()->activeSelf());
        c.set(true);
        // These 36 frames are longer than the wait between two retests, so the gate has had a
        // chance to see the new value.
        Seconds(0.6f);
        EXPECT_TRUE(gate->gameObject()->activeSelf());
        // once shown it does not hide itself again
        c.set(false);
        Seconds(1);
        EXPECT_TRUE(gate->gameObject()->activeSelf());
        engine::GameObject::Destroy(gate->gameObject());
    }
}

TEST_F(MenuTest, AHiddenButtonKeepsOneRetestHoweverOftenItIsShown) {
    Main();
    Record().orvantaList[0]->orvntaPieceHeightNum = 1;
    OpenBtnActive* gate = Gated(BtnName::BottomMainRelic);
    // The gate hides itself whenever its condition fails, so each pass is a real new showing that
    // could start another chain of UpdateBtn calls beside the first.
    for (int i = 0; i < 20; ++i) {
        gate->gameObject()->SetActive(true);
        Frames(1);
    }
    Record().orvantaList[0]->orvntaPieceHeightNum = 2;
    Seconds(0.6f);
    EXPECT_TRUE(gate->gameObject()->activeSelf());
    // every chain would still be pending here; one chain ends with the showing
    EXPECT_FALSE(gate->IsInvoking("UpdateBtn"));
}

TEST_F(MenuTest, ThePvpEntryStaysCoveredUntilItsTutorialOrTheViewFlag) {
    DataManager* hub = Main();
    PlayStateManager* play = hub->playStateManager.get();
    ASSERT_TRUE(play && play->pvpMainBtn);
    Record().tutorialMainPvpStart = false;
    hub->tutorialPvpOnView = false;
    // This gate keeps its own object shown and switches the pvpMainBtn of PlayStateManager
    // instead, so the checks read that button.
    OpenBtnActive* gate = Gated(BtnName::RightMainPVP);
    EXPECT_TRUE(gate->gameObject()->activeSelf());
    EXPECT_FALSE(play->pvpMainBtn->interactable);
    // Two seconds span several retests, so the button is shut by its condition and not for lack of
    // time.
    Seconds(2);
    EXPECT_FALSE(play->pvpMainBtn->interactable);
    // The view flag is enough by itself; tutorialMainPvpStart is still false here.
    hub->tutorialPvpOnView = true;
    Seconds(0.6f);
    EXPECT_TRUE(play->pvpMainBtn->interactable);
}

TEST_F(MenuTest, TheLeftColumnFoldsInOneAfterAnotherAndOutAtOnce) {
    Main();
    auto* fold = FoldColumn<LeftUIButton>(3);
    // out at the start: a press tucks the column in (to the "before" places), 0.075 s apart
    for (size_t i = 0; i < 3; ++i)
        fold->objectlist[i]->anchoredPosition = fold->posAfterlist[i];
    // An accepted press flips downButton: true sends the rects to posBeforelist at x 0, false
    // sends them to posAfterlist at x -500.
    fold->ButtonDown();
    EXPECT_TRUE(fold->downButton);
    EXPECT_TRUE(fold->updateButton);
    // The checks after 6 and 11 frames fall between the starts of neighbouring entries: first
    // entry 0 has left and entry 1 has not, then entry 1 has left and entry 2 has not. Another
    // delay between starts would need other counts.
    Frames(6);
    EXPECT_TRUE(Moved(fold->objectlist[0], -500));
    EXPECT_FALSE(Moved(fold->objectlist[1], -500));
    // a press during the move changes nothing
    fold->ButtonDown();
    EXPECT_TRUE(fold->downButton);
    Frames(5);
    EXPECT_TRUE(Moved(fold->objectlist[1], -500));
    EXPECT_FALSE(Moved(fold->objectlist[2], -500));
    Seconds(0.6f);
    EXPECT_FALSE(fold->updateButton);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(fold->objectlist[i]->anchoredPosition.x, 0, 1e-3);
    // out: all three start in the same frame
    fold->ButtonDown();
    EXPECT_FALSE(fold->downButton);
    // Three frames are shorter than the 0.075 s delay (4.5 frames), so a staggered start would
    // leave later entries still at x 0.
    Frames(3);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(Moved(fold->objectlist[i], 0));
}

TEST_F(MenuTest, TheRightColumnUnfoldsDownItsListAndFoldsBackUpIt) {
    Main();
    auto* fold = FoldColumn<RightUIButton>(3);
    for (size_t i = 0; i < 3; ++i)
        fold->objectlist[i]->anchoredPosition = fold->posAfterlist[i];
    fold->ButtonDown();
    EXPECT_TRUE(fold->downButton);
    // Entry 0 leads in this direction; after 6 frames the last entry has not begun.
    Frames(6);
    EXPECT_TRUE(Moved(fold->objectlist[0], -500));
    EXPECT_FALSE(Moved(fold->objectlist[2], -500));
    Seconds(0.7f);
    EXPECT_FALSE(fold->updateButton);
    EXPECT_NEAR(fold->objectlist[2]->anchoredPosition.x, 0, 1e-3);
    // The entry turns as it moves: its z angle is 0 at x 0 and 270 once it is back at x -500.
    EXPECT_NEAR(fold->objectlist[0]->transform()->localEulerAngles().z, 0, 1e-3);
    fold->ButtonDown();
    // The order is reversed on the way back: entry 2 starts first, and entry 0 is still waiting
    // after 5 frames.
    Frames(5);
    EXPECT_TRUE(Moved(fold->objectlist[2], 0));
    EXPECT_FALSE(Moved(fold->objectlist[0], 0));
    Seconds(0.7f);
    EXPECT_NEAR(fold->objectlist[0]->anchoredPosition.x, -500, 1e-3);
    // The same angle can read as -90 or 270; adding 360 and taking the remainder gives 270 for
    // both.
    EXPECT_NEAR(std::fmod(fold->objectlist[0]->transform()->localEulerAngles().z + 360, 360), 270, 1e-2);
}

TEST_F(MenuTest, AnEmptyColumnOnlyFlipsItsLookForTwoFrames) {
    Main();
    auto* fold = FoldColumn<RightUIButton>(0);
    fold->ButtonDown();
    EXPECT_TRUE(fold->downButton);
    // Even with no rects to move, updateButton goes up on the press and needs up to two frames to
    // drop, and until then another press is ignored.
    EXPECT_TRUE(fold->updateButton);
    Frames(2);
    EXPECT_FALSE(fold->updateButton);
}

TEST_F(MenuTest, TheRightFoldButtonServesTheTutorialSteps) {
    DataManager* hub = Main();
    SavePlayerData& r = Record();
    // Tells whether a press served the given step, which shows as tutorialNext being cleared. A
    // new column is built for each try, because even an empty one ignores presses while its
    // updateButton is up.
    auto press = [&](int _step) {
        hub->tutorialNext = true;
        hub->tutoriaCurIdx = _step;
        auto* fold = FoldColumn<RightUIButton>(0);
        fold->ButtonDown();
        const bool cleared = !hub->tutorialNext;
        engine::GameObject::Destroy(fold->gameObject());
        return cleared;
    };
    // the first chapter: steps 4 and 5, not 3
    r.tutorialMainStart = false;
    EXPECT_TRUE(press(4));
    EXPECT_TRUE(press(5));
    EXPECT_FALSE(press(3));
    // after the era-window chapter, with the PvP chapter open: steps 0 and 1
    r.tutorialMainStart = r.tutorialMainItem = r.tutorialMainOrvatna = r.tutorialMainOrvatnaWindowOpen = true;
    r.tutorialMainPvpStart = false;
    EXPECT_TRUE(press(0));
    EXPECT_TRUE(press(1));
    EXPECT_FALSE(press(2));
    // Once the later chapters are marked too, the same step 0 that was served above is left alone.
    r.tutorialMainPvpStart = r.tutorialMainBossStart = r.tutorialMainDpsStart = true;
    EXPECT_FALSE(press(0));
}

// A press while a column moves is ignored whole: it serves no tutorial step either.
TEST_F(MenuTest, APressWhileAColumnMovesLeavesTheTutorialStepAlone) {
    DataManager* hub = Main();
    SavePlayerData& r = Record();
    // Opens one chapter for each column: tutorialMainStart for the right one at step 4,
    // tutorialMainAutoMenuStart for the left one at step 0.
    r.tutorialMainStart = false;
    r.tutorialMainAutoMenuStart = false;
    auto* right = FoldColumn<RightUIButton>(3);
    auto* left = FoldColumn<LeftUIButton>(3);
    struct Case {
        FoldColumnButton* fold;
        int step;
    } cases[] = {{right, 4}, {left, 0}};
    for (const Case& c : cases) {
        // Down for the first press, which is there just to start the move, and raised again while
        // the column moves. If it is found cleared afterwards, the second press did it.
        hub->tutorialNext = false;
        c.fold->ButtonDown();
        ASSERT_TRUE(c.fold->updateButton);
        hub->tutorialNext = true;
        hub->tutoriaCurIdx = c.step;
        c.fold->ButtonDown();
        EXPECT_TRUE(hub->tutorialNext) << c.step;
        // Still true, so the ignored press did not reverse the move either.
        EXPECT_TRUE(c.fold->downButton) << c.step;
        // once it has stopped, the same press serves the step
        Seconds(0.6f);
        ASSERT_FALSE(c.fold->updateButton);
        c.fold->ButtonDown();
        EXPECT_FALSE(hub->tutorialNext) << c.step;
    }
}

TEST_F(MenuTest, TheRightFoldButtonStaysOnlyInDamageTestBattles) {
    Main();
    for (GameMode m : {GameMode::Bagic, GameMode::Pvp, GameMode::Boss, GameMode::Quest, GameMode::Dps}) {
        // Stage and mode are written straight to the hub without entering a battle. They have to
        // be set before the column is built, since it decides within its first frame whether to
        // stay.
        Hub()->stageCurrent = StageCurrent::PlayBattle;
        Hub()->gameMode = m;
        auto* fold = FoldColumn<RightUIButton>(0);
        Frames(1);
        EXPECT_EQ(fold->gameObject()->activeSelf(), m == GameMode::Dps) << static_cast<int>(m);
        engine::GameObject::Destroy(fold->gameObject());
    }
}

TEST_F(MenuTest, TheMainScreenCarriesBothFoldButtonsWithTheirColumns) {
    Main();
    auto* right = engine::GameObject::Find("RightUIButton");
    // The left button may be hidden on this screen, so it is looked up whether shown or not.
    auto* left = FindShownOrNot("LeftUIButton");
    ASSERT_TRUE(right && left);
    EXPECT_EQ(right->GetComponent<RightUIButton>()->objectlist.size(), 3u);
    EXPECT_EQ(left->GetComponent<LeftUIButton>()->objectlist.size(), 3u);
}

TEST_F(MenuTest, AButtonOnlyForTheMainScreen) {
    Main();
    for (StageCurrent s : {StageCurrent::PlayMain, StageCurrent::PlayIncome}) {
        Hub()->stageCurrent = s;
        auto* o = new engine::GameObject("OnlyMain");
        o->SetActive(false);
        auto* b = o->AddComponent<engine::Button>();
        o->AddComponent<OnlyPlayStateEnableButton>();
        // The decision falls during activation, with no frame run in between, so the stage must be
        // set and the Button added before this: PlayMain leaves it pressable, PlayIncome does not.
        o->SetActive(true);
        EXPECT_EQ(b->interactable, s == StageCurrent::PlayMain);
    }
}

// A new player meets the bar's store buttons, the era upgrade and the boss entry only as the tutorial's
// chapters reach them; the PvP entry keeps its slot, covered and not pressable, until its chapter.
TEST_F(MenuTest, TheMainScreenMenusOpenOneByOneAsTheTutorialGoes) {
    DataManager* hub = Main();
    PlayStateManager* play = hub->playStateManager.get();
    ASSERT_TRUE(play && play->pvpMainBtn && play->pvpLoadingBackImg && play->pvpLoadingText);
    struct Case {
        const char* name;
        bool SavePlayerData::*flag;
    } cases[] = {{"SoldierStoreBtn", &SavePlayerData::tutorialBattleStart},
                 {"EraStoreBtn", &SavePlayerData::tutorialMainUpgrade},
                 {"ItemStoreBtn", &SavePlayerData::tutorialMainOrvatna},
                 {"OrvantaUpgradeBtn", &SavePlayerData::tutorialBattleItem},
                 {"BossMainBtn", &SavePlayerData::tutorialBattleBossStart}};
    std::vector<engine::GameObject*> buttons;
    for (const Case& c : cases) {
        buttons.push_back(FindShownOrNot(c.name));
        ASSERT_NE(buttons.back(), nullptr) << c.name;
        EXPECT_FALSE(buttons.back()->activeSelf()) << c.name << " is locked from the first frame";
    }
    Seconds(0.6f);
    for (size_t i = 0; i < buttons.size(); ++i)
        EXPECT_FALSE(buttons[i]->activeSelf()) << cases[i].name;
    EXPECT_TRUE(play->pvpMainBtn->gameObject()->activeSelf());
    EXPECT_FALSE(play->pvpMainBtn->interactable);
    EXPECT_TRUE(play->pvpLoadingBackImg->gameObject()->activeSelf());
    EXPECT_TRUE(play->pvpLoadingText->gameObject()->activeSelf());
    // The flags stay set, so after step i the buttons 0 to i are shown. At i = 2 the three store
    // buttons are visible while OrvantaUpgradeBtn and BossMainBtn are still hidden; a gate reading
    // a neighbour's flag would show at the wrong step.
    for (size_t i = 0; i < buttons.size(); ++i) {
        Record().*cases[i].flag = true;
        Seconds(0.6f);
        for (size_t k = 0; k < buttons.size(); ++k)
            EXPECT_EQ(buttons[k]->activeSelf(), k <= i) << cases[i].name << " set, " << cases[k].name;
    }
    // The five flags set so far leave the PvP entry shut; it opens, and loses its cover image and
    // text, with its own flag below.
    EXPECT_FALSE(play->pvpMainBtn->interactable);
    Record().tutorialMainPvpStart = true;
    Seconds(0.6f);
    EXPECT_TRUE(play->pvpMainBtn->interactable);
    EXPECT_FALSE(play->pvpLoadingBackImg->gameObject()->activeSelf());
    EXPECT_FALSE(play->pvpLoadingText->gameObject()->activeSelf());
}

// The options' record buttons and the coupon come up not pressable while a scene change is pending.
TEST_F(MenuTest, TheOptionsRecordButtonsWaitForTheMainScreen) {
    DataManager* hub = Main();
    auto windows = engine::GameObject::FindObjectsOfType<OptionWindow>(true);
    ASSERT_EQ(windows.size(), 1u);
    engine::GameObject* window = windows.front()->gameObject();
    auto pressable = [window](const char* _name) {
        for (engine::Button* b : window->GetComponentsInChildren<engine::Button>(true))
            if (b->gameObject()->name == _name) return b->interactable;
        // Returning false is not enough for a missing button: in the Loading pass false is the
        // expected value, and the absence would go unnoticed.
        ADD_FAILURE() << "no " << _name;
        return false;
    };
    for (StageCurrent s : {StageCurrent::Loading, StageCurrent::PlayMain}) {
        // The stage is set while the window is closed, since the buttons take their state when it
        // opens. Closing it at the end of the pass makes the second pass a new opening.
        hub->stageCurrent = s;
        window->SetActive(true);
        for (const char* name : {"CloudSaveBtn", "CloudLoadBtn", "CouponBtn"})
            EXPECT_EQ(pressable(name), s == StageCurrent::PlayMain) << name;
        // The close button stays pressable in both stages, so the window can be left during a
        // scene change.
        EXPECT_TRUE(pressable("CloseBtn"));
        window->SetActive(false);
    }
}

// The battle scene carries the fold-out column only in the damage test, where it unfolds the era's best total.
TEST_F(MenuTest, TheDamageTestUnfoldsTheErasBestTotal) {
    for (GameMode m : {GameMode::Bagic, GameMode::Boss, GameMode::Dps}) {
        SCOPED_TRACE(static_cast<int>(m));
        Enter("PlayBattleState", StageCurrent::PlayBattle, m);
        // A known total is written before the frames run and before the press, so the unfolded
        // label has a value to be compared with.
        Record().orvantaList[0]->accDps = "123456789";
        Frames(2);
        engine::GameObject* fold = engine::GameObject::Find("RightUIButton");
        // Outside the damage test the object must not be found at all, and the rest of the pass
        // has nothing to look at.
        ASSERT_EQ(fold != nullptr, m == GameMode::Dps);
        if (!fold) continue;
        auto* column = fold->GetComponent<RightUIButton>();
        ASSERT_EQ(column->objectlist.size(), 1u);
        fold->GetComponent<engine::Button>()->Press();
        Seconds(0.5f);
        EXPECT_TRUE(column->downButton);
        EXPECT_NEAR(column->objectlist[0]->anchoredPosition.x, column->posBeforelist[0].x, 0.5f);
        engine::Text* amount = column->objectlist[0]
                                   ->gameObject()
                                   ->transform()
                                   ->Find("Amount")
                                   ->gameObject()
                                   ->GetComponent<engine::Text>();
        // The expected text comes from the same converter, so this ties the label to the record's
        // total and not to one number format.
        EXPECT_EQ(amount->text, CurrencyConverter::GetCurrencyIntoString("123456789"));
    }
}

} // namespace
