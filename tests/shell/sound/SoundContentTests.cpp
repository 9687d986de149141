/*
 * Checks that the scene set-up code gives objects the right sounds: the effect list on a
 * SoundManager, the looping music per era and the near and far attack sounds. The tests compare
 * clips with SoundBank by index, then play through the hub or a SoundPlay and read the state of
 * the engine source behind it. The hub's soundManager has to point at the test's manager before a
 * hub play can be seen there. Frames are run where set-up, a volume ramp or a scene load has to
 * advance.
 */
#include "content/scenes/SceneAudio.h"
#include "content/sound/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "shell/SpriteManager.h"
#include "shell/SoundManager.h"
#include "shell/sound/SoundFixture.h"

namespace {

TEST_F(SoundTest, SoundManagerListsTheNamedEffectsInSoundNameOrder) {
    auto* wd = new engine::GameObject("WD");
    auto* sounds = wd->AddComponent<SoundManager>();
    content::SetUpSceneAudio(wd);
    ASSERT_EQ(sounds->list.size(), static_cast<size_t>(content::SoundBank::kEffectCount));
    for (int i = 0; i < content::SoundBank::kEffectCount; ++i) {
        SoundPlay* player = sounds->list[static_cast<size_t>(i)].get();
        ASSERT_TRUE(player && player->audioPlayer) << i;
        EXPECT_EQ(player->Sound, content::SoundBank::Effect(i)) << i;
        EXPECT_FALSE(player->audioPlayer->loop()) << i;
        EXPECT_FALSE(player->audioPlayer->isPlaying()) << i;
    }
    hub->soundManager = sounds;
    // Ice stands at index 12, so the loop below expects that one source to play and the other
    // effects to stay quiet.
    hub->PlaySound(SoundName::Ice);
    for (int i = 0; i < content::SoundBank::kEffectCount; ++i)
        EXPECT_EQ(sounds->list[static_cast<size_t>(i)]->audioPlayer->isPlaying(), i == 12) << i;
    // A pool of LvupUpgrade copies rings out on the effect's own object.
    SoundPlay* upgrade = sounds->list[static_cast<int>(SoundName::LvupUpgrade)].get();
    auto pool = SoundPlay::CreatePool(upgrade, 8);
    ASSERT_EQ(pool.size(), 8u);
    EXPECT_EQ(pool[7]->Sound, content::SoundBank::Effect(3));
}

TEST_F(SoundTest, SceneMusicLoopsPerEraAndComesInThroughTheRamp) {
    auto* holder = new engine::GameObject("Controller");
    auto music = content::AddSceneMusic(holder, content::MusicScene::Main);
    ASSERT_EQ(music.size(), 3u);
    Frames(1);
    for (int era = 0; era < 3; ++era) {
        SoundPlay* player = music[static_cast<size_t>(era)].get();
        ASSERT_TRUE(player && player->audioPlayer);
        EXPECT_EQ(player->Sound, content::SoundBank::Music(content::MusicScene::Main, era));
        EXPECT_TRUE(player->audioPlayer->loop());
        EXPECT_FLOAT_EQ(player->audioPlayer->volume(), 0.0f);
        EXPECT_FALSE(player->audioPlayer->isPlaying());
    }
    // From 0 to 0.85 in steps of 0.025 takes 34 steps, or 102 frames; 110 also leaves room for a
    // 35th step when float rounding stops the sum just short.
    music[1]->PlayLoopSound(0.85f, 0.025f);
    Frames(110); // 34 steps of 3 frames
    EXPECT_TRUE(music[1]->audioPlayer->isPlaying());
    EXPECT_GE(music[1]->audioPlayer->volume(), 0.85f - 1e-6f);

    auto attacks = content::AddAttackSounds(holder);
    ASSERT_EQ(attacks.size(), 6u);
    for (int era = 0; era < 3; ++era) {
        // Near and far alternate, so era 1 has its near sound at index 2 and its far one at 3.
        EXPECT_EQ(attacks[static_cast<size_t>(2 * era)]->Sound, content::SoundBank::NearAttack(era));
        EXPECT_EQ(attacks[static_cast<size_t>(2 * era + 1)]->Sound, content::SoundBank::FarAttack(era));
    }
}

TEST_F(SoundTest, SceneBuiltWithTheContentPlaysItsEffectsAfterLoading) {
    engine::SceneManager::RegisterScene("AudioScene", [] {
        auto* wd = new engine::GameObject("WD");
        wd->tag = "WD";
        wd->AddComponent<SoundManager>();
        wd->AddComponent<SpriteManager>();
        content::SetUpSceneAudio(wd);
    });
    ASSERT_TRUE(engine::SceneManager::LoadScene("AudioScene"));
    Frames(2);
    auto* wd = engine::GameObject::FindWithTag("WD");
    ASSERT_TRUE(wd);
    auto* sounds = wd->GetComponent<SoundManager>();
    ASSERT_EQ(sounds->list.size(), 15u);
    hub->soundManager = sounds;
    hub->PlaySound(SoundName::Win);
    EXPECT_TRUE(sounds->list[0]->audioPlayer->isPlaying());
    // Win was started before the mute, so Lose, asked for after it, is the play that must stay
    // silent.
    Mute(true);
    hub->PlaySound(SoundName::Lose);
    EXPECT_FALSE(sounds->list[1]->audioPlayer->isPlaying());
    EXPECT_EQ(wd->GetComponent<SpriteManager>()->pvpSymbolList.size(), 7u);
}

} // namespace
