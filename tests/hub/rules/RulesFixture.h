/*
 * Builds a DataManager by hand so that the hub's number rules can be tested with no scene loaded.
 * SetUp gives it a player record, three rows of era data and empty monster tables; a test then
 * adds monster kinds, picks an era and a wave, and calls the hub directly. The era helpers work
 * through mCurOrvantaInfoData, which shares its object with the record's orvantaList, so a change
 * shows on both sides. The random generator gets a fixed seed, so draws repeat between runs.
 */
#pragma once
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include "engine/core/Application.h"
#include "engine/util/Random.h"
#include "hub/DataManager.h"
#include "hub/HubTestSupport.h"
#include "save/CharactorInfoData.h"
#include "save/OrvantaInfoData.h"
#include "save/SavePlayerData.h"

namespace engine {
// Readable failures.
inline void PrintTo(const BigInt& _v, std::ostream* _os) { *_os << _v.ToString(); }
} // namespace engine

namespace rulestest {

// A hub with a player record of fixed-length lists and small in-memory tables; no scene.
class RulesTest : public ::testing::Test {
protected:
    // The record has to be filled and moved into the hub before SetEra runs, because SetEra reads
    // savePlayerData and its orvantaList.
    void SetUp() override {
        engine::Application::Reset();
        engine::Random::InitState(12345);
        hub = std::make_unique<DataManager>();
        auto r = std::make_unique<SavePlayerData>();
        for (int e = 0; e < SavePlayerData::orvantaNum; ++e) {
            auto era = std::make_shared<OrvantaInfoData>();
            era->level = 1;
            era->stageFirstNum = 1;
            era->stageLastNum = 1;
            r->orvantaList.push_back(era);
        }
        auto fill = [](auto& _list, int _n) {
            for (int i = 0; i < _n; ++i)
                _list.push_back(std::make_shared<CharactorInfoData>());
        };
        fill(r->charactorStoneList, SavePlayerData::charactorStoneNum);
        fill(r->charactorMiddleList, SavePlayerData::charactorMiddleNum);
        fill(r->charactorModernList, SavePlayerData::charactorModernNum);
        r->itemHaveList.assign(SavePlayerData::itemHaveNum, 0);
        r->achievementsList.assign(SavePlayerData::achievementsNum, 0);
        r->tutorialFreeUpgradeCount = 2;
        r->tutorialFreeMaxCharactorCount = 5;
        r->tutorialFreeBarrackCount = 5;
        r->coin = "0";
        r->dia = "0";
        r->stone = "0";
        hub->savePlayerData = std::move(r);
        SetEra(Orvanta::Stone);

        // Band thresholds as in the shipped tables; per-level growth rates of 10 %.
        hub->orvantaData = std::make_shared<OrvantaData>();
        // The three rows differ in their key alone, so a test that needs a special threshold edits
        // one row. Thresholds are lower bounds: 30 to 99 is the second band, 7500 and up the
        // tenth.
        for (int e = 0; e < 3; ++e) {
            OrvantaData::Attribute row;
            row.key = e;
            row.bagicExp = 100;
            row.upgradeExp = 0.1f;
            row.upgradeCoin = 0.1f;
            row.upgradeDia = 0.1f;
            row.upgradeStone = 0.1f;
            row.allyDmgUp = 0.25f;
            row.enemyHpUp = 0.25f;
            row.enemyDmgUp = 0.25f;
            row.enemyBossHpUp = 0.25f;
            row.enemyBossDmgUp = 0.25f;
            row.stageEnemyLv1 = 0;
            row.stageEnemyLv2 = 30;
            row.stageEnemyLv3 = 100;
            row.stageEnemyLv4 = 250;
            row.stageEnemyLv5 = 500;
            row.stageEnemyLv6 = 1000;
            row.stageEnemyLv7 = 1800;
            row.stageEnemyLv8 = 3000;
            row.stageEnemyLv9 = 5000;
            row.stageEnemyLv10 = 7500;
            hub->orvantaData->list.push_back(row);
        }
        hub->monsterData = std::make_shared<CharactorData>();
        hub->monsterAddData = std::make_shared<EnemyCharactorAddData>();
        hub->monsterSpeicalData = std::make_shared<CharactorData>();
        hub->monsterSpeicalAddData = std::make_shared<EnemyCharactorAddData>();
    }

    void TearDown() override {
        hub.reset();
        engine::Application::Reset();
    }

    // The era number in the record and the pointer to that era's entry have to change together, or
    // the hub would mix the data of two eras.
    void SetEra(Orvanta _era) {
        hub->savePlayerData->orvanta = static_cast<int>(_era);
        hub->mCurOrvantaInfoData = hub->savePlayerData->orvantaList[OrvantaIndex(_era)];
    }

    // Overall wave W of the current era in normal waves.
    void SetProgress(int _w) {
        // Ten waves make a stage and both numbers count from 1: wave 10 is stage 1-10, wave 11 is
        // 2-1, wave 191 is 20-1. _w must be at least 1.
        hub->mCurOrvantaInfoData->stageFirstNum = (_w - 1) / 10 + 1;
        hub->mCurOrvantaInfoData->stageLastNum = (_w - 1) % 10 + 1;
    }

    // A monster kind: hp and damage bases (random range [min, max)), coin, limits and a band-1 chance.
    void AddMonster(int64_t _hp, int32_t _hpMax, int64_t _power, int32_t _powerMax, int32_t _coin, float _chanceLv1,
                    int64_t _hpLimit = 0, int64_t _dmgLimit = 0) {
        CharactorData::Attribute row;
        // Taken before the push, so a kind's key equals its position in both tables. A test that
        // passes the same minimum and maximum, such as 200 and 200, leaves one possible value and
        // can compare exactly.
        row.key = static_cast<int>(hub->monsterData->list.size());
        row.hp = _hp;
        row.power = _power;
        hub->monsterData->list.push_back(row);
        EnemyCharactorAddData::Attribute add;
        add.key = row.key;
        add.hpMax = _hpMax;
        add.powerMax = _powerMax;
        add.rewardCoin = _coin;
        add.hpMaxLimit = _hpLimit;
        add.dmgMaxLimit = _dmgLimit;
        add.summonPercentLv1 = _chanceLv1;
        hub->monsterAddData->list.push_back(add);
    }

    // Special kinds 0.._n-1 with a given hp and power.
    void AddSpecials(int _n, int64_t _hp, int64_t _power) {
        // Keys start from 0 on each call, so a second call in the same test would repeat them. The
        // summon chances keep their defaults until the test sets them.
        for (int i = 0; i < _n; ++i) {
            CharactorData::Attribute row;
            row.key = i;
            row.hp = _hp;
            row.power = _power;
            hub->monsterSpeicalData->list.push_back(row);
            EnemyCharactorAddData::Attribute add;
            add.key = i;
            hub->monsterSpeicalAddData->list.push_back(add);
        }
    }

    std::unique_ptr<DataManager> hub;
    hubtest::LogCapture log;
};

// _text has to be a valid number, since the parse result is dereferenced at once.
inline engine::BigInt Big(const char* _text) { return *engine::BigInt::Parse(_text); }

} // namespace rulestest
