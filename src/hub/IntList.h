#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A non-negative decimal number in limbs of eight digits (base 100,000,000), least significant first.
// Texts in and out are decimal digits without sign.
class IntList {
public:
    static constexpr int32_t kLimbBase = 100000000;

    void SetNum(const std::string& _num);
    // Adds _num x kLimbBase^_idx (callers pass 0).
    void AddNum(const std::string& _num, int _idx);
    // Takes _num x kLimbBase^_idx away; a result below zero becomes 0.
    void RemoveNum(const std::string& _num, int _idx);
    [[nodiscard]] std::string GetStringNum() const;
    std::vector<int32_t>& GetList() { return mList; }

private:
    // Digits only and not empty; otherwise an "[Error] " line naming _what and false.
    static bool CheckText(const std::string& _num, const char* _what);
    static std::vector<int32_t> ToLimbs(const std::string& _num);
    // Zero limbs at the top are removed; an empty list keeps one 0 limb.
    void TrimTop();

    std::vector<int32_t> mList;
};
