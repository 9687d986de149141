/*
 * Fills the text component on its own object once, at Start; without that component or the hub the
 * label stays as built.
 */
#include "shell/LogoText.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "hub/DataManager.h"
#include "shell/ShellUi.h"

LogoText::~LogoText() = default;

void LogoText::Start() {
    mText = gameObject()->GetComponent<engine::Text>();
    if (!mText || !DataManager::IsAble()) return;
    mText->text = DataManager::Instance()->GetLocalStringData(index).word;
    mText->fontKey = shellui::CurrentFontKey();
}
