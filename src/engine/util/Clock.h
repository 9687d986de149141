#pragma once
#include <cstdint>
#include <functional>

namespace engine {

struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int64_t ToUnixSeconds() const;  // as UTC
    static DateTime FromUnixSeconds(int64_t _s);
    bool SameDate(const DateTime& _o) const { return year == _o.year && month == _o.month && day == _o.day; }
    static int DaysInMonth(int _year, int _month);
};

// System clock, or a test clock when one is set.
class Clock {
public:
    static DateTime UtcNow();
    static DateTime LocalNow();
    static int64_t UnixSeconds();
    // Tests: a fixed or moving time source in unix seconds; nullptr restores the system clock.
    static void SetTestSource(std::function<int64_t()> _source);
};

} // namespace engine
