// The legend heroes' side of the hub: their entries, the timers kept in each hero's record, and the two
// specials (the revival of fallen soldiers and the call of a legend-grade unit).
#include <algorithm>
#include <array>
#include <string>
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "objects/FieldEvents.h"
#include "objects/ObjectAllyBattleState.h"
#include "objects/ObjectManager.h"
#include "save/CharactorInfoData.h"
#include "save/LegendHeroInfoData.h"
#include "save/OrvantaInfoData.h"
#include "save/SavePlayerData.h"

namespace {

// Effect slots of the factory.
constexpr int kStoneNewEffect = 2;
constexpr int kMiddleNewEffect = 6;
constexpr int kModernNewEffect = 7;
constexpr int kHero5AttackEffect = 38;

// The legend-grade kinds of each era.
constexpr std::array<int, 8> kStoneLegendKinds = {10, 14, 16, 18, 20, 21, 22, 23};
// Both ends are included: 12 kinds here and 16 in the modern range below.
constexpr int kMiddleLegendFirst = 16, kMiddleLegendLast = 27;
constexpr int kModernLegendFirst = 16, kModernLegendLast = 31;

} // namespace

// Turns a hero name into its slot in the saved list and gives null when there is no save, no such
// slot or an empty one. The timer methods below rely on that: a read then gives 0 and a write does
// nothing.
LegendHeroInfoData* DataManager::LegendHero(ObjectAllyHeroName _heroName) const {
    const int h = GetHeroSaveRealIdx(static_cast<int>(_heroName));
    if (!savePlayerData || h < 0 || h >= static_cast<int>(savePlayerData->legendHeroList.size())) return nullptr;
    return savePlayerData->legendHeroList[static_cast<size_t>(h)].get();
}

float DataManager::GetLegnedHeroTimer(ObjectAllyHeroName _heroName) const {
    const LegendHeroInfoData* r = LegendHero(_heroName);
    return r ? r->timeCount : 0;
}

void DataManager::SetLegnedHeroTimer(ObjectAllyHeroName _heroName, float _timer) {
    if (LegendHeroInfoData* r = LegendHero(_heroName)) r->timeCount = _timer;
}

void DataManager::MinusLegnedHeroTimer(ObjectAllyHeroName _heroName, float _timer) {
    // There is no floor at 0, so a timer can go negative; test for 0 or less, not for equality.
    if (LegendHeroInfoData* r = LegendHero(_heroName)) r->timeCount -= _timer;
}

float DataManager::GetLegnedHeroReCoolTimer(ObjectAllyHeroName _heroName) const {
    const LegendHeroInfoData* r = LegendHero(_heroName);
    return r ? r->reCoolTimeCount : 0;
}

void DataManager::SetLegnedHeroReCoolTimer(ObjectAllyHeroName _heroName, float _timer) {
    if (LegendHeroInfoData* r = LegendHero(_heroName)) r->reCoolTimeCount = _timer;
}

void DataManager::MinusLegnedHeroReCoolTimer(ObjectAllyHeroName _heroName, float _timer) {
    if (LegendHeroInfoData* r = LegendHero(_heroName)) r->reCoolTimeCount -= _timer;
}

// Each level adds 2.5 to the base, so level 4 gives 10 more than level 0.
float DataManager::HeroFieldTime(int _level) const { return heroCoolTime + static_cast<float>(_level) * 2.5f; }

// Higher levels shorten the wait, but never below 10. With a base of 40, level 20 gives 40 - 30 =
// 10, and levels above it stay there.
float DataManager::HeroReCoolTime(int _level) const {
    return std::max(10.0f, heroReCoolTime - static_cast<float>(_level) * 1.5f);
}

// --- entries ---

void DataManager::AddHeroObject(ObjectAllyHeroName _heroName, int _heroNum) {
    if (IsOneTeamAllDead()) return;
    StartRoutine(AddHeroCol(_heroName, _heroNum));
}

void DataManager::AddHeroEnemyObject(ObjectAllyHeroName _heroName) {
    if (IsOneTeamAllDead()) return;
    StartRoutine(AddEnemyHeroCol(_heroName, -1));
}

// --- the revival of fallen soldiers ---

std::shared_ptr<ObjectAllyBattleState> DataManager::GetResurrectionIdx() {
    FieldEvents* field = playBattleStateManager ? Field() : nullptr;
    std::vector<int>* dead = field ? field->FallenAllyKinds() : nullptr;
    auto* states = field ? field->AllyStates() : nullptr;
    if (!dead || dead->empty()) return nullptr;
    const int kind = dead->front();
    // The entry is used up before a matching state is looked for, so one whose kind is out of
    // range or has no fallen state is dropped and does not block the list.
    dead->erase(dead->begin());
    if (!states || kind < 0 || kind >= static_cast<int>(states->size())) return nullptr;
    for (const auto& s : (*states)[static_cast<size_t>(kind)]) {
        if (s && s->hp <= 0) {
            // Health is refilled before the unit enters the field. Otherwise the next call for the
            // same kind would find this state still at 0 and revive it twice.
            s->hp = s->maxHp;
            return s;
        }
    }
    return nullptr;
}

