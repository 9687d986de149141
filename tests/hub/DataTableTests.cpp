/*
 * Loads JSON tables from a fixture folder into a DataManager and checks lookups by row, era and
 * language. Load puts the era into the save record, then runs the era parsing and the text
 * parsing, and the getters read whatever those two left in memory. Past the end of a table, data
 * getters return an empty optional and text getters a row with key -1 and the word "NULL". The
 * damaged-table tests work on a private copy of the fixtures and have to change its files before
 * the load that should notice.
 */
#include <fstream>
#include "HubTestSupport.h"
#include "hub/DataManager.h"
#include "save/SavePlayerData.h"

using hubtest::LogCapture;

namespace {

// A hub that is not on a scene object: enough for loading and looking up tables.
class TablesTest : public ::testing::Test {
protected:
    // The asset root has to be set before any table is loaded, and the record has to exist because
    // Load and the language switch write into it.
    void SetUp() override {
        engine::DataAssets::SetRoot(hubtest::FixtureData().string());
        hub.savePlayerData = std::make_unique<SavePlayerData>();
    }
    // SetOrvantaParsing takes the era from the record, so that is written first. The language is
    // set before it too, because the era tables include speech lines in that language.
    void Load(Orvanta _era, PhoneLanguage _language) {
        hub.savePlayerData->orvanta = static_cast<int32_t>(_era);
        hub.phoneLanguage = _language;
        hub.SetOrvantaParsing();
        hub.SetLocalParsing(_language);
    }
    DataManager hub;
};

TEST_F(TablesTest, LookupPastTheEndGivesNothingAndTheLastRowIsACopy) {
    Load(Orvanta::Stone, PhoneLanguage::Korea);
    ASSERT_EQ(hub.incomeStoneData->list.size(), 4u);
    auto last = hub.GetIncomeData(Orvanta::Stone, 3);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->key, 3);
    EXPECT_EQ(last->name, "incomeStoneData 3");
    // Four rows mean indices 0 to 3, so 4 is the first one past the end. An era without an income
    // table gives the same empty result.
    EXPECT_FALSE(hub.GetIncomeData(Orvanta::Stone, 4).has_value());
    EXPECT_FALSE(hub.GetIncomeData(Orvanta::NULL_, 0).has_value());
    EXPECT_FALSE(hub.GetIncomeData(static_cast<Orvanta>(7), 0).has_value());
}

TEST_F(TablesTest, ChangingAReturnedRowLeavesTheTableAlone) {
    Load(Orvanta::Stone, PhoneLanguage::Korea);
    auto row = hub.GetCharactorStoneData(2);
    ASSERT_TRUE(row.has_value());
    const int64_t hp = row->hp;
    row->hp = -1;
    // The getter hands out a copy, so the -1 written above must not show up in a second lookup.
    EXPECT_EQ(hub.GetCharactorStoneData(2)->hp, hp);

    auto text = hub.GetLocalStringData(5);
    text.word = "changed";
    EXPECT_EQ(hub.GetLocalStringData(5).word, "localFile kr 4");
}

TEST_F(TablesTest, EraTablesFollowTheRecordsEraWhenReloaded) {
    Load(Orvanta::MiddleAges, PhoneLanguage::Korea);
    auto middle = hub.GetMonsterData(0);
    ASSERT_TRUE(middle.has_value());
    EXPECT_EQ(middle->hp, 2000); // the MiddleAges fixtures start at 2000
    EXPECT_EQ(hub.GetMonsterAddData(0)->name, "monsterMiddleAdd 0");

    // The fixture values start at 1000 for Stone, 2000 for MiddleAges and 3000 for Modern, so a
    // single number tells which era's file was loaded. Loading again has to replace the tables of
    // the era before.
    Load(Orvanta::Modern, PhoneLanguage::Korea);
    EXPECT_EQ(hub.GetMonsterData(0)->hp, 3000);
    EXPECT_EQ(hub.GetOrvanltaPieceData(0)->bagicStone, 3000);
    EXPECT_EQ(hub.GetLocalCharactorTextScriptStringData(0).word, "scriptModern kr 0");

    // Any era outside the enum loads the Stone variants.
    Load(static_cast<Orvanta>(9), PhoneLanguage::Korea);
    EXPECT_EQ(hub.GetMonsterData(0)->hp, 1000);
}

