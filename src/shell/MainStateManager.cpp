/*
 * Runs the title scene: Start tells the hub which stage is up and resets its state before the font
 * and the save notices are handled. The play button leaves through the hub's loading manager. Two
 * routines switch that button off or on with a message, each after a one-frame wait.
 */
#include "shell/MainStateManager.h"
#include "shell/DebugWindow.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hub/DataManager.h"
#include "shell/LoadingManager.h"
#include "shell/SaveNotice.h"
#include "shell/SoundPlay.h"

MainStateManager::~MainStateManager() = default;

void MainStateManager::Start() {
    DataManager* hub = DataManager::Instance();
    hub->SetStageType(StageCurrent::Main);
    hub->InitState();
    if (!globalFont.empty()) ChangeFont();
    savenotice::Install();
    savenotice::ShowLostRecordOnTitle();
}

void MainStateManager::StateInit() { DataManager::Instance()->mainStateManager = this; }

// Korean and English return early and keep the title's own font key. The check for an empty
// globalFont is in Start, so another caller has to make it too.
void MainStateManager::ChangeFont() {
    const PhoneLanguage language = DataManager::Instance()->phoneLanguage;
    if (language == PhoneLanguage::Korea || language == PhoneLanguage::English) return;
    if (titelText) titelText->fontKey = globalFont;
}

engine::Routine MainStateManager::NetWorckNo() {
    co_await engine::NextFrame();
    if (playBtn) playBtn->interactable = false;
    if (playBtnText) {
        playBtnText->text = "인터넷 상태가 불안정합니다.\r\n확인 후 게임을 다시 실행해주세요.(테스트)";
        // The message is Korean in every language.
        playBtnText->fontKey = "kr";
    }
}

engine::Routine MainStateManager::NetWorckYes() {
    co_await engine::NextFrame();
    if (playBtnText) {
        playBtnText->text = "게임을 시작하세요.(테스트)";
        playBtnText->fontKey = "kr";
    }
    if (playBtn) playBtn->interactable = true;
}

void MainStateManager::OnPlayButton() {
    DataManager* hub = DataManager::Instance();
    // With no loading manager on the hub the tap does nothing.
    if (hub->loadingManager) hub->loadingManager->LoadScene("PlayMainState");
}
