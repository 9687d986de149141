/*
 * Runs the store tab where the current era's soldier kinds are levelled up for coin and have their
 * merging locked. Create builds the tab and leaves a callback that makes the rows later; a row is
 * tied to a kind by Init, then filled by Load, or by LoadQuestion for a kind not made yet. The
 * overrides supply level, cap, price and free count to the shared row base. Levels and locks live
 * in the hub's data, not in the rows, and the era is looked up anew on each use, so a row has to
 * be loaded again when either changes.
 */
#include "store/StoreUpgradeContentController.h"
#include <algorithm>
#include <cstdio>
#include "content/art/Art.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/util/NumberText.h"
#include "hub/DataManager.h"
#include "objects/MargeLock.h"
#include "objects/ObjectControllor.h"
#include "objects/ObjectManager.h"
#include "save/CharactorInfoData.h"
#include "save/SavePlayerData.h"
#include "shell/LocalText.h"
#include "shell/ShellUi.h"
#include "shell/SpriteManager.h"
#include "store/StoreUi.h"

namespace {

DataManager* Hub() { return DataManager::Instance(); }

// The same index means another kind in another era. The result can be null, and the callers here
// check for that.
std::shared_ptr<CharactorInfoData> Kind(int _idx) { return Hub()->GetOrvantaCharactorList(_idx, Hub()->GetOrvanta()); }

// Hit points and damage as the numbers they are; cool times keep three decimals.
std::string StatText(float _v) { return engine::NumberText::General(_v); }

// Always three decimals, so 1.5 reads "1.500" and small gains between levels stay visible.
std::string CoolText(float _v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(_v));
    return buf;
}

} // namespace

StoreUpgradeContent::~StoreUpgradeContent() = default;

// Points straight into the save record, so a change made through it changes the saved count. Null
// means the kind has no free levels: any kind but 0, or no save record present.
int32_t* StoreUpgradeContent::FreeCount() const {
    SavePlayerData* r = Hub()->savePlayerData.get();
    return mIdx == 0 && r ? &r->tutorialFreeUpgradeCount : nullptr;
}

// Bind comes first because the steps after it work from the row's index and controller. The icon
// gets only an empty frame here; Load puts the kind's picture in, while LoadQuestion leaves the
// frame as it is.
void StoreUpgradeContent::Init(StoreUpgradeContentController* _ctrl, int _idx) {
    Bind(_ctrl, _idx);
    PriceCal();
    if (iconImg && _ctrl) {
        SpriteManager* sprites = Hub()->spriteManager.get();
        const bool special = sprites && sprites->IsSpecialCharactorIconImg(_idx);
        iconImg->sprite = special ? _ctrl->mainImgEmptySpecial : _ctrl->mainImgEmptyNomal;
    }
    ChaactorImgMargeColorChange();
}

engine::BigInt StoreUpgradeContent::PriceOf(int _add) const {
    return Hub()->GetCharactorCalUpgradePrice(mIdx, Hub()->GetOrvanta(), _add);
}

// _idx must be the index the row was bound with: it picks the icon, while the name, level and
// stats go by mIdx.
void StoreUpgradeContent::Load(int _idx) {
    DataManager* hub = Hub();
    const Orvanta era = hub->GetOrvanta();
    if (iconImg) {
        if (SpriteManager* sprites = hub->spriteManager.get())
            iconImg->sprite = sprites->GetUpgradeIconImg(_idx, false);
    }
    Show();
    PriceCal();
    // Saved levels count from 0 but are shown from 1: a saved 0 reads as level 1, and its stats
    // compare level 0 with level 1 in the saved count.
    const int L = SavedLevel();
    if (Level) Level->text = store::LocalText(10) + "." + std::to_string(L + 1);
    if (Name) Name->text = hub->GetLocalCharactorStringData(era, mIdx).word;
    if (Hp)
        Hp->text = store::LocalText(11) + " : " + StatText(hub->GetCharactorCalHp(mIdx, era, L)) + " > " +
                   StatText(hub->GetCharactorCalHp(mIdx, era, L + 1));
    if (Power)
        Power->text = store::LocalText(12) + " : " + StatText(hub->GetCharactorCalDamage(mIdx, era, L)) + " > " +
                      StatText(hub->GetCharactorCalDamage(mIdx, era, L + 1));
    if (time) {
        const std::string s = store::LocalText(51);
        time->text = store::LocalText(13) + " : " + CoolText(hub->GetCharactorCalReAttackCoolTime(mIdx, era, L)) + s +
                     " > " + CoolText(hub->GetCharactorCalReAttackCoolTime(mIdx, era, L + 1)) + s;
    }
    // LoadQuestion switches this off, so a row whose kind has since been made needs it back on.
    if (lockBtn) lockBtn->interactable = true;
    // With no buy button to show, the x10 and x100 buttons must go at once. The delayed close is
    // cancelled first so that it doesn't run a second time later.
    if (!ShowBuyButton(btnPriceImg.get())) {
        CancelInvoke("CloseViewViewButton10_And100");
        CloseViewViewButton10_And100();
    }
}