TEST_F(TablesTest, EraArgumentOutsideTheThreeErasFindsNothing) {
    Load(Orvanta::Stone, PhoneLanguage::Korea);
    EXPECT_FALSE(hub.GetCharactorData(0, Orvanta::NULL_).has_value());
    EXPECT_FALSE(hub.GetCharactorUpgradeData(0, Orvanta::NULL_).has_value());
    EXPECT_EQ(hub.GetCharactorData(0, Orvanta::Modern)->hp, hub.GetCharactorModernData(0)->hp);
    // The two eras must differ here, or the comparison above would also pass if the era argument
    // were ignored.
    EXPECT_NE(hub.GetCharactorData(0, Orvanta::Modern)->hp, hub.GetCharactorData(0, Orvanta::Stone)->hp);
    // The flag chooses the table: true reads the ally heroes, false the special soldiers.
    EXPECT_EQ(hub.GetCharactorSpecialData(1, true)->hp, hub.GetCharactorAllyHeroData(1)->hp);
    EXPECT_EQ(hub.GetCharactorSpecialData(1, false)->hp, hub.GetCharactorSpecialData(1)->hp);
    EXPECT_EQ(hub.GetItemUpgradeData(static_cast<StoreBagicItemContentType>(15))->key, 15);
    // Key 15 is the last row, so 16 finds nothing. The lookup takes either the enum or a plain
    // number.
    EXPECT_FALSE(hub.GetItemUpgradeData(16).has_value());
}

// No tables are loaded here, because the mapping needs only the era in the record. Stone slots
// outside 0 to 7 fall back to kind 10. The later eras have longer lists and fall back to 16,
// MiddleAges from slot 12 and Modern from slot 16. An unknown era value still gets a kind.
TEST_F(TablesTest, SpecialHeroSlotsMapToAllyKindsByEra) {
    struct Case {
        Orvanta era;
        int slot;
        int kind;
    };
    const Case cases[] = {
        {Orvanta::Stone, 0, 10},      {Orvanta::Stone, 3, 18},          {Orvanta::Stone, 7, 23},
        {Orvanta::Stone, 8, 10},      {Orvanta::Stone, 12, 10},         {Orvanta::Stone, -1, 10},
        {Orvanta::MiddleAges, 3, 19}, {Orvanta::MiddleAges, 11, 27},    {Orvanta::MiddleAges, 12, 16},
        {Orvanta::Modern, 3, 19},     {Orvanta::Modern, 12, 28},        {Orvanta::Modern, 15, 31},
        {Orvanta::Modern, 16, 16},    {static_cast<Orvanta>(5), 1, 14},
    };
    for (const Case& c : cases) {
        hub.savePlayerData->orvanta = static_cast<int32_t>(c.era);
        EXPECT_EQ(hub.GetSpecialHeroCharactorDataInIdx(c.slot), c.kind)
            << "era " << static_cast<int>(c.era) << " slot " << c.slot;
    }
}

TEST_F(TablesTest, GeneralTextsAreNumberedFromOne) {
    Load(Orvanta::Stone, PhoneLanguage::Korea);
    ASSERT_EQ(hub.localStringData->list.size(), 300u);
    struct Case {
        int key;
        int row; // -1: the NULL row
    };
    // Key k reads row k - 1, so 2 gives row 1 and 300 gives row 299, the last. Keys of 0 and below
    // are held at row 0, while 301 and up give the NULL row.
    const Case cases[] = {{0, 0}, {1, 0}, {-5, 0}, {2, 1}, {300, 299}, {301, -1}, {5000, -1}};
    for (const Case& c : cases) {
        auto text = hub.GetLocalStringData(c.key);
        if (c.row < 0) {
            EXPECT_EQ(text.key, -1) << c.key;
            EXPECT_EQ(text.word, "NULL") << c.key;
        } else {
            EXPECT_EQ(text.key, c.row) << c.key;
            EXPECT_EQ(text.word, "localFile kr " + std::to_string(c.row)) << c.key;
        }
    }
    // The pack-tab texts share the shift; the other tables read the key itself.
    EXPECT_EQ(hub.GetInAppDataStringData(1).key, 0);
    // Forty rows with the same shift: key 40 reads row 39, and 41 is already past the end.
    EXPECT_EQ(hub.GetInAppDataStringData(40).key, 39);
    EXPECT_EQ(hub.GetInAppDataStringData(41).key, -1);
    EXPECT_EQ(hub.GetTipDataStringData(1).key, 1);
}

TEST_F(TablesTest, TwoTextTablesPastTheEndGiveNullInBothWords) {
    Load(Orvanta::Stone, PhoneLanguage::Korea);
    ASSERT_EQ(hub.skillItemStringData->list.size(), 12u);
    EXPECT_EQ(hub.GetLocalSkillItemStringData(11).word2, "skillItemName kr 11");
    // With twelve rows, 11 is the last index and 12 gives the NULL row, which fills both words so
    // that a caller can show either one.
    auto none = hub.GetLocalSkillItemStringData(12);
    EXPECT_EQ(none.key, -1);
    EXPECT_EQ(none.word1, "NULL");
    EXPECT_EQ(none.word2, "NULL");

    // An absent table reads as the NULL row too.
    hub.legendHeroStringData.reset();
    EXPECT_EQ(hub.GetLocalLegendHeroStringData(0).word1, "NULL");
    hub.tipData.reset();
    EXPECT_EQ(hub.GetTipDataStringData(0).key, -1);
}

