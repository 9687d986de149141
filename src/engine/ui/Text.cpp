#include "engine/ui/Text.h"
#include <algorithm>
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/render/Fonts.h"
#include "engine/util/Log.h"

namespace engine {

PrintedDecimal::PrintedDecimal(float _value, int _decimals) {
    mNan = std::isnan(_value);
    mNegative = std::signbit(_value);
    if (mNan) return;
    // A float times at most 10^4 is exact in a double, and nearbyint rounds half to even as printing does.
    double scale = 1;
    for (int i = 0; i < _decimals; ++i)
        scale *= 10;
    mScaled = std::nearbyint(static_cast<double>(_value) * scale);
}

std::vector<Text::Range> Text::BreakLines(float _px, float _widthPx) const {
    std::vector<Range> out;
    const std::string& plain = mRich.plain;
    size_t start = 0;
    while (start <= plain.size()) {
        size_t nl = plain.find('\n', start);
        size_t end = nl == std::string::npos ? plain.size() : nl;
        size_t paraEnd = end;
        if (paraEnd > start && plain[paraEnd - 1] == '\r') --paraEnd;
        const std::string para = plain.substr(start, paraEnd - start);
        if (horizontalOverflow == HorizontalWrapMode::Overflow || para.empty()) {
            out.push_back({start, paraEnd});
        } else {
            // Lines come back as text; find each in the paragraph to keep its colour spans.
            size_t cursor = 0;
            for (const std::string& line : Fonts::WrapLines(para, fontKey, _px, _widthPx)) {
                size_t at = line.empty() ? std::string::npos : para.find(line, cursor);
                if (at == std::string::npos) at = cursor;
                const size_t stop = std::min(para.size(), at + line.size());
                out.push_back({start + at, start + stop});
                cursor = stop;
            }
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

void Text::Relayout(float _unit, float _widthPx, float _heightPx) {
    int size = fontSize;
    if (resizeTextForBestFit) {
        // Largest size whose lines fit the rect.
        int lo = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize));
        int hi = std::max(lo, resizeTextMaxSize);
        // Whether the lines at size _s fit; _over gets how far they overfill the rect where they do not.
        auto fits = [&](int _s, float& _over) {
            const float px = _s * _unit;
            const auto lines = BreakLines(px, _widthPx);
            const float lh = Fonts::LineHeight(fontKey, px) * lineSpacing;
            if (lines.size() * lh > _heightPx + 0.5f) {
                // wrapped lines change in number with the size: no telling by how much it is too big
                _over = lines.size() == 1 ? lh / (_heightPx + 0.5f) : 0;
                return false;
            }
            // A single word wider than the rect is not broken, so widths are checked too.
            for (const Range& r : lines) {
                const float w = Fonts::Measure(mRich.plain.substr(r.begin, r.end - r.begin), fontKey, px).x;
                if (w > _widthPx + 0.5f) {
                    _over = w / (_widthPx + 0.5f);
                    return false;
                }
            }
            return true;
        };
        // Every size tried opens and hints the font at one more size, so few are tried. Most captions fit at their
        // largest size. Otherwise text grows about in step with its size, so the size that would just fill the rect
        // is tried next, then its neighbour on the far side; halving finds the answer where that guess was off (or
        // where there is none).
        size = lo;
        float over = 1;
        if (fits(hi, over)) {
            size = hi;
            lo = hi + 1;
        } else {
            hi -= 1;
        }
        const int guess = over > 1 ? static_cast<int>(std::floor((hi + 1) / over)) : hi;
        bool guided = over > 1;
        int neighbour = 0; // the probe after the guess: 1 above it, -1 below it
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            if (guided)
                mid = std::clamp(guess, lo, hi);
            else if (neighbour > 0)
                mid = lo;
            else if (neighbour < 0)
                mid = hi;
            const bool first = guided;
            guided = false;
            float unused = 1;
            if (fits(mid, unused)) {
                size = mid;
                lo = mid + 1;
                neighbour = first ? 1 : 0;
            } else {
                hi = mid - 1;
                neighbour = first ? -1 : 0;
            }
        }
    }
    if (size <= 0) {
        Log::Warning("Text '" + (gameObject() ? gameObject()->name : std::string()) + "': font size " +
                     std::to_string(size) + " is not drawable; using 14");
        size = 14;
    }
    mRenderedSize = size;
    mPixelSize = size * _unit;
    std::vector<Range> lines = BreakLines(mPixelSize, _widthPx);
    const float lh = Fonts::LineHeight(fontKey, mPixelSize) * lineSpacing;
    if (verticalOverflow == VerticalWrapMode::Truncate && lh > 0) {
        // Lines past the rect's bottom are cut, but the first line always shows.
        size_t keep = static_cast<size_t>(std::floor((_heightPx + 0.5f) / lh));
        keep = std::max<size_t>(keep, 1);
        if (lines.size() > keep) lines.resize(keep);
    }
    mLines.clear();
    mRuns.clear();
    const int v = static_cast<int>(alignment) / 3, h = static_cast<int>(alignment) % 3;
    const float total = lines.size() * lh;
    const float top = v == 0 ? 0 : v == 1 ? (_heightPx - total) * 0.5f : _heightPx - total;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Range& r = lines[i];
        mLines.push_back(mRich.plain.substr(r.begin, r.end - r.begin));
        const float lineW = Fonts::Measure(mLines.back(), fontKey, mPixelSize).x;
        float x = h == 0 ? 0 : h == 1 ? (_widthPx - lineW) * 0.5f : _widthPx - lineW;
        const float y = top + i * lh;
        for (size_t si = 0; si < mRich.spans.size(); ++si) {
            const ui::TextSpan& s = mRich.spans[si];
            const size_t b = std::max(r.begin, s.begin), e = std::min(r.end, s.end);
            if (b >= e) continue;
            Run run;
            run.text = mRich.plain.substr(b, e - b);
            // a run that is the whole line is the text just measured
            run.w = b == r.begin && e == r.end ? lineW : Fonts::Measure(run.text, fontKey, mPixelSize).x;
            run.x = x;
            run.y = y;
            run.h = lh;
            run.span = static_cast<int>(si);
            x += run.w;
            mRuns.push_back(std::move(run));
        }
    }
}

