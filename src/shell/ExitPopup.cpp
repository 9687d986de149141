/*
 * Stops game time while the quit question is open and shows a random promoted app beside it.
 * OnEnable stores the time scale and sets 0; No, OnDisable and OnDestroy all go through
 * RestoreTime, where mFrozen lets just the first of them act. The drawn index picks both the
 * sprite and the link, so RandomLogo and the image must change together.
 */
#include "shell/ExitPopup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/platform/Settings.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "shell/ShellUi.h"

ExitPopup::ExitPopup() { RegisterLinkDefaults(); }
ExitPopup::~ExitPopup() = default;

void ExitPopup::RegisterLinkDefaults() {
    // Only a missing setting gets a default, so a link configured earlier wins and building a
    // second popup changes nothing.
    if (!engine::Settings::Has(kPelmoraLink))
        engine::Settings::SetDefault(kPelmoraLink, "https://store.quorvel.example/apps/pelmora");
    if (!engine::Settings::Has(kNightLink))
        engine::Settings::SetDefault(kNightLink, "https://store.quorvel.example/apps/night");
}

// Hides the promo image and replaces the text position that Create gave. As Awake runs after the
// fields are set, both widgets are there to change.
void ExitPopup::Awake() {
    if (image) image->SetEnabled(false);
    if (text) text->transform()->SetLocalPosition(engine::Vector3(0, 17, 0));
}

void ExitPopup::OnEnable() {
    // The scale in force now is what closing gives back (a paused battle stays paused).
    if (!mFrozen) {
        // Stored only when not yet frozen; a second enable would otherwise save the 0 set below,
        // and closing would leave the game stopped.
        mTimeScaleBefore = engine::Time::timeScale;
        mFrozen = true;
    }
    engine::Time::timeScale = 0;
    if (!list.empty()) {
        // The index doubles as the LogoInfo value, so the sprites must stand in enum order: 0
        // Pelmora, 1 Night. With an empty list the earlier choice and image stay.
        const int idx = engine::Random::Range(0, static_cast<int>(list.size()));
        RandomLogo = static_cast<LogoInfo>(idx);
        if (image) image->sprite = list[static_cast<size_t>(idx)];
    }
}

void ExitPopup::RestoreTime() {
    // No restores the time and then hides the object, which calls this again through OnDisable;
    // the flag keeps that second call from overwriting a scale set in between.
    if (!mFrozen) return;
    mFrozen = false;
    engine::Time::timeScale = mTimeScaleBefore;
}

// Every way of closing (its button, the back key, a scene change) gives the time back.
void ExitPopup::OnDisable() { RestoreTime(); }
void ExitPopup::OnDestroy() { RestoreTime(); }

void ExitPopup::No() {
    RestoreTime();
    gameObject()->SetActive(false);
}

void ExitPopup::Yes() {
    // The hub's own quit is preferred; the platform call covers a popup shown without a hub.
    if (DataManager::IsAble())
        DataManager::Instance()->Quit();
    else
        engine::PlatformInfo::Quit();
}

void ExitPopup::LinkDown() {
    // A value outside the two cases, as a third sprite would give, opens nothing.
    switch (RandomLogo) {
    case LogoInfo::Pelmora:
        engine::PlatformInfo::OpenURL(engine::Settings::Get(kPelmoraLink));
        break;
    case LogoInfo::Night:
        engine::PlatformInfo::OpenURL(engine::Settings::Get(kNightLink));
        break;
    }
}

ExitPopup* ExitPopup::Create(engine::GameObject* _parent) {
    auto* root = shellui::MakeRect(_parent, "ExitPopup", {0, 0}, {0, 0});
    // Built hidden, so the behaviour comes up (Awake) only once its fields are set.
    root->SetActive(false);
    root->GetComponent<engine::RectTransform>()->Stretch();
    shellui::MakeBlocker(root, "Dim");
    auto* popup = root->AddComponent<ExitPopup>();
    auto* panel = shellui::MakePanel(root, "Panel", {0, 0}, {620, 360})->gameObject();
    auto* promo = shellui::MakeRect(panel, "PromoImage", {0, 0}, {560, 220});
    popup->image = promo->AddComponent<engine::Image>();
    auto* link = promo->AddComponent<engine::Button>();
    shellui::MakePanel(panel, "Inner", {0, 40}, {540, 150}, shellui::PanelStyle::Paper);
    // English texts serve when no hub exists. The words are read once here, so a popup already
    // built keeps them if the language changes.
    std::string question = "Quit the game?";
    std::string yes = "Yes", no = "No";
    if (DataManager::IsAble()) {
        DataManager* hub = DataManager::Instance();
        question = hub->GetLocalStringData(213).word;
        yes = hub->GetLocalStringData(85).word;
        no = hub->GetLocalStringData(86).word;
    }
    popup->text = shellui::MakeText(panel, "Text", {0, 40}, {500, 130}, question, 34);
    auto* yesBtn = shellui::MakeButton(panel, "YesBtn", {-140, -110}, {240, 84}, shellui::UiColor::Red, yes);
    auto* noBtn = shellui::MakeButton(panel, "NoBtn", {140, -110}, {240, 84}, shellui::UiColor::Green, no);
    // The three listeners share this Ref and test it before each call, in case the popup is
    // destroyed before its buttons.
    engine::Ref<ExitPopup> ref(popup);
    yesBtn->onClick.AddListener([ref] {
        if (ref) ref->Yes();
    });
    noBtn->onClick.AddListener([ref] {
        if (ref) ref->No();
    });
    link->onClick.AddListener([ref] {
        if (ref) ref->LinkDown();
    });
    root->SetActive(false);
    return popup;
}
