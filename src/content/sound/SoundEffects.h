#pragma once
#include <vector>

namespace content {

// The recipes of the short sounds: the named effects and the attack sounds of each era, mono at 44.1 kHz.
class SoundEffects {
public:
    static constexpr int kRate = 44100;
    static constexpr int kEffectCount = 15;

    // _soundName is a SoundName value 0..14; anything else gives an empty buffer.
    static std::vector<float> Effect(int _soundName);
    // _era 0 Stone (club, sling), 1 MiddleAges (sword, bow), 2 Modern (punch, gun); anything else is Stone.
    static std::vector<float> NearAttack(int _era);
    static std::vector<float> FarAttack(int _era);
};

} // namespace content
