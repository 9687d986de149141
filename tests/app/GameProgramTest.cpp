// The game program itself: how it starts, stops and ends on a data folder (run from the build folder).
#include "engine/storage/KeyValueStore.h"
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class GameProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kGame)) << "run from the build folder";
        std::string tmpl = (fs::temp_directory_path() / "gameprog-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        mDir = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(mDir, ec);
    }

    // Starts the game headless on the folder; its console output goes to _log.
    pid_t Start(const std::vector<std::string>& _extra, const std::string& _log) {
        pid_t pid = fork();
        if (pid == 0) {
            std::vector<std::string> args = {kGame, "--headless", "--seed", "1", "--data-dir", mDir};
            args.insert(args.end(), _extra.begin(), _extra.end());
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            FILE* out = std::fopen(_log.c_str(), "w");
            dup2(fileno(out), 1);
            dup2(fileno(out), 2);
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            execv(argv[0], argv.data());
            _exit(127);
        }
        return pid;
    }
    int Wait(pid_t _pid) {
        int status = 0;
        waitpid(_pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    int Run(const std::vector<std::string>& _extra, std::string* _output = nullptr) {
        const std::string log = mDir + "/run.log";
        int rc = Wait(Start(_extra, log));
        if (_output) {
            std::ifstream in(log);
            std::stringstream s;
            s << in.rdbuf();
            *_output = s.str();
        }
        return rc;
    }
    // Waits until the running game has opened its save (the title is up).
    void WaitForStart() {
        for (int i = 0; i < 200 && !fs::exists(mDir + "/save.db"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    }

    const std::string kGame = "bin/game";
    std::string mDir;
};

// SIGTERM, SIGINT, SIGHUP and SIGQUIT run the quit path: the record is saved and the program ends cleanly.
TEST_F(GameProgramTest, StopSignalsSaveTheRecord) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        fs::remove(mDir + "/save.db");
        pid_t pid = Start({}, mDir + "/signal.log");
        WaitForStart();
        kill(pid, sig);
        EXPECT_EQ(Wait(pid), 0) << "signal " << sig;
        engine::KeyValueStore store(mDir + "/save.db");
        EXPECT_TRUE(store.HasKey("level")) << "signal " << sig << ": nothing saved";
        EXPECT_EQ(store.GetString("coinString"), "0");
    }
}

// A second copy on the same folder says so and leaves at once; the first plays on and saves.
TEST_F(GameProgramTest, SecondInstanceOnTheFolderIsRefused) {
    pid_t first = Start({}, mDir + "/first.log");
    WaitForStart();
    std::string out;
    EXPECT_EQ(Run({"--frames", "5"}, &out), 3);
    EXPECT_NE(out.find("already running"), std::string::npos) << out;
    kill(first, SIGTERM);
    EXPECT_EQ(Wait(first), 0);
    EXPECT_TRUE(engine::KeyValueStore(mDir + "/save.db").HasKey("level"));
}

// A save another program holds: the game refuses to start and never plays a new player over it.
TEST_F(GameProgramTest, LockedSaveRefusesToStart) {
    {
        engine::KeyValueStore s(mDir + "/save.db");
        s.SetString("playerName", "Kept");
        ASSERT_TRUE(s.Flush());
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open((mDir + "/save.db").c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::string out;
    EXPECT_EQ(Run({"--frames", "5"}, &out), 3);
    EXPECT_NE(out.find("locked by another program"), std::string::npos) << out;
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    engine::KeyValueStore s(mDir + "/save.db");
    EXPECT_EQ(s.GetString("playerName"), "Kept");
    EXPECT_FALSE(s.HasKey("level"));
    for (auto& e : fs::directory_iterator(mDir))
        EXPECT_EQ(e.path().string().find(".damaged-"), std::string::npos) << e.path();
}

// When the last save did not reach the disk, the exit code says so.
TEST_F(GameProgramTest, FailedLastSaveExitsNonZero) {
    // The store's log cannot be made where a folder stands in its place.
    fs::create_directories(mDir + "/save.db-wal");
    std::string out;
    EXPECT_EQ(Run({"--frames", "30"}, &out), 4);
    EXPECT_NE(out.find("the last save"), std::string::npos) << out;
    fs::remove_all(mDir + "/save.db-wal");
    EXPECT_EQ(Run({"--frames", "30"}), 0);
}

TEST_F(GameProgramTest, BadScriptLinesExitNonZero) {
    std::ofstream(mDir + "/bad.script") << "wait 10\nwait 1e30\n";
    std::string out;
    EXPECT_EQ(Run({"--frames", "5", "--script", mDir + "/bad.script"}, &out), 1);
    EXPECT_NE(out.find("line 2"), std::string::npos) << out;
    std::ofstream(mDir + "/good.script") << "wait 2\n";
    EXPECT_EQ(Run({"--frames", "5", "--script", mDir + "/good.script"}), 0);
}

} // namespace
