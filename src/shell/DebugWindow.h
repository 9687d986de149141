#pragma once
#include <optional>
#include <string>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The hidden developer panel of a scene controller: a short pane of the latest log lines.
class DebugWindow : public engine::Behaviour {
public:
    ~DebugWindow() override;

    engine::Ref<engine::Text> logText;
    // Absent: the panel takes no lines.
    std::optional<std::vector<std::string>> textList = std::vector<std::string>{};
    bool isExceptionError = false;
    bool isExceptionErrorPrint = false;
    int logCount = 0;

    // Keeps at most 11 lines and redraws the pane newest line first.
    void Write(const std::string& _word);
    void Clear();
    // The pane's text as last drawn (also without a text widget).
    const std::string& paneText() const { return mPane; }

private:
    void Redraw();
    std::string mPane;
};
