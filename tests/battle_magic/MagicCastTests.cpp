/*
 * Casts items in a running battle and checks when the cast flags, socket buttons, item counts and
 * spawned objects change. A socket press spends one item and sets the battle's mMagicUse, a touch
 * puts a circle at a field point, the release makes it act, and the flag then clears so that
 * another kind can be armed. Some tests skip the press and touch and create the magic directly.
 * The last tests cover the camera that follows an ally and the opponent's healing routine. Results
 * depend on elapsed game time, so the order and length of the runs between checks matter.
 */
#include "MagicFixture.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "objects/MapSelecter.h"
#include "objects/PickingObject.h"

using namespace magictest;

namespace {

SocketBtn* Socket(PlayBattleStateManager* _b, int _i) { return _b->socketBtnList[static_cast<size_t>(_i)].get(); }
bool Enabled(SocketBtn* _s) { return _s->button->interactable; }

// A touch at a world point of the field (screen pixels from the camera's view).
engine::Vector2 ScreenOf(engine::Vector2 _world) {
    // One world unit is 100 pixels, and x is taken relative to how far the camera has moved from
    // centerPos. With the camera 2 units to the right, world (5, 3.5) gives (300, 350). The result
    // holds only for the camera position at the time of the call.
    DataManager* hub = DataManager::Instance();
    const float camX = engine::Camera::main()->transform()->position().x;
    return {(_world.x - (camX - hub->centerPos.x)) * 100, _world.y * 100};
}

TEST_F(MagicTest, EachKindFreesTheSocketAtItsOwnPoint) {
    struct Case {
        UseItemKind kind;
        float lockedAt, freeBy; // seconds after the release
    };
    // The two times bracket the moment of freeing: DeathBall must still hold the socket at 0.9 s
    // and have let go by 1.6 s, after a further run of 0.7 s.
    const Case cases[] = {
        {UseItemKind::Sheild, 0.05f, 0.3f},   {UseItemKind::Potion25, 0.05f, 0.3f},
        {UseItemKind::DeathBall, 0.9f, 1.6f}, {UseItemKind::Storm, 0.1f, 0.35f},
        {UseItemKind::Fire, 0.1f, 0.35f},     {UseItemKind::DeathBallFlux, 0.4f, 3.7f},
    };
    StartBattle();
    Place(AI_Type::Ally, 5);
    Place(AI_Type::Enemy, 5);
    // The cases share one battle, so each must leave the flags clear and its object gone before
    // the next cast starts.
    for (const Case& c : cases) {
        MagicUse* circle = Cast(c.kind, {5, 3.5f}, true);
        ASSERT_NE(circle, nullptr);
        // The circle destroys itself during the run; the Ref turns false then, where the raw
        // pointer would dangle.
        engine::Ref<engine::GameObject> obj(circle->gameObject());
        RunSeconds(c.lockedAt);
        EXPECT_TRUE(battle->mMagicUse) << static_cast<int>(c.kind);
        RunSeconds(c.freeBy - c.lockedAt);
        EXPECT_FALSE(battle->mMagicUse) << static_cast<int>(c.kind);
        EXPECT_TRUE(battle->mMagicUseEnd);
        EXPECT_FALSE(battle->PlayerMagicUse);
        // Freeing the socket and removing the object are separate events: the storm is still on
        // the field when another kind may already be armed.
        if (c.kind == UseItemKind::Storm) {
            EXPECT_TRUE(obj) << "the storm goes on";
        }
        RunSeconds(8);
        EXPECT_FALSE(obj) << static_cast<int>(c.kind);
    }
}

// No unit is placed for the potion to find, yet the cast has to finish, or mMagicUse would stay
// set and block the other sockets.
TEST_F(MagicTest, ASearchThatFindsNothingStillFreesTheSocketAndRemovesTheCircle) {
    StartBattle();
    MagicUse* circle = Cast(UseItemKind::Potion100, {3, 3.5f}, true);
    engine::Ref<engine::GameObject> obj(circle->gameObject());
    RunSeconds(0.4f);
    EXPECT_FALSE(battle->mMagicUse);
    EXPECT_FALSE(obj);
}

TEST_F(MagicTest, ASocketPressArmsTheKindAndTheTouchPlacesAndReleasesIt) {
    StartBattle(GameMode::Bagic, [] {
        Give(UseItemKind::Sheild, 3);
        Give(UseItemKind::Potion50, 2);
        SetSocket(0, static_cast<int>(UseItemKind::Sheild));
        SetSocket(1, static_cast<int>(UseItemKind::Potion50));
    });
    SocketBtn* shield = Socket(battle, 0);
    SocketBtn* potion = Socket(battle, 1);
    EXPECT_EQ(shield->numText->text, "3");
    // Stands at the point touched below, so the shield has a unit to act on.
    ObjectControllor* u = Place(AI_Type::Ally, 5);

    shield->ButtonDown();
    EXPECT_TRUE(battle->mMagicUse);
    EXPECT_EQ(battle->mUseMagicName, UseItemKind::Sheild);
    // The item is spent at the press, before any point is chosen; a cast that cannot be made has
    // to hand it back.
    EXPECT_EQ(Items(UseItemKind::Sheild), 2);
    EXPECT_EQ(shield->numText->text, "2");
    EXPECT_FALSE(Enabled(shield));
    // Another kind cannot be armed meanwhile.
    potion->ButtonDown();
    // The refused press must cost nothing.
    EXPECT_EQ(Items(UseItemKind::Potion50), 2);
    EXPECT_EQ(battle->mUseMagicName, UseItemKind::Sheild);

    // A quick tap: the release comes before the circle and acts on it when it arrives.
    const engine::Vector2 at = ScreenOf({5, 3.5f});
    engine::Input::FeedMouseDown(at);
    RunFrames(1);
    engine::Input::FeedMouseUp(at);
    RunFrames(2);
    EXPECT_EQ(Hub()->billBoardManager->magicAdminList->transform()->childCount(), 1);
    // A second touch while the cast acts makes no second circle.
    engine::Input::FeedMouseDown(ScreenOf({8, 3.5f}));
    RunFrames(1);
    engine::Input::FeedMouseUp(ScreenOf({8, 3.5f}));
    RunFrames(1);
    EXPECT_EQ(Hub()->billBoardManager->magicAdminList->transform()->childCount(), 1);
    // Long enough for the shield to act, clear the flag and remove its circle; the potion press
    // below depends on that flag being clear.
    RunSeconds(0.4f);
    EXPECT_TRUE(u->magic->mIsImmortality);
    EXPECT_FALSE(battle->mMagicUse);
    EXPECT_EQ(Hub()->billBoardManager->magicAdminList->transform()->childCount(), 0);

    // The cool-down empties over 15 game seconds; a potion has none.
    potion->ButtonDown();
    EXPECT_TRUE(Enabled(potion));
    EXPECT_EQ(Items(UseItemKind::Potion50), 1);
    // About 13.5 s have passed since the shield press after this run, still short of 15; the next
    // 2.5 s bring it to about 16.
    RunSeconds(13);
    EXPECT_FALSE(Enabled(shield));
    RunSeconds(2.5f);
    EXPECT_TRUE(Enabled(shield));
}

TEST_F(MagicTest, TheLastItemLeavesItsSocketDisabledAndAWaveResetEndsACoolDown) {
    StartBattle(GameMode::Bagic, [] {
        Give(UseItemKind::Fire, 1);
        SetSocket(0, static_cast<int>(UseItemKind::Fire));
        Give(UseItemKind::Ice, 4);
        SetSocket(1, static_cast<int>(UseItemKind::Ice));
    });
    Socket(battle, 0)->ButtonDown();
    EXPECT_EQ(Socket(battle, 0)->numText->text, "0");
    // Drops the armed Fire cast; while it is pending, the press on the Ice socket would be
    // refused.
    battle->ResetMagic();
    Socket(battle, 1)->ButtonDown();
    EXPECT_FALSE(Enabled(Socket(battle, 1)));
    // Ends the cool-down of Ice, which has 3 left, but cannot enable Fire, which has none.
    battle->ResetItem();
    EXPECT_TRUE(Enabled(Socket(battle, 1)));
    EXPECT_FALSE(Enabled(Socket(battle, 0)));
    // Outlasts a 15 s cool-down, so a socket still disabled here is held by its empty stock and
    // not by a timer.
    RunSeconds(16);
    EXPECT_FALSE(Enabled(Socket(battle, 0)));
}

TEST_F(MagicTest, LockedAndEmptySocketsShowTheirTitles) {
    StartBattle();
    for (int i = 2; i < 6; ++i)
        SetSocket(i, -1, false);
    SetSocket(0, -1, true);
    // The records were changed after the battle had set up its sockets, so each socket is
    // initialised again to take them over.
    for (auto& s : battle->socketBtnList)
        s->Init(s->GetIdx(), *Hub()->savePlayerData->socketItemSkillList[static_cast<size_t>(s->GetIdx())],
                SpriteImgList{});
    // Socket 0 is open but holds no item. Sockets 2 to 5 are locked: 2 and 3 have titles of their
    // own, 4 and 5 share one.
    EXPECT_EQ(Socket(battle, 0)->titleText->text, Hub()->GetLocalStringData(65).word);
    EXPECT_EQ(Socket(battle, 2)->titleText->text, Hub()->GetLocalStringData(8).word);
    EXPECT_EQ(Socket(battle, 3)->titleText->text, Hub()->GetLocalStringData(9).word);
    EXPECT_EQ(Socket(battle, 4)->titleText->text, Hub()->GetLocalStringData(55).word);
    EXPECT_EQ(Socket(battle, 5)->titleText->text, Hub()->GetLocalStringData(55).word);
}

TEST_F(MagicTest, PvpAndQuestLockTheSocketsForThreeSecondsAndQuestKeepsHypnosisLocked) {
    for (GameMode mode : {GameMode::Pvp, GameMode::Quest}) {
        StartBattle();
        // Both kinds are in stock, so a disabled button below comes from the wait or the mode and
        // not from a count of zero.
        Hub()->savePlayerData->itemUseList[static_cast<size_t>(UseItemKind::Hypnosis)]->num = 2;
        Hub()->savePlayerData->itemUseList[static_cast<size_t>(UseItemKind::DeathBall)]->num = 2;
        Hub()->gameMode = mode;
        SetSocket(0, static_cast<int>(UseItemKind::Hypnosis));
        SetSocket(1, static_cast<int>(UseItemKind::DeathBall));
        auto& list = Hub()->savePlayerData->socketItemSkillList;
        // Init starts the wait, so the mode and the socket records have to be set before it.
        Socket(battle, 0)->Init(0, *list[0], battle->socketSkillImgList[11]);
        Socket(battle, 1)->Init(1, *list[1], battle->socketSkillImgList[6]);
        const std::string wait = Hub()->GetLocalStringData(143).word;
        const std::string sec = Hub()->GetLocalStringData(51).word;
        // Moves just inside the first second, so the checks at about 0, 1 and 2 s read 3, 2 and 1
        // without landing on a change.
        RunFrames(2);
        for (int n = 3; n >= 1; --n) {
            EXPECT_EQ(Socket(battle, 1)->titleText->text,
                      "<color=red>" + wait + " " + std::to_string(n) + sec + "</color>");
            EXPECT_FALSE(Enabled(Socket(battle, 1)));
            RunSeconds(1);
        }
        RunFrames(3);
        EXPECT_EQ(Socket(battle, 1)->titleText->text, Hub()->GetLocalSkillItemStringData(6).word1);
        EXPECT_TRUE(Enabled(Socket(battle, 1)));
        EXPECT_EQ(Socket(battle, 0)->titleText->text, Hub()->GetLocalSkillItemStringData(11).word1);
        // The title returns in both modes, but in Quest the button stays disabled after the wait.
        EXPECT_EQ(Enabled(Socket(battle, 0)), mode == GameMode::Pvp) << static_cast<int>(mode);
        Hub()->gameMode = GameMode::Bagic;
    }
}

TEST_F(MagicTest, AFullFactoryGivesTheItemBackAndTheSocketsReturnToIdle) {
    StartBattle(GameMode::Bagic, [] {
        Give(UseItemKind::Sheild, 1);
        SetSocket(0, static_cast<int>(UseItemKind::Sheild));
    });
    Place(AI_Type::Ally, 3);
    // These 35 fill the factory, each one asserted to succeed, so that the player's cast is the
    // one refused. They lie at x 20, away from the ally at 3.
    for (int i = 0; i < 35; ++i)
        ASSERT_TRUE(Hub()->CreateMagic(UseItemKind::Ice, 0, {20, 3.5f}, false, false, true, 1));
    RunFrames(1);
    Socket(battle, 0)->ButtonDown();
    EXPECT_EQ(Items(UseItemKind::Sheild), 0);
    // Called directly instead of through the input queue, so the refund from 0 back to 1 can be
    // checked without running a frame.
    battle->MouseDownAt(ScreenOf({3, 3.5f}));
    EXPECT_EQ(Items(UseItemKind::Sheild), 1);
    EXPECT_FALSE(battle->mMagicUse);
    EXPECT_FALSE(battle->mMagicUseDrag);
    EXPECT_TRUE(battle->mMagicUseEnd);
    EXPECT_TRUE(Enabled(Socket(battle, 0)));
    EXPECT_EQ(Socket(battle, 0)->numText->text, "1");
}

TEST_F(MagicTest, TheCameraEasesTowardTheFollowedUnitWithinItsBounds) {
    StartBattle();
    ObjectControllor* u = Place(AI_Type::Ally, 6);
    Hub()->pickingObject->objectCtrl = u;
    battle->mTocuhCharactor = false; // only the explicit steps below move the camera
    engine::Transform* cam = engine::Camera::main()->transform();
    MapSelecter* map = Hub()->mapSelecter.get();
    // The camera aims ahead of the unit by 1.42 times the screen scale, limited to the map's
    // camera range.
    const float target = std::min(std::max(6 + Hub()->screenScale.x * 1.42f, map->camMapMinX), map->camMapMaxX);
    const float x0 = cam->position().x;
    engine::Application::RunFrame();
    battle->SetTrackingCam();
    // One step covers deltaTime x 4.25 of the remaining distance: at 1/60 s that is about 7 % of
    // it.
    EXPECT_NEAR(cam->position().x, x0 + (target - x0) * engine::Time::deltaTime * 4.25f, 1e-4f);
    // A unit past the right bound does not take the camera past it.
    u->transform()->SetPosition(engine::Vector3(1000, 3.5f, 0));
    // Each step shrinks the gap by the same share, so 600 of them leave next to nothing; the
    // camera must arrive at the bound, not merely stay below it.
    for (int i = 0; i < 600; ++i)
        battle->SetTrackingCam();
    EXPECT_LE(cam->position().x, map->camMapMaxX + 1e-3f);
    EXPECT_NEAR(cam->position().x, map->camMapMaxX, 1e-2f);
}

TEST_F(MagicTest, TheFrontUnitWithTheBestScoreIsFollowed) {
    StartBattle();
    ObjectControllor* back = Place(AI_Type::Ally, 2);
    back->SetMoveSpeed(5);
    // Three soldiers in the front column: the score is speed x x x 0.4 - reach x 0.5.
    ObjectControllor* slow = Place(AI_Type::Ally, 9.1f);
    ObjectControllor* fast = Place(AI_Type::Ally, 9.05f);
    ObjectControllor* far = Place(AI_Type::Ally, 9.0f);
    // Before reach is taken off, slow scores 1 x 9.1 x 0.4 = 3.64 and fast 2 x 9.05 x 0.4 = 7.24.
    // With a reach of 3, far gets 7.2 - 1.5 = 5.7, so it comes second although it is as quick as
    // fast.
    slow->SetMoveSpeed(1);
    fast->SetMoveSpeed(2);
    far->SetMoveSpeed(2);
    far->SetAttackDist(3);
    Hub()->pickingObject->objectCtrl = nullptr;
    battle->mTocuhCharactor = true;
    battle->NewAllyCharactorSearch();
    RunFrames(3);
    EXPECT_EQ(Hub()->pickingObject->objectCtrl.get(), fast);
    // When it dies the next frames pick the next one.
    fast->mDeadChactor = true;
    // Starts the tracking again after the death; far with 5.7 is now ahead of slow with at most
    // 3.64.
    battle->StartRoutine(battle->CamTrackingCol(), "CamTrackingCol");
    RunFrames(4);
    EXPECT_EQ(Hub()->pickingObject->objectCtrl.get(), far);
}

TEST_F(MagicTest, TheOpponentCastsAtTheMostCrowdedSpotAndAChallengerHealsWithTheBigPotion) {
    StartBattle();
    Hub()->savePlayerData->pvpRating = 20000; // Challenger: no wait between casts
    battle->pvpEnemyRatingCal = 0;
    Hub()->BattleGameStart = true;
    auto crowd = PlaceMany(AI_Type::Enemy, 7, 12, 1000); // more than the wave brings to any one column
    Place(AI_Type::Enemy, 12, 1000);
    for (ObjectControllor* u : crowd)
        u->SetCurrentHp(1);
    LogLines log;
    // The crowd stands at 1 HP, so reaching 1000 takes a heal. The latest first cast comes at 5 +
    // 2.5 = 7.5 s, just inside the run of 7.7 s.
    battle->StartRoutine(battle->UseMagicHeal(), "UseMagicHeal");
    // The first wait is 5 s, then a Challenger waits 0 to 2.5 s between casts.
    RunSeconds(7.7f);
    EXPECT_EQ(Hub()->GetPvpRating(battle->pvpEnemyRatingCal), PvpRatingType::Challenger);
    EXPECT_GE(log.CountHolding("포션 마법사용 대기"), 1);
    for (ObjectControllor* u : crowd)
        EXPECT_GE(u->GetCurrentHp(), 1000);
    // The battle's end stops the routine after its next try.
    battle->Win();
    // Longer than the longest wait of 2.5 s, so the routine's last try is logged before the count
    // is taken. A routine still running would add a line in the second 3 s.
    RunSeconds(3);
    const int casts = log.CountHolding("포션 마법사용 대기");
    RunSeconds(3);
    EXPECT_EQ(log.CountHolding("포션 마법사용 대기"), casts);
}

} // namespace
