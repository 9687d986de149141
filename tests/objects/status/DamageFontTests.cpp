/*
 * Sends hits to a damage display built with a pool size of three, then steps the engine frame by
 * frame and reads back text, visibility, alpha, sorting order and position. Plain hits take turns
 * in the pool, while critical hits and heals each have one text of their own. A hit does not show
 * at once, so the tests run a few frames between SetDamage and their checks.
 */
#include <cmath>
#include "StatusFixture.h"

using namespace statustest;

namespace {

class DamageFontTest : public StatusTest {
protected:
    // The base set-up has to run first, because it resets the engine and would take an already
    // built display with it.
    void SetUp() override {
        StatusTest::SetUp();
        auto* o = new engine::GameObject("font");
        font = DamageFont::BuildDisplay(o, 3);
        Frames(1);
        font->Init(AI_Type::Ally);
    }
    static float Alpha(DamageFontSub* _s) { return _s->textWord->color.a; }
    static bool Shown(DamageFontSub* _s) { return _s->textWord->enabled(); }
    DamageFontSub* Bagic(int _i) { return font->bagicText[_i].get(); }
    DamageFont* font = nullptr;
};

TEST_F(DamageFontTest, PlainHitsRotateThroughThePoolAndTheNewestDrawsInFront) {
    // The index moves on before a text is used, so the first hit lands in text 1 and the third
    // wraps to 0. The fourth reuses text 1 while the others still hold their numbers.
    const int expectIdx[] = {1, 2, 0, 1};
    for (int i = 0; i < 4; ++i) {
        font->SetDamage({1, 1, 0}, 100 + i, DamageFontType::Bagic);
        EXPECT_EQ(font->GetIdx(), expectIdx[i]);
        Frames(1);
    }
    Frames(3);
    // Orders: the newest is at the pool size, each older one a step lower per newer hit.
    EXPECT_EQ(Bagic(1)->mSortingOrder, 3);
    EXPECT_EQ(Bagic(1)->mCanvas->sortingOrder, 3);
    EXPECT_EQ(Bagic(0)->mSortingOrder, 2);
    EXPECT_EQ(Bagic(2)->mSortingOrder, 1);
    // The fourth hit restarted text 1 with its own number; the others keep theirs.
    EXPECT_EQ(Bagic(1)->textWord->text, "103");
    EXPECT_EQ(Bagic(2)->textWord->text, "101");
    EXPECT_EQ(Bagic(0)->textWord->text, "102");
    // The critical and heal texts sit just above the pool: 3 + 1 = 4 and 3 + 2 = 5, so even the
    // newest plain number is drawn behind them.
    EXPECT_EQ(font->criticalText->mCanvas->sortingOrder, 4);
    EXPECT_EQ(font->healText->mCanvas->sortingOrder, 5);
}

// Seconds from the frame a number shows until its text is transparent, and until its canvas stops moving.
struct Timeline {
    // A value of -1 means the event was not seen during the measurement.
    double clear = -1, still = -1;
};
// Must be called while the number is still hidden, since both times count from the first frame
// that finds it enabled. The 200 frames cover about 3.3 s, well past the longest expected movement
// of 1.1 s.
Timeline Measure(DamageFontSub* _s) {
    double shownAt = -1;
    engine::Vector3 last = _s->transform()->position();
    Timeline t;
    for (int i = 0; i < 200; ++i) {
        engine::Application::RunFrame();
        const engine::Vector3 p = _s->transform()->position();
        if (shownAt < 0 && _s->textWord->enabled()) shownAt = engine::Time::time;
        // Latched on the first transparent frame, whereas the movement time below is overwritten
        // on each frame that moved and so ends as the last one.
        if (shownAt >= 0 && t.clear < 0 && _s->textWord->color.a == 0) t.clear = engine::Time::time - shownAt;
        if (shownAt >= 0 && !(p == last)) t.still = engine::Time::time - shownAt;
        last = p;
    }
    return t;
}

TEST_F(DamageFontTest, PlainAndCriticalNumbersFadeBeforeTheirMovementEnds) {
    font->SetDamage({2, 1, 0}, 50, DamageFontType::Bagic);
    EXPECT_FALSE(Shown(Bagic(1)));
    Frames(2);
    EXPECT_FALSE(Shown(Bagic(1)));
    EXPECT_EQ(Bagic(1)->textWord->text, "50");
    const Timeline plain = Measure(Bagic(1));
    // The tolerance is one and a half frames: 0.733 s expected, about 0.708 to 0.758 s accepted.
    EXPECT_NEAR(plain.clear, 0.75 - 1.0 / 60, 1.5 / 60);
    EXPECT_NEAR(plain.still, 0.9 - 1.0 / 60, 1.5 / 60);
    EXPECT_NEAR(Bagic(1)->transform()->position().y, 1.28f, 1e-4);

    font->SetDamage({2, 1, 0}, 70, DamageFontType::Jump);
    Frames(2);
    const Timeline crit = Measure(font->criticalText.get());
    EXPECT_NEAR(crit.clear, 0.55 - 1.0 / 60, 1.5 / 60);
    EXPECT_NEAR(crit.still, 1.1 - 1.0 / 60, 1.5 / 60);
    // The hop may go to either side, so its sign is dropped: landing at x = -1 or x = 5 both count
    // as 3 units from x = 2.
    const float hop = std::abs(font->criticalText->transform()->position().x - 2);
    EXPECT_GE(hop, 2 - 1e-4);
    EXPECT_LE(hop, 4 + 1e-4);
}

TEST_F(DamageFontTest, ASecondCriticalCutsTheFirstShort) {
    font->SetDamage({2, 1, 0}, 70, DamageFontType::Jump);
    // At 0.3 s the first critical is still short of its 0.55 s fade, so the second one really
    // interrupts it.
    RunFor(0.3f);
    EXPECT_TRUE(Shown(font->criticalText.get()));
    font->SetDamage({5, 1, 0}, 80, DamageFontType::Jump);
    Frames(1);
    EXPECT_FALSE(Shown(font->criticalText.get())); // restarted: hidden again and placed anew
    EXPECT_EQ(font->criticalText->transform()->position().x, 5);
    Frames(2);
    EXPECT_EQ(font->criticalText->textWord->text, "80");
    EXPECT_EQ(Alpha(font->criticalText.get()), 1);
}

TEST_F(DamageFontTest, ClearFadesNumbersOnShowAndIgnoresNewOnes) {
    font->SetDamage({2, 1, 0}, 50, DamageFontType::Bagic);
    RunFor(0.3f);
    const float y = Bagic(1)->transform()->position().y;
    font->Clear();
    EXPECT_TRUE(font->IsDead());
    font->SetDamage({2, 1, 0}, 60, DamageFontType::Heal);
    font->SetDamage({2, 1, 0}, 60, DamageFontType::Bagic);
    EXPECT_EQ(font->GetIdx(), 1);
    RunFor(0.2f);
    EXPECT_GT(Alpha(Bagic(1)), 0);
    // This brings the clock to 0.7 s after the hit, before an ordinary plain number would be
    // transparent, so the zero alpha comes from Clear.
    RunFor(0.2f);
    EXPECT_EQ(Alpha(Bagic(1)), 0);
    EXPECT_EQ(Bagic(1)->transform()->position().y, y); // its rise was cut
    EXPECT_FALSE(Shown(font->healText.get()));
    EXPECT_EQ(font->healText->textWord->text, "");
}

TEST_F(DamageFontTest, NumberTextIsPlainDigitsAndANegativeNumberShowsText180) {
    EXPECT_EQ(DamageFont::NumberText(0), "0");
    // The value is beyond the 32-bit range, so a narrowing conversion would change the digits.
    EXPECT_EQ(DamageFont::NumberText(1234567890123), "1234567890123");
    EXPECT_EQ(DamageFont::NumberText(-5), hub->GetLocalStringData(180).word);
}

} // namespace
