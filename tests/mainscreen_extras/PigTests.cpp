/*
 * Follows the reward pig from its draw to its payout, and checks its amounts and roll tables on
 * their own. Respawn shows the pig and starts its flight, ButtonDown turns a tap into an offer in
 * the popup, and the popup's buttons pay mPrice and end the flight. On the main screen a claimed
 * or untouched pig hides and schedules the next Respawn. Tests call Respawn by hand, since the
 * drawn delay there is at least 420. Rewards are numbered from 1, one above the matching ItemKind.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "mainscreen/PigPopupReward.h"
#include "mainscreen_extras/ExtrasFixture.h"
#include "save/OrvantaInfoData.h"
#include "support/LogCapture.h"

using extrastest::ExtrasTest;

namespace {

class PigTest : public ExtrasTest {
protected:
    PigPopupReward* Pig() { return Find<PigPopupReward>(); }
    // Writes to the current era's data, so a test that changes the era must do that first.
    void Stage(int _stageFirstNum) { Hub()->GetOrvantaCurData()->stageFirstNum = _stageFirstNum; }
    // Taps the flying pig once it shows.
    PigPopupReward* TapAPig() {
        PigPopupReward* pig = Pig();
        if (!pig) return nullptr;
        // Starts a flight without waiting for the scheduled one; 1.2 s lets the pig show, and two
        // frames after the tap let the popup open. Callers must check for null, which means the
        // scene has no pig.
        pig->Respawn();
        Seconds(1.2f);
        pig->ButtonDown();
        Frames(2);
        return pig;
    }
};

TEST_F(PigTest, AmountsGrowEveryThreeStagesUpToTheirCapsAndTripleInThePopup) {
    Main();
    PigPopupReward* pig = Pig();
    ASSERT_NE(pig, nullptr);
    Stage(1);
    EXPECT_EQ(pig->GetReward(1, 1), engine::BigInt(150));
    // two growth steps: 150 -> 187 -> 233
    Stage(7);
    // The values fit a quarter more per step with the fraction dropped each time: 187.5 becomes
    // 187, then 233.75 becomes 233. Dropping it once at the end would give 234.
    EXPECT_EQ(pig->GetReward(1, 1), engine::BigInt(233));
    // pig 1's stone never passes 2 in the Stone era
    Stage(900);
    // Stage 900 is 299 growth steps on, far past the point where the cap takes hold.
    EXPECT_EQ(pig->GetReward(1, 3), engine::BigInt(2));
    EXPECT_EQ(pig->GetMaxReward(1, 3), "2");
    EXPECT_EQ(pig->GetReward(3, 2), engine::BigInt(10));
    // the era decides the row
    Hub()->savePlayerData->orvanta = static_cast<int>(Orvanta::Modern);
    Stage(1);
    EXPECT_EQ(pig->GetReward(2, 1), engine::BigInt(7500));
    EXPECT_EQ(pig->GetMaxReward(3, 3), "18");
}

// The roll functions are static and take their draws as arguments, so no scene is needed.
TEST(PigRolls, ThePigAndItsRewardFollowTheirTables) {
    // main screen and income scene
    EXPECT_EQ(PigPopupReward::PigOfRoll(true, 0, 3), 1);
    EXPECT_EQ(PigPopupReward::PigOfRoll(true, 49, 3), 1);
    EXPECT_EQ(PigPopupReward::PigOfRoll(true, 50, 3), 2);
    EXPECT_EQ(PigPopupReward::PigOfRoll(true, 84, 3), 2);
    EXPECT_EQ(PigPopupReward::PigOfRoll(true, 85, 1), 3);
    // battles: from 85 the second draw picks the pig
    EXPECT_EQ(PigPopupReward::PigOfRoll(false, 34, 3), 1);
    // The limits are lower here, with pig 2 from 35 and pig 3 from 65. At 85 a second draw of 1
    // gives pig 1, and at 99 a draw of 2 gives pig 2.
    EXPECT_EQ(PigPopupReward::PigOfRoll(false, 35, 3), 2);
    EXPECT_EQ(PigPopupReward::PigOfRoll(false, 65, 1), 3);
    EXPECT_EQ(PigPopupReward::PigOfRoll(false, 85, 1), 1);
    EXPECT_EQ(PigPopupReward::PigOfRoll(false, 99, 2), 2);
    // Coins (kind 1) get rarer with the pig's number: their range ends at 89, 59 and 49, while
    // stone (kind 3) begins at 95, 80 and 75.
    struct Case {
        int pig, r, kind;
    } kinds[] = {{1, 89, 1}, {1, 90, 2}, {1, 94, 2}, {1, 95, 3}, {2, 59, 1}, {2, 60, 2},
                 {2, 80, 3}, {3, 49, 1}, {3, 50, 2}, {3, 74, 2}, {3, 75, 3}, {3, 99, 3}};
    for (const Case& c : kinds)
        EXPECT_EQ(PigPopupReward::RewardOfRoll(c.pig, c.r), c.kind) << c.pig << " " << c.r;
}

TEST_F(PigTest, TheNextFlightIsDrawnBySceneAndNoneInTheOtherBattleModes) {
    Main();
    // Both start values lie outside the possible range, so the first draw replaces them.
    int lo = 10000, hi = 0;
    for (int i = 0; i < 400; ++i) {
        const int d = PigPopupReward::RespawnDelay();
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    EXPECT_GE(lo, 420);
    EXPECT_LE(hi, 599);
    // With 400 draws over 180 values, some are practically sure to fall near both ends; the fixed
    // seed makes the result repeatable.
    EXPECT_LT(lo, 440);
    EXPECT_GT(hi, 580);
    EXPECT_TRUE(PigPopupReward::FliesHere());
    Hub()->stageCurrent = StageCurrent::PlayBattle;
    Hub()->gameMode = GameMode::Bagic;
    lo = 10000, hi = 0;
    for (int i = 0; i < 200; ++i) {
        const int d = PigPopupReward::RespawnDelay();
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    // There are just 15 values here, so 200 draws are expected to hit both ends exactly.
    EXPECT_EQ(lo, 45);
    EXPECT_EQ(hi, 59);
    for (GameMode m : {GameMode::Pvp, GameMode::Boss, GameMode::Dps, GameMode::Quest}) {
        Hub()->gameMode = m;
        // A delay of -1 stands for no flight, in agreement with FliesHere().
        EXPECT_EQ(PigPopupReward::RespawnDelay(), -1) << static_cast<int>(m);
        EXPECT_FALSE(PigPopupReward::FliesHere()) << static_cast<int>(m);
    }
}

TEST_F(PigTest, ThePigHidesAtSetUpAndIsScheduledOnlyInNormalBattles) {
    Main();
    PigPopupReward* pig = Pig();
    ASSERT_NE(pig, nullptr);
    EXPECT_FALSE(pig->gameObject()->activeSelf());
    EXPECT_TRUE(pig->IsInvoking("Respawn"));
    Enter("PlayBattleState", StageCurrent::PlayBattle, GameMode::Boss);
    Frames(2);
    // Entering the battle changes the scene, so the pig is looked up again.
    pig = Pig();
    ASSERT_NE(pig, nullptr);
    EXPECT_FALSE(pig->gameObject()->activeSelf());
    EXPECT_FALSE(pig->IsInvoking("Respawn"));
    pig->Respawn();
    Seconds(1.5f);
    // shown by hand in a boss battle, it does not fly: it stays where it was built
    EXPECT_FALSE(pig->IsRoutineRunning("UpdateCol"));
}

TEST_F(PigTest, ATapOpensTheOfferAndTheClaimPaysOnce) {
    DataManager* hub = Main();
    Stage(1);
    hub->SetGoldDiaStone(ItemKind::Coin, engine::BigInt(0));
    hub->SetGoldDiaStone(ItemKind::Dia, engine::BigInt(0));
    hub->SetGoldDiaStone(ItemKind::Stone, engine::BigInt(0));
    PigPopupReward* pig = TapAPig();
    ASSERT_NE(pig, nullptr);
    ASSERT_TRUE(pig->rewardPopup->activeSelf());
    const engine::BigInt offered = pig->mPrice;
    // GetReward gives the plain amount and the popup offers three times that: pig 1's 150 coins at
    // stage 1 become 450.
    EXPECT_EQ(offered, pig->GetReward(pig->mSelectPigNum, pig->mSelectRewardNum) * engine::BigInt(3));
    // On an empty text substr gives an empty string, so the check fails cleanly instead of reading
    // a character that is not there.
    EXPECT_EQ(pig->rewardExplainText2->text.substr(0, 1), "+");
    // the reward's picture at its own size, painted for the popup's picture place
    const engine::SpritePtr picture = pig->bagicImg->sprite;
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture, pig->spList[static_cast<size_t>(pig->mSelectRewardNum - 1)]);
    EXPECT_FLOAT_EQ(pig->bagicImg->rectTransform()->sizeDelta.x, static_cast<float>(picture->width));
    EXPECT_FLOAT_EQ(pig->bagicImg->rectTransform()->sizeDelta.y, static_cast<float>(picture->height));
    EXPECT_EQ(picture->width, 160);
    // a second tap changes nothing
    const int kind = pig->mSelectRewardNum;
    pig->ButtonDown();
    EXPECT_EQ(pig->mSelectRewardNum, kind);
    EXPECT_EQ(pig->mPrice, offered);
    pig->btnFirst->Press();
    Frames(2);
    const ItemKind paid = static_cast<ItemKind>(kind - 1);
    EXPECT_EQ(hub->GetGoldDiaStone(paid), offered);
    EXPECT_FALSE(pig->gameObject()->activeSelf());
    EXPECT_FALSE(pig->rewardPopup->activeSelf());
    EXPECT_TRUE(pig->IsInvoking("Respawn"));
}

TEST_F(PigTest, AfterTheVideoOnlyTheVideoButtonPaysTenTimesAndClosingPaysNothing) {
    DataManager* hub = Main();
    Stage(1);
    PigPopupReward* pig = TapAPig();
    ASSERT_NE(pig, nullptr);
    const engine::BigInt offered = pig->mPrice;
    const ItemKind kind = static_cast<ItemKind>(pig->mSelectRewardNum - 1);
    // The balances are not zeroed in this test, so payouts are measured against the amount held
    // before.
    const engine::BigInt before = hub->GetGoldDiaStone(kind);
    pig->btnSecond->Press();
    WatchVideo();
    EXPECT_TRUE(pig->mReward);
    EXPECT_FALSE(pig->btnFirst->interactable);
    // The ten applies to the offer that was already tripled: 150 coins become 450, then 4,500.
    EXPECT_EQ(pig->mPrice, offered * engine::BigInt(10));
    // Neither the end of the video nor the disabled first button pays; the balance changes with
    // the press on btnSecond.
    pig->btnFirst->Press();
    Frames(1);
    EXPECT_EQ(hub->GetGoldDiaStone(kind), before);
    pig->btnSecond->Press();
    Frames(2);
    EXPECT_EQ(hub->GetGoldDiaStone(kind), before + offered * engine::BigInt(10));
    // a new flight, closed without a press on a paying button
    pig = TapAPig();
    ASSERT_NE(pig, nullptr);
    const ItemKind kind2 = static_cast<ItemKind>(pig->mSelectRewardNum - 1);
    const engine::BigInt before2 = hub->GetGoldDiaStone(kind2);
    pig->ButtonDownReward(1);
    Frames(1);
    EXPECT_EQ(hub->GetGoldDiaStone(kind2), before2);
    EXPECT_FALSE(pig->gameObject()->activeSelf());
}

TEST_F(PigTest, AnUntouchedPigFliesItsMovesAndHides) {
    Main();
    PigPopupReward* pig = Pig();
    ASSERT_NE(pig, nullptr);
    // Capturing starts before Respawn, so the line that names the chosen pig is not missed.
    testsupport::LogCapture log;
    pig->Respawn();
    EXPECT_TRUE(pig->gameObject()->activeSelf());
    EXPECT_TRUE(pig->IsRoutineRunning("UpdateCol"));
    Frames(2);
    EXPECT_TRUE(log.AnyStartsWith("보상 돼지: pig_"));
    // at most 7 moves of 4.5 s with a second between them, then the fade
    RunUntil([&] { return !pig->gameObject()->activeSelf(); }, 60 * 45);
    EXPECT_FALSE(pig->gameObject()->activeSelf());
    EXPECT_TRUE(pig->IsInvoking("Respawn"));
}

} // namespace
