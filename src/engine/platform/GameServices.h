#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Stand-in game service kept in the data folder: local sign-in, best leaderboard scores and
// achievement progress (gameservices.json), saved-game slots (savedgames/<slot>.bin, each written to a
// temporary file and renamed over the old one, so a slot is always whole), and a loopback real-time
// room. Answers come on the game thread a frame or more later; offline, sign-in fails.
class GameServices {
public:
    static void SignIn(std::function<void(bool _ok)> _callback);
    static bool isSignedIn();
    static void SignOut();

    // Keeps the best (highest) score of a board. Fails while signed out.
    static void ReportScore(const std::string& _board, int64_t _score, std::function<void(bool)> _callback = {});
    // nullopt before the first score.
    static std::optional<int64_t> BestScore(const std::string& _board);
    // Progress 0..100 (clamped); it never goes down; 100 unlocks. Fails while signed out.
    static void ReportProgress(const std::string& _achievement, double _percent,
                               std::function<void(bool)> _callback = {});
    static double Progress(const std::string& _achievement);
    static bool IsUnlocked(const std::string& _achievement);

    // --- saved games (slot names: letters, digits, '-' and '_') ---
    // What the service keeps beside a slot's bytes: its description and the played time that settles a
    // conflict (in 100-nanosecond ticks).
    struct SlotMeta {
        std::string description;
        int64_t playedTime = 0;
    };
    static bool WriteSlot(const std::string& _slot, const std::vector<uint8_t>& _bytes);
    // The bytes, then the metadata ("<slot>.meta"), each through a temporary file and a rename.
    static bool WriteSlot(const std::string& _slot, const std::vector<uint8_t>& _bytes, const SlotMeta& _meta);
    // nullopt for a slot written without metadata, or one that does not exist.
    static std::optional<SlotMeta> ReadSlotMeta(const std::string& _slot);
    // Another device's version of a slot that the service has not reconciled yet ("<slot>.conflict").
    static bool WriteConflictingVersion(const std::string& _slot, const std::vector<uint8_t>& _bytes,
                                        const SlotMeta& _meta);
    static bool HasConflictingVersion(const std::string& _slot);
    // Opens a slot (a third of a second later): a waiting conflicting version is settled first, the longer played
    // time wins (the stored version on a tie) and the other is dropped. A slot that does not exist yet opens
    // empty and comes into being at its first write. False for a bad name.
    static void OpenSlot(const std::string& _slot, std::function<void(bool _ok)> _callback);
    // Tests: every slot read fails as a lost connection would.
    static void SetReadsFail(bool _fail);
    static std::optional<std::vector<uint8_t>> ReadSlot(const std::string& _slot);
    static bool DeleteSlot(const std::string& _slot);
    // Newest first.
    static std::vector<std::string> ListSlots();
    static std::string SlotPath(const std::string& _slot);
    // The saved-game picker: answers with the chosen slot, or nullopt when the player leaves it.
    // By default it picks the newest slot, or (when _allowCreate) a new slot "slot1" when none exists.
    static void ShowSavedGames(bool _allowCreate, std::function<void(std::optional<std::string>)> _callback);
    using PickerHook =
        std::function<std::optional<std::string>(const std::vector<std::string>& _slots, bool _allowCreate)>;
    static void SetPickerHook(PickerHook _hook);

    // --- loopback real-time room: every message sent comes back to every listener a frame later ---
    using Listener = std::function<void(const std::string& _sender, const std::vector<uint8_t>& _data)>;
    static void CreateRoom(std::function<void(bool)> _callback);
    static bool isInRoom();
    static void LeaveRoom();
    static bool SendMessage(const std::vector<uint8_t>& _data, bool _reliable = true);
    static int AddListener(Listener _listener);
    static void RemoveListener(int _id);
    static const std::string& localParticipant();

    // Writes _bytes to _path through "<path>.tmp" and a rename; false (old file untouched) on failure.
    static bool WriteFileAtomically(const std::string& _path, const std::vector<uint8_t>& _bytes);
    // Forgets the in-memory state (the next call reads the data folder again).
    static void Reset();
};

} // namespace engine
