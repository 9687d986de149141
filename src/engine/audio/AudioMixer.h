#pragma once
#include <memory>
#include <mutex>
#include <vector>
#include "engine/audio/AudioClip.h"

namespace engine {

// One playing sound. Every field is shared with the mixer thread: touch it only under AudioMixer::Lock().
struct AudioVoice {
    AudioClipPtr clip;
    double position = 0; // in clip frames
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playing = false;
};

// Mixes the playing voices into float32 stereo at 44.1 kHz. With a device, SDL's audio thread pulls
// the mix; without one (headless, the dummy driver, a failed open, or before Init) the mixer advances
// the voices itself once per frame by the frame's real time, so sounds still end on time.
class AudioMixer {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    // Opens the audio device unless _allowDevice is false or the driver is SDL's dummy driver.
    // Returns whether a device is open; failure is a log line and the frame-driven mixer.
    static bool Init(bool _allowDevice = true);
    static void Shutdown();
    static bool hasDevice();

    // Adds the playing voices into _out (stereo interleaved, _frames frames) and advances them;
    // the device callback and the frame-driven mixer both run it.
    static void Mix(float* _out, int _frames);
    // Frame-driven mixing of _seconds of sound (nothing while a device is open).
    static void AdvanceWithoutDevice(float _seconds);

    static void Add(const std::shared_ptr<AudioVoice>& _voice);
    static void Remove(const std::shared_ptr<AudioVoice>& _voice);
    static int PlayingCount();
    // Guards the voice list and every voice's fields.
    static std::unique_lock<std::mutex> Lock();

    // 0..1, applied to the whole mix.
    static void SetMasterVolume(float _volume);
    static float masterVolume();

    // Registers the per-frame step of the frame-driven mixer (done on the first play).
    static void Install();
};

} // namespace engine
