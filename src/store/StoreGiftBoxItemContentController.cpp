/*
 * Draws the one-time gift rows and pays each gift out once. A gift's state lives in the saved
 * giftBoxList at the row's mIdx; Load and BuyAble read it afresh through State, and Reward writes
 * it. A click runs ButtonDown, which checks the state, marks the gift claimed, pays it and has the
 * tab redraw. Init must come before Load, because it gives the row its index and its controller,
 * whose sprites the row shows.
 */
#include "store/StoreGiftBoxItemContentController.h"
#include "content/art/Art.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "hub/DataManager.h"
#include "objects/FactoryNames.h"
#include "save/SavePlayerData.h"
#include "shell/ShellUi.h"
#include "store/StoreUi.h"

namespace {

DataManager* Hub() { return DataManager::Instance(); }

} // namespace

StoreGiftBoxItemContent::~StoreGiftBoxItemContent() = default;

void StoreGiftBoxItemContent::Init(StoreGiftBoxItemContentController* _ctrl, int _idx) {
    mCtrl = _ctrl;
    mIdx = _idx;
}

// The amount is fixed per gift: FreeDia gives 1000, HappyNewYear 500. A value outside the enum,
// such as 9 cast from an index, matches no case and gives 0.
int32_t StoreGiftBoxItemContent::GetRewardAmount(GiftBoxList _list) {
    switch (_list) {
    case GiftBoxList::NewUserDown:
    case GiftBoxList::NewPlay:
    case GiftBoxList::FreeDia:
        return 1000;
    case GiftBoxList::ShareFriend:
    case GiftBoxList::DevFacebookLike:
    case GiftBoxList::CommunityRegistration:
    case GiftBoxList::CloudSave:
    case GiftBoxList::EasterEggHint:
    case GiftBoxList::HappyNewYear:
        return 500;
    }
    return 0;
}

bool StoreGiftBoxItemContent::IsStoneReward(GiftBoxList _list) { return _list == GiftBoxList::HappyNewYear; }

int StoreGiftBoxItemContent::State() const {
    const SavePlayerData* r = Hub()->savePlayerData.get();
    // A saved list can be shorter than the tab: with 8 entries, row 8 gets -1. That matches
    // neither GiftBoxState, so BuyAble refuses the row.
    if (!r || mIdx < 0 || mIdx >= static_cast<int>(r->giftBoxList.size())) return -1;
    return r->giftBoxList[static_cast<size_t>(mIdx)];
}

void StoreGiftBoxItemContent::Load(int _idx) {
    (void)_idx;
    Show();
    const auto words = Hub()->GetGiftboxDataStringData(mIdx);
    if (title) title->text = words.word1;
    if (explain) explain->text = words.word2;
    const int state = State();
    const auto gift = static_cast<GiftBoxList>(mIdx);
    // In state -1 neither branch runs, so the button text stays as it was.
    if (mButtonText) {
        if (state == static_cast<int>(GiftBoxState::AlreadyReward))
            mButtonText->text = store::LocalText(152);
        else if (state == static_cast<int>(GiftBoxState::RewardAble))
            mButtonText->text = store::ShortPrice(engine::BigInt(GetRewardAmount(gift)));
    }
    if (BtnRewardImg && mCtrl) BtnRewardImg->sprite = IsStoneReward(gift) ? mCtrl->stoneSprite : mCtrl->diaSprite;
    // State -1 must not reach SetOpenImg, which treats whatever is not RewardAble as claimed.
    if (state == static_cast<int>(GiftBoxState::RewardAble) || state == static_cast<int>(GiftBoxState::AlreadyReward))
        SetOpenImg(static_cast<GiftBoxState>(state));
}

void StoreGiftBoxItemContent::SetOpenImg(GiftBoxState _state) {
    const bool open = _state == GiftBoxState::RewardAble;
    if (mainImg && mCtrl) mainImg->sprite = open ? mCtrl->onSpriteIcon : mCtrl->offSpriteIcon;
    if (mButton) mButton->interactable = open;
    // Scales the label's grey level: full white while claimable, half brightness once claimed.
    const float c = open ? 1.0f : 0.5f;
    if (mButtonText) mButtonText->color = engine::Color(c, c, c, 1);
}

bool StoreGiftBoxItemContent::BuyAble() { return State() == static_cast<int>(GiftBoxState::RewardAble); }

// Does not test whether the gift was already claimed, so a caller must check BuyAble first, as
// ButtonDown does.
void StoreGiftBoxItemContent::Reward() {
    SavePlayerData* r = Hub()->savePlayerData.get();
    if (!r || State() < 0) return;
    // Marked before paying, so code that reads the state during AddGoldDiaStone already finds the
    // gift claimed.
    r->giftBoxList[static_cast<size_t>(mIdx)] = static_cast<int32_t>(GiftBoxState::AlreadyReward);
    const auto gift = static_cast<GiftBoxList>(mIdx);
    Hub()->AddGoldDiaStone(IsStoneReward(gift) ? ItemKind::Stone : ItemKind::Dia,
                           engine::BigInt(GetRewardAmount(gift)));
}

void StoreGiftBoxItemContent::ButtonDown() {
    if (!BuyAble()) return;
    Reward();
    if (mCtrl) mCtrl->ReLoadAfterPurchase();
    store::PlayUpgradeSound();
}

// --- the tab ---

StoreGiftBoxItemContentController::~StoreGiftBoxItemContentController() = default;

void StoreGiftBoxItemContentController::ReLoad() {
    for (int i = 0; i < static_cast<int>(list.size()); ++i)
        if (list[i]) list[i]->Load(i);
    // Comes after the loop so that the fit is made with the rows already loaded.
    FitContent();
}

StoreGiftBoxItemContentController* StoreGiftBoxItemContentController::Create(engine::GameObject* _tabArea) {
    auto* tab = shellui::MakeRect(_tabArea, "StoreGiftBoxTab", {0, 0}, {0, 0});
    auto* ctrl = tab->AddComponent<StoreGiftBoxItemContentController>();
    storeui::MakeTab(tab, "GiftBox", *ctrl);
    // The sprites are set before the row builder is registered, because the builder and each row's
    // Load read them from the controller.
    ctrl->onSpriteIcon = content::EffectSprite(static_cast<int>(EffectName::IncomeRewardBox));
    ctrl->offSpriteIcon = content::UiPanel(104, 104, content::PanelStyle::Inner);
    ctrl->diaSprite = content::CurrencyIcon(ItemKind::Dia);
    ctrl->stoneSprite = content::CurrencyIcon(ItemKind::Stone);
    // the rows are made when the tab first comes up
    ctrl->MakeRowsOnInit([ctrl](engine::GameObject* _content) {
        const float h = storeui::kLevelRowHeight;
        storeui::MakeRows<StoreGiftBoxItemContent>(
            _content, "GiftBoxRow", kGiftBoxCount, h,
            [&](int, const std::string& n, engine::GameObject* o, StoreGiftBoxItemContent* row) {
                row->mainImg = storeui::RowImage(o, "Picture", 10, 10, 104, 104, ctrl->onSpriteIcon);
                row->title = storeui::RowText(o, "Title", 126, 6, 760, 36, 26);
                row->explain = storeui::RowText(o, "Explain", 126, 44, 760, 70, 22, engine::TextAnchor::UpperLeft);
                row->mButton =
                    storeui::RowBuyButton(row, o, n + "Claim", h, ItemKind::Dia, row->mButtonText, &row->BtnRewardImg);
            });
    });
    return ctrl;
}
