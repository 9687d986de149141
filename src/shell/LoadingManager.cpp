/*
 * Changes scenes in two steps and handles the back key. LoadScene records the target in the hub's
 * nextStage and loads the loading scene; LoadNextScene then loads that target. Both hand the name
 * to the Loading routine through mLoadSeceneName and judge success by mLoading. The hub's
 * isLoadingWait blocks further requests from the moment one is taken, and a refused load clears
 * it. InitLoadingStateExceptionPopupExit copies the popups and back target from the play scene's
 * controller, which the BackBtn routine started by Init uses.
 */
#include "shell/LoadingManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/util/Log.h"
#include "hub/DataManager.h"
#include "save/SavePlayerData.h"
#include "services/GameServiceManager.h"
#include "services/GameServiceWindow.h"
#include "shell/ExceptionWindow.h"
#include "shell/SceneController.h"

namespace {
const char* const kLoadingScene = "LoadingState";
const char* const kTitleScene = "MainState";

// The current play scene's controller; none on the title, in the loading scene or once it ended.
SceneController* PlaySceneController() {
    if (!DataManager::IsAble()) return nullptr;
    SceneController* c = DataManager::Instance()->CurrentController();
    return c && c->IsPlayScene() ? c : nullptr;
}
} // namespace

LoadingManager::LoadingManager() {
    // StartRoutine is given these same names, so a rename has to be made in both places.
    RegisterRoutine("Loading", &LoadingManager::Loading);
    RegisterRoutine("BackBtn", &LoadingManager::BackBtn);
}

LoadingManager::~LoadingManager() = default;

// Matches the exact scene name. PlayBattleIncome maps to PlayIncome, so the stage can't be derived
// from the text.
std::optional<StageCurrent> LoadingManager::StageOfScene(const std::string& _name) {
    if (_name == "MainState") return StageCurrent::Main;
    if (_name == "LoadingState") return StageCurrent::Loading;
    if (_name == "PlayMainState") return StageCurrent::PlayMain;
    if (_name == "PlayBattleState") return StageCurrent::PlayBattle;
    if (_name == "PlayBattleTestState") return StageCurrent::PlayBattleTest;
    if (_name == "PlayBattleIncome") return StageCurrent::PlayIncome;
    return std::nullopt;
}

// Takes the first step of a change: notes the target, marks the hub as loading and starts the
// loading scene. A request made while another is pending is dropped without a message.
void LoadingManager::LoadScene(const std::string& _name) {
    if (!DataManager::IsAble()) return;
    DataManager* hub = DataManager::Instance();
    if (hub->isLoadingWait) return;
    // A target or a loading scene that cannot be built would leave the game stuck with every later request
    // dropped, so such a request is refused before anything changes.
    if (!engine::SceneManager::HasScene(_name) || !engine::SceneManager::HasScene(kLoadingScene)) {
        hub->isLoadingWait = false;
        engine::Log::Error("[Error] 씬 전환 실패: 알 수 없는 씬 \"" + _name + "\"");
        return;
    }
    hub->isLoadingWait = true;
    mLoadSeceneName = kLoadingScene;
    hub->nextStage = _name;
    // Runs before the stage type changes, so the hub still reports the scene being left.
    if (hub->savePlayerData) hub->savePlayerData->SaveAndLoad();
    const StageCurrent before = hub->GetStageType();
    hub->SetStageType(StageCurrent::Loading);
    StartRoutine("Loading");
    // Relies on StartRoutine running Loading up to its first wait at once, so mLoading already
    // holds this request's result, null when refused.
    if (!mLoading) {
        // The load was not accepted: the current scene stays in charge.
        hub->isLoadingWait = false;
        hub->SetStageType(before);
        engine::Log::Error("[Error] 씬 전환 실패: 로딩 씬을 불러올 수 없습니다");
    }
}

// Takes the second step, from the loading scene to the hub's nextStage. It first resets the hub's
// per-game state, so nothing of the last game carries over into the next scene.
void LoadingManager::LoadNextScene() {
    if (!DataManager::IsAble()) return;
    DataManager* hub = DataManager::Instance();
    if (loadingNotice && hub->GetStageType() == StageCurrent::Loading) loadingNotice->SetActive(true);
    hub->objectUniqueKey = 0;
    hub->BattleGameStart = false;
    hub->gamePlaying = false;
    hub->isRewardVideoPlaying = false;
    mLoadSeceneName = hub->nextStage;
    if (!engine::SceneManager::HasScene(mLoadSeceneName)) {
        // Nothing to load: fall back to the title so the player is never left in the loading scene.
        engine::Log::Error("[Error] 씬 전환 실패: 알 수 없는 씬 \"" + mLoadSeceneName + "\"");
        mLoadSeceneName = kTitleScene;
        hub->nextStage = kTitleScene;
    }
    if (!mLoadSeceneName.empty()) {
        // The stage type moves to the target's before its load starts. A name without a stage, or
        // the loading scene itself, leaves the type as it was.
        if (auto stage = StageOfScene(mLoadSeceneName); stage && *stage != StageCurrent::Loading)
            hub->SetStageType(*stage);
    }
    StartRoutine("Loading");
    if (!mLoading) {
        hub->isLoadingWait = false;
        engine::Log::Error("[Error] 씬 전환 실패: \"" + mLoadSeceneName + "\" 을(를) 불러올 수 없습니다");
    }
}

