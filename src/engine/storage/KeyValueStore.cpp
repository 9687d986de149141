#include "engine/storage/KeyValueStore.h"
#include "engine/util/Log.h"
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sqlite3.h>
#include <system_error>
#include <unordered_map>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Stored in the "type" column; the numbers are part of the file format.
enum class ValueType : int { Int = 1, Float = 2, Bool = 3, Text = 4, Int64 = 5 };

struct Value {
    ValueType type = ValueType::Int;
    int64_t i = 0; // Int, Bool, Int64
    double f = 0;  // Float
    std::string s; // Text

    bool operator==(const Value& _o) const {
        if (type != _o.type) return false;
        if (type == ValueType::Float) return std::memcmp(&f, &_o.f, sizeof f) == 0;
        if (type == ValueType::Text) return s == _o.s;
        return i == _o.i;
    }
};

using Rows = std::unordered_map<std::string, Value>;

std::string& DataFolderOverride() {
    static std::string s;
    return s;
}

std::unique_ptr<KeyValueStore>& DefaultStore() {
    static std::unique_ptr<KeyValueStore> s;
    return s;
}

// RAII for one prepared statement.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* _db, const char* _sql) {
        if (sqlite3_prepare_v2(_db, _sql, -1, &stmt, nullptr) != SQLITE_OK) stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

// Why an open or a read stopped. Only what SQLite itself calls damage counts as damage: a busy
// file or one that cannot be reached right now still holds the player's record.
enum class Fault { None, Busy, Damaged, Other };

Fault Classify(int _rc) {
    switch (_rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return Fault::None;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Fault::Busy;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return Fault::Damaged;
    default:
        return Fault::Other;
    }
}

// One row of kv (columns _at: key, _at + 1: type, _at + 2: value); nullopt when it is not a valid row.
std::optional<std::pair<std::string, Value>> ReadRow(sqlite3_stmt* _s, int _at) {
    const unsigned char* k = sqlite3_column_text(_s, _at);
    int type = sqlite3_column_int(_s, _at + 1);
    if (!k || type < 1 || type > 5) return std::nullopt;
    std::string key(reinterpret_cast<const char*>(k), static_cast<size_t>(sqlite3_column_bytes(_s, _at)));
    Value v;
    v.type = static_cast<ValueType>(type);
    switch (v.type) {
    case ValueType::Float:
        v.f = sqlite3_column_double(_s, _at + 2);
        break;
    case ValueType::Text: {
        const unsigned char* t = sqlite3_column_text(_s, _at + 2);
        if (t) v.s.assign(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(_s, _at + 2)));
        break;
    }
    default:
        v.i = sqlite3_column_int64(_s, _at + 2);
        break;
    }
    return std::make_pair(std::move(key), std::move(v));
}

bool HasContent(const std::string& _path) {
    std::error_code ec;
    return fs::exists(_path, ec) && fs::file_size(_path, ec) > 0 && !ec;
}

} // namespace

struct KeyValueStore::Impl {
    std::string path;
    int busyMs = 5000;
    sqlite3* db = nullptr;
    bool readOnly = false; // the open connection cannot write
    bool hasTable = false;
    Rows values;
    // Per key the value to write, or nullopt to delete it.
    using PendingRows = std::unordered_map<std::string, std::optional<Value>>;
    PendingRows pending;
    bool clearAll = false;
    OpenResult result = OpenResult::Opened;
    bool writable = true; // the file's rows are in memory, so writing cannot lose any
    bool hadRecord = false;
    std::string aside;
    size_t recovered = 0;
    int failed = 0;
    size_t lastRows = 0;

    ~Impl() { Close(true); }

    // The connection's own error text, read while it is open and only when it holds one.
    std::string Detail() const {
        if (!db || sqlite3_errcode(db) == SQLITE_OK) return {};
        return std::string(": ") + sqlite3_errmsg(db);
    }

    void Error(const std::string& _what) const {
        std::string detail = Detail();
        Log::Error("[Error] KeyValueStore \"" + path + "\": " + _what + detail);
    }

