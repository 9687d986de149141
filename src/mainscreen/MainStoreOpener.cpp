/*
 * Builds a canvas with three store buttons and reports each press as a store tab to one callback.
 * Create lays the buttons out with stone-era pictures and records each icon with its tab in
 * entries; Start then gives the two era-dependent icons the pictures of the player's era. A press
 * goes through the component's openTab, so replacing that function redirects all three buttons.
 */
#include "mainscreen/MainStoreOpener.h"
#include "mainscreen/CaptionFit.h"
#include "content/art/Art.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "hub/DataManager.h"
#include "shell/LocalText.h"
#include "shell/ShellUi.h"

// --- the bottom bar's store buttons ---

MainStoreOpener::MainStoreOpener() = default;

MainStoreOpener::~MainStoreOpener() = default;

void MainStoreOpener::Start() {
    const Orvanta era = DataManager::Instance()->GetOrvanta();
    for (Entry& e : entries) {
        if (!e.icon) continue;
        // The item button matches neither test and keeps the picture Create gave it.
        if (e.opens == StoreName::Upgrade) e.icon->sprite = content::UnitIcon(era, 0);
        if (e.opens == StoreName::Orvanta) e.icon->sprite = content::EraUpgradeIcon(era, 0);
    }
}

MainStoreOpener* MainStoreOpener::Create(std::function<void(StoreName)> _openTab) {
    engine::Canvas* canvas = shellui::MakeCanvas("StoreBarCanvas", 48);
    auto* opener = canvas->gameObject()->AddComponent<MainStoreOpener>();
    opener->openTab = std::move(_openTab);
    engine::Ref<MainStoreOpener> ref(opener);
    struct Spec {
        const char* name;
        float x;
        int caption;
        StoreName opens;
        engine::SpritePtr icon;
    };
    const Spec specs[] = {
        {"SoldierStoreBtn", 24, 16, StoreName::Upgrade, content::UnitIcon(Orvanta::Stone, 0)},
        {"EraStoreBtn", 140, 18, StoreName::Orvanta, content::EraUpgradeIcon(Orvanta::Stone, 0)},
        {"ItemStoreBtn", 256, 20, StoreName::SkillItem, content::SkillItemIcon(0)},
    };
    for (const Spec& s : specs) {
        // 104 x 104 at y 600: icon 54 over a caption of up to two lines of 20 px
        const engine::Vector2 at(s.x + 52 - 640, 360 - (600 + 52));
        // Places count from the top left of a 1280 x 720 view and become offsets from its centre:
        // x 24 gives 24 + 52 - 640 = -564, and y gives 360 - 652 = -292.
        engine::Button* b =
            shellui::MakeButton(canvas->gameObject(), s.name, at, {104, 104}, content::UiColor::Blue, "");
        engine::GameObject* bo = b->gameObject();
        if (auto* label = bo->GetComponentInChildren<engine::Text>()) label->gameObject()->SetActive(false);
        auto* icon = shellui::MakeRect(bo, "Icon", {0, 20}, {54, 54})->AddComponent<engine::Image>();
        icon->sprite = s.icon;
        icon->raycastTarget = false;
        engine::Text* caption = shellui::MakeText(bo, "Caption", {0, -26}, {98, 44}, "", 20,
                                                  engine::TextAnchor::MiddleCenter, engine::Color::white());
        caption->resizeTextForBestFit = true;
        caption->resizeTextMinSize = 10;
        caption->resizeTextMaxSize = 20;
        // a long word shrinks whole instead of being cut between letters
        auto* fit = caption->gameObject()->AddComponent<CaptionFit>();
        fit->caption = caption;
        fit->maxSize = 20;
        auto* words = caption->gameObject()->AddComponent<LocalText>();
        words->index = s.caption;
        words->mText = caption;
        // Copied out of the table row, because the listener outlives the local table.
        const StoreName opens = s.opens;
        // The reference and the callback are tested at each press, so a press without either does
        // nothing.
        b->onClick.AddListener([ref, opens] {
            if (ref && ref->openTab) ref->openTab(opens);
        });
        opener->entries.push_back({s.opens, icon});
    }
    return opener;
}
