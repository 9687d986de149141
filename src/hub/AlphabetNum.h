#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A number in base 1000 with letter units: digit 0 counts units, digit k (1..26) counts 1000^k and is
// written with the letter 'a' + k - 1. Text form: tokens such as "12a 345b" (345,012,000).
class AlphabetNum {
public:
    static constexpr int kDigitCount = 27;

    AlphabetNum();
    explicit AlphabetNum(const std::string& _initialValue);

    // Least significant first; every digit lies in 0..999 once normalised.
    std::vector<int32_t> value;

    void SetValue(const std::string& _str);
    void SetValue(int _amt, int _dim);
    // Copies the digits as they are, without normalising.
    void SetValue(const AlphabetNum& _alphabetNum);
    void InitializeValue();

    void AddValue(int _amt, int _dim);
    void AddValue(const AlphabetNum& _added);
    void AddValue(const std::string& _added);
    void SubValue(const AlphabetNum& _sub);
    // Digit by digit in single precision, truncated; fractions are not carried down.
    void MulValue(float _mul);
    void Div(float _div);

    // Normalises both numbers (the argument too). At the highest digit that is not 0 in both:
    // 0 when only this number has it, 1 when only the other has it, else other / this.
    float Ratio(AlphabetNum& _alphabetNum);
    // These normalise this number only.
    bool IsSameAs(const AlphabetNum& _comp);
    bool IsGreaterThan(const AlphabetNum& _comp);
    bool IsSmallerThan(const AlphabetNum& _comp);
    bool IsSameOrGreaterThan(const AlphabetNum& _comp);
    bool IsSameOrSmallerThan(const AlphabetNum& _comp);

    // Short text: the highest non-zero unit with up to two decimals (1.23a, 45.6b, 123c).
    [[nodiscard]] std::string GetStringValue() const;

    // Tokens split at single spaces, each "^[0-9]{1,3}[a-z]?$", no unit twice.
    [[nodiscard]] static bool check_format(const std::string& _str);
    [[nodiscard]] static int get_dimension(const std::string& _a);
    [[nodiscard]] static std::string get_alphabet(int _i);
    [[nodiscard]] static int get_amt(const std::string& _val);

    void CheckDimension();
    void CheckDimension(int _d);

private:
    // -1 when this number is smaller, 0 when equal, 1 when greater; normalises this number first.
    int Compare(const AlphabetNum& _comp);
};
