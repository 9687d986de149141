#pragma once
#include <gtest/gtest.h>
#include <memory>
#include <numeric>
#include <string>
#include <vector>
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "hub/DataManager.h"
#include "save/SavePlayerData.h"
#include "shell/SoundPlay.h"

// A clean platform layer and a hub holding a fresh player record, with the log lines collected.
class SoundTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override {
        engine::Application::Reset();
        engine::Log::SetEcho(false);
        mSink = engine::Log::AddSink([this](engine::Log::Level, const std::string& _l) { lines.push_back(_l); });
        hub = DataManager::Instance();
        hub->savePlayerData = std::make_unique<SavePlayerData>();
    }
    void TearDown() override {
        engine::Application::Reset();
        engine::Log::RemoveSink(mSink);
        engine::Log::SetEcho(true);
    }
    static void Frames(int _n) { engine::Application::RunFrames(_n, kStep); }
    void Mute(bool _on) { hub->savePlayerData->muteSound = _on; }
    bool AnyLine(const std::string& _part) const {
        for (auto& l : lines)
            if (l.find(_part) != std::string::npos) return true;
        return false;
    }

    // Samples count up from 0, so a slice shows exactly which samples it took.
    static engine::AudioClipPtr CountingClip(int _frames, int _channels, int _frequency = 44100) {
        std::vector<float> s(static_cast<size_t>(_frames) * static_cast<size_t>(_channels));
        std::iota(s.begin(), s.end(), 0.0f);
        return engine::AudioClip::Create("counting", std::move(s), _channels, _frequency);
    }
    // Two seconds of a steady tone: long enough to still play after a few frames.
    static engine::AudioClipPtr Tone() {
        return engine::AudioClip::Create("tone", std::vector<float>(88200, 0.2f), 1, 44100);
    }

    // A player on a new object; the configure step runs before its set-up (the first frame).
    template <class F> SoundPlay* MakePlayer(F _configure, const std::string& _name = "Player") {
        auto* object = new engine::GameObject(_name);
        object->SetActive(false);
        auto* player = object->AddComponent<SoundPlay>();
        player->Sound = Tone();
        _configure(*player);
        object->SetActive(true);
        return player;
    }
    SoundPlay* MakePlayer() {
        return MakePlayer([](SoundPlay&) {});
    }

    DataManager* hub = nullptr;
    std::vector<std::string> lines;

private:
    int mSink = 0;
};
