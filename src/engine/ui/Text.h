#pragma once
#include <string>
#include <vector>
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                        LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A label: UTF-8 text in the font of a language, laid out in the rect with line breaks ("\n" and, with
// Wrap, at the rect's width). Rich-text tags <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>, <b>, <i>
// and <size> are read (colours drawn, the others only hidden). Each run of one colour on one line becomes
// one text draw item.
// A float as it reads printed with a fixed number of decimals ("%.2f"): two are equal exactly when their
// printed texts are. Layout is redone only when a size moved by a printed digit; this tells so without printing.
struct PrintedDecimal {
    PrintedDecimal() = default;
    PrintedDecimal(float _value, int _decimals);
    bool operator==(const PrintedDecimal&) const = default;

private:
    double mScaled = 0; // the value times 10^decimals, rounded as printing rounds (0 for NaN)
    bool mNegative = false, mNan = false;
};

class Text : public Cloneable<Text, Graphic> {
public:
    std::string text;
    std::string fontKey;  // "kr", "eng", "jp", "chi", "rus", "tai", "ger"; empty = default
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    bool supportRichText = true;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    Text() { raycastTarget = false; }

    // Lines and font size (canvas units) of the latest layout; best fit may have shrunk the size.
    const std::vector<std::string>& lines() const { return mLines; }
    int renderedFontSize() const { return mRenderedSize; }

    void EmitDraw(const UiDrawContext& _ctx, std::vector<DrawItem>& _out) override;
    bool DrawsNothing(long _pass) const override { return text.empty() || EffectiveColor(_pass).a <= 0; }

private:
    struct Range {
        size_t begin = 0, end = 0;  // byte range of the plain text
    };
    // One colour run of one line, placed relative to the rect's top-left corner (pixels, y down).
    struct Run {
        std::string text;
        float x = 0, y = 0, w = 0, h = 0;
        int span = -1;
    };
    std::vector<Range> BreakLines(float _pixelSize, float _widthPx) const;
    void Relayout(float _unit, float _widthPx, float _heightPx);

    // What the layout was made from, sizes as far as they are told apart: while it is the same, so is the layout.
    struct LayoutKey {
        int fontSize = 0, minSize = 0, maxSize = 0, hOverflow = 0, vOverflow = 0, alignment = 0;
        bool bestFit = false;
        PrintedDecimal w, h, unit, lineSpacing;
        bool operator==(const LayoutKey&) const = default;
    };
    LayoutKey mLayoutKey;
    std::string mLayoutFont;
    bool mLaidOut = false;
    ui::RichText mRich;
    std::string mParsedFrom;
    bool mParsedRich = false;
    bool mParsed = false;
    std::vector<std::string> mLines;
    std::vector<Run> mRuns;
    int mRenderedSize = 0;
    float mPixelSize = 0;
};

} // namespace engine
