/*
 * Reads the current time and converts between calendar fields and Unix seconds by counting days.
 * UtcNow and LocalNow both take their time from UnixSeconds, so a source given to SetTestSource
 * drives all three.
 */
#include "engine/util/Clock.h"
#include <chrono>
#include <ctime>

namespace engine {

namespace {

std::function<int64_t()>& TestSource() {
    static std::function<int64_t()> s;
    return s;
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back (valid far beyond any save's range).
int64_t DaysFromCivil(int64_t _y, int _m, int _d) {
    // January and February count to the previous year, so years start in March and the leap day
    // falls at the end.
    _y -= _m <= 2;
    const int64_t era = (_y >= 0 ? _y : _y - 399) / 400;
    const int64_t yoe = _y - era * 400;
    const int64_t doy = (153 * (_m + (_m > 2 ? -3 : 9)) + 2) / 5 + _d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The constant is the day count from 0000-03-01 to the Unix epoch. 1970-01-01 gives era 4,
    // year 369 and day 306: 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t _z, int& _y, int& _m, int& _d) {
    _z += 719468;
    const int64_t era = (_z >= 0 ? _z : _z - 146096) / 146097;
    const int64_t doe = _z - era * 146097;
    // Takes the leap days out first, so that dividing by 365 gives the right year even on the last
    // day of a leap year.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    _d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    _m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    _y = static_cast<int>(yoe + era * 400 + (_m <= 2));
}

// Plain division rounds toward zero, which would put times before 1970 on the wrong day: second -1
// must give day -1, leaving 86399 seconds, or 23:59:59.
int64_t FloorDiv(int64_t _a, int64_t _b) { return _a / _b - ((_a % _b != 0) && ((_a < 0) != (_b < 0))); }

} // namespace

int64_t DateTime::ToUnixSeconds() const {
    return DaysFromCivil(year, month, day) * 86400 + int64_t(hour) * 3600 + int64_t(minute) * 60 + second;
}

DateTime DateTime::FromUnixSeconds(int64_t _s) {
    DateTime t;
    int64_t days = FloorDiv(_s, 86400);
    int64_t rest = _s - days * 86400;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

int DateTime::DaysInMonth(int _year, int _month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // An invalid month has 0 days, which also keeps the table index in range.
    if (_month < 1 || _month > 12) return 0;
    if (_month == 2) {
        bool leap = (_year % 4 == 0 && _year % 100 != 0) || _year % 400 == 0;
        return leap ? 29 : 28;
    }
    return kDays[_month - 1];
}

int64_t Clock::UnixSeconds() {
    if (TestSource()) return TestSource()();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

DateTime Clock::UtcNow() { return DateTime::FromUnixSeconds(UnixSeconds()); }

DateTime Clock::LocalNow() {
    std::time_t t = static_cast<std::time_t>(UnixSeconds());
    std::tm tm{};
    // If the local conversion fails, UTC is returned.
    if (!localtime_r(&t, &tm)) return UtcNow();
    DateTime d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    // A leap second shows as the last second of its minute.
    d.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;
    return d;
}

void Clock::SetTestSource(std::function<int64_t()> _source) { TestSource() = std::move(_source); }

} // namespace engine
