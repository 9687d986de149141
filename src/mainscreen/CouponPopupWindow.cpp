/*
 * Takes a coupon code from the on-screen keyboard and pays the row of the coupon table that it
 * names. A press on the text field opens the keyboard, Update copies the finished text into
 * _inputName, and the apply press looks that text up. The table and the record's couponUseType
 * flags run side by side, so a row's position in the table is what ties it to its used flag.
 */
#include "mainscreen/CouponPopupWindow.h"
#include <algorithm>
#include <cctype>
#include "engine/bignum/BigInt.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchScreenKeyboard.h"
#include "engine/util/Log.h"
#include "hub/DataManager.h"
#include "save/SavePlayerData.h"

namespace {

std::string Word(int _key) { return DataManager::Instance()->GetLocalStringData(_key).word; }

bool Blank(const std::string& _s) {
    // An empty string passes too, so it counts as blank. The unsigned char parameter matters:
    // isspace is undefined for negative values, which UTF-8 bytes can give as plain char.
    return std::all_of(_s.begin(), _s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

CouponPopupWindow::~CouponPopupWindow() = default;

void CouponPopupWindow::OnEnable() {
    if (defaultText) {
        defaultText->text = Word(134);
        defaultText->gameObject()->SetActive(true);
    }
    if (inputText) inputText->gameObject()->SetActive(false);
}

void CouponPopupWindow::ButtonDownText() {
    keyboard = engine::TouchScreenKeyboard::Open(_inputName, engine::TouchScreenKeyboardType::Default, kMaxInput);
    if (defaultText) defaultText->gameObject()->SetActive(false);
    if (inputText) inputText->gameObject()->SetActive(true);
}

void CouponPopupWindow::SetInput(const std::string& _typed) {
    _inputName = engine::Utf8Truncate(_typed, kMaxInput);
    if (inputText) {
        // the typed text is shown as typed: no markup of its own
        inputText->supportRichText = false;
        inputText->text = _inputName;
    }
}

void CouponPopupWindow::Update() {
    // Dropping the handle makes a finished keyboard count once; kept, it would overwrite
    // _inputName again on later frames.
    if (keyboard && keyboard->done()) {
        SetInput(keyboard->text);
        keyboard.reset();
    }
}

int CouponPopupWindow::FindUsableCoupon(const std::string& _code) {
    DataManager* hub = DataManager::Instance();
    const SavePlayerData* r = hub->savePlayerData.get();
    if (!r || Blank(_code) || !hub->couponData) return -1;
    const size_t rows = hub->couponData->list.size();
    for (size_t i = 0; i < rows; ++i) {
        if (hub->couponData->list[i].couponName != _code) continue;
        // only the first row of a code counts
        if (i >= r->couponUseType.size()) {
            // With 5 rows and 4 flags, row 4 ends here: its use could not be recorded, so it must
            // not pay.
            engine::Log::Error("[Error] coupon row " + std::to_string(i) + " has no use flag in the record");
            return -1;
        }
        return r->couponUseType[i] ? -1 : static_cast<int>(i);
    }
    return -1;
}

void CouponPopupWindow::ButtonDownApply() {
    DataManager* hub = DataManager::Instance();
    SavePlayerData* r = hub->savePlayerData.get();
    const int row = FindUsableCoupon(_inputName);
    // Unknown, blank and used codes share one message, and the popup stays open for another try.
    if (!r || row < 0) {
        OpenCouponExceptionWindow();
        return;
    }
    const CouponData::Attribute& c = hub->couponData->list[static_cast<size_t>(row)];
    r->couponUseType[static_cast<size_t>(row)] = true;
    const auto pay = [hub](ItemKind _kind, int64_t _amount) {
        // A reward of 0 adds nothing, though the notice below still lists its amount.
        if (_amount > 0) hub->AddGoldDiaStone(_kind, engine::BigInt(_amount));
    };
    pay(ItemKind::Coin, c.rewardCoin);
    pay(ItemKind::Dia, c.rewardDia);
    pay(ItemKind::Stone, c.rewardStone);
    hub->SetNoticeWindow(Word(210) + "!\r\n\r\n" + Word(98) + " " + DataManager::AddingCommaToNumber(c.rewardCoin) +
                             "\r\n" + Word(97) + " " + DataManager::AddingCommaToNumber(c.rewardDia) + "\r\n" +
                             Word(99) + " " + DataManager::AddingCommaToNumber(c.rewardStone) + " " + Word(100) + "!",
                         Word(87));
    // Saved after the flag and the payments, so the record holds both.
    r->SimpleBattleSave(static_cast<int32_t>(hub->GetOrvanta()));
    gameObject()->SetActive(false);
}

void CouponPopupWindow::OpenCouponExceptionWindow() {
    DataManager::Instance()->SetExceptionWindow(Word(133), Word(84));
}
