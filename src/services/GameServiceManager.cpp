// Sign-in, leaderboards, achievements and the service's screens.
#include "services/GameServiceManager.h"
#include <algorithm>
#include "engine/util/Log.h"
#include "engine/core/GameObject.h"
#include "engine/platform/GameServices.h"
#include "engine/ui/Canvas.h"
#include "hub/DataManager.h"
#include "save/OrvantaInfoData.h"
#include "save/SavePlayerData.h"
#include "services/GameServiceIds.h"
#include "services/GameServiceWindow.h"
#include "shell/ExceptionWindow.h"
#include "shell/ShellUi.h"

namespace {

// Signs the player in, posts scores and achievements, and builds the leaderboard and achievement
// windows. The posts and the screens first pass ServiceStore, then call Login, which turns to the
// service only while no answer is in or awaited. ShowLeaderboard takes id and value pairs from
// LeaderboardScores, posts them and lets OpenBoards build the rows; the achievements screen fills
// its rows from its own table. Both keep their window in boardWindow, so opening one closes the
// other. Service answers arrive in callbacks that test a Ref to the manager before touching it.
DataManager* Hub() { return DataManager::IsAble() ? DataManager::Instance() : nullptr; }

// The fallback is used only when there is no hub. With a hub its word is returned as it is, even
// if that word is empty.
std::string Word(int _key, const char* _fallback) {
    DataManager* hub = Hub();
    return hub ? hub->GetLocalStringData(_key).word : std::string(_fallback);
}

const char* TrueFalse(bool _ok) { return _ok ? "True" : "False"; }

// Above the scene's windows (50), so a screen opened from the options window stands over it.
constexpr int kScreenOrder = 60;

} // namespace

GameServiceManager::~GameServiceManager() = default;

// Without the service's store nothing is set up and isInitialized() stays false.
void GameServiceManager::Init() {
    if (!ServiceStore()) return;
    // The ids are read from settings, so their defaults go in before any post or screen can ask
    // for one.
    GameServiceIds::RegisterDefaults();
    InitValue();
    mInitialized = true;
    engine::Ref<GameServiceManager> self(this);
    // 0 means no listener. The test keeps a repeated Init from adding a second one, which would
    // pass each room message on twice.
    if (mListener == 0)
        mListener =
            engine::GameServices::AddListener([self](const std::string& _sender, const std::vector<uint8_t>& _b) {
                // The stand-in's room delivers reliably to every listener.
                if (self) self->OnRealTimeMessageReceived(true, _sender, _b);
            });
    StartRoutine(ReadyLog());
}

void GameServiceManager::InitValue() { ResetRoom(); }

void GameServiceManager::OnDestroy() {
    // The handle goes back to 0 after removal, the value Init takes as free to register again.
    if (mListener != 0) engine::GameServices::RemoveListener(mListener);
    mListener = 0;
}

engine::Routine GameServiceManager::ReadyLog() {
    co_await engine::Seconds(0.5f);
    Log("게임 서비스 준비 완료");
}

// Const so that const methods such as GetMyID can log. Without a hub the line goes to the engine's
// log instead of being lost.
void GameServiceManager::Log(const std::string& _line) const {
    if (DataManager* hub = Hub())
        hub->SetLogText(_line);
    else
        engine::Log::Info(_line);
}

// The gate in front of sign-in, posts, screens and cloud saves. With no hub the store is unknown
// and counts as not the service's, so those calls do nothing.
bool GameServiceManager::ServiceStore() {
    DataManager* hub = Hub();
    return hub && hub->storeType == StoreBuildType::google;
}

// --- sign-in --------------------------------------------------------------------------------------------------

