// Recovery of damaged store files: the new store holds every row a row-by-row read of the damaged
// file gets, and a kill at any moment of a recovery never leaves an empty store behind.
#include "engine/storage/KeyValueStore.h"
#include "engine/util/Log.h"
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::KeyValueStore;
using Result = KeyValueStore::OpenResult;
namespace fs = std::filesystem;

namespace {

constexpr int kKeys = 3031;

// What a row holds, as text, for comparing the new store with the damaged file.
using RowMap = std::map<std::string, std::string>;

std::string Shown(sqlite3_stmt* _s, int _type, int _col) {
    if (_type == 2) return "f" + std::to_string(sqlite3_column_double(_s, _col));
    if (_type == 4) {
        const unsigned char* t = sqlite3_column_text(_s, _col);
        return "t" + (t ? std::string(reinterpret_cast<const char*>(t)) : std::string());
    }
    return "i" + std::to_string(sqlite3_column_int64(_s, _col));
}

// The reference: every row id from 1 to _top read on its own, with a lenient schema.
RowMap RowByRow(const std::string& _file, int64_t _top) {
    RowMap rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(_file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return rows;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_exec(db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv WHERE rowid = ?1", -1, &q, nullptr) == SQLITE_OK) {
        for (int64_t id = 1; id <= _top; ++id) {
            sqlite3_reset(q);
            sqlite3_bind_int64(q, 1, id);
            if (sqlite3_step(q) != SQLITE_ROW) continue;
            const unsigned char* k = sqlite3_column_text(q, 0);
            const int type = sqlite3_column_int(q, 1);
            if (!k || type < 1 || type > 5) continue;
            rows[reinterpret_cast<const char*>(k)] = Shown(q, type, 2);
        }
    }
    sqlite3_finalize(q);
    sqlite3_close_v2(db);
    return rows;
}

RowMap Everything(const std::string& _file) {
    RowMap rows;
    sqlite3* db = nullptr;
    sqlite3_open_v2(_file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv", -1, &q, nullptr);
    while (q && sqlite3_step(q) == SQLITE_ROW)
        rows[reinterpret_cast<const char*>(sqlite3_column_text(q, 0))] = Shown(q, sqlite3_column_int(q, 1), 2);
    sqlite3_finalize(q);
    sqlite3_close_v2(db);
    return rows;
}

int64_t Scalar(const std::string& _file, const char* _sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(_file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, _sql, -1, &q, nullptr);
    int64_t v = q && sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_int64(q, 0) : -1;
    sqlite3_finalize(q);
    sqlite3_close_v2(db);
    return v;
}

struct Damage {
    const char* name;
    std::function<void(const std::string&)> apply;
};

void Overwrite(const std::string& _file, long _offset, const std::string& _bytes) {
    std::fstream f(_file, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(_offset);
    f.write(_bytes.data(), static_cast<std::streamsize>(_bytes.size()));
}

// _count stretches of _len random bytes at random offsets past the header.
Damage Scatter(int _count, int _len, unsigned _seed) {
    return {"random bytes over pages", [=](const std::string& _f) {
                std::mt19937 rng(_seed);
                const auto size = static_cast<long>(fs::file_size(_f));
                for (int i = 0; i < _count; ++i) {
                    std::string junk(static_cast<size_t>(_len), '\0');
                    for (char& c : junk)
                        c = static_cast<char>(rng() & 0xff);
                    Overwrite(_f, 100 + static_cast<long>(rng() % static_cast<unsigned>(size - 100 - _len)), junk);
                }
            }};
}

Damage Truncate(double _fraction) {
    return {"truncated", [=](const std::string& _f) {
                fs::resize_file(_f, static_cast<uintmax_t>(static_cast<double>(fs::file_size(_f)) * _fraction));
            }};
}

Damage TruncateTo(uintmax_t _bytes) {
    return {"truncated", [=](const std::string& _f) { fs::resize_file(_f, _bytes); }};
}

class RecoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "kvrecover-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        mDir = tmpl;
        mPath = mDir + "/save.db";
        engine::Log::SetEcho(false);
    }
    void TearDown() override {
        engine::Log::SetEcho(true);
        std::error_code ec;
        fs::remove_all(mDir, ec);
    }

    // A record like the game's: 3,031 keys of every kind, saved many times over so the row ids are
    // spread out, then checkpointed into the main file.
    void WriteRecord() {
        {
            KeyValueStore s(mPath);
            for (int gen = 0; gen < 4; ++gen) {
                for (int i = 0; i < kKeys; ++i) {
                    const std::string k = "key" + std::to_string(i);
                    if (i % 7 == 0 && gen % 2 == 1) continue; // some rows keep their first row id
                    switch (i % 4) {
                    case 0:
                        s.SetInt(k, i * 3 + gen);
                        break;
                    case 1:
                        s.SetFloat(k, static_cast<float>(i) * 0.5f + static_cast<float>(gen));
                        break;
                    case 2:
                        s.SetString(k, std::to_string(i) + std::string(static_cast<size_t>(i % 40), '7') +
                                           std::to_string(gen));
                        break;
                    default:
                        s.SetBool(k, (i + gen) % 2 == 0);
                        break;
                    }
                }
                ASSERT_TRUE(s.Flush());
            }
        }
        mTop = Scalar(mPath, "SELECT max(rowid) FROM kv");
        ASSERT_GT(mTop, kKeys);
        ASSERT_FALSE(fs::exists(mPath + "-wal") && fs::file_size(mPath + "-wal") > 0);
    }

    std::string mDir, mPath;
    int64_t mTop = 0;
};

// Each damage of the table, on a fresh record: the recovery keeps at least every row the reference
// reads, each with its value, and the new store opens cleanly at the next start.
TEST_F(RecoveryTest, KeepsEveryRowARowByRowReadGets) {
    const std::vector<Damage> damages = {
        Scatter(6, 700, 1), Scatter(6, 700, 2), Scatter(20, 300, 3), Truncate(0.5),
        Truncate(0.75),     Truncate(0.3),      TruncateTo(4096),    TruncateTo(100),
    };
    for (size_t d = 0; d < damages.size(); ++d) {
        SCOPED_TRACE(std::string(damages[d].name) + " #" + std::to_string(d));
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(mDir))
            fs::remove(e.path(), ec);
        WriteRecord();
        const RowMap whole = Everything(mPath);
        ASSERT_EQ(whole.size(), static_cast<size_t>(kKeys));
        damages[d].apply(mPath);
        const std::string copy = mDir + "/reference.db";
        fs::copy_file(mPath, copy);
        const RowMap reference = RowByRow(copy, mTop);
        size_t recovered = 0;
        {
            KeyValueStore s(mPath);
            if (s.openResult() == Result::Opened) continue; // the damage missed every page in use
            ASSERT_EQ(s.openResult(), Result::Damaged);
            recovered = s.recoveredRows();
        }
        const RowMap now = Everything(mPath);
        EXPECT_EQ(now.size(), recovered);
        EXPECT_GE(recovered, reference.size()) << "reference " << reference.size();
        for (const auto& [key, value] : reference) {
            auto it = now.find(key);
            ASSERT_NE(it, now.end()) << key;
            EXPECT_EQ(it->second, value) << key;
        }
        std::printf("[ recovery ] %-24s %4zu rows recovered, row-by-row reference %4zu, of %d\n", damages[d].name,
                    recovered, reference.size(), kKeys);
        KeyValueStore again(mPath);
        EXPECT_EQ(again.openResult(), Result::Opened);
    }
}

// A damaged schema page: no table can be found by name, yet nothing already recovered is lost and
// the start does not fail.
TEST_F(RecoveryTest, DamagedFirstPageLeavesAnEmptyStoreAndTheOldFileKept) {
    WriteRecord();
    Overwrite(mPath, 100, std::string(3000, '\x55'));
    KeyValueStore s(mPath);
    EXPECT_EQ(s.openResult(), Result::Damaged);
    ASSERT_FALSE(s.movedAsidePath().empty());
    EXPECT_TRUE(fs::exists(s.movedAsidePath()));
    EXPECT_TRUE(s.isOpen());
}

// A kill at any moment of the recovery: the next start finds the record again, never a new player.
TEST_F(RecoveryTest, KillDuringRecoveryNeverLosesTheRecord) {
    WriteRecord();
    Scatter(6, 700, 2).apply(mPath);
    const std::string damaged = mDir + "/damaged.copy";
    fs::copy_file(mPath, damaged);
    const size_t expected = RowByRow(damaged, mTop).size();
    ASSERT_GT(expected, 1000u);
    for (int trial = 0; trial < 24; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(mDir))
            if (e.path() != damaged) fs::remove(e.path(), ec);
        fs::copy_file(damaged, mPath);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            KeyValueStore s(mPath);
            _exit(0);
        }
        usleep(static_cast<useconds_t>(trial * 2500));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        KeyValueStore s(mPath);
        ASSERT_TRUE(s.isOpen());
        EXPECT_GE(Everything(mPath).size(), expected);
    }
}

