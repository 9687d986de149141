// Growth helpers: compound growth in one form per number type, with an optional cap.
#include "hub/DataManagerRules.h"
#include <cmath>
#include <algorithm>
#include <cstdint>
#include <limits>
#include "hub/DataManager.h"

// Compounds a start value over a number of steps, where a step adds the current value times a
// rate. The float, double and int32 operations pass a rate callback to a shared loop, while the
// big-integer ones read their cap text into a number before looping. List forms reuse their rates
// in a cycle, so they refuse an empty list before a step takes a remainder by its size. Hub()
// leads back to the derived object for logging and the current era; its unchecked downcast is
// valid only when the object really is a DataManager.
DataManager& DataManagerRules::Hub() { return static_cast<DataManager&>(*this); }
const DataManager& DataManagerRules::Hub() const { return static_cast<const DataManager&>(*this); }

// Lets const rules report a fault. The cast relies on the hub object itself not being declared
// const, because writing to a const object is undefined.
void DataManagerRules::RuleLog(const std::string& _line) const {
    // Logging changes no rule state; the hub's log call is simply not const.
    const_cast<DataManager&>(Hub()).SetLogText(_line);
}

namespace {

// Only -1 and 0 switch the cap off; another negative limit still counts as a cap.
template <typename T> bool HasCap(T _limit) { return _limit != T(-1) && _limit != T(0); }

// The rate is a callback taking the step index, so one loop serves fixed, cycled and stage-based
// rates. The cap is an upper bound tested after a step: 100 at rate 0.5 with cap 200 goes 150,
// then 225, and returns 200. With no steps the start comes back unchanged, even above the cap.
template <typename T, typename Rate> T GrowScalar(T _x, const Rate& _rate, int _n, T _limit) {
    // Zero can never grow, and returning here also means the rate callback is not called for a
    // zero start, which the list forms depend on.
    if (_x == T(0)) return T(0);
    for (int i = 0; i < _n; ++i) {
        // Product first, then the sum, each rounded to T.
        const T inc = _x * _rate(i);
        _x = _x + inc;
        if (HasCap(_limit) && _x > _limit) return _limit;
    }
    return _x;
}

// One step of x + x * a, where a is a whole multiplier, so a = 1 doubles. For x = 2000000000 and a
// = 1 the 64-bit sum is 4000000000, which comes back as 2147483647.
int32_t SaturatingGrowStep(int32_t _x, int32_t _a) {
    // |x| and |a| below 2^31, so the 64-bit product and sum cannot overflow.
    const int64_t v = static_cast<int64_t>(_x) + static_cast<int64_t>(_x) * static_cast<int64_t>(_a);
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// Integer twin of GrowScalar. Saturation happens inside the step, so the cap test compares a valid
// int32 and not a wrapped one: 3 at rate 1 goes 6, 12, 24.
template <typename Rate> int32_t GrowInt(int32_t _x, const Rate& _rate, int _n, int32_t _limit) {
    if (_x == 0) return 0;
    for (int i = 0; i < _n; ++i) {
        _x = SaturatingGrowStep(_x, _rate(i));
        if (HasCap(_limit) && _x > _limit) return _limit;
    }
    return _x;
}

// Absent, empty, "-1" and "0" mean no cap; text that is not a number also means none (Parse logs it).
std::optional<engine::BigInt> ParseLimit(const std::optional<std::string>& _text) {
    if (!_text || _text->empty() || *_text == "-1" || *_text == "0") return std::nullopt;
    return engine::BigInt::Parse(*_text);
}

} // namespace

float DataManagerRules::GetmultipleNumFloat(float _standardNum, float _addNum, int NumberOfRepetitions,
                                            float _limitNum) const {
    return GrowScalar<float>(
        _standardNum, [&](int) { return _addNum; }, NumberOfRepetitions, _limitNum);
}

float DataManagerRules::GetmultipleNumFloat(float _standardNum, const std::vector<float>& _addNum,
                                            int NumberOfRepetitions, float _limitNum) const {
    // The callback takes i % count, which would divide by zero for an empty list. A zero start or
    // no steps passes this test without a log line, because GrowScalar then returns before calling
    // the callback.
    if (_standardNum != 0 && NumberOfRepetitions > 0 && _addNum.empty()) {
        RuleLog("[Error] GetmultipleNumFloat: 증가율 목록이 비어 있습니다");
        return _standardNum;
    }
    const int count = static_cast<int>(_addNum.size());
    // Rates repeat when there are more steps than entries: with 3 rates, step 3 uses entry 0
    // again.
    return GrowScalar<float>(
        _standardNum, [&](int i) { return _addNum[i % count]; }, NumberOfRepetitions, _limitNum);
}

double DataManagerRules::GetmultipleNumDouble(double _standardNum, double _addNum, int NumberOfRepetitions,
                                              double _limitNum) const {
    return GrowScalar<double>(
        _standardNum, [&](int) { return _addNum; }, NumberOfRepetitions, _limitNum);
}

double DataManagerRules::GetmultipleNumDouble(double _standardNum, const std::vector<double>& _addNum,
                                              int NumberOfRepetitions, double _limitNum) const {
    // Same guard as the float form: past this point an empty list can only meet a zero start or no
    // steps, and neither reads a rate.
    if (_standardNum != 0 && NumberOfRepetitions > 0 && _addNum.empty()) {
        RuleLog("[Error] GetmultipleNumDouble: 증가율 목록이 비어 있습니다");
        return _standardNum;
    }
    const int count = static_cast<int>(_addNum.size());
    return GrowScalar<double>(
        _standardNum, [&](int i) { return _addNum[i % count]; }, NumberOfRepetitions, _limitNum);
}

int32_t DataManagerRules::GetmultipleNumInt(int32_t _standardNum, int32_t _addNum, int NumberOfRepetitions,
                                            int32_t _limitNum) const {
    return GrowInt(
        _standardNum, [&](int) { return _addNum; }, NumberOfRepetitions, _limitNum);
}

int32_t DataManagerRules::GetmultipleNumInt(int32_t _standardNum, const std::vector<int32_t>& _addNum,
                                            int NumberOfRepetitions, int32_t _limitNum) const {
    // GrowInt also returns early for zero, so an empty list reaches the remainder below only if
    // this test is removed.
    if (_standardNum != 0 && NumberOfRepetitions > 0 && _addNum.empty()) {
        RuleLog("[Error] GetmultipleNumInt: 증가율 목록이 비어 있습니다");
        return _standardNum;
    }
    const int count = static_cast<int>(_addNum.size());
    return GrowInt(
        _standardNum, [&](int i) { return _addNum[i % count]; }, NumberOfRepetitions, _limitNum);
}

engine::BigInt DataManagerRules::GetmultipleNumBigInt(const engine::BigInt& _standardNum, const engine::BigInt& _addNum,
                                                      int NumberOfRepetitions, const LimitText& _limitNum) const {
    // A one-element list makes the cycled index 0 on each step, so the fixed rate shares the list
    // form's checks and cap handling.
    return GetmultipleNumBigInt(_standardNum, std::vector<engine::BigInt>{_addNum}, NumberOfRepetitions, _limitNum);
}

engine::BigInt DataManagerRules::GetmultipleNumBigInt(const engine::BigInt& _standardNum,
                                                      const std::vector<engine::BigInt>& _addNum,
                                                      int NumberOfRepetitions, const LimitText& _limitNum) const {
    // Tested before the empty list, so a zero start gives 0 without an error line.
    if (_standardNum.IsZero()) return engine::BigInt(0);
    if (NumberOfRepetitions > 0 && _addNum.empty()) {
        RuleLog("[Error] GetmultipleNumBigInt: 증가율 목록이 비어 있습니다");
        return _standardNum;
    }
    const std::optional<engine::BigInt> cap = ParseLimit(_limitNum);
    engine::BigInt x = _standardNum;
    const size_t count = _addNum.size();
    for (int i = 0; i < NumberOfRepetitions; ++i) {
        // The rate is a whole multiplier, so 5 at rate 2 becomes 15, then 45. The remainder needs
        // a non-empty list, which the check above ensures whenever there is a step.
        x += x * _addNum[static_cast<size_t>(i) % count];
        if (cap && x > *cap) return *cap;
    }
    return x;
}

namespace {

using i128 = __int128;

// Detects a fit by a round trip: a value outside the int64 range saturates, no longer equals the
// original and gives nullopt.
std::optional<int64_t> AsInt64(const engine::BigInt& _v) {
    const int64_t s = _v.ToInt64Saturated();
    if (engine::BigInt(s) != _v) return std::nullopt;
    return s;
}

i128 Abs(i128 _v) { return _v < 0 ? -_v : _v; }

// Values beyond 64 bits pass through decimal text. The digits come out lowest first and are put at
// the front, so 205 builds up as "5", "05", "205". Zero takes the direct branch, so the text is
// never empty.
engine::BigInt FromI128(i128 _v) {
    if (_v >= INT64_MIN && _v <= INT64_MAX) return engine::BigInt(static_cast<int64_t>(_v));
    const bool negative = _v < 0;
    // |_v| stays below 2^127 here, so the negation cannot overflow.
    unsigned __int128 u = static_cast<unsigned __int128>(negative ? -_v : _v);
    std::string digits;
    while (u != 0) {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(u % 10)));
        u /= 10;
    }
    if (negative) digits.insert(digits.begin(), '-');
    return engine::BigInt::ParseOr(digits, engine::BigInt(0));
}

