/*
 * Keeps a number as 27 digits in base 1000 and edits it digit by digit. Most edits end in
 * CheckDimension, which passes carries and borrows upward until the digits lie in 0..999; copying
 * another number's digits skips that step. Sums are formed in 64 bits and clamped to 32 before
 * they are stored. Text is checked as a whole before it changes the number. Comparison and ratio
 * normalise first and then read from the top digit down, since the highest differing or non-zero
 * digit decides.
 */
#include "hub/AlphabetNum.h"
#include <cmath>
#include <limits>
#include <set>
#include "engine/util/Log.h"

namespace {

constexpr int kTop = AlphabetNum::kDigitCount - 1;

// Empty pieces are kept: an empty string gives one empty token, and a double, leading or trailing
// space gives one as well. IsToken then rejects them, which makes the format strict about spacing.
std::vector<std::string> SplitAtSpaces(const std::string& _str) {
    std::vector<std::string> tokens;
    size_t start = 0;
    while (true) {
        size_t pos = _str.find(' ', start);
        if (pos == std::string::npos) {
            tokens.push_back(_str.substr(start));
            return tokens;
        }
        tokens.push_back(_str.substr(start, pos - start));
        start = pos + 1;
    }
}

bool IsDigit(char _c) { return _c >= '0' && _c <= '9'; }

// "^[0-9]{1,3}[a-z]?$"
bool IsToken(const std::string& _t) {
    size_t digits = 0;
    while (digits < _t.size() && IsDigit(_t[digits]))
        ++digits;
    if (digits < 1 || digits > 3) return false;
    if (digits == _t.size()) return true;
    return digits + 1 == _t.size() && _t.back() >= 'a' && _t.back() <= 'z';
}

// A plain decimal integer that fits 32 bits (the texts here carry no sign).
bool ParseInt(const std::string& _t, int& _out) {
    if (_t.empty()) return false;
    int64_t v = 0;
    for (char c : _t) {
        if (!IsDigit(c)) return false;
        v = v * 10 + (c - '0');
        // Checking after each digit keeps v small enough that the next multiplication by 10 cannot
        // overflow 64 bits.
        if (v > std::numeric_limits<int32_t>::max()) return false;
    }
    _out = static_cast<int>(v);
    return true;
}

int32_t Saturate(int64_t _v) {
    if (_v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (_v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(_v);
}

// Truncates toward zero; a product outside 32 bits would be undefined, so it saturates instead.
int32_t TruncateFloat(float _v, const char* _what) {
    if (std::isnan(_v)) {
        engine::Log::Error(std::string("[Error] AlphabetNum::") + _what + ": not a number, digit set to 0");
        return 0;
    }
    // 2147483648.0f is exactly 2^31, one above the largest int32, so it is excluded with >=. The
    // lower limit -2^31 fits an int32 and is let through.
    if (_v >= 2147483648.0f || _v < -2147483648.0f) {
        engine::Log::Error(std::string("[Error] AlphabetNum::") + _what + ": digit outside 32 bits, saturated");
        return _v > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(_v);
}

bool DimensionInRange(int _dim, const char* _what) {
    if (_dim >= 0 && _dim < AlphabetNum::kDigitCount) return true;
    engine::Log::Error(std::string("[Error] AlphabetNum::") + _what + ": unit out of range: " + std::to_string(_dim));
    return false;
}

} // namespace

AlphabetNum::AlphabetNum() : value(kDigitCount, 0) {}

AlphabetNum::AlphabetNum(const std::string& _initialValue) : value(kDigitCount, 0) { SetValue(_initialValue); }

void AlphabetNum::SetValue(const std::string& _str) {
    // The check comes before the reset, so malformed text leaves the old number in place.
    if (!check_format(_str)) {
        engine::Log::Info("set value error " + _str);
        return;
    }
    // Units that the text does not name end up as 0.
    InitializeValue();
    for (const std::string& token : SplitAtSpaces(_str)) {
        int amt = 0;
        if (token.back() >= '0' && token.back() <= '9') {
            ParseInt(token, amt);
            value[0] = amt;
        } else {
            ParseInt(token.substr(0, token.size() - 1), amt);
            // "12a 345b" puts 12 into digit 1 and 345 into digit 2.
            value[static_cast<size_t>(get_dimension(token))] = amt;
        }
    }
    CheckDimension();
}

void AlphabetNum::SetValue(int _amt, int _dim) {
    if (!DimensionInRange(_dim, "SetValue")) return;
    value[static_cast<size_t>(_dim)] = _amt;
    // Settles this digit and whatever the carry reaches: 1500 at digit 1 leaves 500 there and adds
    // 1 to digit 2.
    CheckDimension(_dim);
}

void AlphabetNum::SetValue(const AlphabetNum& _alphabetNum) { value = _alphabetNum.value; }

void AlphabetNum::InitializeValue() { value.assign(kDigitCount, 0); }

void AlphabetNum::AddValue(int _amt, int _dim) {
    if (!DimensionInRange(_dim, "AddValue")) return;
    int32_t& digit = value[static_cast<size_t>(_dim)];
    // Widened before adding, because the sum of two ints may not fit 32 bits.
    digit = Saturate(static_cast<int64_t>(digit) + _amt);
    CheckDimension(_dim);
}

void AlphabetNum::AddValue(const AlphabetNum& _added) {
    for (size_t i = 0; i < kDigitCount; ++i)
        value[i] = Saturate(static_cast<int64_t>(value[i]) + _added.value[i]);
    CheckDimension();
}

void AlphabetNum::AddValue(const std::string& _added) {
    // One bad token or repeated unit rejects the whole text, so no part of it is added.
    if (!check_format(_added)) {
        engine::Log::Info("value format error = " + _added);
        return;
    }
    for (const std::string& token : SplitAtSpaces(_added))
        AddValue(get_amt(token), get_dimension(token));
}

void AlphabetNum::SubValue(const AlphabetNum& _sub) {
    // Digits may go negative here and are settled afterwards: 2b minus 1a gives -1 at digit 1,
    // which becomes 999 with a borrow of 1, leaving "999a 1b".
    for (size_t i = 0; i < kDigitCount; ++i)
        value[i] = Saturate(static_cast<int64_t>(value[i]) - _sub.value[i]);
    CheckDimension();
}

void AlphabetNum::MulValue(float _mul) {
    for (int32_t& digit : value)
        digit = TruncateFloat(static_cast<float>(digit) * _mul, "MulValue");
    // Products above 999 carry upward: 999 times 1.5 is 1498.5, cut to 1498, which leaves 498 and
    // carries 1.
    CheckDimension();
}

void AlphabetNum::Div(float _div) {
    // A zero divisor leaves the number unchanged.
    if (_div == 0) return;
    for (int32_t& digit : value)
        if (digit != 0) digit = TruncateFloat(static_cast<float>(digit) / _div, "Div");
    CheckDimension();
}

float AlphabetNum::Ratio(AlphabetNum& _alphabetNum) {
    CheckDimension();
    _alphabetNum.CheckDimension();
    for (int k = kTop; k >= 0; --k) {
        const int32_t mine = value[static_cast<size_t>(k)];
        const int32_t other = _alphabetNum.value[static_cast<size_t>(k)];
        if (mine == 0 && other == 0) continue;
        if (mine > 0 && other == 0) return 0;
        if (mine == 0 && other > 0) return 1;
        // Both digits are positive here, and lower ones are ignored: with 2b 500a here and 1b in
        // the argument the result is 0.5.
        return static_cast<float>(other) / static_cast<float>(mine);
    }
    return 0;
}

int AlphabetNum::Compare(const AlphabetNum& _comp) {
    // _comp is const and read as it stands, so it must already be normalised for the digit order
    // to match the order of the numbers.
    CheckDimension();
    for (int k = kTop; k >= 0; --k) {
        const int32_t mine = value[static_cast<size_t>(k)];
        const int32_t other = _comp.value[static_cast<size_t>(k)];
        if (mine != other) return mine > other ? 1 : -1;
    }
    return 0;
}

bool AlphabetNum::IsSameAs(const AlphabetNum& _comp) { return Compare(_comp) == 0; }
bool AlphabetNum::IsGreaterThan(const AlphabetNum& _comp) { return Compare(_comp) > 0; }
bool AlphabetNum::IsSmallerThan(const AlphabetNum& _comp) { return Compare(_comp) < 0; }
bool AlphabetNum::IsSameOrGreaterThan(const AlphabetNum& _comp) { return Compare(_comp) >= 0; }
bool AlphabetNum::IsSameOrSmallerThan(const AlphabetNum& _comp) { return Compare(_comp) <= 0; }

std::string AlphabetNum::GetStringValue() const {
    int k = kTop;
    while (k >= 1 && value[static_cast<size_t>(k)] <= 0)
        --k;
    // No letter unit is in use, so the units digit is shown bare.
    if (k < 1) return std::to_string(value[0]);
    const int32_t v = value[static_cast<size_t>(k)];
    const int32_t u = value[static_cast<size_t>(k - 1)];
    const std::string letter = get_alphabet(k);
    // Up to three figures are shown, cut rather than rounded: 123a with 456 below reads "123a",
    // and 45 over 678 reads "45.6" plus the letter.
    if (v >= 100) return std::to_string(v) + letter;
    if (v >= 10) return std::to_string(v) + "." + std::to_string(u / 100) + letter;
    std::string decimals = std::to_string(u / 10);
    // The leading zero keeps the place value: 1 over 50 gives 50 / 10 = 5, which must read "1.05"
    // and not "1.5".
    if (decimals.size() < 2) decimals.insert(0, 2 - decimals.size(), '0');
    return std::to_string(v) + "." + decimals + letter;
}

bool AlphabetNum::check_format(const std::string& _str) {
    std::set<int> units;
    for (const std::string& token : SplitAtSpaces(_str)) {
        if (!IsToken(token)) return false;
        // insert reports false for a unit already present; tokens without a letter share unit 0,
        // so "5 7" is refused.
        if (!units.insert(get_dimension(token)).second) return false;
    }
    return true;
}

int AlphabetNum::get_dimension(const std::string& _a) {
    if (_a.empty()) return 0;
    // 'a' is code 97, so the letters map to 1..26. A final digit character gives a negative result
    // and falls back to 0, the units.
    const int d = static_cast<unsigned char>(_a.back()) - 96;
    return (d >= 0 && d <= kTop) ? d : 0;
}

std::string AlphabetNum::get_alphabet(int _i) {
    // Only the 26 letters (and the few ASCII codes after them) are characters of their own here.
    if (_i == 0 || _i + 96 < 1 || _i + 96 > 127) return "";
    return std::string(1, static_cast<char>(_i + 96));
}

int AlphabetNum::get_amt(const std::string& _val) {
    if (!check_format(_val)) return 0;
    int amt = 0;
    if (ParseInt(_val, amt)) return amt;
    // Drops the unit letter and tries again. Text with several tokens passes the format check but
    // still holds a space here, so it yields 0.
    if (!_val.empty() && ParseInt(_val.substr(0, _val.size() - 1), amt)) return amt;
    return 0;
}

void AlphabetNum::CheckDimension() {
    // Runs upward because carries and borrows move to the next higher digit, which is then settled
    // in its turn.
    for (int d = 0; d < kDigitCount; ++d)
        CheckDimension(d);
}

void AlphabetNum::CheckDimension(int _d) {
    if (_d < 0 || _d >= kDigitCount) return;
    const size_t d = static_cast<size_t>(_d);
    // Borrows and carries move in one step (the same result as one unit at a time, without the long loops).
    if (value[d] < 0) {
        // The units digit borrows nothing: a negative remainder of units is dropped.
        if (_d == 0) {
            value[0] = 0;
            return;
        }
        // Below zero at the top unit: the number becomes 0.
        if (_d == kTop) {
            value.assign(kDigitCount, 0);
            return;
        }
        // Rounds the borrow up to whole thousands: -1 takes 1 and leaves 999, -1000 takes 1 and
        // leaves 0, -1001 takes 2 and leaves 999.
        const int64_t borrow = (-static_cast<int64_t>(value[d]) + 999) / 1000;
        value[d] = static_cast<int32_t>(value[d] + borrow * 1000);
        value[d + 1] = Saturate(value[d + 1] - borrow);
        // If the higher digit was 0 it is now negative and borrows in turn; with nothing above to
        // pay, the chain reaches the top unit and clears the number.
        CheckDimension(_d + 1);
        return;
    }
    if (value[d] >= 1000) {
        // The number saturates at the top unit.
        if (_d == kTop) {
            // Lower digits keep their values.
            value[d] = 999;
            return;
        }
        // 2500 carries 2 and leaves 500.
        const int32_t carry = value[d] / 1000;
        value[d] %= 1000;
        value[d + 1] = Saturate(static_cast<int64_t>(value[d + 1]) + carry);
        CheckDimension(_d + 1);
    }
}
