/*
 * Checks SoundPlay through the engine source it drives: volume and loop set-up, the volume ramp,
 * muting, replay on show, copies, pools and retargeting. Players come from MakePlayer, which fills
 * in the fields while the object is inactive and then activates it, so set-up sees the configured
 * values. Set-up turns percent fields into fractions, while PlayLoopSound takes fractions
 * directly. The ramp runs as a routine on the source itself, so the tests advance frames and ask
 * the source whether the routine is still running. The mute flag lives in the hub's save record,
 * shared by the players of a test.
 */
#include <cmath>
#include "engine/core/GameObject.h"
#include "shell/sound/SoundFixture.h"

using engine::AudioSource;

namespace {

TEST_F(SoundTest, SetUpPlaysAtPercentVolumeAndACopyPlaysAtFullVolumeOnItsOwnSource) {
    SoundPlay* player = MakePlayer([](SoundPlay& _p) {
        _p.Volume = 50;
        _p.IsBGM = true;
    });
    ASSERT_TRUE(player->audioPlayer);
    EXPECT_FLOAT_EQ(player->audioPlayer->volume(), 0.5f);
    EXPECT_TRUE(player->audioPlayer->loop());
    EXPECT_EQ(player->audioPlayer->clip(), player->Sound);
    EXPECT_FALSE(player->audioPlayer->isPlaying()); // IsPlay is off

    // The copy does not inherit the template's 50 percent: it gets Volume 100, while the clip and
    // the loop flag carry over. Its source is a second one on the template's object, hence the
    // count of 2 below.
    SoundPlay* copy = SoundPlay::CreateCopy(player);
    ASSERT_TRUE(copy && copy->audioPlayer);
    EXPECT_NE(copy->audioPlayer.get(), player->audioPlayer.get());
    EXPECT_EQ(copy->audioPlayer->gameObject(), player->gameObject());
    EXPECT_FLOAT_EQ(copy->Volume, 100);
    EXPECT_FLOAT_EQ(copy->audioPlayer->volume(), 1.0f);
    EXPECT_EQ(copy->Sound, player->Sound);
    EXPECT_TRUE(copy->audioPlayer->loop());
    // Being on the template's object, the copy must not set itself up a second source there.
    EXPECT_EQ(player->gameObject()->GetComponents<AudioSource>().size(), 2u);

    // A plain copy owned by its maker plays on the template's object too.
    auto plain = std::make_unique<SoundPlay>(*player);
    ASSERT_TRUE(plain->audioPlayer);
    EXPECT_EQ(plain->audioPlayer->gameObject(), player->gameObject());
    // Playing the plain copy must leave the template quiet, which proves that the two do not share
    // a source.
    plain->PlaySound();
    EXPECT_TRUE(plain->audioPlayer->isPlaying());
    EXPECT_FALSE(player->audioPlayer->isPlaying());
}

TEST_F(SoundTest, MusicRampClimbsOneStepEveryThreeFramesUntilItsCeiling) {
    SoundPlay* music = MakePlayer([](SoundPlay& _p) {
        _p.Volume = 0;
        _p.isUpscale = true;
        _p.UpscaleMax = 85;
        // Both ramp fields are percents here; set-up divides them by 100, so 85 and 2.5 become
        // 0.85 and 0.025.
        _p.Upscale = 2.5f;
        _p.IsPlay = true;
    });
    AudioSource* source = music->audioPlayer.get();
    ASSERT_TRUE(source);
    EXPECT_FLOAT_EQ(music->UpscaleMax, 0.85f);
    EXPECT_FLOAT_EQ(music->Upscale, 0.025f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop());
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);

