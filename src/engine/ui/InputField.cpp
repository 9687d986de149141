/*
 * Keeps a text field and the on-screen keyboard in step while the field is focused. Activation
 * opens the keyboard and lists the field; PollFocused then updates each listed field and drops
 * those that have ended. Closing, whether by the keyboard, by a call or by disabling, goes through
 * EndEdit.
 */
#include "engine/ui/InputField.h"
#include <algorithm>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
std::vector<Ref<InputField>>& Focused() {
    static std::vector<Ref<InputField>> f;
    return f;
}
} // namespace

void InputField::SetText(const std::string& _text) {
    std::string t = Utf8Truncate(_text, characterLimit);
    // Written even when the field's text is unchanged, so characters typed past the limit vanish
    // from the keyboard too.
    if (mFocused && mKeyboard) mKeyboard->text = t;
    if (t == mText) return;
    mText = std::move(t);
    onValueChanged.Invoke(mText);
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || mFocused) return;
    mFocused = true;
    mDone = false;
    mBeforeEdit = mText;
    mKeyboard = TouchScreenKeyboard::Open(mText, keyboardType, characterLimit);
    Focused().push_back(Ref<InputField>(this));
}

void InputField::DeactivateInputField() {
    if (!mFocused) return;
    if (mKeyboard && mKeyboard->active()) mKeyboard->SetActive(false);
    EndEdit(false);
}

void InputField::OnDisable() { DeactivateInputField(); }

std::string InputField::keyboardText() const { return mFocused && mKeyboard ? mKeyboard->text : mText; }

void InputField::Update() {
    if (!mFocused || !mKeyboard) return;
    // Text is taken before the status is looked at, so typing that arrives together with Done is
    // kept.
    if (mKeyboard->text != mText) SetText(mKeyboard->text);
    switch (mKeyboard->status()) {
    case TouchScreenKeyboard::Status::Visible: break;
    case TouchScreenKeyboard::Status::Done:
    case TouchScreenKeyboard::Status::LostFocus: EndEdit(false); break;
    case TouchScreenKeyboard::Status::Canceled: EndEdit(true); break;
    }
}

void InputField::PollFocused() {
    // Iterates a copy, since a handler run by Update may focus another field and grow the list.
    auto snapshot = Focused();
    for (auto& r : snapshot)
        if (InputField* f = r.get()) f->Update();
    std::erase_if(Focused(), [](const Ref<InputField>& _r) { return !_r || !_r->mFocused; });
}

void InputField::EndEdit(bool _restore) {
    if (_restore) {
        // Unfocused first, so SetText does not write the restored text back to the keyboard.
        mFocused = false;
        SetText(mBeforeEdit);
    }
    mFocused = false;
    mDone = true;
    onEndEdit.Invoke(mText);
}

void InputField::ApplyVisuals() {
    if (Text* t = textComponent.get()) t->text = mText;
    if (Graphic* p = placeholder.get()) {
        const bool show = mText.empty();
        if (p->enabled() != show) p->SetEnabled(show);
    }
}

} // namespace engine
