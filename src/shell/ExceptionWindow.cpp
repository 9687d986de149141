/*
 * Shows a message with one or two buttons, built by Create and reused for each message. Both
 * opening calls place the buttons, fill in the texts, activate the object and then choose the
 * visible buttons, since OnDisable switches both off at each closing. The callback stays stored
 * after use, and ButtonDown runs it only while the window is active.
 */
#include "shell/ExceptionWindow.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/ShellUi.h"

ExceptionWindow::ExceptionWindow() = default;
ExceptionWindow::~ExceptionWindow() = default;

void ExceptionWindow::OnExceptionWindow(const std::string& _title, const std::string& _cancelText) {
    // Moves the button to the middle and keeps its height; the two-button form moves it back.
    if (cancelBtn) {
        if (auto* rt = cancelBtn->gameObject()->GetComponent<engine::RectTransform>())
            rt->anchoredPosition = engine::Vector2(0, rt->anchoredPosition.y);
    }
    if (titleText) titleText->text = _title;
    if (cancelText) cancelText->text = _cancelText;
    gameObject()->SetActive(true);
    if (okBtn) okBtn->gameObject()->SetActive(false);
    if (cancelBtn) cancelBtn->gameObject()->SetActive(true);
}

void ExceptionWindow::OnExceptionWindow(Callback _func, const std::string& _title, const std::string& _okText,
                                        const std::string& _cancelText) {
    // The OK button is never moved, so its x is the reference: -140 puts the close button at 140,
    // even after the one-button form left it at 0.
    if (okBtn && cancelBtn) {
        auto* okRt = okBtn->gameObject()->GetComponent<engine::RectTransform>();
        auto* cancelRt = cancelBtn->gameObject()->GetComponent<engine::RectTransform>();
        if (okRt && cancelRt)
            cancelRt->anchoredPosition = engine::Vector2(-okRt->anchoredPosition.x, cancelRt->anchoredPosition.y);
    }
    // Replaces the callback of an earlier message; an empty one leaves OK without effect.
    mFunc = std::move(_func);
    if (titleText) titleText->text = _title;
    if (okText) okText->text = _okText;
    if (cancelText) cancelText->text = _cancelText;
    gameObject()->SetActive(true);
    if (okBtn) okBtn->gameObject()->SetActive(true);
    if (cancelBtn) cancelBtn->gameObject()->SetActive(true);
}

void ExceptionWindow::ButtonDown() {
    // A closed window confirms nothing: a late second tap or call cannot run the action twice.
    if (!mFunc || !gameObject()->activeSelf()) return;
    // Hidden before the call, so an action that opens the window again keeps it open.
    gameObject()->SetActive(false);
    // The call runs on a copy, because the action may open this window again and replace mFunc
    // while it is still running.
    Callback f = mFunc;
    f(true);
}

void ExceptionWindow::Close() { gameObject()->SetActive(false); }

// Runs for any way of hiding, so the next opening starts with both buttons off.
void ExceptionWindow::OnDisable() {
    if (okBtn) okBtn->gameObject()->SetActive(false);
    if (cancelBtn) cancelBtn->gameObject()->SetActive(false);
}

ExceptionWindow* ExceptionWindow::Create(engine::GameObject* _parent) {
    auto* root = shellui::MakeRect(_parent, "ExceptionWindow", {0, 0}, {0, 0});
    // Built hidden, so the behaviour comes up (Awake) only once its fields are set.
    root->SetActive(false);
    root->GetComponent<engine::RectTransform>()->Stretch();
    shellui::MakeBlocker(root, "Dim");
    auto* window = root->AddComponent<ExceptionWindow>();
    auto* panel = shellui::MakePanel(root, "Panel", {0, 0}, {640, 380})->gameObject();
    shellui::MakePanel(panel, "Inner", {0, 40}, {560, 200}, shellui::PanelStyle::Paper);
    window->titleText = shellui::MakeText(panel, "TitleText", {0, 40}, {520, 180}, "", 30);
    engine::Text* ok = nullptr;
    engine::Text* cancel = nullptr;
    // The label's address comes back through the last argument, so the opening calls can change
    // the text later.
    window->okBtn = shellui::MakeButton(panel, "OkBtn", {-140, -125}, {240, 84}, shellui::UiColor::Green, "", &ok);
    window->cancelBtn =
        shellui::MakeButton(panel, "CancelBtn", {140, -125}, {240, 84}, shellui::UiColor::Gray, "", &cancel);
    window->okText = ok;
    window->cancelText = cancel;
    // The listeners hold a Ref and test it, so a click after the window is gone does nothing.
    engine::Ref<ExceptionWindow> ref(window);
    window->okBtn->onClick.AddListener([ref] {
        if (ref) ref->ButtonDown();
    });
    window->cancelBtn->onClick.AddListener([ref] {
        if (ref) ref->Close();
    });
    root->SetActive(false);
    return window;
}
