/*
 * Keeps recent log text and runs test actions picked by child index. Text enters through Write,
 * from callers or from the sink on the engine log, and each new line rebuilds the whole pane.
 * GetBtnList ties the child at position i to label i and RunButton(i), so the child order, the
 * label table and the switch must agree. Visibility hangs on mShowRequested: TimeSetActive sets
 * it, Awake and OnEnable hide the object without it, and OnDisable clears it, so each showing
 * needs a new request.
 */
#include "shell/DebugWindow.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hub/DataManager.h"
#include "objects/ObjectManager.h"
#include "save/OrvantaInfoData.h"
#include "save/QuestInfoData.h"
#include "save/SavePlayerData.h"
#include "services/GameServiceManager.h"
#include "shell/LoadingManager.h"

DebugWindow::~DebugWindow() = default;

// A missing setting counts as off. It is read anew on each call, so opening the panel follows the
// current value.
bool DebugWindow::DeveloperToolsOn() { return engine::Settings::GetBool(kDeveloperSetting, false); }

// --- log pane ---

void DebugWindow::Write(const std::string& _text) {
    if (logCount > kLineMax - 1) {
        if (!textList.empty()) textList.erase(textList.begin());
    } else {
        ++logCount;
    }
    textList.push_back(_text + "\r\n");
    Redraw();
}

// Empties the list, the counter and both copies of the text together; a counter left at 11 would
// make Write drop lines from a list that is no longer full.
void DebugWindow::Clear() {
    logCount = 0;
    textList.clear();
    mPane.clear();
    if (logText) logText->text.clear();
    engine::Log::Info("로그 클리어");
}

void DebugWindow::Redraw() {
    mPane.clear();
    // Walks backwards so the newest line comes out on top. The test comes before the decrement,
    // which lets the unsigned index reach 0 and stop. Without an error only the newest line is
    // coloured, red.
    for (size_t i = textList.size(); i-- > 0;) {
        if (isExceptionError)
            mPane += "<color=cyan>" + textList[i] + "</color>";
        else if (i + 1 == textList.size())
            mPane += "<color=red>" + textList[i] + "</color>";
        else
            mPane += textList[i];
    }
    if (isExceptionError) isExceptionErrorPrint = true;
    if (logText) logText->text = mPane;
}

void DebugWindow::HandleLog(const std::string& _message, const std::string& _stackTrace, engine::Log::Level _type) {
    // Checked before the flag is set, so warnings and plain lines neither fill the pane nor change
    // its colour.
    if (_type != engine::Log::Level::Error) return;
    isExceptionError = true;
    Write("log : " + _message + "\nstack trace : " + _stackTrace + "\n");
}

// --- showing ---

void DebugWindow::Awake() {
    // Errors reach the pane only where a developer can open it.
    if (DeveloperToolsOn() && mLogSink < 0) {
        engine::Ref<DebugWindow> self(this);
        // The sink is tied to the object's life, not to its visibility, so errors gather while the
        // panel is hidden. The lambda tests its Ref before use, and mLogSink, negative when there
        // is none, stops a second registration.
        mLogSink = engine::Log::AddSink([self](engine::Log::Level _level, const std::string& _line) {
            if (self) self->HandleLog(_line, "", _level);
        });
    }
    // The panel's own set-up binds its buttons; hidden when it comes up.
    GetBtnList();
    if (!mShowRequested) gameObject()->SetActive(false);
}

void DebugWindow::OnEnable() {
    // Enabled by anything but a developer's request, it hides again.
    if (!mShowRequested || !DeveloperToolsOn()) gameObject()->SetActive(false);
}

void DebugWindow::OnDisable() { mShowRequested = false; }

void DebugWindow::OnDestroy() {
    // Takes the sink off the log, which would otherwise keep calling a lambda whose window is
    // gone.
    if (mLogSink >= 0) engine::Log::RemoveSink(mLogSink);
    mLogSink = -1;
}

void DebugWindow::TimeSetActive() {
    if (!DeveloperToolsOn()) {
        engine::Log::Warning("[Dangerous] 개발자 도구가 꺼져 있어 로그창을 열지 않습니다.");
        return;
    }
    // Set before activation, because Awake and OnEnable read it while the object comes up and
    // would hide the panel again.
    mShowRequested = true;
    gameObject()->SetActive(true);
}

void DebugWindow::Hide() {
    mShowRequested = false;
    gameObject()->SetActive(false);
}

// --- buttons ---

