/*
 * Puts the hub singleton into a known state for the economy tests, with a complete player record,
 * small income tables and a fixed random seed. SetUp resets the engine and store, creates the hub,
 * prepares a record on the side and hands it over; only then can SetEra run, because it reads the
 * hub's record. Tests change the record through the short accessors and call hub methods directly.
 */
#pragma once
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <ostream>
#include "engine/core/Application.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Time.h"
#include "engine/util/Clock.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "hub/HubTestSupport.h"
#include "save/CharactorInfoData.h"
#include "save/OrvantaInfoData.h"
#include "save/QuestInfoData.h"
#include "save/SavePlayerData.h"

namespace engine {
// GoogleTest finds this through the namespace of its argument, so it has to stand in engine. A
// failed comparison then prints the number.
inline void PrintTo(const BigInt& _v, std::ostream* _os) { *_os << _v.ToString(); }
} // namespace engine

namespace economytest {

// For well-formed literals only: the parse result is dereferenced without a test.
inline engine::BigInt Big(const char* _text) { return *engine::BigInt::Parse(_text); }

// The hub singleton on its scene object (so its routines run), with a fresh player record of full-length
// lists, zero balances, a temporary store and small income tables.
class EconomyTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::Reset();
        engine::KeyValueStore::CloseDefault();
        engine::KeyValueStore::SetDataFolder(store.path.string());
        engine::Time::timeScale = 1;
        engine::Random::InitState(777);
        hub = DataManager::Instance();
        // A new player's complete record (so it can be saved), with the counters the tests read zeroed.
        auto r = std::make_unique<SavePlayerData>();
        r->Load();
        for (auto* list : {&r->charactorStoneList, &r->charactorMiddleList, &r->charactorModernList})
            for (auto& c : *list)
                c->num = 0;
        // Entries are overwritten in place, so the list lengths and pointers made by Load stay
        // valid.
        for (auto& era : r->orvantaList)
            *era = OrvantaInfoData();
        for (auto& q : r->questList)
            *q = QuestInfoData();
        std::fill(r->achievementsList.begin(), r->achievementsList.end(), 0);
        // With every in-app upgrade active, worker deliveries count double unless a test switches
        // incomeWorkManUpgrade off.
        r->inAppActiveList.assign(r->inAppActiveList.size(), true);
        r->coin = "0";
        r->dia = "0";
        r->stone = "0";
        r->incomeDiaNum = "0";
        r->incomeStoneNum = "0";
        r->playTime = 0;
        r->gameSpeed = 0;
        r->barracksSpawnGugaeTime = 0;
        hub->savePlayerData = std::move(r);
        SetEra(Orvanta::Stone);
        hub->stageCurrent = StageCurrent::PlayMain;
        hub->gamePlaying = true;

        hub->incomeStoneData = MakeIncome(100, 0.05f);
        hub->incomeMiddleData = MakeIncome(10, 1);
        hub->incomeModernData = MakeIncome(20, 2);
    }
    void TearDown() override {
        // A test's clock source may refer to local variables of the test, which are gone by now,
        // so it is removed first.
        engine::Clock::SetTestSource(nullptr);
        engine::Time::timeScale = 1;
        engine::Application::Reset();
        engine::KeyValueStore::CloseDefault();
    }

    // Four income rows (coin, dia, stone, workers) with the same default and step; workers capped at 20.
    static std::shared_ptr<IncomeData> MakeIncome(float _default, float _step) {
        auto t = std::make_shared<IncomeData>();
        for (int k = 0; k < 4; ++k) {
            IncomeData::Attribute row;
            row.key = k;
            row.defaultNum = _default;
            row.upgradeIncraseAmount = _step;
            row.limitUpgradeLv = 20;
            row.coinFirstUpgradeNum = 1000;
            row.coinUpgradeNum = 0.1f;
            row.jewelryFirstUpgradeNum = 200;
            row.jewelryUpgradeNum = 0.5f;
            row.stoneFirstUpgradeNum = 50;
            row.stoneUpgradeNum = 1.0f;
            t->list.push_back(row);
        }
        return t;
    }

    // The hub holds the current era twice, as a number in the record and as the entry in
    // mCurOrvantaInfoData, and both must change together.
    void SetEra(Orvanta _era) {
        hub->savePlayerData->orvanta = static_cast<int>(_era);
        hub->mCurOrvantaInfoData = hub->savePlayerData->orvantaList[OrvantaIndex(_era)];
    }
    OrvantaInfoData& Era(Orvanta _era) { return *hub->savePlayerData->orvantaList[OrvantaIndex(_era)]; }
    SavePlayerData& Rec() { return *hub->savePlayerData; }
    QuestInfoData& QuestAt(int _q) { return *Rec().questList[_q]; }
    void Clear(int _q) { QuestAt(_q).isClear = true; }
    engine::BigInt Balance(ItemKind _k) const { return hub->GetGoldDiaStone(_k); }

    hubtest::TempDir store;
    hubtest::LogCapture log;
    DataManager* hub = nullptr;
};

// The default hour is noon, far from either end of the day.
inline int64_t UnixOf(int _y, int _m, int _d, int _h = 12) {
    engine::DateTime t;
    t.year = _y;
    t.month = _m;
    t.day = _d;
    t.hour = _h;
    return t.ToUnixSeconds();
}

inline engine::DateTime Date(int _y, int _m, int _d) { return engine::DateTime::FromUnixSeconds(UnixOf(_y, _m, _d)); }

} // namespace economytest
