#pragma once
#include "engine/storage/KeyValueStore.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "save/SavePlayerData.h"
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A store in a temporary folder, and the engine log captured.
class SaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "savetest-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        mDir = tmpl;
        mPath = (std::filesystem::path(mDir) / "save.db").string();
        engine::KeyValueStore::SetDataFolder(mDir);
        engine::Random::InitState(1234);
        engine::Log::SetEcho(false);
        mSink = engine::Log::AddSink([this](engine::Log::Level _l, const std::string& _s) {
            mLines.push_back(_s);
            if (_l == engine::Log::Level::Error) mErrors.push_back(_s);
        });
        mStore = std::make_unique<engine::KeyValueStore>(mPath);
    }
    void TearDown() override {
        mStore.reset();
        engine::Log::RemoveSink(mSink);
        engine::Log::SetEcho(true);
        engine::KeyValueStore::SetDataFolder("");
        std::error_code ec;
        std::filesystem::remove_all(mDir, ec);
    }
    // Closes and reopens the file, so a later read proves the values reached the disk.
    engine::KeyValueStore& Reopen() {
        mStore.reset();
        mStore = std::make_unique<engine::KeyValueStore>(mPath);
        return *mStore;
    }
    bool ErrorMentions(const std::string& _text) const {
        for (const auto& e : mErrors)
            if (e.find(_text) != std::string::npos) return true;
        return false;
    }

    std::string mDir, mPath;
    std::unique_ptr<engine::KeyValueStore> mStore;
    std::vector<std::string> mLines, mErrors;
    int mSink = 0;
};

// Sets every stored field of a loaded record to a value that differs from its new-player default and
// stays inside what Load accepts.
void FillDistinct(SavePlayerData& _d);
// Expects every field of the two records to be equal (element objects compared by value).
void ExpectSameRecord(const SavePlayerData& _a, const SavePlayerData& _b);
