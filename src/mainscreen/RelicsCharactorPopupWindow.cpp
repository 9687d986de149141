/*
 * Builds and plays the popup that presents a new unit kind or a new relic. A View call activates
 * the window and restarts the routine for its kind; both kinds run the shared Opening, which grows
 * the frame, calls back to set picture and caption, then shows the holder and fades the picture
 * in. The two kinds have separate holders and routine handles but share one frame, rootTr. Hiding
 * the window flattens the frame and hides both holders. Create assembles the objects and fills the
 * relic picture list.
 */
#include "mainscreen/RelicsCharactorPopupWindow.h"
#include <algorithm>
#include "content/art/Art.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hub/DataManager.h"
#include "save/SavePlayerData.h"
#include "shell/LocalText.h"
#include "shell/ShellUi.h"
#include "shell/SpriteManager.h"

namespace {

// Local texts "Relic found: <relic>!" by relic and "New soldier: <soldier>!" by kind, the eras in a row.
constexpr int kRelicFoundText = 317;
// The index continues through the eras: the kinds of earlier eras are counted before the current
// era's own.
constexpr int kNewSoldierText = 421;

void SetAlpha(engine::Image* _img, float _a) {
    if (_img) _img->color = engine::Color(_img->color.r, _img->color.g, _img->color.b, _a);
}

} // namespace

// --- the common popup ---

PicturePopupWindow::~PicturePopupWindow() = default;

void PicturePopupWindow::Close() { gameObject()->SetActive(false); }

void PicturePopupWindow::OnDisable() {
    if (rootTr) {
        // A growth still running would go on changing the scale after the collapse below, so it is
        // killed first.
        engine::Tweens::Kill(rootTr->gameObject()->transform());
        rootTr->gameObject()->transform()->SetLocalScale({1, 0, 1});
    }
    HideHolders();
}

void PicturePopupWindow::Restart(engine::RoutineHandle& _handle, engine::Routine _routine) {
    // Without this, two openings of one kind would both drive the same frame and holder.
    if (_handle) StopRoutine(_handle);
    _handle = StartRoutine(std::move(_routine));
}

void PicturePopupWindow::PlacePicture(engine::Image* _img, engine::SpritePtr _sprite) {
    if (!_img) return;
    _img->sprite = std::move(_sprite);
    // the pictures are painted for the slot: shown at their own size, never scaled
    _img->SetNativeSize();
}

engine::Routine PicturePopupWindow::Opening(engine::Ref<engine::GameObject> _holder, engine::Ref<engine::Image> _img,
                                            std::function<void()> _setPicture) {
    co_await engine::NextFrame();
    if (_holder) _holder->SetActive(false);
    // The picture is made transparent before its holder appears, so it cannot flash at full
    // strength ahead of the fade.
    SetAlpha(_img.get(), 0);
    co_await engine::NextFrame();
    if (rootTr) {
        engine::Transform* t = rootTr->gameObject()->transform();
        // The other kind's opening may still be growing the same frame; its tween is ended so that
        // only one drives the scale, which starts again from zero height.
        engine::Tweens::Kill(t);
        t->SetLocalScale({1, 0, 1});
        engine::DOScaleY(t, 1, kOpenTime).SetEase(engine::Ease::OutBack);
    }
    // Matches the length of the growth, so picture and caption are set once the frame has its full
    // height. With the fade, the timed part takes 0.125 + 0.025 = 0.15 s, besides the single-frame
    // waits.
    co_await engine::Seconds(kOpenTime);
    if (_setPicture) _setPicture();
    if (_holder) _holder->SetActive(true);
    co_await engine::NextFrame();
    if (_img) engine::DOFade(_img.get(), 1.0f, kFadeTime);
    co_await engine::Seconds(kFadeTime);
}

// --- new unit kind and new relic ---

RelicsCharactorPopupWindow::~RelicsCharactorPopupWindow() = default;

void RelicsCharactorPopupWindow::HideHolders() {
    if (relicObject) relicObject->SetActive(false);
    if (charactorObject) charactorObject->SetActive(false);
}

void RelicsCharactorPopupWindow::ViewNewChactor(int _idx) {
    mShownIdx = _idx;
    // the book has news even when the popup is closed before its opening gets that far
    DataManager* hub = DataManager::Instance();
    if (hub->savePlayerData) hub->savePlayerData->viewIllustratedBook = true;
    gameObject()->SetActive(true);
    // only a running unit announcement gives way; a relic opening goes on
    Restart(charactorCol, ViewNewChactorCol(_idx));
}

void RelicsCharactorPopupWindow::ViewNewRelic(int _idx) {
    mShownRelic = _idx;
    gameObject()->SetActive(true);
    Restart(relicCol, ViewNewRelicCol(_idx));
}

