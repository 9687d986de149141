// Stores that do not open cleanly or cannot write: the newest committed record is never lost.
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/Log.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::KeyValueStore;
using Result = KeyValueStore::OpenResult;
namespace fs = std::filesystem;

namespace {

std::string Bytes(const std::string& _file) {
    std::ifstream in(_file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Overwrite(const std::string& _file, long _offset, const std::string& _bytes) {
    std::fstream f(_file, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(_offset);
    f.write(_bytes.data(), static_cast<std::streamsize>(_bytes.size()));
}

class StoreFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "kvfault-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        mDir = tmpl;
        mPath = mDir + "/save.db";
        engine::Log::SetEcho(false);
        mSink = engine::Log::AddSink([this](engine::Log::Level _l, const std::string& _s) {
            if (_l == engine::Log::Level::Error) mErrors.push_back(_s);
        });
    }
    void TearDown() override {
        sqlite3_reset_auto_extension();
        engine::Log::RemoveSink(mSink);
        engine::Log::SetEcho(true);
        std::error_code ec;
        fs::remove_all(mDir, ec);
    }

    // Generation _gen of _rows keys, committed by a child that is then killed before it closes the
    // file, so the commit lives only in the write-ahead log.
    void CommitAndDie(int64_t _gen, int _rows = 50) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            KeyValueStore s(mPath);
            for (int i = 0; i < _rows; ++i)
                s.SetInt64("k" + std::to_string(i), _gen);
            s.SetInt64("gen", _gen);
            _exit(s.Flush() ? 0 : 3);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_GT(fs::file_size(mPath + "-wal"), 0u) << "the commit should be in the log only";
    }

    // Runs _body in a child as the unprivileged user (so file modes apply); its exit code is the result.
    int AsNobody(const std::function<int()>& _body) {
        pid_t pid = fork();
        if (pid == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(100);
            _exit(_body());
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
    }

    bool Logged(const std::string& _part) const {
        for (const auto& e : mErrors)
            if (e.find(_part) != std::string::npos) return true;
        return false;
    }

    std::string mDir, mPath;
    std::vector<std::string> mErrors;
    int mSink = 0;
};

// The busy store of the field report: another program holds the file at start. It is waited for,
// then left untouched (its log too); nothing is written over it, and the record is all there later.
TEST_F(StoreFaultTest, LockedStoreIsLeftWholeAndNeverWrittenOver) {
    {
        KeyValueStore s(mPath);
        s.SetInt64("gen", 1);
        ASSERT_TRUE(s.Flush());
    }
    CommitAndDie(2);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(mPath.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    const std::string db = Bytes(mPath), wal = Bytes(mPath + "-wal");
    {
        KeyValueStore s(mPath, 100);
        EXPECT_EQ(s.openResult(), Result::Locked);
        EXPECT_TRUE(s.lostRecord());
        EXPECT_FALSE(s.isOpen());
        s.SetInt64("gen", 0);
        EXPECT_FALSE(s.Flush());
        s.DeleteAll();
        EXPECT_FALSE(s.Flush());
        EXPECT_EQ(s.failedFlushes(), 2);
    }
    EXPECT_TRUE(Logged("locked by another program"));
    EXPECT_EQ(Bytes(mPath), db);
    EXPECT_EQ(Bytes(mPath + "-wal"), wal);
    for (auto& e : fs::directory_iterator(mDir))
        EXPECT_EQ(e.path().string().find(".damaged-"), std::string::npos) << e.path();
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    KeyValueStore s(mPath);
    EXPECT_EQ(s.openResult(), Result::Opened);
    EXPECT_EQ(s.GetInt64("gen"), 2);
    EXPECT_EQ(s.GetInt64("k49"), 2);
}

// A file that is not a store is moved aside with its -wal and -shm, byte for byte; nothing deleted.
TEST_F(StoreFaultTest, DamagedFileKeepsItsWriteAheadLogBesideIt) {
    {
        KeyValueStore s(mPath);
        for (int i = 0; i < 50; ++i)
            s.SetInt64("k" + std::to_string(i), 5);
        ASSERT_TRUE(s.Flush());
    }
    // Same-sized values: the newest commit changes rows only, so the log does not carry the header page.
    CommitAndDie(6);
    const std::string wal = Bytes(mPath + "-wal");
    Overwrite(mPath, 0, std::string(16, 'Z'));
    const std::string damaged = Bytes(mPath);
    KeyValueStore s(mPath);
    EXPECT_EQ(s.openResult(), Result::Damaged);
    EXPECT_TRUE(s.lostRecord());
    ASSERT_FALSE(s.movedAsidePath().empty());
    EXPECT_EQ(Bytes(s.movedAsidePath()), damaged);
    EXPECT_EQ(Bytes(s.movedAsidePath() + "-wal"), wal);
    EXPECT_TRUE(fs::exists(s.movedAsidePath() + "-shm"));
    EXPECT_TRUE(Logged(s.movedAsidePath()));
    // A fresh store, not a leftover log, now stands at the old name.
    EXPECT_TRUE(s.isOpen());
    EXPECT_FALSE(s.HasKey("gen"));
    s.SetInt("fresh", 1);
    EXPECT_TRUE(s.Flush());
}

// A damaged index passes the open but not the integrity check: the file is moved aside and every
// row, read along the table, lands in the new store.
TEST_F(StoreFaultTest, DamagedIndexIsFoundAtOpenAndEveryRowRecovered) {
    constexpr int kRows = 400;
    {
        KeyValueStore s(mPath);
        for (int i = 0; i < kRows; ++i)
            s.SetString("key" + std::to_string(i), "value " + std::to_string(i) + std::string(40, 'x'));
        ASSERT_TRUE(s.Flush());
    }
    int root = 0, pageSize = 0;
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(mPath.c_str(), &raw), SQLITE_OK);
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(raw, "SELECT rootpage FROM sqlite_master WHERE type='index'", -1, &q, nullptr);
        ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
        root = sqlite3_column_int(q, 0);
        sqlite3_finalize(q);
        sqlite3_prepare_v2(raw, "PRAGMA page_size", -1, &q, nullptr);
        sqlite3_step(q);
        pageSize = sqlite3_column_int(q, 0);
        sqlite3_finalize(q);
        sqlite3_close(raw);
    }
    ASSERT_GT(root, 1);
    Overwrite(mPath, static_cast<long>(root - 1) * pageSize, std::string(static_cast<size_t>(pageSize), '\x7f'));
    {
        KeyValueStore s(mPath);
        EXPECT_EQ(s.openResult(), Result::Damaged);
        EXPECT_EQ(s.recoveredRows(), static_cast<size_t>(kRows));
        EXPECT_TRUE(Logged("integrity check"));
        EXPECT_EQ(s.PendingCount(), 0u) << "the recovered rows are written at once";
    }
    KeyValueStore s(mPath);
    EXPECT_EQ(s.openResult(), Result::Opened);
    for (int i = 0; i < kRows; ++i)
        ASSERT_EQ(s.GetString("key" + std::to_string(i)), "value " + std::to_string(i) + std::string(40, 'x'));
}

// A file that holds tables but not ours is somebody else's, or damaged: kept aside, never emptied.
TEST_F(StoreFaultTest, FileWithoutTheTableIsKeptAside) {
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(mPath.c_str(), &raw), SQLITE_OK);
        sqlite3_exec(raw, "CREATE TABLE other (x); INSERT INTO other VALUES (1);", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }
    KeyValueStore s(mPath);
    EXPECT_EQ(s.openResult(), Result::Damaged);
    EXPECT_TRUE(s.lostRecord());
    EXPECT_TRUE(Logged("no kv table"));
    EXPECT_TRUE(fs::exists(s.movedAsidePath()));
}