void GameServiceManager::Login() {
    // One answer per run, failed or not; a request under way is not asked again.
    if (isLogin || mSignInPending || !ServiceStore()) return;
    // Set before SignIn is called: if the service answers at once, inside the call, the callback's
    // reset to false must come last, or the request would look pending for the rest of the run.
    mSignInPending = true;
    ++mSignInRequests;
    engine::Ref<GameServiceManager> self(this);
    engine::GameServices::SignIn([self](bool _ok) {
        if (!self) return;
        self->mSignInPending = false;
        // Means that an answer came, not that it was yes; _ok goes only to the log. To learn
        // whether the player is signed in, ask the service, as GetUserID does.
        self->isLogin = true;
        // The account's id and name stay out of the log.
        self->Log(std::string("로그인 결과: ") + TrueFalse(_ok));
    });
}

// Empty when not signed in. It asks the service and not isLogin, which is also true after a
// refused sign-in.
std::string GameServiceManager::GetUserID() const {
    return engine::GameServices::isSignedIn() ? engine::GameServices::localParticipant() : std::string();
}

// isLogin keeps its value, so a later Login in the same run does not ask again.
void GameServiceManager::Logout() { engine::GameServices::SignOut(); }

// --- scores and achievements ----------------------------------------------------------------------------------

void GameServiceManager::PostRankScore(const std::string& _id, int32_t _value) {
    // The cast picks the int64_t overload, where the work is done; without it this overload would
    // call itself without end.
    PostRankScore(_id, static_cast<int64_t>(_value));
}

void GameServiceManager::PostRankScore(const std::string& _id, int64_t _value) {
    if (!ServiceStore()) return;
    // Does not wait for the answer: the score is reported right after the request, whether or not
    // sign-in has finished.
    Login();
    engine::Ref<GameServiceManager> self(this);
    engine::GameServices::ReportScore(_id, _value, [self](bool _ok) {
        if (self) self->Log(std::string("점수 등록 ") + TrueFalse(_ok));
    });
}

// Follows the same path as a score: store check, sign-in request, then a report whose result is
// only logged.
void GameServiceManager::PostArchievement(const std::string& _id, double _progress) {
    if (!ServiceStore()) return;
    Login();
    engine::Ref<GameServiceManager> self(this);
    engine::GameServices::ReportProgress(_id, _progress, [self](bool _ok) {
        if (self) self->Log(std::string("업적 등록 ") + TrueFalse(_ok));
    });
}

void GameServiceManager::PostIncrementalArchievement(const std::string& _id, int _steps) {
    if (!ServiceStore()) return;
    Login();
    engine::Ref<GameServiceManager> self(this);
    engine::GameServices::ReportProgress(_id, static_cast<double>(_steps), [self](bool _ok) {
        if (self) self->Log(std::string("단계 업적 등록 ") + TrueFalse(_ok));
    });
}

// Builds the list in posting order from the player record. Without a hub or record it is empty.
// Three totals come first, then two entries for each era reached: a first era not yet upgraded
// gives 3 + 2 = 5 entries, an upgraded one with a second era present gives 7, and a second era
// upgraded as well with a third present gives 9.
std::vector<std::pair<std::string, int32_t>> GameServiceManager::LeaderboardScores() const {
    std::vector<std::pair<std::string, int32_t>> out;
    DataManager* hub = Hub();
    SavePlayerData* record = hub ? hub->savePlayerData.get() : nullptr;
    if (!record) return out;
    // A list shorter than three eras gives null for the absent ones, so the checks below need no
    // size tests.
    auto era = [record](int _i) -> const OrvantaInfoData* {
        return _i < static_cast<int>(record->orvantaList.size()) ? record->orvantaList[static_cast<size_t>(_i)].get()
                                                                 : nullptr;
    };
    out.emplace_back(GameServiceIds::leaderboard_the_greatest_legendary_warrior(), record->accWaveMonsterKill);
    out.emplace_back(GameServiceIds::leaderboard_best_boss_killer(), record->accBossKill);
    out.emplace_back(GameServiceIds::leaderboard_highest_pvp(), record->accPvpWin);
    const OrvantaInfoData* stone = era(0);
    const OrvantaInfoData* middle = era(1);
    const OrvantaInfoData* modern = era(2);
    // Without a first era the three totals are still returned.
    if (!stone) return out;
    out.emplace_back(GameServiceIds::leaderboard_supreme_primitive_orvanta(), stone->accHeightChactorSummon);
    out.emplace_back(GameServiceIds::leaderboard_dsp_rank__primitive_age(), stone->heightStageClear);
    // The second era counts once the first is upgraded; having its entry in the list is not
    // enough.
    if (stone->isUpgrade && middle) {
        out.emplace_back(GameServiceIds::leaderboard_the_highest_medieval_orvanta(), middle->accHeightChactorSummon);
        out.emplace_back(GameServiceIds::leaderboard_dsp_rank__middle_ages(), middle->heightStageClear);
    }
    // The same rule one era on: the second era's upgrade opens the third era's boards.
    if (middle && middle->isUpgrade && modern) {
        out.emplace_back(GameServiceIds::leaderboard_the_highest_modern_orvanta(), modern->accHeightChactorSummon);
        out.emplace_back(GameServiceIds::leaderboard_dsp_rank__modern_ages(), modern->heightStageClear);
    }
    return out;
}

