#include <gtest/gtest.h>
#include <SDL2/SDL_ttf.h>
#include "engine/render/Fonts.h"
#include "engine/render/sdl/FontHandles.h"

using namespace engine;

TEST(Fonts, EachLanguageFindsItsNotoFace) {
    struct Case {
        const char* key;
        const char* fileHas;
    } cases[] = {{"kr", "NotoSansCJK"}, {"jp", "NotoSansCJK"}, {"chi", "NotoSansCJK"}, {"tai", "NotoSansThai"},
                 {"eng", "NotoSans-"},  {"rus", "NotoSans-"},  {"ger", "NotoSans-"},   {"", "NotoSans-"}};
    for (const Case& c : cases)
        EXPECT_NE(Fonts::FontFileFor(c.key).find(c.fileHas), std::string::npos)
            << c.key << " -> " << Fonts::FontFileFor(c.key);
}

TEST(Fonts, MeasureGrowsWithTextAndSize) {
    Vector2 a = Fonts::Measure("Attack", "eng", 24);
    Vector2 b = Fonts::Measure("Attack Attack", "eng", 24);
    Vector2 c = Fonts::Measure("Attack", "eng", 48);
    EXPECT_GT(a.x, 0);
    EXPECT_GT(b.x, a.x * 1.8f);
    EXPECT_GT(c.x, a.x * 1.8f);
    EXPECT_GT(Fonts::LineHeight("eng", 48), Fonts::LineHeight("eng", 24));
    EXPECT_GT(Fonts::Measure("공격력", "kr", 24).x, 0);
    // a Korean text asked in the Latin font still measures with a face that has the glyphs
    EXPECT_NEAR(Fonts::Measure("공격력", "eng", 24).x, Fonts::Measure("공격력", "kr", 24).x, 1.0f);
}

