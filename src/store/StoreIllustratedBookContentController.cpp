/*
 * Builds the picture-book tab and keeps its cells in step with the save. Create lays out one cell
 * per soldier kind under three era captions, each cell starting as a disabled tile with a question
 * mark. Load then reveals a kind's icon once its era is reached and the kind made. Cells are
 * numbered straight through the eras; Init splits that number into an era and an index within it
 * for the lookups, while the popup callback gets the unsplit number. The save flag
 * viewIllustratedBook carries the news: AnyRowBuyAble reads it and a row being enabled clears it.
 */
#include "store/StoreIllustratedBookContentController.h"
#include "content/art/Art.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "hub/DataManager.h"
#include "save/CharactorInfoData.h"
#include "save/OrvantaInfoData.h"
#include "save/SavePlayerData.h"
#include "shell/ShellUi.h"
#include "shell/SpriteManager.h"
#include "store/StoreUi.h"

namespace {

DataManager* Hub() { return DataManager::Instance(); }

constexpr float kCell = 96, kGap = 8, kHeader = 44;
constexpr int kPerLine = 11;

// Whether the era of a book row has been reached: MiddleAges after the Stone era's upgrade, Modern after
// MiddleAges'.
bool EraReached(Orvanta _era) {
    if (_era == Orvanta::Stone) return true;
    const SavePlayerData* r = Hub()->savePlayerData.get();
    // The entry whose upgrade opens this era: MiddleAges asks entry 0, Modern entry 1. A null
    // save, a short list or an empty entry counts as not reached.
    const size_t before = _era == Orvanta::MiddleAges ? 0 : 1;
    return r && before < r->orvantaList.size() && r->orvantaList[before] && r->orvantaList[before]->isUpgrade;
}

} // namespace

StoreIllustratedBookContent::~StoreIllustratedBookContent() = default;

void StoreIllustratedBookContent::Init(StoreIllustratedBookContentController* _ctrl, int _idx) {
    mCtrl = _ctrl;
    mIdx = _idx;
    const int s = SavePlayerData::charactorStoneNum;
    const int m = SavePlayerData::charactorMiddleNum;
    // Index s becomes MiddleAges 0 and index s + m becomes Modern 0. This era order must match the
    // counts in Create, or a cell would show a kind of another era.
    if (_idx < s) {
        mOrvanta = Orvanta::Stone;
        mRealIdx = _idx;
    } else if (_idx < s + m) {
        mOrvanta = Orvanta::MiddleAges;
        mRealIdx = _idx - s;
    } else {
        mOrvanta = Orvanta::Modern;
        mRealIdx = _idx - s - m;
    }
}

void StoreIllustratedBookContent::OnEnable() {
    if (!DataManager::IsAble()) return;
    // One enabled row is enough to clear the flag for the whole book.
    if (SavePlayerData* r = Hub()->savePlayerData.get()) r->viewIllustratedBook = false;
}

void StoreIllustratedBookContent::Load() {
    Show();
    // Leaves the cell as Create built it: dark tile, question mark, disabled button.
    if (!EraReached(mOrvanta)) return;
    auto kind = Hub()->GetOrvantaCharactorList(mRealIdx, mOrvanta);
    // Only the button is touched here; the tile and mark are not put back, since a cell is still
    // in its built state until its kind is made.
    if (!kind || !kind->isMade) {
        if (mButton) mButton->interactable = false;
        return;
    }
    if (mImage) {
        SpriteManager* sprites = Hub()->spriteManager.get();
        if (sprites) mImage->sprite = sprites->GetUpgradeIconImg(mOrvanta, mRealIdx, true);
        mImage->color = engine::Color::white();
    }
    if (mMark) mMark->SetActive(false);
    if (mButton) mButton->interactable = true;
}

void StoreIllustratedBookContent::ButtonDown() {
    if (!mCtrl) return;
    // The popup takes the number over all eras, mIdx, not mRealIdx.
    if (mCtrl->viewNewChactor) mCtrl->viewNewChactor(mIdx);
    mCtrl->ReLoad();
}

// --- the tab ---

StoreIllustratedBookContentController::~StoreIllustratedBookContentController() = default;

void StoreIllustratedBookContentController::Open() {
    StoreTabController::Open();
    if (offObject) offObject->SetActive(false);
}

