/*
 * Pins down the exact text NumberText produces for fixed decimals, format patterns, general floats
 * and doubles, bools and ints. The expected strings are compared character by character, so
 * rounding, signs, grouping and exponent style all count. The last test repeats a few of them
 * under a locale with a decimal comma to show that the process locale has no effect.
 */
#include "engine/util/NumberText.h"
#include <clocale>
#include <gtest/gtest.h>
#include <limits>

using engine::NumberText;

namespace {

struct FixedCase {
    double v;
    // A negative count works like 0: 12.34 at -1 gives "12".
    int decimals;
    const char* text;
};

// The double nearest 1.005 lies slightly below it, so rounding it directly to two decimals would
// give 1.00. Taken to 15 significant digits it is 1.00500000000000 again, and the half then goes
// up to 1.01. A result that rounds to zero loses its minus sign, as -0.001 does, but -0.5 becomes
// "-1".
TEST(NumberText, FixedRoundsAt15DigitsThenHalvesAwayFromZero) {
    const FixedCase cases[] = {
        {1.005, 2, "1.01"},
        {2.675, 2, "2.68"},
        {0.125, 2, "0.13"},
        {-1.5, 0, "-2"},
        {1.5, 0, "2"},
        {2.5, 0, "3"},
        {-0.5, 0, "-1"},
        {0.49999, 0, "0"},
        {0, 2, "0.00"},
        {-0.0, 1, "0.0"},
        {-0.001, 2, "0.00"},
        {9.995, 2, "10.00"},
        {999.96, 1, "1000.0"},
        {123456.789, 1, "123456.8"},
        {1e20, 0, "100000000000000000000"},
        {1e-7, 3, "0.000"},
        {0.0005, 3, "0.001"},
        {3, 3, "3.000"},
        {12.34, -1, "12"},
        {0.1 + 0.2, 2, "0.30"},
        {1.0 / 3.0, 5, "0.33333"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberText::Fixed(c.v, c.decimals), c.text) << c.v << " @" << c.decimals;
}

TEST(NumberText, FixedOfNonFiniteValues) {
    EXPECT_EQ(NumberText::Fixed(std::numeric_limits<double>::quiet_NaN(), 2), "NaN");
    EXPECT_EQ(NumberText::Fixed(std::numeric_limits<double>::infinity(), 2), "Infinity");
    EXPECT_EQ(NumberText::Fixed(-std::numeric_limits<double>::infinity(), 0), "-Infinity");
}

struct FormatCase {
    double v;
    const char* format;
    const char* text;
};

// A pattern may stand alone or inside "{0:...}", where text after the brace is kept, as in
// "37.3%". N groups thousands, a bare F means two decimals, and # drops a digit that would be a
// trailing zero: "0.##" turns 2 into "2".
TEST(NumberText, FormatPatterns) {
    const FormatCase cases[] = {
        {12.345, "0", "12"},        {12.5, "0", "13"},        {0.25, "0.0", "0.3"},
        {-0.25, "0.0", "-0.3"},     {7, "0.00", "7.00"},      {4.5, "{0:0}", "5"},
        {0.95, "{0:0.0}", "1.0"},   {0.04, "{0:0.0}", "0.0"}, {1234567.5, "N0", "1,234,568"},
        {-1234.5, "N0", "-1,235"},  {999, "N0", "999"},       {1234.5678, "N2", "1,234.57"},
        {2.675, "F2", "2.68"},      {3, "F0", "3"},           {1.5, "F", "1.50"},
        {1234.5, "#,##0", "1,235"}, {0.5, "0.##", "0.5"},     {2, "0.##", "2"},
        {1.239, "0.0#", "1.24"},    {5, "00", "05"},          {37.26, "{0:0.0}%", "37.3%"},
        {1.5, "{0}", "1.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberText::Format(c.v, c.format), c.text) << c.v << " " << c.format;
}

TEST(NumberText, UnknownFormatStillShowsTheNumber) { EXPECT_EQ(NumberText::Format(2.5, "X9?"), "2.5"); }

struct GeneralCase {
    float v;
    const char* text;
};

// Seven digits decide between plain and exponent form: 1234567 stays plain, while 12345678 needs
// eight and becomes 1.234568E+07. On the small side 0.0001 is still plain and 1e-5 is not. The
// exponent has a sign and at least two digits.
TEST(NumberText, GeneralFloatUsesSevenDigits) {
    const GeneralCase cases[] = {
        {0.1f, "0.1"},
        {1.5f, "1.5"},
        {100.0f, "100"},
        {123456789.0f, "1.234568E+08"},
        {1e-5f, "1E-05"},
        {0.0001f, "0.0001"},
        {-2.25f, "-2.25"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {1.0f / 3.0f, "0.3333333"},
        {3.4028235e38f, "3.402823E+38"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberText::General(c.v), c.text) << c.v;
}

TEST(NumberText, GeneralDoubleUsesFifteenDigits) {
    EXPECT_EQ(NumberText::General(0.1), "0.1");
    // The sum is stored as 0.30000000000000004, and the difference lies beyond the fifteenth
    // digit.
    EXPECT_EQ(NumberText::General(0.1 + 0.2), "0.3");
    // 1e15 has sixteen digits before the point and switches to an exponent, while the
    // fifteen-digit number below stays plain.
    EXPECT_EQ(NumberText::General(1e15), "1E+15");
    EXPECT_EQ(NumberText::General(123456789012345.0), "123456789012345");
}

TEST(NumberText, BoolAndInt) {
    EXPECT_EQ(NumberText::Bool(true), "True");
    EXPECT_EQ(NumberText::Bool(false), "False");
    EXPECT_EQ(NumberText::Int(-42), "-42");
}

TEST(NumberText, IndependentOfProcessLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because a later setlocale call may overwrite the string that the returned
    // pointer refers to.
    std::string saved = old ? old : "C";
    bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE") ||
                    std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    EXPECT_EQ(NumberText::Fixed(1234.5, 1), "1234.5");
    EXPECT_EQ(NumberText::Format(1234.5, "N1"), "1,234.5");
    EXPECT_EQ(NumberText::General(0.1f), "0.1");
    // The locale belongs to the whole process, so it is restored before the skip below can leave
    // the test.
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!switched) GTEST_SKIP() << "no comma-decimal locale installed; texts come from to_chars";
}

} // namespace
