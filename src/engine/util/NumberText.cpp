/*
 * Turns doubles into text by way of a string of decimal digits and a power of ten, so that
 * rounding and layout work on characters instead of on binary fractions. For fixed layouts the
 * digits are decomposed, trimmed, rounded to the wanted places and then laid out by FixedText.
 * GeneralText lays out the significant digits itself and chooses between plain and exponent form.
 * Format strips the text around a placeholder, tries the letter formats, then the digit patterns,
 * and falls back to the general text.
 */
#include "engine/util/NumberText.h"
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace engine {

namespace {

// A finite value as decimal digits: value = 0.<digits> x 10^exponent, digits without leading zeros.
struct Decimal {
    bool negative = false;
    std::string digits; // empty for zero
    int exponent = 0;
};

// Shortest-free, locale-free decomposition to _significant digits (correctly rounded from binary).
Decimal Decompose(double _v, int _significant) {
    Decimal d;
    // signbit also catches -0.0, which a comparison with 0 would miss; the layout code drops the
    // sign once no digits remain.
    d.negative = std::signbit(_v);
    double mag = std::fabs(_v);
    if (mag == 0) return d;
    char buf[64];
    // The precision counts digits after the point and one stands before it, hence the minus 1:
    // 1234.5 at 15 digits gives "1.23450000000000e+03".
    auto res = std::to_chars(buf, buf + sizeof(buf), mag, std::chars_format::scientific, _significant - 1);
    std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
    size_t ePos = text.find('e');
    for (size_t i = 0; i < ePos; ++i)
        if (text[i] != '.') d.digits.push_back(text[i]);
    int exp10 = 0;
    // from_chars accepts a leading '-' but not a '+', so the plus sign is stepped over.
    std::from_chars(text.data() + ePos + 1 + (text[ePos + 1] == '+' ? 1 : 0), text.data() + text.size(), exp10);
    // Scientific form has one digit before the point, this form has none: 1.2345e+03 becomes
    // 0.12345 x 10^4.
    d.exponent = exp10 + 1;
    return d;
}

// Trailing zeros add nothing to 0.<digits>, so the exponent stays as it is; when no digit is left,
// it is reset to the form used for zero.
void TrimTrailingZeros(Decimal& _d) {
    while (!_d.digits.empty() && _d.digits.back() == '0')
        _d.digits.pop_back();
    if (_d.digits.empty()) _d.exponent = 0;
}

// Rounds to _decimals places after the point, halves away from zero.
void RoundToPlaces(Decimal& _d, int _decimals) {
    if (_d.digits.empty()) return;
    // The number of leading digits that survive. 1.005 is "1005" with exponent 1, so 2 places keep
    // 3 digits, and the following '5' lifts "100" to "101".
    long keep = static_cast<long>(_d.exponent) + _decimals;
    if (keep >= static_cast<long>(_d.digits.size())) return;
    // The first digit lies beyond the one that decides the rounding, so the result is zero: 0.004
    // at 1 place has exponent -2 and keep -1.
    if (keep < 0) {
        _d.digits.clear();
        _d.exponent = 0;
        return;
    }
    // With keep at 0 the first digit decides alone: 0.05 at 1 place leaves no digits, then the
    // carry below makes it "1" with exponent 0, which is 0.1.
    bool up = _d.digits[static_cast<size_t>(keep)] >= '5';
    _d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        long i = keep - 1;
        for (; i >= 0; --i) {
            char& c = _d.digits[static_cast<size_t>(i)];
            if (c == '9') {
                c = '0';
            } else {
                ++c;
                break;
            }
        }
        if (i < 0) {
            // Every digit carried over (9.99 -> 10.0): the value is a power of ten.
            _d.digits.assign(1, '1');
            ++_d.exponent;
        }
    }
    TrimTrailingZeros(_d);
}

std::string Group(const std::string& _integer) {
    std::string out;
    size_t n = _integer.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes in where the digits still to come are a multiple of three: "1234567" gets
        // one before '2' and one before '5'. The test on i keeps "123" from starting with a comma.
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(_integer[i]);
    }
    return out;
}