// x += max1(x * m(i) / d(i)) for n steps, capped. The steps run in 128-bit integers while the value is
// small enough for the product to fit (the same truncating arithmetic), then in big integers.
engine::BigInt GrowBigFloat(const engine::BigInt& _start, const std::vector<engine::BigInt>& _mul,
                            const std::vector<engine::BigInt>& _dev, int _n,
                            const std::optional<engine::BigInt>& _cap) {
    // Indexes both lists by the multiplier count, so callers must pass a non-empty _mul and a _dev
    // at least as long, with no zero among the divisors used.
    const size_t count = _mul.size();
    std::vector<int64_t> mul, dev;
    bool fast = true;
    // Starts at 1 so that the bound division further down is defined even when all multipliers are
    // 0.
    i128 maxMul = 1;
    for (size_t k = 0; k < count && fast; ++k) {
        const auto m = AsInt64(_mul[k]);
        const auto d = AsInt64(_dev[k]);
        // One entry outside 64 bits sends the whole run to the big-integer loop; the partly filled
        // arrays are then left unread.
        fast = m && d;
        if (!fast) break;
        mul.push_back(*m);
        dev.push_back(*d);
        maxMul = std::max(maxMul, Abs(*m));
    }
    const std::optional<int64_t> x64 = AsInt64(_start);
    std::optional<int64_t> cap64;
    if (_cap) cap64 = AsInt64(*_cap);
    int i = 0;
    engine::BigInt x = _start;
    if (fast && x64) {
        // |x| x |m| stays within 2^125; a cap outside 64 bits keeps the value inside 64 bits.
        i128 bound = (i128(1) << 125) / maxMul;
        if (_cap && !cap64) bound = std::min(bound, i128(INT64_MAX));
        i128 v = *x64;
        // The size is tested before the product is formed, so the multiplication below cannot
        // overflow. The step index lives outside the loop, letting the slower loop resume at the
        // exact step where this one stops.
        for (; i < _n && Abs(v) <= bound; ++i) {
            const size_t k = static_cast<size_t>(i) % count;
            // Multiplying before dividing keeps small results: 3 * 50 / 100 gives 1, while 50 /
            // 100 first would give 0. From 250 at 10/100 the value goes 275, then 302, because
            // 27.5 is cut to 27.
            i128 inc = v * mul[k] / dev[k];
            if (inc == 0) inc = 1;
            v += inc;
            if (_cap) {
                if (cap64 ? v > *cap64 : _cap->Sign() < 0) return *_cap;
            }
        }
        x = FromI128(v);
    }
    const engine::BigInt one(1);
    // Runs the remaining steps, or all of them if the 128-bit path was not taken.
    for (; i < _n; ++i) {
        const size_t k = static_cast<size_t>(i) % count;
        engine::BigInt inc = x * _mul[k] / _dev[k];
        // A step always shows: a zero increment counts as one.
        if (inc.IsZero()) inc = one;
        x += inc;
        if (_cap && x > *_cap) return *_cap;
    }
    return x;
}

} // namespace

