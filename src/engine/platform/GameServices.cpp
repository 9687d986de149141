/*
 * Plays the part of an online game service with local files and delayed callbacks. Scores and
 * achievement progress live in maps that Load fills from one JSON file on first use and Save
 * writes back whole, while saved games are separate files read from disk when asked for. Methods
 * that take a callback answer through Deferred, so the caller gets control back before its
 * callback runs. Being signed in is required to report scores and progress, and being in a room to
 * send messages; saved games need neither.
 */
#include "engine/platform/GameServices.h"
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include "engine/platform/Deferred.h"
#include "engine/platform/NetworkTime.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
struct ServiceState {
    bool loaded = false;
    bool signedIn = false;
    std::map<std::string, int64_t> scores;
    std::map<std::string, double> progress;
    GameServices::PickerHook picker;
    bool inRoom = false;
    std::map<int, GameServices::Listener> listeners;
    int nextListener = 1;
    std::string participant = "local";
    bool readsFail = false;
};
ServiceState& State() {
    static auto* s = new ServiceState();
    return *s;
}

std::string StatePath() { return KeyValueStore::DataFolder() + "/gameservices.json"; }

void Load() {
    auto& s = State();
    if (s.loaded) return;
    // Set before reading, so a missing or malformed file is not tried again until Reset.
    s.loaded = true;
    std::ifstream in(StatePath());
    if (!in) return;
    try {
        auto doc = nlohmann::json::parse(in);
        // Kept in locals: items() of a temporary would outlive it.
        const auto boards = doc.value("leaderboards", nlohmann::json::object());
        const auto achievements = doc.value("achievements", nlohmann::json::object());
        // Entries of another type are skipped one by one: a score stored as 12.5 is dropped and
        // the rest are kept.
        for (auto& [k, v] : boards.items())
            if (v.is_number_integer()) s.scores[k] = v.get<int64_t>();
        for (auto& [k, v] : achievements.items())
            if (v.is_number()) s.progress[k] = v.get<double>();
    } catch (const std::exception& e) {
        Log::Error("[Error] game service file " + StatePath() + " is malformed (" + e.what() + "); starting empty");
        s.scores.clear();
        s.progress.clear();
    }
}

bool Save() {
    // Load has to run first. Both maps are written in full, so saving before loading would replace
    // the stored file and lose what it held.
    auto& s = State();
    nlohmann::json doc;
    doc["leaderboards"] = s.scores;
    doc["achievements"] = s.progress;
    std::string text = doc.dump(2);
    return GameServices::WriteFileAtomically(StatePath(), std::vector<uint8_t>(text.begin(), text.end()));
}

// A valid name has no dot or slash, so it stays a single file name inside SlotFolder and the
// endings added to it cannot mix up two slots. "level-2" passes; "a/b", "a.b" and an empty name do
// not.
bool ValidSlot(const std::string& _slot) {
    if (_slot.empty() || _slot.size() > 64) return false;
    return std::all_of(_slot.begin(), _slot.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; });
}

fs::path SlotFolder() { return fs::path(KeyValueStore::DataFolder()) / "savedgames"; }

constexpr int kSlotOpenFrames = 20;

// The ending goes after the whole file name: slot "a" has its metadata in a.bin.meta, and its
// conflicting version has its own in a.conflict.meta.
std::string MetaPath(const std::string& _bytesPath) { return _bytesPath + ".meta"; }
std::string ConflictPath(const std::string& _slot) { return (SlotFolder() / (_slot + ".conflict")).string(); }

