/*
 * Tests two ways to make long decimal text readable. GetCurrencyIntoString keeps the leading one
 * to three digits, adds two decimals and names the number of three-digit groups behind them by a
 * letter, A to Z and then a to z; longer text becomes MAX. AddingCommaToNumberText keeps all
 * digits and separates the groups. Both work on text, so inputs can be far longer than a built-in
 * integer holds.
 */
#include <gtest/gtest.h>
#include <string>
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "hub/CurrencyConverter.h"

namespace {

struct ShortCase {
    std::string input;
    std::string expected;
};

// Pads _head on the right up to _total characters. _head must not be longer than _total, since the
// unsigned difference would wrap.
std::string Digits(const std::string& _head, size_t _total, char _fill = '0') {
    return _head + std::string(_total - _head.size(), _fill);
}

void ExpectShort(const std::vector<ShortCase>& _cases) {
    for (const auto& c : _cases)
        EXPECT_EQ(CurrencyConverter::GetCurrencyIntoString(c.input), c.expected) << "input " << c.input;
}

TEST(CurrencyConverter, WorkedTable) {
    // The letter follows from the length: 28 digits are one digit and nine groups, so I; 79 leave
    // 26 groups, so Z; 82 leave 27, so a. With 159 digits, 52 groups still stand behind three
    // leading digits; one digit more would need a letter after z.
    ExpectShort({
        {"7", "7"},
        {"999", "999"},
        {"1000", "1.00A"},
        {"1010", "1.00A"},
        {"1020", "1.02A"},
        {"1130", "1.12A"},
        {"1234", "1.23A"},
        {"1999", "1.99A"},
        {"12345", "12.34A"},
        {"123456", "123.45A"},
        {"999999", "999.99A"},
        {"1000000", "1.00B"},
        {"1234567", "1.23B"},
        {Digits("25", 10), "2.50C"},
        {Digits("1", 28), "1.00I"},
        {Digits("1", 79), "1.00Z"},
        {Digits("1", 82), "1.00a"},
        {std::string(159, '9'), "999.99z"},
        {std::string(160, '9'), "MAX"},
        {Digits("1", 160), "MAX"},
    });
}

TEST(CurrencyConverter, ShortTextsAndZeroPassUnchanged) {
    ExpectShort({{"0", "0"}, {"", ""}, {"10", "10"}, {"100", "100"}});
}

// Every letter from A to z: its first text, its last text (one below the next letter) and one in between.
TEST(CurrencyConverter, EveryLetterBoundary) {
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    for (int groups = 1; groups <= 52; ++groups) {
        const std::string letter(1, letters[static_cast<size_t>(groups - 1)]);
        // The shortest text with this many groups behind its leading digit: 4 digits for A, 157
        // for z. Two more digits fill the leading group, and the next one would start a new
        // letter.
        const size_t minDigits = static_cast<size_t>(groups) * 3 + 1;
        SCOPED_TRACE("groups " + std::to_string(groups));
        EXPECT_EQ(CurrencyConverter::GetCurrencyIntoString(Digits("1", minDigits)), "1.00" + letter);
        EXPECT_EQ(CurrencyConverter::GetCurrencyIntoString(std::string(minDigits + 2, '9')), "999.99" + letter);
        EXPECT_EQ(CurrencyConverter::GetCurrencyIntoString(Digits("4567", minDigits + 1)), "45.67" + letter);
    }
}

// Only the two cut digits after the top group count; lower groups never round the text up.
TEST(CurrencyConverter, NeverRoundsIntoNextLetterOrDecimal) {
    ExpectShort({
        {"1009999", "1.00B"},
        {"1999999", "1.99B"},
        {"999999999", "999.99B"},
        {"5005", "5.00A"},
        {"5999", "5.99A"},
        {"99990", "99.99A"},
    });
}

TEST(CurrencyConverter, NonDigitTextIsLoggedAndReturned) {
    std::vector<std::string> lines;
    engine::Log::SetEcho(false);
    int id = engine::Log::AddSink([&](engine::Log::Level, const std::string& _l) { lines.push_back(_l); });
    EXPECT_EQ(CurrencyConverter::GetCurrencyIntoString("-12345"), "-12345");
    EXPECT_EQ(CurrencyConverter::GetCurrencyIntoString("12a456"), "12a456");
    // The sink holds lines by reference and must be gone before a failed ASSERT leaves the test.
    engine::Log::RemoveSink(id);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("[Error] ", 0), 0u);
}

TEST(CurrencyConverter, ReachedThroughTheSingleton) {
    // Starting from a reset application makes Instance create the converter and its object here.
    engine::Application::Reset();
    CurrencyConverter* conv = SingletonBase<CurrencyConverter>::Instance();
    ASSERT_NE(conv, nullptr);
    EXPECT_EQ(conv->gameObject()->name, "CurrencyConverter");
    EXPECT_EQ(conv->GetCurrencyIntoString("1234567"), "1.23B");
    EXPECT_EQ(SingletonBase<CurrencyConverter>::Instance(), conv);
    engine::Application::Reset();
}

TEST(AddingCommaToNumberText, GroupsOfThree) {
    // Groups are counted from the right and the sign is not a digit, so -999 gets no comma after
    // its minus.
    const std::vector<ShortCase> cases = {
        {"0", "0"},
        {"999", "999"},
        {"1000", "1,000"},
        {"100000", "100,000"},
        {"1234567", "1,234,567"},
        {"10000000000", "10,000,000,000"},
        {"12", "12"},
        {"", ""},
        {"-999", "-999"},
        {"-1000", "-1,000"},
        {"-1234567", "-1,234,567"},
        {std::to_string(INT64_MAX), "9,223,372,036,854,775,807"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddingCommaToNumberText(c.input), c.expected) << "input " << c.input;
}

} // namespace
