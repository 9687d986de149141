#include "engine/storage/KeyValueStore.h"
#include "engine/util/Log.h"
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sqlite3.h>
#include <system_error>
#include <unordered_map>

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
};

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

} // namespace

struct KeyValueStore::Impl {
    std::string path;
    sqlite3* db = nullptr;
    std::unordered_map<std::string, Value> values;
    // Per key the value to write, or nullopt to delete it.
    std::unordered_map<std::string, std::optional<Value>> pending;
    bool clearAll = false;

    ~Impl() {
        if (db) sqlite3_close_v2(db);
    }

    void Error(const std::string& _what) const {
        std::string detail = db ? std::string(": ") + sqlite3_errmsg(db) : std::string();
        Log::Error("[Error] KeyValueStore \"" + path + "\": " + _what + detail);
    }

    bool Exec(const char* _sql) {
        char* msg = nullptr;
        int rc = sqlite3_exec(db, _sql, nullptr, nullptr, &msg);
        sqlite3_free(msg);
        return rc == SQLITE_OK;
    }

    // Opens the file and reads every row; false leaves db closed.
    bool OpenAndLoad() {
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            Error("cannot open");
            Close();
            return false;
        }
        sqlite3_busy_timeout(db, 5000);
        // WAL keeps the previous state whole until a commit is complete, so a kill mid-flush
        // leaves the last committed flush; FULL also makes each commit durable on power loss.
        if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL") ||
            !Exec("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)")) {
            Error("cannot prepare the store");
            Close();
            return false;
        }
        Statement q(db, "SELECT key, type, value FROM kv");
        if (!q.stmt) {
            Error("cannot read");
            Close();
            return false;
        }
        int rc;
        size_t skipped = 0;
        while ((rc = sqlite3_step(q.stmt)) == SQLITE_ROW) {
            const unsigned char* k = sqlite3_column_text(q.stmt, 0);
            int type = sqlite3_column_int(q.stmt, 1);
            if (!k || type < 1 || type > 5) {
                ++skipped;
                continue;
            }
            std::string key(reinterpret_cast<const char*>(k), static_cast<size_t>(sqlite3_column_bytes(q.stmt, 0)));
            Value v;
            v.type = static_cast<ValueType>(type);
            switch (v.type) {
            case ValueType::Float:
                v.f = sqlite3_column_double(q.stmt, 2);
                break;
            case ValueType::Text: {
                const unsigned char* t = sqlite3_column_text(q.stmt, 2);
                if (t)
                    v.s.assign(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(q.stmt, 2)));
                break;
            }
            default:
                v.i = sqlite3_column_int64(q.stmt, 2);
                break;
            }
            values[std::move(key)] = std::move(v);
        }
        if (rc != SQLITE_DONE) {
            Error("cannot read");
            values.clear();
            Close();
            return false;
        }
        if (skipped)
            Log::Warning("KeyValueStore \"" + path + "\": skipped " + std::to_string(skipped) + " damaged rows");
        return true;
    }

    void Close() {
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }

    void Put(const std::string& _key, Value _v) {
        pending[_key] = _v;
        values[_key] = std::move(_v);
    }

    const Value* Find(const std::string& _key) const {
        auto it = values.find(_key);
        return it == values.end() ? nullptr : &it->second;
    }

    bool Flush() {
        if (!db) {
            Error("not open, changes kept in memory");
            return false;
        }
        if (pending.empty() && !clearAll) return true;
        if (!Exec("BEGIN IMMEDIATE")) {
            Error("cannot begin the flush");
            return false;
        }
        bool ok = true;
        if (clearAll) ok = Exec("DELETE FROM kv");
        {
            Statement put(db, "INSERT OR REPLACE INTO kv (key, type, value) VALUES (?1, ?2, ?3)");
            Statement del(db, "DELETE FROM kv WHERE key = ?1");
            ok = ok && put.stmt && del.stmt;
            for (auto it = pending.begin(); ok && it != pending.end(); ++it) {
                const std::string& key = it->first;
                sqlite3_stmt* s = it->second ? put.stmt : del.stmt;
                sqlite3_reset(s);
                sqlite3_clear_bindings(s);
                sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
                if (it->second) {
                    const Value& v = *it->second;
                    sqlite3_bind_int(s, 2, static_cast<int>(v.type));
                    if (v.type == ValueType::Float)
                        sqlite3_bind_double(s, 3, v.f);
                    else if (v.type == ValueType::Text)
                        sqlite3_bind_text(s, 3, v.s.data(), static_cast<int>(v.s.size()), SQLITE_STATIC);
                    else
                        sqlite3_bind_int64(s, 3, v.i);
                }
                ok = sqlite3_step(s) == SQLITE_DONE;
            }
        }
        if (ok) ok = Exec("COMMIT");
        if (!ok) {
            Error("flush failed, changes kept for the next try");
            Exec("ROLLBACK");
            return false;
        }
        pending.clear();
        clearAll = false;
        return true;
    }
};

KeyValueStore::KeyValueStore(const std::string& _filePath) : mImpl(std::make_unique<Impl>()) {
    fs::path p(_filePath);
    if (!p.has_parent_path()) p = fs::path(DataFolder()) / p;
    mImpl->path = p.string();
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    if (mImpl->OpenAndLoad()) return;
    // A file that is not a readable store is moved aside (kept for recovery) and a fresh one begun,
    // so the game can keep saving.
    if (fs::exists(p, ec) && fs::file_size(p, ec) > 0) {
        std::string aside =
            mImpl->path + ".damaged-" + std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
        fs::rename(p, aside, ec);
        if (!ec) {
            fs::remove(mImpl->path + "-wal", ec);
            fs::remove(mImpl->path + "-shm", ec);
            Log::Error("[Error] KeyValueStore \"" + mImpl->path + "\": unreadable, moved to \"" + aside +
                       "\", starting empty");
            mImpl->OpenAndLoad();
        }
    }
}

KeyValueStore::~KeyValueStore() {
    if (mImpl && !mImpl->pending.empty())
        Log::Warning("KeyValueStore \"" + mImpl->path + "\": closed with " + std::to_string(mImpl->pending.size()) +
                     " unflushed changes");
}

bool KeyValueStore::isOpen() const { return mImpl->db != nullptr; }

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

void KeyValueStore::CloseDefault() { DefaultStore().reset(); }

} // namespace engine