TEST(Fonts, WrapBreaksWhereEachScriptAllows) {
    float w = Fonts::Measure("Merge two", "eng", 24).x + 2;
    struct Case {
        const char* what;
        const char* text;
        const char* key;
        float maxWidth;
        std::vector<std::string> lines;
    } cases[] = {
        {"latin at spaces", "Merge two soldiers", "eng", w, {"Merge two", "soldiers"}},
        {"explicit newline", "a\nb", "eng", 1000, {"a", "b"}},
        {"no width keeps lines", "one two\nthree", "eng", 0, {"one two", "three"}},
        {"empty text is one empty line", "", "eng", 100, {""}},
        {"blanks opening a text stay", "  11 pcs", "eng", 1000, {"  11 pcs"}},
        {"blanks a break leaves go", "Merge two  soldiers", "eng", w, {"Merge two", "soldiers"}},
        {"blanks opening a later paragraph stay", "a\n  b", "eng", 1000, {"a", "  b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fonts::WrapLines(c.text, c.key, 24, c.maxWidth), c.lines) << c.what;

    // CJK: no spaces, still wraps, and every line fits
    std::string jp = "ユニットを合成して強くしよう";
    float jpMax = Fonts::Measure("ユニットを", "jp", 24).x + 1;
    auto jpLines = Fonts::WrapLines(jp, "jp", 24, jpMax);
    EXPECT_GE(jpLines.size(), 3u);
    std::string joined;
    for (auto& l : jpLines) {
        EXPECT_LE(Fonts::Measure(l, "jp", 24).x, jpMax) << l;
        joined += l;
    }
    EXPECT_EQ(joined, jp);

    // Thai: breaks between characters but never strands a vowel or tone mark at a line start
    std::string thai = "ผสานทหารสองคนเข้าด้วยกัน";
    auto thaiLines = Fonts::WrapLines(thai, "tai", 24, Fonts::Measure("ผสาน", "tai", 24).x + 1);
    EXPECT_GE(thaiLines.size(), 2u);
    std::string thaiJoined;
    for (auto& l : thaiLines) {
        ASSERT_GE(l.size(), 3u);
        // U+0E31 and U+0E34..U+0E3A, U+0E47..U+0E4E are marks: e0 b8 b1, e0 b8 b4..ba, e0 b9 87..8e
        unsigned char b1 = l[1], b2 = l[2];
        bool mark =
            (b1 == 0xb8 && (b2 == 0xb1 || (b2 >= 0xb4 && b2 <= 0xba))) || (b1 == 0xb9 && b2 >= 0x87 && b2 <= 0x8e);
        EXPECT_FALSE(mark) << l;
        thaiJoined += l;
    }
    EXPECT_EQ(thaiJoined, thai);

    // a word longer than the line is cut rather than overflowing
    auto cut = Fonts::WrapLines("Supercalifragilistic", "eng", 24, Fonts::Measure("Super", "eng", 24).x + 1);
    EXPECT_GE(cut.size(), 3u);
}

// Where a line may not break in Korean, Japanese and Chinese. Each width holds four wide characters, so the
// natural break falls after the fourth; the rules move it.
TEST(Fonts, WrapKeepsEastAsianLinesReadable) {
    auto four = [](const char* _key) { return Fonts::Measure("\u3042\u3044\u3046\u3048", _key, 24).x + 1; };
    struct Case {
        const char* what;
        std::string text;
        const char* key;
        float maxWidth;
        std::vector<std::string> lines;
    };
    std::vector<Case> cases = {
        {"korean breaks at the space, not inside a word",
         "\uac8c\uc784\uc774 \uace7 \uc2dc\uc791\ub429\ub2c8\ub2e4.",
         "kr",
         Fonts::Measure("\uac8c\uc784\uc774 \uace7 \uc2dc\uc791\ub429", "kr", 24).x + 1,
         {"\uac8c\uc784\uc774 \uace7", "\uc2dc\uc791\ub429\ub2c8\ub2e4."}},
        {"a korean word wider than the line is still cut",
         "\uac8c\uc784\uc774\uacf5\uc2dc\uc791",
         "kr",
         Fonts::Measure("\uac8c\uc784\uc774", "kr", 24).x + 1,
         {"\uac8c\uc784\uc774", "\uacf5\uc2dc\uc791"}},
        {"a last line of two characters takes one more (japanese)",
         "\u3042\u3044\u3046\u3048\u304a\u304b",
         "jp",
         four("jp"),
         {"\u3042\u3044\u3046", "\u3048\u304a\u304b"}},
        {"a last line of one character takes one more (chinese)",
         "\u5f00\u59cb\u6e38\u620f\u5427",
         "chi",
         four("chi"),
         {"\u5f00\u59cb\u6e38", "\u620f\u5427"}},
        {"a latin last word stays alone",
         "Merge two a",
         "eng",
         Fonts::Measure("Merge two", "eng", 24).x + 2,
         {"Merge two", "a"}},
        {"a text on one line is left alone", "\u3042\u3044", "jp", four("jp"), {"\u3042\u3044"}},
    };
    // none of these starts a line: "\u3042\u3044\u3046\u3048 X \u304a" breaks before the character ahead of X
    for (const char* x :
         {"\u3041", "\u3043", "\u3045", "\u3047", "\u3049", "\u3063", "\u3083", "\u3085", "\u3087", "\u308e", "\u30a1",
          "\u30a3", "\u30a5", "\u30a7", "\u30a9", "\u30c3", "\u30e3", "\u30e5", "\u30e7", "\u30ee", "\u30f5", "\u30f6",
          "\u30fc", "\uff09", "\u300d", "\u300f", "\u3011", "\u3015", "\u3009", "\u300b", "\uff3d", "\uff5d", "\u3002",
          "\u3001", "\uff0c", "\uff0e", "\u30fb", "\uff1a", "\uff1b", "\uff01", "\uff1f"})
        cases.push_back({"no line starts with it",
                         std::string("\u3042\u3044\u3046\u3048") + x + "\u304a",
                         "jp",
                         four("jp"),
                         {"\u3042\u3044\u3046", std::string("\u3048") + x + "\u304a"}});
    // and no line ends with an opening bracket
    for (const char* x : {"\uff08", "\u300c", "\u300e", "\u3010", "\u3014", "\u3008", "\u300a", "\uff3b", "\uff5b"})
        cases.push_back({"no line ends with it",
                         std::string("\u3042\u3044\u3046") + x + "\u3048\u304a",
                         "chi",
                         four("chi"),
                         {"\u3042\u3044\u3046", std::string(x) + "\u3048\u304a"}});
    for (const Case& c : cases)
        EXPECT_EQ(Fonts::WrapLines(c.text, c.key, 24, c.maxWidth), c.lines) << c.what << ": " << c.text;
}

// The Thai face has no Latin digits or "!": those characters take a run in a font that has them,
// so a Thai line with a number shows no missing-glyph boxes.
TEST(Fonts, ThaiTextWithDigitsAndPunctuationDrawsEveryGlyph) {
    const std::string line = "\u0e40\u0e25\u0e40\u0e27\u0e25 100!";
    auto runs = engine::SplitFontRuns(line, "tai");
    ASSERT_GE(runs.size(), 2u);
    std::string joined;
    for (auto& r : runs) {
        joined += r.text;
        TTF_Font* font = engine::OpenFontFor(r.fontKey, 24);
        ASSERT_NE(font, nullptr);
        for (char c : r.text) {
            if (c == '1' || c == '0' || c == '!') {
                EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << r.fontKey;
            }
        }
    }
    EXPECT_EQ(joined, line);
    EXPECT_GT(engine::Fonts::Measure(line, "tai", 24).x, engine::Fonts::Measure("\u0e40\u0e25\u0e40\u0e27\u0e25", "tai", 24).x);
}
