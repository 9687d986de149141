// The hub's small services: developer log, windows, sounds, factory forwarders, camera shake, fades,
// picking and the triple reward.
#include <cmath>
#include "shell/DebugWindow.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "objects/BillBoardManager.h"
#include "objects/MapSelecter.h"
#include "objects/PickingObject.h"
#include "shell/ExceptionWindow.h"
#include "shell/NoticeWindow.h"
#include "shell/SceneController.h"
#include "shell/SoundManager.h"
#include "shell/SoundPlay.h"

namespace {

// The developer panel of the current scene's controller.
DebugWindow* PanelOf(const SceneController* _controller) {
    return _controller ? _controller->debugWindow.get() : nullptr;
}

// Gives null once the camera is gone, so routines that resume in a later frame must ask again
// instead of keeping the pointer.
engine::Transform* CameraTransform(const engine::Ref<engine::Camera>& _camera) {
    engine::Camera* c = _camera.get();
    return c ? c->transform() : nullptr;
}

} // namespace

// --- developer log ---

void DataManager::SetLogText(const std::string& _word) {
    // The panel is used only if it belongs to the current stage and is visible. Otherwise, as
    // during a scene change, the line goes to the engine log and is not lost.
    DebugWindow* panel = PanelOf(CurrentController());
    if (panel && panel->gameObject() && panel->gameObject()->activeInHierarchy()) {
        panel->Write(_word);
        return;
    }
    engine::Log::Info(_word);
}

// A wait of 0 writes at once, within this call; any other value goes through a routine and appears
// later.
void DataManager::WriteLog(const std::string& _word, float _waitTime) {
    if (_waitTime != 0) {
        StartRoutine(SetLogTextCol(_word, _waitTime));
        return;
    }
    SetLogText(_word);
}

// Takes the text by value, because the routine outlives the call and a reference to the caller's
// string could dangle after the wait.
engine::Routine DataManager::SetLogTextCol(std::string _word, float _waitTime) {
    co_await engine::Seconds(_waitTime);
    // A line whose scene stopped playing meanwhile is dropped.
    if (gamePlaying) SetLogText(_word);
}

// Clears the panel even while it is hidden; lines that went to the engine log stay there.
void DataManager::ClearLog() {
    DebugWindow* panel = PanelOf(CurrentController());
    if (panel) panel->Clear();
}

// --- windows: those of the current scene's controller (the title and the test battle have none) ---

namespace {
// A scene without message windows (the title) shows nothing; the message is kept in the log.
void NoWindowFor(const std::string& _title) { engine::Log::Warning("[Dangerous] 창이 없는 장면의 메시지: " + _title); }
} // namespace

void DataManager::SetExceptionWindow(const std::string& _title, const std::string& _okText) {
    SceneController* c = sceneController.get();
    ExceptionWindow* w = c ? c->exceptionWindow.get() : nullptr;
    if (w)
        w->OnExceptionWindow(_title, _okText);
    else
        NoWindowFor(_title);
}

// Without a window the callback is dropped uncalled, so a caller must not depend on receiving an
// answer.
void DataManager::SetExceptionWindow(std::function<void(bool)> _func, const std::string& _title,
                                     const std::string& _okText, const std::string& _cancelText) {
    SceneController* c = sceneController.get();
    ExceptionWindow* w = c ? c->exceptionWindow.get() : nullptr;
    if (w)
        w->OnExceptionWindow(std::move(_func), _title, _okText, _cancelText);
    else
        NoWindowFor(_title);
}

void DataManager::SetNoticeWindow(const std::string& _title, const std::string& _okText) {
    SceneController* c = sceneController.get();
    NoticeWindow* w = c ? c->noticeWindow.get() : nullptr;
    if (w)
        w->OnNoticeWindow(_title, _okText, nullptr);
    else
        NoWindowFor(_title);
}

// --- sounds and the factory ---

