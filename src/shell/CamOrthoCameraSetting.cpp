#include "shell/CamOrthoCameraSetting.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "hub/DataManager.h"

CamOrthoCameraSetting::~CamOrthoCameraSetting() = default;

void CamOrthoCameraSetting::Start() {
    if (!DataManager::IsAble()) return;
    DataManager* hub = DataManager::Instance();
    transform()->SetPosition(engine::Vector3(hub->centerPos.x, hub->centerPos.y, -10));
    // The scene's own camera: the hub learns of it only after the scene has started.
    engine::Camera* cam = gameObject()->GetComponent<engine::Camera>();
    if (!cam) cam = engine::Camera::main();
    if (cam) cam->orthographicSize = hub->centerPos.y;
}
