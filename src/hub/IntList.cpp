/*
 * Adds and subtracts whole numbers of any length, kept in mList as limbs of eight decimal digits
 * with the lowest limb first. The methods that change the number check the digit text, split it
 * with ToLimbs, work limb by limb, then call TrimTop so that no zero limb stays on top and zero is
 * a single 0 limb. Bad text or a negative limb index is logged and leaves the number as it was.
 */
#include "hub/IntList.h"
#include <algorithm>
#include "engine/util/Log.h"

bool IntList::CheckText(const std::string& _num, const char* _what) {
    // Empty text fails, and so do signs, spaces and decimal points.
    bool ok = !_num.empty();
    for (char c : _num)
        ok = ok && c >= '0' && c <= '9';
    if (!ok) engine::Log::Error(std::string("[Error] IntList::") + _what + ": not a digit text: " + _num);
    return ok;
}

std::vector<int32_t> IntList::ToLimbs(const std::string& _num) {
    std::vector<int32_t> limbs;
    size_t end = _num.size();
    while (end > 0) {
        // Cuts from the right in blocks of eight: 123456789012 gives 56789012 first and then 1234.
        // A block is at most 99999999, which fits an int32_t.
        const size_t begin = end > 8 ? end - 8 : 0;
        int32_t limb = 0;
        for (size_t i = begin; i < end; ++i)
            limb = limb * 10 + (_num[i] - '0');
        limbs.push_back(limb);
        end = begin;
    }
    return limbs;
}

void IntList::TrimTop() {
    while (mList.size() > 1 && mList.back() == 0)
        mList.pop_back();
    if (mList.empty()) mList.push_back(0);
}

void IntList::SetNum(const std::string& _num) {
    if (!CheckText(_num, "SetNum")) return;
    mList = ToLimbs(_num);
    // Leading zeros of the text would otherwise leave zero limbs on top, printed as "0" plus padding.
    TrimTop();
}

void IntList::AddNum(const std::string& _num, int _idx) {
    if (!CheckText(_num, "AddNum")) return;
    if (_idx < 0) {
        engine::Log::Error("[Error] IntList::AddNum: negative limb index " + std::to_string(_idx));
        return;
    }
    const std::vector<int32_t> added = ToLimbs(_num);
    // The index shifts the added number up by whole limbs: adding 5 at index 1 to a number holding
    // 7 gives limbs 7 and 5, printed as 500000007.
    const size_t at = static_cast<size_t>(_idx);
    if (mList.size() < at + added.size()) mList.resize(at + added.size(), 0);
    // Carries run in 64 bits, so no length of text and no limb value can overflow.
    int64_t carry = 0;
    for (size_t i = at; i < mList.size(); ++i) {
        const size_t j = i - at;
        if (j >= added.size() && carry == 0) break;
        int64_t sum = static_cast<int64_t>(mList[i]) + carry + (j < added.size() ? added[j] : 0);
        carry = sum / kLimbBase;
        mList[i] = static_cast<int32_t>(sum % kLimbBase);
    }
    // Handles a carry out of the top limb: 99999999 plus 1 leaves 0 and pushes 1, printed as
    // 100000000.
    while (carry > 0) {
        mList.push_back(static_cast<int32_t>(carry % kLimbBase));
        carry /= kLimbBase;
    }
    TrimTop();
}

void IntList::RemoveNum(const std::string& _num, int _idx) {
    if (!CheckText(_num, "RemoveNum")) return;
    if (_idx < 0) {
        engine::Log::Error("[Error] IntList::RemoveNum: negative limb index " + std::to_string(_idx));
        return;
    }
    std::vector<int32_t> taken(static_cast<size_t>(_idx), 0);
    for (int32_t limb : ToLimbs(_num))
        taken.push_back(limb);
    while (taken.size() > 1 && taken.back() == 0)
        taken.pop_back();

    // Compare first: taking more than the number holds leaves 0.
    auto limbAt = [](const std::vector<int32_t>& _l, size_t _i) { return _i < _l.size() ? _l[_i] : 0; };
    const size_t width = std::max(mList.size(), taken.size());
    bool smaller = false;
    // Starts at the top limb, since the first difference from there decides which number is
    // larger.
    for (size_t i = width; i-- > 0;) {
        if (limbAt(mList, i) != limbAt(taken, i)) {
            smaller = limbAt(mList, i) < limbAt(taken, i);
            break;
        }
    }
    if (smaller) {
        mList.assign(mList.empty() ? 1 : mList.size(), 0);
        TrimTop();
        return;
    }
    // A borrow runs up through zero limbs to the next limb that can give one.
    int64_t borrow = 0;
    for (size_t i = 0; i < mList.size(); ++i) {
        if (i >= taken.size() && borrow == 0) break;
        // Taking 1 from limbs 0, 0, 1 gives 99999999, 99999999, 0, and TrimTop drops the last. The
        // comparison above ensures that no borrow is left after the top limb.
        int64_t diff = static_cast<int64_t>(mList[i]) - limbAt(taken, i) - borrow;
        borrow = diff < 0 ? 1 : 0;
        mList[i] = static_cast<int32_t>(diff + borrow * kLimbBase);
    }
    TrimTop();
}

std::string IntList::GetStringNum() const {
    if (mList.empty()) return "0";
    std::string out = std::to_string(mList.back());
    // Starts just below the top limb, which is printed without padding: limbs 5 and 12 give 12 and
    // then 00000005.
    for (size_t i = mList.size() - 1; i-- > 0;) {
        const std::string limb = std::to_string(mList[i]);
        // Lower limbs always show all eight digits.
        if (limb.size() < 8) out.append(8 - limb.size(), '0');
        out += limb;
    }
    return out;
}