// --- screens --------------------------------------------------------------------------------------------------

engine::GameObject* GameServiceManager::ScreenCanvas() {
    // The canvas belongs to the scene it was made in and goes with it.
    if (!mCanvas) mCanvas = shellui::MakeCanvas("GameServiceCanvas", kScreenOrder)->gameObject();
    // Callers get the parent object for their windows. It must not be kept across a scene change,
    // since the next call may make a new canvas.
    return mCanvas.get();
}

void GameServiceManager::ShowMessage(int _textKey, const char* _fallback) {
    // One message window is reused while it lives, so a new message replaces the text of the last
    // one. It is made again once the Ref is empty.
    if (!mMessage) mMessage = ExceptionWindow::Create(ScreenCanvas());
    mMessage->OnExceptionWindow(Word(_textKey, _fallback), Word(32, "Close"));
}

namespace {

// The names the screens show, built from the game's own words in the player's language.
struct BoardName {
    // A function and not a string: the tables are built at program start, before Init has
    // registered the defaults, so the id may only be read when a screen opens.
    std::string (*id)();
    int era; // -1: none
    int word;
    const char* fallback;
};

// Era 0, 1 and 2 use word keys 7, 8 and 9. Era 1 with the fallback gives "Age · ", ready to stand
// before the row's own word; -1 adds nothing.
std::string EraWord(int _era) { return _era < 0 ? std::string() : Word(7 + _era, "Age") + " · "; }

// The table's order is the order of the rows on the screen. A board that is posted but not listed
// here has no row.
const BoardName kBoards[] = {
    {&GameServiceIds::leaderboard_the_greatest_legendary_warrior, -1, 6, "Battle"},
    {&GameServiceIds::leaderboard_best_boss_killer, -1, 38, "Boss Challenge"},
    {&GameServiceIds::leaderboard_highest_pvp, -1, 36, "PvP Battle"},
    {&GameServiceIds::leaderboard_supreme_primitive_orvanta, 0, 34, "Summon"},
    {&GameServiceIds::leaderboard_dsp_rank__primitive_age, 0, 35, "Stage"},
    {&GameServiceIds::leaderboard_the_highest_medieval_orvanta, 1, 34, "Summon"},
    {&GameServiceIds::leaderboard_dsp_rank__middle_ages, 1, 35, "Stage"},
    {&GameServiceIds::leaderboard_the_highest_modern_orvanta, 2, 34, "Summon"},
    {&GameServiceIds::leaderboard_dsp_rank__modern_ages, 2, 35, "Stage"},
};

struct ArchievementName {
    std::string (*id)();
    int era;
    int word;
    const char* fallback;
    // Added after the word without translation, so it brings its own leading space: "Stage" and "
    // 100" give "Stage 100".
    const char* suffix;
};

const ArchievementName kArchievements[] = {
    {&GameServiceIds::achievement_collect_all_the_warriors_of_the_primitive_period, 0, 24, "Collection", ""},
    {&GameServiceIds::achievement_collect_all_the_warriors_in_the_middle_ages, 1, 24, "Collection", ""},
    {&GameServiceIds::achievement_collect_all_the_warriors_of_the_modern_age, 2, 24, "Collection", ""},
    {&GameServiceIds::achievement_collect_the_hidden_legend_warriors, -1, 22, "Legend Heroes", ""},
    {&GameServiceIds::achievement_primitive_age_100_stage_clear, 0, 35, "Stage", " 100"},
    {&GameServiceIds::achievement_100_stage_clear_in_the_middle_ages, 1, 35, "Stage", " 100"},
    {&GameServiceIds::achievement_100_stage_clear_of_modern_ages, 2, 35, "Stage", " 100"},
    {&GameServiceIds::achievement_play_time_24_hours, -1, 145, "Time", " 24:00"},
    {&GameServiceIds::achievement_boss_wins_10000, -1, 38, "Boss Challenge", " 10,000"},
    {&GameServiceIds::achievement_84th_best_warrior, 2, 107, "Best record", ""},
};

// A dash marks a board with no score yet, which keeps it apart from a real score of 0.
std::string ScoreText(const std::string& _id) {
    const auto best = engine::GameServices::BestScore(_id);
    return best ? DataManager::AddingCommaToNumber(static_cast<long>(*best)) : std::string("-");
}

// Unlocked is tested first, so a finished achievement shows the word and not a percentage. The
// cast drops the fraction: 99.9 shows as "99%".
std::string ProgressText(const std::string& _id) {
    if (engine::GameServices::IsUnlocked(_id)) return Word(123, "achieved");
    return std::to_string(static_cast<int>(engine::GameServices::Progress(_id))) + "%";
}

} // namespace

