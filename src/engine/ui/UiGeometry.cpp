/*
 * Calculations behind UI layout and drawing: rectangles, canvas scale, fill outlines, grid cells
 * and rich text, each worked out from its arguments alone. LayoutChild is meant to run from the
 * parent down, since a child needs its parent's finished node; RectNode::Rect then gives the
 * scaled rectangle. Rects and fill shapes have y up, while grid offsets run down from the
 * container's top-left corner. ParseRichText uses ParseColorValue for its colour tags and collects
 * messages for unreadable ones instead of stopping.
 */
#include "engine/ui/UiGeometry.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace engine::ui {

// Rects that do not overlap give zero width or height, not a negative one: x ranges 0..10 and
// 20..30 give x = 20, w = 0.
RectF RectF::Intersect(const RectF& _a, const RectF& _b) {
    float x0 = std::max(_a.x, _b.x), y0 = std::max(_a.y, _b.y);
    float x1 = std::min(_a.xMax(), _b.xMax()), y1 = std::min(_a.yMax(), _b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

float CanvasScaleFactor(Vector2 _screen, Vector2 _reference, float _match) {
    // The logarithms below need positive ratios; a size that is not positive leaves the canvas
    // unscaled.
    if (_reference.x <= 0 || _reference.y <= 0 || _screen.x <= 0 || _screen.y <= 0) return 1.0f;
    const float m = std::clamp(_match, 0.0f, 1.0f);
    const float logW = std::log2(_screen.x / _reference.x);
    const float logH = std::log2(_screen.y / _reference.y);
    // Blending the logarithms gives a geometric mean: ratios 4 and 1 at match 0.5 become logs 2
    // and 0, so the factor is 2, where a plain average would give 2.5.
    return std::exp2(logW + (logH - logW) * m);
}

RectF RectNode::Rect() const {
    float w = size.x * scale.x, h = size.y * scale.y;
    // The origin is the pivot point, so the corner lies a pivot's share of the scaled size before
    // it. With origin 50, pivot 0, size 100 and scale -1, x is 50 and w is -100, which the
    // mirroring step turns into x = -50, w = 100.
    float x = origin.x - pivot.x * w, y = origin.y - pivot.y * h;
    // A negative scale mirrors the rect; keep it well-formed.
    if (w < 0) { x += w; w = -w; }
    if (h < 0) { y += h; h = -h; }
    return {x, y, w, h};
}

RectNode LayoutChild(const RectNode& _parent, const RectSpec& _c) {
    RectNode n;
    const Vector2 ps = _parent.size;
    // The span between the anchors takes its share of the parent and sizeDelta is added: a parent
    // 400 wide with anchors 0..1 and sizeDelta -20 gives 380. With equal anchors the share is zero
    // and sizeDelta is the size itself.
    n.size = {ps.x * (_c.anchorMax.x - _c.anchorMin.x) + _c.sizeDelta.x,
              ps.y * (_c.anchorMax.y - _c.anchorMin.y) + _c.sizeDelta.y};
    n.pivot = _c.pivot;
    // The anchor reference point, relative to the parent's pivot, unscaled.
    const float ax = -_parent.pivot.x * ps.x + ps.x * (_c.anchorMin.x + (_c.anchorMax.x - _c.anchorMin.x) * _c.pivot.x);
    const float ay = -_parent.pivot.y * ps.y + ps.y * (_c.anchorMin.y + (_c.anchorMax.y - _c.anchorMin.y) * _c.pivot.y);
    const Vector2 local{ax + _c.anchoredPosition.x, ay + _c.anchoredPosition.y};
    // Only the parent's scale moves the child's pivot. The child's own scale goes into n.scale, so
    // it acts around that pivot and reaches its children, while n.size stays unscaled.
    n.origin = {_parent.origin.x + _parent.scale.x * local.x, _parent.origin.y + _parent.scale.y * local.y};
    n.scale = {_parent.scale.x * _c.localScale.x, _parent.scale.y * _c.localScale.y};
    return n;
}

namespace {

constexpr float kPi = 3.14159265358979f;

// Point where a ray from the centre of the unit square meets its edge. The longer component is
// stretched to 0.5: 0 degrees gives (1, 0.5) and 45 degrees gives the corner (1, 1). The larger of
// |cos| and |sin| is at least about 0.707, so the division cannot hit zero; the clamp removes
// rounding overshoot.
Vector2 PerimeterPoint(float _deg) {
    const float r = _deg * kPi / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    const float t = 0.5f / std::max(std::fabs(c), std::fabs(s));
    return {std::clamp(0.5f + c * t, 0.0f, 1.0f), std::clamp(0.5f + s * t, 0.0f, 1.0f)};
}

} // namespace

FillShape ComputeFill(FillMethod _method, int _origin, float _amount, bool _clockwise) {
    FillShape f;
    // NaN and both infinities count as 0 and so give the empty shape; even positive infinity does
    // not mean full.
    const float a = std::isfinite(_amount) ? std::clamp(_amount, 0.0f, 1.0f) : 0.0f;
    if (a <= 0) return f;
    f.empty = false;
    if (_method == FillMethod::Horizontal || _method == FillMethod::Vertical) {
        float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
        if (_method == FillMethod::Horizontal) {
            // Origin 1 pins the far edge and moves the near one: amount 0.25 covers 0.75..1, while
            // any other origin covers 0..0.25.
            if (_origin == 1) x0 = 1 - a; else x1 = a;
        } else {
            if (_origin == 1) y0 = 1 - a; else y1 = a;
        }
        f.points = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        return f;
    }
    f.fan = true;
    // Start angles in degrees, counter-clockwise from the right, indexed by origin.
    static const float kStart[4] = {-90, 0, 90, 180};
    const float a0 = kStart[std::clamp(_origin, 0, 3)];
    const float sweep = a * 360.0f;
    const float dir = _clockwise ? -1.0f : 1.0f;
    const float a1 = a0 + dir * sweep;
    f.points.push_back({0.5f, 0.5f});
    f.points.push_back(PerimeterPoint(a0));
    // Corners of the square (45 + k * 90 degrees) strictly inside the sweep keep the outline on the edges.
    const float eps = 1e-3f;
    if (_clockwise) {
        // First corner angle at or below the start. From the top (90) clockwise with amount 0.5
        // the sweep ends at -90, so the corners at 45 and -45 are added: top right, then bottom
        // right.
        float c = std::floor((a0 - 45.0f) / 90.0f) * 90.0f + 45.0f;
        if (c >= a0 - eps) c -= 90.0f;
        for (; c > a1 + eps; c -= 90.0f) f.points.push_back(PerimeterPoint(c));
    } else {
        // The same upwards: from the bottom (-90) with amount 0.25 the sweep ends at 0, so only
        // the corner at -45 is added.
        float c = std::ceil((a0 - 45.0f) / 90.0f) * 90.0f + 45.0f;
        if (c <= a0 + eps) c += 90.0f;
        for (; c < a1 - eps; c += 90.0f) f.points.push_back(PerimeterPoint(c));
    }
    f.points.push_back(PerimeterPoint(a1));
    return f;
}

void GridDimensions(const GridSpec& _g, Vector2 _size, int _count, int& _cols, int& _rows) {
    const int count = std::max(_count, 0);
    auto fit = [](float _avail, float _cell, float _space) {
        const float step = _cell + _space;
        if (step <= 0) return 1;
        // n cells need only n - 1 gaps, so one gap is added to the space before dividing: 320 wide
        // with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small addition keeps rounding
        // error from losing a cell that fits exactly.
        return std::max(1, static_cast<int>(std::floor((_avail + _space + 0.001f) / step)));
    };
    // Rounds up so a partly filled line counts: 7 children in 3 columns need 3 rows, and no
    // children need 0.
    auto ceilDiv = [](int _a, int _b) { return _b <= 0 ? 0 : (_a + _b - 1) / _b; };
    switch (_g.constraint) {
    case GridConstraint::FixedColumnCount:
        _cols = std::max(1, _g.constraintCount);
        _rows = ceilDiv(count, _cols);
        break;
    case GridConstraint::FixedRowCount:
        _rows = std::max(1, _g.constraintCount);
        _cols = ceilDiv(count, _rows);
        break;
    case GridConstraint::Flexible:
        if (_g.startAxis == GridAxis::Horizontal) {
            _cols = fit(_size.x - _g.padLeft - _g.padRight, _g.cellSize.x, _g.spacing.x);
            _rows = ceilDiv(count, _cols);
        } else {
            _rows = fit(_size.y - _g.padTop - _g.padBottom, _g.cellSize.y, _g.spacing.y);
            _cols = ceilDiv(count, _rows);
        }
        break;
    }
}

std::vector<Vector2> GridCellOffsets(const GridSpec& _g, Vector2 _size, int _count) {
    std::vector<Vector2> out;
    if (_count <= 0) return out;
    int cols = 1, rows = 1;
    GridDimensions(_g, _size, _count, cols, rows);
    cols = std::max(cols, 1);
    rows = std::max(rows, 1);
    const bool horizontal = _g.startAxis == GridAxis::Horizontal;
    const int perMain = horizontal ? cols : rows;
    // Columns really occupied, not the capacity, because the mirrored corners below count back
    // from them. Two children in a row with room for five, starting UpperRight, take columns 1 and
    // 0, so the block stays at the left padding.
    const int usedX = horizontal ? std::min(cols, _count) : (_count + perMain - 1) / perMain;
    const int usedY = horizontal ? (_count + perMain - 1) / perMain : std::min(rows, _count);
    out.reserve(_count);
    for (int i = 0; i < _count; ++i) {
        int px = horizontal ? i % perMain : i / perMain;
        int py = horizontal ? i / perMain : i % perMain;
        if (_g.startCorner == GridCorner::UpperRight || _g.startCorner == GridCorner::LowerRight) px = usedX - 1 - px;
        if (_g.startCorner == GridCorner::LowerLeft || _g.startCorner == GridCorner::LowerRight) py = usedY - 1 - py;
        out.push_back({_g.padLeft + (_g.cellSize.x + _g.spacing.x) * px, _g.padTop + (_g.cellSize.y + _g.spacing.y) * py});
    }
    return out;
}

namespace {

// The caller must make sure that _at + 1 is inside the string; ParseColorValue does so by checking
// the length first. "a5" gives 10 * 16 + 5 = 165, or about 0.647. A bad digit leaves _out
// untouched.
bool HexByte(const std::string& _s, size_t _at, float& _out) {
    auto nib = [](char _c) -> int {
        if (_c >= '0' && _c <= '9') return _c - '0';
        if (_c >= 'a' && _c <= 'f') return _c - 'a' + 10;
        if (_c >= 'A' && _c <= 'F') return _c - 'A' + 10;
        return -1;
    };
    int hi = nib(_s[_at]), lo = nib(_s[_at + 1]);
    if (hi < 0 || lo < 0) return false;
    _out = static_cast<float>(hi * 16 + lo) / 255.0f;
    return true;
}

} // namespace

bool ParseColorValue(const std::string& _value, Color& _out) {
    std::string v = _value;
    // Strips one pair of matching quotes; the length check keeps a lone quote from serving as both
    // ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        if (v.size() != 7 && v.size() != 9) return false;
        // Filled separately so that a bad digit late in the value leaves _out unchanged.
        Color c;
        if (!HexByte(v, 1, c.r) || !HexByte(v, 3, c.g) || !HexByte(v, 5, c.b)) return false;
        c.a = 1;
        if (v.size() == 9 && !HexByte(v, 7, c.a)) return false;
        _out = c;
        return true;
    }
    static const std::pair<const char*, const char*> kNamed[] = {
        {"aqua", "#00ffff"},   {"black", "#000000"},     {"blue", "#0000ff"},   {"brown", "#a52a2a"},
        {"cyan", "#00ffff"},   {"darkblue", "#0000a0"},  {"fuchsia", "#ff00ff"}, {"green", "#008000"},
        {"grey", "#808080"},   {"gray", "#808080"},      {"lightblue", "#add8e6"}, {"lime", "#00ff00"},
        {"magenta", "#ff00ff"}, {"maroon", "#800000"},   {"navy", "#000080"},   {"olive", "#808000"},
        {"orange", "#ffa500"}, {"purple", "#800080"},    {"red", "#ff0000"},    {"silver", "#c0c0c0"},
        {"teal", "#008080"},   {"white", "#ffffff"},     {"yellow", "#ffff00"},
    };
    // Names match by exact case. Each table value starts with '#', so the recursion goes one level
    // deep.
    for (auto& [name, hex] : kNamed)
        if (v == name) return ParseColorValue(hex, _out);
    return false;
}

RichText ParseRichText(const std::string& _text) {
    RichText r;
    // (has a colour, colour): an unreadable colour pushes the enclosing one so </color> still balances.
    std::vector<std::pair<bool, Color>> colors;
    // A depth, not a flag: text inside nested <b> tags stays bold until as many </b> have been
    // read.
    int bold = 0;
    size_t spanStart = 0;
    // Ends the current span with the colour and boldness in force, so it must run before a tag
    // changes either. "a<color=red>b</color>" gives plain text "ab" with span 0..1 uncoloured and
    // 1..2 red. Neighbouring tags with no text between them add no empty span.
    auto closeSpan = [&] {
        if (r.plain.size() > spanStart) {
            TextSpan s;
            s.begin = spanStart;
            s.end = r.plain.size();
            s.hasColor = !colors.empty() && colors.back().first;
            if (s.hasColor) s.color = colors.back().second;
            s.bold = bold > 0;
            r.spans.push_back(s);
        }
        spanStart = r.plain.size();
    };
    size_t i = 0;
    while (i < _text.size()) {
        if (_text[i] == '<') {
            size_t close = _text.find('>', i + 1);
            if (close != std::string::npos) {
                const std::string tag = _text.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag.rfind("color=", 0) == 0) {
                    closeSpan();
                    Color c;
                    if (ParseColorValue(tag.substr(6), c)) {
                        colors.push_back({true, c});
                    } else {
                        r.errors.push_back("unreadable colour in <" + tag + ">");
                        colors.push_back(colors.empty() ? std::pair<bool, Color>{false, Color()} : colors.back());
                    }
                } else if (tag == "/color") {
                    closeSpan();
                    if (colors.empty()) r.errors.push_back("</color> without an opening tag");
                    else colors.pop_back();
                } else if (tag == "b") {
                    closeSpan();
                    ++bold;
                } else if (tag == "/b") {
                    closeSpan();
                    if (bold > 0) --bold;
                } else if (tag == "i" || tag == "/i" || tag == "/size" || tag.rfind("size=", 0) == 0) {
                    // Italics and sizes are not drawn; the tags only must not show.
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only this one character is copied, even when it opens an unknown tag, so scanning
        // resumes just inside it: in "<x<b>" the "<x" stays as text and <b> is still recognised.
        r.plain.push_back(_text[i]);
        ++i;
    }
    // Covers the text after the last tag; a colour left open runs to the end.
    closeSpan();
    return r;
}

} // namespace engine::ui
