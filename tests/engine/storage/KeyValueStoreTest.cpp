/*
 * Drives KeyValueStore against real files in a throwaway folder and checks what a second or
 * reopened store reads back. Writes stay pending inside one store until Flush commits them, so
 * most tests write and flush in an inner scope, let that store close, then open the path again.
 * The fixture also collects logged errors, which some tests require to be absent and one requires
 * to be present. The last test forks a writer and kills it mid-work to show that a flush lands
 * whole or not at all.
 */
#include "engine/storage/KeyValueStore.h"
#include "engine/util/Log.h"
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using engine::KeyValueStore;
namespace fs = std::filesystem;

namespace {

// Gives each test its own folder and error list. The log settings and the data folder are
// process-wide, so TearDown has to put them back for the tests that follow.
class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp rewrites the six X characters in place, so it needs this writable string, which
        // then holds the real folder name.
        std::string tmpl = (fs::temp_directory_path() / "kvtest-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        mDir = tmpl;
        mPath = (fs::path(mDir) / "save.db").string();
        engine::Log::SetEcho(false);
        // The sink captures this fixture, so it must be removed by its id before the fixture is
        // destroyed.
        mSink = engine::Log::AddSink([this](engine::Log::Level _l, const std::string& _s) {
            if (_l == engine::Log::Level::Error) mErrors.push_back(_s);
        });
    }
    void TearDown() override {
        engine::Log::RemoveSink(mSink);
        engine::Log::SetEcho(true);
        KeyValueStore::SetDataFolder("");
        std::error_code ec;
        fs::remove_all(mDir, ec);
    }
    std::string mDir, mPath;
    std::vector<std::string> mErrors;
    int mSink = 0;
};

TEST_F(KeyValueStoreTest, EveryTypeSurvivesReopen) {
    {
        KeyValueStore s(mPath);
        ASSERT_TRUE(s.isOpen());
        s.SetInt("level", -17);
        s.SetFloat("gameSpeed", 1.25f);
        s.SetBool("muteSound", true);
        // Thirty digits are more than a 64-bit integer can hold (19 at most), so the value
        // survives only if it stays text.
        s.SetString("coinString", "123456789012345678901234567890");
        // Quotes, a semicolon and non-ASCII letters must come back byte for byte, which fails if a
        // value is ever pasted into SQL text.
        s.SetString("playerName", "용사 'O\"Brien'; DROP TABLE kv; --");
        s.SetInt64("playTime", INT64_MAX);
        s.SetString("empty", "");
        EXPECT_TRUE(s.Flush());
        EXPECT_EQ(s.PendingCount(), 0u);
    }
    KeyValueStore s(mPath);
    EXPECT_EQ(s.GetInt("level"), -17);
    EXPECT_EQ(s.GetFloat("gameSpeed"), 1.25f);
    EXPECT_TRUE(s.GetBool("muteSound"));
    EXPECT_EQ(s.GetString("coinString"), "123456789012345678901234567890");
    EXPECT_EQ(s.GetString("playerName"), "용사 'O\"Brien'; DROP TABLE kv; --");
    EXPECT_EQ(s.GetInt64("playTime"), INT64_MAX);
    EXPECT_TRUE(s.HasKey("empty"));
    // The default differs from the stored value on purpose: getting "dflt" would mean an empty
    // string is treated as a missing key.
    EXPECT_EQ(s.GetString("empty", "dflt"), "");
    EXPECT_TRUE(mErrors.empty());
}

TEST_F(KeyValueStoreTest, MissingAndMismatchedKeysGiveDefaults) {
    KeyValueStore s(mPath);
    EXPECT_EQ(s.GetInt("none", 501), 501);
    EXPECT_EQ(s.GetString("none", "x"), "x");
    EXPECT_FALSE(s.HasKey("none"));
    s.SetString("t", "12");
    s.SetInt("i", 7);
    // 2^40 doesn't fit in 32 bits and its low 32 bits are all zero, so a narrowing read would give
    // 0. GetInt must return its default, -1, instead. The cast comes before the shift because
    // shifting a plain int by 40 is undefined.
    s.SetInt64("big", int64_t(1) << 40);
    s.SetBool("b", true);
    s.SetFloat("f", 2.5f);
    // No conversion between kinds: the text "12" isn't parsed to 12, and below, the integer 7
    // isn't read as a float or a bool.
    EXPECT_EQ(s.GetInt("t", -1), -1);
    EXPECT_EQ(s.GetFloat("i", -1), -1);
    EXPECT_EQ(s.GetString("i", "d"), "d");
    EXPECT_EQ(s.GetBool("i", false), false);
    EXPECT_EQ(s.GetInt("f", -1), -1);
    EXPECT_EQ(s.GetInt("b", -1), -1);
    // The integer widths read each other when the value fits.
    EXPECT_EQ(s.GetInt64("i"), 7);
    EXPECT_EQ(s.GetInt("big", -1), -1);
    s.SetInt64("small", 9);
    EXPECT_EQ(s.GetInt("small"), 9);
    // Setting another type replaces the stored type.
    s.SetFloat("t", 0.5f);
    EXPECT_EQ(s.GetFloat("t"), 0.5f);
    EXPECT_EQ(s.GetString("t", "gone"), "gone");
}

