/*
 * Gives the hub tests their files: the path of the shared fixture tables, temporary folders and a
 * copy of the tables that can be damaged.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>
#include "engine/assets/DataAsset.h"
#include "engine/util/Log.h"
#include "support/LogCapture.h"

namespace hubtest {

// Built from this header's own path: from tests/hub up to tests, then down to fixtures/data.
inline std::filesystem::path FixtureData() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / "data";
}

using testsupport::LogCapture;

// A fresh temporary folder, removed at the end.
class TempDir {
public:
    TempDir() {
        // The process id keeps parallel test processes apart, the counter several folders of one
        // process.
        path = std::filesystem::temp_directory_path() /
               ("hub_tests_" + std::to_string(::getpid()) + "_" + std::to_string(sCounter++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::filesystem::path path;

private:
    static inline int sCounter = 0;
};

// A copy of the fixture tables that a test may damage.
inline void CopyFixtures(const std::filesystem::path& _to) {
    for (auto& e : std::filesystem::directory_iterator(FixtureData()))
        if (e.path().extension() == ".json") std::filesystem::copy_file(e.path(), _to / e.path().filename());
}

} // namespace hubtest
