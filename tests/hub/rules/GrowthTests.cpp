/*
 * Checks how the hub grows a number step by step in its float, double, 32-bit and big-integer
 * forms, and the saturating conversions beside them. A step adds value times rate to the value and
 * then compares the result with an optional cap, so the order of rounding, flooring and capping
 * decides the expected numbers. Big-integer results are also compared with a plain reference loop,
 * and list forms with chains of single steps. Tests read both the returned value and the captured
 * log, because bad input is reported there while the value comes back unchanged.
 */
#include <limits>
#include "RulesFixture.h"

namespace rulestest {
namespace {

using engine::BigInt;
using Growth = RulesTest;

TEST_F(Growth, BigFloatFifteenPercentFromTenShowsEveryStep) {
    // Each increment is cut to a whole number before it is added: 10 x 15 / 100 = 1 gives 11, and
    // only from 14 on does the cut increment reach 2 (14 + 2 = 16). Growing without the cut at
    // each step would give about 30 after eight steps, not 23.
    const int expected[] = {10, 11, 12, 13, 14, 16, 18, 20, 23};
    for (int n = 0; n <= 8; ++n)
        EXPECT_EQ(hub->GetmultipleNumBigFloat(10, 15, 100, n), BigInt(expected[n])) << n;
}

TEST_F(Growth, FloatTenPercentInSinglePrecisionWithAndWithoutCap) {
    // A cap of -1 or 0 means no cap, so three steps reach 133.1. With a cap of 120 the steps are
    // 110, then 121, which is over it, and 120 comes back.
    EXPECT_FLOAT_EQ(hub->GetmultipleNumFloat(100.0f, 0.1f, 3, -1), 133.1f);
    EXPECT_FLOAT_EQ(hub->GetmultipleNumFloat(100.0f, 0.1f, 3, 0), 133.1f);
    EXPECT_FLOAT_EQ(hub->GetmultipleNumFloat(100.0f, 0.1f, 3, 120.0f), 120.0f);
    EXPECT_DOUBLE_EQ(hub->GetmultipleNumDouble(100.0, 0.1, 3, -1), 100.0 * 1.1 * 1.1 * 1.1);
    EXPECT_DOUBLE_EQ(hub->GetmultipleNumDouble(100.0, 0.1, 3, 120.0), 120.0);
    // The integer form multiplies by a whole number, so a rate of 1 doubles the value: 200, 400,
    // 800. Passing it a percentage would grow far too fast.
    EXPECT_EQ(hub->GetmultipleNumInt(100, 1, 3, 0), 800);
    EXPECT_EQ(hub->GetmultipleNumInt(100, 1, 3, 500), 500);
}

TEST_F(Growth, ZeroStartStaysZeroInEveryForm) {
    // The step counts cover negative, zero and positive. The zero start has to be handled before
    // the rates are looked at, since the empty list below must not write an error line.
    for (int n : {-3, 0, 5}) {
        EXPECT_EQ(hub->GetmultipleNumFloat(0.0f, 0.5f, n, 10.0f), 0.0f);
        EXPECT_EQ(hub->GetmultipleNumFloat(0.0f, std::vector<float>{}, n, 10.0f), 0.0f);
        EXPECT_EQ(hub->GetmultipleNumDouble(0.0, 0.5, n, 10.0), 0.0);
        EXPECT_EQ(hub->GetmultipleNumInt(0, 3, n, 10), 0);
        EXPECT_EQ(hub->GetmultipleNumBigInt(0, 3, n, "10"), BigInt(0));
        // A zero start never takes the one-per-step floor.
        EXPECT_EQ(hub->GetmultipleNumBigFloat(0, 1, 1000, n, "10"), BigInt(0));
        EXPECT_EQ(hub->GetmultipleMonsetWaveNumFloat(0.0f, n, 10.0f), 0.0f);
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(Growth, NoStepsReturnsTheStartEvenAboveTheCap) {
    // The cap is compared only after a step has been taken. With no steps 500 comes back although
    // the cap is 100; one step makes it 550 and then 100.
    EXPECT_EQ(hub->GetmultipleNumFloat(500.0f, 0.1f, 0, 100.0f), 500.0f);
    EXPECT_EQ(hub->GetmultipleNumFloat(500.0f, 0.1f, -2, 100.0f), 500.0f);
    EXPECT_EQ(hub->GetmultipleNumFloat(500.0f, 0.1f, 1, 100.0f), 100.0f);
    EXPECT_EQ(hub->GetmultipleNumBigFloat(500, 10, 100, 0, "100"), BigInt(500));
    EXPECT_EQ(hub->GetmultipleNumBigFloat(500, 10, 100, 1, "100"), BigInt(100));
}

TEST_F(Growth, TinyOrZeroRatesStillAddOnePerStep) {
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(hub->GetmultipleNumBigFloat(5, 1, 1000, n), BigInt(5 + n));
    // A rate of 0 gives an increment of 0, which is raised to 1, so four steps turn 5 into 9.
    EXPECT_EQ(hub->GetmultipleNumBigFloat(5, 0, 100, 4), BigInt(9));
    // The integer-multiplier form has no floor: a multiplier of 0 leaves the value.
    EXPECT_EQ(hub->GetmultipleNumBigInt(5, 0, 10), BigInt(5));
    // The value is multiplied by 1 + 2 at each step: 15, 45, 135.
    EXPECT_EQ(hub->GetmultipleNumBigInt(5, 2, 3), BigInt(135));
    // A negative increment is added as it is.
    EXPECT_EQ(hub->GetmultipleNumBigFloat(100, -10, 100, 1), BigInt(90));
}

TEST_F(Growth, CapTexts) {
    struct Case {
        std::optional<std::string> cap;
        int64_t expected;
    };
    // 50 doubling over three steps: 100, 200, 400.
    const Case cases[] = {{std::nullopt, 400}, {"", 400},    {"0", 400},  {"-1", 400},
                          {"150", 150},        {"400", 400}, {"399", 399}};
    // An absent, zero or negative cap leaves 400 as it is. A cap of 400 is met but not passed and
    // gives the same number, while 399 cuts the last step.
    for (const Case& c : cases) {
        EXPECT_EQ(hub->GetmultipleNumBigFloat(50, 1, 1, 3, c.cap), BigInt(c.expected)) << c.cap.value_or("absent");
        EXPECT_EQ(hub->GetmultipleNumBigInt(50, 1, 3, c.cap), BigInt(c.expected)) << c.cap.value_or("absent");
    }
}

TEST_F(Growth, AValueEqualToTheCapGrowsOn) {
    // 50 -> 100 (equal to the cap, kept) -> 50: an equal value would have stopped at 100.
    EXPECT_EQ(hub->GetmultipleNumBigFloat(50, {BigInt(1), BigInt(-1)}, {BigInt(1), BigInt(2)}, 2, "100"), BigInt(50));
    EXPECT_FLOAT_EQ(hub->GetmultipleNumFloat(50.0f, std::vector<float>{1.0f, -0.5f}, 2, 100.0f), 50.0f);
    EXPECT_DOUBLE_EQ(hub->GetmultipleNumDouble(50.0, std::vector<double>{1.0, -0.5}, 2, 100.0), 50.0);
    // The second rate of -1 takes away the whole value, 100 - 100, so this form ends at 0 where
    // the fractional ones end at 50.
    EXPECT_EQ(hub->GetmultipleNumInt(50, std::vector<int32_t>{1, -1}, 2, 100), 0);
}

TEST_F(Growth, ListFormsCycleTheRatesInOrder) {
    std::vector<BigInt> mul, dev;
    std::vector<float> rates;
    for (int i = 0; i < 10; ++i) {
        mul.emplace_back((i + 1) * 3);
        dev.emplace_back(100);
        rates.push_back(static_cast<float>(i + 1) * 0.01f);
    }
    BigInt chained(1000);
    float chainedF = 1000.0f;
    // Twenty-three steps over ten rates pass through the list twice and then use its first three
    // entries again. The index must wrap by the list length, and each step must start from the
    // rounded result of the one before.
    for (int i = 0; i < 23; ++i) {
        chained = hub->GetmultipleNumBigFloat(chained, mul[i % 10], dev[i % 10], 1);
        chainedF = hub->GetmultipleNumFloat(chainedF, rates[i % 10], 1, -1);
    }
    EXPECT_EQ(hub->GetmultipleNumBigFloat(1000, mul, dev, 23), chained);
    EXPECT_FLOAT_EQ(hub->GetmultipleNumFloat(1000.0f, rates, 23, -1), chainedF);
}

TEST_F(Growth, IntFormSaturatesInsteadOfWrapping) {
    constexpr int32_t max = std::numeric_limits<int32_t>::max();
    constexpr int32_t min = std::numeric_limits<int32_t>::min();
    // Each step multiplies by 11. The third gives 1395654656, which still fits, and the fourth
    // would be about 15.4 billion, so the result stays at the 32-bit maximum.
    EXPECT_EQ(hub->GetmultipleNumInt(1 << 20, 10, 5, -1), max);
    EXPECT_EQ(hub->GetmultipleNumInt(-(1 << 20), 10, 5, 0), min);
    EXPECT_EQ(hub->GetmultipleNumInt(max, max, 3, 0), max);
    // Here the cap acts before saturation can: the third step, 1395654656, is already above
    // 1000000000.
    EXPECT_EQ(hub->GetmultipleNumInt(1 << 20, 10, 5, 1000000000), 1000000000);
}

TEST_F(Growth, EmptyListsAndZeroDivisorsAreReportedAndLeaveTheValue) {
    EXPECT_EQ(hub->GetmultipleNumFloat(7.0f, std::vector<float>{}, 3, -1), 7.0f);
    EXPECT_EQ(hub->GetmultipleNumDouble(7.0, std::vector<double>{}, 3, -1), 7.0);
    EXPECT_EQ(hub->GetmultipleNumInt(7, std::vector<int32_t>{}, 3, -1), 7);
    EXPECT_EQ(hub->GetmultipleNumBigInt(7, std::vector<BigInt>{}, 3), BigInt(7));
    EXPECT_EQ(hub->GetmultipleNumBigFloat(7, std::vector<BigInt>{}, std::vector<BigInt>{}, 3), BigInt(7));
    // Multipliers and divisors are read in pairs, so lists of different lengths are refused as a
    // whole rather than cycled separately.
    EXPECT_EQ(hub->GetmultipleNumBigFloat(7, {BigInt(1), BigInt(2)}, {BigInt(1)}, 3), BigInt(7));
    // The first pair alone is valid and would turn 7 into 14. Getting 7 back shows that a zero
    // divisor anywhere in the list cancels all the steps.
    EXPECT_EQ(hub->GetmultipleNumBigFloat(7, {BigInt(1), BigInt(2)}, {BigInt(1), BigInt(0)}, 3), BigInt(7));
    EXPECT_EQ(hub->GetmultipleNumBigFloat(7, 15, 0, 3), BigInt(7));
    int errors = 0;
    // A search that starts at position 0 going backwards can match only at the front, so this
    // counts the lines beginning with the prefix. The comparison adds 0 or 1.
    for (const auto& l : log.lines)
        errors += l.rfind("[Error] ", 0) == 0;
    EXPECT_EQ(errors, 8);
    // No steps: nothing is read, nothing to report.
    log.lines.clear();
    EXPECT_EQ(hub->GetmultipleNumBigFloat(7, 15, 0, 0), BigInt(7));
    EXPECT_TRUE(log.lines.empty());
}

// The plain big-integer steps, as a reference for the fast small-value steps.
BigInt ReferenceGrowth(BigInt _x, const std::vector<BigInt>& _m, const std::vector<BigInt>& _d, int _n,
                       const std::optional<BigInt>& _cap) {
    // Callers must pass non-empty lists, nonzero divisors and a nonzero start; a start of 0 would
    // become 1 here, whereas the hub keeps it at 0.
    for (int i = 0; i < _n; ++i) {
        // Multiplying comes before dividing: 10 x 15 / 100 is 1, but 15 / 100 first would be 0.
        BigInt inc = _x * _m[i % _m.size()] / _d[i % _d.size()];
        if (inc.IsZero()) inc = BigInt(1);
        _x = _x + inc;
        // Only a value strictly above the cap stops the loop, so an equal value goes on to the
        // next step.
        if (_cap && _x > *_cap) return *_cap;
    }
    return _x;
}

TEST_F(Growth, LargeValuesGrowExactlyAcrossEveryWidth) {
    struct Case {
        const char* start;
        std::vector<BigInt> m, d;
        int n;
        std::optional<std::string> cap;
    };
    // The starts, rates and caps sit around the edges of 64 bits. -9000000000000000000 leaves the
    // range on its first step, and the two neighbouring caps are the largest signed 64-bit value
    // and that value plus one.
    const Case cases[] = {
        {"4", {BigInt(15)}, {BigInt(1000)}, 10000, std::nullopt},
        {"3", {BigInt(75)}, {BigInt(100)}, 400, std::nullopt},
        {"7", {BigInt(int64_t{1} << 40)}, {BigInt(3)}, 12, std::nullopt},
        {"-9000000000000000000", {BigInt(3)}, {BigInt(2)}, 40, std::nullopt},
        {"100", {BigInt(-3), BigInt(5)}, {BigInt(7), BigInt(2)}, 300, std::nullopt},
        {"5",
         {BigInt(1), BigInt(2), BigInt(3)},
         {BigInt(1), BigInt(1), BigInt(1)},
         90,
         "1000000000000000000000000000000"},
        {"5", {BigInt(1)}, {BigInt(1)}, 90, "9223372036854775807"},
        {"5", {BigInt(1)}, {BigInt(1)}, 90, "9223372036854775808"},
        {"5", {*BigInt::Parse("100000000000000000000")}, {BigInt(1)}, 5, std::nullopt},
        {"123456789012345678901234567890", {BigInt(15)}, {BigInt(100)}, 50, std::nullopt},
    };
    for (const Case& c : cases) {
        const BigInt start = *BigInt::Parse(c.start);
        std::optional<BigInt> cap;
        if (c.cap) cap = BigInt::Parse(*c.cap);
        // One-entry lists go through the overload with a single rate and longer ones through the
        // list overload, so both are held against the same reference.
        const BigInt got = c.m.size() == 1 ? hub->GetmultipleNumBigFloat(start, c.m[0], c.d[0], c.n, c.cap)
                                           : hub->GetmultipleNumBigFloat(start, c.m, c.d, c.n, c.cap);
        EXPECT_EQ(got, ReferenceGrowth(start, c.m, c.d, c.n, cap)) << c.start << " x" << c.m[0].ToString();
    }
}

TEST_F(Growth, BadCapTextMeansNoCap) {
    EXPECT_EQ(hub->GetmultipleNumBigFloat(50, 1, 1, 3, "12a"), BigInt(400));
    EXPECT_TRUE(log.AnyStartsWith("[Error] "));
}

TEST_F(Growth, WaveCountRateByStepAndEra) {
    struct Case {
        Orvanta era;
        float at19, at20;
    };
    // In Stone and MiddleAges the rate halves from 20 on, with 19 still at the old rate. Modern
    // and a number outside the named eras keep 0.01.
    const Case cases[] = {{Orvanta::Stone, 0.01f, 0.005f},
                          {Orvanta::MiddleAges, 0.01f, 0.005f},
                          {Orvanta::Modern, 0.01f, 0.01f},
                          {static_cast<Orvanta>(7), 0.01f, 0.01f}};
    for (const Case& c : cases) {
        hub->savePlayerData->orvanta = static_cast<int>(c.era);
        EXPECT_EQ(hub->GetMonsterIncAmount(0), 0.01f);
        EXPECT_EQ(hub->GetMonsterIncAmount(19), c.at19);
        EXPECT_EQ(hub->GetMonsterIncAmount(20), c.at20);
        EXPECT_EQ(hub->GetMonsterIncAmount(5000), c.at20);
    }
}

TEST_F(Growth, ConversionsSaturate) {
    EXPECT_EQ(rules::SaturatingInt32(1e20), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(rules::SaturatingInt32(-1e20), std::numeric_limits<int32_t>::min());
    // Converting NaN or an out-of-range double to an integer directly is undefined in C++, so
    // these results have to be chosen before the cast.
    EXPECT_EQ(rules::SaturatingInt32(std::nan("")), 0);
    EXPECT_EQ(rules::SaturatingInt32(-2.9), -2);
    EXPECT_EQ(rules::SaturatingInt64(1e30), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(rules::SaturatingInt64(-std::numeric_limits<double>::infinity()), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(rules::ClampInt32(int64_t{1} << 40), std::numeric_limits<int32_t>::max());
    // Low32 keeps the low 32 bits instead of clamping: 2^32 + 7 becomes 7, and 32 set bits read as
    // -1.
    EXPECT_EQ(rules::Low32((int64_t{1} << 32) + 7), 7);
    EXPECT_EQ(rules::Low32(int64_t{0xFFFFFFFF}), -1);
}

} // namespace
} // namespace rulestest
