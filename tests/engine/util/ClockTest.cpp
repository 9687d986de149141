/*
 * Checks calendar arithmetic and the replaceable time source behind Clock. Conversions between
 * Unix seconds and calendar fields run in both directions on fixed values, then a test source
 * stands in for real time. That source is static state, so the test that installs it also has to
 * clear it.
 */
#include "engine/util/Clock.h"
#include <gtest/gtest.h>

using engine::Clock;
using engine::DateTime;

namespace {

TEST(Clock, DaysInMonthWithLeapYears) {
    const int expected[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(DateTime::DaysInMonth(2023, m), expected[m - 1]) << m;
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    // 1900 divides by 100 but not by 400, so it is no leap year, while 2000 is one. A month
    // outside the calendar gives 0 days.
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 13), 0);
}

TEST(Clock, UnixSecondsRoundTrip) {
    struct Case {
        int64_t s;
        DateTime t;
    };
    const Case cases[] = {
        {0, {1970, 1, 1, 0, 0, 0}},
        {951782400, {2000, 2, 29, 0, 0, 0}},
        {1709251199, {2024, 2, 29, 23, 59, 59}},
        {1735689600, {2025, 1, 1, 0, 0, 0}},
        {-1, {1969, 12, 31, 23, 59, 59}},
        {4102444800, {2100, 1, 1, 0, 0, 0}},
    };
    // The -1 case has to borrow through every field, to 1969-12-31 23:59:59, so the day count must
    // round down and not toward zero.
    for (const auto& c : cases) {
        DateTime t = DateTime::FromUnixSeconds(c.s);
        EXPECT_TRUE(t.SameDate(c.t) && t.hour == c.t.hour && t.minute == c.t.minute && t.second == c.t.second)
            << c.s << " -> " << t.year << "-" << t.month << "-" << t.day << " " << t.hour << ":" << t.minute << ":"
            << t.second;
        EXPECT_EQ(c.t.ToUnixSeconds(), c.s);
    }
}

TEST(Clock, TestSourceDrivesUtcAndLocal) {
    int64_t now = 1709251199;
    // The lambda captures now by reference, so adding 1 below moves the clock from February 29 to
    // March 1 without installing the source again.
    Clock::SetTestSource([&] { return now; });
    EXPECT_EQ(Clock::UnixSeconds(), now);
    DateTime u = Clock::UtcNow();
    EXPECT_EQ(u.month, 2);
    EXPECT_EQ(u.day, 29);
    now += 1;
    EXPECT_EQ(Clock::UtcNow().month, 3);
    // Local time is within a day of UTC whatever the zone.
    int64_t diff = Clock::LocalNow().ToUnixSeconds() - now;
    EXPECT_LE(diff < 0 ? -diff : diff, 14 * 3600);
    // Back to real time before now goes out of scope, or later reads would call a lambda with a
    // dangling reference.
    Clock::SetTestSource(nullptr);
    EXPECT_GT(Clock::UnixSeconds(), 1700000000);
}

} // namespace
