#pragma once
#include <string>
#include "hub/SingletonBase.h"

// Number texts of the interface. The short form cuts a decimal amount to its leading three-digit group,
// two decimals and a unit letter (1.23B); callers reach it through SingletonBase<CurrencyConverter>::Instance().
class CurrencyConverter : public SingletonBase<CurrencyConverter> {
public:
    // _result: the decimal text of a non-negative amount (digits only, no leading zeros).
    // Texts of more than 159 characters give "MAX".
    [[nodiscard]] static std::string GetCurrencyIntoString(const std::string& _result);
    // Letter for _groups cut groups of three digits: "" for 0, "A".."Z" for 1..26, "a".."z" for 27..52.
    [[nodiscard]] static std::string UnitLetter(int _groups);
};

// The full form: "," in front of every complete group of three digits that has a digit before it
// (1234567 -> 1,234,567). A leading '-' is kept in front of the digits.
[[nodiscard]] std::string AddingCommaToNumberText(const std::string& _digits);