void DataManager::HeroResurrectionSummon(float _heroXPos) {
    // The upper bound is left out for whole numbers, as PickOne relies on for its index, so this
    // is 1 to 3 revivals.
    const int n = engine::Random::Range(1, 4);
    int effect = kStoneNewEffect;
    if (GetOrvanta() == Orvanta::MiddleAges) effect = kMiddleNewEffect;
    if (GetOrvanta() == Orvanta::Modern) effect = kModernNewEffect;
    for (int i = 0; i < n; ++i) {
        std::shared_ptr<ObjectAllyBattleState> s = GetResurrectionIdx();
        if (!s) break;
        // The unit lands up to 1 to either side of the hero, held inside the map: a hero at 0.4
        // with a shift of -0.9 would give -0.5, which becomes 0.
        float x = std::min(_heroXPos + engine::Random::Range(-1.0f, 1.0f), BattleMapEnd());
        if (x <= 0) x = 0;
        const float y = BattleBandY();
        WriteLog("[" + std::to_string(s->modelNum) + "번] 아군 부활!!", 0);
        CreateEffect(effect, 0, {x, y}, true, 1);
        StartRoutine(BattleObjectCol(s->modelNum, AI_Type::Ally, GetOrvanta(), x, y, s->idx));
    }
}

// --- the call of a legend-grade unit ---

namespace {

// The legend kinds of the three eras, in order, that pass _take(era, kind).
template <class Take> std::vector<std::pair<int, int>> LegendCandidates(Take _take) {
    // Each passing kind is listed once, so PickOne gives every kind the same chance, not every
    // era. With all of them passing, stone has 8 of 36 entries, middle 12 and modern 16.
    std::vector<std::pair<int, int>> out;
    for (int k : kStoneLegendKinds)
        if (_take(0, k)) out.emplace_back(0, k);
    for (int k = kMiddleLegendFirst; k <= kMiddleLegendLast; ++k)
        if (_take(1, k)) out.emplace_back(1, k);
    for (int k = kModernLegendFirst; k <= kModernLegendLast; ++k)
        if (_take(2, k)) out.emplace_back(2, k);
    return out;
}

// An empty list gives {-1, -1}; HeroAllyLegendSummon tests the era for -1 to give up.
std::pair<int, int> PickOne(const std::vector<std::pair<int, int>>& _list) {
    if (_list.empty()) return {-1, -1};
    return _list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_list.size())))];
}

} // namespace

// Draws among the legend kinds the player has made, from all three eras and not only the current
// one.
std::pair<int, int> DataManager::GetLegendUnitIdx() const {
    if (!playBattleStateManager || !savePlayerData) return {-1, -1};
    const SavePlayerData& save = *savePlayerData;
    const std::vector<std::shared_ptr<CharactorInfoData>>* lists[3] = {
        &save.charactorStoneList, &save.charactorMiddleList, &save.charactorModernList};
    return PickOne(LegendCandidates([&](int _era, int _kind) {
        const auto& list = *lists[_era];
        // The kind ranges are fixed while the saved lists may be shorter or have empty slots, so
        // both are tested before isMade is read.
        return _kind < static_cast<int>(list.size()) && list[static_cast<size_t>(_kind)] &&
               list[static_cast<size_t>(_kind)]->isMade;
    }));
}

// The enemy's draw ignores what the player has made and goes by era progress instead. Stone kinds
// are always in it, an upgraded era 0 adds the middle kinds and an upgraded era 1 the modern ones.
// With only era 0 upgraded there are 8 + 12 = 20 candidates.
std::pair<int, int> DataManager::GetEnemyLegendUnitIdx() const {
    if (!playBattleStateManager || !savePlayerData) return {-1, -1};
    const auto& eras = savePlayerData->orvantaList;
    auto upgraded = [&](size_t _i) { return _i < eras.size() && eras[_i] && eras[_i]->isUpgrade; };
    const bool middle = upgraded(0);
    const bool modern = upgraded(1);
    return PickOne(
        LegendCandidates([&](int _era, int) { return _era == 0 || (_era == 1 && middle) || (_era == 2 && modern); }));
}

void DataManager::HeroAllyLegendSummon(float _heroXPos, AI_Type _aI_Type) {
    const auto [era, kind] = _aI_Type == AI_Type::Enemy ? GetEnemyLegendUnitIdx() : GetLegendUnitIdx();
    // Leaves before the effect is created, so a draw without candidates shows nothing.
    if (era == -1) return;
    float x = std::min(_heroXPos + engine::Random::Range(-1.0f, 1.0f), BattleMapEnd());
    if (x <= 0) x = 0;
    const float y = BattleBandY();
    CreateEffect(kHero5AttackEffect, 0, {x, y}, true, 1);
    // The unit is created with the era it was drawn from, which can differ from the one being
    // played; kind only has meaning together with that era.
    StartRoutine(BattleObjectCol(kind, _aI_Type, static_cast<Orvanta>(era), x, y, 1.05f, 1.05f, 1, false));
}
