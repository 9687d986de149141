#include "mainscreen/PlayStateManager.h"
#include <algorithm>
#include "shell/DebugWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "objects/ObjectControllor.h"
#include "mainscreen/RelicsCharactorPopupWindow.h"
#include "objects/PickingObject.h"
#include "save/OrvantaInfoData.h"
#include "save/SavePlayerData.h"
#include "shell/ExceptionWindow.h"
#include "shell/NoticeWindow.h"
#include "shell/RandJumpDestroyFever.h"
#include "shell/SoundPlay.h"

PlayStateManager::~PlayStateManager() = default;

void PlayStateManager::Start() {
    DataManager* hub = DataManager::Instance();
    hub->SetGameMode(GameMode::Null);
    hub->InitState();
}

void PlayStateManager::StateInit() {
    DataManager* hub = DataManager::Instance();
    hub->playStateManager = this;
    hub->SetMainStateInit();
}

void PlayStateManager::ClearPicking() { ReleaseHeld(); }

void PlayStateManager::SetBmgsound() { PlayEraMusic(0.85f, 0.025f); }

void PlayStateManager::OnNewKind(int _kind) {
    if (relicsCharactorPopupWindow) relicsCharactorPopupWindow->ViewNewChactor(_kind);
}

void PlayStateManager::OnFeverDrop(engine::Vector2 _pos) { CreateRandFever(0.5f, _pos, false, 0.0f, 1.0f, 1.0f); }

void PlayStateManager::OnFeverLetterLanded(FeverName _name, bool _completes) {
    RandJumpDestroyFever::Arrive(this, _name, _completes);
}

void PlayStateManager::OnHeroPlaced(int _heroNum, ObjectControllor* _hero) {
    if (_heroNum != 0)
        curHero2 = _hero;
    else
        curHero1 = _hero;
}

const std::vector<std::string>* PlayStateManager::MiniTemplates(Orvanta _era) const {
    return _era == Orvanta::MiddleAges ? &middleMiniList : &modernMiniList;
}

void PlayStateManager::CreateRandFever(float _startTime, engine::Vector2 _pos, bool _isSame, float _power,
                                       float _xPosScale, float _yPosScale) {
    std::shared_ptr<OrvantaInfoData> rec = DataManager::Instance()->GetOrvantaCurData();
    if (!rec) return;
    const int slot = engine::Random::Range(0, OrvantaInfoData::feverListNum);
    rec->FeverList[slot] = true;
    const bool complete = std::all_of(rec->FeverList.begin(), rec->FeverList.end(), [](bool _b) { return _b; });
    StartRoutine(DropFeverItem(slot, complete, _startTime, engine::Vector3(_pos.x, _pos.y, 0), _isSame, _power,
                               _xPosScale, _yPosScale));
}

engine::Routine PlayStateManager::DropFeverItem(int _selectFeverNum, bool _isFeverOk, float _startTime,
                                                engine::Vector3 _pos, bool _isSame, float _power, float _xPosScale,
                                                float _yPosScale) {
    co_await engine::Seconds(_startTime);
    // fever time that began during the wait makes the letter pointless
    if (DataManager::Instance()->feverLetsPartyToNight) co_return;
    if (_selectFeverNum < 0 || _selectFeverNum >= static_cast<int>(ferverObjectList.size())) co_return;
    engine::GameObject* o = engine::Templates::Build(ferverObjectList[_selectFeverNum]);
    if (!o) co_return;
    auto* letter = o->GetComponent<RandJumpDestroyFever>();
    if (letter) letter->Set(_isFeverOk, _isSame, _power, _xPosScale, _yPosScale);
    o->transform()->SetPosition(o->transform()->position() + _pos);
}

engine::Routine PlayStateManager::FeverTimeCol() {
    DataManager::Instance()->feverPlaying = true;
    co_await engine::NextFrame();
    DataManager::Instance()->feverLetsPartyToNight = true;
    const float duration = static_cast<float>(engine::Random::Range(15, 21));
    float elapsed = 0;
    bool playing = true;
    while (elapsed <= duration) {
        co_await engine::NextFrame();
        playing = DataManager::Instance()->gamePlaying;
        if (!playing) break;
        elapsed += engine::Time::deltaTime;
    }
    DataManager* hub = DataManager::Instance();
    // a scene change cuts fever short without switching it off here
    if (playing) hub->feverLetsPartyToNight = false;
    if (std::shared_ptr<OrvantaInfoData> rec = hub->GetOrvantaCurData()) rec->FeverList.fill(false);
    for (const engine::Ref<engine::Image>& img : feverImgList) {
        if (!img) continue;
        img->color = engine::Color::white();
        img->SetEnabled(false);
    }
    hub->feverPlaying = false;
}