// Stores the operation in mLoading before the first wait, because the callers test it right after
// StartRoutine and GetLoadingPercent reads it during the load. The loop waits again if it is
// resumed before isDone.
engine::Routine LoadingManager::Loading() {
    mLoading = engine::SceneManager::LoadSceneAsync(mLoadSeceneName);
    if (!mLoading) co_return;
    while (!mLoading->isDone)
        co_await engine::WaitFor(mLoading);
}

int LoadingManager::GetLoadingPercent() const {
    if (!mLoading) return 0;
    // The cast cuts the fraction off: a progress of 0.456 shows as 45.
    return static_cast<int>(mLoading->progress * 100.0f);
}

// Starts the back key watcher unless backBtnState is present but empty and exitGame is off.
// backBtnState is read here once for that choice, so a later change to it can't start the watcher.
void LoadingManager::Init() {
    ++mInitCount;
    const bool hasBackTarget = !backBtnState.has_value() || !backBtnState->empty();
    if (hasBackTarget || exitGame) StartRoutine("BackBtn");
}

void LoadingManager::InitLoadingStateExceptionPopupExit() {
    ExceptionPopupExit = GetStateExceptionPopupExit();
    backBtnState = GetBackBtnState();
}

// No play scene gives nullopt, not an empty list; ClosablePopups treats the two differently.
std::optional<std::vector<engine::Ref<engine::GameObject>>> LoadingManager::GetStateExceptionPopupExit() const {
    if (SceneController* c = PlaySceneController()) return c->ExceptionPopupExit;
    return std::nullopt;
}

// Never returns an empty text: without a play scene, or with no target set in its controller, the
// way back is PlayMainState.
std::string LoadingManager::GetBackBtnState() const {
    SceneController* c = PlaySceneController();
    const std::string state = c ? c->backBtnState : std::string();
    return state.empty() ? "PlayMainState" : state;
}

// Collects the pointers afresh on each call and skips empty references, so callers can use each
// entry without a null test. They should not be kept across frames.
std::vector<engine::GameObject*> LoadingManager::ClosablePopups() const {
    std::vector<engine::GameObject*> out;
    // Without a popup list the game service's screens are left out too; an empty list still
    // includes them.
    if (!ExceptionPopupExit) return out;
    for (const auto& popup : *ExceptionPopupExit)
        if (popup) out.push_back(popup.get());
    // the game service's screens (cloud slots, boards, their message) open over whichever play scene is up
    GameServiceManager* service = DataManager::IsAble() ? DataManager::Instance()->gameServiceManager.get() : nullptr;
    if (service) {
        if (service->picker) out.push_back(service->picker->gameObject());
        if (service->boardWindow) out.push_back(service->boardWindow->gameObject());
        if (ExceptionWindow* message = service->messageWindow()) out.push_back(message->gameObject());
    }
    return out;
}

bool LoadingManager::IsExceptionPopupOpen() const {
    for (engine::GameObject* popup : ClosablePopups())
        if (popup->activeInHierarchy()) return true;
    return false;
}

// Watches the key once per frame and lets one press do one thing. The branches go by priority:
// quit, ignore during a video, close popups, go back, open the exit popup. The watcher ends if the
// hub is gone when the key is pressed.
engine::Routine LoadingManager::BackBtn() {
    // Frame-driven, so the key still works while the game's time scale is 0.
    co_await engine::NextFrame();
    for (;;) {
        if (engine::Input::backKeyDown()) {
            if (!DataManager::IsAble()) co_return;
            DataManager* hub = DataManager::Instance();
            if (exitGame) {
                engine::Log::Info("게임종료");
                hub->Quit();
            } else if (hub->isRewardVideoPlaying) {
                // A showing video owns the screen.
            } else if (IsExceptionPopupOpen()) {
                // Closes every listed popup at once, including nested ones; leaving the scene
                // takes another press.
                for (engine::GameObject* popup : ClosablePopups())
                    popup->SetActive(false);
            } else if (hub->GetStageType() != StageCurrent::PlayMain) {
                // LoadScene would drop a request during a load anyway, but the game mode must not
                // be cleared for it.
                if (!hub->isLoadingWait && backBtnState && !backBtnState->empty()) {
                    const std::string target = *backBtnState;
                    if (target == "PlayMainState") hub->SetGameMode(GameMode::Null);
                    LoadScene(target);
                }
            } else if (exitPopup) {
                exitPopup->SetActive(true);
            }
        }
        co_await engine::NextFrame();
    }
}

engine::GameObject* LoadingManager::GetTagObject(const std::string& _tag) const {
    return engine::GameObject::FindWithTag(_tag);
}

void LoadingManager::FindTag() {}
