// Where the battle camera looks: it follows the front unit of the player's side, or the unit the player
// touched, and eases toward it.
#include "battle/PlayBattleStateManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "hub/DataManager.h"
#include "objects/MapObject.h"
#include "objects/MapSelecter.h"
#include "objects/ObjectControllor.h"
#include "objects/PickingObject.h"

namespace {

// Null once the hub is gone. The routines here call it again after a wait instead of keeping the
// old pointer, because the hub may go away in between.
DataManager* Hub() { return DataManager::IsAble() ? DataManager::Instance() : nullptr; }

// The hub's own camera comes first and the engine's main camera is the fallback; with neither,
// callers leave the view as it is.
engine::Transform* CameraOf(DataManager* _hub) {
    if (engine::Camera* cam = _hub->mainCamera.get()) return cam->transform();
    if (engine::Camera* main = engine::Camera::main()) return main->transform();
    return nullptr;
}

// The followed unit is held by the picking object, so writing objectCtrl there changes what the
// camera follows. Null when either link is empty.
ObjectControllor* Followed(DataManager* _hub) {
    PickingObject* picking = _hub->pickingObject.get();
    return picking ? picking->objectCtrl.get() : nullptr;
}

} // namespace

// Stops the tracking loop, waits 1.5 seconds and starts it anew through InitCamTracking, unless
// the battle is no longer in play by then.
engine::Routine PlayBattleStateManager::InitCamTrackingCal() {
    StopRoutine("CamTrackingCol");
    co_await engine::Seconds(1.5f);
    DataManager* hub = Hub();
    if (hub && hub->gamePlaying) InitCamTracking();
}

void PlayBattleStateManager::InitCamTracking() {
    DataManager* hub = Hub();
    if (!hub) return;
    if (mTocuhCharactor && hub->playerRightSpawn)
        if (engine::Transform* cam = CameraOf(hub)) {
            const engine::Vector3 p = cam->position();
            // Jumps without easing to the map's width less centerPos.x: 30 columns of 2 with a
            // centerPos.x of 5 would give 55. Height and depth stay.
            cam->SetPosition(
                engine::Vector3(static_cast<float>(hub->widthMap) * hub->offsetMap - hub->centerPos.x, p.y, p.z));
            if (MapSelecter* map = hub->mapSelecter.get()) map->MoveForawrdBackGround();
        }
    // Stopped by name first, so that repeated calls leave a single loop running.
    StopRoutine("CamTrackingCol");
    StartRoutine(CamTrackingCol(), "CamTrackingCol");
}

// This loop only sees to it that there is a living unit to follow; SetTrackingCam moves the
// camera. It ends by itself when the play or the game ends, and InitCamTracking must be called to
// start it again.
engine::Routine PlayBattleStateManager::CamTrackingCol() {
    for (;;) {
        DataManager* hub = Hub();
        if (!hub || !hub->gamePlaying || mGameEnd) co_return;
        if (mTocuhCharactor && !IsAllyTransformChildCountZero()) {
            ObjectControllor* unit = Followed(hub);
            if (!unit || unit->IsDead()) NewAllyCharactorSearch();
        }
        co_await engine::NextFrame();
    }
}

void PlayBattleStateManager::SetTrackingCam() {
    DataManager* hub = Hub();
    if (!hub || !hub->gamePlaying) return;
    ObjectControllor* unit = Followed(hub);
    engine::Transform* cam = CameraOf(hub);
    if (!unit || unit->IsDead() || !cam) return;
    // Aims ahead of the unit in x by 1.42 times the screen scale: a unit at 10 with a scale of 1
    // gives 11.42. The map's camera limits then bound the target, not the camera itself.
    float target = unit->transform()->position().x + hub->screenScale.x * 1.42f;
    if (MapSelecter* map = hub->mapSelecter.get()) {
        if (target <= map->camMapMinX) target = map->camMapMinX;
        if (target >= map->camMapMaxX) target = map->camMapMaxX;
    }
    const engine::Vector3 p = cam->position();
    // The share of the remaining way covered in this frame. At 60 frames a second it is about
    // 0.07, so the camera moves fast when far off and slows as it gets near.
    const float k = engine::Time::deltaTime * 4.25f;
    cam->SetPosition(engine::Vector3(p.x + (target - p.x) * k, p.y, p.z));
    if (MapSelecter* map = hub->mapSelecter.get()) map->MoveForawrdBackGround();
}

void PlayBattleStateManager::NewAllyCharactorSearch() {
    DataManager* hub = Hub();
    if (!hub || !hub->gamePlaying || mSearchPickingObject) return;
    // CamTrackingCol asks on every frame while no living unit is followed; the flag turns those
    // calls away until the search under way has finished.
    mSearchPickingObject = true;
    StartRoutine(NewAllyCharactorSearchCol(), "NewAllyCharactorSearchCol");
}

engine::Routine PlayBattleStateManager::NewAllyCharactorSearchCol() {
    DataManager* hub = Hub();
    if (!hub || !hub->gamePlaying) {
        co_await engine::NextFrame();
        // The flag must be cleared on this way out too, or no later search could start.
        mSearchPickingObject = false;
        co_return;
    }
    co_await engine::NextFrame();
    hub = Hub();
    std::vector<MapObject>* grid = hub ? GetAllyArryList() : nullptr;
    if (grid && !IsAllyArrayNull()) {
        // The front column: the last one holding a unit that is not a tower.
        const int last = std::min(hub->widthMap, static_cast<int>(grid->size())) - 1;
        int column = -1;
        for (int c = last; c >= 0 && column < 0; --c)
            for (const MapObject::Entry& e : (*grid)[static_cast<size_t>(c)].list())
                if (ObjectControllor* u = e.unit.get(); u && u->isNotTower) {
                    column = c;
                    break;
                }
        ObjectControllor* chosen = nullptr;
        if (column >= 0 && !IsAllyTransformChildCountZero()) {
            float best = 0;
            for (const MapObject::Entry& e : (*grid)[static_cast<size_t>(column)].list()) {
                ObjectControllor* u = e.unit.get();
                if (!u || u->IsDead() || !u->isNotTower) continue;
                // Favours fast units far along in x and marks down long reach. With speed 2 at x
                // 10, a reach of 4 scores 8 - 2 = 6 and a reach of 10 scores 8 - 5 = 3, so the
                // short-ranged one is followed.
                const float score = u->GetMoveSpeed() * u->transform()->position().x * 0.4f - u->GetAttackDist() * 0.5f;
                // Ties go to the later unit; a negative score is never chosen.
                if (score >= best) {
                    best = score;
                    chosen = u;
                }
            }
        }
        // With nobody chosen the old link stays, and the tracking loop may ask again.
        if (chosen)
            if (PickingObject* picking = hub->pickingObject.get()) picking->objectCtrl = chosen;
    }
    mSearchPickingObject = false;
    co_await engine::NextFrame();
}
