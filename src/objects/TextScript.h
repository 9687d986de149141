#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hub/Enums.h"

// A unit's speech bubble: one line chosen by the unit's state, shown for 1.5 s.
class TextScript : public engine::Cloneable<TextScript, engine::Behaviour> {
public:
    engine::Ref<engine::Text> textUI;
    int mRunTextRange = 3;
    int mRunAttackRange = 3;
    int mRunDeathRange = 3;
    int mCalRunAttackRange = 0;
    int mCalRunDeathRange = 0;
    engine::Ref<engine::RectTransform> mCanvasTransform;

    void Awake() override;
    void Talk(CharacterState mState, AI_Type _AI_Type);
    // The line number Talk picks for a state: attack lines after the idle ones, death lines after those.
    [[nodiscard]] int PickLine(CharacterState _state) const;

private:
    void CalRanges();
};
