#pragma once
#include <string>

namespace engine {

// Locale-independent number texts.
class NumberText {
public:
    // Fixed-point text: rounds first to 15 significant digits, then to _decimals places,
    // halves away from zero (1.005 -> "1.01" at 2 places).
    static std::string Fixed(double _v, int _decimals);
    // A format in the reference engine's style: "0", "0.0", "0.00", "{0:0}", "{0:0.0}", "N0", "F2"...
    static std::string Format(double _v, const std::string& _format);
    // General text of a float: up to 7 significant digits, no trailing zeros, '.' separator
    // (0.1f -> "0.1", 100.0f -> "100", 1e-5f -> "1E-05").
    static std::string General(float _v);
    static std::string General(double _v);  // up to 15 significant digits
    static std::string Bool(bool _v) { return _v ? "True" : "False"; }
    static std::string Int(long long _v) { return std::to_string(_v); }
};

} // namespace engine
