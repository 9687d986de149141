/*
 * Turns a room message into bytes and back. Build and Parse both ask CarriesCast whether a kind
 * has the short or the long form, so writer and reader agree on the length through that one test.
 * Parse checks length, kind, magic and coordinates in turn and stops at the first failure, leaving
 * a readable reason in _fault for the caller.
 */
#include "services/GameServiceMessage.h"
#include <cmath>
#include <cstdio>
#include "engine/storage/ByteStream.h"

namespace roommessage {

namespace {
constexpr size_t kKindSize = 4;
// Four fields of four bytes: kind, magic, x and y. It has to change together with what Build
// writes for a cast kind.
constexpr size_t kCastSize = 16;
// Indexed by the enum's number, so the order must follow GameServiceMessageType; both lookups
// below repeat the length 12 by hand.
const char* const kNames[] = {"Potion25",  "Potion50",      "Potion100", "Sheild", "SheildPotion", "PowerUp",
                              "DeathBall", "DeathBallFlux", "Fire",      "Ice",    "Storm",        "Hypnosis"};
} // namespace

bool CarriesCast(GameServiceMessageType _kind) {
    return _kind == GameServiceMessageType::Potion100 || _kind == GameServiceMessageType::Sheild ||
           _kind == GameServiceMessageType::PowerUp || _kind == GameServiceMessageType::DeathBall;
}

std::string KindName(GameServiceMessageType _kind) {
    const int i = static_cast<int>(_kind);
    return i >= 0 && i < 12 ? kNames[i] : std::to_string(i);
}

std::string MagicName(UseItemKind _magic) {
    const int i = static_cast<int>(_magic);
    return i >= 0 && i < 12 ? kNames[i] : std::to_string(i);
}

std::string PositionText(engine::Vector3 _pos) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", static_cast<double>(_pos.x), static_cast<double>(_pos.y),
                  static_cast<double>(_pos.z));
    return buf;
}

std::vector<uint8_t> Build(GameServiceMessageType _kind, engine::Vector3 _pos) {
    engine::ByteWriter w;
    w.WriteInt32(static_cast<int32_t>(_kind));
    if (CarriesCast(_kind)) {
        // Parse refuses a cast whose magic differs from its kind, so the number is written twice.
        // The z coordinate is not sent.
        w.WriteInt32(static_cast<int32_t>(_kind));
        w.WriteFloat(_pos.x);
        w.WriteFloat(_pos.y);
    }
    return w.Take();
}

std::optional<Parsed> Parse(const std::vector<uint8_t>& _bytes, std::string& _fault) {
    engine::ByteReader r(_bytes);
    int32_t kind = 0;
    if (_bytes.size() < kKindSize || !r.ReadInt32(kind)) {
        _fault = "too short (" + std::to_string(_bytes.size()) + " bytes)";
        return std::nullopt;
    }
    if (kind < 0 || kind > static_cast<int32_t>(GameServiceMessageType::Hypnosis)) {
        _fault = "unknown kind " + std::to_string(kind);
        return std::nullopt;
    }
    Parsed out;
    out.kind = static_cast<GameServiceMessageType>(kind);
    // The match is exact: a Potion100 of 4 bytes is refused, and so is a Fire of 16.
    const size_t want = CarriesCast(out.kind) ? kCastSize : kKindSize;
    if (_bytes.size() != want) {
        _fault = KindName(out.kind) + " needs " + std::to_string(want) + " bytes, got " + std::to_string(_bytes.size());
        return std::nullopt;
    }
    if (!CarriesCast(out.kind)) return out;
    int32_t magic = 0;
    float x = 0, y = 0;
    r.ReadInt32(magic);
    r.ReadFloat(x);
    r.ReadFloat(y);
    // Only the kind's own magic: a peer must not cast what its kind does not carry (a boss hand, a storm).
    if (magic != kind) {
        _fault = KindName(out.kind) + " carries magic " + std::to_string(magic);
        return std::nullopt;
    }
    if (!std::isfinite(x) || !std::isfinite(y)) {
        _fault = "position is not finite";
        return std::nullopt;
    }
    out.magic = static_cast<UseItemKind>(magic);
    out.pos = engine::Vector2(x, y);
    return out;
}

} // namespace roommessage
