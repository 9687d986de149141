/*
 * Shows the season reward recorded in the hub's seasonRewardShown and clears its pending mark when
 * hidden; it pays nothing itself.
 */
#include "mainscreen/PvpSeasonRewardPopup.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "hub/CurrencyConverter.h"
#include "hub/DataManager.h"
#include "shell/PvpSymbolSelect.h"

std::string PvpSeasonRewardPopup::ExplainText(ItemKind _kind, int64_t _amount) {
    DataManager* hub = DataManager::Instance();
    // Any kind other than Coin or Dia falls to caption 99. The hub is used unchecked, so callers
    // must make sure it exists, as OnEnable does.
    const int caption = _kind == ItemKind::Coin ? 98 : _kind == ItemKind::Dia ? 97 : 99;
    return hub->GetLocalStringData(caption).word + " " +
           CurrencyConverter::GetCurrencyIntoString(std::to_string(_amount)) + hub->GetLocalStringData(103).word + "!";
}

void PvpSeasonRewardPopup::OnEnable() {
    if (!DataManager::IsAble()) return;
    const auto& shown = DataManager::Instance()->seasonRewardShown;
    // the amount the hub paid, from the rating it paid for (the new season has reset the rating since)
    if (engine::Text* t = explain.get()) t->text = ExplainText(shown.kind, shown.amount);
}

void PvpSeasonRewardPopup::OnDisable() {
    if (PvpSymbolSelect* badge = pvpSymbolSelect.get()) badge->InitRatingImage();
    // Cleared on hiding rather than in Close, so the notice ends however the popup is hidden.
    if (DataManager::IsAble()) DataManager::Instance()->seasonRewardShown.pending = false;
}

void PvpSeasonRewardPopup::Close() { gameObject()->SetActive(false); }
