/*
 * Checks the messages players exchange in a room: the bytes that are sent, and which received
 * bytes turn into an enemy cast. The fixture puts the hub into a playing PvP battle and swaps in a
 * controller that records casts, so the recorded list shows the effect of each message. Most tests
 * hand bytes straight to the service's receive method; the last one goes through a real loopback
 * room. A test that changes the hub's stage, mode or playing flag must set it back before it
 * expects a cast.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include "GameServiceFixture.h"
#include "engine/storage/ByteStream.h"
#include "objects/MapSelecter.h"

namespace {

// Builds a message by hand, apart from the sending code, so that the two can be compared. The kind
// alone takes 4 bytes; magic, x and y add 4 each, making 16. _extra appends that many false values
// to make a message too long.
std::vector<uint8_t> Message(int32_t _kind, std::optional<int32_t> _magic = std::nullopt, float _x = 0, float _y = 0,
                             size_t _extra = 0) {
    engine::ByteWriter w;
    w.WriteInt32(_kind);
    if (_magic) {
        w.WriteInt32(*_magic);
        w.WriteFloat(_x);
        w.WriteFloat(_y);
    }
    for (size_t i = 0; i < _extra; ++i)
        w.WriteBool(false);
    return w.Take();
}

class RoomMessageTest : public GameServiceTest {
protected:
    // The base SetUp must run first: it enters the main screen and signs in, and the battle state
    // is then laid over that.
    void SetUp() override {
        GameServiceTest::SetUp();
        auto* o = new engine::GameObject("RecordingBattle");
        battle = o->AddComponent<RecordingBattle>();
        hub->sceneController = battle;
        hub->stageCurrent = StageCurrent::PlayBattle;
        hub->gameMode = GameMode::Pvp;
        hub->gamePlaying = true;
        ASSERT_TRUE(hub->mapSelecter);
        // Received points are limited to this size, so the expected edges below are 25.6 and 7.2.
        hub->mapSelecter->mapSize = engine::Vector2(25.6f, 7.2f);
    }
    // The defaults describe a message that may take effect: sent reliably, by someone other than
    // the local player.
    void Receive(const std::vector<uint8_t>& _bytes, bool _reliable = true, const std::string& _sender = "peer") {
        service->OnRealTimeMessageReceived(_reliable, _sender, _bytes);
    }
    RecordingBattle* battle = nullptr;
};

TEST_F(RoomMessageTest, SentMessagesHaveTheirKindsLength) {
    for (int k = 0; k <= 11; ++k) {
        const auto kind = static_cast<GameServiceMessageType>(k);
        const auto bytes = service->SendMessage(kind, engine::Vector3(1.5f, -2, 0));
        // These four kinds carry a magic and a position, the others only their kind.
        const bool cast = k == 2 || k == 3 || k == 5 || k == 6;
        ASSERT_EQ(bytes.size(), cast ? 16u : 4u) << k;
        if (cast) {
            // The magic is the same number as the kind, z is not sent, and the sender leaves a y
            // of -2 as it is; limiting to the map happens on receipt.
            EXPECT_EQ(bytes, Message(k, k, 1.5f, -2)) << k;
        }
    }
}

TEST_F(RoomMessageTest, OnlyAValidCastInAPlayingPvpBattleIsCast) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool cast;
    };
    // The refused cases cover wrong lengths, kinds outside 0 to 11, a magic that doesn't match its
    // kind, and coordinates that aren't finite. For example, the long cast has its 16 valid bytes
    // and then four values too many.
    const Case cases[] = {
        {"valid shield", Message(3, 3, 1.5f, 2), true},
        {"valid death ball", Message(6, 6, 20, 5), true},
        {"short", {3, 0, 0}, false},
        {"cast kind without its position", Message(3), false},
        {"long cast", Message(3, 3, 1, 1, 4), false},
        {"long plain kind", Message(4, std::nullopt, 0, 0, 4), false},
        {"unknown kind", Message(12), false},
        {"negative kind", Message(-1), false},
        {"magic other than its kind", Message(3, 10, 1, 1), false},
        {"boss hand magic", Message(5, 100, 1, 1), false},
        {"NaN x", Message(2, 2, nan, 1), false},
        {"infinite y", Message(2, 2, 1, inf), false},
        {"plain kind has no effect", Message(4), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battle->casts.clear();
        testsupport::LogCapture log;
        Receive(c.bytes);
        // Arrival is logged before the message is judged, so refused ones count too.
        EXPECT_EQ(log.Count("메세지 들어옴"), 1);
        EXPECT_EQ(battle->casts.size(), c.cast ? 1u : 0u);
        // For a refused 4-byte message only the missing cast is checked, not what it logs.
        if (!c.cast && c.bytes.size() != 4) {
            EXPECT_TRUE(log.AnyStartsWith("[Dangerous] 방 메세지를 버립니다"));
        }
    }
    // One more valid cast, to check what is handed over: kind 3 arrives as the shield, and a point
    // inside the map is unchanged.
    battle->casts.clear();
    Receive(Message(3, 3, 1.5f, 2));
    ASSERT_EQ(battle->casts.size(), 1u);
    EXPECT_EQ(battle->casts[0].magic, UseItemKind::Sheild);
    EXPECT_FLOAT_EQ(battle->casts[0].pos.x, 1.5f);
    EXPECT_FLOAT_EQ(battle->casts[0].pos.y, 2);
}

// Each axis is limited on its own to the range from 0 to the map size: (1e9, -2) becomes (25.6, 0)
// and (-40, 90) becomes (0, 7.2). Such a message is still cast, not dropped.
TEST_F(RoomMessageTest, PointsOffTheMapAreBroughtToItsEdge) {
    Receive(Message(6, 6, 1e9f, -2));
    Receive(Message(6, 6, -40, 90));
    ASSERT_EQ(battle->casts.size(), 2u);
    EXPECT_FLOAT_EQ(battle->casts[0].pos.x, 25.6f);
    EXPECT_FLOAT_EQ(battle->casts[0].pos.y, 0);
    EXPECT_FLOAT_EQ(battle->casts[1].pos.x, 0);
    EXPECT_FLOAT_EQ(battle->casts[1].pos.y, 7.2f);
}

TEST_F(RoomMessageTest, OutsideAPlayingPvpBattleNothingIsCast) {
    const auto valid = Message(3, 3, 1.5f, 2);
    struct Case {
        const char* name;
        StageCurrent stage;
        GameMode mode;
        bool playing;
    };
    // Each case breaks just one of the three conditions of stage, mode and playing flag, so each
    // is shown to be needed by itself.
    for (const Case& c : {Case{"normal battle", StageCurrent::PlayBattle, GameMode::Bagic, true},
                          Case{"boss battle", StageCurrent::PlayBattle, GameMode::Boss, true},
                          Case{"main screen", StageCurrent::PlayMain, GameMode::Pvp, true},
                          Case{"battle stopped", StageCurrent::PlayBattle, GameMode::Pvp, false}}) {
        SCOPED_TRACE(c.name);
        hub->stageCurrent = c.stage;
        hub->gameMode = c.mode;
        hub->gamePlaying = c.playing;
        testsupport::LogCapture log;
        Receive(valid);
        EXPECT_TRUE(battle->casts.empty());
        EXPECT_TRUE(log.Any("PvP 전투 중이 아닙니다"));
    }
    // All three conditions hold again, so the next two messages can only be refused for their
    // sender or their delivery.
    hub->stageCurrent = StageCurrent::PlayBattle;
    hub->gameMode = GameMode::Pvp;
    hub->gamePlaying = true;
    // The player's own message coming back, and one not sent reliably, are ignored.
    Receive(valid, true, engine::GameServices::localParticipant());
    Receive(valid, false);
    EXPECT_TRUE(battle->casts.empty());
    // The same bytes from a peer do cast, which shows the two refusals above weren't caused by the
    // battle state.
    Receive(valid);
    EXPECT_EQ(battle->casts.size(), 1u);
}

TEST_F(RoomMessageTest, RoomStateAndSpawnSide) {
    service->SetSpawnPos();
    EXPECT_FALSE(hub->playerRightSpawn) << "no room: the player spawns on the left";
    EXPECT_TRUE(service->RoomLoadedSuccess);
    service->CreateQuickGame();
    EXPECT_TRUE(service->mShowingWaitingRoom);
    // The waiting room shows at once, but the room itself is ready only some frames later.
    ASSERT_TRUE(RunUntil([this] { return service->RoomLoaded; }));
    EXPECT_EQ(service->mParticipantNum, 1);
    service->SetSpawnPos();
    EXPECT_TRUE(hub->playerRightSpawn);
    // The loopback room hands the player's own message back, which is ignored.
    testsupport::LogCapture log;
    service->SendMessageToAll(GameServiceMessageType::Sheild, engine::Vector3(1, 1, 0));
    // Waits for the message to arrive; without this, an empty cast list would prove nothing.
    ASSERT_TRUE(RunUntil([&] { return log.Count("메세지 들어옴") == 1; }));
    EXPECT_TRUE(battle->casts.empty());
    service->LeaveRoom();
    EXPECT_FALSE(service->RoomLoaded);
    EXPECT_EQ(service->mParticipantNum, 0);
    hub->playerRightSpawn = false;
}

} // namespace