    std::vector<int> stepFrames;
    float last = source->volume();
    for (int frame = 1; frame <= 180; ++frame) {
        Frames(1);
        const float now = source->volume();
        // An exact comparison works because the volume is left untouched between steps, so any
        // difference marks a step.
        if (now != last) {
            EXPECT_NEAR(now - last, 0.025f, 1e-5f) << "frame " << frame;
            stepFrames.push_back(frame);
        }
        last = now;
    }
    // 0.85 / 0.025 is 34 steps. Summing 0.025 in floats can end a hair below the ceiling, which
    // costs one more step, so 35 is accepted too.
    ASSERT_GE(stepFrames.size(), 34u);
    EXPECT_LE(stepFrames.size(), 35u);
    for (size_t i = 1; i < stepFrames.size(); ++i)
        EXPECT_EQ(stepFrames[i] - stepFrames[i - 1], 3) << "step " << i;
    EXPECT_GE(source->volume(), 0.85f - 1e-6f);
    // The ceiling is tested before a step and the result is not cut back to it, so the volume may
    // pass 0.85 by less than one step.
    EXPECT_LT(source->volume(), 0.85f + 0.025f);
    EXPECT_FALSE(source->IsRoutineRunning("SoundVolumeControl"));
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(SoundTest, RampEndsWhereItCannotClimbFurther) {
    struct Case {
        const char* what;
        float volume, max, step, expect;
    };
    // Steps and ceilings are fractions, volumes are percents. With 50 and a step of 0.1, five
    // steps reach 1.0, where the ramp must end although 1.5 is out of reach. The negative step is
    // applied once, 0.2 to 0.19, and then the ramp gives up.
    const Case cases[] = {
        {"ceiling below the current volume: no step", 90, 0.85f, 0.025f, 0.9f},
        {"ceiling above full volume: stops at 1", 50, 1.5f, 0.1f, 1.0f},
        {"step of 0", 20, 0.85f, 0.0f, 0.2f},
        {"negative step (the unset -1 percent)", 20, 0.85f, -0.01f, 0.19f},
    };
    for (const Case& c : cases) {
        SoundPlay* player = MakePlayer([&](SoundPlay& _p) { _p.Volume = c.volume; });
        player->PlayLoopSound(c.max, c.step);
        AudioSource* source = player->audioPlayer.get();
        EXPECT_TRUE(source->isPlaying()) << c.what;
        EXPECT_TRUE(source->loop()) << c.what;
        // 120 frames are time for 40 steps. A ramp that kept going down by 0.01 would have left
        // 0.19 far behind, so the expected volume also proves that it stopped.
        Frames(120);
        EXPECT_NEAR(source->volume(), c.expect, 1e-5f) << c.what;
        EXPECT_FALSE(source->IsRoutineRunning("SoundVolumeControl")) << c.what;
    }
}

TEST_F(SoundTest, TwoRampsOnOneSourceBothAddTheirSteps) {
    SoundPlay* player = MakePlayer([](SoundPlay& _p) { _p.Volume = 0; });
    player->PlayLoopSound(0.5f, 0.05f);
    player->PlayLoopSound(0.5f, 0.05f);
    // Three frames are one step. Each ramp adds its own 0.05, giving 0.1: a second loop play does
    // not replace the ramp already running.
    Frames(3);
    EXPECT_NEAR(player->audioPlayer->volume(), 0.1f, 1e-5f);
}

TEST_F(SoundTest, MuteSilencesEveryPlayButStopAndSlicesStillWork) {
    SoundPlay* player = MakePlayer([](SoundPlay& _p) { _p.sliceSound.resize(2); });
    AudioSource* source = player->audioPlayer.get();
    player->PlaySound();
    ASSERT_TRUE(source->isPlaying());
    Mute(true);
    // Stopping must work while muted, or a sound begun before the mute could not be ended.
    player->StopSound();
    EXPECT_FALSE(source->isPlaying());

    player->PlaySound();
    EXPECT_FALSE(source->isPlaying());
    player->PlayLoopSound();
    EXPECT_FALSE(source->isPlaying());
    player->PlayLoopSound(0.85f, 0.025f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->IsRoutineRunning("SoundVolumeControl"));
    // The mute check has to come before the loop flag is set, otherwise a muted call would leave
    // the source looping for a later plain play.
    EXPECT_FALSE(source->loop()); // a muted loop play changes nothing

    // Slices do not look at the mute flag, so this one starts although the hub is muted.
    player->PlaySliceSound(1, false);
    EXPECT_TRUE(player->sliceSound[1].audioSource->isPlaying());

    // Set-up and show plays are muted as well.
    SoundPlay* atOnce = MakePlayer([](SoundPlay& _p) {
        _p.IsPlay = true;
        _p.OnEnablePlay = true;
    });
    EXPECT_FALSE(atOnce->audioPlayer->isPlaying());
    Mute(false);
    // The flag is read at the time of the play, so the same player sounds again once the mute is
    // off.
    atOnce->PlaySound();
    EXPECT_TRUE(atOnce->audioPlayer->isPlaying());
}

TEST_F(SoundTest, OnEnablePlayPlaysEachTimeTheObjectIsShown) {
    SoundPlay* shown = MakePlayer([](SoundPlay& _p) { _p.OnEnablePlay = true; });
    SoundPlay* quiet = MakePlayer();
    EXPECT_TRUE(shown->audioPlayer->isPlaying());
    EXPECT_FALSE(quiet->audioPlayer->isPlaying());
    // Two rounds show that the play repeats on later activations and is not tied to set-up, which
    // runs once. Hiding the object stops the source, so a playing source after the show means a
    // new start.
    for (int round = 0; round < 2; ++round) {
        shown->gameObject()->SetActive(false);
        quiet->gameObject()->SetActive(false);
        EXPECT_FALSE(shown->audioPlayer->isPlaying());
        shown->gameObject()->SetActive(true);
        quiet->gameObject()->SetActive(true);
        EXPECT_TRUE(shown->audioPlayer->isPlaying()) << round;
        EXPECT_FALSE(quiet->audioPlayer->isPlaying()) << round;
    }
}

TEST_F(SoundTest, MissingClipOrSourceIsSilentAndSafe) {
    SoundPlay* noClip = MakePlayer([](SoundPlay& _p) { _p.Sound = nullptr; });
    noClip->PlaySound();
    noClip->PlayLoopSound(0.85f, 0.025f);
    noClip->PlayLoopSound();
    noClip->SetSpeed(2);
    noClip->StopSound();
    // The slice list is empty here, so index 0 is already past its end and -1 lies before it; both
    // calls must return without touching an entry.
    noClip->PlaySliceSound(0, true);
    noClip->PlaySliceSound(-1, true);
    ASSERT_TRUE(noClip->audioPlayer);
    EXPECT_FALSE(noClip->audioPlayer->isPlaying());
    // Without a clip SetSpeed(2) is ignored and the pitch keeps its default of 1.
    EXPECT_FLOAT_EQ(noClip->audioPlayer->pitch(), 1.0f);

    SoundPlay* gone = MakePlayer();
    engine::GameObject::Destroy(gone->audioPlayer.get());
    // The destroyed source is gone after a frame, and the player's reference then tests false. The
    // plays and the stop below have to check it first.
    Frames(1);
    EXPECT_FALSE(gone->audioPlayer);
    gone->PlaySound();
    gone->PlayLoopSound(0.85f, 0.025f);
    gone->StopSound();

    SoundPlay* fast = MakePlayer();
    fast->SetSpeed(1.5f);
    EXPECT_FLOAT_EQ(fast->audioPlayer->pitch(), 1.5f);
}

TEST_F(SoundTest, PoolPlaysItsCopiesInTurnSoPlaysOverlap) {
    SoundPlay* effect = MakePlayer([](SoundPlay& _p) { _p.Volume = 40; });
    auto pool = SoundPlay::CreatePool(effect, 3);
    ASSERT_EQ(pool.size(), 3u);
    const size_t sourcesAfterSetUp = effect->gameObject()->GetComponents<AudioSource>().size();
    int last = 0;
    // PlayPool advances the index before it plays, so starting from 0 with three copies the order
    // is 1, 2, 0, 1, and the caller's index names the copy just played.
    const int expected[] = {1, 2, 0, 1};
    for (int want : expected) {
        SoundPlay::PlayPool(pool, last);
        EXPECT_EQ(last, want);
        EXPECT_TRUE(pool[static_cast<size_t>(want)]->audioPlayer->isPlaying());
    }
    // Three copies sound at once; the template itself stays quiet and playing creates nothing.
    for (auto& copy : pool)
        EXPECT_TRUE(copy->audioPlayer->isPlaying());
    EXPECT_FALSE(effect->audioPlayer->isPlaying());
    EXPECT_EQ(effect->gameObject()->GetComponents<AudioSource>().size(), sourcesAfterSetUp);

    auto single = SoundPlay::CreatePool(effect, 1);
    int one = 0;
    // With one copy the advanced index wraps straight back to 0, so the same copy is played again.
    SoundPlay::PlayPool(single, one);
    SoundPlay::PlayPool(single, one);
    EXPECT_EQ(one, 0);
    EXPECT_TRUE(SoundPlay::CreatePool(effect, 0).empty());
    EXPECT_TRUE(SoundPlay::CreatePool(effect, -2).empty());
    std::vector<engine::Ref<SoundPlay>> empty;
    int none = 0;
    SoundPlay::PlayPool(empty, none);
    EXPECT_EQ(none, 0);

    Mute(true);
    // The copies are still sounding from the turns above; without this stop the check after the
    // muted play could not tell old plays from new ones.
    for (auto& copy : pool)
        copy->StopSound();
    SoundPlay::PlayPool(pool, last);
    for (auto& copy : pool)
        EXPECT_FALSE(copy->audioPlayer->isPlaying());
}

TEST_F(SoundTest, ObjectCopyTakesOverTheCopiedSourcesAndKeepsTheRampFractions) {
    SoundPlay* player = MakePlayer([](SoundPlay& _p) {
        _p.Volume = 30;
        _p.UpscaleMax = 85;
        _p.Upscale = 2.5f;
        _p.sliceSound.resize(3);
    });
    const size_t sources = player->gameObject()->GetComponents<AudioSource>().size();
    ASSERT_EQ(sources, 4u); // the whole clip and three slices
    // The object is copied after set-up, when the ramp fields are already fractions. A second
    // division would turn 0.85 into 0.0085, and making new sources instead of adopting the copied
    // ones would raise the count above 4.
    engine::GameObject* dup = engine::GameObject::Instantiate(player->gameObject());
    auto* copy = dup->GetComponent<SoundPlay>();
    ASSERT_TRUE(copy && copy->audioPlayer);
    EXPECT_EQ(dup->GetComponents<AudioSource>().size(), sources);
    EXPECT_EQ(copy->audioPlayer->gameObject(), dup);
    EXPECT_FLOAT_EQ(copy->audioPlayer->volume(), 0.3f);
    EXPECT_FLOAT_EQ(copy->UpscaleMax, 0.85f);
    EXPECT_FLOAT_EQ(copy->Upscale, 0.025f);
    ASSERT_EQ(copy->sliceSound.size(), 3u);
    for (auto& slice : copy->sliceSound)
        EXPECT_EQ(slice.audioSource->gameObject(), dup);
    copy->PlaySound();
    EXPECT_TRUE(copy->audioPlayer->isPlaying());
    EXPECT_FALSE(player->audioPlayer->isPlaying());
}

TEST_F(SoundTest, InitSelectRetargetsWithoutShrinkingTheRampAgain) {
    SoundPlay* from = MakePlayer([](SoundPlay& _p) { _p.IsBGM = true; }, "From");
    SoundPlay* player = MakePlayer([](SoundPlay& _p) {
        _p.Volume = 60;
        _p.UpscaleMax = 85;
        _p.Sound = nullptr;
    });
    // The clip, the loop flag and the object to play on come from the given player, while Volume
    // stays the player's own 60 percent. The ramp ceiling was converted at set-up and must not be
    // divided again.
    player->InitSelect(*from);
    EXPECT_FLOAT_EQ(player->UpscaleMax, 0.85f);
    ASSERT_TRUE(player->audioPlayer);
    EXPECT_EQ(player->audioPlayer->gameObject(), from->gameObject());
    EXPECT_EQ(player->Sound, from->Sound);
    EXPECT_FLOAT_EQ(player->audioPlayer->volume(), 0.6f);
    EXPECT_TRUE(player->audioPlayer->loop());
}

} // namespace
