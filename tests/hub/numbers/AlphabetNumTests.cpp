/*
 * Tests a number stored as base-1000 digits, least significant first: index 0 holds the units and
 * 1 to 26 go with the letters a to z. Text such as "12a 345b" sets digits by letter, arithmetic
 * carries and borrows between neighbours, and the top digit has nowhere to carry to. D pads
 * expected digits to full length, Raw plants digits without normalising them, and Lines gathers
 * the log where input is refused.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "engine/util/Log.h"
#include "hub/AlphabetNum.h"

namespace {

// Collects engine log lines while alive.
struct Lines {
    Lines() {
        engine::Log::SetEcho(false);
        id = engine::Log::AddSink([this](engine::Log::Level, const std::string& _l) { all.push_back(_l); });
    }
    // The sink captures this, so it has to go before the members it writes to.
    ~Lines() { engine::Log::RemoveSink(id); }
    std::vector<std::string> all;
    int id = 0;
};

// Digits from the least significant, the rest 0.
std::vector<int32_t> D(std::vector<int32_t> _low) {
    // Vectors of different length never compare equal, so expected digits need the full count.
    _low.resize(AlphabetNum::kDigitCount, 0);
    return _low;
}

// Writes the digits past SetValue, so values such as 1500 or -3 stay until a method normalises
// them.
AlphabetNum Raw(std::vector<int32_t> _low) {
    AlphabetNum n;
    n.value = D(std::move(_low));
    return n;
}

TEST(AlphabetNum, TextSetsDigitsAndPrintsShortText) {
    AlphabetNum n("1a 2b");
    EXPECT_EQ(n.value, D({0, 1, 2}));
    // The digit below b is 1, a thousandth of it, which two decimals cut to 00.
    EXPECT_EQ(n.GetStringValue(), "2.00b");
    EXPECT_EQ(AlphabetNum("12a 345b").value, D({0, 12, 345}));
    EXPECT_EQ(AlphabetNum("7 999z").value[26], 999);
    EXPECT_EQ(AlphabetNum("7 999z").value[0], 7);
    EXPECT_EQ(AlphabetNum().value, D({}));
}

TEST(AlphabetNum, ShortTextForms) {
    // At most three figures are shown, cut and not rounded: 10a 999 gives 10.9a. The lower digit
    // counts as thousandths, so 1a 50 is 1.05a, and a three-figure top digit leaves no room for
    // decimals.
    const struct {
        std::vector<int32_t> digits;
        std::string expected;
    } cases[] = {
        {{}, "0"},          {{999}, "999"},           {{234, 1}, "1.23a"},  {{0, 678, 45}, "45.6b"},
        {{50, 1}, "1.05a"}, {{0, 0, 0, 123}, "123c"}, {{5, 0, 9}, "9.00b"}, {{999, 10}, "10.9a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Raw(c.digits).GetStringValue(), c.expected);
    std::vector<int32_t> top(AlphabetNum::kDigitCount, 0);
    top[26] = 7;
    top[25] = 999;
    EXPECT_EQ(Raw(top).GetStringValue(), "7.99z");
}

TEST(AlphabetNum, BadTextIsLoggedAndChangesNothing) {
    AlphabetNum n("5a");
    Lines log;
    // Naming a unit twice spoils the whole text, so not even the first 1a is stored.
    n.SetValue("1a 1a");
    n.SetValue("");
    EXPECT_EQ(n.value, D({0, 5}));
    EXPECT_EQ(log.all, (std::vector<std::string>{"set value error 1a 1a", "set value error "}));
    // The explicit std::string names the text overload, as an AlphabetNum can be built from text
    // too.
    n.AddValue(std::string("3 4"));
    EXPECT_EQ(log.all.back(), "value format error = 3 4");
    EXPECT_EQ(n.value, D({0, 5}));
}

TEST(AlphabetNum, FormatCheck) {
    // A token is one to three digits with at most one lowercase letter. Tokens are parted by a
    // single space, and no unit, the bare units included, may come twice.
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"0", true},    {"999z", true},    {"1a 2b 3", true}, {"12a 345b", true}, {"", false},     {" 1a", false},
        {"1a ", false}, {"1a  2b", false}, {"1234", false},   {"12A", false},     {"1aa", false},  {"a", false},
        {"1 2", false}, {"1a 2a", false},  {"1a\t2b", false}, {"-1", false},      {"1a\n", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AlphabetNum::check_format(c.text), c.ok) << '"' << c.text << '"';
}

TEST(AlphabetNum, TokenHelpers) {
    EXPECT_EQ(AlphabetNum::get_dimension(""), 0);
    EXPECT_EQ(AlphabetNum::get_dimension("5"), 0);
    EXPECT_EQ(AlphabetNum::get_dimension("5a"), 1);
    EXPECT_EQ(AlphabetNum::get_dimension("5z"), 26);
    // The brace follows z in ASCII, so it tests the upper end of the letter range.
    EXPECT_EQ(AlphabetNum::get_dimension("5{"), 0);
    EXPECT_EQ(AlphabetNum::get_alphabet(0), "");
    EXPECT_EQ(AlphabetNum::get_alphabet(1), "a");
    EXPECT_EQ(AlphabetNum::get_alphabet(26), "z");
    EXPECT_EQ(AlphabetNum::get_amt("12a"), 12);
    EXPECT_EQ(AlphabetNum::get_amt("345"), 345);
    // Text that is not one well-formed token has the amount 0: here two tokens, next four digits.
    EXPECT_EQ(AlphabetNum::get_amt("1a 1a"), 0);
    EXPECT_EQ(AlphabetNum::get_amt("1234"), 0);
}

TEST(AlphabetNum, CarriesAndBorrows) {
    AlphabetNum n;
    n.AddValue(1000, 0);
    EXPECT_EQ(n.value, D({0, 1}));

    // The units digit borrows nothing.
    AlphabetNum a("1a");
    // Plain arithmetic would give 995; here the units stop at 0 and the a digit keeps its 1.
    a.SubValue(AlphabetNum("5"));
    EXPECT_EQ(a.value, D({0, 1}));

    AlphabetNum b("1b");
    // The a digit falls to -1, takes 1000 from b and becomes 999, which leaves b at 0.
    b.SubValue(AlphabetNum("1a"));
    EXPECT_EQ(b.value, D({0, 999, 0}));
    EXPECT_EQ(b.GetStringValue(), "999a");

    AlphabetNum big;
    big.AddValue(2500000, 0);
    EXPECT_EQ(big.value, D({0, 500, 2}));

    // 5c - 1,500a: a borrow that runs over two digits.
    AlphabetNum c("5c");
    // The a digit at -1500 borrows 2 from b and becomes 500; b at -2 borrows 1 from c and becomes
    // 998; c drops to 4.
    c.AddValue(-1500, 1);
    EXPECT_EQ(c.value, D({0, 500, 998, 4}));

    AlphabetNum sum("999 999a");
    // The carry ripples: 999 units become 1000, which lifts a from 999 to 1000 and so b to 1.
    sum.AddValue(AlphabetNum("1"));
    EXPECT_EQ(sum.value, D({0, 0, 1}));
}

TEST(AlphabetNum, TopDigitSaturatesOrEmpties) {
    AlphabetNum n;
    n.SetValue(999, 26);
    n.AddValue(1, 26);
    EXPECT_EQ(n.value[26], 999);
    n.SetValue(999, 25);
    // The lower digit still wraps to 0 though the z digit it carries into is full, so the carry is
    // lost.
    n.AddValue(1, 25);
    EXPECT_EQ(n.value[25], 0);
    EXPECT_EQ(n.value[26], 999);

    AlphabetNum m;
    m.SetValue(1, 26);
    m.SetValue(5, 3);
    AlphabetNum two;
    two.SetValue(2, 26);
    // The top digit would be -1 with nothing above to borrow from, so the whole number becomes
    // zero, including the 5 at index 3.
    m.SubValue(two);
    EXPECT_EQ(m.value, D({}));
}

TEST(AlphabetNum, UnitOutsideTheDigitsIsLoggedAndIgnored) {
    AlphabetNum n("5");
    Lines log;
    // Valid units run from 0 to 26, so these two calls step just past either end.
    n.SetValue(5, 27);
    n.AddValue(1, -1);
    EXPECT_EQ(n.value, D({5}));
    ASSERT_EQ(log.all.size(), 2u);
    EXPECT_EQ(log.all[0].rfind("[Error] ", 0), 0u);
}

TEST(AlphabetNum, MultiplyAndDivideDigitByDigit) {
    AlphabetNum n("1a 500");
    // Each digit is scaled alone and loses its fraction: 500 becomes 750 and 1 becomes 1, giving
    // 1,750 where the full product is 2,250.
    n.MulValue(1.5f);
    // 1.5 of the thousand is not carried down.
    EXPECT_EQ(n.value, D({750, 1}));

    AlphabetNum m("999");
    // 2497.5 is cut to 2497, which splits into 497 and a carry of 2.
    m.MulValue(2.5f);
    EXPECT_EQ(m.value, D({497, 2}));

    AlphabetNum d("1a 1");
    // Division by zero leaves the number as it is.
    d.Div(0);
    EXPECT_EQ(d.value, D({1, 1}));
    d.Div(0.5f);
    EXPECT_EQ(d.value, D({2, 2}));
    // Each digit is divided alone, so 2 / 3 gives 0 in both places.
    d.Div(3);
    EXPECT_EQ(d.value, D({}));
}

TEST(AlphabetNum, ProductsOutsideThirtyTwoBitsSaturate) {
    Lines log;
    AlphabetNum n("999");
    n.MulValue(1e10f);
    // 2,147,483,647 spread over the digits.
    EXPECT_EQ(n.value, D({647, 483, 147, 2}));
    EXPECT_FALSE(log.all.empty());
    // A factor that is not a number leaves zero, not the saturated value.
    n.MulValue(std::nanf(""));
    EXPECT_EQ(n.value, D({}));
}

TEST(AlphabetNum, RatioAtTheHighestUsedDigit) {
    AlphabetNum a("2a 999"), b("3a");
    // The argument's digit is divided by this number's, 3 / 2, and the 999 below plays no part.
    EXPECT_FLOAT_EQ(a.Ratio(b), 1.5f);
    AlphabetNum c("1a"), d("5");
    EXPECT_EQ(c.Ratio(d), 0.0f);
    // The highest digit used by either side is a, where d has nothing to divide by, and the answer
    // is then 1.
    EXPECT_EQ(d.Ratio(c), 1.0f);
    AlphabetNum z1, z2;
    EXPECT_EQ(z1.Ratio(z2), 0.0f);
    // Both sides are normalised first.
    AlphabetNum raw = Raw({1500});
    AlphabetNum two("2a");
    EXPECT_FLOAT_EQ(two.Ratio(raw), 0.5f);
    // Ratio normalises its argument in place, so the caller's object changes too.
    EXPECT_EQ(raw.value, D({500, 1}));
}

TEST(AlphabetNum, Comparisons) {
    const struct {
        const char* left;
        const char* right;
        int order;
    } cases[] = {
        {"1a", "999", 1}, {"999", "1a", -1}, {"5b 1", "5b", 1}, {"5b", "5b", 0}, {"0", "0", 0}, {"1z", "999y", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.left) + " vs " + c.right);
        AlphabetNum l(c.left), r(c.right);
        EXPECT_EQ(l.IsSameAs(r), c.order == 0);
        EXPECT_EQ(l.IsGreaterThan(r), c.order > 0);
        EXPECT_EQ(l.IsSmallerThan(r), c.order < 0);
        EXPECT_EQ(l.IsSameOrGreaterThan(r), c.order >= 0);
        EXPECT_EQ(l.IsSameOrSmallerThan(r), c.order <= 0);
    }
    // Only this number is normalised before comparing.
    AlphabetNum raw = Raw({1000});
    EXPECT_TRUE(raw.IsSameAs(AlphabetNum("1a")));
    AlphabetNum one("1a");
    // As the argument, 1000 stays in the units place and does not match a 1 at a.
    EXPECT_FALSE(one.IsSameAs(Raw({1000})));
}

TEST(AlphabetNum, CopyKeepsDigitsAsTheyAre) {
    AlphabetNum n("7");
    n.SetValue(Raw({1500, -3}));
    EXPECT_EQ(n.value, D({1500, -3}));
    n.InitializeValue();
    EXPECT_EQ(n.value, D({}));
}

TEST(AlphabetNum, AddTextTokenByToken) {
    AlphabetNum n("999");
    n.AddValue(std::string("5a 1"));
    // The 5 goes to a; the 1 then lifts the units to 1000, which carries and makes a 6.
    EXPECT_EQ(n.value, D({0, 6}));
    n.AddValue(std::string("999z"));
    n.AddValue(std::string("1z"));
    EXPECT_EQ(n.value[26], 999);
}

} // namespace