namespace {

// Indexed by child position, with the same numbers as the cases in RunButton. Moving an entry
// without its case puts the label on another action; the empty entry 20 keeps the later ones in
// place.
const char* const kLabels[DebugWindow::kButtonCount] = {
    "로그 클리어",
    "모든 재화 추가",
    "재화 삭제",
    "웨이브 레벨 + 1",
    "스테이지 레벨 + 1",
    "스테이지 레벨 + 10",
    "스테이지 레벨 초기화",
    "오르반타 레벨 + 1",
    "오르반타 레벨 + 10",
    "오르반타 레벨 초기화",
    "모두 초기화\r\n(업글 포함)",
    "모든 캐릭터 소환",
    "모든 캐릭터 삭제",
    "현재 오르반타조각\r\n강제 완료",
    "퀘스트\r\n모두 클리어",
    "배럭충전 + 5",
    "랭킹초기화\r\n테스트",
    "보스타이머\r\n초기화",
    "랭킹 초기화\r\n(테스트)",
    "듀토리얼 초기화",
    "",
    "테스트씬 이동",
    "pvp시즌\r\n1달 증가",
    "로그창 숨기기",
};

void ShowLeaderboard() {
    if (GameServiceManager::IsAble()) GameServiceManager::Instance()->ShowLeaderboard();
}

} // namespace

const char* DebugWindow::ButtonLabel(int _child) { return _child >= 0 && _child < kButtonCount ? kLabels[_child] : ""; }

void DebugWindow::GetBtnList() {
    engine::GameObject* root = btnCanvasRoot.get();
    if (root) {
        engine::Transform* t = root->transform();
        engine::Ref<DebugWindow> self(this);
        for (int i = 0; i < t->childCount(); ++i) {
            engine::GameObject* child = t->GetChild(i)->gameObject();
            // Extra children have no entry in the label table, so they are hidden before the index
            // is used.
            if (i >= kButtonCount) {
                child->SetActive(false);
                continue;
            }
            if (i == kUnboundChild) continue;
            if (auto* button = child->GetComponent<engine::Button>()) {
                // bound once: a second call must not run every action twice
                button->onClick.RemoveAllListeners();
                // The index is captured by value, so each button keeps its own number after the
                // loop has moved on.
                button->onClick.AddListener([self, i] {
                    if (self) self->RunButton(i);
                });
            }
            if (auto* label = child->GetComponentInChildren<engine::Text>(true)) label->text = kLabels[i];
        }
    }
    if (DataManager::IsAble()) DataManager::Instance()->RefreshHud();
}

void DebugWindow::ResetRanking() {
    SavePlayerData* r = DataManager::Instance()->savePlayerData.get();
    if (!r) return;
    r->accWaveMonsterKill = 0;
    r->accBossKill = 0;
    r->accPvpWin = 0;
    // At most the first three entries are reset; a shorter list or an empty entry is passed over.
    for (size_t e = 0; e < r->orvantaList.size() && e < 3; ++e)
        if (OrvantaInfoData* era = r->orvantaList[e].get()) {
            era->accHeightChactorSummon = 0;
            era->heightStageClear = 0;
        }
}

// Puts the tutorial back to its start in two parts: the hub's running state first, then the saved
// progress. Without a save only the four hub flags change and no scene is loaded.
void DebugWindow::ResetTutorial() {
    DataManager* hub = DataManager::Instance();
    SavePlayerData* r = hub->savePlayerData.get();
    hub->tutorialInit = true;
    hub->tutorialMergeLock = false;
    hub->tutorialPvpOnView = false;
    hub->tutorialDestoryMainTap = false;
    if (!r) return;
    // Only the first entry gets its summon and stage values back; the others keep theirs.
    if (!r->orvantaList.empty() && r->orvantaList[0]) {
        OrvantaInfoData& stone = *r->orvantaList[0];
        stone.charactorSummonMaxUp = 0;
        stone.charactorSummonBarracksSummonAbleNum = 8;
        stone.charactorSummonBarracksMaxUp = 0;
        stone.madeHeightChacrtor = 0;
        stone.stageLastNum = 3;
    }
    // Hands out the free actions again, for example 2 upgrades and 5 barrack uses.
    r->tutorialFreeUpgradeCount = 2;
    r->tutorialFreeMaxCharactorCount = 5;
    r->tutorialFreeBarrackCount = 5;
    r->tutorialFreeSheildCount = 1;
    r->tutorialFreeRuneCount = 1;
    r->tutorialFreeRelicCount = 1;
    r->DeleteUpgradeAndRuneStone(hub->GetOrvantaNum());
    r->autoCharactorCreate = 0;
    r->autoCharactorCombine = 0;
    r->autoDia = 0;
    hub->tutoriaCurIdx = 0;
    // Lists the step flags by address so one loop clears them; a new saved step flag has to be
    // added here or it survives the reset.
    for (bool* flag : {&r->tutorialMainStart, &r->tutorialBattleStart, &r->tutorialMainUpgrade, &r->tutorialMainOrvatna,
                       &r->tutorialMainItem, &r->tutorialBattleItem, &r->tutorialMainOrvatnaWindowOpen,
                       &r->tutorialMainAutoMenuStart, &r->tutorialBattleBossStart, &r->tutorialMainBossStart,
                       &r->tutorialBattleMapQuestStart, &r->tutorialMainMapQuestStart, &r->tutorialMainRelicsStart,
                       &r->tutorialMainHeroStart, &r->tutorialMainLegendHeroStart, &r->tutorialMainPvpStart,
                       &r->tutorialMainRuneStoneStart, &r->tutorialMainDpsStart})
        *flag = false;
    // Loading comes last, so the scene starts from the values reset above.
    if (LoadingManager* loading = hub->loadingManager.get()) loading->LoadScene("PlayMainState");
}

