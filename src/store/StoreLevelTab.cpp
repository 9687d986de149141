/*
 * Fills the texts of a level row and keeps the prices of rows paid in one currency. PriceCal
 * stores three prices in the row, and PriceFor and ShowBuyButton only read them back, so PriceCal
 * has to run again after the level or the free count changes. Free purchases come from a saved
 * counter that subclasses expose through FreeCount.
 */
#include "store/StoreLevelTab.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "store/StoreUi.h"

void StoreEffectTexts::MakeEffectTexts(engine::GameObject* _row) {
    level = storeui::RowText(_row, "Level", 126, 6, 130, 36, 26);
    title = storeui::RowText(_row, "Title", 262, 6, 400, 36, 26);
    explain = storeui::RowText(_row, "Explain", 126, 42, 520, 46, 20, engine::TextAnchor::UpperLeft);
    LeftNum = storeui::RowText(_row, "LeftNum", 126, 88, 170, 32, 24, engine::TextAnchor::MiddleRight);
    RightNum = storeui::RowText(_row, "RightNum", 296, 88, 280, 32, 24, engine::TextAnchor::MiddleLeft,
                                engine::Color(0.7f, 0.12f, 0.1f, 1));
}

void StoreEffectTexts::ShowEffect(int _shownLevel, const LocalStringTwoData::Attribute& _words, const std::string& _now,
                                  const std::string& _next) {
    if (level) level->text = store::LocalText(10) + "." + std::to_string(_shownLevel);
    if (title) title->text = _words.word1;
    if (explain) explain->text = _words.word2;
    if (LeftNum) LeftNum->text = _now;
    if (RightNum) RightNum->text = "  " + _next;
}

StoreOneCurrencyContent::~StoreOneCurrencyContent() = default;

int StoreOneCurrencyContent::FreebiesLeft() const {
    const int32_t* free = FreeCount();
    return free && *free > 0 ? *free : 0;
}

// A remaining freebie zeroes all three prices at once, so PriceOf is not consulted until the
// counter reaches 0.
void StoreOneCurrencyContent::PriceCal() {
    if (FreebiesLeft() > 0) {
        mUpgradePrice = mUpgradePrice10 = mUpgradePrice100 = engine::BigInt(0);
        return;
    }
    mUpgradePrice = PriceOf(0);
    mUpgradePrice10 = PriceOf(10);
    mUpgradePrice100 = PriceOf(100);
}

// Any step other than 10 or 100 gets the single-level price.
store::Price StoreOneCurrencyContent::PriceFor(int _k) const {
    return {{PriceKind(), _k == 100 ? mUpgradePrice100 : _k == 10 ? mUpgradePrice10 : mUpgradePrice}};
}

// The counter stops at 0, and a row without one is left alone.
void StoreOneCurrencyContent::SpendFreebie() {
    if (int32_t* free = FreeCount(); free && *free > 0) --*free;
}

// The cap is tested before the freebies: a row at level 50 of 50 shows the max text even with free
// purchases left.
bool StoreOneCurrencyContent::ShowBuyButton(engine::Image* _priceImg) {
    const bool belowCap = SavedLevel() < Cap();
    if (mButton) mButton->interactable = belowCap;
    if (_priceImg) _priceImg->gameObject()->SetActive(belowCap);
    if (mButtonText) {
        const int free = FreebiesLeft();
        mButtonText->text = !belowCap  ? store::LocalText(14)
                            : free > 0 ? store::FreeLabel(free)
                                       : store::ShortPrice(mUpgradePrice);
    }
    return belowCap;
}