// An empty list means all boards in the table. Otherwise only listed ids get a row, and an id the
// table does not know adds none.
void GameServiceManager::OpenBoards(std::vector<std::string> _ids) {
    if (boardWindow) boardWindow->Close();
    std::vector<GameServiceBoardWindow::Row> rows;
    for (const BoardName& b : kBoards) {
        const std::string id = b.id();
        if (!_ids.empty() && std::find(_ids.begin(), _ids.end(), id) == _ids.end()) continue;
        // The row gets a function, so the score is looked up when that function is called and not
        // while the rows are built. It holds its own copy of id, because the loop's string is gone
        // by then.
        rows.push_back({EraWord(b.era) + Word(b.word, b.fallback), [id] { return ScoreText(id); }});
    }
    boardWindow =
        GameServiceBoardWindow::Create(ScreenCanvas(), "LeaderboardWindow", Word(526, "Leaderboard"), std::move(rows));
}

void GameServiceManager::ShowLeaderboard() {
    if (!ServiceStore()) return;
    Login();
    // Posted before the screen opens, so the service has been given the current values first. Each
    // post calls Login again, which returns at once after the first request.
    for (const auto& [id, value] : LeaderboardScores())
        PostRankScore(id, value);
    OpenBoards({});
}

void GameServiceManager::ShowSpecificLeaderboard(const std::string& _id) {
    if (!ServiceStore()) return;
    Login();
    // Shows what the service already holds; unlike ShowLeaderboard it posts nothing first.
    OpenBoards({_id});
}

void GameServiceManager::ShowArchievement() {
    if (!ServiceStore()) return;
    Login();
    // The open window may be the leaderboards, as both screens share this Ref.
    if (boardWindow) boardWindow->Close();
    std::vector<GameServiceBoardWindow::Row> rows;
    for (const ArchievementName& a : kArchievements) {
        const std::string id = a.id();
        // The label is era, word and suffix in that order: era 0 with the fallbacks gives "Age ·
        // Stage 100".
        rows.push_back({EraWord(a.era) + Word(a.word, a.fallback) + a.suffix, [id] { return ProgressText(id); }});
    }
    boardWindow =
        GameServiceBoardWindow::Create(ScreenCanvas(), "ArchievementWindow", Word(25, "Achievements"), std::move(rows));
}
