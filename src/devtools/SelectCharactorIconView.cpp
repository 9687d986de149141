/*
 * Shows one picked kind's count, which it reads from the running test battle state on each
 * UpdateNum instead of counting itself.
 */
#include "devtools/SelectCharactorIconView.h"
#include "devtools/PlayBattleTestStateManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hub/DataManager.h"

SelectCharactorIconView::~SelectCharactorIconView() = default;

void SelectCharactorIconView::Init(AI_Type _type, int _Idx, engine::SpritePtr _sprite) {
    mAiType = _type;
    mIdx = _Idx;
    if (mainImg) mainImg->sprite = std::move(_sprite);
    UpdateNum();
}

void SelectCharactorIconView::UpdateNum() {
    PlayBattleTestStateManager* test = DataManager::Instance()->playBattleTestStateManager.get();
    // Without a test battle state the count falls back to 0. Kind 3 picked five times reads "3번:
    // 5개".
    selectNum = test ? test->PickCount(mAiType, mIdx) : 0;
    if (numText) numText->text = std::to_string(mIdx) + "번: " + std::to_string(selectNum) + "개";
}

void SelectCharactorIconView::Destroy() {
    mRemoved = true;
    engine::GameObject::Destroy(gameObject(), 0.05f);
}