TEST_F(KeyValueStoreTest, PendingChangesInvisibleToSecondConnectionUntilFlush) {
    KeyValueStore a(mPath);
    a.SetInt("coin", 5);
    ASSERT_TRUE(a.Flush());
    a.SetInt("coin", 6);
    a.SetInt("dia", 1);
    EXPECT_EQ(a.GetInt("coin"), 6);
    {
        // Opened while the first store still holds coin = 6 and dia unflushed, so it must see only
        // the committed coin = 5.
        KeyValueStore b(mPath);
        EXPECT_EQ(b.GetInt("coin"), 5);
        EXPECT_FALSE(b.HasKey("dia"));
    }
    ASSERT_TRUE(a.Flush());
    KeyValueStore c(mPath);
    EXPECT_EQ(c.GetInt("coin"), 6);
    EXPECT_EQ(c.GetInt("dia"), 1);
}

// A flush writes its rows many to a statement: whatever the count (below, at and past a batch, several batches
// with a rest), every row of every type reaches the file once, beside deletions and rewrites in the same flush.
TEST_F(KeyValueStoreTest, FlushesOfAnySizeWriteEveryRow) {
    for (const int count : {1, 63, 64, 65, 200}) {
        SCOPED_TRACE(count);
        fs::remove(mPath);
        {
            KeyValueStore s(mPath);
            s.SetInt("gone", 5);
            s.SetString("rewritten", "old");
            // Commits both rows first, so that the next flush has a real row to delete and a real
            // one to replace.
            ASSERT_TRUE(s.Flush());
            s.DeleteKey("gone");
            s.SetString("rewritten", "new");
            for (int i = 0; i < count; ++i) {
                const std::string k = "row" + std::to_string(i);
                switch (i % 4) {
                case 0:
                    s.SetInt(k, i);
                    break;
                case 1:
                    s.SetFloat(k, i + 0.5f);
                    break;
                case 2:
                    s.SetString(k, "text" + std::to_string(i));
                    break;
                default:
                    // Values near the lower end of the 64-bit range; none is 0, the default used
                    // when reading back, so a missing row can't pass as correct.
                    s.SetInt64(k, INT64_MIN + i);
                    break;
                }
            }
            ASSERT_TRUE(s.Flush());
            // The two extra are the deletion of "gone" and the rewrite of "rewritten", so a count
            // of 64 gives 66.
            EXPECT_EQ(s.lastFlushRows(), static_cast<size_t>(count) + 2);
        }
        KeyValueStore s(mPath);
        EXPECT_FALSE(s.HasKey("gone"));
        EXPECT_EQ(s.GetString("rewritten"), "new");
        // Mismatches are counted, so a broken batch reports one number instead of up to 200
        // separate failures.
        int wrong = 0;
        for (int i = 0; i < count; ++i) {
            const std::string k = "row" + std::to_string(i);
            bool same = false;
            switch (i % 4) {
            case 0:
                same = s.GetInt(k, -1) == i;
                break;
            case 1:
                same = s.GetFloat(k, -1) == i + 0.5f;
                break;
            case 2:
                same = s.GetString(k) == "text" + std::to_string(i);
                break;
            default:
                same = s.GetInt64(k, 0) == INT64_MIN + i;
                break;
            }
            if (!same) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
    }
    EXPECT_TRUE(mErrors.empty());
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAllReachTheFileOnFlush) {
    {
        KeyValueStore s(mPath);
        for (int i = 0; i < 10; ++i)
            s.SetInt("k" + std::to_string(i), i);
        ASSERT_TRUE(s.Flush());
        s.DeleteKey("k3");
        // Deleting a key that was never stored must not make the flush fail.
        s.DeleteKey("never");
        EXPECT_FALSE(s.HasKey("k3"));
        ASSERT_TRUE(s.Flush());
    }
    {
        KeyValueStore s(mPath);
        EXPECT_FALSE(s.HasKey("k3"));
        EXPECT_TRUE(s.HasKey("k4"));
        s.DeleteAll();
        // Set after the pending DeleteAll, so it must outlive it: the flush has to clear the old
        // rows without dropping this one.
        s.SetInt("after", 1);
        EXPECT_FALSE(s.HasKey("k4"));
        {
            // The clearing is still pending, so another store on the same file keeps seeing k4.
            KeyValueStore other(mPath);
            EXPECT_TRUE(other.HasKey("k4"));
        }
        ASSERT_TRUE(s.Flush());
    }
    KeyValueStore s(mPath);
    EXPECT_FALSE(s.HasKey("k4"));
    EXPECT_EQ(s.GetInt("after"), 1);
}

TEST_F(KeyValueStoreTest, UnreadableFileIsMovedAsideAndStoreStartsEmpty) {
    {
        std::ofstream f(mPath, std::ios::binary);
        // A full page of bytes without a valid SQLite header, so the file can't be opened as a
        // database.
        f << std::string(4096, 'Z');
    }
    KeyValueStore s(mPath);
    EXPECT_TRUE(s.isOpen());
    EXPECT_FALSE(s.HasKey("anything"));
    ASSERT_FALSE(mErrors.empty());
    EXPECT_EQ(mErrors.back().rfind("[Error] ", 0), 0u);
    s.SetInt("fresh", 3);
    EXPECT_TRUE(s.Flush());
    bool keptAside = false;
    // Only the start of the name is compared, since the rest varies; the |= keeps a match found on
    // an earlier entry.
    for (auto& e : fs::directory_iterator(mDir))
        keptAside |= e.path().filename().string().rfind("save.db.damaged-", 0) == 0;
    EXPECT_TRUE(keptAside);
}

TEST_F(KeyValueStoreTest, DataFolderOverrideAndDefaultStore) {
    std::string folder = (fs::path(mDir) / "nested" / "data").string();
    KeyValueStore::SetDataFolder(folder);
    EXPECT_EQ(KeyValueStore::DataFolder(), folder);
    EXPECT_TRUE(fs::is_directory(folder));
    KeyValueStore::Default().SetInt("x", 4);
    EXPECT_TRUE(KeyValueStore::Default().Flush());
    // Closing the default store makes the next Default() call open it again, so the 4 read below
    // comes from the file.
    KeyValueStore::CloseDefault();
    EXPECT_TRUE(fs::exists(fs::path(folder) / "save.db"));
    EXPECT_EQ(KeyValueStore::Default().GetInt("x"), 4);
    KeyValueStore::CloseDefault();
    // A bare file name lands in the data folder.
    {
        KeyValueStore bare("other.db");
        bare.SetInt("y", 1);
        EXPECT_TRUE(bare.Flush());
    }
    EXPECT_TRUE(fs::exists(fs::path(folder) / "other.db"));
}

TEST_F(KeyValueStoreTest, XdgDataHomeWhenNoOverride) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer from getenv. Afterwards the pointer
    // is only tested for null, to tell a variable that was unset from one that was empty.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", mDir.c_str(), 1);
    EXPECT_EQ(KeyValueStore::DataFolder(), mDir + "/mergerealm");
    EXPECT_TRUE(fs::is_directory(mDir + "/mergerealm"));
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

// A child flushes generation after generation of ~3,000 keys and is killed at a random moment;
// every key must then hold one generation, all from the same flush.
TEST_F(KeyValueStoreTest, KillDuringFlushLeavesOneWholeGeneration) {
    constexpr int kKeys = 3000;
    std::mt19937 rng(12345);
    int64_t lastSeen = 0;
    for (int round = 0; round < 6; ++round) {
        // The parent's store from the previous round is already closed here, so the child never
        // inherits an open SQLite connection, which must not be used across a fork.
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            KeyValueStore s(mPath);
            // Continues from the last committed generation, so numbers keep rising from round to
            // round and the parent can compare them.
            int64_t gen = s.GetInt64("gen", 0);
            for (int n = 0; n < 100000; ++n) {
                ++gen;
                for (int i = 0; i < kKeys; ++i)
                    s.SetInt64("k" + std::to_string(i), gen);
                s.SetString("text", "generation " + std::to_string(gen));
                s.SetInt64("gen", gen);
                // _exit ends the child without running the test framework's own cleanup. A failed
                // flush ends it with status 3, which the parent's WIFSIGNALED check reports.
                if (!s.Flush()) _exit(3);
            }
            _exit(0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(30, 400)(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so its file locks are released before the parent
        // opens the store.
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own, status " << status;

        KeyValueStore s(mPath);
        ASSERT_TRUE(s.isOpen());
        int64_t gen = s.GetInt64("gen", 0);
        // Equal is allowed, as the kill can come before the round's first commit; a lower number
        // means committed data disappeared.
        EXPECT_GE(gen, lastSeen) << "a committed flush was lost";
        lastSeen = gen;
        int wrong = 0;
        for (int i = 0; i < kKeys; ++i) {
            std::string key = "k" + std::to_string(i);
            // With generation 0 nothing was ever committed, so no key may exist. Otherwise each
            // key must match: at generation 12, a key still holding 11 counts as wrong.
            if (gen == 0 ? s.HasKey(key) : s.GetInt64(key, -1) != gen) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << "round " << round << " generation " << gen;
        if (gen > 0) {
            EXPECT_EQ(s.GetString("text"), "generation " + std::to_string(gen));
        }
    }
    // If every kill came before the first commit, the checks above would pass on an empty store
    // and prove nothing.
    EXPECT_GT(lastSeen, 0) << "no flush completed in any round";
}

} // namespace
