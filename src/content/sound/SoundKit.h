#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace content {

// The voices and filters the sound bank builds its clips from: mono float buffers at one sample rate.
// Oscillators read a shared sine table and noise comes from a seed, so every clip is fast to make and the
// same on every run.
class SoundKit {
public:
    using Buffer = std::vector<float>;

    explicit SoundKit(int _rate, uint32_t _seed = 0x2545f491u);
    int rate() const { return mRate; }
    size_t Frames(float _seconds) const;
    // One value in [-1, 1) from the kit's own noise stream.
    float NextNoise();
    // One value in [0, 1).
    float NextUnit();
    // _phase in turns: 1 is a whole cycle.
    static float Sine(double _phase);

    // Pitched voices; _velocity scales the level, the note rings until _seconds and fades to silence there.
    Buffer Marimba(float _frequency, float _seconds, float _velocity) const;
    Buffer Pluck(float _frequency, float _seconds, float _velocity, float _brightness = 1) const;
    Buffer Flute(float _frequency, float _seconds, float _velocity);
    Buffer Strings(float _frequency, float _seconds, float _velocity) const;
    Buffer SynthLead(float _frequency, float _seconds, float _velocity) const;
    Buffer SynthBass(float _frequency, float _seconds, float _velocity) const;
    Buffer SynthPad(float _frequency, float _seconds, float _velocity) const;
    Buffer SynthPluck(float _frequency, float _seconds, float _velocity) const;
    Buffer Bell(float _frequency, float _seconds, float _velocity) const;
    // Inharmonic partials, like struck glass or ice.
    Buffer Glass(float _frequency, float _seconds, float _velocity) const;

    // Drums.
    Buffer Kick(float _velocity);
    Buffer Snare(float _velocity);
    Buffer Hat(bool _open, float _velocity);
    Buffer Clap(float _velocity);
    Buffer Shaker(float _velocity);
    Buffer Tom(float _frequency, float _velocity);
    Buffer WoodBlock(float _frequency, float _velocity) const;
    Buffer FrameDrum(float _velocity);
    Buffer Tambourine(float _velocity);

    // A tone with a pitch slide (exponential from _from to _to) in one of the basic shapes.
    enum class Wave { Sine, Triangle, Square, Saw };
    Buffer Sweep(Wave _wave, float _from, float _to, float _seconds, float _amplitude) const;
    // Noise through a band-pass whose centre slides from _fromHz to _toHz.
    Buffer NoiseBand(float _seconds, float _fromHz, float _toHz, float _q, float _amplitude);

    // Shaping.
    // A linear rise over _attack, an exponential fall with time constant _tau, and a fade to zero over the
    // last _release seconds, so a clip never starts or stops with a click.
    void Shape(Buffer& _b, float _attack, float _tau, float _release) const;
    void FadeEnds(Buffer& _b, float _in, float _out) const;
    void LowPass(Buffer& _b, float _hz) const;
    // Adds _add into _into at _atFrame, growing _into when needed.
    static void Mix(Buffer& _into, const Buffer& _add, size_t _atFrame, float _gain = 1);
    static float Peak(const Buffer& _b);
    static void Normalize(Buffer& _b, float _peak);

private:
    int mRate;
    uint32_t mNoise;
};

} // namespace content
