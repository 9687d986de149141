#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Persistent typed key-value store on SQLite. Changes stay in memory until Flush, which writes
// them all in one transaction (a killed process leaves every key at its old or its new value).
class KeyValueStore {
public:
    // Opens (or creates) the store file "<folder>/<fileName>". The folder comes from
    // DataFolder() unless given.
    // A file that is not a readable store is moved aside ("<file>.damaged-<time>") with an error
    // log line and a fresh store begun.
    explicit KeyValueStore(const std::string& _filePath);
    // Does not flush: unflushed changes are dropped with a warning.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool isOpen() const;

    // Each key keeps the type it was last set with. A get of another type gives the default,
    // except that int32 and int64 read each other when the value fits.
    int32_t GetInt(const std::string& _key, int32_t _default = 0) const;
    float GetFloat(const std::string& _key, float _default = 0) const;
    bool GetBool(const std::string& _key, bool _default = false) const;
    std::string GetString(const std::string& _key, const std::string& _default = "") const;
    int64_t GetInt64(const std::string& _key, int64_t _default = 0) const;

    void SetInt(const std::string& _key, int32_t _v);
    void SetFloat(const std::string& _key, float _v);
    void SetBool(const std::string& _key, bool _v);
    void SetString(const std::string& _key, const std::string& _v);
    void SetInt64(const std::string& _key, int64_t _v);

    bool HasKey(const std::string& _key) const;
    void DeleteKey(const std::string& _key);
    void DeleteAll();
    // Writes every pending change in one transaction. False (and an error log line) on failure;
    // the pending changes are kept for the next try.
    bool Flush();
    size_t PendingCount() const;

    // The game's data folder: --data-dir / SetDataFolder, else $XDG_DATA_HOME/<app>, else
    // ~/.local/share/<app>. Created on demand.
    static std::string DataFolder();
    static void SetDataFolder(const std::string& _folder);
    // The store the game uses ("<DataFolder>/save.db"), opened on first use.
    static KeyValueStore& Default();
    static void CloseDefault();

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

} // namespace engine
