/*
 * Builds the options window in code and routes its option buttons through ButtonDown, keyed by
 * BtnType. Create sets the fields on an inactive root and activates it last; Awake then hides it,
 * and later showings refresh the sound toggle and the language name in OnEnable. Cloud save and
 * load raise a waiting panel that the service's callback takes down. The mute flag and the
 * language index live in the hub's save record, which is looked up again on each use, so the
 * window also works without a hub.
 */
#include "shell/OptionWindow.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hub/DataManager.h"
#include "save/SavePlayerData.h"
#include "services/GameServiceManager.h"
#include "shell/LocalPopupWindow.h"
#include "shell/ShellUi.h"

OptionWindow::OptionWindow() { RegisterLinkDefaults(); }
OptionWindow::~OptionWindow() = default;

// Only a name with no setting yet gets a default, so a value set before the window is built wins.
void OptionWindow::RegisterLinkDefaults() {
    const std::pair<const char*, const char*> kDefaults[] = {
        {kSocialLink1, "https://community.quorvel.example/merge-realm"},
        {kSocialLink2, "https://news.quorvel.example/merge-realm"},
        {kReviewLink, "https://store.quorvel.example/apps/merge-realm"},
        {kDeveloperLink, "https://store.quorvel.example/developer/quorvel"}};
    for (auto& [name, url] : kDefaults)
        if (!engine::Settings::Has(name)) engine::Settings::SetDefault(name, url);
}

void OptionWindow::Awake() {
    if (rootCanvas) rootCanvas->SetEnabled(true);
    // This hides the object during its own first activation, so the window appears only on a later
    // SetActive(true).
    gameObject()->SetActive(false);
}

// The second picture is the pressed one, so holding the button previews the state a tap would
// give. Without a hub or a record the toggle shows sound as on.
void OptionWindow::ShowSoundState() {
    DataManager* hub = DataManager::IsAble() ? DataManager::Instance() : nullptr;
    if (hub && hub->savePlayerData && soundBtn && hub->savePlayerData->muteSound)
        ChangeBtnImg(soundOff, soundOn);
    else
        ChangeBtnImg(soundOn, soundOff);
}

void OptionWindow::OnEnable() {
    DataManager* hub = DataManager::IsAble() ? DataManager::Instance() : nullptr;
    if (hub) hub->ClearPickingObject();
    ShowSoundState();
    if (languageText && localPopupClass && hub && hub->savePlayerData) {
        // The saved language is an index into btnList, which is in language-index order. An index
        // outside the list, such as -1, leaves the label as it was.
        const int i = hub->savePlayerData->initPhoneLanguageType;
        const auto& buttons = localPopupClass->btnList;
        if (i >= 0 && i < static_cast<int>(buttons.size())) {
            // The leading :: picks the class, because a member of this window has the same name.
            // Text and font key are copied together, so the name is drawn in the font it has on
            // its own button.
            if (engine::Text* t = ::LocalPopupWindow::FirstTextOf(buttons[static_cast<size_t>(i)].get())) {
                languageText->text = t->text;
                languageText->fontKey = t->fontKey;
            }
        }
    }
}

// Closes the overlays with the window, so reopening does not bring them back. A cloud attempt
// under way is not stopped; its callback then just finds the panel already hidden.
void OptionWindow::OnDisable() {
    if (loadingWait) loadingWait->SetActive(false);
    if (couponPopupWindow) couponPopupWindow->SetActive(false);
}

// The resting picture is the image's own sprite and the pressed one sits in spriteState, so both
// have to change together or a press would show the wrong state.
void OptionWindow::ChangeBtnImg(engine::SpritePtr _bagicSprite, engine::SpritePtr _downSprite) {
    if (!soundBtn) return;
    if (engine::Image* img = soundBtn->image()) img->sprite = std::move(_bagicSprite);
    soundBtn->spriteState.pressedSprite = std::move(_downSprite);
}

void OptionWindow::LoadingTextOff() {
    if (loadingWait) loadingWait->SetActive(false);
}

