#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "engine/util/Vector.h"
#include "hub/Enums.h"

// The kinds of a real-time room message: the same numbers as the battle items.
enum class GameServiceMessageType : int32_t {
    Potion25 = 0,
    Potion50 = 1,
    Potion100 = 2,
    Sheild = 3,
    SheildPotion = 4,
    PowerUp = 5,
    DeathBall = 6,
    DeathBallFlux = 7,
    Fire = 8,
    Ice = 9,
    Storm = 10,
    Hypnosis = 11
};

// One room message: the kind (4 bytes, little-endian), and for the four cast kinds the magic and the world
// position (x, y as floats), 16 bytes in all.
namespace roommessage {

// The kinds that carry a cast: Potion100, Sheild, PowerUp and DeathBall.
[[nodiscard]] bool CarriesCast(GameServiceMessageType _kind);
[[nodiscard]] std::string KindName(GameServiceMessageType _kind);
[[nodiscard]] std::string MagicName(UseItemKind _magic);
[[nodiscard]] std::string PositionText(engine::Vector3 _pos);

// The bytes a sender writes: the kind, and for a cast kind its own number as the magic and the position.
[[nodiscard]] std::vector<uint8_t> Build(GameServiceMessageType _kind, engine::Vector3 _pos);

struct Parsed {
    GameServiceMessageType kind = GameServiceMessageType::Potion25;
    // Present for the cast kinds.
    std::optional<UseItemKind> magic;
    engine::Vector2 pos;
};

// Reads a message that came from outside: the length must be exactly the kind's, the kind one of the twelve,
// the magic of a cast the kind's own, the coordinates finite. nullopt with the reason in _fault otherwise.
[[nodiscard]] std::optional<Parsed> Parse(const std::vector<uint8_t>& _bytes, std::string& _fault);

} // namespace roommessage
