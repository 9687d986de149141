/*
 * Shows the special heroes as merge rows: those whose next lower hero is made come first with
 * costs and a button, the rest follow darkened with question marks. CollectRows must run before
 * ReLoad, since it fills list and mSpecialListNum, on which the index arithmetic rests. ReLoad
 * splits the positions into the two groups and has each row Load or Clear itself, which sets its
 * hero indices and data. Costs, merge checks and clicks then work from the indices set last.
 */
#include "store/StoreHeroContentController.h"
#include <algorithm>
#include "content/art/Art.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/NumberText.h"
#include "hub/DataManager.h"
#include "objects/ObjectManager.h"
#include "save/CharactorInfoData.h"
#include "shell/ShellUi.h"
#include "shell/SpriteManager.h"
#include "store/StoreUi.h"

namespace {

DataManager* Hub() { return DataManager::Instance(); }

constexpr int kRows = 16;
constexpr float kPictureW = 104, kPictureH = 116;

// A picture at its own proportions, shrunk to fit its place.
void Fit(engine::Image* _img, engine::SpritePtr _sprite) {
    if (!_img) return;
    _img->sprite = std::move(_sprite);
    // The native size has to be restored first, or the ratio below would be taken from the size
    // left by an earlier fit.
    _img->SetNativeSize();
    auto* rt = _img->rectTransform();
    // Also keeps the divisions below away from a zero width or height.
    if (!rt || rt->sizeDelta.x <= 0 || rt->sizeDelta.y <= 0) return;
    // The smaller ratio wins, so both sides fit: 208 x 116 gives min(0.5, 1) and becomes 104 x 58.
    // A picture smaller than its place is enlarged the same way.
    rt->sizeDelta = rt->sizeDelta * std::min(kPictureW / rt->sizeDelta.x, kPictureH / rt->sizeDelta.y);
}

} // namespace

StoreSpecialContent::~StoreSpecialContent() = default;

void StoreSpecialContent::Init(StoreSpecialTabController* _ctrl) {
    mCtrl = _ctrl;
    Show();
}

// Turns a list position into a hero index, highest first: with 5 special heroes, position 0 is
// hero 4 and position 4 is hero 0. Without a controller the count is 0 and the index comes out
// negative.
void StoreSpecialContent::GetRealIdx(int _idx) {
    const int s = mCtrl ? mCtrl->mSpecialListNum : 0;
    mIdx = s - 1 - _idx;
    mCharactorDataInIdx = Hub()->GetSpecialHeroCharactorDataInIdx(mIdx);
}

// Not a pure test: it also points the row at the hero of _idx, and Load relies on that. A hero is
// loadable once the one an index below it in the current Orvanta list is made.
bool StoreSpecialContent::IsLoadAble(int _idx) {
    GetRealIdx(_idx);
    auto lower = Hub()->GetOrvantaCharactorList(mCharactorDataInIdx - 1, Hub()->GetOrvanta());
    return lower && lower->isMade;
}

// The price depends on the upgrade level of the lower hero, the one consumed as the base of the
// merge, not on the hero being made. A missing lower hero counts as level 0, missing data as rate
// 0.
float StoreSpecialContent::Cost(int _base) const {
    auto lower = Hub()->GetOrvantaCharactorList(mCharactorDataInIdx - 1, Hub()->GetOrvanta());
    const int level = lower ? lower->upgrade : 0;
    const float rate = data ? static_cast<float>(data->incrementValue) : 0;
    return Hub()->GetmultipleNumFloat(static_cast<float>(_base), rate, level, 0);
}

float StoreSpecialContent::DiaCost() const { return data ? Cost(data->diaConsumNum) : 0; }

float StoreSpecialContent::StoneCost() const { return data ? Cost(data->stoneConsumNum) : 0; }

// Tests the same lower index that ButtonDown passes to the merge, so the two must change together.
bool StoreSpecialContent::MergeAble() const {
    ObjectManager* objects = Hub()->objectManager.get();
    return objects && objects->MagentSpeicalCharactorAbleCheck(mCharactorDataInIdx - 1);
}

bool StoreSpecialContent::Load(int _idx) {
    const bool able = IsLoadAble(_idx);
    // Looked up after IsLoadAble has set mCharactorDataInIdx and before SetContent, which reads
    // data for the costs and the recipe icon.
    data = Hub()->GetCombineCharactorData(mCharactorDataInIdx);
    SetContent(able);
    return able;
}