// Fixed text with at least _minDecimals and at most _maxDecimals places (extra places only while
// they are non-zero); _minInteger pads the integer part with leading zeros.
std::string FixedText(double _v, int _minDecimals, int _maxDecimals, bool _grouping, int _minInteger) {
    if (std::isnan(_v)) return "NaN";
    if (std::isinf(_v)) return _v < 0 ? "-Infinity" : "Infinity";
    // Fifteen digits hide the binary error before the decimal rounding: 1.005 is stored slightly
    // below that value, yet comes out as "1005" after trimming, so its half rounds up.
    Decimal d = Decompose(_v, 15);
    TrimTrailingZeros(d);
    RoundToPlaces(d, _maxDecimals);
    std::string integer, fraction;
    const int n = static_cast<int>(d.digits.size());
    // Missing digits count as zeros: "12" with exponent 4 gives "1200". An exponent of 0 or less
    // leaves the integer part empty.
    for (int i = 0; i < d.exponent; ++i)
        integer.push_back(i < n ? d.digits[static_cast<size_t>(i)] : '0');
    for (int i = 0; i < _maxDecimals; ++i) {
        // A negative index is a zero between the point and the first digit: 0.05 has exponent -1,
        // so its places read '0' and then '5'.
        int idx = d.exponent + i;
        fraction.push_back(idx >= 0 && idx < n ? d.digits[static_cast<size_t>(idx)] : '0');
    }
    while (static_cast<int>(fraction.size()) > _minDecimals && fraction.back() == '0')
        fraction.pop_back();
    if (static_cast<int>(integer.size()) < _minInteger)
        integer = std::string(static_cast<size_t>(_minInteger) - integer.size(), '0').append(integer);
    // Grouping comes after the padding, so padded zeros are grouped too: 5 with four integer
    // digits becomes "0,005".
    if (_grouping && !integer.empty()) integer = Group(integer);

    std::string out;
    // A value that rounds to zero shows without a sign: "-0.00" reads as a fault on screen.
    if (d.negative && !d.digits.empty()) out.push_back('-');
    out += integer.empty() ? "0" : integer;
    if (!fraction.empty()) out.append(1, '.').append(fraction);
    return out;
}

std::string GeneralText(double _v, int _precision) {
    if (std::isnan(_v)) return "NaN";
    if (std::isinf(_v)) return _v < 0 ? "-Infinity" : "Infinity";
    Decimal d = Decompose(_v, _precision);
    TrimTrailingZeros(d);
    // Returning before the sign is added makes -0.0 read "0".
    if (d.digits.empty()) return "0";
    std::string out = d.negative ? "-" : "";
    int sciExp = d.exponent - 1;
    // Plain form covers first-digit powers from -4 to _precision - 1. At 7 digits 1234567 stays
    // plain and 10000000 becomes "1E+07"; 0.0001 stays plain and 0.00001 becomes "1E-05".
    if (sciExp >= _precision || sciExp < -4) {
        out.push_back(d.digits[0]);
        if (d.digits.size() > 1) out.append(1, '.').append(d.digits, 1);
        out += sciExp < 0 ? "E-" : "E+";
        int e = std::abs(sciExp);
        if (e < 10) out.push_back('0');
        return out.append(std::to_string(e));
    }
    const int n = static_cast<int>(d.digits.size());
    // The negated exponent counts the zeros after the point: 0.00123 is "123" with exponent -2,
    // giving "0." + "00" + "123".
    if (d.exponent <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-d.exponent), '0');
        return out + d.digits;
    }
    for (int i = 0; i < d.exponent; ++i)
        out.push_back(i < n ? d.digits[static_cast<size_t>(i)] : '0');
    if (n > d.exponent) out.append(1, '.').append(d.digits, static_cast<size_t>(d.exponent));
    return out;
}

// The largest count two digits can state in a letter format. Fixed clamps to it, while
// CustomFormat refuses a longer pattern.
constexpr int kMaxDecimals = 99;

