#pragma once
#include "engine/audio/AudioClip.h"

namespace content {

enum class MusicScene { Main = 0, Battle = 1, Income = 2, Title = 3, Loading = 4 };

// Every sound of the game, synthesized when first played and kept: the named effects (by SoundName value), the
// attack sounds of each era and the looping music of each scene and era. Effects and attacks are mono at
// 44.1 kHz; music is stereo at 22.05 kHz and 20 to 40 s long.
class SoundBank {
public:
    static constexpr int kEffectCount = 15;
    static constexpr int kEraCount = 3;
    static constexpr int kMusicSceneCount = 5;
    static constexpr int kEffectRate = 44100;
    static constexpr int kMusicRate = 22050;

    // Win 0, Lose 1, Lvup 2, LvupUpgrade 3, GetItem1 4, BtnSound1 5, MargeSucces 6, NewCharactor 7,
    // BoomSound 8, Sheild 9, Potion 10, PowerUp 11, Ice 12, Thunder 13, Hypnosis 14. Any other value gives
    // no clip and an error line, and a player without a clip stays silent.
    static engine::AudioClipPtr Effect(int _soundName);
    // By era (Stone 0: club and sling, MiddleAges 1: sword and bow, Modern 2: punch and gun); an era outside
    // those is served as Stone, as the game does everywhere.
    static engine::AudioClipPtr NearAttack(int _era);
    static engine::AudioClipPtr FarAttack(int _era);
    // Made to be played looped.
    static engine::AudioClipPtr Music(MusicScene _scene, int _era);

    // "Win" ... "Hypnosis"; "" outside.
    static const char* EffectName(int _soundName);
    // Drops the bank's own references (players keep the clips they hold); the next request builds anew.
    static void Release();
};

} // namespace content