std::optional<std::vector<uint8_t>> ReadFile(const std::string& _path) {
    std::ifstream in(_path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::vector<uint8_t> MetaBytes(const GameServices::SlotMeta& _meta) {
    nlohmann::json doc;
    doc["description"] = _meta.description;
    doc["playedTime"] = _meta.playedTime;
    const std::string text = doc.dump(2);
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::optional<GameServices::SlotMeta> ReadMeta(const std::string& _path) {
    auto bytes = ReadFile(_path);
    if (!bytes) return std::nullopt;
    try {
        auto doc = nlohmann::json::parse(bytes->begin(), bytes->end());
        GameServices::SlotMeta meta;
        // A missing field or one of the wrong type keeps its default, so metadata without a played
        // time counts as 0 in a conflict.
        if (doc.contains("description") && doc["description"].is_string())
            meta.description = doc["description"].get<std::string>();
        if (doc.contains("playedTime") && doc["playedTime"].is_number_integer())
            meta.playedTime = doc["playedTime"].get<int64_t>();
        return meta;
    } catch (const std::exception& e) {
        Log::Error("[Error] saved game metadata " + _path + " is malformed (" + e.what() + ")");
        return std::nullopt;
    }
}

void Answer(std::function<void(bool)> _cb, bool _ok) {
    if (_cb) Deferred::Post(1, [cb = std::move(_cb), _ok]() { cb(_ok); });
}
} // namespace

void GameServices::SignIn(std::function<void(bool)> _callback) {
    Deferred::Post(2, [cb = std::move(_callback)]() {
        auto& s = State();
        // Checked when the posted call runs, two frames after SignIn, so the network state at that
        // moment decides. Being offline then also ends an earlier sign-in.
        s.signedIn = NetworkTime::IsNetworkReachable();
        if (!s.signedIn) Log::Info("[GameServices] sign-in failed: offline");
        if (cb) cb(s.signedIn);
    });
}

bool GameServices::isSignedIn() { return State().signedIn; }
void GameServices::SignOut() { State().signedIn = false; }

void GameServices::ReportScore(const std::string& _board, int64_t _score, std::function<void(bool)> _callback) {
    if (!State().signedIn || _board.empty()) {
        Log::Info("[GameServices] score for \"" + _board + "\" not reported (signed out or no board)");
        Answer(std::move(_callback), false);
        return;
    }
    Load();
    auto& best = State().scores;
    auto it = best.find(_board);
    bool ok = true;
    // A board without an entry takes its first score whatever the value, even -5. After 500, a
    // report of 400 writes nothing and still answers true.
    if (it == best.end() || _score > it->second) {
        best[_board] = _score;
        ok = Save();
    }
    Answer(std::move(_callback), ok);
}

std::optional<int64_t> GameServices::BestScore(const std::string& _board) {
    Load();
    auto it = State().scores.find(_board);
    if (it == State().scores.end()) return std::nullopt;
    return it->second;
}

void GameServices::ReportProgress(const std::string& _achievement, double _percent,
                                  std::function<void(bool)> _callback) {
    if (!State().signedIn || _achievement.empty()) {
        Log::Info("[GameServices] progress for \"" + _achievement + "\" not reported (signed out or no id)");
        Answer(std::move(_callback), false);
        return;
    }
    Load();
    // NaN is turned into 0 first because clamp would pass it through, and once it was stored no
    // later progress would compare greater than it. 130 becomes 100, the value IsUnlocked looks
    // for.
    double p = std::isnan(_percent) ? 0.0 : std::clamp(_percent, 0.0, 100.0);
    auto& prog = State().progress;
    bool ok = true;
    auto it = prog.find(_achievement);
    if (it == prog.end() || p > it->second) {
        prog[_achievement] = p;
        ok = Save();
    }
    Answer(std::move(_callback), ok);
}

double GameServices::Progress(const std::string& _achievement) {
    Load();
    auto it = State().progress.find(_achievement);
    return it == State().progress.end() ? 0.0 : it->second;
}

bool GameServices::IsUnlocked(const std::string& _achievement) { return Progress(_achievement) >= 100.0; }

bool GameServices::WriteFileAtomically(const std::string& _path, const std::vector<uint8_t>& _bytes) {
    std::error_code ec;
    fs::path target(_path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // Placed beside the target so that both are in one folder; a rename cannot be relied on to
    // work across file systems.
    std::string tmp = _path + ".tmp";
    {
        FILE* f = std::fopen(tmp.c_str(), "wb");
        if (!f) {
            Log::Error("[Error] cannot write " + tmp);
            return false;
        }
        bool ok = _bytes.empty() || std::fwrite(_bytes.data(), 1, _bytes.size(), f) == _bytes.size();
        // The call stands left of ok so that it runs even after an earlier failure; the file has
        // to be closed in any case. Buffered bytes may fail only at the flush or the close, so all
        // three results count.
        ok = std::fflush(f) == 0 && ok;
        ok = std::fclose(f) == 0 && ok;
        if (!ok) {
            Log::Error("[Error] writing " + tmp + " failed");
            fs::remove(tmp, ec);
            return false;
        }
    }
    // rename replaces the old file in one step: a reader sees the old or the new bytes, never a mix.
    fs::rename(tmp, target, ec);
    if (ec) {
        // Logged before the clean-up, because remove puts its own result into ec.
        Log::Error("[Error] cannot replace " + _path + ": " + ec.message());
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

std::string GameServices::SlotPath(const std::string& _slot) { return (SlotFolder() / (_slot + ".bin")).string(); }

bool GameServices::WriteSlot(const std::string& _slot, const std::vector<uint8_t>& _bytes) {
    if (!ValidSlot(_slot)) {
        Log::Error("[Error] saved game: bad slot name \"" + _slot + "\"");
        return false;
    }
    return WriteFileAtomically(SlotPath(_slot), _bytes);
}

std::optional<std::vector<uint8_t>> GameServices::ReadSlot(const std::string& _slot) {
    if (!ValidSlot(_slot)) {
        Log::Error("[Error] saved game: bad slot name \"" + _slot + "\"");
        return std::nullopt;
    }
    if (State().readsFail) return std::nullopt;
    return ReadFile(SlotPath(_slot));
}

bool GameServices::WriteSlot(const std::string& _slot, const std::vector<uint8_t>& _bytes, const SlotMeta& _meta) {
    if (!WriteSlot(_slot, _bytes)) return false;
    // The bytes have gone first. If the metadata then fails, the answer is false although the new
    // bytes are already in place.
    return WriteFileAtomically(MetaPath(SlotPath(_slot)), MetaBytes(_meta));
}

std::optional<GameServices::SlotMeta> GameServices::ReadSlotMeta(const std::string& _slot) {
    if (!ValidSlot(_slot)) return std::nullopt;
    return ReadMeta(MetaPath(SlotPath(_slot)));
}

bool GameServices::WriteConflictingVersion(const std::string& _slot, const std::vector<uint8_t>& _bytes,
                                           const SlotMeta& _meta) {
    if (!ValidSlot(_slot)) return false;
    const std::string path = ConflictPath(_slot);
    return WriteFileAtomically(path, _bytes) && WriteFileAtomically(MetaPath(path), MetaBytes(_meta));
}

bool GameServices::HasConflictingVersion(const std::string& _slot) {
    std::error_code ec;
    return ValidSlot(_slot) && fs::exists(ConflictPath(_slot), ec);
}

void GameServices::OpenSlot(const std::string& _slot, std::function<void(bool)> _callback) {
    if (!ValidSlot(_slot)) {
        Log::Error("[Error] saved game: bad slot name \"" + _slot + "\"");
        Answer(std::move(_callback), false);
        return;
    }
    // A round trip to the service: long enough for a waiting panel to be seen.
    Deferred::Post(kSlotOpenFrames, [_slot, cb = std::move(_callback)]() {
        bool ok = true;
        if (HasConflictingVersion(_slot)) {
            const std::string other = ConflictPath(_slot);
            // A slot without readable metadata counts as played for 0 ticks, so a readable
            // conflicting version with a time above 0 wins over it.
            const int64_t mine = ReadMeta(MetaPath(SlotPath(_slot))).value_or(SlotMeta{}).playedTime;
            const std::optional<SlotMeta> theirs = ReadMeta(MetaPath(other));
            auto bytes = ReadFile(other);
            std::error_code ec;
            // With 500 here and 700 there, the other version is written over the slot, metadata
            // included. With 500 on both sides nothing is written, ok stays true and the waiting
            // version is removed below.
            if (theirs && bytes && theirs->playedTime > mine) ok = WriteSlot(_slot, *bytes, *theirs);
            // A version that could not take the slot's place stays waiting for the next open.
            if (ok) {
                fs::remove(other, ec);
                fs::remove(MetaPath(other), ec);
            }
        }
        if (cb) cb(ok);
    });
}

void GameServices::SetReadsFail(bool _fail) { State().readsFail = _fail; }

bool GameServices::DeleteSlot(const std::string& _slot) {
    if (!ValidSlot(_slot)) return false;
    std::error_code ec;
    fs::remove(MetaPath(SlotPath(_slot)), ec);
    fs::remove(ConflictPath(_slot), ec);
    fs::remove(MetaPath(ConflictPath(_slot)), ec);
    // The answer tells whether the bytes file was there and got removed; the side files do not
    // change it.
    return fs::remove(SlotPath(_slot), ec);
}

std::vector<std::string> GameServices::ListSlots() {
    std::vector<std::pair<fs::file_time_type, std::string>> found;
    std::error_code ec;
    // With ec, a missing folder gives an empty list instead of an exception.
    for (auto& e : fs::directory_iterator(SlotFolder(), ec)) {
        // Metadata, conflicting versions and temporary files end in .meta, .conflict and .tmp, so
        // comparing the last extension leaves only the slots' bytes.
        if (!e.is_regular_file() || e.path().extension() != ".bin") continue;
        found.push_back({e.last_write_time(ec), e.path().stem().string()});
    }
    std::sort(found.begin(), found.end(), [](auto& _a, auto& _b) { return _a.first > _b.first; });
    std::vector<std::string> out;
    for (auto& f : found)
        out.push_back(f.second);
    return out;
}

void GameServices::ShowSavedGames(bool _allowCreate, std::function<void(std::optional<std::string>)> _callback) {
    Deferred::Post(2, [_allowCreate, cb = std::move(_callback)]() {
        auto slots = ListSlots();
        std::optional<std::string> choice;
        // An installed hook has the last word: if it returns nullopt, the default choice is not
        // tried. "slot1" is only a name at this point; no file is made for it here.
        if (State().picker)
            choice = State().picker(slots, _allowCreate);
        else if (!slots.empty())
            choice = slots.front();
        else if (_allowCreate)
            choice = "slot1";
        if (choice && !ValidSlot(*choice)) {
            Log::Error("[Error] saved game picker: bad slot name \"" + *choice + "\"");
            choice.reset();
        }
        if (cb) cb(choice);
    });
}

void GameServices::SetPickerHook(PickerHook _hook) { State().picker = std::move(_hook); }

void GameServices::CreateRoom(std::function<void(bool)> _callback) {
    Deferred::Post(2, [cb = std::move(_callback)]() {
        State().inRoom = NetworkTime::IsNetworkReachable();
        if (cb) cb(State().inRoom);
    });
}

bool GameServices::isInRoom() { return State().inRoom; }
void GameServices::LeaveRoom() { State().inRoom = false; }

bool GameServices::SendMessage(const std::vector<uint8_t>& _data, bool) {
    if (!State().inRoom) return false;
    // The bytes are copied because the caller's vector may be gone by the next frame. The true
    // returned below means queued, not delivered.
    Deferred::Post(1, [data = _data]() {
        auto& s = State();
        // Leaving the room before delivery drops the message.
        if (!s.inRoom) return;
        // A listener may remove itself or others while messages are delivered.
        auto snapshot = s.listeners;
        // Looking the id up again skips a listener removed earlier in this same delivery. One
        // added during it waits for the next message, as the snapshot does not hold it.
        for (auto& [id, l] : snapshot)
            if (s.listeners.count(id) && l) l(s.participant, data);
    });
    return true;
}

int GameServices::AddListener(Listener _listener) {
    // Ids count up from 1 and are not handed out again before Reset, so a late RemoveListener does
    // not hit a newer listener.
    int id = State().nextListener++;
    State().listeners[id] = std::move(_listener);
    return id;
}

void GameServices::RemoveListener(int _id) { State().listeners.erase(_id); }
const std::string& GameServices::localParticipant() { return State().participant; }

// The files stay as they are. Calls already queued in Deferred stay too and will run against the
// fresh state.
void GameServices::Reset() { State() = ServiceState(); }

} // namespace engine