void StoreUpgradeContent::LoadQuestion(int _idx) {
    (void)_idx;
    Show();
    if (Level) Level->text = store::LocalText(10) + ".0";
    if (Name) Name->text = "??????";
    if (Hp) Hp->text = store::LocalText(11) + " : ??? > ???";
    if (Power) Power->text = store::LocalText(12) + " : ??? > ???";
    if (time) time->text = store::LocalText(13) + " : ??? > ???";
    // There is nothing to buy or to lock until the kind is made, so both buttons stop reacting.
    if (mButton) mButton->interactable = false;
    if (mButtonText) mButtonText->text = "???";
    if (lockBtn) lockBtn->interactable = false;
}

int StoreUpgradeContent::SavedLevel() const {
    auto k = Kind(mIdx);
    return k ? k->upgrade : 0;
}

int StoreUpgradeContent::Cap() const { return Hub()->maxCharactorUpgradeLv; }

// Locked here means not made yet, and a missing record counts as that too. The merge lock is a
// separate flag, read in ChaactorImgMargeColorChange.
bool StoreUpgradeContent::IsLocked() const {
    auto k = Kind(mIdx);
    return !k || !k->isMade;
}

// A bulk step that overshoots stops at the cap: with a cap of 998, level 995 raised by 10 becomes
// 998. Only the level changes here; no coin is taken.
void StoreUpgradeContent::Raise(int _k) {
    if (auto k = Kind(mIdx)) k->upgrade = std::min(k->upgrade + _k, Cap());
}

// Compares with mUpgradePrice as it was last worked out and doesn't recalculate it, so the price
// must be up to date for the level and era before this is asked.
bool StoreUpgradeContent::BuyAble() {
    auto k = Kind(mIdx);
    if (!k || k->upgrade >= Cap()) return false;
    // the freebies of kind 0 cost nothing
    return Hub()->HaveGoldDiaStone(ItemKind::Coin, mUpgradePrice);
}

// The hub is told to switch without being given a new value; the repaint then reads the state
// back, so it has to come second.
void StoreUpgradeContent::LockMargeChactorSwitching() {
    Hub()->SetOrvantaCharactorMargeSwitching(mIdx, Hub()->GetOrvanta());
    ChaactorImgMargeColorChange();
}

// Brings icon tint, caption, button faces and the units on the field in line with the hub's lock
// flag. The faces are taken only if the list holds all four, since a row without a controller or
// with an unfilled list would index past the end.
void StoreUpgradeContent::ChaactorImgMargeColorChange() {
    const bool locked = Hub()->GetOrvantaCharactorMargeLock(mIdx, Hub()->GetOrvanta());
    const std::vector<engine::SpritePtr>* sp = mCtrl ? &mCtrl->lockBtnSpList : nullptr;
    if (locked) {
        if (iconText) iconText->text = store::LocalText(15);
        if (iconImg) Hub()->SetDoColor(iconImg.get(), engine::Color(0.75f, 0.25f, 0.25f, 1), 0.25f);
        if (sp && sp->size() >= 4) ChangeBtnImg((*sp)[2], (*sp)[3]);
    } else {
        if (iconText) iconText->text = "";
        if (iconImg) Hub()->SetDoColor(iconImg.get(), engine::Color(1, 1, 1, 1), 0.25f);
        if (sp && sp->size() >= 4) ChangeBtnImg((*sp)[0], (*sp)[1]);
    }
    SetLockImg(locked);
}

// Reaches only units that are direct children of the ally object at the time of the call; other
// kinds and children without an ObjectControllor are passed over. Without an object manager or
// ally object there is nothing to mark.
void StoreUpgradeContent::SetLockImg(bool _able) {
    ObjectManager* registry = Hub()->objectManager.get();
    if (!registry || !registry->allyTranfrom) return;
    engine::Transform* t = registry->allyTranfrom->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        auto* unit = t->GetChild(i)->gameObject()->GetComponent<ObjectControllor>();
        if (unit && unit->mModelNum == mIdx && unit->margeLock) unit->margeLock->Enable(_able);
    }
}

// The resting face belongs to the image and the pressed one to the button's sprite state. Both
// change together, or a press would flash the other state's colour.
void StoreUpgradeContent::ChangeBtnImg(engine::SpritePtr _normal, engine::SpritePtr _pressed) {
    if (!lockBtn) return;
    if (engine::Image* img = lockBtn->image()) img->sprite = std::move(_normal);
    lockBtn->spriteState.pressedSprite = std::move(_pressed);
}

// --- the tab ---

StoreUpgradeContentController::~StoreUpgradeContentController() = default;