engine::Routine RelicsCharactorPopupWindow::ViewNewChactorCol(int _idx) {
    // The callback runs after several waits, so it holds a Ref and checks it instead of relying on
    // this still existing.
    engine::Ref<RelicsCharactorPopupWindow> self(this);
    return Opening(charactorObject, charactorImg, [self, _idx] {
        if (!self) return;
        DataManager* hub = DataManager::Instance();
        if (hub->savePlayerData) hub->savePlayerData->viewIllustratedBook = true;
        SpriteManager* sprites = hub->spriteManager.get();
        PlacePicture(self->charactorImg.get(), sprites ? sprites->GetUpgradeIconImg(_idx, false) : nullptr);
        // Kinds are numbered from 0 within each era, while the texts run on. Modern skips the
        // counts of both earlier eras and MiddleAges skips charactorStoneNum; in any other era
        // kind 2 reads text 421 + 0 + 2 = 423.
        int before = 0;
        const Orvanta era = hub->GetOrvanta();
        if (era == Orvanta::MiddleAges || era == Orvanta::Modern) before += SavePlayerData::charactorStoneNum;
        if (era == Orvanta::Modern) before += SavePlayerData::charactorMiddleNum;
        if (self->charactorText)
            self->charactorText->text = hub->GetLocalStringData(kNewSoldierText + before + _idx).word;
    });
}

engine::Routine RelicsCharactorPopupWindow::ViewNewRelicCol(int _idx) {
    engine::Ref<RelicsCharactorPopupWindow> self(this);
    return Opening(relicObject, relicImg, [self, _idx] {
        if (!self) return;
        // A number outside the list gives an empty picture instead of reading past its end. The
        // caption is not limited this way: it takes text 317 + _idx, so relic 5 reads 322.
        const bool known = _idx >= 0 && _idx < static_cast<int>(self->list.size());
        PlacePicture(self->relicImg.get(), known ? self->list[static_cast<size_t>(_idx)] : nullptr);
        if (self->relicText)
            self->relicText->text = DataManager::Instance()->GetLocalStringData(kRelicFoundText + _idx).word;
    });
}

namespace picturepopup {

engine::GameObject* MakeFrame(engine::GameObject* _canvas, const char* _name, PicturePopupWindow*& _window,
                              const std::function<PicturePopupWindow*(engine::GameObject*)>& _add) {
    auto* root = shellui::MakeRect(_canvas, _name, {0, 0}, {0, 0});
    // Hidden before the component is added, so the popup is not active while its frame and holders
    // are still missing.
    root->SetActive(false);
    root->GetComponent<engine::RectTransform>()->Stretch();
    shellui::MakeBlocker(root, "Dim");
    // _add must return a component, because the result is used without a check.
    _window = _add(root);
    auto* frame = shellui::MakePanel(root, "Frame", {0, 0}, {560, 420});
    _window->rootTr = frame->rectTransform();
    frame->gameObject()->transform()->SetLocalScale({1, 0, 1});
    engine::Text* label = nullptr;
    engine::Button* close = shellui::MakeButton(frame->gameObject(), std::string(_name) + "Close", {0, -150}, {220, 88},
                                                shellui::UiColor::Blue, "", &label);
    // The button is made with an empty label; its words come from local text 32 through this
    // component.
    auto* words = label->gameObject()->AddComponent<LocalText>();
    words->index = 32;
    words->mText = label;
    engine::Ref<PicturePopupWindow> ref(_window);
    close->onClick.AddListener([ref] {
        if (ref) ref->Close();
    });
    return frame->gameObject();
}

engine::GameObject* MakeHolder(engine::GameObject* _frame, const char* _name, engine::Image*& _img,
                               engine::Text*& _caption) {
    auto* holder = shellui::MakeRect(_frame, _name, {0, 0}, {560, 420});
    // The backing is 184 wide behind a 160 picture, which leaves a border of 12 on each side.
    auto* back = shellui::MakePanel(holder, "PictureBack", {0, 70}, {184, 184}, shellui::PanelStyle::Inner);
    back->raycastTarget = false;
    _img = shellui::MakeRect(holder, "Picture", {0, 70}, {160, 160})->AddComponent<engine::Image>();
    _img->raycastTarget = false;
    _caption = shellui::MakeText(holder, "Caption", {0, -62}, {500, 96}, "", 30);
    holder->SetActive(false);
    return holder;
}

} // namespace picturepopup

RelicsCharactorPopupWindow* RelicsCharactorPopupWindow::Create(engine::GameObject* _canvas) {
    PicturePopupWindow* base = nullptr;
    engine::GameObject* frame =
        picturepopup::MakeFrame(_canvas, "RelicsCharactorPopupWindow", base,
                                [](engine::GameObject* _o) { return _o->AddComponent<RelicsCharactorPopupWindow>(); });
    // The cast holds because the function passed above adds exactly this type.
    auto* window = static_cast<RelicsCharactorPopupWindow*>(base);
    engine::Image* img = nullptr;
    engine::Text* caption = nullptr;
    window->relicObject = picturepopup::MakeHolder(frame, "RelicObject", img, caption);
    // img and caption are reused for the second holder, so they must be copied into the window
    // before the next MakeHolder call overwrites them.
    window->relicImg = img;
    window->relicText = caption;
    window->charactorObject = picturepopup::MakeHolder(frame, "CharactorObject", img, caption);
    window->charactorImg = img;
    window->charactorText = caption;
    // Pushed in relic order, since ViewNewRelicCol uses the relic number directly as the index.
    for (int i = 0; i < content::kRelicCount; ++i)
        window->list.push_back(content::RelicIcon(i));
    return window;
}
