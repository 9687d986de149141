/*
 * Shows twenty achievements and pays out dia for them. A row's mIdx picks its counter in the
 * player record, its goal and its reward; Load turns these into title, bar and button state, and
 * ButtonDown takes one goal off the counter, pays, then reloads the tab. InitRow must have set
 * mIdx and mCtrl before a row is loaded, and Create paints the trophy sprites before the rows that
 * use them.
 */
#include "store/StoreQuestItemContentController.h"
#include <algorithm>
#include <cstdint>
#include <limits>
#include "content/art/Art.h"
#include "engine/core/GameObject.h"
#include "engine/render/Painter.h"
#include "hub/DataManager.h"
#include "save/OrvantaInfoData.h"
#include "save/SavePlayerData.h"
#include "shell/ShellUi.h"
#include "store/StoreCommon.h"
#include "store/StoreUi.h"

namespace {

DataManager* Hub() { return DataManager::Instance(); }

// Both tables are indexed by QuestAciList. The zeros in kReward sit at 0, 5, 13, 14 and 15, whose
// rewards AchiRewardNum works out instead. A new achievement needs an entry in each, or its goal
// and reward fall back to 1.
constexpr int kGoal[] = {1, 10, 100, 1000, 1, 2, 10, 30, 60, 120, 360, 10, 1, 1, 1, 1, 1, 5, 10, 5};
constexpr int kReward[] = {0, 2, 20, 200, 25, 0, 3, 10, 25, 50, 200, 1, 5, 0, 0, 0, 50, 50, 50, 5};

} // namespace

StoreQuestItemContent::~StoreQuestItemContent() = default;

// Never returns 0, since every entry is at least 1 and an index out of range gives 1; Counter() is
// divided by this value.
int StoreQuestItemContent::AchiDevideAndMinusNum(QuestAciList _quest) {
    const int i = static_cast<int>(_quest);
    return i >= 0 && i < static_cast<int>(std::size(kGoal)) ? kGoal[i] : 1;
}

int StoreQuestItemContent::AchiRewardNum(QuestAciList _quest) {
    DataManager* hub = Hub();
    auto era = hub->GetOrvantaCurData();
    const int level = era ? era->level : 0;
    switch (_quest) {
    case QuestAciList::NewMargeCount:
        return (era ? era->madeHeightChacrtor : 0) + 1;
    // The halving drops the remainder: 5 items give 2 * 50 + 50 = 150, and none give 50. The sum
    // is done in 64 bits and capped, so a huge count cannot overflow int.
    case QuestAciList::AccRelicksNum:
        return static_cast<int>(
            std::min<int64_t>((hub->savePlayerData ? int64_t{hub->savePlayerData->getLegendItemNum} / 2 : 0) * 50 + 50,
                              std::numeric_limits<int>::max()));
    // At level 3 the three era rewards are 25, 50 and 125; without era data the level is 0 and
    // they are 10, 20 and 50.
    case QuestAciList::OrvantaStoneLvUp:
        return level * 5 + 10;
    case QuestAciList::OrvantaMiddleLvUp:
        return level * 10 + 20;
    case QuestAciList::OrvantaModernLvUp:
        return level * 25 + 50;
    default:
        break;
    }
    const int i = static_cast<int>(_quest);
    return i >= 0 && i < static_cast<int>(std::size(kReward)) ? kReward[i] : 1;
}

// Gives 0 without a player record or for an index outside the list, so such a row shows no
// progress and cannot be claimed.
int StoreQuestItemContent::Counter() const {
    const SavePlayerData* r = Hub()->savePlayerData.get();
    if (!r || mIdx < 0 || mIdx >= static_cast<int>(r->achievementsList.size())) return 0;
    return r->achievementsList[static_cast<size_t>(mIdx)];
}

std::string StoreQuestItemContent::GetRewardGuageString() const {
    return " ( " + std::to_string(Counter()) + " / " + std::to_string(Goal()) + " )";
}

float StoreQuestItemContent::GetRewardGuage() const {
    return static_cast<float>(Counter()) / static_cast<float>(Goal());
}

bool StoreQuestItemContent::BuyAble() { return Counter() / Goal() >= 1; }

void StoreQuestItemContent::SetOpenImg(bool _able) {
    if (mButton) mButton->interactable = _able;
    if (mainImg && mCtrl) mainImg->sprite = _able ? mCtrl->onSpriteIcon : mCtrl->offSpriteIcon;
    if (mButtonText) mButtonText->color = _able ? engine::Color(1, 1, 1, 1) : engine::Color(0.5f, 0.5f, 0.5f, 1);
}