TEST_F(TablesTest, SoldierNamesPickTheEraTableWithStoneForOtherValues) {
    Load(Orvanta::Stone, PhoneLanguage::English);
    EXPECT_EQ(hub.GetLocalCharactorStringData(Orvanta::MiddleAges, 27).word, "charactorNameMiddle eng 27");
    EXPECT_EQ(hub.GetLocalCharactorStringData(Orvanta::Modern, 31).word, "charactorNameModern eng 31");
    // NULL_ has no name table of its own and reads the Stone one.
    EXPECT_EQ(hub.GetLocalCharactorStringData(Orvanta::NULL_, 3).word, "charactorNameStone eng 3");
    // The Stone table is shorter than the other two: 24 is already past its end, while MiddleAges
    // reaches at least 27 and Modern 31.
    EXPECT_EQ(hub.GetLocalCharactorStringData(Orvanta::Stone, 24).key, -1);
    // These names come from one table for all languages, so the text has no language suffix even
    // though English is loaded.
    EXPECT_EQ(hub.GetLocalPvpAIPlayerNameStringData(0).word, "pvpAiplayerNameData 0");
}

TEST_F(TablesTest, LanguageSwitchLoadsItsTablesAndLogsItsName) {
    struct Case {
        PhoneLanguage language;
        const char* suffix;
        const char* logLine; // nullptr: none
    };
    const Case cases[] = {
        {PhoneLanguage::Korea, "kr", "한국어"},      {PhoneLanguage::English, "eng", "영어"},
        {PhoneLanguage::Japanese, "jp", "일본어"},   {PhoneLanguage::Chinese, "chi", "중국어"},
        {PhoneLanguage::Russian, "rus", "러시아어"}, {PhoneLanguage::Thai, "tai", "태국어"},
        {PhoneLanguage::German, "ger", "독일어"},    {static_cast<PhoneLanguage>(9), "eng", nullptr},
    };
    // An unknown language value loads the English texts and logs no name, yet the value itself is
    // kept in both the record and the hub. The capture is created anew for each case, so it holds
    // only the lines of that one switch.
    for (const Case& c : cases) {
        LogCapture log;
        hub.SetLocalParsing(c.language);
        EXPECT_EQ(hub.GetLocalStringData(1).word, std::string("localFile ") + c.suffix + " 0");
        EXPECT_EQ(hub.GetTipDataStringData(0).word, std::string("tipInfo ") + c.suffix + " 0");
        EXPECT_EQ(hub.savePlayerData->initPhoneLanguageType, static_cast<int32_t>(c.language));
        EXPECT_EQ(hub.phoneLanguage, c.language);
        if (c.logLine) {
            EXPECT_EQ(log.lines, std::vector<std::string>{c.logLine});
        } else {
            // The message is evaluated only when the check fails, and then there is at least one
            // line for front() to return.
            EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        }
    }
}

TEST_F(TablesTest, SpeechLinesFollowALanguageChangeOnlyAtTheNextEraLoad) {
    Load(Orvanta::Stone, PhoneLanguage::Korea);
    hub.SetLocalParsing(PhoneLanguage::German);
    EXPECT_EQ(hub.GetLocalStringData(1).word, "localFile ger 0");
    // The speech lines belong to the era tables, which SetLocalParsing does not reload, so they
    // stay Korean until the next SetOrvantaParsing.
    EXPECT_EQ(hub.GetLocalCharactorTextScriptStringData(0).word, "scriptStone kr 0");
    hub.SetOrvantaParsing();
    EXPECT_EQ(hub.GetLocalCharactorTextScriptStringData(0).word, "scriptStone ger 0");
}

// This is the baseline for the damaged tables below: with intact fixtures the check reports
// nothing, so a line reported there comes from the file that test changed.
TEST_F(TablesTest, AllFixtureTablesLoad) {
    Load(Orvanta::Stone, PhoneLanguage::Korea);
    EXPECT_TRUE(hub.MissingTableLines().empty());
}

// The load check against a damaged copy of the fixtures.
class DamagedTablesTest : public TablesTest {
protected:
    // The base setup creates the record and points to the shared fixtures. The root then moves to
    // the copy, so deleting or overwriting files cannot affect other tests.
    void SetUp() override {
        TablesTest::SetUp();
        hubtest::CopyFixtures(dir.path);
        engine::DataAssets::SetRoot(dir.path.string());
    }
    // Replaces the whole file. The temporary stream is closed at the end of the statement, so the
    // text is on disk before the next load reads it.
    void Write(const std::string& _file, const std::string& _text) { std::ofstream(dir.path / _file) << _text; }
    hubtest::TempDir dir;
};