void StoreIllustratedBookContentController::ReLoad() {
    for (const engine::Ref<StoreIllustratedBookContent>& row : list)
        if (row) row->Load();
    // an era not reached yet shows its caption dimmed
    for (int e = 0; e < 3; ++e)
        if (eraTitles[e]) {
            // Both states keep the same warm tint: 1.0 gives (1, 0.92, 0.8) and 0.55 gives about
            // (0.55, 0.51, 0.44).
            const float c = EraReached(static_cast<Orvanta>(e)) ? 1.0f : 0.55f;
            eraTitles[e]->color = engine::Color(c, c * 0.92f, c * 0.8f, 1);
        }
}

bool StoreIllustratedBookContentController::AnyRowBuyAble() {
    const SavePlayerData* r = Hub()->savePlayerData.get();
    // Rows here never report BuyAble, so the save flag alone decides the answer.
    return r && r->viewIllustratedBook;
}

StoreIllustratedBookContentController* StoreIllustratedBookContentController::Create(engine::GameObject* _tabArea) {
    auto* tab = shellui::MakeRect(_tabArea, "StoreIllustratedBookTab", {0, 0}, {0, 0});
    auto* ctrl = tab->AddComponent<StoreIllustratedBookContentController>();
    const storeui::TabParts parts = storeui::MakeTab(tab, "IllustratedBook", *ctrl);
    const engine::SpritePtr tile =
        content::UiPanel(static_cast<int>(kCell), static_cast<int>(kCell), content::PanelStyle::Dark);
    const int counts[3] = {SavePlayerData::charactorStoneNum, SavePlayerData::charactorMiddleNum,
                           SavePlayerData::charactorModernNum};
    // Counts downwards from the top of the content; positions negate it because the rects are
    // anchored to the top edge.
    float y = kGap;
    int idx = 0;
    const float left = -storeui::kRowWidth / 2;
    for (int e = 0; e < 3; ++e) {
        // the era's caption, then its kinds eleven to a line
        engine::Text* caption = shellui::MakeText(parts.content, "BookEra" + std::to_string(e), {0, -(y + kHeader / 2)},
                                                  {storeui::kRowWidth - 16, kHeader}, "", 28,
                                                  engine::TextAnchor::MiddleLeft, engine::Color::white());
        caption->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
        ctrl->eraTitles[e] = storeui::Worded(caption, 7 + e);
        y += kHeader;
        // k restarts with each era to place the cell, while idx runs on to match the numbering
        // Init splits.
        for (int k = 0; k < counts[e]; ++k, ++idx) {
            const int col = k % kPerLine;
            // k = 11 gives column 0 and moves down 104; the test k > 0 keeps the first line
            // directly under its caption.
            if (k > 0 && col == 0) y += kCell + kGap;
            // The centre of the cell: column 0 lies 52 right of the left edge, column 1 lies 156.
            const engine::Vector2 at(left + kGap / 2 + col * (kCell + kGap) + kCell / 2, -(y + kCell / 2));
            engine::GameObject* o =
                shellui::MakeRect(parts.content, "BookRow" + std::to_string(idx), at, {kCell, kCell});
            o->GetComponent<engine::RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
            auto* img = o->AddComponent<engine::Image>();
            img->sprite = tile;
            auto* button = o->AddComponent<engine::Button>();
            button->transition = engine::Button::Transition::ColorTint;
            // Stays off until Load finds the kind made.
            button->interactable = false;
            auto* row = o->AddComponent<StoreIllustratedBookContent>();
            row->mImage = img;
            row->mButton = button;
            row->mMark = shellui::MakeText(o, "Mark", {0, 0}, {kCell, kCell}, "?", 44, engine::TextAnchor::MiddleCenter,
                                           engine::Color(0.6f, 0.55f, 0.5f, 1))
                             ->gameObject();
            engine::Ref<StoreIllustratedBookContent> ref(row);
            button->onClick.AddListener([ref] {
                if (ref) ref->ButtonDown();
            });
        }
        y += kCell + kGap;
    }
    // y has summed every caption and line, so the scrolled content is tall enough for the last
    // era.
    parts.content->GetComponent<engine::RectTransform>()->sizeDelta = {storeui::kRowWidth, y};
    return ctrl;
}
