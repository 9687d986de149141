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

// What a loaded integer may hold; anything outside is replaced so that it cannot index past a list.
struct Bounds {
    int64_t lo = INT64_MIN;
    int64_t hi = INT64_MAX;
    int64_t below = 0; // value used when under lo
    int64_t above = 0; // value used when over hi
};
constexpr Bounds kAny{};
constexpr Bounds NonNeg(int64_t _below = 0) { return {0, INT64_MAX, _below, 0}; }
constexpr Bounds AtLeast(int64_t _lo) { return {_lo, INT64_MAX, _lo, 0}; }
constexpr Bounds Between(int64_t _lo, int64_t _hi, int64_t _below, int64_t _above) {
    return {_lo, _hi, _below, _above};
}
constexpr bool InBounds(int64_t _v, const Bounds& _b) { return _v >= _b.lo && _v <= _b.hi; }

// Bounds of the lists of plain numbers.
constexpr Bounds kItemHaveBounds = NonNeg();
constexpr Bounds kGiftBoxBounds = kAny;
constexpr Bounds kAchievementsBounds = NonNeg();

// The longest text a stored form may hold (a name, a decimal amount); longer is damage.
constexpr size_t kMaxStoredText = 1 << 16;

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

// Writes every stored key of a complete record and flushes once, so the whole record lands in one
// transaction. False with a "[Dangerous] " line naming _caller when the record was never loaded
// (nothing written) or the flush failed (the changes stay pending in the store).
bool WriteEveryKey(const SavePlayerData& _d, engine::KeyValueStore& _store, const char* _caller);

} // namespace savefields
