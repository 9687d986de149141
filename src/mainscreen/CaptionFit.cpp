#include "mainscreen/CaptionFit.h"
#include <sstream>
#include "engine/core/GameObject.h"
#include "engine/render/Fonts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

CaptionFit::~CaptionFit() = default;

int CaptionFit::FitSize(const std::string& _text, const std::string& _fontKey, float _width, int _minSize,
                        int _maxSize) {
    // Japanese and Chinese break between any two characters: their lines never cut a word
    if (_fontKey == "jp" || _fontKey == "chi") return _maxSize;
    std::string text = _text;
    for (char& c : text)
        if (c == '\n') c = ' ';
    std::istringstream words(text);
    std::string word;
    int size = _maxSize;
    while (words >> word)
        while (size > _minSize && engine::Fonts::Measure(word, _fontKey, static_cast<float>(size)).x > _width)
            --size;
    return size;
}

void CaptionFit::LateUpdate() {
    engine::Text* t = caption.get();
    if (!t || (t->text == mFitted && t->fontKey == mFittedFont)) return;
    mFitted = t->text;
    mFittedFont = t->fontKey;
    const auto* rt = t->gameObject()->GetComponent<engine::RectTransform>();
    if (!rt) return;
    const float width = rt->sizeDelta.x;
    int size = FitSize(t->text, t->fontKey, width, t->resizeTextMinSize, maxSize);
    // Korean lines may break inside a word: a caption too wide for one line breaks at its spaces instead
    if (t->fontKey == "kr" && t->text.find('\n') == std::string::npos && t->text.find(' ') != std::string::npos &&
        engine::Fonts::Measure(t->text, t->fontKey, static_cast<float>(size)).x > width) {
        std::string split = t->text;
        for (char& c : split)
            if (c == ' ') c = '\n';
        t->text = mFitted = split;
    }
    // a compound too long for its line is better split after its hyphen than shrunk to a speck
    if (size < kHyphenBreakBelow && t->text.find('-') != std::string::npos && t->text.find('\n') == std::string::npos) {
        std::string split;
        for (char c : t->text) {
            split += c;
            if (c == '-') split += '\n';
        }
        const int splitSize = FitSize(split, t->fontKey, width, t->resizeTextMinSize, maxSize);
        if (splitSize > size) {
            t->text = mFitted = split;
            size = splitSize;
        }
    }
    t->resizeTextMaxSize = size;
}
