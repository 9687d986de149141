/*
 * Gives the tests a main screen with repeatable random draws and short videos, plus helpers that
 * find its objects and advance it frame by frame.
 */
#pragma once
#include <string>
#include "engine/core/GameObject.h"
#include "engine/platform/Ads.h"
#include "engine/util/Random.h"
#include "hub/flow/FlowFixture.h"
#include "save/SavePlayerData.h"

namespace extrastest {

// The real main screen on the shipped tables, seeded, with the rewarded-video stand-in quick.
class ExtrasTest : public flowtest::FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        engine::DataAssets::SetRoot(GAME_DATA_DIR);
        engine::Random::InitState(11);
        engine::Ads::Reset();
        engine::Ads::SetShowSeconds(0.2f);
    }
    void TearDown() override {
        // Keeps the short show time from reaching later tests.
        engine::Ads::Reset();
        FlowTest::TearDown();
    }
    DataManager* Main() {
        DataManager* hub = Enter("PlayMainState", StageCurrent::PlayMain);
        hub->gamePlaying = true;
        hub->serverTimeInit = true;
        hub->rewardWaitTime = 0;
        return hub;
    }
    static SavePlayerData& Record() { return *Hub()->savePlayerData; }
    static void Frames(int _n) {
        for (int i = 0; i < _n; ++i)
            engine::Application::RunFrame();
    }
    // Sixty frames make a second, rounded to the nearest frame: 1.1 gives 66.
    static void Seconds(float _s) { Frames(static_cast<int>(_s * 60 + 0.5f)); }
    static void WatchVideo() {
        // Lets the video start first; otherwise the wait below could end at once, with nothing
        // showing yet.
        Frames(2);
        RunUntil([] { return !engine::Ads::isShowing(); }, 120);
        Frames(2);
    }
    // Inactive objects count too; null when there is none.
    template <class T> static T* Find() {
        auto all = engine::GameObject::FindObjectsOfType<T>(true);
        return all.empty() ? nullptr : all.front();
    }
};

} // namespace extrastest