// A full disk (the page limit of the file): the flush fails and keeps every change; the next try,
// once there is room, writes them, and the earlier record was never touched.
TEST_F(StoreFaultTest, FullDiskFlushIsRetriedAtTheNextSave) {
    {
        KeyValueStore s(mPath);
        s.SetString("name", "kept");
        ASSERT_TRUE(s.Flush());
    }
    ASSERT_EQ(sqlite3_auto_extension(reinterpret_cast<void (*)()>(+[](sqlite3* _db, char**, const void*) {
                  sqlite3_exec(_db, "PRAGMA max_page_count=1", nullptr, nullptr, nullptr);
                  return SQLITE_OK;
              })),
              SQLITE_OK);
    KeyValueStore s(mPath);
    ASSERT_EQ(s.openResult(), Result::Opened);
    s.SetString("name", "newer");
    s.SetString("big", std::string(200000, 'b'));
    EXPECT_FALSE(s.Flush());
    EXPECT_EQ(s.failedFlushes(), 1);
    EXPECT_EQ(s.PendingCount(), 2u);
    EXPECT_TRUE(Logged("flush failed"));
    {
        KeyValueStore other(mPath);
        EXPECT_EQ(other.GetString("name"), "kept");
    }
    EXPECT_FALSE(s.Flush());
    EXPECT_EQ(s.failedFlushes(), 2);
    sqlite3_reset_auto_extension();
    EXPECT_TRUE(s.Flush());
    EXPECT_EQ(s.failedFlushes(), 0);
    KeyValueStore after(mPath);
    EXPECT_EQ(after.GetString("name"), "newer");
    EXPECT_EQ(after.GetString("big").size(), 200000u);
}