void StoreQuestItemContent::Load(int /*_idx*/) {
    Show();
    if (title) title->text = Hub()->GetQuestRewardDataStringData(mIdx).word + GetRewardGuageString();
    if (guageImg) guageImg->SetFillAmount(GetRewardGuage());
    if (mButtonText)
        mButtonText->text = store::ShortPrice(engine::BigInt(AchiRewardNum(static_cast<QuestAciList>(mIdx))));
    SetOpenImg(BuyAble());
}

void StoreQuestItemContent::ButtonDown() {
    if (!BuyAble()) return;
    // No null or range check is needed past BuyAble: it is true only with a count of at least 1,
    // which Counter() gives only for a real record and a valid index.
    SavePlayerData* r = Hub()->savePlayerData.get();
    // One goal per tap: 25 against 10 leaves 15, so the button stays open for a second claim,
    // which leaves 5.
    r->achievementsList[static_cast<size_t>(mIdx)] -= Goal();
    Hub()->AddGoldDiaStone(ItemKind::Dia, engine::BigInt(AchiRewardNum(static_cast<QuestAciList>(mIdx))));
    if (mCtrl) mCtrl->ReLoadAfterPurchase();
    store::PlayUpgradeSound();
}

// --- the tab ---

StoreQuestItemContentController::~StoreQuestItemContentController() = default;

void StoreQuestItemContentController::InitRow(StoreQuestItemContent& _row, int _index) {
    _row.mIdx = _index;
    _row.mCtrl = this;
}

void StoreQuestItemContentController::Open() {
    if (rootObject) rootObject->SetActive(true);
    if (offObject) offObject->SetActive(false);
    ReLoad();
}

void StoreQuestItemContentController::ReLoad() {
    for (int i = 0; i < static_cast<int>(list.size()); ++i)
        if (list[i]) list[i]->Load(i);
    FitContent();
}

namespace {

// The two states differ only in colour; cup, stem and base stack from 10 to 62 without a gap.
engine::SpritePtr Trophy(const std::string& _key, bool _on) {
    engine::Painter p(72, 72);
    const engine::Color gold = _on ? engine::Color(0.98f, 0.78f, 0.2f, 1) : engine::Color(0.55f, 0.52f, 0.48f, 1);
    const engine::Color dark = _on ? engine::Color(0.6f, 0.4f, 0.1f, 1) : engine::Color(0.35f, 0.33f, 0.3f, 1);
    p.FillRoundedRect(20, 10, 32, 30, 10, gold);
    p.OutlineEllipse(18, 22, 8, 9, 4, gold);
    p.OutlineEllipse(54, 22, 8, 9, 4, gold);
    p.FillRect(32, 40, 8, 12, gold);
    p.FillRoundedRect(20, 52, 32, 10, 3, dark);
    return p.ToSprite("Store/" + _key);
}

} // namespace

StoreQuestItemContentController* StoreQuestItemContentController::Create(engine::GameObject* _tabArea) {
    auto* tab = shellui::MakeRect(_tabArea, "StoreQuestItemTab", {0, 0}, {0, 0});
    auto* ctrl = tab->AddComponent<StoreQuestItemContentController>();
    storeui::MakeTab(tab, "Achievement", *ctrl);
    ctrl->onSpriteIcon = Trophy("TrophyOn", true);
    ctrl->offSpriteIcon = Trophy("TrophyOff", false);
    // the rows are made when the tab first comes up
    ctrl->MakeRowsOnInit([ctrl](engine::GameObject* _content) {
        const float h = 100;
        for (int i = 0; i < 20; ++i) {
            const std::string n = "AchievementRow" + std::to_string(i);
            engine::GameObject* o = storeui::MakeRow(_content, n, h);
            auto* row = o->AddComponent<StoreQuestItemContent>();
            row->mainImg = storeui::RowImage(o, "Icon", 14, 14, 72, 72, ctrl->offSpriteIcon);
            engine::Text* title = storeui::RowText(o, "Title", 100, 8, 800, 40, 26);
            title->resizeTextForBestFit = true;
            title->resizeTextMinSize = 13;
            title->resizeTextMaxSize = 26;
            row->title = title;
            auto* back = storeui::RowImage(o, "Gauge", 100, 58, 800, 24, content::UiSprite("gauge_back"));
            // A margin of 3 on each side turns 800 by 24 into 794 by 18. The Filled type is what
            // lets the fill amount cut the bar.
            auto* fill = storeui::RowImage(back->gameObject(), "Fill", 3, 3, 794, 18, content::UiSprite("gauge_fill"));
            fill->type = engine::Image::Type::Filled;
            fill->SetFillAmount(0);
            row->guageImg = fill;
            row->mButton = storeui::RowBuyButton(row, o, n + "Claim", h, ItemKind::Dia, row->mButtonText, nullptr);
        }
    });
    return ctrl;
}
