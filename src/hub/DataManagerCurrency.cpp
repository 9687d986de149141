// Currencies (decimal text in the record, computed as unbounded integers) and counted items.
#include <algorithm>
#include "hub/CurrencyConverter.h"
#include "hub/DataManager.h"
#include "save/OrvantaInfoData.h"
#include "save/SKillItemInfoData.h"
#include "save/SavePlayerData.h"
#include "shell/AutoSave.h"

namespace {

// Reads and changes the balances and counted items in savePlayerData. A request first finds its
// slot through one of the pointer helpers, which give null for a missing record or an unfit kind,
// and then nothing is changed. Balances are parsed from decimal text, computed as BigInt and
// written back as text. The methods that change a value emit walletChanged at the end even when
// they refused the change, so a listener must not take it for success; the Use methods report that
// by their result.
constexpr int kItemCap = 9999;
constexpr int kPieceMax = 10;
constexpr int kPieceAchievement = 16;

std::string* BalanceText(SavePlayerData& _record, ItemKind _kind) {
    switch (_kind) {
    case ItemKind::Coin: return &_record.coin;
    case ItemKind::Dia: return &_record.dia;
    case ItemKind::Stone: return &_record.stone;
    }
    return nullptr;
}

// A damaged balance text reads as 0 (the parser logs it) rather than blocking every later change.
engine::BigInt ReadBalance(const std::string& _text) { return engine::BigInt::ParseOr(_text, engine::BigInt(0)); }

int* UseItemCount(SavePlayerData& _record, UseItemKind _kind) {
    const int idx = static_cast<int>(_kind);
    // Both upper limits count: a longer saved list does not open kinds past 11, and a shorter one
    // is not read past its end.
    if (idx < 0 || idx > 11 || idx >= static_cast<int>(_record.itemUseList.size())) return nullptr;
    auto& item = _record.itemUseList[idx];
    return item ? &item->num : nullptr;
}

int* HaveListCount(SavePlayerData& _record, HaveItemKind _kind) {
    const int idx = static_cast<int>(_kind);
    if (idx < 0 || idx >= static_cast<int>(_record.itemHaveList.size())) return nullptr;
    return &_record.itemHaveList[idx];
}

bool IsPiece(HaveItemKind _kind) {
    const int v = static_cast<int>(_kind);
    return v >= 0 && v <= 2;
}

bool IsRelic(HaveItemKind _kind) {
    const int v = static_cast<int>(_kind);
    return v >= 20 && v <= 39;
}

int* PieceCount(SavePlayerData& _record, HaveItemKind _kind) {
    const int era = static_cast<int>(_kind);
    // The kind's value serves directly as the era index. Negative values are not tested here, so
    // callers check IsPiece first.
    if (era >= static_cast<int>(_record.orvantaList.size()) || !_record.orvantaList[era]) return nullptr;
    return &_record.orvantaList[era]->num;
}

// Takes long long so that the caller's sum cannot overflow before it is limited: 8 + 5 becomes 10,
// and 3 - 7 becomes 0.
int ClampPiece(long long _v) { return static_cast<int>(std::clamp<long long>(_v, 0, kPieceMax)); }

} // namespace

// --- currencies ---

void DataManager::AddGoldDiaStone(ItemKind _kind, const engine::BigInt& _num) {
    if (std::string* text = savePlayerData ? BalanceText(*savePlayerData, _kind) : nullptr)
        *text = (ReadBalance(*text) + _num).ToString();
    walletChanged.Emit();
}

void DataManager::AddGoldDiaStone(ItemKind _kind, const engine::BigInt& _num, float _time) {
    StartRoutine(AddGoldDiaStoneCol(_kind, _num, _time));
}

// _num is taken by value because the routine resumes after the caller has returned; a reference
// could dangle by then.
engine::Routine DataManager::AddGoldDiaStoneCol(ItemKind _kind, engine::BigInt _num, float _time) {
    co_await engine::Seconds(_time);
    AddGoldDiaStone(_kind, _num);
}

void DataManager::SetGoldDiaStone(ItemKind _kind, const engine::BigInt& _num) {
    if (std::string* text = savePlayerData ? BalanceText(*savePlayerData, _kind) : nullptr) *text = _num.ToString();
    walletChanged.Emit();
}

bool DataManager::UseGoldDiaStone(ItemKind _kind, const engine::BigInt& _num) {
    bool paid = false;
    std::string* text = savePlayerData ? BalanceText(*savePlayerData, _kind) : nullptr;
    // A negative price would add to the balance; it is a caller's fault and refused.
    if (text && _num.Sign() >= 0) {
        const engine::BigInt left = ReadBalance(*text) - _num;
        // A price equal to the balance is accepted and leaves 0. With 100 in hand a price of 101
        // gives -1, and the stored text stays as it was.
        if (left.Sign() >= 0) {
            *text = left.ToString();
            paid = true;
            // A purchase reaches the disk at the end of this frame, not at the next scene change.
            autosave::SaveSoon();
        }
    }
    walletChanged.Emit();
    return paid;
}

bool DataManager::HaveGoldDiaStone(ItemKind _kind, const engine::BigInt& _num) const {
    const std::string* text = savePlayerData ? BalanceText(*savePlayerData, _kind) : nullptr;
    if (!text) return false;
    return (ReadBalance(*text) - _num).Sign() >= 0;
}

