#pragma once
// The field tables of the player record, shared by its key-value form, its byte stream and its
// partial saves, so every stored form names, bounds and mends a field in one place.
#include "save/SavePlayerData.h"
#include <charconv>
#include <climits>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace savefields {

// Developer log lines of the record. One place, so the hub can route them to its own log.
void WriteSaveLog(const std::string& _line);

// While alive, the record's log lines are held back: Release writes them, Drop (or the end of its
// life) lets them go unwritten, as for the mended fields of a stream that was then refused whole.
class HeldSaveLog {
public:
    HeldSaveLog();
    ~HeldSaveLog();
    HeldSaveLog(const HeldSaveLog&) = delete;
    HeldSaveLog& operator=(const HeldSaveLog&) = delete;
    void Release();
    void Drop();

private:
    std::vector<std::string>* mOuter;
    std::vector<std::string> mLines;
};

// What a loaded integer may hold; anything outside is replaced so that it cannot index past a list,
// drive a loop or grow an amount past what play can reach.
struct Bounds {
    int64_t lo = INT64_MIN;
    int64_t hi = INT64_MAX;
    int64_t below = 0; // value used when under lo
    int64_t above = 0; // value used when over hi
    // Per era record (index 0..2) the upper end, where the era's own table sets it.
    const int64_t* eraHi = nullptr;

    constexpr Bounds At(int _idx) const {
        Bounds b = *this;
        if (eraHi && _idx >= 0 && _idx < 3) b.hi = b.above = eraHi[_idx];
        return b;
    }
};
constexpr Bounds kAny{};
constexpr Bounds NonNeg(int64_t _below = 0) { return {0, INT32_MAX, _below, INT32_MAX}; }
constexpr Bounds AtLeast(int64_t _lo) { return {_lo, INT32_MAX, _lo, INT32_MAX}; }
constexpr Bounds Between(int64_t _lo, int64_t _hi, int64_t _below, int64_t _above) {
    return {_lo, _hi, _below, _above};
}
// _lo.._hi, values outside taking the nearer end (or _below under _lo).
constexpr Bounds Upto(int64_t _hi, int64_t _lo = 0) { return {_lo, _hi, _lo, _hi}; }
constexpr Bounds UptoBelow(int64_t _hi, int64_t _below) { return {0, _hi, _below, _hi}; }
constexpr Bounds PerEra(const int64_t* _eraHi, int64_t _lo = 0) { return {_lo, _eraHi[0], _lo, _eraHi[0], _eraHi}; }
constexpr bool InBounds(int64_t _v, const Bounds& _b) { return _v >= _b.lo && _v <= _b.hi; }

// The largest values play can reach. Levels with a cap of the game use it; levels and counts whose
// table has a last row or level use that; the rest are what the longest play could gather.
namespace caps {
constexpr int64_t kItemCount = 9999;     // battle items, relics, tickets
constexpr int64_t kUnitUpgrade = 998;    // a soldier kind's upgrade level
constexpr int64_t kGlobalUpgrade = 1000; // the sixteen global upgrade levels
constexpr int64_t kLevel = 9999;         // era level, and the levels no table caps
constexpr int64_t kStage = 1000;
constexpr int64_t kWave = 10;
constexpr int64_t kPieces = 10;
constexpr int64_t kUnitsOfKind = 100; // above every era's unit and barracks capacity
constexpr int64_t kFeverBalls = 14;   // 5..8 drawn plus one per ten camp-size levels (at most 60)
constexpr int64_t kTimerSeconds = 86400;
constexpr int64_t kRelicMinutes = 1441; // the longest relic grant period plus the minute that pays it
constexpr int64_t kRelicDraws = 20 * kItemCount;
constexpr int64_t kGameSpeed = 1;
// Era tables: income rows 1..3 ("limitUpgradeLv"), era-store rows ("maxLv") and piece times, by era.
constexpr int64_t kIncomeDia[3] = {50, 20, 20};
constexpr int64_t kIncomeStone[3] = {50, 20, 20};
constexpr int64_t kWorkers[3] = {6, 8, 10};
constexpr int64_t kPieceSeconds[3] = {6000, 12000, 18000};
constexpr int64_t kEraStore[10][3] = {{40, 50, 60}, {25, 30, 35}, {35, 35, 35}, {60, 60, 60}, {50, 50, 50},
                                      {40, 40, 40}, {25, 25, 25}, {10, 15, 20}, {50, 50, 50}, {40, 40, 40}};
// A float level or time: finite and within these.
constexpr float kFloatMax = 100000000.0f;
} // namespace caps

// Bounds of the lists of plain numbers.
constexpr Bounds kItemHaveBounds = Upto(caps::kItemCount);
constexpr Bounds kGiftBoxBounds = kAny;
constexpr Bounds kAchievementsBounds = NonNeg();

// The longest text a stored form may hold (a name, a decimal amount); longer is damage.
constexpr size_t kMaxStoredText = 1 << 16;
// The largest amount a stored form holds: an amount that grows past it is kept at it.
const std::string& MaxAmountText();
// _text as an amount that may be stored: over the bound it saturates, negative it is "0".
// Empty when the text is no decimal amount.
std::string StorableAmount(const std::string& _text);

// A gauge time outside 0..kGaugeMax is damage.
constexpr float kGaugeMax = 100000000.0f;

// Fields that load differently from a plain default.
enum class Special {
    None,
    Version,     // saves thisVersion, loads into version
    PaymentSlot, // both extra sockets are always open
    Gauge,       // reset to 0 outside 0..1.0e8
    FeverMax,    // missing key draws 8..12, and the draw happens on every load
    SocketOpen,  // missing key: sockets 0, 1, 4 and 5 open
    ForcedOpen,  // sockets 4 and 5: always open
};

