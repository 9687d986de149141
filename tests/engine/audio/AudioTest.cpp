#include <gtest/gtest.h>
#include <atomic>
#include <cstring>
#include <numeric>
#include <thread>
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// A stereo clip whose samples count up, so a cut shows exactly which samples it took.
AudioClipPtr CountingClip(int _frames, int _channels = 2) {
    std::vector<float> s(static_cast<size_t>(_frames * _channels));
    std::iota(s.begin(), s.end(), 0.0f);
    return AudioClip::Create("counting", std::move(s), _channels, 44100);
}

TEST(AudioClipCut, KeepsWholeFramesAndClampsToTheSource) {
    auto src = CountingClip(1000);
    struct Case {
        int start, count, expectFirstFrame, expectFrames;
    };
    const Case cases[] = {
        {100, 100, 100, 100}, // a tenth of the clip: 200 interleaved samples
        {900, 100, 900, 100}, // the last tenth, up to the end
        {950, 100, 950, 50},  // past the end: clamped
        {-10, 20, 0, 20},     // before the start: clamped
        {2000, 5, 1000, 0},   // wholly outside: empty
        {0, -3, 0, 0},
    };
    for (const auto& c : cases) {
        auto cut = AudioClip::Cut(src, c.start, c.count, "slice");
        ASSERT_TRUE(cut);
        EXPECT_EQ(cut->channels(), 2);
        EXPECT_EQ(cut->frequency(), 44100);
        EXPECT_EQ(cut->frames(), c.expectFrames) << c.start << "+" << c.count;
        EXPECT_EQ(cut->samples().size(), static_cast<size_t>(c.expectFrames * 2));
        if (c.expectFrames > 0) {
            EXPECT_EQ(cut->samples().front(), static_cast<float>(c.expectFirstFrame * 2));
            EXPECT_EQ(cut->samples().back(), static_cast<float>((c.expectFirstFrame + c.expectFrames) * 2 - 1));
        }
    }
    auto none = AudioClip::Cut(nullptr, 0, 10, "none");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->frames(), 0);
}

TEST(AudioClipCreate, RepairsBadShapes) {
    auto odd = AudioClip::Create("odd", std::vector<float>(7, 0.1f), 2, 22050);
    EXPECT_EQ(odd->frames(), 3);
    EXPECT_EQ(odd->samples().size(), 6u);
    auto bad = AudioClip::Create("bad", std::vector<float>(10, 0.1f), 0, -5);
    EXPECT_EQ(bad->channels(), 1);
    EXPECT_EQ(bad->frequency(), 44100);
    EXPECT_FLOAT_EQ(AudioClip::Create("half", std::vector<float>(22050), 1, 44100)->length(), 0.5f);
}

// A lazy clip makes its samples once, on the first question that needs them, checked as Create checks them;
// two threads asking at once still make them once.
TEST(AudioClipLazy, MakesItsSamplesOnceOnFirstUse) {
    std::atomic<int> made{0};
    auto clip = AudioClip::CreateLazy("lazy", 2, 22050, [&made] {
        ++made;
        return std::vector<float>(9, 0.25f);
    });
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->isMade());
    EXPECT_EQ(clip->name(), "lazy");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(made.load(), 0);
    std::vector<int> seen(4, -1);
    std::vector<std::thread> askers;
    for (size_t i = 0; i < seen.size(); ++i)
        askers.emplace_back([&, i] { seen[i] = clip->frames(); });
    for (auto& t : askers)
        t.join();
    EXPECT_EQ(made.load(), 1);
    EXPECT_TRUE(clip->isMade());
    for (int f : seen)
        EXPECT_EQ(f, 4); // the ninth sample is half a frame and dropped
    EXPECT_EQ(clip->samples().size(), 8u);
    EXPECT_EQ(made.load(), 1);

    auto bad = AudioClip::CreateLazy("bad", 0, 0, [] { return std::vector<float>(3, 0.1f); });
    EXPECT_EQ(bad->channels(), 1);
    EXPECT_EQ(bad->frequency(), 44100);
    EXPECT_EQ(bad->frames(), 3);
    auto none = AudioClip::CreateLazy("none", 1, 44100, nullptr);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->frames(), 0);
    // The synth's lazy clip is the eager one, clamped to full scale.
    auto eager = Synth::ToClip("tone", {0.5f, 2.0f, -3.0f});
    auto lazy = Synth::ToLazyClip("tone", [] { return std::vector<float>{0.5f, 2.0f, -3.0f}; });
    EXPECT_EQ(lazy->samples(), eager->samples());
    EXPECT_EQ(lazy->frequency(), eager->frequency());
}