void DataManager::PlaySound(SoundName _name) {
    SoundManager* sounds = soundManager.get();
    if (!sounds) return;
    // The enum value is the position in the sound list, so the two must keep the same order. A
    // number outside the list is logged, while an empty slot in it is passed over silently.
    const int idx = static_cast<int>(_name);
    if (idx < 0 || idx >= static_cast<int>(sounds->list.size())) {
        SetLogText("[Dangerous] 사운드가 없습니다: " + std::to_string(idx));
        return;
    }
    if (SoundPlay* player = sounds->list[idx].get()) player->PlaySound();
}

// Turns height into a draw order: the lower the position, the larger the number. y = 1.5 gives
// -150 and y = -1.5 gives 150. Without _zOrder the order is 0.
int DataManager::EffectOrder(engine::Vector2 _pos, bool _zOrder) {
    if (!_zOrder) return 0;
    // Truncated toward zero, so 0.009 gives 0 and -2.5 gives 250.
    return -static_cast<int>(_pos.y * 100.0f);
}

void DataManager::CreateEffect(int _name, float _startTime, engine::Vector2 _pos, bool _zOrder, float _scale,
                               float _xRot, float _yRot, float _zRot) {
    if (BillBoardManager* b = billBoardManager.get())
        b->CreateEffect(_name, _startTime, _pos, EffectOrder(_pos, _zOrder), _scale, _xRot, _yRot, _zRot);
}

// The variant with a target. The draw order comes from the start position alone, and the target is
// placed at z 0.
void DataManager::CreateEffect(int _name, float _startTime, engine::Vector2 _pos, engine::Vector2 _target,
                               bool _lookAt, float _time, bool _zOrder, float _scale, float _xRot, float _yRot,
                               float _zRot) {
    if (BillBoardManager* b = billBoardManager.get())
        b->CreateEffect(_name, _startTime, _pos, EffectOrder(_pos, _zOrder), engine::Vector3(_target.x, _target.y, 0),
                        _time, _scale, _lookAt, _xRot, _yRot, _zRot);
}

// --- camera shake ---

void DataManager::SetCameraShakePosXY(float _power, engine::Vector3 _initLockPos) {
    engine::Transform* cam = CameraTransform(mainCamera);
    if (!cam) return;
    const engine::Vector3 now = cam->position();
    // A zero on an axis stands for the camera's present coordinate: a lock of (0, 0, -10) with the
    // camera at (3, 1, -8) rests at (3, 1, -10).
    engine::Vector3 rest = _initLockPos;
    if (rest.x == 0) rest.x = now.x;
    if (rest.y == 0) rest.y = now.y;
    if (rest.z == 0) rest.z = now.z;
    mStandardPos = rest;
    cam->SetPosition(rest);
    // The running shake is stopped before the new one starts, otherwise two routines would move
    // the camera in the same frames.
    StopCameShake();
    cameraCol = StartRoutine(ShakeXYpos(_power, rest));
}

// Shakes the camera around the rest position with a strength that falls evenly to zero, then puts
// it back. The camera is looked up again after each wait, since the scene can end in between.
engine::Routine DataManager::ShakeXYpos(float _power, engine::Vector3 _StandardPos) {
    float s = _power;
    co_await engine::NextFrame();
    if (engine::Transform* cam = CameraTransform(mainCamera)) cam->SetPosition(_StandardPos);
    if (MapSelecter* m = mapSelecter.get()) m->MoveForawrdBackGround();
    while (s > 0 && gamePlaying) {
        // The loss is in proportion to _power, so a shake lasts about one second whatever its
        // strength. With _power 0.4 and frames of 0.02 s, s drops by 0.008 a frame and is used up
        // after about 50 frames.
        s -= _power * engine::Time::deltaTime;
        engine::Transform* cam = CameraTransform(mainCamera);
        if (!cam) co_return; // the scene and its camera are gone
        const engine::Vector2 u = engine::Random::insideUnitCircle();
        const engine::Vector2 v = engine::Random::insideUnitCircle();
        // The last step can take s below zero; the clamp makes that frame land on the rest
        // position.
        const float amp = s > 0 ? s : 0.0f;
        // x and y come from two separate samples, each at most amp away from rest. z is the
        // camera's own value, so a change made to it elsewhere during the shake is kept until the
        // end.
        cam->SetPosition(engine::Vector3(_StandardPos.x + u.x * amp, _StandardPos.y + v.y * amp, cam->position().z));
        co_await engine::NextFrame();
    }
    if (engine::Transform* cam = CameraTransform(mainCamera)) cam->SetPosition(_StandardPos);
    if (MapSelecter* m = mapSelecter.get()) m->MoveForawrdBackGround();
}

