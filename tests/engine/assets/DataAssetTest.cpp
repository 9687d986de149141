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

void from_json(const nlohmann::json& _j, TestRow& _r) {
    _j.at("idx").get_to(_r.idx);
    _j.at("name").get_to(_r.name);
    _j.at("rate").get_to(_r.rate);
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
    void TearDown() override {
        engine::Log::RemoveSink(mSink);
        engine::Log::SetEcho(true);
        DataAssets::SetRoot("");
    }
    // Exactly one "[Error] " line naming the asset.
    void ExpectOneErrorFor(const std::string& _path) {
        ASSERT_EQ(mErrors.size(), 1u) << _path;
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
    EXPECT_TRUE(bom->empty());
    EXPECT_TRUE(mErrors.empty());
}

TEST_F(DataAssetTest, BadAssetsGiveNulloptAndOneErrorLine) {
    const char* paths[] = {"Data/missing", "Data/malformed", "Data/empty", "Data/noList", "Data/badRow"};
    for (const char* p : paths) {
        EXPECT_FALSE(DataAssets::LoadTable<TestRow>(p)) << p;
        ExpectOneErrorFor(p);
    }
}

TEST_F(DataAssetTest, PathsThatCouldLeaveTheRootAreRefused) {
    const char* paths[] = {
        "Data/../outside", "Data/sub/../../outside", "../outside", "outside",        "Data//etc/passwd",
        "/etc/passwd",     "Data/sub\\nested",       "Data/",      "data/goodTable", "Data/..",
        "Data/sub/"};
    for (const char* p : paths) {
        EXPECT_EQ(DataAssets::FileFor(p), "") << p;
        EXPECT_FALSE(DataAssets::LoadJson(p)) << p;
        ExpectOneErrorFor(p);
    }
}

TEST_F(DataAssetTest, RootFromEnvironmentWhenNotSet) {
    DataAssets::SetRoot("");
    const char* old = std::getenv("GAME_DATA_ROOT");
    std::string saved = old ? old : "";
    setenv("GAME_DATA_ROOT", kFixtures.c_str(), 1);
    EXPECT_EQ(DataAssets::Root(), kFixtures);
    EXPECT_TRUE(DataAssets::LoadJson("Data/goodTable"));
    unsetenv("GAME_DATA_ROOT");
    EXPECT_EQ(DataAssets::Root(), GAME_DATA_DIR);
    if (old) setenv("GAME_DATA_ROOT", saved.c_str(), 1);
}

} // namespace