// Fetches the hub, save, current era and unit manager once, then runs the action of one child
// index. The hub must exist; the other three may be null, and the cases that use them test first.
void DebugWindow::RunButton(int _child) {
    DataManager* hub = DataManager::Instance();
    SavePlayerData* r = hub->savePlayerData.get();
    std::shared_ptr<OrvantaInfoData> era = hub->GetOrvantaCurData();
    ObjectManager* units = hub->objectManager.get();
    switch (_child) {
    case 0:
        Clear();
        break;
    case 1: {
        // Forty-three nines, far above what a 64-bit integer holds, so the amount is parsed from
        // text into a BigInt.
        const engine::BigInt lots = engine::BigInt::ParseOr(std::string(43, '9'), engine::BigInt(0));
        for (ItemKind k : {ItemKind::Coin, ItemKind::Dia, ItemKind::Stone})
            hub->AddGoldDiaStone(k, lots);
        break;
    }
    case 2:
        for (ItemKind k : {ItemKind::Coin, ItemKind::Dia, ItemKind::Stone})
            hub->SetGoldDiaStone(k, engine::BigInt(0));
        break;
    case 3:
        if (!era) break;
        era->stageLastNum += 1;
        hub->WriteLog("웨이브 레벨: " + std::to_string(era->stageLastNum), 0);
        break;
    case 4:
    // Shares the body with case 4: that one adds 1, this one 10.
    case 5:
        if (!era) break;
        era->stageFirstNum += _child == 4 ? 1 : 10;
        hub->WriteLog("스테이지 레벨: " + std::to_string(era->stageFirstNum), 0);
        break;
    // Stage and wave both return to 1, and the highest cleared stage is wiped with them.
    case 6:
        if (!era) break;
        era->stageFirstNum = 1;
        era->stageLastNum = 1;
        era->heightStageClear = 0;
        break;
    case 7:
    case 8:
        if (era) era->level += _child == 7 ? 1 : 10;
        break;
    case 9:
        if (era) era->level = 0;
        break;
    case 10:
        if (units) units->AllCharactorUpgradeAndRuneInit();
        break;
    case 11:
        if (units) units->AllSummonCharactor();
        break;
    case 12:
        if (units) units->AllDeleteCharactor();
        break;
    case 13:
        // Works on the entry from GetOrvantaMaxData, which need not be the current era, and only
        // while a piece is being made.
        if (std::shared_ptr<OrvantaInfoData> top = hub->GetOrvantaMaxData(); top && top->orvntaPieceMaking)
            hub->ComplateOrvanltaPiece(top->orvntaPieceMakeingNum);
        break;
    case 14:
        if (!r) break;
        // Bounded by the fixed quest count and by the list's real length, so a short list is not
        // read past its end.
        for (int q = 0; q < SavePlayerData::questTotalMaxNum && q < static_cast<int>(r->questList.size()); ++q)
            if (QuestInfoData* quest = r->questList[q].get()) {
                quest->timeCount = 59;
                quest->isClear = true;
            }
        hub->RefreshHud();
        break;
    case 15:
        if (era) era->charactorSummonBarracksSummonAbleNum += 5;
        hub->RefreshHud();
        break;
    // Resets the counters even without a game service; only the leaderboard is then skipped. Case
    // 18 tests for the service first and changes nothing without it.
    case 16:
        ResetRanking();
        ShowLeaderboard();
        break;
    case 17:
        if (r) r->bossTimerCount = 0;
        break;
    case 18:
        if (!GameServiceManager::IsAble()) break;
        ResetRanking();
        ShowLeaderboard();
        break;
    case 19:
        ResetTutorial();
        break;
    case 21:
        // Needs the main stage and a launcher that has been set; calling an empty std::function
        // would throw.
        if (hub->GetStageType() == StageCurrent::PlayMain && testBattleLauncher) testBattleLauncher();
        break;
    case 22:
        if (r) r->playMonthAcc += 1;
        break;
    case 23:
        Hide();
        break;
    // Index 20 and numbers outside the table end here and do nothing.
    default:
        break;
    }
}
