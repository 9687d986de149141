/*
 * Starts each test from a reset Application and gathers the log lines, whatever their level, so a
 * test can run frames and then count messages by prefix. Derived fixtures that override SetUp or
 * TearDown must call these versions.
 */
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"

// A clean platform layer per test, with the error lines collected.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::Reset();
        engine::Log::SetEcho(false);
        mSink = engine::Log::AddSink([this](engine::Log::Level, const std::string& _line) { lines.push_back(_line); });
    }
    void TearDown() override {
        engine::Application::Reset();
        // The sink holds this fixture's pointer, so it must go before the fixture does; removing
        // it after the reset still catches lines the reset logs.
        engine::Log::RemoveSink(mSink);
        engine::Log::SetEcho(true);
    }
    int CountLines(const std::string& _prefix) const {
        int n = 0;
        for (auto& l : lines)
            if (l.rfind(_prefix, 0) == 0) ++n;
        return n;
    }
    static void Frames(int _n) { engine::Application::RunFrames(_n, 1.0f / 60.0f); }

    std::vector<std::string> lines;

private:
    int mSink = 0;
};