template <class T> using FlagsOf = bool* (*)(T&);

template <class T> struct Field {
    const char* name;
    std::variant<int32_t T::*, int64_t T::*, float T::*, bool T::*, std::string T::*, FlagsOf<T>> member;
    int64_t intDefault = 0;
    float floatDefault = 0;
    bool boolDefault = false;
    const char* textDefault = "";
    Bounds bounds = kAny;
    float floatLo = -caps::kFloatMax;
    float floatHi = caps::kFloatMax;
    const int64_t* floatEraHi = nullptr; // per era record the upper end of a float level
    bool amount = false; // decimal text
    int flagCount = 0;
    Special special = Special::None;
};

template <class T> Field<T> Int(const char* _n, int32_t T::*_m, int64_t _def = 0, Bounds _b = kAny) {
    Field<T> f{_n, _m};
    f.intDefault = _def;
    f.bounds = _b;
    return f;
}
template <class T> Field<T> Long(const char* _n, int64_t T::*_m, Bounds _b = kAny) {
    Field<T> f{_n, _m};
    f.bounds = _b;
    return f;
}
template <class T> Field<T> Flt(const char* _n, float T::*_m, Special _s = Special::None) {
    Field<T> f{_n, _m};
    f.special = _s;
    return f;
}
// A float that holds a time or a count: 0.._hi.
template <class T> Field<T> Time(const char* _n, float T::*_m, float _hi = caps::kFloatMax) {
    Field<T> f{_n, _m};
    f.floatLo = 0;
    f.floatHi = _hi;
    return f;
}
// A float that holds a level of an era-store row: 0 to the row's last level in each era.
template <class T> Field<T> FltLevel(const char* _n, float T::*_m, const int64_t* _eraHi) {
    Field<T> f{_n, _m};
    f.floatLo = 0;
    f.floatHi = static_cast<float>(_eraHi[0]);
    f.floatEraHi = _eraHi;
    return f;
}
template <class T> Field<T> Flag(const char* _n, bool T::*_m, bool _def = false) {
    Field<T> f{_n, _m};
    f.boolDefault = _def;
    return f;
}
template <class T> Field<T> Text(const char* _n, std::string T::*_m, const char* _def) {
    Field<T> f{_n, _m};
    f.textDefault = _def;
    return f;
}
template <class T> Field<T> Amount(const char* _n, std::string T::*_m) {
    Field<T> f = Text(_n, _m, "0");
    f.amount = true;
    return f;
}
template <class T> Field<T> Flags(const char* _n, FlagsOf<T> _get, int _count) {
    Field<T> f{_n, _get};
    f.flagCount = _count;
    return f;
}
template <class T> Field<T> With(Field<T> _f, Special _s) {
    _f.special = _s;
    return _f;
}

// The scalars in the order Save writes them.
const std::vector<Field<SavePlayerData>>& ScalarFields();
// Stored after the feature flags.
const std::vector<Field<SavePlayerData>>& FeatureFlagTailFields();
// Stored before the quests.
const std::vector<Field<SavePlayerData>>& QuestHeadFields();
const std::vector<Field<CharactorInfoData>>& CharactorFields();
const std::vector<Field<OrvantaInfoData>>& OrvantaFields();
const std::vector<Field<SKillItemInfoData>>& SkillItemFields();
const std::vector<Field<SocketSKillItemInfoData>>& SocketFields();
const std::vector<Field<QuestInfoData>>& QuestFields();
const std::vector<Field<LegendHeroInfoData>>& LegendHeroFields();

// Builds prefix + name + index (+ inner index) in one buffer.
class KeyMaker {
public:
    const std::string& Make(const char* _prefix, const char* _name, int _idx = -1, int _inner = -1) {
        mKey.assign(_prefix);
        mKey.append(_name);
        AppendNum(_idx);
        AppendNum(_inner);
        return mKey;
    }

private:
    void AppendNum(int _n) {
        if (_n < 0) return;
        char buf[16];
        auto res = std::to_chars(buf, buf + sizeof(buf), _n);
        mKey.append(buf, res.ptr);
    }
    std::string mKey;
};

std::string Quote(const std::string& _key);
// _v inside _b, or the replacement for its side with an "[Error] " line naming _key.
int64_t Mend(const std::string& _key, int64_t _v, const Bounds& _b);
// A float field of element _idx (-1 for a scalar): a value that is no number takes the default, one
// outside the field's range its nearer end (a gauge outside its range 0), with an "[Error] " line.
template <class T> float MendFloat(const std::string& _key, float _v, const Field<T>& _f, int _idx);
float MendFloatIn(const std::string& _key, float _v, float _lo, float _hi, float _default, bool _gauge);
template <class T> float MendFloat(const std::string& _key, float _v, const Field<T>& _f, int _idx) {
    float hi = _f.floatHi;
    if (_f.floatEraHi && _idx >= 0 && _idx < 3) hi = static_cast<float>(_f.floatEraHi[_idx]);
    if (_f.special == Special::Gauge) return MendFloatIn(_key, _v, 0, kGaugeMax, 0, true);
    return MendFloatIn(_key, _v, _f.floatLo, hi, _f.floatDefault, false);
}
// An amount as loaded: the text, or "0" (negative), the largest amount (too long) or the default
// (no decimal amount), with an "[Error] " line naming _key.
std::string MendAmount(const std::string& _key, std::string _v, const char* _default);

// Writes every stored key of a complete record and flushes once, so the whole record lands in one
// transaction. False with a "[Dangerous] " line naming _caller when the record was never loaded
// (nothing written) or the flush failed (the changes stay pending in the store).
bool WriteEveryKey(const SavePlayerData& _d, engine::KeyValueStore& _store, const char* _caller);

} // namespace savefields