class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        AudioMixer::Init(false);
        mObj = new GameObject("speaker");
        mSource = mObj->AddComponent<AudioSource>();
    }
    void TearDown() override {
        Application::Reset();
        AudioMixer::Shutdown();
    }
    GameObject* mObj = nullptr;
    AudioSource* mSource = nullptr;
};

TEST_F(AudioFixture, FrameDrivenMixerEndsANonLoopingSourceOnTime) {
    struct Case {
        int frequency, frames;
        float pitch;
        int endFrame; // 1/60 s frames until it stops
    };
    const Case cases[] = {
        {44100, 22050, 1.0f, 30}, // half a second
        {22050, 11025, 1.0f, 30}, // the same length at a lower rate
        {44100, 22050, 2.0f, 15}, // double speed
        {44100, 44100, 0.5f, 120},
    };
    for (const auto& c : cases) {
        mSource->SetClip(
            AudioClip::Create("tone", std::vector<float>(static_cast<size_t>(c.frames), 0.2f), 1, c.frequency));
        mSource->SetPitch(c.pitch);
        mSource->Play();
        Application::RunFrames(c.endFrame - 1, kStep);
        EXPECT_TRUE(mSource->isPlaying()) << c.frequency << " " << c.pitch;
        Application::RunFrames(1, kStep);
        EXPECT_FALSE(mSource->isPlaying()) << c.frequency << " " << c.pitch;
    }
}

TEST_F(AudioFixture, PlayingALazyClipMakesItAndAnEmptyOneStaysSilent) {
    int made = 0;
    mSource->SetClip(AudioClip::CreateLazy("later", 1, 44100, [&made] {
        ++made;
        return std::vector<float>(4410, 0.5f);
    }));
    EXPECT_EQ(made, 0);
    mSource->Play();
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(mSource->isPlaying());
    mSource->SetClip(AudioClip::CreateLazy("empty", 1, 44100, [] { return std::vector<float>(); }));
    mSource->Play();
    EXPECT_FALSE(mSource->isPlaying());
}

TEST_F(AudioFixture, LoopingPlaysOnUntilStoppedOrHidden) {
    mSource->SetClip(AudioClip::Create("loop", std::vector<float>(4410, 0.1f), 1, 44100));
    mSource->SetLoop(true);
    mSource->Play();
    Application::RunFrames(120, kStep);
    EXPECT_TRUE(mSource->isPlaying());
    mSource->Stop();
    EXPECT_FALSE(mSource->isPlaying());
    mSource->Play();
    mObj->SetActive(false);
    EXPECT_FALSE(mSource->isPlaying());
}

TEST_F(AudioFixture, PlayWithoutClipAndOutOfRangeSettingsAreSafe) {
    mSource->Play();
    EXPECT_FALSE(mSource->isPlaying());
    mSource->SetVolume(3.0f);
    EXPECT_EQ(mSource->volume(), 1.0f);
    mSource->SetVolume(-1.0f);
    EXPECT_EQ(mSource->volume(), 0.0f);
    mSource->SetPitch(0.0f);
    EXPECT_EQ(mSource->pitch(), 0.05f);
}

TEST_F(AudioFixture, PlayOnAwakeStartsWhenTheObjectIsShown) {
    auto* go = new GameObject("music");
    go->SetActive(false);
    auto* src = go->AddComponent<AudioSource>();
    src->playOnAwake = true;
    src->SetClip(AudioClip::Create("m", std::vector<float>(44100, 0.1f), 1, 44100));
    Application::RunFrames(1, kStep);
    EXPECT_FALSE(src->isPlaying());
    go->SetActive(true);
    Application::RunFrames(1, kStep);
    EXPECT_TRUE(src->isPlaying());
    go->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioFixture, MixScalesByVolumeAndResamplesByFrequency) {
    // A 22.05 kHz ramp played at 44.1 kHz: every second output frame falls between two samples.
    mSource->SetClip(AudioClip::Create("ramp", {0.0f, 0.2f, 0.4f, 0.6f}, 1, 22050));
    mSource->SetVolume(0.5f);
    mSource->Play();
    float out[8] = {};
    AudioMixer::Mix(out, 4);
    const float expected[] = {0.0f, 0.05f, 0.1f, 0.15f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(out[2 * i], expected[i], 1e-6f) << i;
        EXPECT_NEAR(out[2 * i + 1], expected[i], 1e-6f) << i; // mono goes to both sides
    }
}