TEST_F(DamagedTablesTest, OneMissingTextTableGivesOnlyItsLine) {
    // Only the Korean file goes, so the report depends on the language that was loaded.
    std::filesystem::remove(dir.path / "tipInfo_krData.json");
    Load(Orvanta::Stone, PhoneLanguage::Korea);
    EXPECT_EQ(hub.MissingTableLines(), std::vector<std::string>{"[Dangerous] 팁 데이터 로딩실패"});
    // English still has its tips.
    Load(Orvanta::Stone, PhoneLanguage::English);
    EXPECT_TRUE(hub.MissingTableLines().empty());
}

// The files are removed in the order coupon, orvanta, monster but reported the other way round, so
// the order comes from the check and not from the failures. The monster table counts as missing
// because Modern is the era being loaded.
TEST_F(DamagedTablesTest, MissingTablesAreReportedInCheckOrder) {
    std::filesystem::remove(dir.path / "couponInfoData.json");
    std::filesystem::remove(dir.path / "orvantaData.json");
    std::filesystem::remove(dir.path / "monsterModernData.json");
    Load(Orvanta::Modern, PhoneLanguage::Korea);
    const std::vector<std::string> expected = {
        "[Dangerous] 몬스터 기본 데이터 로딩실패",
        "[Dangerous] 오르반타 업그레이드 데이터 로딩실패",
        "[Dangerous] 쿠폰 데이터 로딩실패",
    };
    EXPECT_EQ(hub.MissingTableLines(), expected);
    // A lookup in an absent table returns an empty optional, just like an index past the end.
    EXPECT_FALSE(hub.GetMonsterData(0).has_value());
    EXPECT_FALSE(hub.GetCouponData(0).has_value());
}

// Each text replaces the same file and is rejected as a whole, leaving no table and an error line
// in the log. An empty list counts as damaged too.
TEST_F(DamagedTablesTest, MalformedTablesAreAbsentWithAnErrorLine) {
    struct Case {
        const char* file;
        const char* text;
    };
    const Case cases[] = {
        {"slotItemData.json", "{\"list\": [ {\"key\": 0, "},                        // cut short
        {"slotItemData.json", "{\"rows\": []}"},                                    // no list
        {"slotItemData.json", "{\"list\": [{\"key\": 0, \"bagicDia\": \"ten\"}]}"}, // wrong field type
        {"slotItemData.json", "{\"list\": [3]}"},                                   // a row that is no object
        {"slotItemData.json", "{\"list\": []}"},                                    // no rows at all
        {"slotItemData.json", "{\"list\": [{\"key\": 1e40}]}"},                     // a key past int's range
    };
    // Starts from a good table, so the first case also shows that a failed reload drops the old
    // rows instead of keeping them.
    Load(Orvanta::Stone, PhoneLanguage::Korea);
    for (const Case& c : cases) {
        Write(c.file, c.text);
        LogCapture log;
        hub.SetOrvantaParsing();
        EXPECT_FALSE(hub.slotItemData) << c.text;
        EXPECT_TRUE(log.AnyStartsWith("[Error] ")) << c.text;
        EXPECT_EQ(hub.MissingTableLines(), std::vector<std::string>{"[Dangerous] 아이템 슬롯 데이터 로딩실패"});
    }
}

// A field that is absent from a row does not make the table malformed, unlike one of the wrong
// type. Even the empty object {} counts as a row.
TEST_F(DamagedTablesTest, MissingFieldsReadAsZeroAndEmpty) {
    Write("couponInfoData.json", R"({"list": [{"key": 0, "couponName": "HELLO", "rewardDia": 5000000000}, {}]})");
    Load(Orvanta::Stone, PhoneLanguage::Korea);
    auto first = hub.GetCouponData(0);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->couponName, "HELLO");
    // 5000000000 is above 4294967295, the largest unsigned 32-bit value, so a narrower field would
    // change it.
    EXPECT_EQ(first->rewardDia, 5000000000LL); // long fields hold more than 32 bits
    EXPECT_EQ(first->rewardCoin, 0);
    auto empty = hub.GetCouponData(1);
    ASSERT_TRUE(empty.has_value());
    // Both rows have key 0, yet index 1 finds the second one, so the lookup goes by position and
    // not by the stored key.
    EXPECT_EQ(empty->key, 0);
    EXPECT_EQ(empty->couponName, "");
    EXPECT_FALSE(hub.GetCouponData(2).has_value());
}

} // namespace
