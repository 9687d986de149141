#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/util/Vector.h"
#include "hub/SingletonBase.h"
#include "services/GameServiceMessage.h"

namespace engine {
class GameObject;
}
class ExceptionWindow;
class GameServiceBoardWindow;
class SavedGamePicker;

// The game's front of the game service: sign-in (once per run), leaderboards, achievements, the cloud save and
// load of the player record, and the real-time room with its magic messages.
class GameServiceManager : public SingletonBase<GameServiceManager> {
public:
    // A cloud save or load is over; false when it failed or nothing was chosen. A load that succeeds reloads
    // the main screen instead.
    using Callback = std::function<void(bool _ok)>;

    ~GameServiceManager() override;

    // --- room constants and state ---
    static constexpr int MinOpponents = 1;
    static constexpr int MaxOpponents = 1;
    static constexpr int GameVariant = 0;
    bool RoomLoadedSuccess = false;
    bool RoomLoaded = false;
    bool PeerConnected = false;
    bool mShowingWaitingRoom = false;
    std::optional<std::string> mIncomingInvitation;
    int32_t mParticipantNum = 0;

    bool isLogin = false;
    Callback m_Callback;

    // Once per run, from the hub's start-up.
    void Init();
    void InitValue();
    bool isInitialized() const { return mInitialized; }

    // --- sign-in, scores, achievements ---
    void Login();
    void PostRankScore(const std::string& _id, int32_t _value);
    void PostRankScore(const std::string& _id, int64_t _value);
    void PostArchievement(const std::string& _id, double _progress);
    void PostIncrementalArchievement(const std::string& _id, int _steps);
    // Posts the leaderboard scores (five to nine, by the eras earned), then opens the leaderboards screen.
    void ShowLeaderboard();
    void ShowSpecificLeaderboard(const std::string& _id);
    void ShowArchievement();
    [[nodiscard]] std::string GetUserID() const;
    void Logout();
    // The leaderboards ShowLeaderboard posts, with their values, in posting order.
    [[nodiscard]] std::vector<std::pair<std::string, int32_t>> LeaderboardScores() const;
    int signInRequests() const { return mSignInRequests; }

    // --- cloud save and load ---
    void SaveGame(Callback _callback);
    void LoadGameData(Callback _callback);
    void AutoSave();
    // The file name of a new slot: "SaveGame_" and the time as a file time.
    [[nodiscard]] static std::string NewSlotName();
    // 100-nanosecond intervals since 1 January 1601, UTC.
    [[nodiscard]] static int64_t FileTimeNow();
    // The played time a save into _slot commits: one tick (100 ns) more than the slot holds.
    [[nodiscard]] static int64_t NextPlayedTime(const std::string& _slot);
    engine::Ref<SavedGamePicker> picker;
    // The result message of the last save or load, when one was shown.
    [[nodiscard]] ExceptionWindow* messageWindow() const { return mMessage.get(); }
    engine::Ref<GameServiceBoardWindow> boardWindow;

    // --- real-time room ---
    void CreateQuickGame();
    void inviteFriendGame();
    void AcceptFromInbox();
    void GetInvitation();
    void OnInvitationReceived(const std::string& _invite, bool _autoAccept);
    void GetAllInvitations();
    void GetConnectedParticipants();
    [[nodiscard]] std::string GetMyID() const;
    void LeaveRoom();
    void DebugRoomView();
    void ShowWaitScreen() {}
    void OnMatchStarted(bool, const std::string&) {}
    void OnRoomSetupProgress(float _percent);
    void OnRoomConnected(bool _success);
    void OnLeftRoom();
    void OnParticipantLeft(const std::string& _participant);
    void OnPeersConnected(const std::vector<std::string>& _ids);
    void OnPeersDisconnected(const std::vector<std::string>& _ids);
    // A message from the room: checked, then a valid cast in a PvP battle that plays is cast as the enemy's.
    void OnRealTimeMessageReceived(bool _reliable, const std::string& _senderId, const std::vector<uint8_t>& _bytes);
    void SendMessageToAll(GameServiceMessageType _kind, engine::Vector3 _position);
    std::vector<uint8_t> SendMessage(GameServiceMessageType _kind, engine::Vector3 _position);
    void SetSpawnPos();
    engine::Routine SetSpawnPosCal();

    void OnDestroy() override;

private:
    engine::Routine ReadyLog();
    void Log(const std::string& _line) const;
    // Where the service's screens go: a canvas of their own over the scene's windows.
    engine::GameObject* ScreenCanvas();
    void ShowMessage(int _textKey, const char* _fallback);
    void OpenPicker(const std::string& _title, bool _allowCreate, std::function<void(std::optional<std::string>)> _cb);
    void Finish(bool _ok);

    void OnSaveGameSelected(std::optional<std::string> _slot);
    void OnSaveGameOpened(bool _ok, const std::string& _slot);
    [[nodiscard]] std::optional<std::vector<uint8_t>> ObjectToBytes();
    void SaveGame(const std::string& _slot, const std::vector<uint8_t>& _bytes, int64_t _playedTime);
    void OnSaveWritten(bool _ok);
    void OpenedLoadGameData(std::optional<std::string> _slot);
    void OpenSavedGame(const std::string& _fileName);
    void OnSavedGameOpened(bool _ok, const std::string& _slot);
    void SavedGameDataLoad(bool _ok, const std::vector<uint8_t>& _bytes);
    bool BytesToObject(const std::vector<uint8_t>& _bytes);
    // Save and load are built for the store that carries the game service.
    [[nodiscard]] static bool ServiceStore();
    void ResetRoom();
    void OpenBoards(std::vector<std::string> _ids);

    bool mInitialized = false;
    bool mSignInPending = false;
    int mSignInRequests = 0;
    int mListener = 0;
    engine::Ref<engine::GameObject> mCanvas;
    engine::Ref<ExceptionWindow> mMessage;
};