void Text::EmitDraw(const UiDrawContext& _ctx, std::vector<DrawItem>& _out) {
    if (!mParsed || mParsedFrom != text || mParsedRich != supportRichText) {
        mParsed = true;
        mParsedFrom = text;
        mParsedRich = supportRichText;
        if (supportRichText) {
            mRich = ui::ParseRichText(text);
            for (const std::string& e : mRich.errors)
                Log::Warning("Text '" + (gameObject() ? gameObject()->name : std::string()) + "': " + e);
        } else {
            mRich = ui::RichText{};
            mRich.plain = text;
            mRich.spans.push_back({0, text.size(), false, Color(), false});
        }
        mLaidOut = false;
    }
    const float unit = _ctx.pixelScale.y;
    const Color base = EffectiveColor(_ctx.pass);
    if (unit <= 0 || base.a <= 0 || mRich.plain.empty()) return;
    const ui::RectF r = _ctx.screenRect;
    // Most texts stand still frame after frame; a popping one only relayouts when a size changed in its key's digits.
    LayoutKey key{fontSize,
                  resizeTextMinSize,
                  resizeTextMaxSize,
                  static_cast<int>(horizontalOverflow),
                  static_cast<int>(verticalOverflow),
                  static_cast<int>(alignment),
                  resizeTextForBestFit,
                  PrintedDecimal(r.w, 2),
                  PrintedDecimal(r.h, 2),
                  PrintedDecimal(unit, 4),
                  PrintedDecimal(lineSpacing, 3)};
    if (!mLaidOut || !(key == mLayoutKey) || mLayoutFont != fontKey) {
        Relayout(unit, r.w, r.h);
        mLayoutKey = key;
        mLayoutFont = fontKey;
        mLaidOut = true;
    }
    const float left = r.x, top = static_cast<float>(Screen::height) - r.yMax();
    for (const Run& run : mRuns) {
        // filled where it stays in the list: the item is big
        DrawItem& item = _out.emplace_back();
        DrawItem::TextPart& part = item.MakeText();
        part.utf8 = run.text;
        part.fontKey = fontKey;
        part.fontSize = mPixelSize;
        const ui::TextSpan& s = mRich.spans[run.span];
        item.color = s.hasColor ? Color(s.color.r, s.color.g, s.color.b, s.color.a * base.a) : base;
        part.alignH = 0;
        part.alignV = 0;
        part.wrap = false;
        part.rect[0] = left + run.x;
        part.rect[1] = top + run.y;
        part.rect[2] = run.w;
        part.rect[3] = run.h;
        _ctx.Stamp(item);
    }
}

} // namespace engine
