/*
 * Fills a speech bubble with a random line for the unit's state and has it destroyed 1.5 seconds
 * later. Talk gets a line number from PickLine, whose ranges CalRanges sums from the three counts,
 * and looks its text up in DataManager.
 */
#include "objects/TextScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"

void TextScript::Awake() {
    CalRanges();
    mCanvasTransform = gameObject()->GetComponent<engine::RectTransform>();
}

void TextScript::CalRanges() {
    // Counts of 3, 3 and 3 give 6 and 9: attack lines start at 3, death lines at 6.
    mCalRunAttackRange = mRunTextRange + mRunAttackRange;
    mCalRunDeathRange = mCalRunAttackRange + mRunDeathRange;
}

int TextScript::PickLine(CharacterState _state) const {
    switch (_state) {
    case CharacterState::Attack1:
        return engine::Random::Range(mRunTextRange, mCalRunAttackRange);
    case CharacterState::Dead:
        return engine::Random::Range(mCalRunAttackRange, mCalRunDeathRange);
    default:
        return engine::Random::Range(0, mRunTextRange);
    }
}

void TextScript::Talk(CharacterState mState, AI_Type _AI_Type) {
    // Talk may come before this object's own set-up (the factory speaks as it attaches).
    if (mCalRunDeathRange == 0) CalRanges();
    engine::Text* text = textUI.get();
    if (text && _AI_Type == AI_Type::Enemy) text->transform()->SetLocalEulerAngles(engine::Vector3(0, 180, 0));
    const int line = PickLine(mState);
    if (text) text->text = DataManager::Instance()->GetLocalCharactorTextScriptStringData(line).word;
    engine::GameObject::Destroy(gameObject(), 1.5f);
}
