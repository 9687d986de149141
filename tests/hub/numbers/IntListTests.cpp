/*
 * Tests a whole number of any length, kept as limbs of eight decimal digits with the lowest first,
 * and the IntOverSize component that shows a result of it. Operands arrive as digit text with a
 * limb index; sums carry and differences borrow between limbs, and a difference below zero stops
 * at zero. No zero limb may stay on top unless the number is zero itself. Random runs compare the
 * results with engine::BigInt, and the last tests run the component for a frame.
 */
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>
#include "engine/bignum/BigInt.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "hub/IntList.h"
#include "hub/IntOverSize.h"

namespace {

IntList Make(const std::string& _num) {
    IntList l;
    l.SetNum(_num);
    return l;
}

TEST(IntList, SetNumCutsEightDigitLimbs) {
    IntList l = Make("123456789");
    // The text is cut from its right end, so the last eight digits form the first limb and the
    // leftover 1 the second.
    EXPECT_EQ(l.GetList(), (std::vector<int32_t>{23456789, 1}));
    EXPECT_EQ(l.GetStringNum(), "123456789");
    EXPECT_EQ(Make("12345678").GetList(), (std::vector<int32_t>{12345678}));
    EXPECT_EQ(Make("0").GetList(), (std::vector<int32_t>{0}));
    EXPECT_EQ(Make("1111233123123123").GetList(), (std::vector<int32_t>{23123123, 11112331}));
}

// Lower limbs print all eight digits, including those just under a power of ten.
TEST(IntList, TextRoundTrip) {
    // Lower limbs need their leading zeros in print: 100000000 is held as 0 and 1, and would come
    // out as 10 without them.
    const char* cases[] = {"0",
                           "7",
                           "12345678",
                           "100000000",
                           "10000000000000001",
                           "109999999",
                           "109999995",
                           "199999999",
                           "1000000000000000000000000",
                           "987654321098765432109876543210"};
    for (const char* c : cases)
        EXPECT_EQ(Make(c).GetStringNum(), c);
    // Leading zeros of the text leave no zero limbs on top.
    EXPECT_EQ(Make("000000000000042").GetStringNum(), "42");
}

TEST(IntList, TestSequenceOfIntOverSize) {
    IntList l = Make("1111233123123123");
    // The same sum and difference end in the number that the IntOverSize component shows further
    // down.
    l.AddNum("100000000000000000", 0);
    EXPECT_EQ(l.GetStringNum(), "101111233123123123");
    l.RemoveNum("10000200000010000", 0);
    EXPECT_EQ(l.GetStringNum(), "91111033123113123");
    EXPECT_EQ(IntOverSize::AddingCommaToNumber(l.GetStringNum()), "91,111,033,123,113,123");
}

TEST(IntList, AddCarriesAcrossLimbs) {
    const struct {
        const char* start;
        const char* added;
        // The number of limbs the operand is moved up: 5 at index 1 counts as 5 times 100,000,000.
        int idx;
        const char* expected;
    } cases[] = {
        {"99999999", "1", 0, "100000000"},
        {"9999999999999999", "1", 0, "10000000000000000"},
        {"0", "12345678", 0, "12345678"},
        {"0", "5", 1, "500000000"},
        {"1", "99999999", 0, "100000000"},
        {"99999999999999999999999", "99999999999999999999999", 0, "199999999999999999999998"},
        // Leading digits beyond 32 bits.
        {"1", "123456789012345678901234567890", 0, "123456789012345678901234567891"},
    };
    for (const auto& c : cases) {
        IntList l = Make(c.start);
        l.AddNum(c.added, c.idx);
        EXPECT_EQ(l.GetStringNum(), c.expected) << c.start << " + " << c.added;
        // None of these sums is zero, so the top limb must hold something.
        EXPECT_NE(l.GetList().back(), 0) << "zero limb on top";
    }
    // A list that never had SetNum called must still end up with one limb, with no zero left above
    // or below it.
    IntList fresh;
    fresh.AddNum("12345678", 0);
    EXPECT_EQ(fresh.GetList(), (std::vector<int32_t>{12345678}));
}

TEST(IntList, RemoveBorrowsOrStopsAtZero) {
    // A borrow adds 100,000,000 to the lower limb: 100000005 - 7 turns 5 into 99999998 and empties
    // the top limb. In 10000000000000005 - 7 it has to pass through a limb that is 0, which
    // becomes 99999999. When the top limb runs short, the result is zero as a whole and no lower
    // limb survives.
    const struct {
        const char* start;
        const char* taken;
        const char* expected;
    } cases[] = {
        {"5", "7", "0"},
        {"100000005", "7", "99999998"},
        {"10000000000000005", "7", "9999999999999998"},
        {"200000000", "100000001", "99999999"},
        {"123456789", "123456789", "0"},
        {"123456789", "123456790", "0"},
        {"500000003", "600000003", "0"},
        {"1000000000000000000000000", "1", "999999999999999999999999"},
    };
    for (const auto& c : cases) {
        IntList l = Make(c.start);
        l.RemoveNum(c.taken, 0);
        EXPECT_EQ(l.GetStringNum(), c.expected) << c.start << " - " << c.taken;
        // A single limb may be 0, because that is how zero is held.
        EXPECT_TRUE(l.GetList().size() == 1 || l.GetList().back() != 0) << "zero limb on top";
    }
    IntList l = Make("5");
    l.RemoveNum("7", 0);
    // Zero is one limb of 0, not an empty list.
    EXPECT_EQ(l.GetList(), (std::vector<int32_t>{0}));
}

TEST(IntList, BadTextIsLoggedAndChangesNothing) {
    std::vector<std::string> lines;
    engine::Log::SetEcho(false);
    int id = engine::Log::AddSink([&](engine::Log::Level, const std::string& _l) { lines.push_back(_l); });
    IntList l = Make("42");
    // Empty text, a sign, a letter and a negative index each refuse the whole call and log one
    // line.
    l.SetNum("");
    l.AddNum("-5", 0);
    l.RemoveNum("1x", 0);
    l.AddNum("5", -1);
    engine::Log::RemoveSink(id);
    EXPECT_EQ(l.GetStringNum(), "42");
    ASSERT_EQ(lines.size(), 4u);
    for (const auto& line : lines)
        EXPECT_EQ(line.rfind("[Error] IntList::", 0), 0u) << line;
}

// Random sums and differences against the platform's big integer.
TEST(IntList, AgreesWithBigInt) {
    // The fixed seed lets a failing round be repeated with the same standard library.
    std::mt19937 rng(12345);
    auto randomDigits = [&](int _maxLen) {
        // The first digit is never 0, so the drawn length is the real length of the number.
        std::uniform_int_distribution<int> len(1, _maxLen), digit(0, 9), first(1, 9);
        std::string s(1, static_cast<char>('0' + first(rng)));
        // About a quarter of the further digits are forced to 9, on top of those drawn by chance,
        // to make long carries and borrows frequent.
        for (int i = len(rng) - 1; i > 0; --i)
            s.push_back(static_cast<char>('0' + (rng() % 4 == 0 ? 9 : digit(rng))));
        return s;
    };
    for (int round = 0; round < 200; ++round) {
        std::string start = randomDigits(40);
        IntList l = Make(start);
        engine::BigInt expected = engine::BigInt::ParseOr(start, 0);
        for (int step = 0; step < 6; ++step) {
            std::string operand = randomDigits(40);
            engine::BigInt b = engine::BigInt::ParseOr(operand, 0);
            if (step % 2 == 0) {
                l.AddNum(operand, 0);
                expected += b;
            } else {
                l.RemoveNum(operand, 0);
                // RemoveNum stops at zero, so the expected value is held there too instead of
                // going negative.
                expected = expected >= b ? expected - b : engine::BigInt(0);
            }
            // Stops at the first difference, since each step builds on the result of the one
            // before.
            ASSERT_EQ(l.GetStringNum(), expected.ToString()) << "round " << round << " step " << step;
        }
    }
}

TEST(IntOverSize, ShowsTheTestResultWhenItComesUp) {
    engine::Application::Reset();
    auto* object = new engine::GameObject("IntOverSize");
    auto* text = object->AddComponent<engine::Text>();
    auto* test = object->AddComponent<IntOverSize>();
    // The component fills its text during the frame below, so the link must be set first.
    test->numText = text;
    engine::Application::RunFrame();
    EXPECT_EQ(text->text, "91,111,033,123,113,123");
    EXPECT_EQ(test->GetIntList().GetStringNum(), "91111033123113123");
    engine::Application::Reset();
}

TEST(IntOverSize, MissingTextIsLogged) {
    engine::Application::Reset();
    std::vector<std::string> lines;
    engine::Log::SetEcho(false);
    int id = engine::Log::AddSink([&](engine::Log::Level, const std::string& _l) { lines.push_back(_l); });
    auto* object = new engine::GameObject("IntOverSize");
    object->AddComponent<IntOverSize>();
    // Without a text the component still works out the number and puts it in the log line.
    engine::Application::RunFrame();
    // Removed ahead of the ASSERT, which could leave the test while the sink still refers to
    // lines.
    engine::Log::RemoveSink(id);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "[Error] IntOverSize: numText is not set: 91,111,033,123,113,123");
    engine::Application::Reset();
}

} // namespace