void OptionWindow::ButtonDown(int _num) {
    // The bounds are those of BtnType and are checked before the cast. A new button type must
    // raise the 8, or its taps are dropped here.
    if (_num < 0 || _num > 8) return;
    DataManager* hub = DataManager::IsAble() ? DataManager::Instance() : nullptr;
    // The callback can outlive this call, so it holds a Ref and tests it instead of using this
    // directly.
    engine::Ref<OptionWindow> ref(this);
    // Runs once the attempt is over, failed or not (the service shows its own message).
    auto done = [ref](bool) {
        if (ref) ref->LoadingTextOff();
    };
    switch (static_cast<BtnType>(_num)) {
    case BtnType::CloudSave:
    case BtnType::CloudLoad: {
        const bool save = _num == static_cast<int>(BtnType::CloudSave);
        // The panel goes up before the service is called, so a callback that comes at once still
        // has it to take down.
        if (loadingWait) {
            if (loadingText && hub) loadingText->text = hub->GetLocalStringData(save ? 206 : 207).word;
            loadingWait->SetActive(true);
        }
        if (hub && hub->gameServiceManager) {
            if (save)
                hub->gameServiceManager->SaveGame(done);
            else
                hub->gameServiceManager->LoadGameData(done);
        }
        break;
    }
    case BtnType::Language:
        if (LocalPopupWindow) LocalPopupWindow->SetActive(true);
        break;
    case BtnType::FaceBook:
        engine::PlatformInfo::OpenURL(engine::Settings::Get(kSocialLink1));
        break;
    case BtnType::Twiiter:
        engine::PlatformInfo::OpenURL(engine::Settings::Get(kSocialLink2));
        break;
    case BtnType::Review:
        engine::PlatformInfo::OpenURL(engine::Settings::Get(kReviewLink));
        break;
    case BtnType::Sound: {
        if (!hub || !hub->savePlayerData) break;
        // The flag flips before the redraw because ShowSoundState reads it back from the record:
        // false becomes true, and the button changes to soundOff.
        hub->savePlayerData->muteSound = !hub->savePlayerData->muteSound;
        hub->SetBgmSound();
        ShowSoundState();
        break;
    }
    case BtnType::Coupon:
        // Create leaves this slot empty, so the coupon button does nothing until other code fills
        // it.
        if (couponPopupWindow) couponPopupWindow->SetActive(true);
        break;
    case BtnType::EtcGame:
        engine::PlatformInfo::OpenURL(engine::Settings::Get(kDeveloperLink));
        break;
    }
}

