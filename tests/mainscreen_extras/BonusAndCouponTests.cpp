/*
 * Checks the daily dia bonus and the coupon window on a running main screen. Bonus tests that need
 * an offer write the player's record, enter the screen again so that the offer is built from it,
 * then compare the dia balance, the record and the offer's texts. Coupon tests put a small table
 * into the hub, give the window a code and compare balances, use flags and the windows that open.
 * Both zero the balances they compare after the last scene entry, so expected amounts are
 * absolute.
 */
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/TouchScreenKeyboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/Clock.h"
#include "mainscreen/CouponPopupWindow.h"
#include "mainscreen/DailyBonus.h"
#include "mainscreen_extras/ExtrasFixture.h"
#include "shell/ExceptionWindow.h"
#include "shell/SceneController.h"
#include "shell/NoticeWindow.h"
#include "support/LogCapture.h"

using extrastest::ExtrasTest;

namespace {

// A streak of count days is worth 50 + 10 * count dia, held to 5,000 before num multiplies it: 494
// gives 4,990, 495 reaches 5,000, and 495 with num 3 gives 15,000. A negative count pays like 0,
// and the largest int must reach the cap without overflowing on the way.
TEST(DailyBonusAmount, GrowsByTenADayUpToItsCap) {
    struct Case {
        int count, num, dia;
    } cases[] = {{0, 1, 50},      {0, 3, 150},      {1, 1, 60},  {494, 1, 4990},        {495, 1, 5000},
                 {495, 3, 15000}, {10000, 1, 5000}, {-7, 1, 50}, {2147483647, 3, 15000}};
    for (const Case& c : cases)
        EXPECT_EQ(DailyBonus::RewardDia(c.count, c.num), c.dia) << c.count << " x" << c.num;
}

class BonusTest : public ExtrasTest {
protected:
    // The main screen of a player who has (or has not) finished the era-window chapter.
    DailyBonus* Offer(bool _tutorialDone, bool _able, int _count) {
        // The first entry provides the record to write to; the second, below, builds the
        // DailyBonus that is returned, with the values already in place.
        Main();
        // today is the record's day already: the day's check does not begin a new one meanwhile
        const engine::DateTime today = engine::Clock::UtcNow();
        Record().pvpSeasonMonth = today.month;
        Record().pvpSeasonDay = today.day;
        Record().tutorialMainOrvatnaWindowOpen = _tutorialDone;
        Record().dailyBonusAble = _able;
        Record().dailyBonusCount = _count;
        Main();
        Hub()->SetGoldDiaStone(ItemKind::Dia, engine::BigInt(0));
        return Find<DailyBonus>();
    }
    // Both must be active: a waiting offer keeps its canvas hidden and a taken bonus hides the
    // whole object, so either check alone could mislead.
    static bool Offered(DailyBonus* _b) { return _b->gameObject()->activeSelf() && _b->rootCanvas->activeSelf(); }
};

TEST_F(BonusTest, TheFirstDayOffersFiftyAndTakingItEndsTheDay) {
    DailyBonus* bonus = Offer(true, true, 0);
    ASSERT_NE(bonus, nullptr);
    // The offer comes with a delay: hidden right after entry, shown by 1.1 s (66 frames).
    EXPECT_FALSE(bonus->rootCanvas->activeSelf());
    Seconds(1.1f);
    ASSERT_TRUE(Offered(bonus));
    // The title counts days from 1 and the record from 0, so dailyBonusCount 0 reads as day 1.
    EXPECT_NE(bonus->titleText->text.find(" 1"), std::string::npos);
    EXPECT_EQ(bonus->rewwardText->text, "+50 ");
    bonus->leftBtn->Press();
    Frames(1);
    EXPECT_EQ(Hub()->GetGoldDiaStone(ItemKind::Dia), engine::BigInt(50));
    EXPECT_EQ(Record().dailyBonusCount, 1);
    EXPECT_FALSE(Record().dailyBonusAble);
    EXPECT_FALSE(bonus->gameObject()->activeSelf());
}

TEST_F(BonusTest, TheVideoTriplesTheBonusAndOnlyTheVideoButtonCloses) {
    DailyBonus* bonus = Offer(true, true, 495);
    ASSERT_NE(bonus, nullptr);
    Seconds(1.1f);
    EXPECT_EQ(bonus->rewwardText->text, "+5,000 ");
    bonus->rightBtn->Press();
    WatchVideo();
    // The video pays 5,000 * 3 as one sum, not on top of a plain 5,000. It also uses up the day:
    // the count goes from 495 to 496 and dailyBonusAble drops.
    EXPECT_EQ(Hub()->GetGoldDiaStone(ItemKind::Dia), engine::BigInt(15000));
    EXPECT_EQ(bonus->rewwardText->text, "+15,000");
    EXPECT_FALSE(bonus->leftBtn->interactable);
    EXPECT_EQ(Record().dailyBonusCount, 496);
    EXPECT_FALSE(Record().dailyBonusAble);
    // the take button is disabled; taking by code pays nothing more
    bonus->RewardBagic();
    EXPECT_EQ(Hub()->GetGoldDiaStone(ItemKind::Dia), engine::BigInt(15000));
}

TEST_F(BonusTest, NoOfferBeforeTheEraWindowChapterOrOnceTaken) {
    DailyBonus* bonus = Offer(false, true, 3);
    ASSERT_NE(bonus, nullptr);
    Seconds(2);
    EXPECT_FALSE(bonus->rootCanvas->activeSelf());
    // The screen is entered again here, so the offer is looked up anew instead of through the
    // earlier pointer.
    bonus = Offer(true, false, 3);
    Seconds(1.2f);
    EXPECT_FALSE(bonus->gameObject()->activeSelf());
}

TEST_F(BonusTest, ASkippedDayResetsTheStreakAndATakenDayKeepsIt) {
    Main();
    SavePlayerData& r = Record();
    engine::DateTime day;
    day.year = 2026;
    day.month = 3;
    day.day = 10;
    Hub()->DailyAndMonthlyCheck(day);
    // The state after a claim on the 10th: a streak of 7 and nothing left to take.
    r.dailyBonusCount = 7;
    r.dailyBonusAble = false;
    day.day = 11;
    Hub()->DailyAndMonthlyCheck(day);
    EXPECT_EQ(r.dailyBonusCount, 7);
    EXPECT_TRUE(r.dailyBonusAble);
    // The bonus of the 11th is still open when the 12th begins, which counts as a skipped day: the
    // streak of 7 returns to 0 and a new offer opens.
    day.day = 12;
    Hub()->DailyAndMonthlyCheck(day);
    EXPECT_EQ(r.dailyBonusCount, 0);
    EXPECT_TRUE(r.dailyBonusAble);
}

// --- coupons ---

class CouponTest : public ExtrasTest {
protected:
    CouponPopupWindow* Window() {
        Main();
        auto table = std::make_shared<CouponData>();
        // A row holds its number, its code and the coin, dia and stone it pays, so GIFT pays 100,
        // 10 and 1.
        table->list = {{0, "GIFT", 100, 10, 1},
                       {1, "TWICE", 5, 5, 5},
                       {2, "TWICE", 900, 900, 900},
                       {3, " ", 1, 1, 1},
                       {4, "", 1, 1, 1}};
        // a row past the record's 120 use flags
        for (int i = 5; i <= 120; ++i)
            table->list.push_back({i, "ROW" + std::to_string(i), 1, 1, 1});
        // FindUsableCoupon takes just the code and reads the hub's table, so this table must be in
        // place before a lookup.
        Hub()->couponData = table;
        for (ItemKind k : {ItemKind::Coin, ItemKind::Dia, ItemKind::Stone})
            Hub()->SetGoldDiaStone(k, engine::BigInt(0));
        CouponPopupWindow* w = Find<CouponPopupWindow>();
        if (w) w->gameObject()->SetActive(true);
        return w;
    }
    // An open exception window is the sign of a rejected code. A missing controller or window
    // counts as not refused.
    static bool Refused() {
        SceneController* c = Hub()->sceneController.get();
        return c && c->exceptionWindow && c->exceptionWindow->gameObject()->activeSelf();
    }
    // Hides both result windows, so that a later Refused() reports the next press and not an
    // earlier one. The main screen must have been entered before.
    static void CloseWindows() {
        SceneController* c = Hub()->sceneController.get();
        c->exceptionWindow->gameObject()->SetActive(false);
        c->noticeWindow->gameObject()->SetActive(false);
    }
};

TEST_F(CouponTest, AnExactCodePaysOnceAndTheSecondTryIsRefused) {
    CouponPopupWindow* w = Window();
    ASSERT_NE(w, nullptr);
    w->SetInput("GIFT");
    w->ButtonDownApply();
    Frames(1);
    EXPECT_EQ(Hub()->GetGoldDiaStone(ItemKind::Coin), engine::BigInt(100));
    EXPECT_EQ(Hub()->GetGoldDiaStone(ItemKind::Dia), engine::BigInt(10));
    EXPECT_EQ(Hub()->GetGoldDiaStone(ItemKind::Stone), engine::BigInt(1));
    EXPECT_TRUE(Record().couponUseType[0]);
    EXPECT_FALSE(w->gameObject()->activeSelf());
    EXPECT_TRUE(Hub()->sceneController->noticeWindow->gameObject()->activeSelf());
    // the flag is in the store: a restart refuses it as well
    engine::KeyValueStore& store = engine::KeyValueStore::Default();
    // The default passed is false, so true can come only from a stored flag.
    EXPECT_TRUE(store.GetBool("couponUseTypeKey0", false));
    CloseWindows();
    w->gameObject()->SetActive(true);
    w->ButtonDownApply();
    Frames(1);
    EXPECT_TRUE(Refused());
    // A refusal leaves the coupon window open, while a successful claim closes it.
    EXPECT_TRUE(w->gameObject()->activeSelf());
    EXPECT_EQ(Hub()->GetGoldDiaStone(ItemKind::Coin), engine::BigInt(100));
}

TEST_F(CouponTest, OnlyExactNonBlankCodesOfTheFirstRowWithinTheUseFlagsMatch) {
    ASSERT_NE(Window(), nullptr);
    // The result is the row's number, or -1 when no usable row matches; a trailing space or other
    // letter case is already a miss.
    EXPECT_EQ(CouponPopupWindow::FindUsableCoupon("GIFT"), 0);
    EXPECT_EQ(CouponPopupWindow::FindUsableCoupon("GIFT "), -1);
    EXPECT_EQ(CouponPopupWindow::FindUsableCoupon("gift"), -1);
    EXPECT_EQ(CouponPopupWindow::FindUsableCoupon(""), -1);
    EXPECT_EQ(CouponPopupWindow::FindUsableCoupon(" "), -1);
    // two rows of one code: only the first is ever considered
    EXPECT_EQ(CouponPopupWindow::FindUsableCoupon("TWICE"), 1);
    // With row 1 used, the lookup gives -1 instead of going on to row 2, so a repeated code cannot
    // pay a second time.
    Record().couponUseType[1] = true;
    EXPECT_EQ(CouponPopupWindow::FindUsableCoupon("TWICE"), -1);
    // The use flags run from 0 to 119, so row 119 is the last that can be claimed; row 120 is
    // refused and logs an error.
    EXPECT_EQ(CouponPopupWindow::FindUsableCoupon("ROW119"), 119);
    testsupport::LogCapture log;
    EXPECT_EQ(CouponPopupWindow::FindUsableCoupon("ROW120"), -1);
    EXPECT_TRUE(log.AnyStartsWith("[Error] "));
}

TEST_F(CouponTest, TheKeyboardTypesABoundedCodeShownWithoutMarkup) {
    CouponPopupWindow* w = Window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->defaultText->gameObject()->activeSelf());
    EXPECT_FALSE(w->inputText->gameObject()->activeSelf());
    w->ButtonDownText();
    EXPECT_FALSE(w->defaultText->gameObject()->activeSelf());
    EXPECT_TRUE(w->inputText->gameObject()->activeSelf());
    ASSERT_TRUE(w->keyboard);
    // The tag's 11 characters and 100 letters make 111, which must not be less than kMaxInput or
    // the cut would go untested.
    w->keyboard->text = "<color=red>" + std::string(100, 'A');
    w->SetInput(w->keyboard->text);
    EXPECT_EQ(engine::Utf8Length(w->_inputName), CouponPopupWindow::kMaxInput);
    // With rich text off the tag appears as typed characters instead of colouring the code.
    EXPECT_FALSE(w->inputText->supportRichText);
    EXPECT_EQ(w->inputText->text, w->_inputName);
    w->ButtonDownApply();
    Frames(1);
    EXPECT_TRUE(Refused());
}

} // namespace
