/*
 * Wraps GMP integers as a value type whose operators write into a new result and leave both
 * operands unchanged. The conversions settle the cases GMP leaves to its caller: malformed text
 * gives no value, non-finite doubles give 0, and numbers too large for a fixed width stop at its
 * limit. Division by zero is logged and yields 0. Text is checked against a strict decimal form
 * before GMP reads it.
 */
#include "engine/bignum/BigInt.h"
#include "engine/util/Log.h"
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// GMP's setter takes a long, so a platform with a 32-bit long would cut values short; the assert
// stops such a build.
void SetInt64(mpz_class& _z, int64_t _v) {
    static_assert(sizeof(long) == sizeof(int64_t), "GMP long is 64-bit here");
    mpz_set_si(_z.get_mpz_t(), static_cast<long>(_v));
}

// Quoted, cut short and with control bytes shown as '?', so a damaged save cannot flood the log.
std::string Quote(const std::string& _text) {
    // Counts input bytes: a 60-byte text shows its first 48 and then "...". Bytes from 0x80 up
    // pass unchanged, so UTF-8 text stays readable.
    constexpr size_t kMax = 48;
    std::string out = "\"";
    for (size_t i = 0; i < _text.size() && i < kMax; ++i) {
        unsigned char c = static_cast<unsigned char>(_text[i]);
        out.push_back(c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c));
    }
    if (_text.size() > kMax) out += "...";
    return out + "\"";
}

} // namespace

BigInt::BigInt(int64_t _v) { SetInt64(mV, _v); }

BigInt BigInt::FromDouble(double _v) {
    BigInt r;
    // GMP has no integer for NaN or infinity, so r keeps its initial 0. Finite values lose their
    // fraction: -2.9 gives -2.
    if (std::isfinite(_v)) mpz_set_d(r.mV.get_mpz_t(), _v);
    return r;
}

// Empty text and a lone sign fail, because at least one digit must follow. Spaces fail too.
bool BigInt::IsDecimalText(const std::string& _text) {
    size_t i = 0;
    if (!_text.empty() && (_text[0] == '+' || _text[0] == '-')) i = 1;
    if (i >= _text.size()) return false;
    for (; i < _text.size(); ++i)
        if (_text[i] < '0' || _text[i] > '9') return false;
    return true;
}

std::optional<BigInt> BigInt::Parse(const std::string& _text) {
    // Comes first because mpz_set_str skips white space, and because a NUL inside the text would
    // end the C string early. It also ensures that _text[0] exists below.
    if (!IsDecimalText(_text)) {
        Log::Error("[Error] BigInt: not a decimal integer text: " + Quote(_text));
        return std::nullopt;
    }
    // GMP accepts '-' but not '+'.
    const char* digits = _text.c_str() + (_text[0] == '+' ? 1 : 0);
    BigInt r;
    if (mpz_set_str(r.mV.get_mpz_t(), digits, 10) != 0) {
        Log::Error("[Error] BigInt: not a decimal integer text: " + Quote(_text));
        return std::nullopt;
    }
    return r;
}

BigInt BigInt::ParseOr(const std::string& _text, const BigInt& _fallback) {
    // Parse has already logged a failure, so the fallback does not hide it.
    auto r = Parse(_text);
    return r ? *r : _fallback;
}

std::string BigInt::ToString() const {
    // sizeinbase may overshoot by one; the sign and the terminator need room too.
    std::string out(mpz_sizeinbase(mV.get_mpz_t(), 10) + 2, '\0');
    mpz_get_str(out.data(), 10, mV.get_mpz_t());
    // Cuts the buffer at GMP's terminator: -5 gets 1 + 2 bytes, fills them with '-', '5' and NUL,
    // and ends with length 2.
    out.resize(std::char_traits<char>::length(out.c_str()));
    return out;
}

