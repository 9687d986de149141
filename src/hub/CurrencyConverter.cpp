#include "hub/CurrencyConverter.h"
#include <vector>
#include "engine/util/Log.h"
#include "engine/util/NumberText.h"

namespace {

constexpr size_t kMaxDigits = 159;

bool AllDigits(const std::string& _text) {
    for (char c : _text)
        if (c < '0' || c > '9') return false;
    return true;
}

int GroupValue(const std::string& _text, size_t _begin, size_t _end) {
    int v = 0;
    for (size_t i = _begin; i < _end; ++i)
        v = v * 10 + (_text[i] - '0');
    return v;
}

} // namespace

std::string CurrencyConverter::UnitLetter(int _groups) {
    if (_groups >= 1 && _groups <= 26) return std::string(1, static_cast<char>('A' + _groups - 1));
    if (_groups >= 27 && _groups <= 52) return std::string(1, static_cast<char>('a' + _groups - 27));
    return "";
}

std::string CurrencyConverter::GetCurrencyIntoString(const std::string& _result) {
    if (_result.size() > kMaxDigits) return "MAX";
    // Anything but a printed amount would read as a wrong number; show it unchanged instead.
    if (!AllDigits(_result)) {
        engine::Log::Error("[Error] GetCurrencyIntoString: not a digit text: " + _result);
        return _result;
    }
    if (_result.size() < 4) return _result;

    // Cut three-digit groups from the right while 4 or more characters are left; the rest is the top group.
    size_t len = _result.size();
    int groups = 0;
    int next = 0;
    while (len >= 4) {
        next = GroupValue(_result, len - 3, len);
        len -= 3;
        ++groups;
    }
    const int top = GroupValue(_result, 0, len);

    // Single precision on purpose: the displayed decimals follow this product (1010 shows 1.00A).
    const float product = static_cast<float>(top * 1000 + next) * 0.001f;
    // Taking off half a hundredth turns the rounding of the text into a cut (1999 shows 1.99A).
    const double shown = static_cast<double>(product) - 0.005;
    return engine::NumberText::Fixed(shown, 2) + UnitLetter(groups);
}

std::string AddingCommaToNumberText(const std::string& _digits) {
    const size_t sign = (!_digits.empty() && _digits[0] == '-') ? 1 : 0;
    const size_t count = _digits.size() - sign;
    if (count <= 3) return _digits;
    std::string out;
    out.reserve(_digits.size() + count / 3);
    // The leading group holds 1 to 3 digits, every later one exactly 3.
    size_t pos = sign + (count % 3 == 0 ? 3 : count % 3);
    out.append(_digits, 0, pos);
    for (; pos < _digits.size(); pos += 3) {
        out.push_back(',');
        out.append(_digits, pos, 3);
    }
    return out;
}
