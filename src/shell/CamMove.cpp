/*
 * OnEnable measures the view and the backdrop, then starts a routine that places the camera on the
 * player each frame, clamped to the backdrop. The clamp reads only the stored sizes, so a later
 * change of the orthographic size or the backdrop is not seen until the object is enabled again.
 */
#include "shell/CamMove.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "hub/DataManager.h"
#include "objects/ObjectControllor.h"
#include "shell/ScreenAspect.h"

CamMove::~CamMove() = default;

void CamMove::OnEnable() {
    if (!DataManager::IsAble()) return;
    DataManager* hub = DataManager::Instance();
    mCamHeightSize = hub->mainCamera ? hub->mainCamera->orthographicSize : 0;
    // Both sizes are half extents: height 3.6 at 16:9 gives width 6.4.
    mCamWidthSize = shelllayout::Aspect() * mCamHeightSize;
    // Whole units: the backdrop's pixel size is cut to hundreds.
    mTexWidth = static_cast<float>(hub->widthMapTex / 100);
    mTexHeight = static_cast<float>(hub->heightMapTex / 100);
    mTexCenterWidth = mTexWidth * 0.5f;
    mTexCenterHeight = mTexHeight * 0.5f;
    // Upper limit for the camera's centre: a backdrop 20 wide and a half width of 6.4 give 13.6.
    mMaxWidthSize = mTexWidth - mCamWidthSize;
    mMaxHeightSize = mTexHeight - mCamHeightSize;
    StartRoutine(MoveCam(), "MoveCam");
}

engine::Routine CamMove::MoveCam() {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    while (true) {
        CalCamMove();
        co_await engine::NextFrame();
    }
}

void CamMove::CalCamMove() {
    // Tested each frame, as the routine may outlive the hub or the player; the camera then stays
    // where it is.
    if (!DataManager::IsAble()) return;
    ObjectControllor* player = DataManager::Instance()->playerObject.get();
    if (!player) return;
    engine::Vector3 p = player->transform()->position();
    float x = p.x, y = p.y;
    if (x > mTexCenterWidth) {
        if (x >= mMaxWidthSize) x = mMaxWidthSize;
    } else if (x <= mCamWidthSize) {
        x = mCamWidthSize;
    }
    if (y > mTexCenterHeight) {
        if (y >= mMaxHeightSize) y = mMaxHeightSize;
    } else if (y <= mCamHeightSize) {
        y = mCamHeightSize;
    }
    _pos = engine::Vector3(x, y, -10);
    transform()->SetPosition(_pos);
}
