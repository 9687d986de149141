#pragma once
#include <memory>
#include <string>

namespace engine {

enum class TouchScreenKeyboardType { Default, ASCIICapable, NumberPad, EmailAddress };

// The on-screen text keyboard. One is open at a time: in the window it takes the system's text input
// (typed characters, Backspace; Return reports done, Escape cancels and is not seen as the back key), and
// headless the scripted source types into it through the same path. Poll status() (or done()) and text.
class TouchScreenKeyboard {
public:
    enum class Status { Visible, Done, Canceled, LostFocus };

    // Opens a keyboard starting with _text; an open one loses focus.
    static std::shared_ptr<TouchScreenKeyboard> Open(const std::string& _text,
                                                     TouchScreenKeyboardType _type = TouchScreenKeyboardType::Default,
                                                     int _characterLimit = 0);
    static std::shared_ptr<TouchScreenKeyboard> current();
    static bool visible();
    // Input phase: feeds this frame's typing to the open keyboard.
    static void Process();
    static void CloseAll();

    std::string text;
    int characterLimit = 0;  // 0 = none; counted in characters, not bytes
    TouchScreenKeyboardType type = TouchScreenKeyboardType::Default;

    Status status() const { return mStatus; }
    bool done() const { return mStatus == Status::Done; }
    bool wasCanceled() const { return mStatus == Status::Canceled; }
    bool active() const { return mStatus == Status::Visible; }
    void SetActive(bool _on);

private:
    void Finish(Status _status);
    Status mStatus = Status::Visible;
};

// Characters (UTF-8 code points) in _s, and _s cut to at most _limit of them.
int Utf8Length(const std::string& _s);
std::string Utf8Truncate(const std::string& _s, int _limit);

} // namespace engine
