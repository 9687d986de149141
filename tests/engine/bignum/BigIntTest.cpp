/*
 * Pins down BigInt at its edges: parsing and printing, arithmetic past 64 bits, division, ordering
 * and conversion to and from machine numbers. Expected values are mostly compared as decimal text,
 * since the large ones fit no built-in integer. Bad text and division by zero are reported through
 * the log, so those tests keep an ErrorCapture in scope and count its lines.
 */
#include "engine/bignum/BigInt.h"
#include "engine/util/Log.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using engine::BigInt;

namespace {

// Collects error lines while alive.
struct ErrorCapture {
    std::vector<std::string> lines;
    // Handle from AddSink, needed to remove the same sink again.
    int id;
    ErrorCapture() {
        engine::Log::SetEcho(false);
        // The sink keeps this object's address, so a capture must stay where it was built; a copy
        // would also remove the sink twice.
        id = engine::Log::AddSink([this](engine::Log::Level _l, const std::string& _s) {
            if (_l == engine::Log::Level::Error) lines.push_back(_s);
        });
    }
    ~ErrorCapture() {
        engine::Log::RemoveSink(id);
        engine::Log::SetEcho(true);
    }
};

// Dereferences the result unchecked, so pass only valid decimal text.
BigInt B(const std::string& _s) { return *BigInt::Parse(_s); }

TEST(BigInt, ParseAndPrint) {
    // Printing gives one form per value: no plus sign, no leading zeros and no minus on zero.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0"},
        {"-0", "0"},
        {"+7", "7"},
        {"000123", "123"},
        {"-000", "0"},
        {"-00042", "-42"},
        {"123456789012345678901234567890", "123456789012345678901234567890"},
    };
    for (auto [in, out] : cases) {
        auto v = BigInt::Parse(in);
        ASSERT_TRUE(v) << in;
        EXPECT_EQ(v->ToString(), out) << in;
    }
}

TEST(BigInt, RefusesAnythingButSignAndDigits) {
    const char* bad[] = {"",    "+",   "-",  " 1",    "1 ",  "1.0", "1e3", "0x10", "\xEF\xBC\x91",
                         "--1", "+-1", "1-", "1,000", "\t5", "12a"};
    for (const char* s : bad) {
        // A fresh capture for each text starts the count at zero.
        ErrorCapture log;
        EXPECT_FALSE(BigInt::IsDecimalText(s)) << s;
        EXPECT_FALSE(BigInt::Parse(s).has_value()) << s;
        // One line for both calls above means IsDecimalText and Parse do not each log. It is
        // counted before ParseOr runs, so that call cannot change it.
        ASSERT_EQ(log.lines.size(), 1u) << s;
        EXPECT_EQ(log.lines[0].rfind("[Error] ", 0), 0u);
        EXPECT_EQ(BigInt::ParseOr(s, BigInt(9)), BigInt(9));
    }
    // A text with an embedded NUL is not digits either.
    EXPECT_FALSE(BigInt::IsDecimalText(std::string("12\0"
                                                   "3",
                                                   4)));
}

TEST(BigInt, ArithmeticAndTruncatingDivision) {
    // This is 10^20 - 1, already above the unsigned 64-bit range, so adding 1 carries through
    // every digit.
    BigInt big = B("99999999999999999999");
    EXPECT_EQ((big + BigInt(1)).ToString(), "100000000000000000000");
    EXPECT_EQ((BigInt(5) - big).ToString(), "-99999999999999999994");
    EXPECT_EQ((big * big).ToString(), "9999999999999999999800000000000000000001");
    EXPECT_EQ((-big).ToString(), "-99999999999999999999");
    // Dividend, divisor, quotient. Rounding is toward zero: -7 / 2 gives -3, where rounding down
    // would give -4.
    const int cases[][3] = {{7, 2, 3}, {-7, 2, -3}, {7, -2, -3}, {-7, -2, 3}, {1, 3, 0}, {-1, 3, 0}};
    for (auto& c : cases)
        EXPECT_EQ(BigInt(c[0]) / BigInt(c[1]), BigInt(c[2])) << c[0] << "/" << c[1];
    // The remainder takes the dividend's sign, which keeps -7 == -3 * 2 + -1 true.
    EXPECT_EQ(BigInt(-7) % BigInt(2), BigInt(-1));
    BigInt acc = 10;
    acc += 5;
    acc *= 3;
    acc -= 1;
    // 10 + 5 = 15, times 3 = 45, minus 1 = 44, divided by 4 = 11.
    acc /= 4;
    EXPECT_EQ(acc, BigInt(11));
}

TEST(BigInt, DivisionByZeroYieldsZeroAndLogs) {
    ErrorCapture log;
    EXPECT_TRUE((BigInt(42) / BigInt(0)).IsZero());
    EXPECT_TRUE((BigInt(42) % BigInt(0)).IsZero());
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].rfind("[Error] ", 0), 0u);
}

TEST(BigInt, Comparison) {
    BigInt a = B("-100000000000000000000"), b = B("3"), c = B("100000000000000000000");
    EXPECT_TRUE(a < b && b < c && a <= a && c >= b && c > a && a != c);
    EXPECT_FALSE(b < a || c <= b || a > b);
    EXPECT_EQ(a.Sign(), -1);
    EXPECT_EQ(BigInt().Sign(), 0);
    EXPECT_TRUE(BigInt().IsZero());
    EXPECT_FALSE(b.IsZero());
}

TEST(BigInt, FromAndToMachineNumbers) {
    // INT64_MIN has no positive int64_t counterpart, so its sign cannot simply be flipped in that
    // type.
    EXPECT_EQ(BigInt(int64_t(INT64_MIN)).ToString(), "-9223372036854775808");
    EXPECT_EQ(BigInt(int32_t(INT32_MIN)).ToString(), "-2147483648");
    EXPECT_EQ(BigInt::FromDouble(2.9).ToString(), "2");
    EXPECT_EQ(BigInt::FromDouble(-2.9).ToString(), "-2");
    EXPECT_EQ(BigInt::FromDouble(1e20).ToString(), "100000000000000000000");
    EXPECT_TRUE(BigInt::FromDouble(std::nan("")).IsZero());
    EXPECT_TRUE(BigInt::FromDouble(std::numeric_limits<double>::infinity()).IsZero());
    EXPECT_TRUE(BigInt::FromDouble(-std::numeric_limits<double>::infinity()).IsZero());
    EXPECT_EQ(B("12345").ToDouble(), 12345.0);
    // 10^400 is beyond the largest double, about 1.8e308, so the result is infinity with the sign
    // kept.
    std::string huge = "-1" + std::string(400, '0');
    EXPECT_EQ(BigInt::Parse(huge)->ToDouble(), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(B("1" + std::string(300, '0')).ToDouble(), 1e300);
    EXPECT_EQ(B("9223372036854775807").ToInt64Saturated(), INT64_MAX);
    // One past the limit clamps to the limit instead of wrapping to a negative number.
    EXPECT_EQ(B("9223372036854775808").ToInt64Saturated(), INT64_MAX);
    EXPECT_EQ(B("-99999999999999999999").ToInt64Saturated(), INT64_MIN);
    EXPECT_EQ(B("2147483648").ToInt32Saturated(), INT32_MAX);
    EXPECT_EQ(B("-2147483649").ToInt32Saturated(), INT32_MIN);
    // Exactly INT32_MIN still fits; the value one below it, tested above, clamps to the same
    // result.
    EXPECT_EQ(B("-2147483648").ToInt32Saturated(), INT32_MIN);
    EXPECT_EQ(B("12").ToInt32Saturated(), 12);
}

} // namespace
