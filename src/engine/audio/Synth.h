#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "engine/audio/AudioClip.h"

namespace engine {

// Sound making for content: mono float buffers at 44.1 kHz, mixed and enveloped, then made into clips.
class Synth {
public:
    static constexpr int kRate = 44100;
    enum class Wave { Sine, Square, Triangle, Saw, Noise };
    // Attack, decay and release in seconds; sustain is a level 0..1 held until the release.
    struct Envelope {
        float attack = 0.005f;
        float decay = 0.05f;
        float sustain = 0.7f;
        float release = 0.08f;
    };
    // One note of a sequence, in beats; midi -1 is a rest.
    struct Note {
        float beat = 0;
        float beats = 1;
        int midi = 69;
        float velocity = 1;
    };

    // A tone sliding from _frequency to _endFrequency (or steady when _endFrequency <= 0).
    static std::vector<float> Tone(Wave _wave, float _frequency, float _seconds, float _amplitude = 0.5f,
                                   float _endFrequency = 0);
    // White noise from a seed, so a sound is the same every run.
    static std::vector<float> Noise(float _seconds, float _amplitude = 0.5f, uint32_t _seed = 1);
    static std::vector<float> Chord(const std::vector<float>& _frequencies, float _seconds, Wave _wave = Wave::Sine,
                                    float _amplitude = 0.5f);
    static std::vector<float> Silence(float _seconds);
    static void ApplyEnvelope(std::vector<float>& _samples, const Envelope& _envelope);
    // Adds _add into _into from _atSeconds on, growing _into as needed.
    static void MixInto(std::vector<float>& _into, const std::vector<float>& _add, float _atSeconds = 0,
                        float _gain = 1);
    static void Append(std::vector<float>& _into, const std::vector<float>& _add);
    // Scales so the loudest sample is _peak (silence stays silence).
    static void Normalize(std::vector<float>& _samples, float _peak = 0.9f);

    // 440 Hz at midi 69.
    static float NoteFrequency(int _midi);
    // "A4", "C#5", "Bb3"; 0 and a log line for text that is no note.
    static float NoteFrequency(const std::string& _name);
    static int MidiOf(const std::string& _name);

    static std::vector<float> Sequence(const std::vector<Note>& _notes, float _bpm, Wave _wave,
                                       const Envelope& _envelope, float _amplitude = 0.4f);

    static AudioClipPtr ToClip(std::string _name, std::vector<float> _mono);
    // The same clip made when first played (see AudioClip::CreateLazy).
    static AudioClipPtr ToLazyClip(std::string _name, std::function<std::vector<float>()> _makeMono);
};

} // namespace engine
