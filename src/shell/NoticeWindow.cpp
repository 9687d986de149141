#include "shell/NoticeWindow.h"
#include "engine/core/GameObject.h"

NoticeWindow::~NoticeWindow() = default;

void NoticeWindow::OnNoticeWindow(const std::string& _title, const std::string& _okText, Callback _callback) {
    titleText = _title;
    okText = _okText;
    mCallback = std::move(_callback);
    gameObject()->SetActive(true);
}

void NoticeWindow::Ok() {
    Callback f = std::move(mCallback);
    mCallback = nullptr;
    gameObject()->SetActive(false);
    if (f) f();
}
