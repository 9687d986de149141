#pragma once
#include <map>
#include "engine/bignum/BigInt.h"
#include "engine/core/Behaviour.h"

// The per-kind damage board of a battle.
class DPSContentController : public engine::Behaviour {
public:
    ~DPSContentController() override;
    // Rows on the board, by model number, with their running totals.
    std::map<int, engine::BigInt> dmgList;

    void AddRow(int _modelIdx) { dmgList.emplace(_modelIdx, engine::BigInt(0)); }
    // Counts only in the income scene and only for a model that has a row.
    void AddDmg(int _modelIdx, long _dmg);
    // The sum over every row.
    [[nodiscard]] engine::BigInt GetTotalDamage() const;
};
