/*
 * Exercises the platform services against a private temporary folder, a fixed clock and simulated
 * frames. Requests for time, sign-in, rooms and saved games are answered through callbacks some
 * frames later, so tests issue a call, run frames and then look at what the callback recorded.
 * Settings, saved slots, scores and the error log live in files, which the tests write, reload or
 * inspect directly. The services keep process-wide state, so the fixture resets it before each
 * test, and tests that change environment variables unset them again.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "engine/core/Application.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Deferred.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/NetworkTime.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/platform/Settings.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60.0f;

class PlatformFixture : public ::testing::Test {
protected:
    // The data folder has to be set before Settings::Reload and GameServices::Reset, because both
    // read from it; in the other order they could pick up files from an earlier folder.
    void SetUp() override {
        Application::Reset();
        // Process id and test name together keep test processes that run side by side out of each
        // other's files.
        mFolder = fs::temp_directory_path() / ("tween-platform-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mFolder);
        fs::create_directories(mFolder);
        KeyValueStore::SetDataFolder(mFolder.string());
        NetworkTime::SetOffline(false);
        NetworkTime::SetDelayFrames(3);
        Settings::ClearOverrides();
        Settings::Reload();
        Ads::Reset();
        GameServices::Reset();
        // A frozen clock lets the network time test compare against an exact second.
        Clock::SetTestSource([] { return int64_t{1700000000}; });
    }
    void TearDown() override {
        Application::Reset();
        Clock::SetTestSource(nullptr);
        NetworkTime::ClearOfflineSetting();
        Settings::ClearOverrides();
        fs::remove_all(mFolder);
    }
    void Frames(int _n) { Application::RunFrames(_n, kStep); }
    fs::path mFolder;
};

TEST_F(PlatformFixture, NetworkTimeArrivesAFewFramesLater) {
    int calls = 0;
    bool ok = false;
    DateTime got;
    NetworkTime::Request([&](bool _ok, DateTime _t) {
        ++calls;
        ok = _ok;
        got = _t;
    });
    // With a delay of 3 the answer is absent after two frames and present after the third. The
    // five extra frames at the end show that it does not come twice.
    Frames(2);
    EXPECT_EQ(calls, 0);
    Frames(1);
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(got.ToUnixSeconds(), 1700000000);
    Frames(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(PlatformFixture, NetworkTimeFailsOfflineBySettingOrEnvironment) {
    std::vector<bool> results;
    NetworkTime::SetOffline(true);
    EXPECT_FALSE(NetworkTime::IsNetworkReachable());
    NetworkTime::Request([&](bool _ok, DateTime) { results.push_back(_ok); });
    Frames(3);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0]);
    EXPECT_FALSE(NetworkTime::lastError().empty());

    // Without this the earlier SetOffline(true) would still be in force, and the checks below
    // would pass without the environment variable being read.
    NetworkTime::ClearOfflineSetting();
    ::setenv("GAME_OFFLINE", "1", 1);
    EXPECT_FALSE(NetworkTime::IsNetworkReachable());
    // Starts as true so that a callback that is not called fails the check below.
    bool reachable = true;
    NetworkTime::CheckConnection([&](bool _r) { reachable = _r; });
    Frames(3);
    EXPECT_FALSE(reachable);
    ::unsetenv("GAME_OFFLINE");
    EXPECT_TRUE(NetworkTime::IsNetworkReachable());
}

TEST_F(PlatformFixture, ResetDropsPendingAnswers) {
    int calls = 0;
    // The two requests add different amounts: 10 means only the second was answered, 1 only the
    // first, 11 both.
    NetworkTime::Request([&](bool, DateTime) { ++calls; });
    Application::Reset();
    NetworkTime::Request([&](bool, DateTime) { calls += 10; });
    Frames(5);
    EXPECT_EQ(calls, 10);
}

// Adds one source at a time, weakest first, and expects each new one to win: shipped default,
// settings.json, environment variable, then Settings::Set.
TEST_F(PlatformFixture, SettingsOverrideOrder) {
    Settings::SetDefault("ad_unit", "shipped");
    EXPECT_EQ(Settings::Get("ad_unit"), "shipped");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Reload reads it.
    std::ofstream(mFolder / "settings.json") << R"({"ad_unit": "from-file", "count": 7, "flag": "yes"})";
    Settings::Reload();
    EXPECT_EQ(Settings::Get("ad_unit"), "from-file");
    EXPECT_EQ(Settings::GetInt("count", 0), 7);
    EXPECT_TRUE(Settings::GetBool("flag", false));
    ::setenv(Settings::EnvName("ad_unit").c_str(), "from-env", 1);
    EXPECT_EQ(Settings::EnvName("ad_unit"), "GAME_SETTING_AD_UNIT");
    EXPECT_EQ(Settings::Get("ad_unit"), "from-env");
    Settings::Set("ad_unit", "from-test");
    EXPECT_EQ(Settings::Get("ad_unit"), "from-test");
    ::unsetenv("GAME_SETTING_AD_UNIT");

    EXPECT_EQ(Settings::Get("missing"), "");
    EXPECT_EQ(Settings::Get("missing", "fallback"), "fallback");
    // The override hides the 7 from the file, and since it is not a number the caller's fallback
    // of -1 comes back, not the 7.
    Settings::Set("count", "seven");
    EXPECT_EQ(Settings::GetInt("count", -1), -1);
}

TEST_F(PlatformFixture, MalformedSettingsFileIsIgnored) {
    Settings::SetDefault("link", "https://example.org");
    // The broken file must neither throw nor wipe the defaults set in code.
    std::ofstream(mFolder / "settings.json") << "{ not json";
    Settings::Reload();
    EXPECT_EQ(Settings::Get("link"), "https://example.org");
}

TEST(PlatformInfoTest, LanguageFromLocale) {
    struct Case {
        const char* locale;
        int code;
    };
    // Encoding and modifier suffixes do not affect the result. French, the C locale and an empty
    // string have no code of their own and fall back to 1.
    const Case cases[] = {{"ko_KR.UTF-8", 0}, {"en_US.UTF-8", 1}, {"ja_JP", 2}, {"zh_CN.UTF-8", 3}, {"ru_RU", 4},
                          {"th_TH", 5},       {"de_DE@euro", 6},  {"fr_FR", 1}, {"C", 1},           {"", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(PlatformInfo::LanguageFromLocale(c.locale), c.code) << c.locale;

    ::setenv("LC_ALL", "ja_JP.UTF-8", 1);
    EXPECT_EQ(PlatformInfo::deviceLanguage(), 2);
    PlatformInfo::SetDeviceLanguage(6);
    EXPECT_EQ(PlatformInfo::deviceLanguage(), 6);
    // An unknown code is turned into 1. It does not fall through to LC_ALL, which would give 2
    // here.
    PlatformInfo::SetDeviceLanguage(42);
    EXPECT_EQ(PlatformInfo::deviceLanguage(), 1);
    PlatformInfo::ResetDeviceLanguage();
    ::unsetenv("LC_ALL");
    EXPECT_TRUE(PlatformInfo::installedFromStore());
}

// RecordURL is a plain function and cannot capture a local, so its record sits at namespace scope
// and the test clears it before use.
std::vector<std::string> gOpened;
bool RecordURL(const std::string& _url) {
    gOpened.push_back(_url);
    return true;
}

TEST(PlatformInfoTest, OnlyWebAddressesAreOpened) {
    gOpened.clear();
    PlatformInfo::SetURLOpener(RecordURL);
    EXPECT_TRUE(PlatformInfo::OpenURL("https://example.org/page?a=1"));
    EXPECT_TRUE(PlatformInfo::OpenURL("HTTP://example.org"));
    // Covers other schemes, a missing host, a blank or line break inside the address, and an empty
    // string. The count of 2 afterwards shows that no refused address reached the opener.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "http://a b", "ftp://x.org",
                            "https://x.org\n; rm -rf /", ""})
        EXPECT_FALSE(PlatformInfo::OpenURL(bad)) << bad;
    EXPECT_EQ(gOpened.size(), 2u);
    PlatformInfo::SetURLOpener(nullptr);
}

TEST_F(PlatformFixture, SavedGameSlotIsReplacedWhole) {
    // The long slot comes first so that a write over the old bytes would show: the file must be 3
    // bytes, with no tail of the 5000.
    std::vector<uint8_t> first(5000, 0xAA), second = {1, 2, 3};
    ASSERT_TRUE(GameServices::WriteSlot("slot1", first));
    ASSERT_TRUE(GameServices::WriteSlot("slot1", second));
    EXPECT_EQ(GameServices::ReadSlot("slot1"), second);
    EXPECT_EQ(fs::file_size(GameServices::SlotPath("slot1")), 3u);
    EXPECT_FALSE(fs::exists(GameServices::SlotPath("slot1") + ".tmp"));

    // A write that cannot finish leaves the old slot as it was.
    fs::create_directories(GameServices::SlotPath("slot1") + ".tmp");
    // A directory now occupies the temporary file's path, so the write fails before it gets to
    // replace the slot.
    EXPECT_FALSE(GameServices::WriteSlot("slot1", first));
    EXPECT_EQ(GameServices::ReadSlot("slot1"), second);

    // A slot name that climbs out of the folder is refused, and a slot that was not written reads
    // as an empty optional, not as empty data.
    EXPECT_FALSE(GameServices::WriteSlot("../escape", second));
    EXPECT_FALSE(GameServices::ReadSlot("slot2").has_value());
}

TEST_F(PlatformFixture, SavedGamePickerChoosesNewestOrAsksTheHook) {
    // The starting value tells an empty answer apart from a callback that did not run.
    std::optional<std::string> chosen = "unset";
    GameServices::ShowSavedGames(false, [&](std::optional<std::string> _s) { chosen = _s; });
    Frames(3);
    EXPECT_FALSE(chosen.has_value()); // nothing to load: the picker is left
    // With true the picker offers a name even though no save exists yet, here slot1.
    GameServices::ShowSavedGames(true, [&](std::optional<std::string> _s) { chosen = _s; });
    Frames(3);
    EXPECT_EQ(chosen, "slot1");
    // The hook's answer is passed on as it is; no slot called b exists.
    GameServices::SetPickerHook([](const std::vector<std::string>&, bool) { return std::optional<std::string>("b"); });
    GameServices::ShowSavedGames(true, [&](std::optional<std::string> _s) { chosen = _s; });
    Frames(3);
    EXPECT_EQ(chosen, "b");
}

TEST_F(PlatformFixture, ScoresAndAchievementsPersistAndNeverGoDown) {
    std::vector<bool> answers;
    GameServices::ReportScore("board", 10, [&](bool _ok) { answers.push_back(_ok); });
    Frames(2);
    EXPECT_EQ(answers, std::vector<bool>{false}); // signed out
    GameServices::SignIn([&](bool _ok) { answers.push_back(_ok); });
    Frames(3);
    ASSERT_TRUE(GameServices::isSignedIn());
    // The higher value goes in first each time, so a plain overwrite would leave 20 and 10. The
    // progress of 250 goes past full and must still count as unlocked.
    GameServices::ReportScore("board", 50);
    GameServices::ReportScore("board", 20);
    GameServices::ReportProgress("ach", 40);
    GameServices::ReportProgress("ach", 10);
    GameServices::ReportProgress("done", 250);
    Frames(2);
    // Signing in and reporting filled the memory copy; dropping it forces the checks below to use
    // what was saved.
    GameServices::Reset(); // read back from the data folder
    EXPECT_EQ(GameServices::BestScore("board"), 50);
    EXPECT_EQ(GameServices::Progress("ach"), 40.0);
    EXPECT_TRUE(GameServices::IsUnlocked("done"));
    EXPECT_FALSE(GameServices::BestScore("other").has_value());
}

TEST_F(PlatformFixture, LoopbackRoomEchoesToListeners) {
    std::vector<std::vector<uint8_t>> got;
    int id = GameServices::AddListener([&](const std::string&, const std::vector<uint8_t>& _d) { got.push_back(_d); });
    EXPECT_FALSE(GameServices::SendMessage({1}));
    bool joined = false;
    GameServices::CreateRoom([&](bool _ok) { joined = _ok; });
    Frames(3);
    ASSERT_TRUE(joined);
    EXPECT_TRUE(GameServices::SendMessage({7, 8}));
    // SendMessage only queues the data. Listeners hear it on the next frame, not from inside the
    // call.
    EXPECT_TRUE(got.empty());
    Frames(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (std::vector<uint8_t>{7, 8}));
    GameServices::RemoveListener(id);
    GameServices::SendMessage({9});
    Frames(2);
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(PlatformFixture, RewardedVideoShowsThenReportsOnce) {
    Ads::Initialize("video", "game-1");
    std::vector<AdResult> results;
    auto record = [&](AdResult _r) { results.push_back(_r); };
    Ads::Show("video", AdFormat::RewardedVideo, "rewarded", record);
    EXPECT_TRUE(Ads::isShowing());
    // One second in, two remain, so a show lasts 3 s or 180 frames: these 60, the 1 below and 119
    // more. The rejected second show reports first, although it was asked for later, and does not
    // disturb the running one.
    Frames(60);
    EXPECT_NEAR(Ads::secondsLeft(), 2.0f, 1e-3f);
    // A second show while one runs fails.
    Ads::Show("video", AdFormat::Interstitial, "inter", record);
    Frames(1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], AdResult::Failed);
    Frames(119);
    EXPECT_FALSE(Ads::isShowing());
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1], AdResult::Completed);
    Frames(60);
    EXPECT_EQ(results.size(), 2u);
}

TEST_F(PlatformFixture, TestHookDecidesTheAdOutcome) {
    Ads::Initialize("video", "game-1");
    Ads::SetShowSeconds(0.5f);
    std::vector<AdResult> results;
    auto record = [&](AdResult _r) { results.push_back(_r); };
    Ads::SetForcedResult(AdResult::Skipped);
    Ads::Show("video", AdFormat::RewardedVideo, "r", record);
    // Thirty frames are the 0.5 s set above, so the forced Skipped arrives at the end of a normal
    // show. A forced Failed does not start a show at all.
    Frames(30);
    Ads::SetForcedResult(AdResult::Failed);
    Ads::Show("video", AdFormat::RewardedVideo, "r", record);
    EXPECT_FALSE(Ads::isShowing());
    Frames(1);
    // Clearing the forced result matters: from here on being offline, not the hook, makes the show
    // fail.
    Ads::SetForcedResult(std::nullopt);
    NetworkTime::SetOffline(true);
    Ads::Show("video", AdFormat::Interstitial, "i", record);
    Frames(1);
    Ads::Show("nobody", AdFormat::Interstitial, "i", record);
    Frames(1);
    EXPECT_EQ(results,
              (std::vector<AdResult>{AdResult::Skipped, AdResult::Failed, AdResult::Failed, AdResult::Failed}));
    NetworkTime::SetOffline(false);
    Ads::Show("video", AdFormat::RewardedVideo, "r", record);
    // Close reports within the call, so the result is checked without running a frame.
    Ads::Close(); // closed early by the player
    EXPECT_EQ(results.back(), AdResult::Skipped);
}

} // namespace

namespace {

// errors.log never grows past about twice its limit: a full file moves to errors.log.1.
TEST_F(PlatformFixture, ErrorLogIsRotatedAtItsLimit) {
    Log::SetEcho(false);
    ASSERT_TRUE(ErrorLog::Attach());
    const std::string path = ErrorLog::path();
    const std::string line(1000, 'e');
    // Each entry holds at least 1000 characters, and the 10 extra make up for the integer
    // division, so the total passes twice the limit and forces a rotation. The file may overshoot
    // by about one entry, hence the slack of 2000 in the size checks.
    for (uintmax_t i = 0; i < 2 * ErrorLog::kErrorLogLimit / line.size() + 10; ++i)
        Log::Error("[Error] " + line);
    Log::Error("[Error] the newest line");
    ErrorLog::Detach();
    Log::SetEcho(true);
    ASSERT_TRUE(fs::exists(path + ".1"));
    EXPECT_LT(fs::file_size(path), ErrorLog::kErrorLogLimit + 2000);
    EXPECT_LT(fs::file_size(path + ".1"), ErrorLog::kErrorLogLimit + 2000);
    std::ifstream in(path);
    std::string last, l;
    while (std::getline(in, l))
        last = l;
    // The newest entry must be at the end of the current file, not in the one moved aside.
    EXPECT_NE(last.find("the newest line"), std::string::npos);
}

} // namespace