// The camera stays where the last frame put it, as the lines that return it to rest belong to the
// stopped routine. SetCameraShakePosXY therefore places it itself.
void DataManager::StopCameShake() {
    if (cameraCol) StopRoutine(cameraCol);
    cameraCol.reset();
}

// --- fades and buttons ---

void DataManager::SetDoColor(engine::Image* _img, engine::Color _color, float _time) {
    // Wrapped in a Ref because the tween starts a frame later, when the image may already be
    // destroyed.
    StartRoutine(SetDoColorCal(engine::Ref<engine::Image>(_img), _color, _time));
}

void DataManager::SetDoColor(engine::Text* _text, engine::Color _color, float _time) {
    StartRoutine(SetDoColorCal(engine::Ref<engine::Text>(_text), _color, _time));
}

engine::Routine DataManager::SetDoColorCal(engine::Ref<engine::Image> _img, engine::Color _color, float _time) {
    co_await engine::NextFrame();
    if (_img) engine::DOColor(_img.get(), _color, _time);
    co_await engine::NextFrame();
}

engine::Routine DataManager::SetDoColorCal(engine::Ref<engine::Text> _text, engine::Color _color, float _time) {
    co_await engine::NextFrame();
    if (_text) engine::DOColor(_text.get(), _color, _time);
    co_await engine::NextFrame();
}

void DataManager::SetInitColorAndDoColor(engine::Image* _img, engine::Color _initColor, engine::Color _afterColor,
                                         float _time) {
    StartRoutine(SetInitColorAndDoColorCol(engine::Ref<engine::Image>(_img), _initColor, _afterColor, _time));
}

// The start colour is set one frame before the tween begins, so the fade runs from _initColor and
// not from the colour the image had. Each step tests the image again.
engine::Routine DataManager::SetInitColorAndDoColorCol(engine::Ref<engine::Image> _img, engine::Color _initColor,
                                                       engine::Color _afterColor, float _time) {
    co_await engine::NextFrame();
    if (_img) _img->color = _initColor;
    co_await engine::NextFrame();
    if (_img) engine::DOColor(_img.get(), _afterColor, _time);
    co_await engine::NextFrame();
}

void DataManager::ChangeBtnImg(engine::Image* _img, engine::SpritePtr _bagicSprite, engine::SpritePtr _downSprite) {
    if (!_img) return;
    _img->sprite = std::move(_bagicSprite);
    // The button must sit on the image's own object; without one only the normal sprite changes.
    // Pressed and disabled states share _downSprite.
    if (auto* button = _img->gameObject()->GetComponent<engine::Button>()) {
        button->spriteState.pressedSprite = _downSprite;
        button->spriteState.disabledSprite = _downSprite;
    }
}

// --- picking and triple reward ---

void DataManager::ClearPickingObject() {
    if (SceneController* c = sceneController.get()) c->ClearPicking();
}

bool DataManager::SearchObjectPicking(bool isOnlyPickingObject, AI_Type _type) {
    PickingObject* p = pickingObject.get();
    // With no picking object in the scene the answer is false, the same as for a search that finds
    // nothing.
    return p ? p->SearchObjectPicking(isOnlyPickingObject, _type) : false;
}

// Flag and count change together, here and in DisableTripleReward. A second call while the reward
// runs sets the count back to 600 and does not add to it.
void DataManager::SetTripleReward() {
    isTripleReward = true;
    tripleRewardCount = 600;
}

void DataManager::DisableTripleReward() {
    isTripleReward = false;
    tripleRewardCount = 0;
}

