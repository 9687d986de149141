// The shipped tables, read through the game's own loaders: every asset present and well formed,
// one row per enum value, chances that add up, positive divisors, and every text in every language.
#include <gtest/gtest.h>
#include <SDL2/SDL_ttf.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include "engine/assets/DataAsset.h"
#include "engine/render/sdl/FontHandles.h"
#include "engine/util/Log.h"
#include "hub/DataTables.h"
#include "hub/TextTables.h"

namespace {

namespace fs = std::filesystem;

// Spliced into asset names, and in the same order as the two count arrays below: index 0 is Stone
// in all three.
const char* kEras[] = {"Stone", "Middle", "Modern"};
const int kAllyKinds[] = {24, 28, 32};
const int kMonsterKinds[] = {12, 16, 24};
// Korean must stay first: the completeness test takes its row count as the measure for the
// languages after it.
const char* kLanguages[] = {"kr", "eng", "jp", "chi", "rus", "tai", "ger"};

// Points the loaders at the shipped data and collects whatever is logged while a test runs. A
// single log line fails the test, even if all its own checks pass.
class ShippedData : public ::testing::Test {
protected:
    void SetUp() override {
        engine::DataAssets::SetRoot(GAME_DATA_DIR);
        engine::Log::SetEcho(false);
        // The level is ignored, so lines of any level end up in the list, not just errors.
        mSink = engine::Log::AddSink([this](engine::Log::Level, const std::string& _l) { errors.push_back(_l); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it must be gone before the fixture is destroyed. Echo
        // is switched back on for the tests that follow.
        engine::Log::RemoveSink(mSink);
        engine::Log::SetEcho(true);
        EXPECT_TRUE(errors.empty()) << "first log line: " << (errors.empty() ? "" : errors.front());
    }
    template <class Row>
    std::vector<Row> Load(const std::string& _asset) {
        // A failed load is recorded as a non-fatal failure, since a fatal assertion cannot be used
        // in a function that returns a value. The caller gets an empty list and carries on, so one
        // run can report several broken tables.
        auto rows = engine::DataAssets::LoadTable<Row>("Data/" + _asset);
        EXPECT_TRUE(rows.has_value()) << _asset << " is missing or malformed";
        return rows ? *rows : std::vector<Row>{};
    }
    std::vector<std::string> errors;

private:
    int mSink = 0;
};

TEST_F(ShippedData, EveryBalanceTableHasOneRowPerKind) {
    struct Count {
        std::string asset;
        size_t rows;
    };
    std::vector<Count> unitTables = {{"monsterSpeicalData", 20}, {"charactorSpeicalData", 6}, {"charactorAllyHeroData", 6}};
    for (auto& c : unitTables) EXPECT_EQ(Load<CharactorData::Attribute>(c.asset).size(), c.rows) << c.asset;
    EXPECT_EQ(Load<EnemyCharactorAddData::Attribute>("monsterSpeicalAddInfoData").size(), 20u);
    EXPECT_EQ(Load<ItemUpgradeData::Attribute>("itemUpgradeData").size(), 16u);
    EXPECT_EQ(Load<OrvantaData::Attribute>("orvantaData").size(), 3u);
    EXPECT_EQ(Load<SlotItemData::Attribute>("slotItemData").size(), 12u);
    EXPECT_EQ(Load<QuestRewardInfo::Attribute>("questRewardInfoData").size(), 34u);
    EXPECT_EQ(Load<RelicGetPercent::Attribute>("relicGetPercentData").size(), 20u);
    // Coupons and player names have no fixed number of rows; they only must not be empty.
    EXPECT_FALSE(Load<CouponData::Attribute>("couponInfoData").empty());
    EXPECT_FALSE(Load<LocalStringData::Attribute>("pvpAiplayerNameData").empty());
    for (int e = 0; e < 3; ++e) {
        std::string era = kEras[e];
        // The ally and monster tables of an era come in groups that must agree in length: Stone
        // needs 24 rows in each of its three ally tables and 12 in both monster tables.
        size_t allies = kAllyKinds[e], monsters = kMonsterKinds[e];
        EXPECT_EQ(Load<CharactorData::Attribute>("charactor" + era + "Data").size(), allies) << era;
        EXPECT_EQ(Load<CharactorUpgradeData::Attribute>("charactorUpgrade" + era + "Data").size(), allies) << era;
        EXPECT_EQ(Load<CombineCharactorData::Attribute>("combinecharactor" + era + "Data").size(), allies) << era;
        EXPECT_EQ(Load<CharactorData::Attribute>("monster" + era + "Data").size(), monsters) << era;
        EXPECT_EQ(Load<EnemyCharactorAddData::Attribute>("monster" + era + "AddInfoData").size(), monsters) << era;
        EXPECT_EQ(Load<OrvantaUpgradeData::Attribute>("orvantaUpgrade" + era + "Data").size(), 10u) << era;
        EXPECT_EQ(Load<OrvanltaPiece::Attribute>("orvanltaPiece" + era + "Data").size(), 10u) << era;
        EXPECT_FALSE(Load<IncomeData::Attribute>("income" + era + "Data").empty()) << era;
    }
}

TEST_F(ShippedData, ChancesAddUpToOne) {
    double relics = 0;
    for (auto& r : Load<RelicGetPercent::Attribute>("relicGetPercentData")) {
        EXPECT_GE(r.percent, 0.0f);
        relics += r.percent;
    }
    // Summing in double keeps rounding small, but the percentages are stored as floats, hence a
    // tolerance instead of an exact match.
    EXPECT_NEAR(relics, 1.0, 1e-5);
    for (const char* era : kEras) {
        auto rows = Load<EnemyCharactorAddData::Attribute>(std::string("monster") + era + "AddInfoData");
        // Each band is a column that must add up to one over all monsters of the era. Band 0 in
        // Stone, for example, sums summonPercentLv1 over its 12 rows.
        for (int band = 0; band < 10; ++band) {
            double sum = 0;
            for (auto& r : rows) {
                // Gathers the ten separate fields into an array so that the band number can pick
                // one. The order must follow the level numbers.
                const float p[] = {r.summonPercentLv1, r.summonPercentLv2, r.summonPercentLv3, r.summonPercentLv4,
                                   r.summonPercentLv5, r.summonPercentLv6, r.summonPercentLv7, r.summonPercentLv8,
                                   r.summonPercentLv9, r.summonPercentLv10};
                EXPECT_GE(p[band], 0.0f);
                sum += p[band];
            }
            EXPECT_NEAR(sum, 1.0, 1e-5) << era << " band " << band + 1;
        }
    }
}

TEST_F(ShippedData, DivisorsAndSpeedsArePositive) {
    for (const char* era : kEras) {
        for (auto& r : Load<CharactorUpgradeData::Attribute>(std::string("charactorUpgrade") + era + "Data"))
            EXPECT_GT(r.coinUpgradeNumDevide, 0) << era << " row " << r.key;
        for (const char* side : {"charactor", "monster"})
            for (auto& r : Load<CharactorData::Attribute>(std::string(side) + era + "Data"))
                EXPECT_GT(r.attackSpeed, 0.0f) << side << era << " row " << r.key;
    }
}

// --- texts ----------------------------------------------------------------------------------

struct TextTable {
    // The asset name without its ending: "itemName" becomes "itemName_engData" for English.
    std::string name;
    // Selects the row type to load: two words per row, or a single one.
    bool twoWords;
};
const std::vector<TextTable> kTextTables = {
    {"localFile", false},          {"itemName", true},           {"legendItemName", true},
    {"orvantaName", true},         {"legendHeroName", true},     {"skillItemName", true},
    {"charactorNameStone", false}, {"charactorNameMiddle", false}, {"charactorNameModern", false},
    {"questReward", false},        {"giftbox", true},            {"inappInfo", false},
    {"tipInfo", false},            {"charactorTextScriptStone", false}, {"charactorTextScriptMiddle", false},
    {"charactorTextScriptModern", false}};

bool LooksLikePlaceholder(const std::string& _w) {
    // The pattern is searched anywhere in the text and ignores case, so it also matches inside a
    // longer word: "annulled" contains "null".
    static const std::regex kPattern("(TODO|TBD|FIXME|lorem|xxx|\\?\\?\\?|NULL)", std::regex::icase);
    return _w.empty() || std::regex_search(_w, kPattern);
}

// Flattens a table into one list. With two words per row, row r gives entries 2r and 2r + 1, so a
// reported entry 5 is the second word of row 2. _ok tells a table that failed to load from one
// that has no rows.
std::vector<std::string> Words(const std::string& _asset, bool _two, bool& _ok) {
    std::vector<std::string> out;
    _ok = true;
    if (_two) {
        auto rows = engine::DataAssets::LoadTable<LocalStringTwoData::Attribute>("Data/" + _asset);
        // The comma expression clears the flag first and then returns the still empty list.
        if (!rows) return _ok = false, out;
        for (auto& r : *rows) {
            out.push_back(r.word1);
            out.push_back(r.word2);
        }
    } else {
        auto rows = engine::DataAssets::LoadTable<LocalStringData::Attribute>("Data/" + _asset);
        if (!rows) return _ok = false, out;
        for (auto& r : *rows) out.push_back(r.word);
    }
    return out;
}

TEST_F(ShippedData, EveryTextTableIsCompleteInEveryLanguage) {
    for (auto& t : kTextTables) {
        size_t korean = 0;
        for (const char* lang : kLanguages) {
            bool ok = false;
            auto words = Words(t.name + "_" + lang + "Data", t.twoWords, ok);
            ASSERT_TRUE(ok) << t.name << " " << lang;
            // Set on the first pass of the language loop, before the comparison below uses it.
            if (std::string(lang) == "kr") korean = words.size();
            EXPECT_EQ(words.size(), korean) << t.name << " " << lang << " has another row count than Korean";
            for (size_t i = 0; i < words.size(); ++i)
                EXPECT_FALSE(LooksLikePlaceholder(words[i])) << t.name << " " << lang << " entry " << i;
        }
    }
}

// Every literal key that the game's code asks the general and pack tables for exists in each language.
TEST_F(ShippedData, TextKeysUsedByTheCodeExist) {
    std::map<std::string, std::set<int>> used;  // table -> keys
    // Matches only calls whose argument is a plain number; keys held in variables or computed are
    // not collected.
    static const std::regex kCall("(GetLocalStringData|GetInAppDataStringData)\\(\\s*(\\d+)\\s*\\)");
    // Expects the sources in a src folder beside the data directory.
    for (auto& e : fs::recursive_directory_iterator(fs::path(GAME_DATA_DIR).parent_path() / "src")) {
        auto ext = e.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(e.path());
        std::stringstream ss;
        ss << in.rdbuf();
        std::string text = ss.str();
        // The iterators point into text, so it has to be a named string that outlives the loop.
        // Group 1 is the function and picks the table, group 2 is the key.
        for (std::sregex_iterator it(text.begin(), text.end(), kCall), end; it != end; ++it)
            used[(*it)[1] == "GetLocalStringData" ? "localFile" : "inappInfo"].insert(std::stoi((*it)[2]));
    }
    for (auto& [table, keys] : used)
        for (const char* lang : kLanguages) {
            bool ok = false;
            auto words = Words(table + "_" + lang + "Data", false, ok);
            ASSERT_TRUE(ok);
            for (int key : keys) {
                // Keys count from 1 while rows count from 0, and keys 0 and 1 both read the first
                // row. Key 213 is found in row 212.
                int row = key < 2 ? 0 : key - 1;
                // Fatal, because the next line indexes with this row.
                ASSERT_LT(row, static_cast<int>(words.size())) << table << " " << lang << " lacks text " << key;
                EXPECT_FALSE(words[row].empty()) << table << " " << lang << " text " << key;
            }
        }
}

// Decodes UTF-8 into code points, as the glyph lookup takes whole characters and not bytes.
std::vector<uint32_t> CodePoints(const std::string& _s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < _s.size();) {
        unsigned char c = _s[i];
        // The high bits of the lead byte give the length of the sequence: 0xC3 >> 5 is 6, so two
        // bytes.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        // Masks the length bits off the lead byte, after which each following byte adds six bits.
        // For C3 A9 the lead leaves 3, and (3 << 6) | 0x29 is 0xE9, the letter é.
        uint32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
        // The size check stops a sequence cut short at the end of the string from reading past it.
        for (int k = 1; k < len && i + k < _s.size(); ++k) cp = (cp << 6) | (_s[i + k] & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Each language's texts draw with real glyphs: every character is in the font chosen for it.
TEST_F(ShippedData, EveryCharacterOfEveryLanguageHasAGlyph) {
    // The font library must be running before a font is opened; another test in the same process
    // may already have started it.
    ASSERT_EQ(TTF_WasInit() || TTF_Init() == 0, true);
    for (const char* lang : kLanguages) {
        // Holds whole texts rather than characters, so a text lacking several glyphs is counted
        // once.
        std::set<std::string> missing;
        for (auto& t : kTextTables) {
            bool ok = false;
            for (auto& w : Words(t.name + "_" + lang + "Data", t.twoWords, ok))
                for (auto& run : engine::SplitFontRuns(w, lang)) {
                    // One text can need several fonts, so it is split into runs and each run is
                    // checked against its own font. The size has no bearing on which glyphs a font
                    // contains.
                    TTF_Font* font = engine::OpenFontFor(run.fontKey, 24);
                    ASSERT_NE(font, nullptr) << "no font for " << lang;
                    for (uint32_t cp : CodePoints(run.text))
                        if (cp > 0x20 && cp != 0x200B && !TTF_GlyphIsProvided32(font, cp)) missing.insert(w);
                }
        }
        EXPECT_TRUE(missing.empty()) << lang << ": " << missing.size() << " texts with missing glyphs, e.g. "
                                     << (missing.empty() ? "" : *missing.begin());
    }
}

} // namespace
