/*
 * Checks every clip the sound bank can serve by reading its samples rather than comparing against
 * recorded files. Helpers split a clip into channels and reduce each one to peak, loudness or
 * likeness to another wave, and the tests put limits on those numbers. Clips are cached inside the
 * bank and shared by all callers, so the fixture releases them after each test and none inherits
 * clips from the one before. Length, silence at the ends, loop seams, fallback for unknown eras,
 * error logging and repeatable builds are covered this way.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "content/sound/SoundBank.h"
#include "engine/util/Log.h"

using content::MusicScene;
using content::SoundBank;
using engine::AudioClipPtr;

namespace {

// Samples are interleaved frame by frame, so frame i of channel _c sits at i * channels + _c: in a
// stereo clip, frame 3 of channel 1 is s[7]. _c must be below the channel count.
std::vector<float> Channel(const engine::AudioClip& _clip, int _c) {
    std::vector<float> out(static_cast<size_t>(_clip.frames()));
    const auto& s = _clip.samples();
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = s[i * static_cast<size_t>(_clip.channels()) + static_cast<size_t>(_c)];
    return out;
}

// The range is half open and its end is cut to the sample count, so the default covers the whole
// wave. An empty range gives 0.
float Peak(const std::vector<float>& _s, size_t _from = 0, size_t _to = SIZE_MAX) {
    float m = 0;
    for (size_t i = _from; i < std::min(_to, _s.size()); ++i)
        m = std::max(m, std::fabs(_s[i]));
    return m;
}

float Rms(const std::vector<float>& _s, size_t _from = 0, size_t _to = SIZE_MAX) {
    // The end is cut before the empty check, so a start past the last sample returns 0 instead of
    // dividing by zero or wrapping the unsigned difference.
    _to = std::min(_to, _s.size());
    if (_to <= _from) return 0;
    double sum = 0;
    for (size_t i = _from; i < _to; ++i)
        sum += static_cast<double>(_s[i]) * _s[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(_to - _from)));
}

// Zero-lag correlation over the shorter length: near 1 only for the same waveform.
float Correlation(const std::vector<float>& _a, const std::vector<float>& _b, size_t _limit = SIZE_MAX) {
    size_t n = std::min({_a.size(), _b.size(), _limit});
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < n; ++i) {
        ab += static_cast<double>(_a[i]) * _b[i];
        aa += static_cast<double>(_a[i]) * _a[i];
        bb += static_cast<double>(_b[i]) * _b[i];
    }
    // The absolute value makes an inverted copy count as the same waveform. A silent input has no
    // energy to divide by and yields 1, so a silent clip fails the "sounds different" limits
    // instead of passing them.
    return aa > 0 && bb > 0 ? static_cast<float>(std::fabs(ab) / std::sqrt(aa * bb)) : 1.0f;
}

// A short sound must start and end at rest (no click), stay clear of clipping and be plainly audible.
void ExpectCleanShortSound(const AudioClipPtr& _clip, float _minSeconds, float _maxSeconds) {
    // A fatal assertion leaves only this helper, not the test that called it; callers that use the
    // clip afterwards need their own check.
    ASSERT_TRUE(_clip);
    SCOPED_TRACE(_clip->name());
    EXPECT_EQ(_clip->channels(), 1);
    EXPECT_EQ(_clip->frequency(), SoundBank::kEffectRate);
    EXPECT_GE(_clip->length(), _minSeconds);
    EXPECT_LE(_clip->length(), _maxSeconds);
    auto s = Channel(*_clip, 0);
    EXPECT_LE(Peak(s), 0.95f);
    EXPECT_GE(Peak(s), 0.3f);
    EXPECT_GE(Rms(s), 0.02f);
    EXPECT_LT(std::fabs(s.front()), 1e-3f);
    EXPECT_LT(std::fabs(s.back()), 1e-3f);
    // Looking at the last 32 samples together catches a wave that is cut off just as it happens to
    // cross zero, which the single last sample would miss.
    EXPECT_LT(Peak(s, s.size() - 32), 0.01f) << "the tail is cut off instead of fading out";
}

class SoundBankTest : public ::testing::Test {
protected:
    void TearDown() override { SoundBank::Release(); }
};

TEST_F(SoundBankTest, EveryNamedEffectIsAShortCleanAudibleClip) {
    const char* names[] = {"Win",       "Lose",        "Lvup",         "LvupUpgrade", "GetItem1",
                           "BtnSound1", "MargeSucces", "NewCharactor", "BoomSound",   "Sheild",
                           "Potion",    "PowerUp",     "Ice",          "Thunder",     "Hypnosis"};
    // Keeps names[i] inside the array below: adding an effect without naming it here stops the
    // build.
    static_assert(std::size(names) == SoundBank::kEffectCount);
    for (int i = 0; i < SoundBank::kEffectCount; ++i) {
        auto clip = SoundBank::Effect(i);
        ExpectCleanShortSound(clip, 0.05f, 2.5f);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), names[i]);
        EXPECT_STREQ(SoundBank::EffectName(i), names[i]);
    }
}

TEST_F(SoundBankTest, FrequentSoundsAreTheShortest) {
    // The upgrade button, the pickup and the click are pressed in quick runs; they must not pile up.
    for (int frequent : {3, 4, 5})
        EXPECT_LE(SoundBank::Effect(frequent)->length(), 0.4f) << SoundBank::EffectName(frequent);
    // The results are moments of their own.
    EXPECT_GE(SoundBank::Effect(0)->length(), 1.0f);
    EXPECT_GE(SoundBank::Effect(1)->length(), 1.0f);
}

TEST_F(SoundBankTest, AttackSoundsAreBriefAndDifferPerEraAndRange) {
    std::vector<AudioClipPtr> all;
    for (int era = 0; era < SoundBank::kEraCount; ++era) {
        // Pools replay these many times a second.
        ExpectCleanShortSound(SoundBank::NearAttack(era), 0.1f, 0.5f);
        ExpectCleanShortSound(SoundBank::FarAttack(era), 0.1f, 0.5f);
        // Near and far clips go into one list, so the pairs cover near against far within an era
        // as well as every era against the others.
        all.push_back(SoundBank::NearAttack(era));
        all.push_back(SoundBank::FarAttack(era));
    }
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            EXPECT_LT(Correlation(Channel(*all[i], 0), Channel(*all[j], 0)), 0.8f)
                << all[i]->name() << " vs " << all[j]->name();
}

TEST_F(SoundBankTest, AnEraOutsideTheThreeIsServedAsStone) {
    // These compare pointers, so the fallback must hand out the very same cached clip, not an
    // equal copy. Era 3 maps to 0 too: values are not clamped to the nearest valid era.
    EXPECT_EQ(SoundBank::NearAttack(-1), SoundBank::NearAttack(0));
    EXPECT_EQ(SoundBank::FarAttack(3), SoundBank::FarAttack(0));
    EXPECT_EQ(SoundBank::Music(MusicScene::Loading, 7), SoundBank::Music(MusicScene::Loading, 0));
}

TEST_F(SoundBankTest, UnknownSoundGivesNoClipAndAnErrorLine) {
    std::vector<std::string> lines;
    int sink = engine::Log::AddSink([&](engine::Log::Level, const std::string& _line) { lines.push_back(_line); });
    EXPECT_EQ(SoundBank::Effect(SoundBank::kEffectCount), nullptr);
    EXPECT_EQ(SoundBank::Effect(-1), nullptr);
    EXPECT_EQ(SoundBank::Music(static_cast<MusicScene>(9), 0), nullptr);
    // The sink writes to a local vector by reference, so it is removed before the fatal assertion
    // below can leave the test and destroy that vector.
    engine::Log::RemoveSink(sink);
    // Three bad requests must log exactly one line apiece.
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& l : lines)
        EXPECT_EQ(l.rfind("[Error] ", 0), 0u) << l;
    EXPECT_STREQ(SoundBank::EffectName(15), "");
}

TEST_F(SoundBankTest, DistinctEffectsSoundDifferent) {
    std::vector<std::vector<float>> waves;
    // Channels are extracted once up front, because 15 effects make 15 * 14 / 2 = 105 pairs.
    for (int i = 0; i < SoundBank::kEffectCount; ++i)
        waves.push_back(Channel(*SoundBank::Effect(i), 0));
    for (size_t i = 0; i < waves.size(); ++i)
        for (size_t j = i + 1; j < waves.size(); ++j)
            EXPECT_LT(Correlation(waves[i], waves[j]), 0.8f)
                << SoundBank::EffectName(static_cast<int>(i)) << " vs " << SoundBank::EffectName(static_cast<int>(j));
}

TEST_F(SoundBankTest, ClipsAreMadeOnceAndTheSameOnEveryBuild) {
    auto merge = SoundBank::Effect(6);
    EXPECT_EQ(SoundBank::Effect(6), merge) << "a second request builds again instead of reusing the clip";
    auto music = SoundBank::Music(MusicScene::Loading, 2);
    EXPECT_EQ(SoundBank::Music(MusicScene::Loading, 2), music);

    // The local pointers keep the first clips alive past the release. A rebuilt clip therefore
    // cannot land on the same address, and the old samples are still there to compare with.
    SoundBank::Release();
    auto mergeAgain = SoundBank::Effect(6);
    auto musicAgain = SoundBank::Music(MusicScene::Loading, 2);
    EXPECT_NE(mergeAgain, merge);
    EXPECT_EQ(mergeAgain->samples(), merge->samples());
    EXPECT_EQ(musicAgain->samples(), music->samples());
}

TEST_F(SoundBankTest, MusicOfEverySceneAndEraLoopsWithoutASeam) {
    const char* scenes[] = {"Main", "Battle", "Income", "Title", "Loading"};
    std::vector<std::pair<std::string, std::vector<float>>> openings;
    for (int scene = 0; scene < SoundBank::kMusicSceneCount; ++scene) {
        for (int era = 0; era < SoundBank::kEraCount; ++era) {
            auto clip = SoundBank::Music(static_cast<MusicScene>(scene), era);
            ASSERT_TRUE(clip);
            SCOPED_TRACE(clip->name());
            EXPECT_NE(clip->name().find(scenes[scene]), std::string::npos);
            EXPECT_EQ(clip->channels(), 2);
            EXPECT_EQ(clip->frequency(), SoundBank::kMusicRate);
            EXPECT_GE(clip->length(), 20.0f);
            EXPECT_LE(clip->length(), 40.0f);
            // A channel holds one sample per frame, so the frequency is also the number of samples
            // in one second.
            const size_t second = static_cast<size_t>(clip->frequency());
            for (int c = 0; c < 2; ++c) {
                auto s = Channel(*clip, c);
                EXPECT_LE(Peak(s), 0.95f);
                EXPECT_GE(Peak(s), 0.5f);
                const float rms = Rms(s);
                EXPECT_GE(rms, 0.03f);
                // The seam is no bigger a step than the music itself takes.
                std::vector<float> steps(s.size() - 1);
                for (size_t i = 0; i + 1 < s.size(); ++i)
                    steps[i] = std::fabs(s[i + 1] - s[i]);
                // Only the element at the 99.9 % position is needed, so a partial sort is enough.
                // With 1,000,000 steps it is the one at index 999,000, which keeps a few extreme
                // jumps from setting the limit.
                std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 999 / 1000),
                                 steps.end());
                const float bigStep = steps[steps.size() * 999 / 1000];
                // When the clip loops, the last sample is followed by the first, so their
                // difference is the step heard at the seam.
                EXPECT_LE(std::fabs(s.front() - s.back()), bigStep) << "channel " << c;
                // A loop hidden by fading out and in would leave a hole at the seam: both ends play in full.
                EXPECT_GE(Rms(s, 0, second / 4), 0.25f * rms) << "channel " << c;
                EXPECT_GE(Rms(s, s.size() - second / 4), 0.25f * rms) << "channel " << c;
                // And nowhere does the music drop out.
                for (size_t at = 0; at + second <= s.size(); at += second)
                    ASSERT_GE(Rms(s, at, at + second), 0.1f * rms) << "channel " << c << " at " << at / second << " s";
            }
            // The left channel alone stands for the piece in the comparison after the loops, which
            // looks at its first ten seconds.
            openings.emplace_back(clip->name(), Channel(*clip, 0));
        }
    }
    // Fifteen pieces, no two alike.
    for (size_t i = 0; i < openings.size(); ++i)
        for (size_t j = i + 1; j < openings.size(); ++j)
            EXPECT_LT(Correlation(openings[i].second, openings[j].second, 10 * SoundBank::kMusicRate), 0.5f)
                << openings[i].first << " vs " << openings[j].first;
}

} // namespace
