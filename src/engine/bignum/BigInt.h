#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <gmpxx.h>

namespace engine {

// Arbitrary-precision signed integer (GMP).
class BigInt {
public:
    BigInt() = default;
    BigInt(int32_t _v) : mV(static_cast<long>(_v)) {}
    BigInt(int64_t _v);
    BigInt(long long _v) : BigInt(static_cast<int64_t>(_v)) {}
    // Truncates toward zero; NaN and infinities give 0.
    static BigInt FromDouble(double _v);

    // Accepts an optional '+' or '-' followed by one or more ASCII digits, nothing else;
    // other text gives nullopt and an "[Error] " log line.
    static std::optional<BigInt> Parse(const std::string& _text);
    // Parse or _fallback.
    static BigInt ParseOr(const std::string& _text, const BigInt& _fallback);
    static bool IsDecimalText(const std::string& _text);

    std::string ToString() const;
    double ToDouble() const;  // nearest double; beyond the range an infinity
    int64_t ToInt64Saturated() const;
    int32_t ToInt32Saturated() const;
    bool IsZero() const;
    int Sign() const;

    BigInt operator+(const BigInt& _o) const;
    BigInt operator-(const BigInt& _o) const;
    BigInt operator*(const BigInt& _o) const;
    // Truncating division (toward zero); division by zero yields 0 and an "[Error] " log line,
    // as does % (whose sign follows the dividend).
    BigInt operator/(const BigInt& _o) const;
    BigInt operator%(const BigInt& _o) const;
    BigInt operator-() const;
    BigInt& operator+=(const BigInt& _o) { return *this = *this + _o; }
    BigInt& operator-=(const BigInt& _o) { return *this = *this - _o; }
    BigInt& operator*=(const BigInt& _o) { return *this = *this * _o; }
    BigInt& operator/=(const BigInt& _o) { return *this = *this / _o; }

    bool operator==(const BigInt& _o) const;
    bool operator!=(const BigInt& _o) const { return !(*this == _o); }
    bool operator<(const BigInt& _o) const;
    bool operator<=(const BigInt& _o) const;
    bool operator>(const BigInt& _o) const;
    bool operator>=(const BigInt& _o) const;

    const mpz_class& raw() const { return mV; }

private:
    mpz_class mV;
};

} // namespace engine
