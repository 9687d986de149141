#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

// A sound player around one audio source; silent while the record's mute flag is set.
class SoundPlay : public engine::Behaviour {
public:
    ~SoundPlay() override;
    // Null: the source on the same object.
    engine::Ref<engine::AudioSource> source;
    float volume = 100; // percent

    void PlaySound();
    void PlayLoopSound();
    void PlayLoopSound(float _max, float _step);
    void StopSound();
    // How often a play was asked for and not muted (the headless mixer plays nothing audible).
    int playCount() const { return mPlayCount; }

private:
    engine::AudioSource* Source();
    static bool Muted();
    int mPlayCount = 0;
};
