#include "shell/SaveNotice.h"
#include <cstdio>
#include "engine/core/FrameHook.h"
#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "hub/DataManager.h"
#include "shell/SceneController.h"
#include "shell/NoticeWindow.h"
#include "shell/ShellUi.h"

namespace savenotice {

namespace {

struct State {
    bool lostShown = false;
    int failuresShown = 0;
    // The scene controller the notice was last shown in; absent once that scene is gone.
    engine::Ref<SceneController> shownIn;
};

State& S() {
    static State s;
    return s;
}

// The notices' texts; before the hub has its tables (or with a table missing) the English words.
constexpr int kNotSavingKey = 541;
constexpr int kLostRecordKey = 542;

std::string Word(int _key, const char* _fallback) {
    if (!DataManager::IsAble()) return _fallback;
    std::string word = DataManager::Instance()->GetLocalStringData(_key).word;
    return word.empty() || word == "NULL" ? std::string(_fallback) : word;
}

// While saves fail, the notice window opens once in every scene that comes up, and again in the
// same scene when a save fails after one had worked. A save at a scene change fails while the old
// scene is being left: the notice waits until the next scene has started, so it is not lost with it.
void Step() {
    const engine::KeyValueStore* store = engine::KeyValueStore::DefaultIfOpened();
    if (!store || !DataManager::IsAble()) return;
    State& s = S();
    const int failures = store->failedFlushes();
    if (failures == 0) {
        s.failuresShown = 0;
        return;
    }
    DataManager* hub = DataManager::Instance();
    if (hub->isLoadingWait || hub->GetStageType() == StageCurrent::Loading) return;
    SceneController* scene = hub->sceneController.get();
    if (!scene) return;
    const bool newRun = s.failuresShown == 0;
    if (!newRun && s.shownIn == scene) {
        s.failuresShown = failures;
        return;
    }
    s.failuresShown = failures;
    s.shownIn = scene;
    engine::Log::Info("save notice: progress is not being saved (" + std::to_string(failures) +
                      " failed saves in a row), shown in " +
                      (engine::SceneManager::GetActiveScene() ? engine::SceneManager::GetActiveScene()->name() : ""));
    hub->SetNoticeWindow(NotSavingText(), "OK");
}

engine::FrameHook& Hook() {
    static auto* hook = new engine::FrameHook(engine::Application::Phase::EndOfFrame, Step, [] { S() = State{}; });
    return *hook;
}

} // namespace

void Install() { Hook().Ensure(); }

std::string NotSavingText() {
    return Word(kNotSavingKey,
                "Your progress is not being saved.\r\nCheck the free space and the save folder's permissions.");
}

std::string LostRecordText() {
    const engine::KeyValueStore* store = engine::KeyValueStore::DefaultIfOpened();
    if (S().lostShown || !store || !store->lostRecord()) return {};
    const std::string& where = store->movedAsidePath().empty() ? store->path() : store->movedAsidePath();
    return Word(kLostRecordKey, "Your earlier saved progress could not be loaded.\r\nThe old file was kept at:\r\n") +
           where;
}

void ShowLostRecordOnTitle() {
    const std::string text = LostRecordText();
    if (text.empty()) return;
    S().lostShown = true;
    // Under the maker splash, so it stands once the splash is gone.
    engine::Canvas* canvas = shellui::MakeCanvas("SaveNoticeCanvas", 90);
    NoticeWindow* window = NoticeWindow::Create(canvas->gameObject());
    if (window->titleText) window->titleText->fontSize = 20;
    window->OnNoticeWindow(text, "OK");
}

} // namespace savenotice
