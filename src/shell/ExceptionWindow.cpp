#include "shell/ExceptionWindow.h"
#include "engine/core/GameObject.h"

ExceptionWindow::~ExceptionWindow() = default;

void ExceptionWindow::OnExceptionWindow(const std::string& _title, const std::string& _okText) {
    OnExceptionWindow(nullptr, _title, _okText, "");
    twoButtons = false;
}

void ExceptionWindow::OnExceptionWindow(Callback _func, const std::string& _title, const std::string& _okText,
                                        const std::string& _cancelText) {
    mFunc = std::move(_func);
    titleText = _title;
    okText = _okText;
    cancelText = _cancelText;
    twoButtons = true;
    gameObject()->SetActive(true);
}

void ExceptionWindow::Confirm() {
    // Taken out first: the callback may open the window again.
    Callback f = std::move(mFunc);
    mFunc = nullptr;
    gameObject()->SetActive(false);
    if (f) f(true);
}

void ExceptionWindow::Cancel() {
    Callback f = std::move(mFunc);
    mFunc = nullptr;
    gameObject()->SetActive(false);
    if (f) f(false);
}
