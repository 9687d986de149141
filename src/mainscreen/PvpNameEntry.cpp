/*
 * Lets the player type a PvP name and stores a cleaned copy of it in the save record. While the
 * keyboard is open the field mirrors it, and _inputName receives the raw text when typing is done
 * or the name is applied. Cleaning happens at the confirm button: UTF-8 is decoded into code
 * points, filtered and cut as whole characters, then encoded again. The record's pvpIDPopupWindow
 * flag keeps the entry from showing once a name was confirmed, and mEdit overrides that until the
 * entry is next hidden.
 */
#include "mainscreen/PvpNameEntry.h"
#include <cstdint>
#include <vector>
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchScreenKeyboard.h"
#include "hub/DataManager.h"
#include "save/SavePlayerData.h"

namespace {

// The code points of a UTF-8 text; a broken sequence is dropped byte by byte.
std::vector<uint32_t> Decode(const std::string& _s) {
    std::vector<uint32_t> out;
    size_t i = 0;
    while (i < _s.size()) {
        const auto c = static_cast<unsigned char>(_s[i]);
        // The high bits of the lead byte give the sequence length; 0 marks a byte that cannot
        // start one, such as a stray continuation byte. The bytes E3 81 82 have length 3 and yield
        // 0x3042.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + static_cast<size_t>(len) > _s.size()) {
            ++i;
            continue;
        }
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1Fu) : len == 3 ? (c & 0x0Fu) : (c & 0x07u);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(_s[i + static_cast<size_t>(k)]);
            if ((cc >> 6) != 0x2) ok = false;
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        const uint32_t minOf[] = {0, 0, 0x80, 0x800, 0x10000};
        // Overlong forms are refused (C0 80 would give 0, below the 0x80 a two-byte form must
        // reach), as are surrogates and values past the end of Unicode. Skipping one byte instead
        // of len lets a valid character that starts inside the broken sequence still be read.
        if (!ok || cp < minOf[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

// There is no range check here: it relies on code points that Decode has already accepted.
void Encode(uint32_t _cp, std::string& _out) {
    if (_cp < 0x80) {
        _out.push_back(static_cast<char>(_cp));
    } else if (_cp < 0x800) {
        _out.push_back(static_cast<char>(0xC0 | (_cp >> 6)));
        _out.push_back(static_cast<char>(0x80 | (_cp & 0x3F)));
    } else if (_cp < 0x10000) {
        _out.push_back(static_cast<char>(0xE0 | (_cp >> 12)));
        _out.push_back(static_cast<char>(0x80 | ((_cp >> 6) & 0x3F)));
        _out.push_back(static_cast<char>(0x80 | (_cp & 0x3F)));
    } else {
        _out.push_back(static_cast<char>(0xF0 | (_cp >> 18)));
        _out.push_back(static_cast<char>(0x80 | ((_cp >> 12) & 0x3F)));
        _out.push_back(static_cast<char>(0x80 | ((_cp >> 6) & 0x3F)));
        _out.push_back(static_cast<char>(0x80 | (_cp & 0x3F)));
    }
}

bool IsControl(uint32_t _cp) {
    // C0, DEL, C1, and the invisible marks that reorder or hide text
    return _cp < 0x20 || (_cp >= 0x7F && _cp <= 0x9F) || (_cp >= 0x200B && _cp <= 0x200F) ||
           (_cp >= 0x202A && _cp <= 0x202E) || (_cp >= 0x2066 && _cp <= 0x2069) || _cp == 0xFEFF;
}

bool IsSpace(uint32_t _cp) { return _cp == ' ' || _cp == 0xA0 || _cp == 0x3000 || (_cp >= 0x2000 && _cp <= 0x200A); }

} // namespace

std::string BattleRatingName::CleanName(const std::string& _typed) {
    std::vector<uint32_t> cps;
    for (uint32_t cp : Decode(_typed)) {
        if (IsControl(cp)) continue;
        // tabs and other spaces read as one plain space
        cps.push_back(IsSpace(cp) ? ' ' : cp);
    }
    // markup: every <...> is dropped whole, and a bracket left alone is dropped too
    std::vector<uint32_t> plain;
    for (size_t i = 0; i < cps.size(); ++i) {
        if (cps[i] == '<') {
            // The search stops at another opening bracket, so of two in a row the first is dropped
            // alone and the second takes everything up to its closing bracket. If none closes it,
            // just the bracket goes and the text after it stays.
            size_t close = i + 1;
            while (close < cps.size() && cps[close] != '>' && cps[close] != '<')
                ++close;
            if (close < cps.size() && cps[close] == '>') i = close;
            continue;
        }
        if (cps[i] == '>') continue;
        plain.push_back(cps[i]);
    }
    auto trim = [](std::vector<uint32_t>& _v) {
        while (!_v.empty() && _v.back() == ' ')
            _v.pop_back();
        size_t lead = 0;
        while (lead < _v.size() && _v[lead] == ' ')
            ++lead;
        _v.erase(_v.begin(), _v.begin() + static_cast<std::ptrdiff_t>(lead));
    };
    trim(plain);
    if (plain.size() > static_cast<size_t>(kMaxNameLength)) plain.resize(kMaxNameLength);
    // The cut can leave a new space at the end: 15 letters, a space and another letter are cut to
    // 16 code points ending in that space, and 15 are stored.
    trim(plain);
    std::string out;
    for (uint32_t cp : plain)
        Encode(cp, out);
    return out;
}

void BattleRatingName::OnEnable() {
    DataManager* hub = DataManager::IsAble() ? DataManager::Instance() : nullptr;
    if (!hub) return;
    if (hub->savePlayerData && hub->savePlayerData->pvpIDPopupWindow && !mEdit) {
        gameObject()->SetActive(false);
        return;
    }
    if (engine::Text* t = defaultText.get()) {
        t->text = hub->GetLocalStringData(116).word;
        t->gameObject()->SetActive(true);
    }
    if (engine::Text* t = inputText.get()) t->gameObject()->SetActive(false);
}

void BattleRatingName::OpenForEdit() {
    // Must be set before activating, because OnEnable reads it and would hide the entry again once
    // a name was confirmed.
    mEdit = true;
    if (gameObject()->activeSelf()) return;
    gameObject()->SetActive(true);
}

void BattleRatingName::OnDisable() {
    mEdit = false;
    // Text still in the keyboard is discarded here, which is why ButtonDownApply reads it before
    // hiding the entry.
    if (keyboard && keyboard->active()) keyboard->SetActive(false);
    keyboard.reset();
}

void BattleRatingName::ButtonDownText() {
    keyboard = engine::TouchScreenKeyboard::Open(_inputName, engine::TouchScreenKeyboardType::Default);
    if (engine::Text* t = defaultText.get()) t->gameObject()->SetActive(false);
    if (engine::Text* t = inputText.get()) {
        t->text = _inputName;
        t->gameObject()->SetActive(true);
    }
}

void BattleRatingName::Update() {
    if (!keyboard) return;
    engine::Text* shown = inputText.get();
    // Taking the text also drops the keyboard, so the field shows _inputName below and later
    // frames return at the top.
    if (keyboard->done()) {
        _inputName = keyboard->text;
        keyboard.reset();
    } else if (!keyboard->active()) {
        // cancelled: the name typed before stays
        keyboard.reset();
        if (shown) shown->text = _inputName;
        return;
    }
    // the field shows the typing as it goes; the text is the player's, never markup
    if (shown) shown->text = keyboard ? keyboard->text : _inputName;
}

void BattleRatingName::ButtonDownApply() {
    DataManager* hub = DataManager::IsAble() ? DataManager::Instance() : nullptr;
    SavePlayerData* record = hub ? hub->savePlayerData.get() : nullptr;
    if (!record) return;
    // a keyboard still open gives what it holds, as if done were pressed
    if (keyboard && keyboard->active()) _inputName = keyboard->text;
    record->playerName = CleanName(_inputName);
    // Set even when cleaning left nothing, so an empty name also stops the entry from opening by
    // itself.
    record->pvpIDPopupWindow = true;
    record->Save();
    gameObject()->SetActive(false);
    if (onApplied) onApplied();
}