engine::BigInt DataManagerRules::GetmultipleNumBigFloat(const engine::BigInt& _standardNum,
                                                        const engine::BigInt& _mulNum, const engine::BigInt& _devideNum,
                                                        int NumberOfRepetitions, const LimitText& _limitNum) const {
    // Needed because of the minimum increment: without this return, a zero start would gain 1 on
    // its first step.
    if (_standardNum.IsZero()) return engine::BigInt(0);
    if (NumberOfRepetitions > 0 && _devideNum.IsZero()) {
        RuleLog("[Error] GetmultipleNumBigFloat: 나누는 수가 0입니다");
        return _standardNum;
    }
    if (NumberOfRepetitions <= 0) return _standardNum;
    return GrowBigFloat(_standardNum, {_mulNum}, {_devideNum}, NumberOfRepetitions, ParseLimit(_limitNum));
}

engine::BigInt DataManagerRules::GetmultipleNumBigFloat(const engine::BigInt& _standardNum,
                                                        const std::vector<engine::BigInt>& _mulNum,
                                                        const std::vector<engine::BigInt>& _devideNum,
                                                        int NumberOfRepetitions, const LimitText& _limitNum) const {
    // Zero has to leave before the growth loop, where the minimum increment would lift it to 1.
    if (_standardNum.IsZero()) return engine::BigInt(0);
    if (NumberOfRepetitions <= 0) return _standardNum;
    // A multiplier without a matching divisor would be read past the end of the list. Surplus
    // divisors are accepted and ignored.
    if (_mulNum.empty() || _devideNum.size() < _mulNum.size()) {
        RuleLog("[Error] GetmultipleNumBigFloat: 증가율 목록이 비었거나 나누는 수 목록이 짧습니다");
        return _standardNum;
    }
    // Checks the divisors paired with a multiplier, including pairs that a short run would not
    // reach. One zero among them cancels the growth and returns the start value.
    for (size_t i = 0; i < _mulNum.size(); ++i) {
        if (_devideNum[i].IsZero()) {
            RuleLog("[Error] GetmultipleNumBigFloat: 나누는 수가 0입니다");
            return _standardNum;
        }
    }
    return GrowBigFloat(_standardNum, _mulNum, _devideNum, NumberOfRepetitions, ParseLimit(_limitNum));
}