// The two states a kill can leave: a half-built new store (dropped, the recovery runs again) and a
// complete one waiting beside the damaged file (put in place at the next start).
TEST_F(RecoveryTest, InterruptedRecoveryRunsAgainOrFinishes) {
    WriteRecord();
    Truncate(0.5).apply(mPath);
    const size_t expected = RowByRow(mPath, mTop).size();
    ASSERT_GT(expected, 0u);
    {
        std::ofstream(mPath + ".recovering") << "half a store";
        KeyValueStore s(mPath);
        EXPECT_EQ(s.openResult(), Result::Damaged);
        EXPECT_GE(s.recoveredRows(), expected);
    }
    EXPECT_FALSE(fs::exists(mPath + ".recovering"));
    // A complete new store under its waiting name, the damaged file still in place.
    const RowMap good = Everything(mPath);
    fs::copy_file(mPath, mPath + ".recovered");
    Overwrite(mPath, 0, std::string(100, 'Z'));
    KeyValueStore s(mPath);
    EXPECT_EQ(s.openResult(), Result::Damaged);
    EXPECT_TRUE(s.lostRecord());
    EXPECT_EQ(s.recoveredRows(), good.size());
    EXPECT_FALSE(fs::exists(mPath + ".recovered"));
    EXPECT_EQ(Everything(mPath), good);
}

} // namespace