void StoreUpgradeContentController::OpenTutorial() {
    const SavePlayerData* r = Hub()->savePlayerData.get();
    if (!r) return;
    // Step 0 is cleared in two stretches: after the battle start until the main upgrade is done,
    // and after the main window has opened until both hero flags are set. One hero flag alone
    // doesn't end the second stretch.
    if ((r->tutorialBattleStart && !r->tutorialMainUpgrade) ||
        (r->tutorialMainOrvatnaWindowOpen && !(r->tutorialMainHeroStart && r->tutorialMainLegendHeroStart)))
        store::ClearTutorialStep(0);
}

bool StoreUpgradeContentController::LoadFirstUnmade(StoreUpgradeContent& _row, int _index) {
    _row.LoadQuestion(_index);
    return true;
}

namespace {

// As many rows as the largest era has kinds (the era decides which of them stand for a kind): made when the
// tab first comes up.
void MakeRows(StoreUpgradeContentController& _ctrl, engine::GameObject* _content) {
    const float h = storeui::kLevelRowHeight;
    const engine::Color red(0.75f, 0.1f, 0.1f, 1);
    for (int i = 0; i < 32; ++i) {
        const std::string n = "UpgradeRow" + std::to_string(i);
        engine::GameObject* o = storeui::MakeRow(_content, n, h);
        auto* row = o->AddComponent<StoreUpgradeContent>();
        row->iconImg = storeui::RowImage(o, "Icon", 10, 10, 104, 104, _ctrl.mainImgEmptyNomal);
        // Made after the icon so that it draws over it: the caption covers y 78 to 110 of an icon
        // reaching from 10 to 114.
        row->iconText = storeui::RowText(o, "IconText", 10, 78, 104, 32, 18, engine::TextAnchor::MiddleCenter, red);
        row->Level = storeui::RowText(o, "Level", 126, 6, 130, 36, 26);
        row->Name = storeui::RowText(o, "Name", 262, 6, 400, 36, 26);
        row->Hp = storeui::RowText(o, "Hp", 126, 44, 450, 26, 22);
        row->Power = storeui::RowText(o, "Power", 126, 70, 450, 26, 22);
        row->time = storeui::RowText(o, "Time", 126, 96, 450, 26, 22);
        engine::Text* lockLabel = nullptr;
        // Ends at 584 + 88 = 672, just short of the x10 button that BulkButtons starts at 678;
        // widening either makes them overlap.
        row->lockBtn = storeui::RowButton(o, n + "Lock", 584, 30, 88, 64, content::UiColor::Gray, "", &lockLabel);
        auto* lockWords = lockLabel->gameObject()->AddComponent<LocalText>();
        lockWords->index = 71;
        lockWords->mText = lockLabel;
        // Words wider than the small button run past its sides instead of breaking into a second
        // line.
        lockLabel->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
        lockLabel->fontSize = lockLabel->resizeTextMaxSize = 18;
        // The listener holds a Ref and tests it, so a press after the row is gone does nothing.
        engine::Ref<StoreUpgradeContent> ref(row);
        row->lockBtn->onClick.AddListener([ref] {
            if (ref) ref->LockMargeChactorSwitching();
        });
        engine::Text* label = nullptr;
        engine::Image* icon = nullptr;
        row->mButton = storeui::BuyButton(o, n + "Buy", h, ItemKind::Coin, &label, &icon);
        row->mButtonText = label;
        row->btnPriceImg = icon;
        storeui::BulkButtons(o, n, h, *row);
        // Last, once the buy button and the two bulk buttons are in the row's fields.
        row->BindButtons();
    }
}

} // namespace

StoreUpgradeContentController* StoreUpgradeContentController::Create(engine::GameObject* _tabArea) {
    auto* tab = shellui::MakeRect(_tabArea, "StoreUpgradeTab", {0, 0}, {0, 0});
    auto* ctrl = tab->AddComponent<StoreUpgradeContentController>();
    storeui::MakeTab(tab, "Upgrade", *ctrl);
    // The order is fixed by ChaactorImgMargeColorChange: resting then pressed face, unlocked pair
    // before locked pair. The sizes here and below match the lock button and icon rects in
    // MakeRows.
    ctrl->lockBtnSpList = {content::UiButton(88, 64, content::UiColor::Gray),
                           content::UiButton(88, 64, content::UiColor::Gray, content::UiState::Pressed),
                           content::UiButton(88, 64, content::UiColor::Red),
                           content::UiButton(88, 64, content::UiColor::Red, content::UiState::Pressed)};
    ctrl->mainImgEmptyNomal = content::UiPanel(104, 104, content::PanelStyle::Dark);
    ctrl->mainImgEmptySpecial = content::UiPanel(104, 104, content::PanelStyle::Inner);
    // The rows wait for the callback, which runs after the empty frames above are set; each new
    // icon starts with one of them.
    ctrl->MakeRowsOnInit([ctrl](engine::GameObject* _content) { MakeRows(*ctrl, _content); });
    return ctrl;
}
