/*
 * Refreshes the button and its label on show only, so a later stage or language change waits for
 * the next show. Without the hub the button is disabled and reads English.
 */
#include "shell/LocalLanguageOption.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hub/DataManager.h"
#include "shell/LanguageIndex.h"
#include "shell/ShellUi.h"

LocalLanguageOption::~LocalLanguageOption() = default;

void LocalLanguageOption::OnEnable() {
    if (Btn)
        Btn->interactable = DataManager::IsAble() && DataManager::Instance()->GetStageType() == StageCurrent::PlayMain;
    if (BtnText) {
        const int i = shelllang::LanguageIndex();
        BtnText->text = shelllang::LanguageName(i);
        // The name is written in its own script.
        BtnText->fontKey = shellui::FontKeyOf(static_cast<PhoneLanguage>(i));
    }
}
