/*
 * Awake schedules the object's destruction and scales the speed; Start then runs a routine that
 * shifts the position frame by frame. The routine ends for good once the hub is gone or
 * gamePlaying is false, while the destroy timer runs on.
 */
#include "shell/ObjectSimpleMove.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "hub/DataManager.h"

ObjectSimpleMove::ObjectSimpleMove() = default;
ObjectSimpleMove::~ObjectSimpleMove() = default;
void ObjectSimpleMove::Awake() {
    engine::GameObject::Destroy(gameObject(), destroyTime);
    // Scaled once, here: a speed assigned after Awake is used as it is.
    if (isLocalSacale && DataManager::IsAble()) speed *= DataManager::Instance()->screenselectScale;
}
void ObjectSimpleMove::Start() { StartRoutine(Move(), "Move"); }
engine::Routine ObjectSimpleMove::Move() {
    while (DataManager::IsAble() && DataManager::Instance()->gamePlaying) {
        // Speed is in units per second: 3 at a frame time of 0.02 moves 0.06.
        const float d = speed * engine::Time::deltaTime;
        engine::Vector3 p = transform()->position();
        switch (moveDirection) {
        case MoveDirection::Left:
            p.x -= d;
            break;
        case MoveDirection::Right:
            p.x += d;
            break;
        case MoveDirection::Up:
            p.y += d;
            break;
        case MoveDirection::Down:
            p.y -= d;
            break;
        }
        transform()->SetPosition(p);
        co_await engine::NextFrame();
    }
}
