#include "shell/SaveNotice.h"
#include <cstdio>
#include "engine/core/FrameHook.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "hub/DataManager.h"
#include "shell/NoticeWindow.h"
#include "shell/ShellUi.h"

namespace savenotice {

namespace {

struct State {
    bool lostShown = false;
    int failuresShown = 0;
};

State& S() {
    static State s;
    return s;
}

int LanguageIndex() {
    if (!DataManager::IsAble()) return 1;
    int i = static_cast<int>(DataManager::Instance()->phoneLanguage);
    return i >= 0 && i < 7 ? i : 1;
}

// In the order of PhoneLanguage: Korean, English, Japanese, Chinese, Russian, Thai, German.
const char* const kNotSaving[7] = {
    "진행 상황이 저장되지 않고 있습니다.\n저장 공간과 저장 폴더의 권한을 확인해 주세요.",
    "Your progress is not being saved.\nCheck the free space and the save folder's permissions.",
    "進行状況が保存されていません。\n空き容量と保存フォルダの権限を確認してください。",
    "游戏进度未能保存。\n请检查存储空间和存档文件夹的权限。",
    "Прогресс не сохраняется.\nПроверьте свободное место и права на папку сохранения.",
    "ความคืบหน้าไม่ได้ถูกบันทึก\nโปรดตรวจสอบพื้นที่ว่างและสิทธิ์ของโฟลเดอร์บันทึก",
    "Dein Fortschritt wird nicht gespeichert.\nPrüfe den freien Speicher und die Rechte des Speicherordners.",
};

const char* const kLostRecord[7] = {
    "이전 저장 기록을 불러오지 못했습니다.\n원래 파일은 이곳에 보관되어 있습니다:\n",
    "Your earlier saved progress could not be loaded.\nThe old file was kept at:\n",
    "以前のセーブデータを読み込めませんでした。\n元のファイルはここに保管されています:\n",
    "无法读取之前的存档。\n原文件保存在:\n",
    "Прежнее сохранение не удалось загрузить.\nСтарый файл сохранён здесь:\n",
    "ไม่สามารถโหลดความคืบหน้าที่บันทึกไว้ก่อนหน้าได้\nไฟล์เดิมถูกเก็บไว้ที่:\n",
    "Dein früherer Spielstand konnte nicht geladen werden.\nDie alte Datei liegt hier:\n",
};

// While saves fail, each new failure (every scene change and pause saves) opens the play scene's
// notice window once; on the title and the loading scene there is none, so it waits for the next.
void Step() {
    const engine::KeyValueStore* store = engine::KeyValueStore::DefaultIfOpened();
    if (!store || !DataManager::IsAble()) return;
    const int failures = store->failedFlushes();
    if (failures == 0) {
        S().failuresShown = 0;
        return;
    }
    if (failures <= S().failuresShown) return;
    DataManager* hub = DataManager::Instance();
    if (!hub->playStateManager && !hub->playBattleStateManager && !hub->playBattleIncomeStateManager) return;
    S().failuresShown = failures;
    hub->SetNoticeWindow(NotSavingText(), "OK");
}

engine::FrameHook& Hook() {
    static auto* hook = new engine::FrameHook(engine::Application::Phase::EndOfFrame, Step, [] { S() = State{}; });
    return *hook;
}

} // namespace

void Install() { Hook().Ensure(); }

std::string NotSavingText() { return kNotSaving[LanguageIndex()]; }

std::string LostRecordText() {
    const engine::KeyValueStore* store = engine::KeyValueStore::DefaultIfOpened();
    if (S().lostShown || !store || !store->lostRecord()) return {};
    const std::string& where = store->movedAsidePath().empty() ? store->path() : store->movedAsidePath();
    return kLostRecord[LanguageIndex()] + where;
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