    int Exec(const char* _sql) { return sqlite3_exec(db, _sql, nullptr, nullptr, nullptr); }

    // A damaged file is closed without a checkpoint, so its write-ahead log stays beside it untouched.
    void Close(bool _checkpoint) {
        if (!db) return;
        if (!_checkpoint) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close_v2(db);
        db = nullptr;
    }

    Fault Failed(const std::string& _what, int _rc) {
        Fault f = Classify(_rc);
        Error(_what);
        Close(false);
        return f == Fault::None ? Fault::Other : f;
    }

    // Opens the connection and makes sure the table is there; leaves the rows alone.
    Fault Connect(int _flags) {
        // a store and its connection are used from one thread only: no locking around each call
        int rc = sqlite3_open_v2(path.c_str(), &db, _flags | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) return Failed("cannot open", rc);
        sqlite3_busy_timeout(db, busyMs);
        readOnly = sqlite3_db_readonly(db, "main") == 1;
        // WAL keeps the previous state whole until a commit is complete, so a kill mid-flush
        // leaves the last committed flush; FULL also makes each commit durable on power loss.
        if (!readOnly) {
            if ((rc = Exec("PRAGMA journal_mode=WAL")) != SQLITE_OK) return Failed("cannot prepare the store", rc);
            if ((rc = Exec("PRAGMA synchronous=FULL")) != SQLITE_OK) return Failed("cannot prepare the store", rc);
        }
        int64_t tables = 0;
        {
            Statement q(db, "SELECT count(*), coalesce(sum(name = 'kv'), 0) FROM sqlite_master WHERE type = 'table'");
            if (!q.stmt) return Failed("cannot read the schema", sqlite3_errcode(db));
            if ((rc = sqlite3_step(q.stmt)) != SQLITE_ROW) return Failed("cannot read the schema", rc);
            tables = sqlite3_column_int64(q.stmt, 0);
            hasTable = sqlite3_column_int64(q.stmt, 1) > 0;
        }
        if (!hasTable && tables > 0) {
            Error("holds other tables but no kv table");
            Close(false);
            return Fault::Damaged;
        }
        if (!hasTable && !readOnly) {
            rc = Exec("CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
            if (rc != SQLITE_OK) return Failed("cannot create the table", rc);
            hasTable = true;
        }
        if (!readOnly) DropTriggers();
        return Fault::None;
    }

    // The store never makes triggers; one found on the file would refuse or change every flush.
    void DropTriggers() {
        std::vector<std::string> names;
        {
            Statement q(db, "SELECT name FROM sqlite_master WHERE type = 'trigger'");
            while (q.stmt && sqlite3_step(q.stmt) == SQLITE_ROW)
                if (const unsigned char* n = sqlite3_column_text(q.stmt, 0))
                    names.emplace_back(reinterpret_cast<const char*>(n));
        }
        for (const std::string& n : names) {
            char* sql = sqlite3_mprintf("DROP TRIGGER IF EXISTS \"%w\"", n.c_str());
            int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
            sqlite3_free(sql);
            Log::Error("[Error] KeyValueStore \"" + path + "\": held a trigger \"" + n + "\", " +
                       (rc == SQLITE_OK ? "removed" : "which could not be removed"));
        }
    }

    // Checks the file and reads every row into _out.
    Fault LoadRows(Rows& _out) {
        int rc;
        {
            Statement check(db, "PRAGMA quick_check");
            if (!check.stmt) return Failed("cannot check the file", sqlite3_errcode(db));
            if ((rc = sqlite3_step(check.stmt)) != SQLITE_ROW) return Failed("cannot check the file", rc);
            const unsigned char* t = sqlite3_column_text(check.stmt, 0);
            std::string verdict = t ? reinterpret_cast<const char*>(t) : "";
            if (verdict != "ok") {
                Log::Error("[Error] KeyValueStore \"" + path + "\": fails its integrity check: " + verdict);
                Close(false);
                return Fault::Damaged;
            }
        }
        if (!hasTable) return Fault::None;
        Statement q(db, "SELECT key, type, value FROM kv");
        if (!q.stmt) return Failed("cannot read", sqlite3_errcode(db));
        size_t skipped = 0;
        while ((rc = sqlite3_step(q.stmt)) == SQLITE_ROW) {
            if (auto row = ReadRow(q.stmt, 0))
                _out[std::move(row->first)] = std::move(row->second);
            else
                ++skipped;
        }
        if (rc != SQLITE_DONE) {
            _out.clear();
            return Failed("cannot read", rc);
        }
        if (skipped)
            Log::Warning("KeyValueStore \"" + path + "\": skipped " + std::to_string(skipped) + " damaged rows");
        return Fault::None;
    }

    Fault OpenAndLoad(int _flags) {
        Fault f = Connect(_flags);
        if (f == Fault::None) f = LoadRows(values);
        return f;
    }

    // Copies every row of a damaged file that can still be read. The table is walked once in row id
    // order; then every row id up to the largest one the file names is read on its own, so a damaged
    // stretch (whose cells may even carry garbage ids) costs only the rows on its own pages. The key
    // index, which holds the row ids too, names ids the walk could not reach. The schema may be
    // damaged as well: it is read leniently.
    static Rows Recover(const std::string& _file) {
        Rows rows;
        sqlite3* rdb = nullptr;
        if (sqlite3_open_v2(_file.c_str(), &rdb, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(rdb);
            return rows;
        }
        sqlite3_db_config(rdb, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_exec(rdb, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
        {
            Statement walk(rdb, "SELECT rowid, key, type, value FROM kv ORDER BY rowid");
            Statement one(rdb, "SELECT rowid, key, type, value FROM kv WHERE rowid = ?1");
            if (walk.stmt && one.stmt) RecoverRows(rdb, walk.stmt, one.stmt, rows);
        }
        sqlite3_close_v2(rdb);
        return rows;
    }

    static void RecoverRows(sqlite3* _db, sqlite3_stmt* _walk, sqlite3_stmt* _one, Rows& _rows) {
        std::vector<int64_t> named;
        std::vector<bool> seen;
        auto take = [&](sqlite3_stmt* _s) {
            const int64_t id = sqlite3_column_int64(_s, 0);
            if (id > 0 && id < kMaxProbe) {
                if (static_cast<size_t>(id) >= seen.size()) seen.resize(static_cast<size_t>(id) + 1);
                seen[static_cast<size_t>(id)] = true;
            }
            if (auto row = ReadRow(_s, 1)) _rows.insert(std::move(*row));
        };
        auto readOne = [&](int64_t _id) {
            sqlite3_reset(_one);
            sqlite3_bind_int64(_one, 1, _id);
            const bool found = sqlite3_step(_one) == SQLITE_ROW;
            if (found) take(_one);
            sqlite3_reset(_one);
            return found;
        };
        while (sqlite3_step(_walk) == SQLITE_ROW) {
            named.push_back(sqlite3_column_int64(_walk, 0));
            take(_walk);
        }
        sqlite3_reset(_walk);
        {
            Statement q(_db, "SELECT max(rowid) FROM kv");
            if (q.stmt && sqlite3_step(q.stmt) == SQLITE_ROW) named.push_back(sqlite3_column_int64(q.stmt, 0));
        }
        for (int64_t id : IndexedRowIds(_db))
            named.push_back(id);
        // The largest id that a lookup confirms; a damaged cell may name any number.
        std::sort(named.begin(), named.end());
        int64_t top = 0;
        for (auto it = named.rbegin(); it != named.rend(); ++it) {
            if (*it <= 0 || *it >= kMaxProbe) continue;
            if (readOne(*it)) {
                top = *it;
                break;
            }
        }
        // Past it, a run of misses this long ends the search.
        constexpr int64_t kTail = 1 << 16;
        int64_t misses = 0;
        for (int64_t id = 1; id < kMaxProbe && (id <= top || misses < kTail); ++id) {
            if (static_cast<size_t>(id) < seen.size() && seen[static_cast<size_t>(id)]) {
                misses = 0;
                continue;
            }
            if (readOne(id))
                misses = 0;
            else
                ++misses;
        }
    }

    // Row ids are looked up one by one up to this; past it a file would need more saves than any play.
    static constexpr int64_t kMaxProbe = int64_t{1} << 26;

    // The row ids the key index holds, read from the index alone (it covers the row id), stepping
    // past what fails the same way as the table walk.
    static std::vector<int64_t> IndexedRowIds(sqlite3* _db) {
        std::vector<int64_t> ids;
        std::string index;
        {
            Statement q(_db, "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'kv'");
            if (q.stmt && sqlite3_step(q.stmt) == SQLITE_ROW)
                if (const unsigned char* n = sqlite3_column_text(q.stmt, 0)) index = reinterpret_cast<const char*>(n);
        }
        if (index.empty()) return ids;
        char* sql =
            sqlite3_mprintf("SELECT key, rowid FROM kv INDEXED BY \"%w\" WHERE key > ?1 ORDER BY key", index.c_str());
        Statement q(_db, sql);
        sqlite3_free(sql);
        if (!q.stmt) return ids;
        std::string after;
        for (int attempt = 0; attempt < 4096; ++attempt) {
            sqlite3_reset(q.stmt);
            sqlite3_bind_text(q.stmt, 1, after.data(), static_cast<int>(after.size()), SQLITE_TRANSIENT);
            int rc;
            while ((rc = sqlite3_step(q.stmt)) == SQLITE_ROW) {
                if (const unsigned char* k = sqlite3_column_text(q.stmt, 0))
                    after.assign(reinterpret_cast<const char*>(k),
                                 static_cast<size_t>(sqlite3_column_bytes(q.stmt, 0)));
                ids.push_back(sqlite3_column_int64(q.stmt, 1));
            }
            if (rc == SQLITE_DONE) break;
            // Past a failing stretch of keys: the smallest text after the last one read.
            after.push_back('\x01');
        }
        return ids;
    }

    // Writes _rows into a new single file _target (no log beside it), durably.
    static bool BuildStore(const std::string& _target, const Rows& _rows) {
        std::error_code ec;
        for (const char* ext : {"", "-journal", "-wal", "-shm"})
            fs::remove(_target + ext, ec);
        sqlite3* ndb = nullptr;
        bool ok =
            sqlite3_open_v2(_target.c_str(), &ndb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
        auto exec = [&](const char* _sql) {
            ok = ok && sqlite3_exec(ndb, _sql, nullptr, nullptr, nullptr) == SQLITE_OK;
        };
        exec("PRAGMA journal_mode=DELETE");
        exec("PRAGMA synchronous=FULL");
        exec("BEGIN");
        exec("CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
        if (ok) {
            Statement put(ndb, "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3)");
            ok = put.stmt != nullptr;
            for (auto it = _rows.begin(); ok && it != _rows.end(); ++it) {
                const Value& v = it->second;
                sqlite3_reset(put.stmt);
                sqlite3_bind_text(put.stmt, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_STATIC);
                sqlite3_bind_int(put.stmt, 2, static_cast<int>(v.type));
                if (v.type == ValueType::Float)
                    sqlite3_bind_double(put.stmt, 3, v.f);
                else if (v.type == ValueType::Text)
                    sqlite3_bind_text(put.stmt, 3, v.s.data(), static_cast<int>(v.s.size()), SQLITE_STATIC);
                else
                    sqlite3_bind_int64(put.stmt, 3, v.i);
                ok = sqlite3_step(put.stmt) == SQLITE_DONE;
            }
        }
        exec("COMMIT");
        ok = sqlite3_close(ndb) == SQLITE_OK && ok;
        if (!ok) fs::remove(_target, ec);
        return ok;
    }

    static void SyncFolder(const std::string& _file) {
        int fd = ::open(fs::path(_file).parent_path().c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return;
        ::fsync(fd);
        ::close(fd);
    }

    // A name for the same file beside it: a hard link, else a copy.
    static bool KeepAs(const std::string& _from, const std::string& _to) {
        std::error_code ec;
        fs::create_hard_link(_from, _to, ec);
        if (!ec) return true;
        return fs::copy_file(_from, _to, ec) && !ec;
    }

    std::string RecoveredPath() const { return path + ".recovered"; }

    // The last step of a recovery: the complete new store replaces the damaged file, whose log and
    // shared memory go first so the new store never starts beside them. Runs again at the next start
    // when a kill stopped it, since the new store then still waits under its own name.
    bool PutRecoveredInPlace() {
        std::error_code ec;
        for (const char* ext : {"-wal", "-shm"}) {
            fs::remove(path + ext, ec);
            if (ec) {
                Log::Error("[Error] KeyValueStore \"" + path + "\": cannot remove \"" + path + ext + "\" (" +
                           ec.message() + "); the recovered store waits at \"" + RecoveredPath() + "\"");
                return false;
            }
        }
        fs::rename(RecoveredPath(), path, ec);
        if (ec) {
            Log::Error("[Error] KeyValueStore \"" + path + "\": cannot put the recovered store in place (" +
                       ec.message() + "); it waits at \"" + RecoveredPath() + "\"");
            return false;
        }
        SyncFolder(path);
        return true;
    }

    // The newest damaged file kept beside the store, or "".
    std::string NewestAside() const {
        std::string best;
        std::error_code ec;
        const std::string stem = fs::path(path).filename().string() + ".damaged-";
        for (const auto& e : fs::directory_iterator(fs::path(path).parent_path(), ec)) {
            const std::string n = e.path().filename().string();
            if (n.rfind(stem, 0) != 0 || n.find('-', stem.size()) != std::string::npos) continue;
            if (best.empty() || n > fs::path(best).filename().string()) best = e.path().string();
        }
        return best;
    }

    // Finishes a recovery a kill interrupted after its new store was complete.
    bool FinishInterruptedRecovery() {
        std::error_code ec;
        fs::remove(path + ".recovering", ec);
        if (!fs::exists(RecoveredPath(), ec)) return false;
        Log::Error("[Error] KeyValueStore \"" + path +
                   "\": a recovery was interrupted; its complete new store is put "
                   "in place");
        if (!PutRecoveredInPlace()) {
            result = OpenResult::Unavailable;
            writable = false;
            return true;
        }
        result = OpenResult::Damaged;
        aside = NewestAside();
        if (OpenAndLoad(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != Fault::None) values.clear();
        recovered = values.size();
        return true;
    }

    // Keeps the damaged file (with its -wal and -shm, which may hold its newest commits) under a new
    // name, copies what can be read into a new store built aside, and puts that in place only once it
    // is complete. Until then the damaged file stays where it was, so a kill anywhere leaves either it
    // (recovered again at the next start) or the complete new store.
    void MoveAsideAndRecover() {
        Close(false);
        values.clear();
        result = OpenResult::Damaged;
        const std::string stamp = std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
        const std::string target = path + ".damaged-" + stamp;
        std::error_code ec;
        bool kept = KeepAs(path, target);
        for (const char* ext : {"-wal", "-shm"})
            if (kept && fs::exists(path + ext, ec)) kept = KeepAs(path + ext, target + ext);
        if (!kept) {
            Log::Error("[Error] KeyValueStore \"" + path +
                       "\": damaged, and it cannot be kept aside; left untouched, " +
                       "nothing will be written over it");
            result = OpenResult::Unavailable;
            writable = false;
            return;
        }
        aside = target;
        Rows rows = Recover(target);
        const std::string building = path + ".recovering";
        if (!BuildStore(building, rows)) {
            Log::Error("[Error] KeyValueStore \"" + path + "\": damaged, and no new store can be built beside it; " +
                       "left untouched, nothing will be written over it");
            result = OpenResult::Unavailable;
            writable = false;
            return;
        }
        fs::rename(building, RecoveredPath(), ec);
        SyncFolder(path);
        if (ec || !PutRecoveredInPlace()) {
            result = OpenResult::Unavailable;
            writable = false;
            return;
        }
        recovered = rows.size();
        Log::Error("[Error] KeyValueStore \"" + path + "\": damaged, kept at \"" + target + "\"; " +
                   std::to_string(recovered) + " readable rows copied into a new store");
        if (OpenAndLoad(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != Fault::None) values.clear();
    }

    void Put(const std::string& _key, Value _v) {
        auto [it, added] = values.try_emplace(_key);
        if (!added && it->second == _v) return;
        pending[_key] = _v;
        it->second = std::move(_v);
    }

    const Value* Find(const std::string& _key) const {
        auto it = values.find(_key);
        return it == values.end() ? nullptr : &it->second;
    }

    // A read-only connection makes the -wal and -shm files with the read-only file's mode; once the
    // store file can be written again, they must be too, or every writer stays read-only.
    void MatchSharedMemoryMode() const {
        struct stat st {};
        if (::access(path.c_str(), W_OK) != 0 || ::stat(path.c_str(), &st) != 0) return;
        for (const char* ext : {"-wal", "-shm"}) {
            const std::string side = path + ext;
            if (::access(side.c_str(), F_OK) == 0 && ::access(side.c_str(), W_OK) != 0)
                ::chmod(side.c_str(), st.st_mode & 0777);
        }
    }

    bool Fail(const std::string& _what) {
        Error(_what);
        ++failed;
        Close(true);
        return false;
    }

    bool Flush() {
        if (!writable) {
            Error("the file was never read, so nothing is written over it; changes kept in memory");
            ++failed;
            return false;
        }
        if (pending.empty() && !clearAll) {
            lastRows = 0;
            return true;
        }
        // A failed flush closed the file: open it afresh, so a fault that has passed (a full disk, a
        // file made writable again) no longer blocks the save.
        if (!db || readOnly) {
            Close(true);
            MatchSharedMemoryMode();
            if (Connect(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) != Fault::None) {
                ++failed;
                Log::Error("[Error] KeyValueStore \"" + path +
                           "\": cannot open for writing, changes kept for the next try");
                return false;
            }
            if (readOnly) return Fail("the file or its folder is read-only, changes kept for the next try");
        }
        if (Exec("BEGIN IMMEDIATE") != SQLITE_OK) return Fail("cannot begin the flush, changes kept for the next try");
        bool ok = true;
        // what failed, read before the statements are finalized (finalizing one that ran well clears it)
        std::string why;
        if (clearAll) ok = Exec("DELETE FROM kv") == SQLITE_OK;
        {
            // Deletions first, then the rows to write in key order and many to a statement: each row lands next to
            // the one before in the key index, and one statement's setup and end serve a whole batch of rows.
            std::vector<const PendingRows::value_type*> puts;
            puts.reserve(pending.size());
            Statement del(db, "DELETE FROM kv WHERE key = ?1");
            ok = ok && del.stmt;
            for (auto it = pending.begin(); ok && it != pending.end(); ++it) {
                if (it->second) {
                    puts.push_back(&*it);
                    continue;
                }
                sqlite3_reset(del.stmt);
                sqlite3_bind_text(del.stmt, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_STATIC);
                ok = sqlite3_step(del.stmt) == SQLITE_DONE;
            }
            std::sort(puts.begin(), puts.end(), [](const auto* _a, const auto* _b) { return _a->first < _b->first; });
            constexpr size_t kBatch = 64;
            auto prepare = [&](size_t _rows) {
                std::string sql = "INSERT OR REPLACE INTO kv (key, type, value) VALUES (?, ?, ?)";
                for (size_t i = 1; i < _rows; ++i)
                    sql += ", (?, ?, ?)";
                return std::make_unique<Statement>(db, sql.c_str());
            };
            std::unique_ptr<Statement> batch = ok && puts.size() >= kBatch ? prepare(kBatch) : nullptr;
            std::unique_ptr<Statement> single = ok && puts.size() % kBatch ? prepare(1) : nullptr;
            for (size_t at = 0; ok && at < puts.size();) {
                const size_t rows = puts.size() - at >= kBatch ? kBatch : 1;
                sqlite3_stmt* s = rows == kBatch ? batch->stmt : single->stmt;
                ok = s != nullptr;
                if (!ok) break;
                sqlite3_reset(s);
                for (size_t r = 0; r < rows; ++r, ++at) {
                    const std::string& key = puts[at]->first;
                    const Value& v = *puts[at]->second;
                    const int col = static_cast<int>(r * 3);
                    sqlite3_bind_text(s, col + 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
                    sqlite3_bind_int(s, col + 2, static_cast<int>(v.type));
                    if (v.type == ValueType::Float)
                        sqlite3_bind_double(s, col + 3, v.f);
                    else if (v.type == ValueType::Text)
                        sqlite3_bind_text(s, col + 3, v.s.data(), static_cast<int>(v.s.size()), SQLITE_STATIC);
                    else
                        sqlite3_bind_int64(s, col + 3, v.i);
                }
                ok = sqlite3_step(s) == SQLITE_DONE;
            }
            if (!ok) why = sqlite3_errmsg(db);
        }
        if (ok) ok = Exec("COMMIT") == SQLITE_OK;
        if (!ok) {
            if (why.empty()) why = sqlite3_errmsg(db);
            Exec("ROLLBACK");
            Log::Error("[Error] KeyValueStore \"" + path + "\": flush failed, changes kept for the next try: " + why);
            ++failed;
            Close(true);
            return false;
        }
        lastRows = pending.size();
        pending.clear();
        clearAll = false;
        failed = 0;
        return true;
    }
};

KeyValueStore::KeyValueStore(const std::string& _filePath, int _busyTimeoutMs) : mImpl(std::make_unique<Impl>()) {
    fs::path p(_filePath);
    if (!p.has_parent_path()) p = fs::path(DataFolder()) / p;
    Impl& m = *mImpl;
    m.path = p.string();
    m.busyMs = _busyTimeoutMs;
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    if (m.FinishInterruptedRecovery()) return;
    m.hadRecord = HasContent(m.path);
    m.MatchSharedMemoryMode();
    switch (m.OpenAndLoad(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
    case Fault::None:
        if (m.readOnly) {
            m.result = OpenResult::ReadOnly;
            Log::Error("[Error] KeyValueStore \"" + m.path + "\": the file is read-only, progress cannot be saved");
        }
        return;
    case Fault::Busy:
        // Never a reason to move the file: another program holds it, and it still has the record.
        m.result = OpenResult::Locked;
        m.writable = false;
        m.values.clear();
        Log::Error("[Error] KeyValueStore \"" + m.path + "\": locked by another program; left untouched");
        return;
    case Fault::Damaged:
        m.MoveAsideAndRecover();
        return;
    case Fault::Other:
        break;
    }
    // Cannot be opened for writing (a read-only folder, missing rights): read what is there, if anything.
    m.values.clear();
    if (m.hadRecord && m.OpenAndLoad(SQLITE_OPEN_READONLY) == Fault::None) {
        m.readOnly = true;
        m.result = OpenResult::ReadOnly;
        Log::Error("[Error] KeyValueStore \"" + m.path + "\": opened read-only, progress cannot be saved");
        return;
    }
    m.values.clear();
    m.Close(false);
    m.result = OpenResult::Unavailable;
    m.writable = !m.hadRecord;
    Log::Error("[Error] KeyValueStore \"" + m.path + "\": cannot be opened; " +
               (m.hadRecord ? "left untouched, nothing loaded" : "changes kept in memory"));
}

KeyValueStore::~KeyValueStore() {
    if (mImpl && !mImpl->pending.empty())
        Log::Warning("KeyValueStore \"" + mImpl->path + "\": closed with " + std::to_string(mImpl->pending.size()) +
                     " unflushed changes");
}

bool KeyValueStore::isOpen() const { return mImpl->db != nullptr; }
KeyValueStore::OpenResult KeyValueStore::openResult() const { return mImpl->result; }
const std::string& KeyValueStore::path() const { return mImpl->path; }
const std::string& KeyValueStore::movedAsidePath() const { return mImpl->aside; }
size_t KeyValueStore::recoveredRows() const { return mImpl->recovered; }
bool KeyValueStore::lostRecord() const {
    switch (mImpl->result) {
    case OpenResult::Damaged:
    case OpenResult::Locked:
        return true;
    case OpenResult::Unavailable:
        return mImpl->hadRecord;
    default:
        return false;
    }
}
size_t KeyValueStore::lastFlushRows() const { return mImpl->lastRows; }
int KeyValueStore::failedFlushes() const { return mImpl->failed; }

// Reads of a key stored with another type: int32 and int64 read each other when the value fits;
// every other mismatch gives the default.
int32_t KeyValueStore::GetInt(const std::string& _key, int32_t _default) const {
    const Value* v = mImpl->Find(_key);
    if (!v || (v->type != ValueType::Int && v->type != ValueType::Int64)) return _default;
    if (v->i < INT32_MIN || v->i > INT32_MAX) return _default;
    return static_cast<int32_t>(v->i);
}

float KeyValueStore::GetFloat(const std::string& _key, float _default) const {
    const Value* v = mImpl->Find(_key);
    return v && v->type == ValueType::Float ? static_cast<float>(v->f) : _default;
}

bool KeyValueStore::GetBool(const std::string& _key, bool _default) const {
    const Value* v = mImpl->Find(_key);
    return v && v->type == ValueType::Bool ? v->i != 0 : _default;
}

std::string KeyValueStore::GetString(const std::string& _key, const std::string& _default) const {
    const Value* v = mImpl->Find(_key);
    return v && v->type == ValueType::Text ? v->s : _default;
}

int64_t KeyValueStore::GetInt64(const std::string& _key, int64_t _default) const {
    const Value* v = mImpl->Find(_key);
    return v && (v->type == ValueType::Int64 || v->type == ValueType::Int) ? v->i : _default;
}

void KeyValueStore::SetInt(const std::string& _key, int32_t _v) { mImpl->Put(_key, {ValueType::Int, _v, 0, {}}); }
void KeyValueStore::SetFloat(const std::string& _key, float _v) { mImpl->Put(_key, {ValueType::Float, 0, _v, {}}); }
void KeyValueStore::SetBool(const std::string& _key, bool _v) {
    mImpl->Put(_key, {ValueType::Bool, _v ? 1 : 0, 0, {}});
}
void KeyValueStore::SetString(const std::string& _key, const std::string& _v) {
    mImpl->Put(_key, {ValueType::Text, 0, 0, _v});
}
void KeyValueStore::SetInt64(const std::string& _key, int64_t _v) { mImpl->Put(_key, {ValueType::Int64, _v, 0, {}}); }

bool KeyValueStore::HasKey(const std::string& _key) const { return mImpl->values.count(_key) != 0; }

void KeyValueStore::DeleteKey(const std::string& _key) {
    // Everything on disk was loaded at open, so a key absent from memory has nothing to delete.
    if (mImpl->values.erase(_key) == 0) return;
    mImpl->pending[_key] = std::nullopt;
}

void KeyValueStore::DeleteAll() {
    mImpl->values.clear();
    mImpl->pending.clear();
    mImpl->clearAll = true;
}

bool KeyValueStore::Flush() { return mImpl->Flush(); }

size_t KeyValueStore::PendingCount() const { return mImpl->pending.size() + (mImpl->clearAll ? 1 : 0); }

std::string KeyValueStore::DataFolder() {
    std::string folder = DataFolderOverride();
    if (folder.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        // Relative XDG paths are to be ignored.
        if (xdg && xdg[0] == '/')
            folder = std::string(xdg) + "/mergerealm";
        else if (home && home[0])
            folder = std::string(home) + "/.local/share/mergerealm";
        else
            folder = "mergerealm-data";
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) Log::Error("[Error] KeyValueStore: cannot create the data folder \"" + folder + "\": " + ec.message());
    return folder;
}

void KeyValueStore::SetDataFolder(const std::string& _folder) { DataFolderOverride() = _folder; }

KeyValueStore& KeyValueStore::Default() {
    auto& s = DefaultStore();
    if (!s) s = std::make_unique<KeyValueStore>((fs::path(DataFolder()) / "save.db").string());
    return *s;
}

KeyValueStore* KeyValueStore::DefaultIfOpened() { return DefaultStore().get(); }

void KeyValueStore::CloseDefault() { DefaultStore().reset(); }

} // namespace engine
