/*
 * Fills the PvP result window and settles the rating while doing so. Win and Lose follow the same
 * path: refuse if the hub is missing or the window is already up, play the sound, show, turn on
 * one page, then write the texts. The winGame flag they set later tells RewardSuc which coin line
 * to rewrite.
 */
#include "battle/PvpClearPopupWIndow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "hub/DataManager.h"
#include "save/SavePlayerData.h"

std::string PvpClearPopupWIndow::AddingCommaToNumber(long _num) { return DataManager::AddingCommaToNumber(_num); }

std::string PvpClearPopupWIndow::CoinLine(int64_t _coin) const {
    return Local(87) + " " + AddingCommaToNumber(static_cast<long>(_coin)) + Local(88);
}

void PvpClearPopupWIndow::OnShown() {
    if (engine::GameObject* w = WinObj.get()) w->SetActive(false);
    if (engine::GameObject* l = LoseObj.get()) l->SetActive(false);
    if (DataManager* hub = Hub(); hub && hub->savePlayerData) hub->savePlayerData->pvpSeasonSitIn = true;
}

void PvpClearPopupWIndow::Win() {
    DataManager* hub = Hub();
    // The IsShown test keeps one result from moving the rating twice, since WinPvp is called
    // further down while the point text is built.
    if (!hub || IsShown()) return;
    hub->PlaySound(SoundName::Win);
    Show();
    // Turned on after Show, because OnShown switches both pages off.
    if (engine::GameObject* page = WinObj.get()) page->SetActive(true);
    winGame = true;
    SetText(WinGetCoinText, CoinLine(coin));
    SetText(WinPointText, Local(528) + " " + std::to_string(hub->WinPvp()) + " " + Local(532) + "!");
    SetText(LeftButtonT, Local(90));
    SetText(RightButtonT, Local(91));
}

void PvpClearPopupWIndow::Lose() {
    DataManager* hub = Hub();
    if (!hub || IsShown()) return;
    hub->PlaySound(SoundName::Lose);
    Show();
    if (engine::GameObject* page = LoseObj.get()) page->SetActive(true);
    winGame = false;
    SetText(LosePointText, Local(528) + " -" + std::to_string(hub->LosePvp()) + " " + Local(533) + "!");
    SetText(LeftButtonT, Local(90));
    SetText(RightButtonT, Local(95));
}

void PvpClearPopupWIndow::RewardSuc() {
    // With coin at 500 the win page now shows 1,000. The coin field itself stays as it was, so a
    // repeated call would show the same figure.
    if (winGame)
        SetText(WinGetCoinText, CoinLine(coin * 2));
    else
        SetText(loseGetCoinText, Local(89));
    // the video is watched once: the close button alone, in the middle
    if (engine::Button* left = LeftButton.get()) {
        const engine::Vector3 p = left->transform()->localPosition();
        left->transform()->SetLocalPosition(engine::Vector3(0, p.y, 0));
        // a widget stands at its anchored place plus that position
        if (auto* rt = left->gameObject()->GetComponent<engine::RectTransform>()) rt->anchoredPosition.x = 0;
    }
    if (engine::Button* right = RightButton.get()) right->gameObject()->SetActive(false);
}
