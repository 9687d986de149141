/*
 * Fills the win or loss page of a finished quest battle and supplies what the two-page base class
 * asks for. Win() and Lose() set winGame first and then show the page and its captions, because
 * the base class picks the page by that flag. Win() also marks the quest cleared in the save data.
 * The bought quest's index on the hub drives the texts, the icons and the price paid by the video.
 */
#include "battle/QuestWinLosePopup.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "hub/DataManager.h"
#include "save/QuestInfoData.h"
#include "save/SavePlayerData.h"

namespace {

// An index outside the list gives no sprite, which makes ShowIcon hide the image.
engine::SpritePtr At(const std::vector<engine::SpritePtr>& _list, int _idx) {
    return _idx >= 0 && _idx < static_cast<int>(_list.size()) ? _list[static_cast<size_t>(_idx)] : nullptr;
}

} // namespace

engine::SpritePtr QuestWinLosePopup::GetIconSprite(int _num) const {
    DataManager* hub = Hub();
    if (!hub) return nullptr;
    switch (_num) {
    case 0:
        return At(orvantaPieceList, hub->GetOrvantaNum());
    case 1:
        return At(legendHeroOpenList, hub->QuestLegendHeroOpenClearArrayNum(hub->curBuyQuestIdx));
    case 2:
        return At(incomeOpenList, hub->GetOrvantaNum());
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
        // Kinds 3 to 7 map to entries 0 to 4, so kind 5 takes entry 2.
        return At(combineImgList, _num - 3);
    default:
        return nullptr;
    }
}

void QuestWinLosePopup::ShowIcon(const engine::Ref<engine::Image>& _img, engine::SpritePtr _sprite) {
    engine::Image* img = _img.get();
    if (!img) return;
    img->sprite = std::move(_sprite);
    // No icon for a kind without one.
    img->gameObject()->SetActive(img->sprite != nullptr);
}

void QuestWinLosePopup::Win() {
    DataManager* hub = Hub();
    if (!hub || !hub->savePlayerData) return;
    const int q = hub->curBuyQuestIdx;
    hub->PlaySound(SoundName::Win);
    // still the last outcome's flag here: a new scene checks the loss page's button
    RewardBtnActive();
    winGame = true;
    ShowPage();
    SetText(winTitleText, Local(147));
    SetText(winRewardExplainext, Local(146));
    // Each quest has its own text in a run of keys starting at 227: quest 2 reads key 229.
    SetText(winExplainText, Local(227 + q));
    SetButtonTexts(31, 263);
    const engine::Vector2 kinds = hub->GetQuestRewardType(q);
    ShowIcon(winImg_1, GetIconSprite(static_cast<int>(kinds.x)));
    ShowIcon(winImg_2, GetIconSprite(static_cast<int>(kinds.y)));
    auto& quests = hub->savePlayerData->questList;
    if (q >= 0 && q < static_cast<int>(quests.size()) && quests[static_cast<size_t>(q)])
        quests[static_cast<size_t>(q)]->isClear = true;
    else
        hub->SetLogText("[Error] 퀘스트 결과: 퀘스트가 없습니다 " + std::to_string(q));
}

void QuestWinLosePopup::Lose() {
    DataManager* hub = Hub();
    if (!hub) return;
    hub->PlaySound(SoundName::Lose);
    RewardBtnActive();
    winGame = false;
    ShowPage();
    SetText(loseTitleText, Local(150));
    SetText(loseExplainText, Local(262));
    SetButtonTexts(31, 264);
}

// A pointer is returned so that the base class can both read the flag and set it.
bool* QuestWinLosePopup::VideoUsedFlag(bool _win) {
    DataManager* hub = Hub();
    if (!hub) return nullptr;
    return _win ? &hub->questAlreadyWinReward : &hub->questAlreadyLoseReward;
}

void QuestWinLosePopup::OnWinVideo() {
    // No null check is needed when RewardSuc() calls this, as it has already got a flag from the
    // hub.
    DataManager* hub = Hub();
    hub->AddGoldDiaStone(ItemKind::Stone, engine::BigInt(hub->GetQuestPrice(hub->curBuyQuestIdx)));
}

void QuestWinLosePopup::OnHidden() { BackPlayMainState(); }
