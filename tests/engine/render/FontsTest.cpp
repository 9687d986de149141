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