// The locked counterpart of Load: it points the row at its hero without testing it, so ReLoad must
// pass only positions that are not loadable.
void StoreSpecialContent::Clear(int _idx) {
    GetRealIdx(_idx);
    data = Hub()->GetCombineCharactorData(mCharactorDataInIdx);
    SetContent(false);
}

void StoreSpecialContent::SetContent(bool _able) {
    if (mButton) mButton->gameObject()->SetActive(_able);
    SpriteManager* sprites = Hub()->spriteManager.get();
    // charactorNum counts from 1 and the sprite lookups take one less, so 3 becomes 2. Without
    // data the kind is -1.
    const int recipeKind = data ? data->charactorNum - 1 : -1;
    if (_able) {
        if (sprites) Fit(CharactorImg.get(), sprites->GetSpecialBackGroundImg(mIdx));
        if (charactorText) charactorText->text = std::to_string(data ? data->charactorConsumNum : 0);
        if (diaText) diaText->text = engine::NumberText::General(DiaCost());
        if (stoneText) stoneText->text = engine::NumberText::General(StoneCost());
        if (TitleName)
            TitleName->text = Hub()->GetLocalCharactorStringData(Hub()->GetOrvanta(), mCharactorDataInIdx).word;
        if (charactorCombineImg && sprites) charactorCombineImg->sprite = sprites->GetUpgradeIconImg(recipeKind, false);
        return;
    }
    if (sprites) Fit(CharactorImg.get(), sprites->GetSpecialBackGroundBlackImg(mIdx));
    if (charactorText) charactorText->text = "?";
    if (diaText) diaText->text = "?";
    if (stoneText) stoneText->text = "?";
    if (TitleName) TitleName->text = "??????";
    // A locked row hides which hero the recipe needs, but its empty frame still tells a special
    // one from a normal one.
    if (charactorCombineImg && mCtrl)
        charactorCombineImg->sprite = sprites && sprites->IsSpecialCharactorIconImg(recipeKind)
                                          ? mCtrl->mainImgEmptySpecial
                                          : mCtrl->mainImgEmptyNomal;
}

void StoreSpecialContent::ButtonDown() {
    ObjectManager* objects = Hub()->objectManager.get();
    // a merge that is refused changes nothing and says nothing
    if (!objects || !objects->MagentSpeicalCharactor(mCharactorDataInIdx - 1)) return;
    if (mCtrl) mCtrl->ReLoadAfterPurchase();
    store::PlayUpgradeSound();
}

// --- the tab ---

StoreSpecialTabController::~StoreSpecialTabController() = default;

// The list also holds hidden rows, so its size alone is not enough: 16 rows and 12 heroes give 12.
int StoreSpecialTabController::RowsInUse() const { return std::min(static_cast<int>(list.size()), mSpecialListNum); }

void StoreSpecialTabController::CollectRows() {
    SpriteManager* sprites = DataManager::Instance()->spriteManager.get();
    // Must be set before the loop, which compares against it. Without a sprite manager it is 0 and
    // every row found is hidden.
    mSpecialListNum = sprites ? sprites->GetSpecialCharactorListCount() : 0;
    mCheckList.clear();
    list.clear();
    if (!content) return;
    engine::Transform* t = content->gameObject()->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        auto* row = t->GetChild(i)->gameObject()->GetComponent<StoreSpecialContent>();
        if (!row) continue;
        // Before the append below, the list size is this row's own position, so children without a
        // row component do not use up a place.
        if (static_cast<int>(list.size()) < mSpecialListNum)
            row->Init(this);
        else
            row->gameObject()->SetActive(false);
        list.emplace_back(row);
    }
}

// Works in two passes because loadable rows move to the top. With 5 heroes and positions 3 and 4
// loadable, rows 0 and 1 load those, and rows 2 to 4 clear positions 0 to 2. This counts on the
// loadable positions being the last ones, meaning the lowest heroes are unlocked first.
void StoreSpecialTabController::ReLoad() {
    const int m = RowsInUse();
    mCheckList.clear();
    // This pass repoints every row it tests; the Load and Clear calls below then give each row its
    // final hero.
    for (int idx = 0; idx < m; ++idx)
        if (list[idx] && list[idx]->IsLoadAble(idx)) mCheckList.push_back(idx);
    const int a = static_cast<int>(mCheckList.size());
    for (int r = 0; r < a; ++r)
        list[r]->Load(mCheckList[r]);
    for (int j = 0; a + j < m; ++j)
        if (list[a + j]) list[a + j]->Clear(j);
    mCheckList.clear();
    FitContent();
}

