#include "battle/DPSContentController.h"
#include <cstdint>
#include "hub/DataManager.h"

DPSContentController::~DPSContentController() = default;

void DPSContentController::AddDmg(int _modelIdx, long _dmg) {
    if (!DataManager::IsAble() || DataManager::Instance()->GetStageType() != StageCurrent::PlayIncome) return;
    auto row = dmgList.find(_modelIdx);
    if (row == dmgList.end()) return;
    row->second += engine::BigInt(static_cast<int64_t>(_dmg));
}

engine::BigInt DPSContentController::GetTotalDamage() const {
    engine::BigInt total(0);
    for (const auto& [model, dmg] : dmgList)
        total += dmg;
    return total;
}