double BigInt::ToDouble() const {
    // Exact below 2^53; above, GMP truncates, so round to nearest through the decimal text.
    if (mpz_sizeinbase(mV.get_mpz_t(), 2) <= 53) return mpz_get_d(mV.get_mpz_t());
    std::string text = ToString();
    double d = 0;
    // Rounds to nearest: 9007199254740995 becomes 9007199254740996, where truncation would give
    // 9007199254740994.
    auto res = std::from_chars(text.data(), text.data() + text.size(), d);
    // from_chars leaves d untouched when the value is out of range, so without this branch a huge
    // number would come back as 0.
    if (res.ec == std::errc::result_out_of_range)
        return Sign() < 0 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return d;
}

int64_t BigInt::ToInt64Saturated() const {
    if (mpz_fits_slong_p(mV.get_mpz_t())) return static_cast<int64_t>(mpz_get_si(mV.get_mpz_t()));
    return Sign() < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

// Narrows in two steps: 10^30 first stops at the 64-bit maximum, then at INT32_MAX. The sign
// survives both.
int32_t BigInt::ToInt32Saturated() const {
    int64_t v = ToInt64Saturated();
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

bool BigInt::IsZero() const { return mpz_sgn(mV.get_mpz_t()) == 0; }
int BigInt::Sign() const { return mpz_sgn(mV.get_mpz_t()); }

BigInt BigInt::operator+(const BigInt& _o) const {
    BigInt r;
    mpz_add(r.mV.get_mpz_t(), mV.get_mpz_t(), _o.mV.get_mpz_t());
    return r;
}

BigInt BigInt::operator-(const BigInt& _o) const {
    BigInt r;
    mpz_sub(r.mV.get_mpz_t(), mV.get_mpz_t(), _o.mV.get_mpz_t());
    return r;
}

BigInt BigInt::operator*(const BigInt& _o) const {
    BigInt r;
    mpz_mul(r.mV.get_mpz_t(), mV.get_mpz_t(), _o.mV.get_mpz_t());
    return r;
}

BigInt BigInt::operator/(const BigInt& _o) const {
    BigInt r;
    // GMP raises a fatal error on a zero divisor, so the test must come before the call.
    if (_o.IsZero()) {
        Log::Error("[Error] BigInt: division by zero, result 0");
        return r;
    }
    // Pairs with % so that (a / b) * b + a % b gives a back: -7 / 2 is -3 and -7 % 2 is -1.
    mpz_tdiv_q(r.mV.get_mpz_t(), mV.get_mpz_t(), _o.mV.get_mpz_t());
    return r;
}

BigInt BigInt::operator%(const BigInt& _o) const {
    BigInt r;
    if (_o.IsZero()) {
        Log::Error("[Error] BigInt: remainder of division by zero, result 0");
        return r;
    }
    // Sign follows the dividend, as with C's %.
    mpz_tdiv_r(r.mV.get_mpz_t(), mV.get_mpz_t(), _o.mV.get_mpz_t());
    return r;
}

BigInt BigInt::operator-() const {
    BigInt r;
    mpz_neg(r.mV.get_mpz_t(), mV.get_mpz_t());
    return r;
}

// mpz_cmp promises just the sign of its result, not -1 or 1, so these comparisons test against 0.
bool BigInt::operator==(const BigInt& _o) const { return mpz_cmp(mV.get_mpz_t(), _o.mV.get_mpz_t()) == 0; }
bool BigInt::operator<(const BigInt& _o) const { return mpz_cmp(mV.get_mpz_t(), _o.mV.get_mpz_t()) < 0; }
bool BigInt::operator<=(const BigInt& _o) const { return mpz_cmp(mV.get_mpz_t(), _o.mV.get_mpz_t()) <= 0; }
bool BigInt::operator>(const BigInt& _o) const { return mpz_cmp(mV.get_mpz_t(), _o.mV.get_mpz_t()) > 0; }
bool BigInt::operator>=(const BigInt& _o) const { return mpz_cmp(mV.get_mpz_t(), _o.mV.get_mpz_t()) >= 0; }

} // namespace engine
