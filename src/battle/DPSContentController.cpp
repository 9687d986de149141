/*
 * Counts damage per soldier kind and shows the totals as a ranking. Start joins the rows into one
 * list, sizes damageList for the current era and starts UpdateDPS, which calls ReLoad once a
 * second while the game is playing. AddDmg only changes the totals, so a hit appears at the next
 * ReLoad.
 */
#include "battle/DPSContentController.h"
#include <algorithm>
#include <cstdint>
#include <utility>
#include "battle/DPSContent.h"
#include "hub/DataManager.h"

namespace {
bool InBattle() { return DataManager::IsAble() && DataManager::Instance()->GetStageType() == StageCurrent::PlayBattle; }
} // namespace

DPSContentController::~DPSContentController() = default;

std::unique_ptr<engine::Component> DPSContentController::Clone() const {
    return std::make_unique<DPSContentController>(*this);
}

void DPSContentController::Start() {
    DataManager* hub = DataManager::Instance();
    // A negative count becomes 0, as it would turn into a huge size in the assign below.
    const int kinds = std::max(hub->GetOrvantaCharactorNum(hub->GetOrvanta()), 0);
    list.clear();
    for (const auto& row : top3list)
        list.push_back(row);
    for (const auto& row : childList)
        list.push_back(row);
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        DPSContent* row = list[i].get();
        if (!row) continue;
        // Rows beyond the era's number of kinds are hidden.
        if (i < kinds)
            row->Init(this, i);
        else
            row->Clear();
    }
    damageList.assign(static_cast<size_t>(kinds), engine::BigInt(0));
    StartRoutine(UpdateDPS());
}

void DPSContentController::AddDmg(int _modelIdx, long _dmg) {
    // damageList is empty until Start has run, so this range check also drops hits that come
    // earlier.
    if (!InBattle() || _modelIdx < 0 || _modelIdx >= static_cast<int>(damageList.size())) return;
    damageList[_modelIdx] += engine::BigInt(static_cast<int64_t>(_dmg));
}

void DPSContentController::ReLoad() {
    if (!InBattle()) return;
    // Sorting works on copies paired with their kind, because damageList must keep kind as its
    // index.
    std::vector<std::pair<int, engine::BigInt>> sorted;
    sorted.reserve(damageList.size());
    for (int k = 0; k < static_cast<int>(damageList.size()); ++k)
        sorted.emplace_back(k, damageList[k]);
    // Largest first, and the stable sort leaves ties in kind order: totals 5, 9, 5 rank kinds 1,
    // 0, 2.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& _a, const auto& _b) { return _b.second < _a.second; });
    size_t r = 0;
    const engine::BigInt zero(0);
    for (const auto& [kind, total] : sorted) {
        if (r >= list.size()) break;
        DPSContent* row = list[r].get();
        // Only ranks below the third are hidden for a zero total; the top three go on to Load,
        // which draws the placeholder.
        if (r > 2 && total == zero) {
            if (row) row->Clear();
            continue;
        }
        if (row) row->Load(kind, total);
        ++r;
    }
}

engine::BigInt DPSContentController::GetTotalDamage() const {
    engine::BigInt total(0);
    for (const auto& dmg : damageList)
        total += dmg;
    return total;
}

// Zeroes the values but keeps the size, so AddDmg's kind indexes remain valid.
void DPSContentController::DmgClear() {
    for (auto& dmg : damageList)
        dmg = engine::BigInt(0);
}

void DPSContentController::Open() {
    if (engine::GameObject* g = rootObject.get()) g->SetActive(true);
    // Redraws at once instead of waiting up to a second for the routine.
    ReLoad();
}

void DPSContentController::Close() {
    if (engine::GameObject* g = rootObject.get()) g->SetActive(false);
}

engine::Routine DPSContentController::UpdateDPS() {
    // Lets one frame pass before gamePlaying is first tested; the loop ends for good when that
    // flag is false.
    co_await engine::NextFrame();
    while (DataManager::IsAble() && DataManager::Instance()->gamePlaying) {
        ReLoad();
        co_await engine::Seconds(1);
    }
}
