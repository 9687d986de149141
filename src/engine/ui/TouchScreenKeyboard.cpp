/*
 * Keeps one shared keyboard object whose text callers poll while typed characters are fed into it.
 * Open stores it in Current() and turns system text input on, Process edits its text from Input,
 * and Finish records how it ended and turns text input off. An ended keyboard stays in Current()
 * until Open replaces it or CloseAll drops it, which is what lets SetActive(true) revive it.
 */
#include "engine/ui/TouchScreenKeyboard.h"
#include <SDL.h>
#include "engine/input/Input.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

std::shared_ptr<TouchScreenKeyboard>& Current() {
    static std::shared_ptr<TouchScreenKeyboard> k;
    return k;
}

void SystemTextInput(bool _on) {
    // Only a window has system text input; headless the scripted source types instead.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (_on) SDL_StartTextInput();
    else SDL_StopTextInput();
}

// Steps back over UTF-8 continuation bytes (10xxxxxx) so the whole character goes: in 61 C3 A9 the
// index moves from 2 to 1 and both last bytes are erased.
void PopLastChar(std::string& _s) {
    if (_s.empty()) return;
    size_t i = _s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(_s[i]) & 0xC0) == 0x80) --i;
    _s.erase(i);
}

} // namespace

int Utf8Length(const std::string& _s) {
    int n = 0;
    for (unsigned char c : _s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string Utf8Truncate(const std::string& _s, int _limit) {
    // Zero or less means no limit, not an empty result.
    if (_limit <= 0) return _s;
    int n = 0;
    for (size_t i = 0; i < _s.size(); ++i) {
        if ((static_cast<unsigned char>(_s[i]) & 0xC0) != 0x80) {
            // Cuts only where a new character starts: limit 1 on C3 A9 61 stops at index 2 and
            // keeps both bytes of the first character.
            if (n == _limit) return _s.substr(0, i);
            ++n;
        }
    }
    return _s;
}

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(const std::string& _text, TouchScreenKeyboardType _type,
                                                               int _limit) {
    auto& cur = Current();
    // Must come before SystemTextInput(true) below: Finish turns text input off, which would leave
    // the new keyboard without any.
    if (cur && cur->active()) cur->Finish(Status::LostFocus);
    auto k = std::make_shared<TouchScreenKeyboard>();
    k->characterLimit = _limit;
    k->type = _type;
    k->text = Utf8Truncate(_text, _limit);
    cur = k;
    SystemTextInput(true);
    return k;
}

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::current() { return Current(); }
bool TouchScreenKeyboard::visible() { return Current() && Current()->active(); }

void TouchScreenKeyboard::Process() {
    std::shared_ptr<TouchScreenKeyboard> k = Current();
    if (!k || !k->active()) return;
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // The back key closes the keyboard only; the game does not see it this frame.
        Input::ConsumeKeyDown(KeyCode::Escape);
        k->Finish(Status::Canceled);
        return;
    }
    if (Input::GetKeyDown(KeyCode::Backspace)) PopLastChar(k->text);
    for (unsigned char c : Input::inputString()) {
        // Bytes from 0x80 up pass, so multi-byte characters are assembled one byte at a time.
        if (c < 0x20 || c == 0x7F) continue;
        if (k->type == TouchScreenKeyboardType::NumberPad && !(c >= '0' && c <= '9')) continue;
        k->text.push_back(static_cast<char>(c));
    }
    k->text = Utf8Truncate(k->text, k->characterLimit);
    // Checked last, so characters typed in the same frame as Return are in the text before the
    // status becomes Done.
    if (Input::GetKeyDown(KeyCode::Return)) k->Finish(Status::Done);
}

void TouchScreenKeyboard::CloseAll() {
    if (visible()) Current()->Finish(Status::LostFocus);
    Current().reset();
}

void TouchScreenKeyboard::SetActive(bool _on) {
    if (!_on) {
        if (active()) Finish(Status::LostFocus);
        return;
    }
    if (active()) return;
    if (Current().get() != this) {
        // Another keyboard has been opened since; this one cannot come back.
        Log::Warning("TouchScreenKeyboard::SetActive(true) on a keyboard that is no longer the open one; ignored");
        return;
    }
    mStatus = Status::Visible;
    SystemTextInput(true);
}

void TouchScreenKeyboard::Finish(Status _status) {
    mStatus = _status;
    SystemTextInput(false);
}

} // namespace engine
