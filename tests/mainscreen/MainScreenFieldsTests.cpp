/*
 * Checks the main and battle screens by entering real scenes through FlowTest, acting on the
 * objects the DataManager holds, and reading back units, save records and images. EnterMain writes
 * the era into the save data and enters the scene again, so every test that needs an era goes
 * through it. Effects that take time are awaited by running frames up to a limit, while effects
 * expected at once are checked before another frame runs. The random seed is set again for each
 * test, so adding or removing a draw inside a test changes the values drawn after it.
 */
#include <algorithm>
#include <memory>
#include <vector>
#include "battle/PlayBattleStateManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/util/Random.h"
#include "hub/flow/FlowFixture.h"
#include "mainscreen/PlayStateManager.h"
#include "mainscreen/RelicsCharactorPopupWindow.h"
#include "objects/ObjectAllyBattleState.h"
#include "objects/ObjectControllor.h"
#include "objects/ObjectManager.h"
#include "save/CharactorInfoData.h"
#include "save/OrvantaInfoData.h"
#include "shell/RandJumpDestroyFever.h"

using engine::GameObject;
using flowtest::FlowTest;

namespace {

class MainScreenFieldsTest : public FlowTest {
protected:
    // The letters' slots and hops and the fever's length are drawn: each test starts from the same draws,
    // whatever the tests before it used up.
    void SetUp() override {
        // The base set-up runs first, so draws made there cannot shift the seeded sequence.
        FlowTest::SetUp();
        engine::Random::InitState(7);
    }
    // The main screen of an era, entered with that era already current so its tables are loaded.
    DataManager* EnterMain(Orvanta _era) {
        // The first entry only provides a hub whose save data can be written. The second enters
        // the scene with that era set, and the pointer is taken again because gamePlaying must be
        // set on the hub of the final entry.
        DataManager* hub = Enter("PlayMainState", StageCurrent::PlayMain);
        hub->savePlayerData->orvanta = static_cast<int>(_era);
        hub = Enter("PlayMainState", StageCurrent::PlayMain);
        hub->gamePlaying = true;
        return hub;
    }
    // Counts the units of one model, including inactive ones. Units already being destroyed are
    // skipped, so the count can be read right after a merge without running a frame.
    static int OnField(int _kind) {
        int n = 0;
        for (ObjectControllor* u : GameObject::FindObjectsOfType<ObjectControllor>(true))
            n += (u->mModelNum == _kind && !u->gameObject()->IsDestroying());
        return n;
    }
    static size_t LettersInFlight() { return GameObject::FindObjectsOfType<RandJumpDestroyFever>().size(); }
};

TEST_F(MainScreenFieldsTest, MergeIntoABigKindFindsItsMainScreenTemplateAndShowsTheNewUnit) {
    struct Case {
        Orvanta era;
        std::vector<int> from;
    } cases[] = {{Orvanta::MiddleAges, {23, 26}}, {Orvanta::Modern, {23, 30}}};
    for (const Case& c : cases) {
        DataManager* hub = EnterMain(c.era);
        // Every merge costs two soldiers and nothing else, whether the next kind is a recipe kind or not.
        auto table = std::make_shared<CombineCharactorData>();
        // Rows 0 to 32 cover the highest kind merged here, 30, as well as its result, 31.
        for (int k = 0; k < 33; ++k)
            table->list.push_back({k, k, 2, 0, 0, 0});
        hub->combineCharactorData = table;
        for (int from : c.from) {
            SCOPED_TRACE(std::to_string(static_cast<int>(c.era)) + " " + std::to_string(from));
            auto rec = hub->GetOrvantaCharactorList(from, c.era);
            auto next = hub->GetOrvantaCharactorList(from + 1, c.era);
            ASSERT_TRUE(rec && next);
            // Exactly the price of one merge. The next kind starts at zero and not yet made, so
            // the merge yields its first unit, and the popup checked below is the one for that
            // unit.
            rec->num = 2;
            next->num = 0;
            next->isMade = false;
            // Created inside the loop, so it holds the messages of this merge alone. The text
            // below is the prefix of the missing unit template error and has to change together
            // with the logged message, or the check would stop noticing it.
            hubtest::LogCapture log;
            EXPECT_TRUE(hub->objectManager->MagentCharactorOfKind(from));
            EXPECT_FALSE(log.AnyStartsWith("[Error] 유닛 템플릿이 없습니다"));
            // The starting kinds within an era are spaced apart, 23 giving 24 and 26 giving 27, so
            // a unit left by the previous merge is not counted here.
            EXPECT_EQ(OnField(from + 1), 1);
            EXPECT_EQ(next->num, 1);
            PlayStateManager* play = hub->playStateManager.get();
            ASSERT_NE(play, nullptr);
            ASSERT_TRUE(play->relicsCharactorPopupWindow);
            EXPECT_EQ(play->relicsCharactorPopupWindow->shownIdx(), from + 1);
            EXPECT_TRUE(play->relicsCharactorPopupWindow->gameObject()->activeSelf());
        }
    }
}

TEST_F(MainScreenFieldsTest, HeroesOfTheMainScreenTakeTheirSlots) {
    DataManager* hub = EnterMain(Orvanta::Stone);
    // Both calls pass Hero1 and the same position. Only _heroNum differs, so it alone decides the
    // slot: 0 fills curHero1 and 1 fills curHero2.
    auto spawn = [&](int _heroNum) {
        return hub->objectManager->AddInitSpecialAllyObject(Orvanta::Stone, ObjectAllyHeroName::Hero1, _heroNum,
                                                            engine::Vector2(4, 3), AI_Type::Ally, false,
                                                            CharacterState::Idle, false, ObjectDir::Right);
    };
    ObjectControllor* first = spawn(0);
    ObjectControllor* second = spawn(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(hub->playStateManager->curHero1.get(), first);
    EXPECT_EQ(hub->playStateManager->curHero2.get(), second);
}

TEST_F(MainScreenFieldsTest, EquippedHeroesStandOnTheFieldAndASwapReplacesTheHeroOfItsSlot) {
    DataManager* hub = Enter("PlayMainState", StageCurrent::PlayMain);
    // The equipped heroes are written before EnterMain because they are placed while the scene is
    // entered. Here -1 leaves the first slot empty, and 3 is the model number expected in the
    // second.
    hub->savePlayerData->useLegnedHeroNum = -1;
    hub->savePlayerData->useLegnedHero2Num = 3;
    hub = EnterMain(Orvanta::Stone);
    PlayStateManager* play = hub->playStateManager.get();
    ASSERT_NE(play, nullptr);
    // Only the second slot holds a hero.
    EXPECT_FALSE(play->curHero1);
    ObjectControllor* second = play->curHero2.get();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->mModelNum, 3);
    EXPECT_EQ(second->GetState(), CharacterState::Idle);
    // The test fixes no exact spot, only that the hero stands within the field's corners, edges
    // included.
    const engine::Vector3 at = second->transform()->position();
    EXPECT_GE(at.x, hub->leftBottomPos.x);
    EXPECT_LE(at.x, hub->rightTopPos.x);
    EXPECT_GE(at.y, hub->leftBottomPos.y);
    EXPECT_LE(at.y, hub->rightTopPos.y);
    // A hero swapped into slot 1 sends the one standing there to its end.
    hub->AddHeroObjectMainState(ObjectAllyHeroName::Hero1, false, 1);
    // The replaced hero is read through the old pointer with no frame run in between: it must
    // already be in its Dead state, while the slot already points to its successor.
    EXPECT_EQ(second->GetState(), CharacterState::Dead);
    // The slot argument counts from zero, so 1 means curHero2. The newcomer's model number 0 tells
    // it from the old hero's 3, and the first slot must stay empty.
    ASSERT_TRUE(play->curHero2);
    EXPECT_NE(play->curHero2.get(), second);
    EXPECT_EQ(play->curHero2->mModelNum, 0);
    EXPECT_FALSE(play->curHero1);
}

// The camera covers the window at 100 pixels per unit whatever its size, also after a scene of another size.
TEST_F(MainScreenFieldsTest, TheCameraSizeFollowsTheWindow) {
    // The last two sizes share a height, so the camera size stays 3.6 while its x moves from 6.4
    // to 8.
    const std::pair<int, int> sizes[] = {{1920, 1080}, {1280, 720}, {1600, 720}};
    for (auto [w, h] : sizes) {
        // The window size is set before the scene is entered, and one frame then runs before the
        // camera is read.
        engine::Screen::width = w;
        engine::Screen::height = h;
        EnterMain(Orvanta::Stone);
        engine::Application::RunFrame();
        engine::Camera* cam = engine::Camera::main();
        ASSERT_NE(cam, nullptr);
        // The orthographic size is half the visible height: 1080 pixels are 10.8 units, giving
        // 5.4. The position is the window's centre, (9.6, 5.4), which puts the world origin in the
        // lower left corner.
        EXPECT_FLOAT_EQ(cam->orthographicSize, h / 200.0f) << w << "x" << h;
        EXPECT_EQ(cam->transform()->position(), engine::Vector3(w / 200.0f, h / 200.0f, -10)) << w << "x" << h;
    }
}

TEST_F(MainScreenFieldsTest, LandedLettersLightTheirIconsAndTheFifthRunsFeverTime) {
    DataManager* hub = EnterMain(Orvanta::Stone);
    PlayStateManager* play = hub->playStateManager.get();
    ASSERT_NE(play, nullptr);
    ASSERT_EQ(play->feverImgList.size(), 5u);
    std::shared_ptr<OrvantaInfoData> rec = hub->GetOrvantaCurData();
    ASSERT_TRUE(rec);
    rec->FeverList.fill(false);

    // One letter: collected at once, dropped after the delay, lit on landing; no fever.
    play->CreateRandFever(0.5f, engine::Vector2(6, 3), false, 0, 1, 1);
    EXPECT_EQ(std::count(rec->FeverList.begin(), rec->FeverList.end(), true), 1);
    // Which letter is collected is drawn at random, so the slot is read back from the record
    // instead of being assumed.
    const int slot =
        static_cast<int>(std::find(rec->FeverList.begin(), rec->FeverList.end(), true) - rec->FeverList.begin());
    EXPECT_EQ(LettersInFlight(), 0u);
    // Waiting for one letter has to come before waiting for none: the count is also zero before
    // the drop, and the second wait alone would end at once. The limits are in frames, 60 to the
    // second.
    ASSERT_TRUE(RunUntil([] { return LettersInFlight() == 1; }, 60));
    ASSERT_TRUE(RunUntil([] { return LettersInFlight() == 0; }, 300));
    // Images and collected flags share their index, so only the image of the drawn slot may be
    // lit.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(play->feverImgList[i]->enabled(), i == slot) << i;
    EXPECT_FALSE(hub->feverPlaying);
    EXPECT_FALSE(hub->feverLetsPartyToNight);

    // The letter that completes the set starts fever time on landing (with the other four collected, any
    // letter completes it).
    rec->FeverList.fill(true);
    play->CreateRandFever(0.5f, engine::Vector2(6, 3), false, 0, 1, 1);
    ASSERT_TRUE(RunUntil([] { return LettersInFlight() == 1; }, 60));
    ASSERT_TRUE(RunUntil([] { return LettersInFlight() == 0; }, 300));
    // Fever time may begin a few frames after the letter is gone, hence the short wait of at most
    // 3 frames.
    ASSERT_TRUE(RunUntil([&] { return hub->feverLetsPartyToNight; }, 3));
    EXPECT_TRUE(hub->feverPlaying);

    // During fever time a letter is still collected but none drops.
    play->CreateRandFever(0.5f, engine::Vector2(6, 3), false, 0, 1, 1);
    // This is as long as the earlier letters were given to appear, so a drop would show up here.
    engine::Application::RunFrames(60);
    EXPECT_EQ(LettersInFlight(), 0u);

    // Fever time lasts 15 to 20 seconds, then spends the set.
    engine::Application::RunFrames(14 * 60);
    // With the 60 frames above, these 840 make 900, or 15 seconds, the shortest fever time.
    EXPECT_TRUE(hub->feverPlaying);
    EXPECT_TRUE(hub->feverLetsPartyToNight);
    // The limit of 1210 frames exceeds the longest fever time even when counted from here.
    ASSERT_TRUE(RunUntil([&] { return !hub->feverPlaying; }, 20 * 60 + 10));
    EXPECT_FALSE(hub->feverLetsPartyToNight);
    EXPECT_EQ(std::count(rec->FeverList.begin(), rec->FeverList.end(), true), 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(play->feverImgList[i]->enabled()) << i;
}

TEST_F(MainScreenFieldsTest, BattleSoldiersKeepTheirStateAcrossRespawns) {
    DataManager* hub = Enter("PlayBattleState", StageCurrent::PlayBattle, GameMode::Bagic);
    PlayBattleStateManager* battle = hub->playBattleStateManager.get();
    ASSERT_NE(battle, nullptr);
    // The outer list has one entry for each soldier kind of the era, so it can be indexed by model
    // number.
    ASSERT_EQ(battle->objectAllyBattleStateList.size(),
              static_cast<size_t>(hub->GetOrvantaCharactorNum(hub->GetOrvanta())));
    auto spawn = [&](int _idxCol) {
        return hub->objectManager->AddInitBattleObject(Orvanta::Stone, static_cast<ObjectName>(1),
                                                       engine::Vector2(2, 3), AI_Type::Ally, _idxCol,
                                                       CharacterState::Idle, false, ObjectDir::Right, true);
    };
    // The scene may already hold states of this kind. Using their count as the index gives the
    // first free one, so the first spawn has to append a state.
    const size_t before = battle->objectAllyBattleStateList[1].size();
    ObjectControllor* first = spawn(static_cast<int>(before));
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(battle->objectAllyBattleStateList[1].size(), before + 1);
    std::shared_ptr<ObjectAllyBattleState> kept = battle->objectAllyBattleStateList[1].back();
    EXPECT_EQ(first->objectAllyBattleState, kept);
    EXPECT_EQ(kept->modelNum, 1);
    // the next wave's soldier of the same kind and index takes the kept state over
    ObjectControllor* again = spawn(static_cast<int>(before));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->objectAllyBattleState, kept);
    // An unchanged length shows that the second spawn reused the entry at its index instead of
    // appending another.
    EXPECT_EQ(battle->objectAllyBattleStateList[1].size(), before + 1);
}

} // namespace