// Without a device nobody hears the mix, so the frame-driven step only moves the voices on: every voice must
// stand exactly where mixing the same frames leaves it, on and off the exact-sum grid, through ends and wraps.
TEST_F(AudioFixture, FrameDrivenStepMovesVoicesExactlyAsMixing) {
    struct Case {
        int frequency, frames;
        float pitch;
        bool loop;
        double start;
    };
    const Case cases[] = {
        {44100, 5000, 1.0f, false, 0}, // whole steps, ends in the 7th frame
        {44100, 3000, 1.1f, true, 0},  // a float pitch: exact sums, wraps
        {22050, 2000, 0.7f, true, 17.25},
        {44100, 7, 3.0f, true, 0}, // many wraps in one frame
        {44100, 90000, 2.9f, false, 5},
        {32000, 4000, 1.3f, true, 0}, // a rate whose step fills every bit: stepped one by one
        {48000, 1500, 0.05f, false, 0.1},
        {44100, 800, 1.0f, true, 799.5}, // starts next to the end
    };
    constexpr int kFrameSamples = 735; // one 1/60 s step
    for (const auto& c : cases) {
        auto clip = AudioClip::Create("c", std::vector<float>(static_cast<size_t>(c.frames), 0.1f), 1, c.frequency);
        auto voice = [&] {
            auto v = std::make_shared<AudioVoice>();
            v->clip = clip;
            v->pitch = c.pitch;
            v->loop = c.loop;
            v->position = c.start;
            v->playing = true;
            return v;
        };
        auto mixed = voice(), stepped = voice();
        std::vector<std::pair<double, bool>> expected;
        AudioMixer::Add(mixed);
        std::vector<float> out(2 * kFrameSamples);
        for (int i = 0; i < 40; ++i) {
            AudioMixer::Mix(out.data(), kFrameSamples);
            expected.emplace_back(mixed->position, mixed->playing);
        }
        AudioMixer::Remove(mixed);
        AudioMixer::Add(stepped);
        for (int i = 0; i < 40; ++i) {
            AudioMixer::AdvanceWithoutDevice(kStep);
            ASSERT_EQ(stepped->playing, expected[i].second) << c.frequency << " " << c.pitch << " step " << i;
            ASSERT_EQ(std::memcmp(&stepped->position, &expected[i].first, sizeof(double)), 0)
                << c.frequency << " " << c.pitch << " step " << i << ": " << stepped->position << " vs "
                << expected[i].first;
        }
        AudioMixer::Remove(stepped);
        EXPECT_EQ(AudioMixer::PlayingCount(), 0);
    }
}

TEST(Synth, NotesTonesAndSequences) {
    EXPECT_FLOAT_EQ(Synth::NoteFrequency("A4"), 440.0f);
    EXPECT_NEAR(Synth::NoteFrequency("C4"), 261.6256f, 1e-3f);
    EXPECT_NEAR(Synth::NoteFrequency("Bb3"), Synth::NoteFrequency("A#3"), 1e-4f);
    EXPECT_EQ(Synth::NoteFrequency("H2"), 0.0f);
    EXPECT_EQ(Synth::NoteFrequency("C"), 0.0f);

    auto tone = Synth::Tone(Synth::Wave::Square, 441.0f, 0.5f, 0.3f);
    EXPECT_EQ(tone.size(), 22050u);
    EXPECT_EQ(tone[0], 0.3f);
    EXPECT_EQ(tone[60], -0.3f); // second half of the first 100-sample period

    Synth::Envelope env;
    Synth::ApplyEnvelope(tone, env);
    EXPECT_EQ(tone[0], 0.0f); // the attack starts from silence
    EXPECT_NEAR(tone.back(), 0.0f, 1e-3f);

    // Two beats at 120 bpm then a one-beat note at beat 3: 2 s in all.
    auto seq = Synth::Sequence({{0, 2, 69, 1}, {3, 1, 72, 0.5f}}, 120.0f, Synth::Wave::Sine, env);
    EXPECT_EQ(seq.size(), 88200u);
    auto clip = Synth::ToClip("seq", seq);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_FLOAT_EQ(clip->length(), 2.0f);
    EXPECT_TRUE(Synth::Sequence({{0, 1, 60, 1}}, 0.0f, Synth::Wave::Sine, env).empty());
}

} // namespace
