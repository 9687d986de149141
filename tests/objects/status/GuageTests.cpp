/*
 * Checks gauges and HP bars through their visible results: fill amount, shown part, seconds text
 * and colour. One group of tests sets or steps a gauge by hand, another lets frames pass and calls
 * GuageCal once per frame until it reports the cool-down complete. The last tests cover a gauge
 * that initialises itself from its fields and an HP bar that fades and disappears. Right and Top
 * gauges display the mirror of their amount, which is why many expectations come in pairs.
 */
#include <string>
#include <vector>
#include "StatusFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace statustest;

namespace {

class GuageTest : public StatusTest {
protected:
    // A gauge with a fill image, a visible part and (when asked) a seconds read-out.
    Guage* Make(bool _withText = false) {
        // The read-out hangs from the root beside the part, not under it. Without _withText the
        // gauge keeps no read-out at all.
        auto* o = new engine::GameObject("guage");
        auto* g = o->AddComponent<Guage>();
        auto* part = new engine::GameObject("part", o);
        g->chieldObject = part;
        g->guageImg = part->AddComponent<engine::Image>();
        if (_withText) g->timeText = (new engine::GameObject("time", o))->AddComponent<engine::Text>();
        return g;
    }
};

TEST_F(GuageTest, DirectionsDecideWhatTheFillShows) {
    struct Case {
        GuageDir dir;
        float amount, fill;
    };
    // Left and Bottom show the amount itself, Right and Top show 1 - amount, so 0.3 becomes 0.7.
    // Clamping comes before mirroring: 1.7 is cut to 1, which gives 1 for Left and 1 - 1 = 0 for
    // Right.
    const Case cases[] = {{GuageDir::Left, 0.3f, 0.3f}, {GuageDir::Bottom, 0.3f, 0.3f}, {GuageDir::Right, 0.3f, 0.7f},
                          {GuageDir::Top, 0.3f, 0.7f},  {GuageDir::Left, 1.7f, 1.0f},   {GuageDir::Right, 1.7f, 0.0f}};
    for (const Case& c : cases) {
        Guage* g = Make();
        // Keeps the part hidden through Init, so that the later ViewGuage call is what makes it
        // visible.
        g->startViewGuage = false;
        g->Init(c.dir, c.amount, 1, false);
        EXPECT_FLOAT_EQ(g->GetGuageFillAmount(), c.fill) << static_cast<int>(c.dir) << " " << c.amount;
        EXPECT_FALSE(g->IsViewGuage());
        g->ViewGuage(true);
        EXPECT_TRUE(g->IsViewGuage());
    }
}

TEST_F(GuageTest, StepsReportFullnessOnTheCallAfterTheOneThatFilled) {
    struct Case {
        GuageDir dir;
        bool rewind;
        float afterThird; // fill after the third step
        bool maxAfterThird;
    };
    // Two steps of 0.5 fill the gauge and the third call reports it. Without rewind the amount
    // then stays at 1, so Left shows 1 and Right shows 0. With rewind it returns to 0, so Left
    // shows 0, Right shows 1, and the gauge does not count as full.
    const Case cases[] = {{GuageDir::Left, false, 1.0f, true},
                          {GuageDir::Left, true, 0.0f, false},
                          {GuageDir::Right, false, 0.0f, true},
                          {GuageDir::Right, true, 1.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.dir) << c.rewind);
        Guage* g = Make();
        g->Init(c.dir, 0, 1, c.rewind);
        EXPECT_FALSE(g->GuageUp(0.5f));
        EXPECT_FALSE(g->GuageUp(0.5f));
        // The amount has already reached 1 here, but the full flag is set only by the next step.
        EXPECT_FALSE(g->IsMaxGuage());
        EXPECT_TRUE(g->GuageUp(0.5f));
        EXPECT_FLOAT_EQ(g->GetGuageFillAmount(), c.afterThird);
        EXPECT_EQ(g->IsMaxGuage(), c.maxAfterThird);
        // Lowered again, a stopped gauge steps on and forgets it was full.
        g->SetGuage(0.5f);
        // 0.5 + 0.25 = 0.75 stays below 1, so neither the return value nor the flag may report a
        // full gauge.
        EXPECT_FALSE(g->GuageUp(0.25f));
        EXPECT_FALSE(g->IsMaxGuage());
    }
}

// The read-out of every frame of a cool-down, until the call that reports it complete.
std::vector<std::string> RunCoolDown(Guage* _g, GuageDir _dir, float _coolTime, bool& _hiddenAtEnd) {
    _g->Init(_dir, 0, _coolTime, false); // a Top gauge set to 0 starts full of time
    std::vector<std::string> shown;
    // The cap of 2000 frames is about 33 s, so a gauge that fails to finish ends the loop instead
    // of hanging the test run.
    for (int i = 0; i < 2000; ++i) {
        engine::Application::RunFrame();
        // GuageCal is called exactly once after each frame. The completing call leaves the loop
        // before anything is recorded, so the last entry is the last text shown while the
        // cool-down was running.
        if (_g->GuageCal()) break;
        EXPECT_TRUE(_g->timeText->enabled());
        shown.push_back(_g->timeText->text);
    }
    _hiddenAtEnd = !_g->timeText->enabled();
    return shown;
}

