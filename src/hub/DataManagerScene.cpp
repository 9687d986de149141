// Scene start, scene state, battle mode, network time and the scene set-up of each scene.
#include <algorithm>
#include "engine/core/GameObject.h"
#include "engine/platform/NetworkTime.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "shell/HeadsUpDisplay.h"
#include "objects/FieldEvents.h"
#include "objects/MapSelecter.h"
#include "objects/ObjectAllyBattleState.h"
#include "objects/ObjectControllor.h"
#include "objects/ObjectManager.h"
#include "objects/PickingObject.h"
#include "save/OrvantaInfoData.h"
#include "save/SavePlayerData.h"
#include "shell/LoadingManager.h"
#include "shell/MainStateManager.h"
#include "shell/SceneController.h"

// Starts a scene and keeps the hub in step with it. InitState caches the camera and prepares map
// and objects, then StateInit finds the scene's controller by the tag of stageCurrent, stores it
// and hands over to it. Later calls reach the scene through that stored reference. stageCurrent
// must be set first: it decides the tag, whether network time is requested and whether the stored
// controller counts as current. The main and battle set-ups then fill the field from the save data
// and the game mode.
void DataManager::InitState() {
    mainCamera = engine::Camera::main();
    // Set before StateInit, because GetServerTime makes no request while gamePlaying is false.
    gamePlaying = true;
    if (PickingObject* picking = pickingObject.get()) picking->objectCtrl = nullptr;
    isLoadingWait = false;
    InitMap();
    InitObject();
    StateInit();
    // Comes last so that the walk over the scene's texts also meets those made during the steps
    // above.
    ChangeFont();
}

void DataManager::InitMap() {
    if (MapSelecter* m = mapSelecter.get()) m->Init();
}

void DataManager::InitObject() {
    if (ObjectManager* m = objectManager.get()) m->Init();
}

void DataManager::StateInit() {
    // GetServerTime accepts PlayMain alone, so in the other three stages UpdateTime ends without a
    // request; GameServiceLogin is called in all four.
    const bool pastLoading = stageCurrent == StageCurrent::PlayMain || stageCurrent == StageCurrent::PlayBattle ||
                             stageCurrent == StageCurrent::PlayBattleTest || stageCurrent == StageCurrent::PlayIncome;
    if (pastLoading) {
        UpdateTime();
        GameServiceLogin();
    }
    // Without the tag the references keep their previous values (absent once that scene ended).
    if (engine::GameObject* o = engine::GameObject::FindWithTag(SceneController::TagOf(stageCurrent))) {
        if (SceneController* c = o->GetComponent<SceneController>()) {
            // Stored before the controller's own StateInit, so whatever that calls back into the
            // hub already finds this controller.
            sceneController = c;
            c->StateInit();
        }
    }
    if (loadingManager) loadingManager->InitLoadingStateExceptionPopupExit();
}

// Between SetStageType and the next StateInit the reference can still be the previous scene's
// controller. Comparing the stages keeps log lines and music from going there.
SceneController* DataManager::CurrentController() const {
    SceneController* c = sceneController.get();
    return c && c->Stage() == stageCurrent ? c : nullptr;
}

// Makes no stage check, so callers bring their own: AddHeroObjectMainState tests for PlayMain, the
// battle queries test playBattleStateManager.
FieldEvents* DataManager::Field() const {
    SceneController* c = sceneController.get();
    return c ? c->Events() : nullptr;
}

void DataManager::SetMainStateInit() {
    SetMainStateCharactorInit();
    // -1 marks an empty hero slot. Passing true for _isInit means that no hero already in the slot
    // is set to Dead.
    if (savePlayerData->useLegnedHeroNum != -1)
        AddHeroObjectMainState(static_cast<ObjectAllyHeroName>(savePlayerData->useLegnedHeroNum), true, 0);
    if (savePlayerData->useLegnedHero2Num != -1)
        AddHeroObjectMainState(static_cast<ObjectAllyHeroName>(savePlayerData->useLegnedHero2Num), true, 1);
}

