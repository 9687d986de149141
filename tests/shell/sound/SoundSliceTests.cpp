/*
 * Checks how a clip is cut into slices by percent, through SoundPlay's set-up and by direct calls
 * to CAudioClamp. Set-up gives entry i of sliceSound the tenth that starts at i * 10 percent, with
 * a source of its own. CreateMyAudio returns the cut as a new clip and leaves the whole source in
 * the clamp's samples and the cut in its data, so state carries over from call to call. Counting
 * clips hold their own sample index as value, which lets the first and last sample prove where a
 * cut lies.
 */
#include <cmath>
#include <limits>
#include "engine/core/GameObject.h"
#include "shell/sound/SoundFixture.h"

namespace {

TEST_F(SoundTest, TenSlicesHoldTheTenthsOfTheClipOnSourcesOfTheirOwn) {
    SoundPlay* player = MakePlayer([](SoundPlay& _p) {
        // 1000 frames of two channels are 2000 samples, so a tenth is 200 samples: slice 3 runs
        // from 600 to 799.
        _p.Sound = CountingClip(1000, 2, 22050);
        _p.Volume = 70;
        _p.AwakePlay = true;
        _p.sliceSound.resize(10);
    });
    ASSERT_TRUE(player->mAudioClamp);
    EXPECT_EQ(player->mAudioClamp->samples.size(), 2000u);
    EXPECT_EQ(player->audioPlayer->clip(), player->Sound);
    for (int i = 0; i < 10; ++i) {
        const ExportSound& slice = player->sliceSound[static_cast<size_t>(i)];
        ASSERT_TRUE(slice.sound && slice.audioSource) << i;
        EXPECT_EQ(slice.sound->name(), "sliceSound" + std::to_string(i));
        EXPECT_EQ(slice.sound->channels(), 2);
        EXPECT_EQ(slice.sound->frequency(), 22050);
        ASSERT_EQ(slice.sound->samples().size(), 200u) << i;
        EXPECT_EQ(slice.sound->samples().front(), static_cast<float>(i * 200));
        EXPECT_EQ(slice.sound->samples().back(), static_cast<float>(i * 200 + 199));
        EXPECT_EQ(slice.audioSource->clip(), slice.sound);
        EXPECT_FLOAT_EQ(slice.audioSource->volume(), 0.7f);
        EXPECT_TRUE(slice.audioSource->loop());
        EXPECT_TRUE(slice.audioSource->playOnAwake);
        EXPECT_FALSE(slice.audioSource->isPlaying());
        EXPECT_NE(slice.audioSource.get(), player->audioPlayer.get());
    }
}

TEST_F(SoundTest, PercentCutsKeepWholeFramesAndNeverReadPastTheClip) {
    struct Case {
        int frames, channels;
        float start, length;
        int expectFirstFrame, expectFrames;
    };
    // Start and length are percents of the clip, rounded down to whole frames so that the channels
    // stay in step. For 1001 frames, 90 percent is 900.9 and gives frame 900, and 10 percent gives
    // 100 frames. A start that is negative or not a number counts as 0, and a length past the end
    // is cut there.
    const Case cases[] = {
        {1000, 2, 70, 10, 700, 100},
        {1003, 2, 10, 10, 100, 100}, // 10 % of 2006 samples is 200.6: still whole frames
        {999, 3, 10, 10, 99, 99},    // 10 % of 2997 samples is 299.7, not a multiple of 3
        {1001, 2, 90, 10, 900, 100},
        {1000, 2, 95, 10, 950, 50},  // past the end: cut at the end
        {1000, 2, 100, 10, 1000, 0}, // an eleventh slice: empty
        {1000, 2, 150, 10, 1000, 0},
        {1000, 2, -20, 10, 0, 100},
        {1000, 2, 0, 250, 0, 1000},
        {1000, 2, std::numeric_limits<float>::quiet_NaN(), 10, 0, 100},
        {1000, 2, 0, std::numeric_limits<float>::infinity(), 0, 1000},
        {0, 2, 0, 10, 0, 0},
    };
    auto* object = new engine::GameObject("Clamp");
    // One clamp serves all the cases, so its buffers must be refreshed and resized on each call;
    // the size checks below would catch leftovers of the previous clip.
    auto* clamp = object->AddComponent<CAudioClamp>();
    for (const Case& c : cases) {
        auto clip = CountingClip(c.frames, c.channels);
        auto slice = clamp->CreateMyAudio(clip, "slice", c.start, c.length);
        const std::string what = std::to_string(c.frames) + "x" + std::to_string(c.channels) + " " +
                                 std::to_string(c.start) + "+" + std::to_string(c.length);
        ASSERT_TRUE(slice) << what;
        EXPECT_EQ(slice->channels(), c.channels) << what;
        EXPECT_EQ(slice->frames(), c.expectFrames) << what;
        EXPECT_EQ(slice->samples().size(), static_cast<size_t>(c.expectFrames * c.channels)) << what;
        EXPECT_EQ(clamp->data.size(), slice->samples().size()) << what;
        EXPECT_EQ(clamp->samples.size(), static_cast<size_t>(c.frames * c.channels)) << what;
        if (c.expectFrames > 0) {
            // The first sample is the first channel of a frame.
            EXPECT_EQ(slice->samples().front(), static_cast<float>(c.expectFirstFrame * c.channels)) << what;
            // For the 70 percent case the cut covers frames 700 to 799, so the samples run from
            // 1400 to 800 * 2 - 1 = 1599.
            EXPECT_EQ(slice->samples().back(),
                      static_cast<float>((c.expectFirstFrame + c.expectFrames) * c.channels - 1))
                << what;
        }
    }
    // A null source still yields a clip, just one without frames, so callers get an object back.
    auto none = clamp->CreateMyAudio(nullptr, "none", 0, 10);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->frames(), 0);
}

