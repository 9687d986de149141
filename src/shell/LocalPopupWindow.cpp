/*
 * Lets the player pick a language, then confirm it. Create builds the window hidden, Awake gathers
 * each button's image and label, and OnEnable loads the saved choice into _selectNum. ButtonDown
 * only moves the highlight; ButtonDownApply writes the pick to the saved data and reloads the main
 * scene. Closing the window applies nothing.
 */
#include "shell/LocalPopupWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hub/DataManager.h"
#include "shell/HeadsUpDisplay.h"
#include "save/SavePlayerData.h"
#include "shell/LanguageIndex.h"
#include "shell/LoadingManager.h"
#include "shell/ShellUi.h"
#include "shell/UiSkin.h"

LocalPopupWindow::~LocalPopupWindow() = default;

// Returns the text of the first child that has one, in child order, or null for no button or no
// text.
engine::Text* LocalPopupWindow::FirstTextOf(engine::Button* _btn) {
    if (!_btn) return nullptr;
    // The children only: a text on the button's own object is not its label.
    for (engine::Transform* child : _btn->transform()->children())
        if (auto* t = child->gameObject()->GetComponentInChildren<engine::Text>(true)) return t;
    return nullptr;
}

void LocalPopupWindow::Awake() {
    // A present btnImgList marks the gathering as done, and a list set beforehand is kept.
    if (btnImgList) return;
    btnImgList.emplace();
    btnTextList.clear();
    for (auto& btn : btnList) {
        // A missing button or image still adds an empty entry, so positions stay equal to language
        // indices.
        btnImgList->emplace_back(btn ? btn->gameObject()->GetComponent<engine::Image>() : nullptr);
        btnTextList.emplace_back(FirstTextOf(btn.get()));
    }
}

void LocalPopupWindow::OnEnable() {
    DataManager* hub = DataManager::IsAble() ? DataManager::Instance() : nullptr;
    // Reading the saved value on each show discards a pick that was never applied.
    if (hub && hub->savePlayerData) _selectNum = hub->savePlayerData->initPhoneLanguageType;
    if (hub && hub->uiManager && !hub->uiManager->bagicFont.empty())
        for (auto& t : textList)
            if (t) t->fontKey = hub->uiManager->bagicFont;
    ViewBtnUpdate();
}

// Does nothing before Awake has filled the list. A _selectNum that matches no button, such as -1,
// leaves all highlights clear.
void LocalPopupWindow::ViewBtnUpdate() {
    if (!btnImgList) return;
    for (size_t i = 0; i < btnImgList->size(); ++i) {
        engine::Image* img = (*btnImgList)[i].get();
        if (!img) continue;
        img->color = engine::Color::white().WithAlpha(static_cast<int>(i) == _selectNum ? 1.0f : 0.0f);
    }
}

void LocalPopupWindow::ButtonDown(int _num) {
    _selectNum = _num;
    ViewBtnUpdate();
}

// Stores the pick before LoadScene, which calls SaveAndLoad on the same saved data; written
// afterwards, it would miss that call. The language itself is not set here, unlike in
// LocalLanguageSelect.
void LocalPopupWindow::ButtonDownApply() {
    if (!DataManager::IsAble()) return;
    DataManager* hub = DataManager::Instance();
    if (hub->savePlayerData) hub->savePlayerData->initPhoneLanguageType = _selectNum;
    hub->SetGameMode(GameMode::Null);
    if (hub->loadingManager) hub->loadingManager->LoadScene("PlayMainState");
}

LocalPopupWindow* LocalPopupWindow::Create(engine::GameObject* _parent) {
    auto* root = shellui::MakeRect(_parent, "LocalPopupWindow", {0, 0}, {0, 0});
    // Built hidden, so the behaviour comes up (Awake) only once its fields are set.
    root->SetActive(false);
    root->GetComponent<engine::RectTransform>()->Stretch();
    shellui::MakeBlocker(root, "Dim");
    auto* popup = root->AddComponent<LocalPopupWindow>();
    // the options window's size, so its frame and close button are covered whole
    auto* panel = shellui::MakePanel(root, "Panel", {0, 0}, {900, 560})->gameObject();
    // These words stand when there is no hub to supply the localized ones.
    std::string title = "Language", apply = "OK";
    if (DataManager::IsAble()) {
        title = DataManager::Instance()->GetLocalStringData(135).word;
        apply = DataManager::Instance()->GetLocalStringData(31).word;
    }
    // Only the title joins textList, so OnEnable gives it the interface font while the language
    // names keep their own.
    popup->textList.emplace_back(shellui::MakeText(panel, "Title", {0, 205}, {600, 60}, title, 36));
    engine::Ref<LocalPopupWindow> ref(popup);
    for (int i = 0; i < 7; ++i) {
        // Index 5 lands in the lower row, column 1: x is -285 + 190 = -95 and y is -35.
        const engine::Vector2 pos(-285.f + 190.f * static_cast<float>(i % 4), i < 4 ? 85.f : -35.f);
        auto* back = shellui::MakeRect(panel, "LanguageBack" + std::to_string(i), pos, {176, 84});
        back->AddComponent<engine::Image>()->sprite = shellui::SkinButton(176, 84, shellui::UiColor::Gray);
        // The highlight is the button's own image, shown or cleared by its alpha.
        auto* btnObject = shellui::MakeRect(panel, "LanguageBtn" + std::to_string(i), pos, {176, 84});
        btnObject->AddComponent<engine::Image>()->sprite = shellui::SkinButton(176, 84, shellui::UiColor::Orange);
        auto* b = btnObject->AddComponent<engine::Button>();
        // Without a transition the button leaves its image's colour to ViewBtnUpdate, whose alpha
        // is the highlight.
        b->transition = engine::Button::Transition::None;
        auto* t = shellui::MakeText(btnObject, "Text", {0, 2}, {160, 70}, shelllang::LanguageName(i), 28);
        t->fontKey = shellui::FontKeyOf(static_cast<PhoneLanguage>(i));
        b->onClick.AddListener([ref, i] {
            if (ref) ref->ButtonDown(i);
        });
        // Added in index order, because ViewBtnUpdate compares the position in the list with
        // _selectNum.
        popup->btnList.emplace_back(b);
    }
    auto* applyBtn = shellui::MakeButton(panel, "ApplyBtn", {0, -180}, {260, 84}, shellui::UiColor::Green, apply);
    applyBtn->onClick.AddListener([ref] {
        if (ref) ref->ButtonDownApply();
    });
    auto* close = shellui::MakeCloseButton(panel, "CloseBtn", {420, 250});
    close->onClick.AddListener([ref] {
        // Hides the window without destroying it, so it can be shown again.
        if (ref) ref->gameObject()->SetActive(false);
    });
    root->SetActive(false);
    return popup;
}
