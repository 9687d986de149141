/*
 * Polls the ad service once a frame and mirrors its state on two overlays: a banner strip and a
 * full-screen placeholder with a countdown. Create builds both hidden, then attaches the component
 * and hands it the objects that LateUpdate drives. The banner also depends on the placement held
 * by BannerAdsManager. No ad event reaches this code; the close button calls the service, and the
 * next poll that finds no ad showing hides the placeholder.
 */
#include "services/AdScreen.h"
#include <algorithm>
#include <cmath>
#include <string>
#include "engine/core/GameObject.h"
#include "engine/platform/Ads.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shell/UiSkin.h"
#include "engine/ui/Text.h"
#include "services/BannerAdsManager.h"
#include "shell/ShellUi.h"

namespace {

// Above every window of the game; the placeholder also above the splash.
constexpr int kBannerOrder = 90;
constexpr int kPlaceholderOrder = 110;
// Shared by the track built in Create and the fill sized in LateUpdate, so a full bar ends exactly
// at the track's right edge.
constexpr float kProgressWidth = 560;

} // namespace

void AdScreen::LateUpdate() {
    // IsAble stands before Instance, so the manager is not touched when there is none. A placement
    // of None hides the strip even while the service reports a visible banner.
    const bool banner = engine::Ads::bannerVisible() && BannerAdsManager::IsAble() &&
                        BannerAdsManager::Instance()->placement != BannerAdsManager::BannerPlacement::None;
    if (engine::GameObject* b = bannerObject.get()) {
        if (banner && bannerRect) {
            // The standard banner (320 x 50) at the top left; the full-width one along the top.
            const bool standard =
                BannerAdsManager::Instance()->placement == BannerAdsManager::BannerPlacement::StandardTopLeft;
            const engine::Vector2 size = standard ? engine::Vector2(320, 50) : engine::Vector2(1280, 50);
            // The panel sprite is made anew only when the width changes. The test must come before
            // sizeDelta is overwritten below, or the change would go unnoticed.
            if (bannerRect->sizeDelta.x != size.x) {
                if (auto* img = b->GetComponent<engine::Image>())
                    img->sprite = shellui::SkinPanel(static_cast<int>(size.x), static_cast<int>(size.y),
                                                     shellui::PanelStyle::Paper);
            }
            bannerRect->sizeDelta = size;
            // Places the strip by its centre on a 1280 x 720 canvas with the origin in the middle.
            // Width 320 gives (-480, 335), width 1280 gives (0, 335).
            bannerRect->anchoredPosition = {size.x / 2 - 640, 360 - size.y / 2};
        }
        if (b->activeSelf() != banner) b->SetActive(banner);
    }
    const bool showing = engine::Ads::isShowing();
    if (engine::GameObject* p = placeholderObject.get()) {
        // Taken only in the frame the placeholder appears, so it must run before SetActive below.
        // The time left at that moment counts as the full length, and the 0.01 floor keeps it
        // usable as a divisor.
        if (showing && !p->activeSelf()) mShownSeconds = std::max(engine::Ads::secondsLeft(), 0.01f);
        if (p->activeSelf() != showing) p->SetActive(showing);
    }
    if (!showing) return;
    const float left = engine::Ads::secondsLeft();
    // Rounded up: 4.2 seconds left reads 5, and 0 appears only when no time is left.
    if (secondsText) secondsText->text = std::to_string(static_cast<int>(std::ceil(left)));
    if (progressFill) {
        auto* rt = progressFill->gameObject()->GetComponent<engine::RectTransform>();
        // With 30 seconds at the start and 7.5 left, done is 0.75: the fill is 420 wide and
        // centred at -70, so its left edge stays at -280 while it grows rightwards.
        const float done = mShownSeconds > 0 ? std::clamp(1 - left / mShownSeconds, 0.0f, 1.0f) : 1.0f;
        if (rt) {
            rt->sizeDelta = {kProgressWidth * done, rt->sizeDelta.y};
            rt->anchoredPosition = {-kProgressWidth / 2 + kProgressWidth * done / 2, 0};
        }
    }
}

AdScreen* AdScreen::Create(engine::GameObject* _holder) {
    engine::Canvas* bannerCanvas = shellui::MakeCanvas("AdBannerCanvas", kBannerOrder, _holder);
    engine::Image* strip =
        shellui::MakePanel(bannerCanvas->gameObject(), "AdBanner", {-480, 335}, {320, 50}, shellui::PanelStyle::Paper);
    // A drawn banner: it takes no touches, so the game's buttons under it still work.
    strip->raycastTarget = false;
    strip->color = engine::Color(1, 1, 1, 0.92f);
    engine::Text* label = shellui::MakeText(strip->gameObject(), "AdBannerText", {0, 0}, {300, 40}, "AD", 24,
                                            engine::TextAnchor::MiddleCenter, engine::Color(0.35f, 0.3f, 0.25f, 1));
    label->fontKey = "eng";
    strip->gameObject()->SetActive(false);

    engine::Canvas* canvas = shellui::MakeCanvas("AdPlaceholderCanvas", kPlaceholderOrder, _holder);
    engine::GameObject* root = shellui::MakeRect(canvas->gameObject(), "AdPlaceholder", {0, 0}, {0, 0});
    root->GetComponent<engine::RectTransform>()->Stretch();
    // Opaque: the ad owns the screen and every touch.
    shellui::MakeBlocker(root, "AdDim", 1.0f);
    engine::GameObject* panel =
        shellui::MakePanel(root, "AdPanel", {0, 0}, {720, 420}, shellui::PanelStyle::Dark)->gameObject();
    engine::Text* title = shellui::MakeText(panel, "AdKindText", {0, 90}, {600, 120}, "AD", 96,
                                            engine::TextAnchor::MiddleCenter, engine::Color(1, 0.92f, 0.6f, 1));
    title->fontKey = "eng";
    engine::Text* seconds = shellui::MakeText(panel, "AdSecondsText", {0, -40}, {200, 80}, "", 56,
                                              engine::TextAnchor::MiddleCenter, engine::Color::white());
    seconds->fontKey = "eng";
    engine::Image* back =
        shellui::MakePanel(panel, "AdProgress", {0, -130}, {kProgressWidth, 24}, shellui::PanelStyle::Inner);
    // Starts with no width at the track's left edge, the same place LateUpdate computes for zero
    // progress.
    auto* fillObject = shellui::MakeRect(back->gameObject(), "AdProgressFill", {-kProgressWidth / 2, 0}, {0, 24});
    auto* fill = fillObject->AddComponent<engine::Image>();
    fill->color = engine::Color(0.45f, 0.85f, 0.35f, 1);
    engine::Button* close = shellui::MakeCloseButton(root, "AdCloseBtn", {1280 / 2 - 56, 720 / 2 - 56});
    close->onClick.AddListener([] { engine::Ads::Close(); });
    // Must start inactive, since LateUpdate records the ad's length on the change from inactive to
    // active.
    root->SetActive(false);

    auto* screen = _holder->AddComponent<AdScreen>();
    screen->bannerObject = strip->gameObject();
    screen->bannerRect = strip->gameObject()->GetComponent<engine::RectTransform>();
    screen->placeholderObject = root;
    screen->secondsText = seconds;
    screen->progressFill = fill;
    return screen;
}