TEST_F(GuageTest, FillingCoolDownShowsWholeSecondsThenOneDecimalInItsLastSecond) {
    Guage* g = Make(true);
    bool hidden = false;
    std::vector<std::string> shown = RunCoolDown(g, GuageDir::Left, 5, hidden);
    // 5 s at 60 frames per second is 300 steps, and one less is accepted for rounding. This has to
    // be an assertion that stops the test, because front() and back() need a non-empty list.
    ASSERT_GE(shown.size(), 299u);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(shown.front(), "0");
    EXPECT_EQ(shown.back(), "5.0");
    // v = fill x 5: whole seconds while v < 4, rounded half away from zero.
    for (size_t i = 0; i < shown.size(); ++i) {
        // Entry i was recorded after i + 1 frames: entry 0 stands for 1 / 300 x 5 = 0.017 s and
        // entry 239 for 240 / 300 x 5 = 4 s.
        const float v = std::min(1.0f, (i + 1) / 300.0f) * 5;
        const bool decimal = shown[i].find('.') != std::string::npos;
        // The gap between 3.99 and 4.01 leaves out the sample at 4 s, where accumulated float
        // error may fall on either side of the switch. Its neighbours at 3.983 and 4.017 are
        // checked.
        if (v < 3.99f) {
            EXPECT_FALSE(decimal) << i << " " << shown[i];
        } else if (v > 4.01f) {
            EXPECT_TRUE(decimal) << i << " " << shown[i];
        }
    }
    EXPECT_NE(std::find(shown.begin(), shown.end(), "3"), shown.end()); // 2.5 .. 3.49 rounds to 3
    EXPECT_NE(std::find(shown.begin(), shown.end(), "4.5"), shown.end());
}

TEST_F(GuageTest, RunningDownCoolDownShowsTheSecondsLeftWithOneDecimalFromOne) {
    Guage* g = Make(true);
    bool hidden = false;
    std::vector<std::string> shown = RunCoolDown(g, GuageDir::Top, 3, hidden);
    ASSERT_GE(shown.size(), 179u);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(shown.front(), "3");
    EXPECT_EQ(shown.back(), "0.0");
    const auto firstDecimal = std::find_if(shown.begin(), shown.end(),
                                           [](const std::string& _s) { return _s.find('.') != std::string::npos; });
    ASSERT_NE(firstDecimal, shown.end());
    EXPECT_EQ(*firstDecimal, "1.0");
    // Stepping back one entry relies on the list beginning with a whole number, as the check for
    // "3" above expects.
    EXPECT_EQ(*(firstDecimal - 1), "1"); // just above 1 s left, still whole
    // The amount has run up to 1, which a Top gauge shows as 1 - 1 = 0.
    EXPECT_EQ(g->GetGuageFillAmount(), 0.0f);
}

TEST_F(GuageTest, SelfSetUpAndDestroy) {
    // The fields are filled in while the object is being built, before its first frame, so the
    // gauge can initialise itself from them without a call to Init.
    engine::Templates::Register("Test/Status/AutoGuage", [] {
        auto* root = new engine::GameObject("auto");
        auto* p = new engine::GameObject("part", root);
        // The part starts inactive, so finding it visible later proves that the gauge switched it
        // on itself.
        p->SetActive(false);
        auto* g = root->AddComponent<Guage>();
        g->defaultInit = true;
        g->guageAmount = 0.25f;
        g->chieldObject = p;
        g->guageImg = p->AddComponent<engine::Image>();
        return root;
    });
    engine::GameObject* made = engine::GameObject::Instantiate("Test/Status/AutoGuage");
    Frames(1);
    Guage* g = made->GetComponent<Guage>();
    EXPECT_FLOAT_EQ(g->GetGuageFillAmount(), 0.25f);
    EXPECT_TRUE(g->IsViewGuage());
    // The reference turns false once the object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::GameObject> ref(made);
    g->DestroyGuage();
    // Destruction has two stages: the object is inactive as soon as the call returns, but goes
    // away only with the next frame.
    EXPECT_FALSE(made->activeSelf());
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(GuageTest, HpBarFadesThroughItsThreeColoursAndGoesAtZero) {
    struct Case {
        float amount;
        engine::Color target;
        bool destroyed;
    };
    const Case cases[] = {
        {1.0f, {0.36f, 0.96f, 0, 1}, false}, {0.4f, {1, 0.39f, 0, 1}, false}, {0.0f, {1, 0, 0, 1}, true}};
    for (const Case& c : cases) {
        auto* o = new engine::GameObject("hpbar");
        auto* barObj = new engine::GameObject("bar", o);
        auto* hp = o->AddComponent<HpBar>();
        hp->bar = barObj->AddComponent<engine::Image>();
        // White differs from each of the target colours, so a match can only come from the fade.
        hp->bar->color = engine::Color::white();
        engine::Ref<engine::GameObject> barRef(barObj);
        Frames(1);
        hp->SetHpBar(c.amount);
        if (!c.destroyed) {
            EXPECT_FLOAT_EQ(hp->bar->fillAmount(), c.amount);
            // Half a second is enough for the fade to reach its target within 1e-4.
            RunFor(0.5f);
            const engine::Color got = hp->bar->color;
            EXPECT_NEAR(got.r, c.target.r, 1e-4) << c.amount;
            EXPECT_NEAR(got.g, c.target.g, 1e-4) << c.amount;
            EXPECT_NEAR(got.b, c.target.b, 1e-4) << c.amount;
        } else {
            // At zero the bar object is gone by the next frame, leaving no time to watch a fade,
            // so the target colour is asked for directly.
            const engine::Color aim = hp->TargetColor(0);
            EXPECT_NEAR(aim.r, 1, 1e-5);
            EXPECT_NEAR(aim.g, 0, 1e-5);
            Frames(1);
            EXPECT_FALSE(barRef);
        }
    }
}

} // namespace