OptionWindow* OptionWindow::Create(engine::GameObject* _parent) {
    DataManager* hub = DataManager::IsAble() ? DataManager::Instance() : nullptr;
    // Captions are read once, while the window is built, and this class does not refresh them
    // afterwards. The fallback is used only when there is no hub.
    auto word = [hub](int _key, const char* _fallback) {
        return hub ? hub->GetLocalStringData(_key).word : std::string(_fallback);
    };
    auto* root = shellui::MakeRect(_parent, "OptionWindow", {0, 0}, {0, 0});
    // Built hidden, so the behaviour comes up (Awake) only once its fields are set.
    root->SetActive(false);
    root->GetComponent<engine::RectTransform>()->Stretch();
    shellui::MakeBlocker(root, "Dim");
    auto* window = root->AddComponent<OptionWindow>();
    auto* panel = shellui::MakePanel(root, "Panel", {0, 0}, {900, 560})->gameObject();
    shellui::MakeText(panel, "Title", {0, 235}, {600, 60}, word(4, "Options"), 40);
    engine::Ref<OptionWindow> ref(window);
    // The listeners run long after Create has returned, so each keeps its own copy of the Ref and
    // the button type.
    auto wire = [ref](engine::Button* _b, BtnType _type) {
        _b->onClick.AddListener([ref, _type] {
            if (ref) ref->ButtonDown(static_cast<int>(_type));
        });
    };
    shellui::MakePanel(panel, "Inner", {0, 10}, {820, 360}, shellui::PanelStyle::Inner);
    wire(shellui::MakeButton(panel, "CloudSaveBtn", {-200, 120}, {330, 86}, shellui::UiColor::Blue,
                             word(208, "Cloud save")),
         BtnType::CloudSave);
    wire(shellui::MakeButton(panel, "CloudLoadBtn", {200, 120}, {330, 86}, shellui::UiColor::Blue,
                             word(209, "Cloud load")),
         BtnType::CloudLoad);
    // Language: the button shows the saved language's own name.
    engine::Text* languageLabel = nullptr;
    // The label starts empty and comes back through the last argument; OnEnable writes the
    // language's name into it.
    wire(shellui::MakeButton(panel, "LanguageBtn", {-200, 15}, {330, 86}, shellui::UiColor::Orange, "", &languageLabel),
         BtnType::Language);
    window->languageText = languageLabel;
    shellui::MakeText(panel, "LanguageCaption", {-200, 72}, {330, 30}, word(135, "Language"), 22);
    // Sound: a toggle whose look follows the record's mute flag.
    shellui::MakeText(panel, "SoundCaption", {130, 15}, {200, 60}, word(136, "Music"), 30,
                      engine::TextAnchor::MiddleRight);
    auto* soundObject = shellui::MakeRect(panel, "SoundBtn", {300, 15}, {128, 64});
    soundObject->AddComponent<engine::Image>();
    window->soundBtn = soundObject->AddComponent<engine::Button>();
    // SpriteSwap is what makes the pressed sprite set by ChangeBtnImg take effect.
    window->soundBtn->transition = engine::Button::Transition::SpriteSwap;
    // Both sprites must be in place before the window is first shown, as OnEnable draws the toggle
    // from them.
    window->soundOn = shellui::SkinSprite("toggle_on");
    window->soundOff = shellui::SkinSprite("toggle_off");
    wire(window->soundBtn.get(), BtnType::Sound);
    wire(shellui::MakeButton(panel, "CouponBtn", {-200, -90}, {330, 86}, shellui::UiColor::Purple, word(131, "Coupon")),
         BtnType::Coupon);
    // The outside links carry symbols, not words.
    const std::pair<const char*, BtnType> kLinks[] = {
        {"♥", BtnType::FaceBook}, {"#", BtnType::Twiiter}, {"★", BtnType::Review}, {"+", BtnType::EtcGame}};
    // The links stand 95 apart, starting at x = 80: 80, 175, 270 and 365.
    for (int i = 0; i < 4; ++i) {
        auto* b = shellui::MakeButton(panel, std::string("LinkBtn") + std::to_string(i),
                                      {80.f + 95.f * static_cast<float>(i), -90}, {84, 84}, shellui::UiColor::Gray,
                                      kLinks[i].first);
        wire(b, kLinks[i].second);
    }
    auto* close = shellui::MakeCloseButton(panel, "CloseBtn", {420, 250});
    // Hiding the root also runs OnDisable, which takes down the waiting panel.
    close->onClick.AddListener([ref] {
        if (ref) ref->gameObject()->SetActive(false);
    });
    // The game service's screens.
    const std::pair<const char*, int> kServiceScreens[] = {{"LeaderboardBtn", 526}, {"ArchievementBtn", 527}};
    for (int i = 0; i < 2; ++i) {
        auto* b = shellui::MakeButton(panel, kServiceScreens[i].first, {i == 0 ? -200.f : 200.f, -222}, {330, 68},
                                      shellui::UiColor::Green, word(kServiceScreens[i].second, ""));
        // These two buttons bypass ButtonDown, as BtnType has no value for them. The hub and its
        // service are looked up at the tap, not captured, so a service that appears after the
        // window was built is still found.
        b->onClick.AddListener([i] {
            DataManager* hub = DataManager::IsAble() ? DataManager::Instance() : nullptr;
            GameServiceManager* service = hub ? hub->gameServiceManager.get() : nullptr;
            if (!service) return;
            if (i == 0)
                service->ShowLeaderboard();
            else
                service->ShowArchievement();
        });
    }
    // Popups over the window.
    ::LocalPopupWindow* popup = ::LocalPopupWindow::Create(root);
    // Both the behaviour and its object are kept: OnEnable reads the button list from the first,
    // and the language button shows the second.
    window->localPopupClass = popup;
    window->LocalPopupWindow = popup->gameObject();
    auto* wait = shellui::MakeRect(root, "LoadingWait", {0, 0}, {0, 0});
    wait->GetComponent<engine::RectTransform>()->Stretch();
    shellui::MakeBlocker(wait, "Dim", 0.7f);
    auto* waitPanel = shellui::MakePanel(wait, "Panel", {0, 0}, {560, 200}, shellui::PanelStyle::Dark)->gameObject();
    window->loadingText = shellui::MakeText(waitPanel, "LoadingText", {0, 0}, {500, 150}, "", 32,
                                            engine::TextAnchor::MiddleCenter, engine::Color::white());
    window->loadingWait = wait;
    wait->SetActive(false);
    // Placed shown: it comes up now and hides itself.
    root->SetActive(true);
    return window;
}