void DataManager::SetBattleStateInit() {
    switch (gameMode) {
    case GameMode::Bagic:
    case GameMode::Quest:
        CalSelectSummonMonsterWaveList(GetCurBagicStageNum(1));
        SetBagicBattleCharactorCreate();
        break;
    case GameMode::Pvp:
        SetPvpBattleCharactorCreate();
        break;
    case GameMode::Boss:
        // The map count is set on the first boss set-up only; later ones keep whatever SetMapNum
        // last stored.
        if (!bossModeFirstInitEnd) {
            bossModeFirstInitEnd = true;
            SetMapNum(2);
        }
        // Boss challenge 3 asks for the wave list of 30.
        CalSelectSummonMonsterWaveList(bossChallengeNum * 10);
        SetBossBattleCharactorCreate();
        break;
    case GameMode::Dps:
        SetDPSBattleCharactorCreate();
        break;
    default:
        break;
    }
    // Reached in every mode, including one the switch does not handle.
    SummonHeroNextWave();
    SelectCurrentEraRecord();
}

void DataManager::SetIncomeStateInit() { SelectCurrentEraRecord(); }

// Caches the save entry of the present era. An era number outside the list gives null, which users
// of mCurOrvantaInfoData must test for. The pointer does not follow a later era change until this
// runs again.
void DataManager::SelectCurrentEraRecord() {
    const auto& eras = savePlayerData->orvantaList;
    const int era = GetOrvantaNum();
    mCurOrvantaInfoData = (era >= 0 && era < static_cast<int>(eras.size())) ? eras[era] : nullptr;
}

void DataManager::ChangeFont() {
    HeadsUpDisplay* ui = uiManager.get();
    if (!ui) return;
    const bool bamin = phoneLanguage == PhoneLanguage::Korea || phoneLanguage == PhoneLanguage::English;
    const std::string& font = bamin ? ui->baminFont : ui->bagicFont;
    // A missing font leaves mSceneFont and the texts as they were.
    if (font.empty()) {
        SetLogText(bamin ? "폰트 변경 실패: 배민폰트가 존재하지 않습니다." : "폰트 변경 실패: 기본폰트가 존재하지 않습니다.");
        return;
    }
    SetLogText(bamin ? "폰트 변경: 배민폰트" : "폰트 변경: 기본폰트");
    mSceneFont = font;
    for (engine::Text* text : engine::GameObject::FindObjectsOfType<engine::Text>(true))
        text->fontKey = font;
}

// ChangeFont reaches only texts that exist when it runs, so a tree built later gets the font here.
// Does nothing until ChangeFont has succeeded once.
void DataManager::ApplySceneFont(engine::GameObject* _root) const {
    if (mSceneFont.empty() || !_root) return;
    for (engine::Text* text : _root->GetComponentsInChildren<engine::Text>(true))
        text->fontKey = mSceneFont;
}

void DataManager::SetStageType(StageCurrent _stageCurrent) { stageCurrent = _stageCurrent; }

StageCurrent DataManager::GetStageType() const { return stageCurrent; }

void DataManager::SetGameMode(GameMode _mode) { gameMode = _mode; }

void DataManager::UpdateTime() {
    // One successful answer ends the requests; after a failure the flag is false and the next call
    // asks again.
    if (serverTimeInit) return;
    // The bare this relies on GetServerTime, which tests its Ref before it calls back.
    GetServerTime([this](bool _success, const std::string& _error, engine::DateTime _time) {
        CheckInterNetStateAndTimeCheck(_success, _error, _time);
    });
}

void DataManager::GetServerTime(ServerTimeCallback _callback) {
    // The callback is not called at all in this case, so a caller must not wait for it.
    if (!gamePlaying || stageCurrent != StageCurrent::PlayMain) return;
    // The answers come frames later: the hub may be gone by then (end of the run), so they hold a Ref.
    engine::Ref<DataManager> self(this);
    engine::NetworkTime::Request([self, _callback](bool _ok, engine::DateTime _utc) {
        if (!self) return;
        _callback(_ok, _ok ? std::string() : engine::NetworkTime::lastError(), _utc);
    });
    // A separate check that only writes a log line; its result has no effect on curTime.
    engine::NetworkTime::CheckConnection([self](bool _reachable) {
        if (self) self->SetLogText(std::string("Connection: ") + (_reachable ? "True" : "False"));
    });
}