// A read-only file: the record loads, and every flush fails and says so, keeping the changes; the
// file itself is never touched, so a later run that can write finds the record whole.
TEST_F(StoreFaultTest, ReadOnlyFileLoadsAndNeverClaimsASave) {
    {
        KeyValueStore s(mPath);
        s.SetInt("coin", 10);
        ASSERT_TRUE(s.Flush());
    }
    ASSERT_EQ(chmod(mDir.c_str(), 0777), 0);
    ASSERT_EQ(chown(mPath.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(mPath.c_str(), 0444), 0);
    int rc = AsNobody([this] {
        KeyValueStore s(mPath);
        if (s.openResult() != Result::ReadOnly) return 1;
        if (s.GetInt("coin") != 10 || s.lostRecord()) return 2;
        s.SetInt("coin", 11);
        if (s.Flush() || s.failedFlushes() != 1 || s.PendingCount() != 1) return 3;
        if (s.Flush() || s.failedFlushes() != 2) return 4;
        return 0;
    });
    EXPECT_EQ(rc, 0);
    ASSERT_EQ(chmod(mPath.c_str(), 0644), 0);
    rc = AsNobody([this] {
        KeyValueStore s(mPath);
        if (s.openResult() != Result::Opened || s.GetInt("coin") != 10) return 1;
        s.SetInt("coin", 12);
        return s.Flush() ? 0 : 2;
    });
    EXPECT_EQ(rc, 0) << "a read-only run left the folder unwritable";
    EXPECT_EQ(KeyValueStore(mPath).GetInt("coin"), 12);
}

// A folder the game cannot write: the file stays as it was and a save never claims success.
TEST_F(StoreFaultTest, ReadOnlyFolderNeverLosesTheFile) {
    {
        KeyValueStore s(mPath);
        s.SetInt("coin", 10);
        ASSERT_TRUE(s.Flush());
    }
    const std::string before = Bytes(mPath);
    ASSERT_EQ(chown(mDir.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(mDir.c_str(), 0555), 0);
    int rc = AsNobody([this] {
        KeyValueStore s(mPath);
        // Either the record is read (and cannot be saved) or it is reported as not loaded.
        if (s.openResult() == Result::ReadOnly) {
            if (s.GetInt("coin") != 10) return 1;
        } else if (!s.lostRecord()) {
            return 2;
        }
        s.SetInt("coin", 0);
        return s.Flush() ? 3 : 0;
    });
    EXPECT_EQ(rc, 0);
    chmod(mDir.c_str(), 0755);
    EXPECT_EQ(Bytes(mPath), before);
    EXPECT_EQ(KeyValueStore(mPath).GetInt("coin"), 10);
}

// A trigger left in the file would refuse every flush; the store never makes one, so it goes.
TEST_F(StoreFaultTest, BlockingTriggerIsRemovedAtOpen) {
    {
        KeyValueStore s(mPath);
        s.SetInt("coin", 1);
        ASSERT_TRUE(s.Flush());
    }
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(mPath.c_str(), &raw), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw, "CREATE TRIGGER block BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'no'); END;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    }
    KeyValueStore s(mPath);
    EXPECT_TRUE(Logged("trigger \"block\""));
    s.SetInt("coin", 2);
    EXPECT_TRUE(s.Flush());
}

// Saving only what changed: an unchanged value leaves nothing pending, a changed one is written alone.
TEST_F(StoreFaultTest, UnchangedValuesAreNotWrittenAgain) {
    KeyValueStore s(mPath);
    s.SetInt("a", 1);
    s.SetFloat("f", -0.0f);
    s.SetString("t", "x");
    ASSERT_TRUE(s.Flush());
    EXPECT_EQ(s.lastFlushRows(), 3u);
    s.SetInt("a", 1);
    s.SetFloat("f", -0.0f);
    s.SetString("t", "x");
    EXPECT_EQ(s.PendingCount(), 0u);
    ASSERT_TRUE(s.Flush());
    EXPECT_EQ(s.lastFlushRows(), 0u);
    // Another type or another bit pattern is a change.
    s.SetInt64("a", 1);
    s.SetFloat("f", 0.0f);
    EXPECT_EQ(s.PendingCount(), 2u);
    ASSERT_TRUE(s.Flush());
    EXPECT_EQ(s.lastFlushRows(), 2u);
}

TEST_F(StoreFaultTest, OneInstancePerDataFolder) {
    {
        engine::DataFolderLock first(mDir);
        ASSERT_TRUE(first.held());
        engine::DataFolderLock second(mDir);
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(second.heldElsewhere());
        EXPECT_NE(second.error().find(mDir), std::string::npos);
    }
    engine::DataFolderLock again(mDir);
    EXPECT_TRUE(again.held());
}

} // namespace
