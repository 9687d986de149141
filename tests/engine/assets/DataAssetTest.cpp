/*
 * Checks how DataAssets maps a "Data/..." path to a JSON file under a root folder, reads tables
 * into typed rows and range-checks number fields. The fixture points the root at a test folder and
 * gathers Error log lines through a sink, so a refused asset can be matched to exactly one line
 * naming it. Root, log sinks and echo outlive a single test, so SetUp and TearDown change them in
 * pairs.
 */
#include "engine/assets/DataAsset.h"
#include "engine/util/Log.h"
#include <cstdlib>
#include <gtest/gtest.h>

using engine::DataAssets;

namespace {

struct TestRow {
    int idx = 0;
    std::string name;
    float rate = 0;
};

// nlohmann::json finds this by argument-dependent lookup, so it has to stay in TestRow's
// namespace.
void from_json(const nlohmann::json& _j, TestRow& _r) {
    DataAssets::ReadField(_j, "idx", _r.idx);
    DataAssets::ReadField(_j, "name", _r.name);
    DataAssets::ReadField(_j, "rate", _r.rate);
}

const std::string kFixtures = std::string(GAME_DATA_DIR) + "/../tests/fixtures/engine/assets";

class DataAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataAssets::SetRoot(kFixtures);
        engine::Log::SetEcho(false);
        mSink = engine::Log::AddSink([this](engine::Log::Level _l, const std::string& _s) {
            if (_l == engine::Log::Level::Error) mErrors.push_back(_s);
        });
    }
    // The sink's lambda holds this fixture's pointer, so it must be removed before the fixture is
    // destroyed.
    void TearDown() override {
        engine::Log::RemoveSink(mSink);
        engine::Log::SetEcho(true);
        DataAssets::SetRoot("");
    }
    // Exactly one "[Error] " line naming the asset.
    void ExpectOneErrorFor(const std::string& _path) {
        // ASSERT leaves only this helper, not the calling test. The lines are then not cleared, so
        // later calls in the same loop fail too.
        ASSERT_EQ(mErrors.size(), 1u) << _path;
        // rfind with start position 0 can match only at the very front, so this is a prefix test.
        EXPECT_EQ(mErrors[0].rfind("[Error] ", 0), 0u) << mErrors[0];
        EXPECT_NE(mErrors[0].find(_path), std::string::npos) << mErrors[0];
        mErrors.clear();
    }
    std::vector<std::string> mErrors;
    int mSink = 0;
};

TEST_F(DataAssetTest, LoadsTableRowsByGamePath) {
    auto rows = DataAssets::LoadTable<TestRow>("Data/goodTable");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[1].idx, 1);
    EXPECT_EQ((*rows)[1].name, "Middle");
    EXPECT_EQ((*rows)[1].rate, 2.25f);
    EXPECT_EQ(DataAssets::FileFor("Data/goodTable"), kFixtures + "/goodTable.json");
    auto nested = DataAssets::LoadJson("Data/sub/nested");
    ASSERT_TRUE(nested);
    EXPECT_EQ((*nested)["value"], 3);
    auto bom = DataAssets::LoadTable<TestRow>("Data/withBom");
    ASSERT_TRUE(bom);
    ASSERT_EQ(bom->size(), 1u);
    EXPECT_EQ((*bom)[0].idx, 4);
    // The second argument is the row count the table must have: 2 passes here, while 3 is refused
    // for the same file below.
    EXPECT_TRUE(DataAssets::LoadTable<TestRow>("Data/goodTable", 2));
    EXPECT_TRUE(mErrors.empty());
}

