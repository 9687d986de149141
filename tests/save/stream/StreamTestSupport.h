/*
 * Lets stream tests find, patch and compare the bytes of a saved record. The offsets say where a
 * field of a new player's stream lies, the Put and Get helpers change or read a number there, and
 * StreamOf produces the bytes to work on. DeepCopy and ElementObjects walk the same eleven lists,
 * so a test can keep an independent copy of a record and also see whether its element objects were
 * swapped.
 */
#pragma once
#include "engine/storage/ByteStream.h"
#include "engine/storage/KeyValueStore.h"
#include "save/SavePlayerData.h"
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

// Offsets in a new player's stream, where every text is "UnKnown" (8 bytes) or "0" (2 bytes).
namespace newplayer {
// Each offset builds on an earlier one, so they hold only while the texts keep their default
// lengths. A name one byte longer moves everything from kLevel on by one.
constexpr size_t kName = 72;
constexpr size_t kLevel = kName + 8;
constexpr size_t kLanguage = kLevel + 4;
constexpr size_t kRewardTime = kLanguage + 4 + 1;  // after gameSpeedUpRewardOn
constexpr size_t kBossBagic = kRewardTime + 8 + 4; // after the two floats and inAppBuyCount
constexpr size_t kOrvanta = kRewardTime + 8 + 20 + 1 + 4;
constexpr size_t kOrvantaMax = kOrvanta + 4;
constexpr size_t kHeroSlot1 = kOrvantaMax + 4;
constexpr size_t kHeroSlot2 = kHeroSlot1 + 4;
constexpr size_t kReservedInt1 = kHeroSlot2 + 8;    // after gameSpeed
constexpr size_t kAmounts = kReservedInt1 + 4 + 20; // seven "0" texts: dps, exp, coin, dia, stone, income x2
// Skips the dps and exp texts, two bytes each: 166 + 4 = 170.
constexpr size_t kCoinText = kAmounts + 4;
constexpr size_t kGauge0 = kAmounts + 14 + 4; // after playTime
constexpr size_t kPvpRating = kGauge0 + 16 + 3;
constexpr size_t kPaymentSlot = kPvpRating + 32 + 2 + 8;
constexpr size_t kReservedInt2 = kPaymentSlot + 4;
constexpr size_t kReservedBool = kReservedInt2 + 4;
constexpr size_t kPartC = kReservedBool + 1 + 4 + 16 + 3 + 64 + 18 + 44;
constexpr size_t kInAppActive = kPartC;
constexpr size_t kRandBox = kInAppActive + 15;
constexpr size_t kAutoSort = kRandBox + 4;
constexpr size_t kCoupons = kAutoSort + 1;
constexpr size_t kUnit = 22;
constexpr size_t kStoneUnits = kCoupons + 120;
constexpr size_t kMiddleUnits = kStoneUnits + 24 * kUnit;
constexpr size_t kModernUnits = kMiddleUnits + 28 * kUnit;
constexpr size_t kEra = 125; // 123 bytes and a "0" accDps
constexpr size_t kEras = kModernUnits + 32 * kUnit;
constexpr size_t kItemUse = kEras + 3 * kEra;
constexpr size_t kItemHave = kItemUse + 50 * 9;
constexpr size_t kSockets = kItemHave + 100 * 4;
constexpr size_t kQuestMax = kSockets + 6 * 5;
constexpr size_t kQuests = kQuestMax + 4;
constexpr size_t kGiftBoxes = kQuests + 34 * 9;
constexpr size_t kAchievements = kGiftBoxes + 15 * 4;
constexpr size_t kHeroes = kAchievements + 20 * 4;
constexpr size_t kHero = 19;
constexpr size_t kEnd = kHeroes + 15 * kHero;
// Pins the sums at two points, so a changed field width stops the build instead of shifting later
// offsets silently.
static_assert(kPartC == 403 && kEnd == 4381);
} // namespace newplayer

// Lowest byte first: 258 becomes 2, 1, 0, 0. It overwrites in place and never grows the vector;
// at() throws when the field would run past the end.
inline void PutInt32(std::vector<uint8_t>& _b, size_t _at, int32_t _v) {
    for (int i = 0; i < 4; ++i)
        _b.at(_at + i) = static_cast<uint8_t>(static_cast<uint32_t>(_v) >> (8 * i));
}
inline void PutInt64(std::vector<uint8_t>& _b, size_t _at, int64_t _v) {
    for (int i = 0; i < 8; ++i)
        _b.at(_at + i) = static_cast<uint8_t>(static_cast<uint64_t>(_v) >> (8 * i));
}
// Copies the bit pattern, since a cast to an integer would convert the value: 1.0f must be stored
// as 0x3F800000, not as 1.
inline void PutFloat(std::vector<uint8_t>& _b, size_t _at, float _v) {
    uint32_t bits;
    std::memcpy(&bits, &_v, 4);
    PutInt32(_b, _at, static_cast<int32_t>(bits));
}
inline int32_t GetInt32(const std::vector<uint8_t>& _b, size_t _at) {
    uint32_t v = 0;
    // Each byte is widened to unsigned before the shift, so a top byte of 0x80 or more does not
    // shift into the sign bit of an int.
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(_b.at(_at + i)) << (8 * i);
    return static_cast<int32_t>(v);
}

// The stream of a record; empty when the writer refuses it.
inline std::vector<uint8_t> StreamOf(SavePlayerData& _d, engine::KeyValueStore& _store) {
    engine::ByteWriter w;
    if (!_d.BinaryDataSave(w, _store)) return {};
    return w.Take();
}

// A copy sharing no element object with the original.
inline SavePlayerData DeepCopy(const SavePlayerData& _d) {
    // This copies only the shared pointers, so both records still point to the same elements until
    // the lambda replaces each one; null entries stay null.
    SavePlayerData c = _d;
    auto copy = [](auto& _list) {
        for (auto& p : _list)
            if (p) p = std::make_shared<std::decay_t<decltype(*p)>>(*p);
    };
    copy(c.questList);
    copy(c.charactorStoneList);
    copy(c.charactorMiddleList);
    copy(c.charactorModernList);
    copy(c.itemUseList);
    copy(c.socketItemSkillList);
    copy(c.legendHeroList);
    copy(c.charactorEnemyStoneList);
    copy(c.charactorEnemyMiddleList);
    copy(c.charactorEnemyModernList);
    copy(c.orvantaList);
    return c;
}

// Every element object of the record, to show that a load kept or replaced them.
inline std::vector<const void*> ElementObjects(const SavePlayerData& _d) {
    // Null entries are recorded too, so positions in two results match as long as the list sizes
    // do.
    std::vector<const void*> out;
    auto add = [&](const auto& _list) {
        for (const auto& p : _list)
            out.push_back(p.get());
    };
    add(_d.questList);
    add(_d.charactorStoneList);
    add(_d.charactorMiddleList);
    add(_d.charactorModernList);
    add(_d.itemUseList);
    add(_d.socketItemSkillList);
    add(_d.legendHeroList);
    add(_d.charactorEnemyStoneList);
    add(_d.charactorEnemyMiddleList);
    add(_d.charactorEnemyModernList);
    add(_d.orvantaList);
    return out;
}