// The step index serves as the stage number: a run of 25 steps uses 0.01 for steps 0 to 19 and the
// era's rate for steps 20 to 24.
float DataManagerRules::GetmultipleMonsetWaveNumFloat(float _standardNum, int NumberOfRepetitions,
                                                      float _limitNum) const {
    return GrowScalar<float>(
        _standardNum, [&](int i) { return GetMonsterIncAmount(i); }, NumberOfRepetitions, _limitNum);
}

float DataManagerRules::GetMonsterIncAmount(int _stage) const {
    // Below stage 20 the era is not consulted, so early growth is the same in all of them.
    if (_stage < 20) return 0.01f;
    switch (Hub().GetOrvanta()) {
    case Orvanta::Stone:
        return 0.005f;
    case Orvanta::MiddleAges:
        return 0.005f;
    case Orvanta::Modern:
        return 0.01f;
    default:
        return 0.01f;
    }
}

namespace rules {

int32_t SaturatingInt32(double _v) {
    // NaN compares false with everything, so it would slip past both range tests into a cast that
    // is undefined for it.
    if (std::isnan(_v)) return 0;
    if (_v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (_v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(_v);
}

int64_t SaturatingInt64(double _v) {
    if (std::isnan(_v)) return 0;
    // 2^63 is exact in a double; anything at or above it does not fit.
    if (_v >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    // -2^63 is itself a valid int64, so the equal case returns the same number the cast would
    // give.
    if (_v <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(_v);
}

int32_t ClampInt32(int64_t _v) {
    if (_v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (_v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(_v);
}

// Wraps and does not saturate: 2^32 + 5 gives 5, and 2^31 gives -2^31.
int32_t Low32(int64_t _v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(_v))); }

int32_t RateMultiplier(float _rate, float _scale) {
    // Rounding to float before truncating affects the result: 0.29f * 100 rounds to 29 here, while
    // a double product would stay just below and truncate to 28. A rate of 0.005 at scale 100
    // gives 0.
    const float product = _rate * _scale;
    return SaturatingInt32(static_cast<double>(product));
}

} // namespace rules