void DataManager::CheckInterNetStateAndTimeCheck(bool _success, const std::string& /*_error*/,
                                                 engine::DateTime _time) {
    if (_success) {
        serverTimeInit = true;
        curTime = _time;
        SetLogText("서버 시간 업데이트 성공!");
        return;
    }
    serverTimeInit = false;
    SetLogText("서버 시간 업데이트 실패!");
    // The answer may arrive scenes later: it acts on whatever scene runs now.
    if (stageCurrent != StageCurrent::Main) {
        if (loadingManager)
            loadingManager->LoadScene("MainState");
        else
            SetLogText("[Error] 타이틀로 돌아갈 LoadingManager가 없습니다");
        return;
    }
    // On the title the routine runs on the title controller, so it ends with that scene.
    if (MainStateManager* title = mainStateManager.get()) title->StartRoutine(title->NetWorckNo());
}

// Goes through CurrentController, so a controller left from another stage does not start its
// music.
void DataManager::SetBgmSound() {
    if (SceneController* c = CurrentController()) c->SetBmgsound();
}

// --- scene set-up ---

void DataManager::SetMainStateCharactorInit() {
    ObjectManager* registry = objectManager.get();
    const Orvanta era = GetOrvanta();
    const int kinds = GetOrvantaCharactorNum(era);
    // One object per owned unit: 3 of kind 0 and 1 of kind 2 make four calls.
    for (int kind = 0; kind < kinds; ++kind) {
        const int owned = GetHaveCharactor(kind, era);
        for (int i = 0; i < owned; ++i)
            if (registry) registry->AddRandPosObject(kind);
    }
}

void DataManager::AddHeroObjectMainState(ObjectAllyHeroName _heroName, bool _isInit, int _idx) {
    FieldEvents* main = stageCurrent == StageCurrent::PlayMain ? Field() : nullptr;
    if (!main) return;
    // A hero swapped in takes the place of the one standing in its slot.
    if (_idx != -1 && !_isInit)
        if (ObjectControllor* standing = main->HeroInSlot(_idx)) standing->SetState(CharacterState::Dead);
    if (!objectManager) return;
    const engine::Vector2 at(engine::Random::Range(leftBottomPos.x, rightTopPos.x),
                             engine::Random::Range(leftBottomPos.y, rightTopPos.y));
    const ObjectDir dir = engine::Random::Range(0, 2) == 0 ? ObjectDir::Left : ObjectDir::Right;
    objectManager->AddInitSpecialAllyObject(GetOrvanta(), _heroName, _idx, at, AI_Type::Ally, false,
                                            CharacterState::Idle, true, dir);
}

// Derives the map measures from the number of maps, with 0 in place of a division by zero. With
// mapDevide 12, widthMapTex 60 and 2 maps, devideMap is 6 and widthMap 10.
void DataManager::SetMapNum(int _num) {
    mapNum = _num;
    devideMap = mapNum != 0 ? mapDevide / mapNum : 0;
    widthMap = devideMap != 0 ? widthMapTex / devideMap : 0;
    if (MapSelecter* m = mapSelecter.get()) {
        m->camMapMinX = centerPos.x;
        // The camera's right limit is the left edge of the last map, counted from 0: two maps of
        // width 10 give 10, a single map gives 0.
        m->camMapMaxX = m->GetMapBackWidthOneSize() * static_cast<float>(mapNum - 1);
    }
}

// Answers false when no battle scene is present, so false does not prove that the ally still has
// hit points.
bool DataManager::IsBattleHpRecordEmpty(int _kind, int _idx) const {
    const FieldEvents* f = playBattleStateManager ? Field() : nullptr;
    return f && f->IsAllyStateFallen(_kind, _idx);
}

bool DataManager::IsBattleOver() const {
    const FieldEvents* f = playBattleStateManager ? Field() : nullptr;
    return f && f->IsGameEnd();
}

void DataManager::RefreshHud() {
    if (HeadsUpDisplay* ui = uiManager.get()) ui->UpdateUI();
}
