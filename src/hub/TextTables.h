#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include <nlohmann/json_fwd.hpp>

// Each table asset is {"list": [rows]}; a row is found by its position in list, never by key.

// One text row.
class LocalStringData {
public:
    struct Attribute {
        int32_t key = 0;
        std::string word;
    };
    std::vector<Attribute> list;
};
void from_json(const nlohmann::json& _j, LocalStringData::Attribute& _row);

// Two texts of one row: a name and its description, or two parts of one label.
class LocalStringTwoData {
public:
    struct Attribute {
        int32_t key = 0;
        std::string word1;
        std::string word2;
    };
    std::vector<Attribute> list;
};
void from_json(const nlohmann::json& _j, LocalStringTwoData::Attribute& _row);