// Makes a fixed 16 rows whatever the number of heroes; CollectRows later hides the surplus. The
// caller's _addRow picks the row class, and the rest is handled through StoreSpecialContent.
void StoreSpecialTabController::Build(StoreSpecialTabController& _ctrl, const std::string& _name,
                                      const std::function<StoreSpecialContent*(engine::GameObject*)>& _addRow) {
    engine::GameObject* tab = _ctrl.gameObject();
    const storeui::TabParts parts = storeui::MakeTab(tab, _name, _ctrl);
    _ctrl.diaSprite = content::CurrencyIcon(ItemKind::Dia);
    _ctrl.stoneSprite = content::CurrencyIcon(ItemKind::Stone);
    // The two empty frames are made before the rows, since each recipe image starts out with the
    // normal one.
    _ctrl.mainImgEmptySpecial = content::UiPanel(72, 72, content::PanelStyle::Inner);
    _ctrl.mainImgEmptyNomal = content::UiPanel(72, 72, content::PanelStyle::Dark);
    const float h = storeui::kLevelRowHeight;
    for (int i = 0; i < kRows; ++i) {
        const std::string n = _name + "Row" + std::to_string(i);
        engine::GameObject* o = storeui::MakeRow(parts.content, n, h);
        StoreSpecialContent* row = _addRow(o);
        row->CharactorImg = storeui::RowImage(o, "Picture", 10, 4, kPictureW, kPictureH, nullptr);
        row->TitleName = storeui::RowText(o, "Title", 130, 6, 560, 40, 28);
        row->charactorCombineImg = storeui::RowImage(o, "Recipe", 130, 48, 68, 68, _ctrl.mainImgEmptyNomal);
        row->charactorText = storeui::RowText(o, "RecipeCount", 204, 58, 90, 48, 30);
        storeui::RowImage(o, "DiaIcon", 320, 62, 40, 40, _ctrl.diaSprite);
        row->diaText = storeui::RowText(o, "Dia", 366, 58, 200, 48, 28);
        storeui::RowImage(o, "StoneIcon", 580, 62, 40, 40, _ctrl.stoneSprite);
        row->stoneText = storeui::RowText(o, "Stone", 626, 58, 200, 48, 28);
        engine::Text* label = nullptr;
        // The button is 200 wide and starts 210 before the row's right edge, leaving a margin of
        // 10; (h - 88) / 2 centres it vertically.
        row->mButton = storeui::RowButton(o, n + "Merge", storeui::kRowWidth - 210, (h - 88) / 2, 200, 88,
                                          content::UiColor::Green, "", &label);
        storeui::Worded(label, 71);
        engine::Ref<StoreSpecialContent> ref(row);
        // The handler keeps its own ref and tests it on each click, so an empty ref makes the
        // click do nothing.
        row->mButton->onClick.AddListener([ref] {
            if (ref) ref->ButtonDown();
        });
    }
}

// --- the special hero tab ---

StoreHeroContent::~StoreHeroContent() = default;

StoreHeroContentController::~StoreHeroContentController() = default;

bool StoreHeroContentController::AnyRowBuyAble() {
    // Capped by the number of heroes in the current Orvanta as well as by the list, so the loop
    // never runs past the rows; an empty list gives false.
    const int n = std::min(static_cast<int>(list.size()), Hub()->GetOrvantaCharactorNum(Hub()->GetOrvanta()));
    for (int i = 0; i < n; ++i)
        if (list[i] && list[i]->BuyAble()) return true;
    return false;
}

StoreHeroContentController* StoreHeroContentController::Create(engine::GameObject* _tabArea) {
    auto* tab = shellui::MakeRect(_tabArea, "StoreHeroTab", {0, 0}, {0, 0});
    auto* ctrl = tab->AddComponent<StoreHeroContentController>();
    // The component must be on the tab object before this call, as Build finds that object through
    // the controller.
    Build(*ctrl, "SpecialHero", [](engine::GameObject* _o) { return _o->AddComponent<StoreHeroContent>(); });
    return ctrl;
}
