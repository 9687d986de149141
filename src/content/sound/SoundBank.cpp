/*
 * Hands out the game's sound clips from one shared cache, filling a slot at the first request for
 * it. A getter checks or clamps its index, finds its slot and, if that is empty, stores a lazy
 * clip whose lambda calls SoundEffects or MusicComposer for the samples. Later requests return the
 * same pointer until Release empties the cache. Slots are filled without a lock, so requests must
 * not overlap between threads.
 */
#include "content/sound/SoundBank.h"
#include <array>
#include <string>
#include "content/sound/MusicComposer.h"
#include "content/sound/SoundEffects.h"
#include "engine/audio/Synth.h"
#include "engine/util/Log.h"

namespace content {

namespace {
// The index is the sound number, so the order must match the switch in SoundEffects::Effect.
constexpr const char* kEffectNames[SoundBank::kEffectCount] = {
    "Win",       "Lose",   "Lvup",   "LvupUpgrade", "GetItem1", "BtnSound1", "MargeSucces", "NewCharactor",
    "BoomSound", "Sheild", "Potion", "PowerUp",     "Ice",      "Thunder",   "Hypnosis"};
constexpr const char* kEraNames[SoundBank::kEraCount] = {"Stone", "MiddleAges", "Modern"};
// Indexed by the MusicScene value; scene 1 with era 0 names its clip "MusicBattleStone".
constexpr const char* kSceneNames[SoundBank::kMusicSceneCount] = {"Main", "Battle", "Income", "Title", "Loading"};

// A null pointer marks a clip not requested since the start or the last Release.
struct Cache {
    std::array<engine::AudioClipPtr, SoundBank::kEffectCount> effects;
    std::array<engine::AudioClipPtr, SoundBank::kEraCount> nearAttacks, farAttacks;
    std::array<std::array<engine::AudioClipPtr, SoundBank::kEraCount>, SoundBank::kMusicSceneCount> music;
};
Cache& TheCache() {
    static Cache cache;
    return cache;
}

// ToLazyClip is given no rate, so samples made at another one would play at the wrong pitch and
// speed.
static_assert(SoundEffects::kRate == engine::Synth::kRate, "effects are made into clips at the synth rate");
static_assert(MusicComposer::kRate == SoundBank::kMusicRate);
static_assert(SoundEffects::kEffectCount == SoundBank::kEffectCount);

// Both -1 and 3 give 0, so the result can index the era arrays directly.
int EraOf(int _era) { return _era >= 0 && _era < SoundBank::kEraCount ? _era : 0; }
} // namespace

engine::AudioClipPtr SoundBank::Effect(int _soundName) {
    if (_soundName < 0 || _soundName >= kEffectCount) {
        engine::Log::Error("[Error] SoundBank: no sound effect " + std::to_string(_soundName));
        return nullptr;
    }
    // Must be a reference: the assignment below has to land in the cache, not in a copy.
    auto& slot = TheCache().effects[static_cast<size_t>(_soundName)];
    if (!slot)
        slot = engine::Synth::ToLazyClip(kEffectNames[_soundName],
                                         [_soundName] { return SoundEffects::Effect(_soundName); });
    return slot;
}

engine::AudioClipPtr SoundBank::NearAttack(int _era) {
    const int era = EraOf(_era);
    auto& slot = TheCache().nearAttacks[static_cast<size_t>(era)];
    if (!slot)
        slot = engine::Synth::ToLazyClip(std::string("NearAttack") + kEraNames[era],
                                         [era] { return SoundEffects::NearAttack(era); });
    return slot;
}

engine::AudioClipPtr SoundBank::FarAttack(int _era) {
    const int era = EraOf(_era);
    auto& slot = TheCache().farAttacks[static_cast<size_t>(era)];
    if (!slot)
        slot = engine::Synth::ToLazyClip(std::string("FarAttack") + kEraNames[era],
                                         [era] { return SoundEffects::FarAttack(era); });
    return slot;
}

// A bad scene is refused with null, while a bad era falls back to 0.
engine::AudioClipPtr SoundBank::Music(MusicScene _scene, int _era) {
    const int scene = static_cast<int>(_scene);
    if (scene < 0 || scene >= kMusicSceneCount) {
        engine::Log::Error("[Error] SoundBank: no music for scene " + std::to_string(scene));
        return nullptr;
    }
    const int era = EraOf(_era);
    // The lambda below copies both indices, as it may run after this call has returned.
    auto& slot = TheCache().music[static_cast<size_t>(scene)][static_cast<size_t>(era)];
    if (!slot)
        slot = engine::AudioClip::CreateLazy(std::string("Music") + kSceneNames[scene] + kEraNames[era], 2,
                                             MusicComposer::kRate,
                                             [scene, era] { return MusicComposer::Compose(scene, era).stereo; });
    return slot;
}

const char* SoundBank::EffectName(int _soundName) {
    return _soundName >= 0 && _soundName < kEffectCount ? kEffectNames[_soundName] : "";
}

// Only the pointers are reset; the cache object stays usable.
void SoundBank::Release() { TheCache() = Cache{}; }

} // namespace content