// "N2", "F0", "N": a letter and an optional count of places.
bool StandardFormat(double _v, std::string_view _f, std::string& _out) {
    if (_f.empty()) return false;
    char kind = _f[0];
    if (kind != 'N' && kind != 'n' && kind != 'F' && kind != 'f') return false;
    int places = 2;
    if (_f.size() > 1) {
        // One letter and at most two digits; anything longer is left for CustomFormat to try.
        if (_f.size() > 3) return false;
        places = 0;
        for (size_t i = 1; i < _f.size(); ++i) {
            if (_f[i] < '0' || _f[i] > '9') return false;
            places = places * 10 + (_f[i] - '0');
        }
    }
    bool grouping = kind == 'N' || kind == 'n';
    _out = FixedText(_v, places, places, grouping, 0);
    return true;
}

// Digit patterns: "0", "00", "#,##0", "0.0", "0.##".
bool CustomFormat(double _v, std::string_view _f, std::string& _out) {
    if (_f.empty()) return false;
    size_t dot = _f.find('.');
    std::string_view intPart = _f.substr(0, dot);
    std::string_view fracPart = dot == std::string_view::npos ? std::string_view() : _f.substr(dot + 1);
    bool grouping = false;
    int minInteger = 0;
    // A comma anywhere before the point turns grouping on, whatever its position, and just the
    // zeros set a minimum width: "#,##0" means grouping with at least one digit, so 1234.5 gives
    // "1,235".
    for (char c : intPart) {
        if (c == '0')
            ++minInteger;
        else if (c == ',')
            grouping = true;
        else if (c != '#')
            return false;
    }
    int minDecimals = 0, maxDecimals = 0;
    bool seenHash = false;
    for (char c : fracPart) {
        // Once a '#' has been seen, a later '0' raises only the maximum: "0.#0" allows two places
        // and requires none.
        if (c == '0' && !seenHash)
            ++minDecimals;
        else if (c == '#' || c == '0')
            seenHash = true;
        else
            return false;
        ++maxDecimals;
    }
    if (maxDecimals > kMaxDecimals) return false;
    _out = FixedText(_v, minDecimals, maxDecimals, grouping, minInteger);
    // "#" patterns show nothing for a zero integer part; "0" keeps at least one digit.
    if (minInteger == 0 && _out.rfind("0.", 0) == 0)
        _out.erase(0, 1);
    else if (minInteger == 0 && _out.rfind("-0.", 0) == 0)
        _out.erase(1, 1);
    return true;
}

} // namespace

std::string NumberText::Fixed(double _v, int _decimals) {
    if (_decimals < 0) _decimals = 0;
    if (_decimals > kMaxDecimals) _decimals = kMaxDecimals;
    return FixedText(_v, _decimals, _decimals, false, 0);
}

std::string NumberText::Format(double _v, const std::string& _format) {
    std::string_view f(_format);
    std::string prefix, suffix;
    // Composite form: literal text around one "{0:...}" or "{0}" placeholder.
    size_t open = f.find("{0");
    // Without a placeholder the whole string is taken as the pattern.
    if (open != std::string_view::npos) {
        size_t close = f.find('}', open);
        if (close != std::string_view::npos) {
            prefix = std::string(f.substr(0, open));
            suffix = std::string(f.substr(close + 1));
            std::string_view inner = f.substr(open + 2, close - open - 2);
            if (inner.empty()) return prefix + General(_v) + suffix;
            // Something other than a colon after "{0", as in "{0,5}", returns the format string
            // itself, without the number.
            if (inner[0] != ':') return _format;
            f = inner.substr(1);
        }
    }
    if (f.empty() || f == "G" || f == "g") return prefix + General(_v) + suffix;
    std::string body;
    // The order is free of clashes, since a digit pattern cannot start with N or F; a failed
    // attempt leaves body untouched.
    if (StandardFormat(_v, f, body) || CustomFormat(_v, f, body)) return prefix + body + suffix;
    // Unknown pattern: show the number rather than nothing.
    return prefix + General(_v) + suffix;
}

// Widening keeps the float's error, and 7 digits cut it off again: 0.1f widens to about
// 0.10000000149 and still reads "0.1".
std::string NumberText::General(float _v) { return GeneralText(static_cast<double>(_v), 7); }

std::string NumberText::General(double _v) { return GeneralText(_v, 15); }

} // namespace engine
