#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Persistent typed key-value store on SQLite. Changes stay in memory until Flush, which writes
// them all in one transaction (a killed process leaves every key at its old or its new value).
class KeyValueStore {
public:
    // What opening the file found.
    enum class OpenResult {
        Opened,      // read cleanly (or a new file)
        ReadOnly,    // read, but the file cannot be written: every flush fails until it can
        Damaged,     // not a store, corrupt or without its table: kept aside (with its -wal and -shm),
                     // and a new store holding every row it still had put in its place once complete
        Locked,      // held by another program past the busy timeout: left untouched, nothing loaded
        Unavailable, // cannot be opened at all (folder, permissions, I/O): left untouched, nothing loaded
    };

    // Opens (or creates) the store file "<folder>/<fileName>". The folder comes from
    // DataFolder() unless given. A busy file is waited for up to _busyTimeoutMs.
    explicit KeyValueStore(const std::string& _filePath, int _busyTimeoutMs = 5000);
    // Does not flush: unflushed changes are dropped with a warning.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool isOpen() const;
    OpenResult openResult() const;
    const std::string& path() const;
    // Damaged: where the old file was kept, and how many of its rows were copied into the new store.
    const std::string& movedAsidePath() const;
    size_t recoveredRows() const;
    // True when the record the file held did not load whole (Damaged, Locked, or Unavailable over an
    // existing file).
    bool lostRecord() const;

    // Each key keeps the type it was last set with. A get of another type gives the default,
    // except that int32 and int64 read each other when the value fits.
    int32_t GetInt(const std::string& _key, int32_t _default = 0) const;
    float GetFloat(const std::string& _key, float _default = 0) const;
    bool GetBool(const std::string& _key, bool _default = false) const;
    std::string GetString(const std::string& _key, const std::string& _default = "") const;
    int64_t GetInt64(const std::string& _key, int64_t _default = 0) const;

    // A set to the value the key already holds changes nothing and leaves nothing to write.
    void SetInt(const std::string& _key, int32_t _v);
    void SetFloat(const std::string& _key, float _v);
    void SetBool(const std::string& _key, bool _v);
    void SetString(const std::string& _key, const std::string& _v);
    void SetInt64(const std::string& _key, int64_t _v);

    bool HasKey(const std::string& _key) const;
    void DeleteKey(const std::string& _key);
    void DeleteAll();
    // Writes every pending change in one transaction. False (and an error log line) on failure;
    // the pending changes are kept and the file is opened afresh for the next try. A store whose
    // file was never read (Locked, Unavailable) never writes over it.
    bool Flush();
    size_t PendingCount() const;
    // Rows the last successful flush wrote (0 when nothing had changed).
    size_t lastFlushRows() const;
    // Flushes that failed in a row since the last one that worked.
    int failedFlushes() const;

    // The game's data folder: --data-dir / SetDataFolder, else $XDG_DATA_HOME/<app>, else
    // ~/.local/share/<app>. Created on demand.
    static std::string DataFolder();
    static void SetDataFolder(const std::string& _folder);
    // The store the game uses ("<DataFolder>/save.db"), opened on first use.
    static KeyValueStore& Default();
    // The default store when it is open already, else nullptr (never opens it).
    static KeyValueStore* DefaultIfOpened();
    static void CloseDefault();

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

} // namespace engine
