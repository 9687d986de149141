/*
 * Builds a panel of seven language buttons and applies a choice immediately. Create wires each
 * button to ButtonDown with its language index, and the window stays hidden until a caller shows
 * it. OnEnable then marks the current language, and ButtonDown sets the new one in the hub and
 * asks the loading manager for the main scene.
 */
#include "shell/LocalLanguageSelect.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "hub/DataManager.h"
#include "shell/LanguageIndex.h"
#include "shell/LoadingManager.h"
#include "shell/ShellUi.h"

LocalLanguageSelect::~LocalLanguageSelect() = default;

engine::Image* LocalLanguageSelect::ButtonOf(int _num) const {
    switch (_num) {
    case 0:
        return KoreaBtn.get();
    case 2:
        return JapaneseBtn.get();
    case 3:
        return ChineseBtn.get();
    case 4:
        return RussianBtn.get();
    case 5:
        return ThaiBtn.get();
    case 6:
        return GermanBtn.get();
    default:
        return EnglishBtn.get();
    }
}

void LocalLanguageSelect::OnEnable() {
    const int current = shelllang::LanguageIndex();
    // All seven are rewritten, so the mark of an earlier language is cleared.
    for (int i = 0; i <= 6; ++i)
        if (engine::Image* img = ButtonOf(i)) img->sprite = i == current ? OnSprite : OffSprite;
}

void LocalLanguageSelect::ButtonDown(int _num) {
    if (!DataManager::IsAble()) return;
    // Checked before the cast below, so only an index of a known language reaches SetLocalParsing.
    if (_num < 0 || _num > 6) {
        engine::Log::Error("[Error] LocalLanguageSelect: unknown language " + std::to_string(_num));
        return;
    }
    DataManager* hub = DataManager::Instance();
    if (_num == static_cast<int>(hub->phoneLanguage)) return;
    // The language is set before the reload is requested, so the scene that comes up next is built
    // with it.
    hub->SetLocalParsing(static_cast<PhoneLanguage>(_num));
    if (hub->loadingManager) hub->loadingManager->LoadScene("PlayMainState");
}

LocalLanguageSelect* LocalLanguageSelect::Create(engine::GameObject* _parent) {
    auto* root = shellui::MakeRect(_parent, "LocalLanguageSelect", {0, 0}, {0, 0});
    // Built hidden, so the behaviour comes up (Awake) only once its fields are set.
    root->SetActive(false);
    root->GetComponent<engine::RectTransform>()->Stretch();
    shellui::MakeBlocker(root, "Dim");
    auto* select = root->AddComponent<LocalLanguageSelect>();
    auto* panel = shellui::MakePanel(root, "Panel", {0, 0}, {820, 440})->gameObject();
    select->OnSprite = shellui::SkinSprite("tab_on");
    select->OffSprite = shellui::SkinSprite("tab_off");
    // Ordered by language index, as in ButtonOf, not by the order of the fields: slot 0 is Korean
    // and slot 1 English. A different order would mark the wrong button.
    engine::Ref<engine::Image>* slots[7] = {&select->KoreaBtn,   &select->EnglishBtn, &select->JapaneseBtn,
                                            &select->ChineseBtn, &select->RussianBtn, &select->ThaiBtn,
                                            &select->GermanBtn};
    engine::Ref<LocalLanguageSelect> ref(select);
    for (int i = 0; i < 7; ++i) {
        // Four buttons in the upper row and three below: index 5 is column 1 of the lower row, at
        // x -90, y -60.
        const float x = -270.f + 180.f * static_cast<float>(i % 4);
        const float y = i < 4 ? 80.f : -60.f;
        auto* btnObject = shellui::MakeRect(panel, std::string("LanguageBtn") + std::to_string(i), {x, y}, {160, 64});
        *slots[i] = btnObject->AddComponent<engine::Image>();
        auto* b = btnObject->AddComponent<engine::Button>();
        auto* t = shellui::MakeText(btnObject, "Text", {0, 2}, {150, 56}, shelllang::LanguageName(i), 26);
        t->fontKey = shellui::FontKeyOf(static_cast<PhoneLanguage>(i));
        b->onClick.AddListener([ref, i] {
            // A click does nothing once the reference reads empty.
            if (ref) ref->ButtonDown(i);
        });
    }
    root->SetActive(false);
    return select;
}
