#include "shell/DebugWindow.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"

DebugWindow::~DebugWindow() = default;

void DebugWindow::Write(const std::string& _word) {
    if (!textList) return;
    if (logCount > 10 && !textList->empty()) textList->erase(textList->begin());
    textList->push_back(_word + "\n");
    ++logCount;
    Redraw();
}

void DebugWindow::Clear() {
    if (textList) textList->clear();
    mPane.clear();
    if (logText) logText->text.clear();
    logCount = 0;
    engine::Log::Info("로그 클리어");
}

void DebugWindow::Redraw() {
    mPane.clear();
    const auto& lines = *textList;
    for (size_t i = lines.size(); i-- > 0;) {
        const bool newest = i + 1 == lines.size();
        if (isExceptionError) {
            mPane += "<color=cyan>" + lines[i] + "</color>";
        } else if (newest) {
            mPane += "<color=red>" + lines[i] + "</color>";
        } else {
            mPane += lines[i];
        }
    }
    if (isExceptionError) isExceptionErrorPrint = true;
    if (logText) logText->text = mPane;
}