TEST_F(DataAssetTest, BadAssetsGiveNulloptAndOneErrorLine) {
    const char* paths[] = {"Data/missing", "Data/malformed", "Data/empty", "Data/noList", "Data/badRow"};
    for (const char* p : paths) {
        EXPECT_FALSE(DataAssets::LoadTable<TestRow>(p)) << p;
        ExpectOneErrorFor(p);
    }
    // An empty list, a key past an integer's range, and a table of another length than needed.
    for (const char* p : {"Data/emptyList", "Data/hugeKey"}) {
        EXPECT_FALSE(DataAssets::LoadTable<TestRow>(p)) << p;
        ExpectOneErrorFor(p);
    }
    EXPECT_FALSE(DataAssets::LoadTable<TestRow>("Data/goodTable", 3));
    ExpectOneErrorFor("Data/goodTable");
}

TEST_F(DataAssetTest, NumberFieldsAreRangeChecked) {
    struct Case {
        const char* json;
        bool ok;
        int64_t asInt;
    };
    // The limits are tried from both sides: -2147483648 fits, 2147483648 is one too many.
    // Fractions are cut, so 3.9 gives 3. 18446744073709551615 would turn into -1 if cast to a
    // signed 64-bit number before the check.
    const Case cases[] = {
        {R"({"v": 7})", true, 7},
        {R"({"v": -2147483648})", true, INT32_MIN},
        {R"({"v": 2147483648})", false, 0},
        {R"({"v": 1e40})", false, 0},
        {R"({"v": 3.9})", true, 3},
        {R"({"v": -2147483649.0})", false, 0},
        {R"({})", true, 0},
        {R"({"v": 18446744073709551615})", false, 0},
    };
    for (const Case& c : cases) {
        // Starting at -1 shows that a missing field writes 0 instead of leaving the variable
        // alone.
        int32_t v = -1;
        bool ok = true;
        try {
            DataAssets::ReadField(nlohmann::json::parse(c.json), "v", v);
        } catch (const std::exception&) {
            ok = false;
        }
        EXPECT_EQ(ok, c.ok) << c.json;
        if (ok) {
            EXPECT_EQ(v, c.asInt) << c.json;
        }
    }
    float f = 0;
    // 1e300 is a valid double but lies far above the largest float, about 3.4e38.
    EXPECT_THROW(DataAssets::ReadField(nlohmann::json::parse(R"({"v": 1e300})"), "v", f), std::out_of_range);
    DataAssets::ReadField(nlohmann::json::parse(R"({"v": 2})"), "v", f);
    EXPECT_EQ(f, 2.0f);
    int64_t big = 0;
    DataAssets::ReadField(nlohmann::json::parse(R"({"v": 4e12})"), "v", big);
    EXPECT_EQ(big, 4000000000000);
}

TEST_F(DataAssetTest, PathsThatCouldLeaveTheRootAreRefused) {
    const char* paths[] = {
        "Data/../outside", "Data/sub/../../outside", "../outside", "outside",        "Data//etc/passwd",
        "/etc/passwd",     "Data/sub\\nested",       "Data/",      "data/goodTable", "Data/..",
        "Data/sub/"};
    for (const char* p : paths) {
        EXPECT_EQ(DataAssets::FileFor(p), "") << p;
        EXPECT_FALSE(DataAssets::LoadJson(p)) << p;
        // The single line covers both calls above, so FileFor and LoadJson may not each log one.
        ExpectOneErrorFor(p);
    }
}

TEST_F(DataAssetTest, RootFromEnvironmentWhenNotSet) {
    DataAssets::SetRoot("");
    const char* old = std::getenv("GAME_DATA_ROOT");
    // Copied because setenv may invalidate the pointer getenv returned; afterwards old only tells
    // whether the variable existed.
    std::string saved = old ? old : "";
    setenv("GAME_DATA_ROOT", kFixtures.c_str(), 1);
    EXPECT_EQ(DataAssets::Root(), kFixtures);
    EXPECT_TRUE(DataAssets::LoadJson("Data/goodTable"));
    unsetenv("GAME_DATA_ROOT");
    EXPECT_EQ(DataAssets::Root(), GAME_DATA_DIR);
    if (old) setenv("GAME_DATA_ROOT", saved.c_str(), 1);
}

} // namespace
