/*
 * Blinks a tutorial marker by fading its text, image and outline together, and ends it when its
 * time or its reason to stay runs out. Enabling starts the blink, the countdown if a time is set
 * and, for a rotating marker, the routine that turns its text. The two endings differ: the
 * countdown only hides a held marker, while the blink routine destroys even a held one once
 * MayLive fails.
 */
#include "tutorial/TutorialTap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "hub/DataManager.h"
#include "objects/ObjectControllor.h"

namespace {

bool GamePlaying() { return DataManager::IsAble() && DataManager::Instance()->gamePlaying; }
bool UnitTapsRemoved() { return DataManager::IsAble() && DataManager::Instance()->tutorialDestoryMainTap; }

} // namespace

TutorialTap::TutorialTap() {
    RegisterRoutine("FadeInOut", &TutorialTap::FadeInOut);
    RegisterRoutine("RotUpdate", &TutorialTap::RotUpdate);
    RegisterInvoke("DestroyTimeUp", &TutorialTap::DestroyTimeUp);
}

void TutorialTap::Awake() { FindChildren(); }

void TutorialTap::FindChildren() {
    engine::GameObject* o = gameObject();
    tapTextChild = o->GetComponentInChildren<engine::Text>(true);
    tapOutlineChild = o->GetComponentInChildren<TapOutline>(true);
    // The outline is an image too; the marker's image is the first one that is not the outline.
    tapImageChild = nullptr;
    for (engine::Image* img : o->GetComponentsInChildren<engine::Image>(true)) {
        if (dynamic_cast<TapOutline*>(img)) continue;
        tapImageChild = img;
        break;
    }
}

void TutorialTap::OnEnable() {
    if (IsRotate) StartRoutine(RotUpdate(), "RotUpdate");
    // Each enabling starts the countdown afresh, so a held marker that was hidden by it gets its
    // full time again; 0 means no limit.
    if (destoryTime != 0) SetDestroy(destoryTime);
    StartRoutine(FadeInOut(), "FadeInOut");
}

void TutorialTap::OnDisable() {
    StopRoutine("FadeInOut");
    StopFades();
}

void TutorialTap::SetActiveObject(bool _able) {
    if (!IsAlive()) return;
    engine::GameObject* o = gameObject();
    if (!o || o->IsDestroying()) return;
    o->SetActive(_able);
}

bool TutorialTap::IsActive() const {
    if (!IsAlive()) return false;
    const engine::GameObject* o = gameObject();
    return o && !o->IsDestroying() && o->activeSelf();
}

void TutorialTap::SetText(const std::string& _text) {
    if (!IsAlive()) return;
    if (engine::Text* t = tapTextChild.get()) t->text = _text;
}

void TutorialTap::SetDestroy(float _time) {
    // Without the cancel, an earlier countdown would still fire and end the marker before the new
    // time.
    CancelInvoke("DestroyTimeUp");
    Invoke("DestroyTimeUp", _time);
}

void TutorialTap::DestroyTimeUp() {
    engine::GameObject* o = gameObject();
    if (!o || o->IsDestroying()) return;
    if (mHeld) {
        o->SetActive(false);
        return;
    }
    engine::GameObject::Destroy(o);
}

bool TutorialTap::MayLive() const {
    if (!GamePlaying()) return false;
    if (IsRotate && (!ctrl || UnitTapsRemoved())) return false;
    return true;
}

void TutorialTap::FadeTo(float _alpha) {
    if (engine::Text* t = tapTextChild.get()) engine::DOFade(t, _alpha, kBlinkTime);
    if (engine::Image* i = tapImageChild.get()) engine::DOFade(i, _alpha, kBlinkTime);
    if (TapOutline* o = tapOutlineChild.get()) engine::DOFade(o, _alpha, kBlinkTime);
}

void TutorialTap::StopFades() {
    // Killed where they are: the alphas keep what they reached.
    if (engine::Text* t = tapTextChild.get()) engine::Tweens::Kill(t);
    if (engine::Image* i = tapImageChild.get()) engine::Tweens::Kill(i);
    if (TapOutline* o = tapOutlineChild.get()) engine::Tweens::Kill(o);
}

engine::Routine TutorialTap::FadeInOut() {
    co_await engine::NextFrame();
    // Starting at a full kBlinkTime makes the first pass begin a fade out at once.
    float timer = kBlinkTime;
    bool fadedOut = false;
    while (true) {
        if (!MayLive()) {
            engine::GameObject::Destroy(gameObject());
            co_return;
        }
        if (timer >= kBlinkTime) {
            timer = 0;
            const bool wasOut = fadedOut;
            fadedOut = !fadedOut;
            StopFades();
            FadeTo(wasOut ? 1.0f : 0.0f);
        } else {
            // Time counts only after a fade has begun: with 0.1 s frames the timer reads 0.1, 0.2,
            // 0.3, and the frame after that reverses the fade.
            timer += engine::Time::deltaTime;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine TutorialTap::RotUpdate() {
    co_await engine::NextFrame();
    ObjectControllor* unit = ctrl.get();
    if (!unit) co_return;
    // Angles are relative to this first facing: a unit that starts facing left has its text at 0,
    // at 180 once it faces right, and at 0 again when it turns back.
    const ObjectDir start = unit->GetLookDir();
    ObjectDir last = start;
    engine::Transform* text = tapTextChild ? tapTextChild->transform() : nullptr;
    if (text) text->SetLocalEulerAngles(engine::Vector3{});
    while (GamePlaying()) {
        unit = ctrl.get();
        // The unit is looked up again each frame because it can go while this waits; ending here
        // leaves the marker's own removal to FadeInOut.
        if (!unit || UnitTapsRemoved() || gameObject()->IsDestroying()) co_return;
        const ObjectDir now = unit->GetLookDir();
        if (now != last) {
            last = now;
            text = tapTextChild ? tapTextChild->transform() : nullptr;
            if (text) text->SetLocalEulerAngles(engine::Vector3(0, now != start ? 180.0f : 0.0f, 0));
        }
        co_await engine::NextFrame();
    }
}
