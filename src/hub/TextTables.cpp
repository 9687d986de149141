#include "hub/TextTables.h"
#include <nlohmann/json.hpp>
#include "engine/assets/DataAsset.h"

namespace {

// A missing field reads as its zero value; a field of the wrong type or out of its range throws, and
// the loader reports the table as malformed.
template <class T> void Field(const nlohmann::json& _j, const char* _name, T& _out) {
    engine::DataAssets::ReadField(_j, _name, _out);
}

} // namespace

void from_json(const nlohmann::json& _j, LocalStringData::Attribute& _row) {
    Field(_j, "key", _row.key);
    Field(_j, "word", _row.word);
}

void from_json(const nlohmann::json& _j, LocalStringTwoData::Attribute& _row) {
    Field(_j, "key", _row.key);
    Field(_j, "word1", _row.word1);
    Field(_j, "word2", _row.word2);
}
