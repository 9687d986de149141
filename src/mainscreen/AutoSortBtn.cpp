/*
 * Lines up the soldiers through two things that must agree: the saved switch isAutoSortOn and the
 * hub's running flag sortingUnit. OnEnable and the button both go through UpdateBtn, which
 * repaints the faces and calls StartSrot or EndSrot. StartSrot raises the flag and starts
 * AutoPayCol unless it is already running; EndSrot lowers the flag and releases the units, and the
 * routine leaves by itself when it next reads the flag.
 */
#include "mainscreen/AutoSortBtn.h"
#include <algorithm>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "hub/DataManager.h"
#include "objects/ObjectControllor.h"
#include "objects/ObjectManager.h"
#include "save/SavePlayerData.h"

AutoSortBtn::AutoSortBtn() = default;
AutoSortBtn::~AutoSortBtn() = default;

void AutoSortBtn::OnEnable() {
    if (!DataManager::IsAble()) return;
    UpdateBtn();
    StartRoutine(CheckUpdateCol());
}

void AutoSortBtn::ChangeBtnImg(engine::Button* _btn, engine::SpritePtr _normal, engine::SpritePtr _pressed) {
    if (!_btn) return;
    if (engine::Image* img = _btn->image()) img->sprite = std::move(_normal);
    _btn->spriteState.pressedSprite = std::move(_pressed);
}

void AutoSortBtn::ApplySprites() {
    const SavePlayerData* r = DataManager::Instance()->savePlayerData.get();
    const bool on = r && r->isAutoSortOn;
    // The index of the normal face; its pressed face follows it, so on uses 0 and 1, off uses 2
    // and 3.
    const size_t face = on ? 0 : 2;
    if (payBtnSprite.size() >= 4) ChangeBtnImg(payMainBtn.get(), payBtnSprite[face], payBtnSprite[face + 1]);
    if (payAutoImg && autoSprite.size() > face) payAutoImg->sprite = autoSprite[face];
}

void AutoSortBtn::UpdateBtn() {
    if (payBtnObject) payBtnObject->SetActive(true);
    // Without the main button neither the sprites nor the arranging are touched.
    if (!payMainBtn) return;
    const SavePlayerData* r = DataManager::Instance()->savePlayerData.get();
    ApplySprites();
    if (r && r->isAutoSortOn)
        StartSrot();
    else
        EndSrot();
}

void AutoSortBtn::ButtonDownPaySort() {
    SavePlayerData* r = DataManager::Instance()->savePlayerData.get();
    if (!r) return;
    r->isAutoSortOn = !r->isAutoSortOn;
    if (r->isAutoSortOn)
        StartSrot();
    else
        EndSrot();
    // This calls StartSrot or EndSrot a second time, which changes nothing: a running payCol is
    // kept, and EndSrot returns once sortingUnit is false.
    UpdateBtn();
}

void AutoSortBtn::StartSrot() {
    DataManager::Instance()->sortingUnit = true;
    // a routine stopped with the widget's hiding no longer counts as held
    if (!payCol.IsRunning()) payCol = StartRoutine(AutoPayCol());
}

void AutoSortBtn::EndSrot() {
    DataManager* hub = DataManager::Instance();
    if (!hub->sortingUnit) return;
    // AutoPayCol is not stopped here but ends at its next look at the flag; if the switch is
    // turned on again before that, the same routine carries on.
    hub->sortingUnit = false;
    ObjectManager* om = hub->objectManager.get();
    if (!om || !om->allyTranfrom) return;
    engine::Transform* t = om->allyTranfrom->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* unit = t->GetChild(i)->gameObject()->GetComponent<ObjectControllor>()) unit->SetSortEnd();
}

engine::Routine AutoSortBtn::CheckUpdateCol() {
    ++_testCol1;
    DataManager::Instance()->WriteLog("★코루틴1: " + std::to_string(_testCol1), 0);
    co_await engine::NextFrame();
    if (DataManager::Instance()->gamePlaying) {
        co_await engine::Seconds(0.5f);
        ApplySprites();
    }
    --_testCol1;
}

// The division is in whole tens: 37 soldiers give 3 x 0.01 = 0.03, and from 100 on the lift stays
// at 0.1.
float AutoSortBtn::RowLift(int _owned) { return std::min(static_cast<float>(_owned / 10) * 0.01f, 0.1f); }

engine::Vector3 AutoSortBtn::SortPlace(int _column, int _row, int _owned, engine::Vector2 _rightTop, float _scale) {
    const float rowShrink = static_cast<float>(_owned / 10) * 0.005f;
    const float x = _rightTop.x * 0.15f + static_cast<float>(_column) * (_scale * 1.65f * 0.58f);
    const float y =
        _rightTop.y * (0.85f + RowLift(_owned)) + static_cast<float>(_row) * ((0.45f - rowShrink) * (_scale * -0.75f));
    return {x, y, 0};
}

engine::Routine AutoSortBtn::AutoPayCol() {
    ++_testCol2;
    DataManager::Instance()->WriteLog("★코루틴2: " + std::to_string(_testCol2), 0);
    co_await engine::NextFrame();
    while (true) {
        DataManager* hub = DataManager::Instance();
        if (!hub->gamePlaying || !hub->sortingUnit) break;
        const Orvanta era = hub->GetOrvanta();
        // Read once per pass, so that every soldier of the pass is placed with the same lift and
        // row spacing.
        const int owned = hub->GetHaveCharactor(era);
        const int models = hub->GetOrvantaCharactorNum(era);
        // Kept across the models: a lower model continues the row where the higher one stopped.
        int column = 0, row = 0;
        for (int m = models - 1; m >= 0; --m) {
            // Fetched again because the loop has waited a frame since the last use.
            hub = DataManager::Instance();
            if (hub->GetHaveCharactor(m, era) <= 0) continue;
            // taken before the waits: a soldier merged away meanwhile reads as absent and is skipped
            std::vector<engine::Ref<ObjectControllor>> soldiers;
            if (ObjectManager* om = hub->objectManager.get(); om && om->allyTranfrom) {
                engine::Transform* t = om->allyTranfrom->transform();
                for (int i = 0; i < t->childCount(); ++i) {
                    auto* unit = t->GetChild(i)->gameObject()->GetComponent<ObjectControllor>();
                    if (unit && !unit->isHero && unit->mModelNum == m) soldiers.emplace_back(unit);
                }
            }
            for (const engine::Ref<ObjectControllor>& unit : soldiers) {
                if (!unit || unit->gameObject()->IsDestroying()) continue;
                const engine::Vector3 place = SortPlace(column, row, owned, DataManager::Instance()->rightTopPos,
                                                        DataManager::Instance()->screenselectScale);
                // After column 10 the next soldier opens a new row, and the frame's wait spreads a
                // large army over several frames.
                if (++column >= kRowLength) {
                    column = 0;
                    ++row;
                    co_await engine::NextFrame();
                    // The soldier may have gone during the wait; its place, already counted, then
                    // stays empty until the next pass.
                    if (!unit) continue;
                }
                unit->SetSortStart(place);
            }
            co_await engine::NextFrame();
        }
        co_await engine::Seconds(1);
    }
    --_testCol2;
    // Clears the handle as the routine ends, leaving StartSrot free to begin a new one.
    payCol = engine::RoutineHandle();
}
