// The real-time room: joining and leaving, its listener, and the magic messages between the two devices.
#include <algorithm>
#include "engine/platform/GameServices.h"
#include "hub/DataManager.h"
#include "objects/FieldEvents.h"
#include "objects/MapSelecter.h"
#include "services/GameServiceManager.h"
#include "shell/SceneController.h"

namespace {
// Keeps the state of the real-time room and passes magic casts between the two players.
// CreateQuickGame, an invitation or an accepted invite asks the service for a room, and
// OnRoomConnected records the answer and counts participants; that count later decides the spawn
// side. Outgoing casts are built by SendMessage and sent by SendMessageToAll. Incoming ones reach
// OnRealTimeMessageReceived, which passes a cast to the battle's controller only after its checks
// on sender, content, battle and map. ResetRoom puts the shared flags back whenever the room is
// left.
DataManager* Hub() { return DataManager::IsAble() ? DataManager::Instance() : nullptr; }
const char* TrueFalse(bool _ok) { return _ok ? "True" : "False"; }
} // namespace

// Clears only the manager's own flags and does not leave the service's room; LeaveRoom does both.
// InitValue uses it for the starting state.
void GameServiceManager::ResetRoom() {
    RoomLoadedSuccess = false;
    RoomLoaded = false;
    PeerConnected = false;
    mShowingWaitingRoom = false;
    mIncomingInvitation.reset();
    mParticipantNum = 0;
}

void GameServiceManager::CreateQuickGame() {
    // A second match while in a room would ask the service for another one, so it stops here until
    // ResetRoom clears the flag.
    if (RoomLoaded) {
        Log("이미 매칭되었습니다.");
        return;
    }
    Log("퀵매칭");
    OnRoomSetupProgress(0);
    engine::Ref<GameServiceManager> self(this);
    engine::GameServices::CreateRoom([self](bool _ok) {
        if (self) self->OnRoomConnected(_ok);
    });
}

void GameServiceManager::inviteFriendGame() {
    Log("방 생성, 초대 화면 열기");
    // The stand-in has no friends to invite: the room opens as a quick match does.
    engine::Ref<GameServiceManager> self(this);
    engine::GameServices::CreateRoom([self](bool _ok) {
        if (self) self->OnRoomConnected(_ok);
    });
}

void GameServiceManager::AcceptFromInbox() { Log("초대장 표시"); }

void GameServiceManager::GetInvitation() { Log("초대 수락"); }

void GameServiceManager::OnInvitationReceived(const std::string& _invite, bool _autoAccept) {
    if (_autoAccept) {
        Log("즉시 수락");
        engine::Ref<GameServiceManager> self(this);
        engine::GameServices::CreateRoom([self](bool _ok) {
            if (self) self->OnRoomConnected(_ok);
        });
        return;
    }
    Log("수락 대기");
    // Only one invitation is kept; a newer one replaces it.
    mIncomingInvitation = _invite;
}

void GameServiceManager::GetAllInvitations() {
    // The stand-in keeps no invitations but the one stored here.
    const int count = mIncomingInvitation ? 1 : 0;
    Log("초대 " + std::to_string(count) + " 개 얻다.");
    if (mIncomingInvitation) Log(" " + *mIncomingInvitation + " (Invite) from room\n");
}

void GameServiceManager::GetConnectedParticipants() {
    Log("참가자들의 인덱스를 가져옵니다.");
    // Starts from 0 on each call, so a repeated call does not add up. In a room the result is 1,
    // otherwise 0, and SetSpawnPos reads it.
    mParticipantNum = 0;
    if (engine::GameServices::isInRoom()) {
        // Participants are counted, never named: their ids and names are the players' own.
        Log("참가자: " + std::to_string(mParticipantNum + 1));
        mParticipantNum += 1;
    }
    RoomLoadedSuccess = true;
    Log(std::string("방 초기화: ") + TrueFalse(RoomLoaded) + ", 참가자 수: " + std::to_string(mParticipantNum));
}

std::string GameServiceManager::GetMyID() const {
    Log("내 아이디를 가져왔습니다.");
    return engine::GameServices::localParticipant();
}

void GameServiceManager::LeaveRoom() {
    // Cleared before the service is told, so code that runs during its LeaveRoom already sees no
    // room.
    ResetRoom();
    engine::GameServices::LeaveRoom();
    Log("방에서 나왔습니다.");
}

void GameServiceManager::DebugRoomView() {
    Log(std::string("방 초기화: ") + TrueFalse(RoomLoaded) + ", 갯수: " + std::to_string(mParticipantNum));
}

// The percentage is not used; any progress report just marks the waiting state.
void GameServiceManager::OnRoomSetupProgress(float) {
    mShowingWaitingRoom = true;
    Log("매칭 중..");
}

void GameServiceManager::OnRoomConnected(bool _success) {
    if (_success) {
        // Set before GetConnectedParticipants, which logs this flag.
        RoomLoaded = true;
        Log("매칭완료");
        GetConnectedParticipants();
    } else if (!RoomLoaded) {
        Log("매칭실패");
    }
}

