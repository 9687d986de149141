#include "battle/QuestWinLosePopup.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hub/DataManager.h"
#include "save/QuestInfoData.h"
#include "save/SavePlayerData.h"
#include "shell/LoadingManager.h"

namespace {

DataManager* Hub() { return DataManager::IsAble() ? DataManager::Instance() : nullptr; }

void SetText(const engine::Ref<engine::Text>& _text, const std::string& _value) {
    if (engine::Text* t = _text.get()) t->text = _value;
}

std::string Local(int _key) { return Hub() ? Hub()->GetLocalStringData(_key).word : ""; }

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
    RewardBtnActive();
    winGame = true;
    Show();
    if (engine::GameObject* w = winObject.get()) w->SetActive(true);
    SetText(winTitleText, Local(147));
    SetText(winRewardExplainext, Local(146));
    SetText(winExplainText, Local(227 + q));
    SetText(winLeftBtnText, Local(31));
    SetText(winRightBtnText, Local(263));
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
    Show();
    if (engine::GameObject* l = loseObject.get()) l->SetActive(true);
    SetText(loseTitleText, Local(150));
    SetText(loseExplainText, Local(262));
    SetText(loseLeftBtnText, Local(31));
    SetText(loseRightBtnText, Local(264));
}

void QuestWinLosePopup::OnShown() {
    if (engine::GameObject* w = winObject.get()) w->SetActive(false);
    if (engine::GameObject* l = loseObject.get()) l->SetActive(false);
}

void QuestWinLosePopup::RewardBtnActive() {
    DataManager* hub = Hub();
    if (!hub) return;
    if (winGame) {
        if (hub->questAlreadyWinReward) SetPressable(winRewardBtn, false);
    } else if (hub->questAlreadyLoseReward) {
        SetPressable(loseRewardBtn, false);
    }
}

void QuestWinLosePopup::ButtonDown(int _intType) {
    if (_intType == 1 || _intType == 2)
        Reward();
    else
        Hide();
}

void QuestWinLosePopup::RewardSuc() {
    DataManager* hub = Hub();
    if (!hub) return;
    if (winGame) {
        hub->questAlreadyWinReward = true;
        SetPressable(winRewardBtn, false);
        hub->AddGoldDiaStone(ItemKind::Stone, engine::BigInt(hub->GetQuestPrice(hub->curBuyQuestIdx)));
        return;
    }
    hub->questAlreadyLoseReward = true;
    SetPressable(loseRewardBtn, false);
    // The same quest battle again: the mode and the quest stay.
    if (LoadingManager* loading = hub->loadingManager.get()) loading->LoadScene("PlayBattleState");
}

void QuestWinLosePopup::OnHidden() { BackPlayMainState(); }
