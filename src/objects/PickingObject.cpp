/*
 * Turns a touch into a picked unit and, on the main screen, into a confirmed double tap. A search
 * maps the screen point to the world, asks the object manager for units near it and keeps the
 * nearest. The first tap stores that unit's kind, raises on and starts the OnPicking timer; a
 * second tap on the same kind before the timer lowers on returns true. ReleaseHeld and Clear end a
 * pick.
 */
#include "objects/PickingObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "hub/DataManager.h"
#include "objects/ObjectControllor.h"
#include "objects/ObjectManager.h"
#include "save/CharactorInfoData.h"

namespace {
constexpr float kPickDist = 0.5f;
constexpr int kPickColumns = 1;
} // namespace

PickingObject::PickingObject() { RegisterRoutine("OnPicking", &PickingObject::OnPicking); }

PickingObject::~PickingObject() = default;

engine::Vector2 PickingObject::CurrentTouch() {
    if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).position;
    return engine::Input::mousePosition();
}

engine::Vector3 PickingObject::TouchPoint(engine::Vector2 _screen) {
    DataManager* hub = DataManager::Instance();
    float camX = hub->centerPos.x;
    if (engine::Camera* cam = hub->mainCamera.get())
        camX = cam->transform()->position().x;
    else if (engine::Camera* main = engine::Camera::main())
        camX = main->transform()->position().x;
    // One unit is 100 pixels. With the camera 3 units right of the centre, a touch at x 640 gives
    // 6.4 + 3 = 9.4.
    return engine::Vector3(_screen.x * 0.01f + (camX - hub->centerPos.x), _screen.y * 0.01f, 0);
}

bool PickingObject::SearchObjectPicking(bool isOnlyPickingObject, AI_Type _type) {
    return SearchObjectPickingAt(CurrentTouch(), isOnlyPickingObject, _type);
}

bool PickingObject::SearchObjectPickingAt(engine::Vector2 _screen, bool isOnlyPickingObject, AI_Type _type) {
    DataManager* hub = DataManager::Instance();
    ObjectManager* om = hub->objectManager.get();
    if (!om) return false;
    const engine::Vector3 point = TouchPoint(_screen);
    if (!om->GetColliderObjectCheck(point, kPickDist, _type, kPickColumns)) return false;

    ObjectControllor* chosen = nullptr;
    float best = 0;
    for (ObjectControllor* u : om->GetColliderObject(point, kPickDist, _type, kPickColumns, 0)) {
        if (!u || !u->isNotTower) continue;
        const float d = engine::Vector2::Distance(engine::Vector2(u->transform()->position()), engine::Vector2(point));
        // Strictly nearer only, so the first of equal distances wins.
        if (!chosen || d < best) {
            chosen = u;
            best = d;
        }
    }
    if (!chosen) return false;
    // Set before the checks below, so a search that returns false can still leave a unit held.
    objectCtrl = chosen;
    const int kind = chosen->mModelNum;
    if (isOnlyPickingObject) {
        numModel = kind;
        return true;
    }
    const Orvanta era = hub->GetOrvanta();
    if (!on) {
        // A locked kind is picked (it can still be dragged) but opens no window.
        if (hub->GetOrvantaCharactorMargeLock(kind, era)) return false;
        numModel = kind;
        on = true;
        // Clear leaves the timer running, so an old one could otherwise close this new window
        // early.
        StopRoutine(mOnPickingCol);
        mOnPickingCol = StartRoutine(OnPicking(), "OnPicking");
        return false;
    }
    // Another kind neither confirms nor restarts the window.
    if (kind != numModel) return false;
    // A merge needs at least two units of the kind; with one, the timer simply runs on.
    auto rec = hub->GetOrvantaCharactorList(kind, era);
    if (!rec || rec->num <= 1) return false;
    // Confirmed: the window stays open until the merge clears it.
    StopRoutine(mOnPickingCol);
    return true;
}

void PickingObject::ReleaseHeld() {
    if (ObjectControllor* held = objectCtrl.get()) held->SetUpdatePos();
    objectCtrl = nullptr;
    if (on)
        clickCharactor = false;
    else
        Clear();
}

void PickingObject::Clear() {
    objectCtrl = nullptr;
    numModel = -1;
    on = false;
    clickCharactor = false;
}

engine::Routine PickingObject::OnPicking() {
    co_await engine::Seconds(kDoubleTapWindow);
    on = false;
}
