#pragma once
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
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
    // "[Error] " log line when the file is missing, malformed, has no "list" array, an empty one,
    // another number of rows than _expectedRows (when given) or a row that does not convert.
    template <class Row>
    static std::optional<std::vector<Row>> LoadTable(const std::string& _path, size_t _expectedRows = 0) {
        // Every scene's start loads the shipped tables again: rows converted from the very same text are copied
        // instead of parsed once more (a changed file is parsed anew).
        struct Kept {
            std::string text;
            size_t expectedRows = 0;
            std::vector<Row> rows;
        };
        static std::unordered_map<std::string, Kept> kept;
        std::string text;
        if (!ReadText(_path, text)) return std::nullopt;
        auto it = kept.find(_path);
        if (it != kept.end() && it->second.expectedRows == _expectedRows && it->second.text == text)
            return it->second.rows;
        auto rows = ParseTable<Row>(_path, text, _expectedRows);
        if (rows) kept[_path] = Kept{std::move(text), _expectedRows, *rows};
        return rows;
    }

    static void ReportError(const std::string& _path, const std::string& _what);

private:
    // The file's text, or false with an "[Error] " log line (refused path, missing or unreadable file).
    static bool ReadText(const std::string& _path, std::string& _text);
    static std::optional<nlohmann::json> ParseText(const std::string& _path, const std::string& _text);

    template <class Row>
    static std::optional<std::vector<Row>> ParseTable(const std::string& _path, const std::string& _text,
                                                      size_t _expectedRows) {
        auto doc = ParseText(_path, _text);
        if (!doc) return std::nullopt;

        if (!doc->is_object() || !doc->contains("list") || !(*doc)["list"].is_array()) {
            ReportError(_path, "no \"list\" array");
            return std::nullopt;
        }
        const size_t count = (*doc)["list"].size();
        if (count == 0 || (_expectedRows && count != _expectedRows)) {
            ReportError(_path, count == 0 ? "an empty \"list\""
                                          : std::to_string(count) + " rows where " + std::to_string(_expectedRows) +
                                                " are needed");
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

public:
    // One field of a table row; a missing field reads as its zero value. A number read into an
    // integer or a float must fit it (a cast past the range is undefined), else this throws and the
    // loader reports the table as malformed; other wrong types throw as the JSON library does.
    template <class T> static void ReadField(const nlohmann::json& _row, const char* _name, T& _out) {
        if (!_row.is_object()) throw std::invalid_argument("a row that is no object: " + _row.dump());
        auto it = _row.find(_name);
        if (it == _row.end() || it->is_null()) {
            _out = T{};
            return;
        }
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
            if (it->is_number_float()) {
                const double d = it->template get<double>();
                using L = std::numeric_limits<T>;
                bool fits = std::isfinite(d);
                if constexpr (std::is_integral_v<T>)
                    fits = fits && d >= static_cast<double>(L::min()) && d < static_cast<double>(L::max()) + 1.0;
                else
                    fits = fits && std::fabs(d) <= static_cast<double>(L::max());
                if (!fits)
                    throw std::out_of_range(std::string("field \"") + _name + "\" holds " + it->dump() +
                                            ", out of its range");
                _out = static_cast<T>(d);
                return;
            }
            if constexpr (std::is_integral_v<T>) {
                if (it->is_number_integer()) {
                    using L = std::numeric_limits<T>;
                    bool fits;
                    if (it->is_number_unsigned())
                        fits = it->template get<uint64_t>() <= static_cast<uint64_t>(L::max());
                    else
                        fits = it->template get<int64_t>() >= static_cast<int64_t>(L::min()) &&
                               (std::is_unsigned_v<T> || it->template get<int64_t>() <= static_cast<int64_t>(L::max()));
                    if (!fits)
                        throw std::out_of_range(std::string("field \"") + _name + "\" holds " + it->dump() +
                                                ", out of its range");
                }
            }
        }
        _out = it->template get<T>();
    }
};

} // namespace engine