engine::BigInt DataManager::GetGoldDiaStone(ItemKind _kind) const {
    const std::string* text = savePlayerData ? BalanceText(*savePlayerData, _kind) : nullptr;
    return text ? ReadBalance(*text) : engine::BigInt(0);
}

// --- battle items ---

void DataManager::AddItem(UseItemKind _kind, int _num) {
    if (int* count = savePlayerData ? UseItemCount(*savePlayerData, _kind) : nullptr) {
        const long long next = static_cast<long long>(*count) + _num;
        // An addition past the cap is dropped whole, not cut to fit: 9990 + 20 leaves 9990. The
        // sum is formed in long long so it cannot overflow.
        if (next <= kItemCap) *count = static_cast<int>(next);
    }
    walletChanged.Emit();
}

void DataManager::SetItem(UseItemKind _kind, int _num) {
    if (int* count = savePlayerData ? UseItemCount(*savePlayerData, _kind) : nullptr) {
        // A value above the cap is ignored and the old count stays.
        if (_num <= kItemCap) *count = _num;
    }
    walletChanged.Emit();
}

bool DataManager::UseItem(UseItemKind _kind, int _num) {
    bool used = false;
    int* count = savePlayerData ? UseItemCount(*savePlayerData, _kind) : nullptr;
    // As with currencies, a negative use would mint items.
    if (count && _num >= 0 && static_cast<long long>(*count) - _num >= 0) {
        *count -= _num;
        used = true;
    }
    walletChanged.Emit();
    return used;
}

bool DataManager::HaveItem(UseItemKind _kind) const {
    const int* count = savePlayerData ? UseItemCount(*savePlayerData, _kind) : nullptr;
    return count && *count > 0;
}

// --- owned items: era pieces in the era records, relics in itemHaveList ---

void DataManager::AddItem(HaveItemKind _kind, int _num) {
    if (savePlayerData && IsPiece(_kind)) {
        if (int* count = PieceCount(*savePlayerData, _kind)) {
            auto& achievements = savePlayerData->achievementsList;
            // Must run before the count changes, since it asks whether there was still room. The
            // achievement rises once per call, not per piece: adding 5 to 9 pieces raises it by 1
            // and the count to 10, and a further call leaves both alone.
            if (_num > 0 && *count <= 9 && kPieceAchievement < static_cast<int>(achievements.size()))
                achievements[kPieceAchievement] += 1;
            *count = ClampPiece(static_cast<long long>(*count) + _num);
        }
    } else if (savePlayerData && IsRelic(_kind)) {
        if (int* count = HaveListCount(*savePlayerData, _kind)) {
            // Relics follow the rule of the battle items, where too large an addition is dropped,
            // while pieces are cut to 10.
            const long long next = static_cast<long long>(*count) + _num;
            if (next <= kItemCap) *count = static_cast<int>(next);
        }
    }
    walletChanged.Emit();
}

void DataManager::SetItem(HaveItemKind _kind, int _num) {
    if (savePlayerData && IsPiece(_kind)) {
        // Pieces are forced into 0 to 10, so 25 is stored as 10; a relic value above 9999 is
        // ignored instead.
        if (int* count = PieceCount(*savePlayerData, _kind)) *count = ClampPiece(_num);
    } else if (savePlayerData && IsRelic(_kind)) {
        if (int* count = HaveListCount(*savePlayerData, _kind)) {
            if (_num <= kItemCap) *count = _num;
        }
    }
    walletChanged.Emit();
}

bool DataManager::UseItem(HaveItemKind _kind, int _num) {
    bool used = false;
    int* count = savePlayerData ? HaveListCount(*savePlayerData, _kind) : nullptr;
    if (count && _num >= 0 && static_cast<long long>(*count) - _num >= 0) {
        *count -= _num;
        used = true;
    }
    walletChanged.Emit();
    return used;
}

bool DataManager::HaveItem(HaveItemKind _kind) const {
    const int* count = savePlayerData ? HaveListCount(*savePlayerData, _kind) : nullptr;
    return count && *count > 0;
}

// --- number texts ---

std::string DataManager::AddingCommaToNumber(long _num) { return AddingCommaToNumberText(std::to_string(_num)); }

std::string DataManager::AddingCommaToNumber(int _num) { return AddingCommaToNumberText(std::to_string(_num)); }

std::string DataManager::AddingCommaToNumber(const engine::BigInt& _num) {
    return AddingCommaToNumberText(_num.ToString());
}

// The result points to a string literal, so callers may keep it and must not free it.
const char* DataManager::NumberWordGap() const {
    switch (phoneLanguage) {
    case PhoneLanguage::Korea:
    case PhoneLanguage::Japanese:
    case PhoneLanguage::Chinese:
        return "";
    default:
        return " ";
    }
}

bool DataManager::IsTutorialBonusConsume() const {
    if (!savePlayerData) return false;
    const SavePlayerData& r = *savePlayerData;
    // True only once all four free allowances are used up; a single one left, or no record at all,
    // gives false.
    return r.tutorialFreeUpgradeCount <= 0 && r.tutorialFreeMaxCharactorCount <= 0 && r.tutorialFreeBarrackCount <= 0 &&
           r.tutorialFreeSheildCount <= 0;
}
