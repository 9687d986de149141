#pragma once
#include <optional>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

namespace engine {

// Data assets: JSON files under the data folder, loaded by the game's path
// ("Data/itemUpgradeData" -> <data root>/itemUpgradeData.json). A table asset is
// {"list": [ {row}, ... ]}.
class DataAssets {
public:
    // Root folder of the shipped data; defaults to the build's data/ folder.
    static void SetRoot(const std::string& _folder);
    static const std::string& Root();
    // Root: SetRoot, else $GAME_DATA_ROOT, else the build's data folder, else "data" beside the
    // executable. A path must be "Data/<name>" (subfolders allowed) with no "..", backslash or
    // empty part; any other path gives "" here and an error result from the loaders.
    static std::string FileFor(const std::string& _path);

    // The parsed document, or nullopt with an "[Error] " log line (missing file, malformed JSON).
    static std::optional<nlohmann::json> LoadJson(const std::string& _path);

    // Rows of a table asset converted with from_json(const json&, Row&). nullopt with an
    // "[Error] " log line when the file is missing, malformed, has no "list" array or a row
    // does not convert.
    template <class Row>
    static std::optional<std::vector<Row>> LoadTable(const std::string& _path) {
        auto doc = LoadJson(_path);
        if (!doc) return std::nullopt;
        if (!doc->is_object() || !doc->contains("list") || !(*doc)["list"].is_array()) {
            ReportError(_path, "no \"list\" array");
            return std::nullopt;
        }
        std::vector<Row> rows;
        try {
            for (auto& r : (*doc)["list"]) rows.push_back(r.template get<Row>());
        } catch (const std::exception& e) {
            ReportError(_path, e.what());
            return std::nullopt;
        }
        return rows;
    }

    static void ReportError(const std::string& _path, const std::string& _what);
};

} // namespace engine
