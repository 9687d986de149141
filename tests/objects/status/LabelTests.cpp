/*
 * Tests two small text displays: a speech bubble that picks a random line for a unit's state, and
 * a label that writes a count. The bubble tests check which line numbers can be drawn, that the
 * text is turned for an enemy, and when the bubble is destroyed. The label test checks that a
 * saved place can be restored after the object was moved and turned.
 */
#include <set>
#include "StatusFixture.h"
#include "objects/HaveNumUi.h"
#include "objects/TextScript.h"

using namespace statustest;

namespace {

class LabelTest : public StatusTest {
protected:
    TextScript* Bubble() {
        auto* o = new engine::GameObject("bubble");
        auto* textObj = new engine::GameObject("text", o);
        auto* ts = o->AddComponent<TextScript>();
        ts->textUI = textObj->AddComponent<engine::Text>();
        return ts;
    }
};

TEST_F(LabelTest, SpeechLineRangesFollowTheStateAndAnEnemyTalksMirrored) {
    struct Case {
        CharacterState state;
        int lo, hi;
    };
    // Each range holds three lines, and Idle and Run share the same one.
    const Case cases[] = {{CharacterState::Idle, 0, 2},
                          {CharacterState::Run, 0, 2},
                          {CharacterState::Attack1, 3, 5},
                          {CharacterState::Dead, 6, 8}};
    TextScript* ts = Bubble();
    Frames(1);
    for (const Case& c : cases) {
        // 200 draws from three lines make it practically certain that each one turns up, and the
        // fixture's fixed seed makes the result repeatable.
        std::set<int> seen;
        for (int i = 0; i < 200; ++i)
            seen.insert(ts->PickLine(c.state));
        EXPECT_EQ(*seen.begin(), c.lo);
        EXPECT_EQ(*seen.rbegin(), c.hi);
        // With the lowest and highest line already checked, the number of distinct lines rules out
        // gaps between them.
        EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1);
    }
}

TEST_F(LabelTest, TalkSaysALineAndTheBubbleGoesAfterOneAndAHalfSeconds) {
    TextScript* ts = Bubble();
    engine::Ref<engine::GameObject> ref(ts->gameObject());
    ts->Talk(CharacterState::Attack1, AI_Type::Enemy);
    EXPECT_EQ(ts->textUI->transform()->localEulerAngles().y, 180);
    bool known = false;
    // The line is drawn at random, so a match with any of the three attack lines is accepted.
    for (int k = 3; k <= 5; ++k)
        known = known || ts->textUI->text == hub->GetLocalCharactorTextScriptStringData(k).word;
    EXPECT_TRUE(known) << ts->textUI->text;
    // The two waits bracket the 1.5 s lifetime: 87 frames reach 1.45 s with the bubble still
    // there, and 6 more reach 1.55 s with it gone.
    RunFor(1.45f);
    EXPECT_TRUE(ref);
    RunFor(0.1f);
    EXPECT_FALSE(ref);

    TextScript* ally = Bubble();
    ally->Talk(CharacterState::Idle, AI_Type::Ally);
    EXPECT_EQ(ally->textUI->transform()->localEulerAngles().y, 0);
}

TEST_F(LabelTest, CountLabelWritesDigitsAndReturnsToItsSavedPlace) {
    auto* o = new engine::GameObject("num");
    auto* label = o->AddComponent<HaveNumUi>();
    label->numText = (new engine::GameObject("text", o))->AddComponent<engine::Text>();
    o->transform()->SetPosition({2, 3, 0});
    label->SaveInitPos();
    // Moved and turned after saving, so that both the position and the rotation have something to
    // undo.
    o->transform()->SetPosition({7, 1, 0});
    o->transform()->SetEulerAngles({0, 180, 0});
    label->SetInitObject();
    EXPECT_EQ(o->transform()->position(), engine::Vector3(2, 3, 0));
    EXPECT_EQ(o->transform()->eulerAngles().y, 0);
    label->SetNum(12045);
    EXPECT_EQ(label->numText->text, "12045");
}

} // namespace