void GameServiceManager::OnLeftRoom() {
    ResetRoom();
    Log("연결이 끊어졌습니다. 방에서 나왔습니다.");
}

void GameServiceManager::OnParticipantLeft(const std::string&) {
    // With one opponent at most, the one who left was the only peer.
    PeerConnected = false;
    Log("상대가 방을 나갔습니다.");
}

// The ids are counted for the log and not written out.
void GameServiceManager::OnPeersConnected(const std::vector<std::string>& _ids) {
    PeerConnected = true;
    Log(std::to_string(_ids.size()) + "명이 연결되었습니다.");
}

void GameServiceManager::OnPeersDisconnected(const std::vector<std::string>& _ids) {
    PeerConnected = false;
    Log(std::to_string(_ids.size()) + "명이 연결이 끊겼습니다.");
}

// --- messages -------------------------------------------------------------------------------------------------

std::vector<uint8_t> GameServiceManager::SendMessage(GameServiceMessageType _kind, engine::Vector3 _position) {
    // Only builds and logs the message and hands back the bytes; sending is left to
    // SendMessageToAll.
    std::vector<uint8_t> bytes = roommessage::Build(_kind, _position);
    if (roommessage::CarriesCast(_kind))
        Log("메세지: " + roommessage::KindName(_kind) + " 플레이어 마법: " + roommessage::KindName(_kind) +
            " 좌표: " + roommessage::PositionText(_position));
    return bytes;
}

void GameServiceManager::SendMessageToAll(GameServiceMessageType _kind, engine::Vector3 _position) {
    engine::GameServices::SendMessage(SendMessage(_kind, _position), true);
}

void GameServiceManager::OnRealTimeMessageReceived(bool _reliable, const std::string& _senderId,
                                                   const std::vector<uint8_t>& _bytes) {
    Log("메세지 들어옴");
    // The player's own messages are dropped, as a cast that came back would otherwise be played as
    // the enemy's.
    if (!_reliable || _senderId == engine::GameServices::localParticipant()) return;
    std::string fault;
    // Gives no value when the bytes are not a valid message, and fault then holds the reason for
    // the log.
    const auto msg = roommessage::Parse(_bytes, fault);
    if (!msg) {
        Log("[Dangerous] 방 메세지를 버립니다: " + fault);
        return;
    }
    // A valid message without a cast needs no action and is not logged as a fault.
    if (!msg->magic) return;
    DataManager* hub = Hub();
    if (!hub) return;
    // Only a PvP battle under way takes the opponent's casts.
    SceneController* battle = hub->CurrentController();
    FieldEvents* field = hub->Field();
    // All conditions must hold together: battle stage, PvP mode, play running, a controller to
    // take the cast, and a field that has not ended. A missing field counts as not ended.
    const bool playing = hub->GetStageType() == StageCurrent::PlayBattle && hub->gameMode == GameMode::Pvp &&
                         hub->gamePlaying && battle && !(field && field->IsGameEnd());
    if (!playing) {
        Log("[Dangerous] 방 메세지를 버립니다: PvP 전투 중이 아닙니다");
        return;
    }
    MapSelecter* map = hub->mapSelecter.get();
    // Written as !(x > 0) so that NaN is refused along with zero and negative sizes. std::clamp
    // below needs an upper bound not under its lower bound of 0.
    if (!map || !(map->mapSize.x > 0) || !(map->mapSize.y > 0)) {
        Log("[Dangerous] 방 메세지를 버립니다: 맵이 없습니다");
        return;
    }
    // A point off the field is brought to its edge.
    const engine::Vector2 at(std::clamp(msg->pos.x, 0.0f, map->mapSize.x),
                             std::clamp(msg->pos.y, 0.0f, map->mapSize.y));
    // Gets the clamped point: on a map of 10 by 6, a cast sent for (12, -1) lands at (10, 0). The
    // log line below shows this point too, not the one that was sent.
    battle->EnemyMagicUse(*msg->magic, at);
    Log("메세지: " + roommessage::KindName(msg->kind) + " 적군 마법: " + roommessage::MagicName(*msg->magic) +
        " 좌표: " + roommessage::PositionText(engine::Vector3(at.x, at.y, 0)));
}

// --- spawn side -----------------------------------------------------------------------------------------------

void GameServiceManager::SetSpawnPos() {
    // A count above 0 puts the player on the right, otherwise on the left, so
    // GetConnectedParticipants must have run first. Without a hub the side is not stored.
    if (DataManager* hub = Hub()) hub->playerRightSpawn = mParticipantNum > 0;
    RoomLoadedSuccess = true;
}

engine::Routine GameServiceManager::SetSpawnPosCal() {
    // The rest runs a frame later, so the side follows the participant count at that time and not
    // the one at the call.
    co_await engine::NextFrame();
    Log(mParticipantNum > 0 ? "오른쪽 스폰" : "왼쪽 스폰");
    SetSpawnPos();
    Log("스폰위치 완료");
}