TEST_F(SoundTest, ANewClipNeverReadsTheSamplesOfAFreedOneAtTheSameAddress) {
    auto* object = new engine::GameObject("Clamp");
    auto* clamp = object->AddComponent<CAudioClamp>();
    // Clips of one size freed and made again: an allocator may hand the next one the freed address.
    for (int round = 0; round < 8; ++round) {
        std::vector<float> samples(200);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<float>(round * 1000 + static_cast<int>(i));
        // The values differ from round to round, so stale samples show up at once: in round 3 the
        // second half must run from 3100 to 3199.
        auto clip = engine::AudioClip::Create("round", samples, 2, 44100);
        auto slice = clamp->CreateMyAudio(clip, "slice", 50, 50);
        ASSERT_TRUE(slice);
        ASSERT_EQ(slice->frames(), 50) << round;
        EXPECT_EQ(slice->samples().front(), static_cast<float>(round * 1000 + 100)) << round;
        EXPECT_EQ(slice->samples().back(), static_cast<float>(round * 1000 + 199)) << round;
        EXPECT_EQ(clamp->samples, clip->samples()) << round;
    }
    // A smaller clip after a bigger one is sliced within its own samples.
    auto big = engine::AudioClip::Create("big", std::vector<float>(2000, 1.0f), 2, 44100);
    clamp->CreateMyAudio(big, "big", 0, 10);
    big.reset();
    auto small = engine::AudioClip::Create("small", std::vector<float>(20, 2.0f), 2, 44100);
    // The small clip has 10 frames. Starting at frame 5, a length of 100 percent is cut to the 5
    // frames left; samples kept from the big clip would show as 1.0 instead of 2.0.
    auto slice = clamp->CreateMyAudio(small, "small", 50, 100);
    ASSERT_TRUE(slice);
    EXPECT_EQ(slice->frames(), 5);
    for (float v : slice->samples())
        EXPECT_EQ(v, 2.0f);
}

TEST_F(SoundTest, MoreThanTenSlicesGiveEmptyTailSlicesAndALogLine) {
    SoundPlay* player = MakePlayer([](SoundPlay& _p) {
        _p.Sound = CountingClip(1000, 2);
        _p.sliceSound.resize(12);
    });
    // Slice 9 covers the last tenth, from 90 to 100 percent. Slice 10 starts at 100 percent and
    // slice 11 at 110, so both are empty clips, yet they still have a source.
    EXPECT_EQ(player->sliceSound[9].sound->frames(), 100);
    EXPECT_EQ(player->sliceSound[10].sound->frames(), 0);
    EXPECT_EQ(player->sliceSound[11].sound->frames(), 0);
    EXPECT_TRUE(AnyLine("sliceSound10"));
    // An empty slice plays nothing and stays safe.
    player->PlaySliceSound(11, true);
    EXPECT_FALSE(player->sliceSound[11].audioSource->isPlaying());
    Frames(2);
}

} // namespace
