/*
 * Builds a hidden full-screen popup and drives its cycle: OnNoticeWindow fills the texts and shows
 * the object, and a tap hides it and then calls the kept callback. The callback survives the tap,
 * so a later notice opened without one reports to the same function again.
 */
#include "shell/NoticeWindow.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/ShellUi.h"

NoticeWindow::~NoticeWindow() = default;

void NoticeWindow::OnNoticeWindow(const std::string& _title, const std::string& _cancelText, Callback _Func) {
    if (_Func) mFunc = std::move(_Func);
    if (titleText) titleText->text = _title;
    if (okText) okText->text = _cancelText;
    gameObject()->SetActive(true);
}

void NoticeWindow::ButtonDown() {
    // Only an open window reports: a second tap on its way out does nothing.
    if (!gameObject()->activeSelf()) return;
    // Hidden before the callback runs, so a callback that opens a new notice does not have it
    // closed again by this line.
    gameObject()->SetActive(false);
    if (mFunc) {
        // The copy keeps the function alive while it runs, even if it opens another notice and so
        // replaces mFunc.
        Callback f = mFunc;
        f(true);
    }
}

NoticeWindow* NoticeWindow::Create(engine::GameObject* _parent) {
    auto* root = shellui::MakeRect(_parent, "NoticeWindow", {0, 0}, {0, 0});
    // Built hidden, so the behaviour comes up (Awake) only once its fields are set.
    root->SetActive(false);
    root->GetComponent<engine::RectTransform>()->Stretch();
    shellui::MakeBlocker(root, "Dim");
    auto* window = root->AddComponent<NoticeWindow>();
    auto* panel = shellui::MakePanel(root, "Panel", {0, 0}, {600, 340})->gameObject();
    shellui::MakePanel(panel, "Inner", {0, 35}, {520, 170}, shellui::PanelStyle::Paper);
    window->titleText = shellui::MakeText(panel, "TitleText", {0, 35}, {480, 150}, "", 30);
    engine::Text* ok = nullptr;
    window->okBtn = shellui::MakeButton(panel, "OkBtn", {0, -110}, {260, 84}, shellui::UiColor::Green, "", &ok);
    window->okText = ok;
    engine::Ref<NoticeWindow> ref(window);
    window->okBtn->onClick.AddListener([ref] {
        if (ref) ref->ButtonDown();
    });
    root->SetActive(false);
    return window;
}
