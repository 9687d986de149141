/*
 * Synthesizes notes, drum hits and raw tones into float buffers, sample by sample. Struck and
 * plucked voices go through Additive, which sums decaying sines; the others shape noise or step
 * phases, held in turns, through SineAt, SawAt or SquareAt. Voices and drums finish in FadeEnds,
 * while Sweep and NoiseBand return unfaded buffers that Shape can finish. Non-const methods draw
 * from mNoise, so the order of calls on one kit changes their samples; const ones give the same
 * buffer for the same arguments.
 */
#include "content/sound/SoundKit.h"
#include <algorithm>
#include <array>
#include <cmath>

namespace content {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr int kTableSize = 4096;

// Built on first use and shared from then on. The extra last entry closes the cycle, so SineAt can
// read entry i + 1 even when i is 4095.
const std::array<float, kTableSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i)
            t[static_cast<size_t>(i)] = static_cast<float>(std::sin(2 * kPi * i / kTableSize));
        return t;
    }();
    return table;
}

// _p in [0, 1).
inline float SineAt(const std::array<float, kTableSize + 1>& _t, float _p) {
    // Splits the phase into a table index and a fraction, then blends the two neighbours. A phase
    // of 1 would read past the table, which is why callers wrap with Advance first.
    float x = _p * kTableSize;
    int i = static_cast<int>(x);
    float f = x - static_cast<float>(i);
    return _t[static_cast<size_t>(i)] + f * (_t[static_cast<size_t>(i) + 1] - _t[static_cast<size_t>(i)]);
}

// Keeps the phase in [0, 1) for steps of zero or more. Subtracting the floor also handles a step
// longer than a whole turn; a negative step is not wrapped.
inline void Advance(float& _phase, float _step) {
    _phase += _step;
    if (_phase >= 1) _phase -= std::floor(_phase);
}

// Smooths the corners of a saw or square so high notes do not fold back as harsh aliases.
inline float PolyBlep(float _t, float _dt) {
    // _dt is the phase step per sample, so only the samples next to the jump are changed. Just
    // after the wrap (_t = 0) this gives -1 and just before it nearly 1; SawAt subtracts it, so -1
    // and 1 both become 0 and the jump closes.
    if (_t < _dt) {
        _t /= _dt;
        return _t + _t - _t * _t - 1;
    }
    if (_t > 1 - _dt) {
        _t = (_t - 1) / _dt;
        return _t * _t + _t + _t + 1;
    }
    return 0;
}

inline float SawAt(float _p, float _dt) { return 2 * _p - 1 - PolyBlep(_p, _dt); }

// A square rises at phase 0 and falls at 0.5. Shifting by half a turn puts the falling edge at q =
// 0, so the same correction serves both, with opposite signs.
inline float SquareAt(float _p, float _dt) {
    float q = _p + 0.5f;
    if (q >= 1) q -= 1;
    return (_p < 0.5f ? 1.0f : -1.0f) + PolyBlep(_p, _dt) - PolyBlep(q, _dt);
}

// A small generator with its own state, for const voices that must not touch mNoise. Zero would
// stay zero under the shifts and xors, so a zero seed becomes 1.
struct Noise {
    uint32_t s;
    explicit Noise(uint32_t _seed) : s(_seed ? _seed : 1) {}
    float Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // The top 24 bits fit a float exactly: 0 maps to -1 and 16777215 to just under 1.
        return static_cast<float>(s >> 8) / 8388608.0f - 1.0f;
    }
};

// A state-variable filter that stays stable while its cutoff moves.
struct Svf {
    // ic1 and ic2 are the filter's memory. Set leaves them alone, so the cutoff can change in
    // mid-note without a restart. Until the first Set the a values are zero and Run gives silence.
    float a1 = 0, a2 = 0, a3 = 0, k = 1, ic1 = 0, ic2 = 0;
    void Set(float _hz, float _k, int _rate) {
        // The tangent grows without bound towards half the sample rate, so the cutoff stops at
        // 0.45 of the rate.
        float hz = std::clamp(_hz, 20.0f, 0.45f * static_cast<float>(_rate));
        float g = static_cast<float>(std::tan(kPi * hz / _rate));
        k = _k;
        a1 = 1 / (1 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    // Returns the low-pass output; _band receives the band-pass output at unity peak gain.
    float Run(float _x, float& _band) {
        float v3 = _x - ic2;
        float v1 = a1 * ic1 + a2 * v3;
        float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        // k is the damping, the inverse of the resonance Q. The raw band output peaks at 1 / k, so
        // this product keeps the peak at 1 whatever the Q.
        _band = k * v1;
        return v2;
    }
};

// The factor that, applied once per sample, falls to about 37% after _tau seconds. With _tau =
// 0.01 at 44.1 kHz it is about 0.99773, reached after 441 steps. A zero or negative _tau gives 0,
// so Fall yields 1 once and then silence.
inline float DecayStep(float _tau, int _rate) {
    return _tau > 0 ? static_cast<float>(std::exp(-1.0 / (static_cast<double>(_tau) * _rate))) : 0.0f;
}

// exp(-t / tau) sample by sample without calling exp.
struct Fall {
    // g is the value the next call returns, so the first is exactly 1. Time moves only when Next
    // is called: call it once per sample, or hold it back to start the fall later, as Clap and
    // Shaker do.
    float g = 1, d;
    Fall(float _tau, int _rate) : d(DecayStep(_tau, _rate)) {}
    float Next() {
        float v = g;
        g *= d;
        return v;
    }
};

// One sine of a struck or plucked sound: its pitch as a multiple of the note, its starting level,
// and its decay time in seconds.
struct Partial {
    float ratio, amplitude, tau;
};

// Depends on pitch alone, so a Marimba note has the same knock each time, whatever was played
// before.
uint32_t SeedOf(float _f) { return static_cast<uint32_t>(_f * 977.0f) * 2654435761u + 12345u; }
} // namespace

// A rate of zero or less falls back to 44100, which keeps the divisions by mRate valid. mNoise
// must never be zero, or NextNoise would return -1 for ever.
SoundKit::SoundKit(int _rate, uint32_t _seed) : mRate(_rate > 0 ? _rate : 44100), mNoise(_seed ? _seed : 1) {}

size_t SoundKit::Frames(float _seconds) const {
    // Written as a negation so that NaN also gives 0. Other lengths round to the nearest frame:
    // 0.0015 s at 44.1 kHz is 66.15, so 66.
    if (!(_seconds > 0)) return 0;
    return static_cast<size_t>(std::lround(static_cast<double>(_seconds) * mRate));
}

// The same steps as Noise::Next, but on the kit's own state, so each call moves every later noise
// sound along.
float SoundKit::NextNoise() {
    mNoise ^= mNoise << 13;
    mNoise ^= mNoise >> 17;
    mNoise ^= mNoise << 5;
    return static_cast<float>(mNoise >> 8) / 8388608.0f - 1.0f;
}

float SoundKit::NextUnit() { return (NextNoise() + 1) * 0.5f; }

// Taking off the floor wraps negative phases too: -0.25 reads the table at 0.75 and gives -1.
float SoundKit::Sine(double _phase) { return SineAt(SineTable(), static_cast<float>(_phase - std::floor(_phase))); }

namespace {
// Decaying partials over a short linear attack: the shared body of struck and plucked voices.
SoundKit::Buffer Additive(const SoundKit& _kit, float _f, float _seconds, float _gain, const Partial* _p, int _count,
                          float _attack) {
    const int rate = _kit.rate();
    SoundKit::Buffer out(_kit.Frames(_seconds));
    for (int j = 0; j < _count; ++j) {
        const double hz = static_cast<double>(_f) * _p[j].ratio;
        // Partials near half the sample rate would fold back as false tones. At 44.1 kHz the limit
        // is 19845 Hz, so Marimba's 9.9 partial drops out above about 2004 Hz.
        if (hz >= 0.45 * rate || _p[j].amplitude <= 0) continue;
        const double amp = static_cast<double>(_p[j].amplitude) * _gain;
        const double decay = DecayStep(_p[j].tau, rate);
        // A decaying rotation: one complex multiply per sample gives the sine and its fall together. Four
        // rotations a sample apart, each stepping four samples, keep the processor's pipelines full.
        const double w = 2 * kPi * hz / rate;
        // The partial stops once it is 80 dB down.
        size_t n = out.size();
        // Solves amp * decay^n = 0.0001 for n. With amp 0.5 and tau 0.1 s at 44.1 kHz that is
        // about 37560 samples, or 0.85 s; the rest of the buffer stays zero. The test on decay
        // avoids dividing by log(1) or taking log(0).
        if (decay > 0 && decay < 1)
            n = std::min(n, static_cast<size_t>(std::log(1e-4 / std::max(amp, 1e-4)) / std::log(decay)) + 1);
        double re[4], im[4];
        // Rotation q starts at sample q, already turned by q steps and decayed by q steps. The
        // sine part is what gets written, so the partial begins at zero.
        for (int q = 0; q < 4; ++q) {
            double g = amp * std::pow(decay, q);
            re[q] = g * std::cos(w * q);
            im[q] = g * std::sin(w * q);
        }
        // One multiply by this pair turns a rotation by four samples and applies four samples of
        // decay.
        const double d4 = std::pow(decay, 4), c4 = d4 * std::cos(4 * w), s4 = d4 * std::sin(4 * w);
        size_t i = 0;
        for (; i + 4 <= n; i += 4) {
            for (int q = 0; q < 4; ++q) {
                out[i + static_cast<size_t>(q)] += static_cast<float>(im[q]);
                const double nr = re[q] * c4 - im[q] * s4;
                im[q] = re[q] * s4 + im[q] * c4;
                re[q] = nr;
            }
        }
        // After the last full block the rotations already hold the next four samples, so up to
        // three leftovers need no further step. With n = 10 the blocks cover 0 to 7, and im[0] and
        // im[1] give 8 and 9.
        for (int q = 0; i < n; ++i, ++q)
            out[i] += static_cast<float>(im[q]);
    }
    _kit.FadeEnds(out, _attack, std::min(0.03f, _seconds * 0.25f));
    return out;
}
} // namespace

SoundKit::Buffer SoundKit::Marimba(float _f, float _seconds, float _velocity) const {
    // Higher notes ring shorter: 0.5 s at 220 Hz, about 0.27 s at 880 Hz. The upper partials die
    // much sooner, which leaves a nearly pure tone after the strike.
    float tau = std::clamp(0.5f * std::pow(220.0f / _f, 0.45f), 0.12f, 1.1f);
    const Partial p[] = {{1, 1, tau}, {3.98f, 0.3f, tau * 0.16f}, {9.9f, 0.08f, 0.02f}};
    auto out = Additive(*this, _f, _seconds, 0.5f * _velocity, p, 3, 0.0015f);
    // The mallet's knock.
    Noise n(SeedOf(_f));
    // Additive has already faded its buffer in, so the knock needs its own 20-sample ramp to start
    // from zero. At full velocity it drops below the 1e-5 limit after about 26 ms.
    float amp = 0.06f * _velocity, d = DecayStep(0.003f, mRate), lp = 0;
    for (size_t i = 0; i < out.size() && amp > 1e-5f; ++i) {
        lp += 0.3f * (n.Next() - lp);
        out[i] += lp * amp * std::min(1.0f, static_cast<float>(i) / 20.0f);
        amp *= d;
    }
    return out;
}

SoundKit::Buffer SoundKit::Pluck(float _f, float _seconds, float _velocity, float _brightness) const {
    float base = std::clamp(0.9f * std::sqrt(196.0f / _f), 0.25f, 2.0f);
    Partial p[6];
    for (int k = 1; k <= 6; ++k) {
        // Plucked a fifth of the way along the string: that position shapes the harmonics.
        float a = static_cast<float>(std::fabs(std::sin(k * kPi * 0.2))) / static_cast<float>(k);
        // The squared term stretches the upper harmonics a little, as a stiff string does: the
        // sixth sits at 6.0864 times the note. At brightness 1 it decays 3.75 times faster than
        // the first; a higher brightness lets it ring longer, and the floor of 0.1 prevents a
        // division by zero.
        p[k - 1] = {static_cast<float>(k) * (1 + 0.0004f * static_cast<float>(k * k)), a * 1.6f,
                    base / (1 + 0.55f * static_cast<float>(k - 1) / std::max(0.1f, _brightness))};
    }
    return Additive(*this, _f, _seconds, 0.45f * _velocity, p, 6, 0.001f);
}

SoundKit::Buffer SoundKit::Flute(float _f, float _seconds, float _velocity) {
    const auto& table = SineTable();
    Buffer out(Frames(_seconds));
    float p1 = 0, p2 = 0, p3 = 0, breath = 0, vib = 0;
    const float dt = 1.0f / static_cast<float>(mRate);
    const float amp = 0.42f * _velocity;
    Fall settle(0.2f, mRate);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) * dt;
        // Vibrato comes in after the attack, as a player's does.
        float depth = 0.005f * std::min(1.0f, std::max(0.0f, (t - 0.12f) / 0.3f));
        float f = _f * (1 + depth * SineAt(table, vib));
        Advance(vib, 5.2f * dt);
        float s = SineAt(table, p1) + 0.22f * SineAt(table, p2) + 0.06f * SineAt(table, p3);
        Advance(p1, f * dt);
        Advance(p2, 2 * f * dt);
        Advance(p3, 3 * f * dt);
        breath += 0.25f * (NextNoise() - breath);
        // Rises over 50 ms while the level settles from 1 towards 0.85. It starts at zero, so
        // FadeEnds is asked for no fade-in.
        float env = std::min(1.0f, t / 0.05f) * (0.85f + 0.15f * settle.Next());
        out[i] = (s + breath * 0.12f) * env * amp;
    }
    FadeEnds(out, 0.0f, std::min(0.09f, _seconds * 0.3f));
    return out;
}

SoundKit::Buffer SoundKit::Strings(float _f, float _seconds, float _velocity) const {
    const auto& table = SineTable();
    Buffer out(Frames(_seconds));
    const float dt = 1.0f / static_cast<float>(mRate);
    // Three saws slightly apart beat slowly against each other and sound like several players.
    // Their spread starting phases keep the jumps from lining up at the start.
    const float detune[3] = {0.9962f, 1.0f, 1.0041f};
    float ph[3] = {0.0f, 0.33f, 0.67f}, vib = 0, lp1 = 0, lp2 = 0;
    // Coefficient of a one-pole low-pass, run twice below for a steeper slope. The cutoff follows
    // the note at five times its pitch and stops at 3200 Hz, from 640 Hz up.
    const float a = 1 - std::exp(-2 * static_cast<float>(kPi) * std::min(5 * _f, 3200.0f) * dt);
    float f = _f;
    for (size_t i = 0; i < out.size(); ++i) {
        // Vibrato is slow enough to refresh every 16 samples, so its phase advances by 16 samples'
        // worth each time.
        if ((i & 15) == 0) {
            f = _f * (1 + 0.003f * SineAt(table, vib));
            Advance(vib, 16 * 5.5f * dt);
        }
        float s = 0;
        for (int j = 0; j < 3; ++j) {
            float step = f * detune[j] * dt;
            s += SawAt(ph[j], step);
            Advance(ph[j], step);
        }
        lp1 += a * (s - lp1);
        lp2 += a * (lp1 - lp2);
        out[i] = lp2 * 0.2f * _velocity;
    }
    // Each fade takes at most a third of the note, so on short notes they cannot overlap.
    FadeEnds(out, std::min(0.22f, _seconds / 3), std::min(0.3f, _seconds / 3));
    return out;
}

SoundKit::Buffer SoundKit::SynthLead(float _f, float _seconds, float _velocity) const {
    const auto& table = SineTable();
    Buffer out(Frames(_seconds));
    const float dt = 1.0f / static_cast<float>(mRate);
    float p1 = 0, p2 = 0.25f, vib = 0, band = 0;
    Svf svf;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) * dt;
        // Set costs a tangent, so it runs every 16 samples; it must also run at i = 0, before the
        // first Run. The cutoff falls from 4100 Hz towards 900 Hz, giving a bright start.
        if ((i & 15) == 0) svf.Set(900 + 3200 * std::exp(-t / 0.16f), 0.9f, mRate);
        float depth = 0.004f * std::min(1.0f, std::max(0.0f, (t - 0.2f) / 0.2f));
        float f = _f * (1 + depth * SineAt(table, vib));
        Advance(vib, 5.8f * dt);
        // The step passed to each oscillator must match its Advance below, or the smoothing would
        // have the wrong width.
        float s = SawAt(p1, f * dt) + 0.5f * SquareAt(p2, f * 1.003f * dt);
        Advance(p1, f * dt);
        Advance(p2, f * 1.003f * dt);
        float env = 0.7f + 0.3f * std::exp(-t / 0.2f);
        out[i] = svf.Run(s, band) * env * 0.3f * _velocity;
    }
    FadeEnds(out, 0.004f, std::min(0.06f, _seconds * 0.3f));
    return out;
}

SoundKit::Buffer SoundKit::SynthBass(float _f, float _seconds, float _velocity) const {
    const auto& table = SineTable();
    Buffer out(Frames(_seconds));
    const float dt = 1.0f / static_cast<float>(mRate);
    float p = 0, sub = 0, band = 0;
    Fall fall(0.5f, mRate);
    Svf svf;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) * dt;
        if ((i & 15) == 0) svf.Set(260 + 1300 * std::exp(-t / 0.07f), 0.8f, mRate);
        float s = SawAt(p, _f * dt);
        Advance(p, _f * dt);
        // The sine runs at the note's own pitch and bypasses the filter, so the fundamental keeps
        // its weight as the cutoff falls towards 260 Hz.
        float low = svf.Run(s, band) + 0.6f * SineAt(table, sub);
        Advance(sub, _f * dt);
        out[i] = low * fall.Next() * 0.45f * _velocity;
    }
    FadeEnds(out, 0.003f, std::min(0.04f, _seconds * 0.3f));
    return out;
}

SoundKit::Buffer SoundKit::SynthPad(float _f, float _seconds, float _velocity) const {
    Buffer out(Frames(_seconds));
    const float dt = 1.0f / static_cast<float>(mRate);
    // The saws start half a turn apart and are tuned 0.5% down and up, so they drift in and out of
    // step: about 2.2 times a second at 220 Hz.
    float p1 = 0, p2 = 0.5f, lp1 = 0, lp2 = 0;
    const float a = 1 - std::exp(-2 * static_cast<float>(kPi) * std::min(3 * _f, 2000.0f) * dt);
    for (auto& v : out) {
        float s = SawAt(p1, _f * 0.995f * dt) + SawAt(p2, _f * 1.005f * dt);
        Advance(p1, _f * 0.995f * dt);
        Advance(p2, _f * 1.005f * dt);
        lp1 += a * (s - lp1);
        lp2 += a * (lp1 - lp2);
        v = lp2 * 0.2f * _velocity;
    }
    FadeEnds(out, std::min(0.35f, _seconds / 3), std::min(0.4f, _seconds / 3));
    return out;
}

SoundKit::Buffer SoundKit::SynthPluck(float _f, float _seconds, float _velocity) const {
    Buffer out(Frames(_seconds));
    const float dt = 1.0f / static_cast<float>(mRate);
    float p = 0, band = 0, amp = 0.35f * _velocity;
    const float d = DecayStep(0.16f, mRate);
    Svf svf;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) * dt;
        if ((i & 15) == 0) svf.Set(500 + 3800 * std::exp(-t / 0.05f), 1.0f, mRate);
        float s = SquareAt(p, _f * dt);
        Advance(p, _f * dt);
        out[i] = svf.Run(s, band) * amp;
        amp *= d;
    }
    FadeEnds(out, 0.002f, std::min(0.03f, _seconds * 0.3f));
    return out;
}

SoundKit::Buffer SoundKit::Bell(float _f, float _seconds, float _velocity) const {
    const Partial p[] = {
        {1, 1, 0.9f}, {2.0f, 0.45f, 0.5f}, {3.01f, 0.25f, 0.28f}, {4.17f, 0.14f, 0.17f}, {5.43f, 0.08f, 0.1f}};
    return Additive(*this, _f, _seconds, 0.4f * _velocity, p, 5, 0.001f);
}

SoundKit::Buffer SoundKit::Glass(float _f, float _seconds, float _velocity) const {
    const Partial p[] = {{1, 1, 0.45f}, {2.32f, 0.6f, 0.3f}, {4.25f, 0.35f, 0.18f}, {6.63f, 0.2f, 0.1f}};
    return Additive(*this, _f, _seconds, 0.4f * _velocity, p, 4, 0.0008f);
}

SoundKit::Buffer SoundKit::Kick(float _velocity) {
    const auto& table = SineTable();
    Buffer out(Frames(0.42f));
    const float dt = 1.0f / static_cast<float>(mRate);
    float p = 0, click = 0;
    Fall sweep(0.035f, mRate), body(0.22f, mRate), knock(0.002f, mRate);
    for (size_t i = 0; i < out.size(); ++i) {
        // Pitch drops from 158 Hz towards 48 Hz. The phase is accumulated with Advance rather than
        // computed from time, so the changing pitch causes no jumps in the wave.
        float f = 48 + 110 * sweep.Next();
        click += 0.4f * (NextNoise() - click);
        out[i] = (SineAt(table, p) * body.Next() + click * 0.3f * knock.Next()) * 0.8f * _velocity;
        Advance(p, f * dt);
    }
    FadeEnds(out, 0.0008f, 0.03f);
    return out;
}

SoundKit::Buffer SoundKit::Snare(float _velocity) {
    const auto& table = SineTable();
    Buffer out(Frames(0.28f));
    const float dt = 1.0f / static_cast<float>(mRate);
    const float hp = std::exp(-2 * static_cast<float>(kPi) * 1500 * dt);
    float p1 = 0, p2 = 0, lp = 0;
    Fall skin(0.05f, mRate), wires(0.085f, mRate);
    for (size_t i = 0; i < out.size(); ++i) {
        float n = NextNoise();
        lp = hp * lp + (1 - hp) * n;
        float tone = (SineAt(table, p1) * 0.45f + SineAt(table, p2) * 0.2f) * skin.Next();
        Advance(p1, 185 * dt);
        Advance(p2, 330 * dt);
        // n - lp is the noise with its part below about 1500 Hz removed. It outlasts the two
        // tones, with a 0.085 s decay against 0.05 s.
        out[i] = (tone + (n - lp) * 0.55f * wires.Next()) * 0.7f * _velocity;
    }
    FadeEnds(out, 0.0008f, 0.03f);
    return out;
}

SoundKit::Buffer SoundKit::Hat(bool _open, float _velocity) {
    Buffer out(Frames(_open ? 0.36f : 0.07f));
    const float dt = 1.0f / static_cast<float>(mRate);
    const float tau = _open ? 0.11f : 0.016f;
    // The cap keeps the cutoff usable at low rates: 7000 Hz at 44.1 kHz, but 6615 Hz at 22.05 kHz.
    // Two passes below remove more of the low noise than one would.
    const float hp = std::exp(-2 * static_cast<float>(kPi) * std::min(7000.0f, 0.3f * static_cast<float>(mRate)) * dt);
    float lp1 = 0, lp2 = 0;
    Fall fall(tau, mRate);
    for (size_t i = 0; i < out.size(); ++i) {
        float n = NextNoise();
        lp1 = hp * lp1 + (1 - hp) * n;
        float h1 = n - lp1;
        lp2 = hp * lp2 + (1 - hp) * h1;
        out[i] = (h1 - lp2) * fall.Next() * 0.45f * _velocity;
    }
    FadeEnds(out, 0.0005f, 0.015f);
    return out;
}

SoundKit::Buffer SoundKit::Clap(float _velocity) {
    Buffer out(Frames(0.3f));
    Svf svf;
    svf.Set(1150, 0.8f, mRate);
    float band = 0;
    // Three quick slaps, then the room's tail: how hands sound together.
    const size_t slap = Frames(0.009f), tailAt = Frames(0.024f);
    const float slapFall = DecayStep(0.004f, mRate);
    Fall tail(0.07f, mRate);
    float slapEnv = 1;
    for (size_t i = 0; i < out.size(); ++i) {
        svf.Run(NextNoise(), band);
        // At 44.1 kHz a slap is 397 frames and the tail begins at 1058, so the envelope jumps back
        // to 1 at frames 0, 397 and 794.
        if (i < tailAt && i % slap == 0 && i / slap < 3) slapEnv = 1;
        // tail.Next is not called before tailAt, so the tail starts there at its full 0.7. Taking
        // the larger of the two keeps what is left of the last slap from being cut.
        float env = i < tailAt ? slapEnv : std::max(slapEnv, 0.7f * tail.Next());
        slapEnv *= slapFall;
        out[i] = band * env * 1.2f * _velocity;
    }
    FadeEnds(out, 0.0005f, 0.03f);
    return out;
}

SoundKit::Buffer SoundKit::Shaker(float _velocity) {
    Buffer out(Frames(0.11f));
    const float dt = 1.0f / static_cast<float>(mRate);
    const float hp = std::exp(-2 * static_cast<float>(kPi) * std::min(5000.0f, 0.3f * static_cast<float>(mRate)) * dt);
    float lp = 0;
    const size_t rise = Frames(0.02f);
    Fall fall(0.03f, mRate);
    for (size_t i = 0; i < out.size(); ++i) {
        float n = NextNoise();
        lp = hp * lp + (1 - hp) * n;
        // The fall waits for the rise to finish, so the level climbs to nearly 1 and then decays
        // from 1 without a step.
        float env = i < rise ? static_cast<float>(i) / static_cast<float>(rise) : fall.Next();
        out[i] = (n - lp) * env * 0.3f * _velocity;
    }
    FadeEnds(out, 0.0f, 0.02f);
    return out;
}

SoundKit::Buffer SoundKit::Tom(float _f, float _velocity) {
    const auto& table = SineTable();
    Buffer out(Frames(0.45f));
    const float dt = 1.0f / static_cast<float>(mRate);
    float p1 = 0, p2 = 0, lp = 0;
    Fall bend(0.025f, mRate), body(0.16f, mRate), ring(0.05f, mRate), hit(0.004f, mRate);
    for (size_t i = 0; i < out.size(); ++i) {
        // The strike starts 60% sharp and settles quickly: a 100 Hz drum begins at 160 Hz.
        float f = _f * (1 + 0.6f * bend.Next());
        lp += 0.2f * (NextNoise() - lp);
        out[i] = (SineAt(table, p1) * body.Next() + 0.2f * SineAt(table, p2) * ring.Next() + lp * 0.25f * hit.Next()) *
                 0.7f * _velocity;
        Advance(p1, f * dt);
        Advance(p2, 1.6f * f * dt);
    }
    FadeEnds(out, 0.0008f, 0.04f);
    return out;
}

SoundKit::Buffer SoundKit::WoodBlock(float _f, float _velocity) const {
    const Partial p[] = {{1, 1, 0.025f}, {2.76f, 0.3f, 0.012f}};
    auto out = Additive(*this, _f, 0.1f, 0.5f * _velocity, p, 2, 0.0005f);
    return out;
}

SoundKit::Buffer SoundKit::FrameDrum(float _velocity) {
    const auto& table = SineTable();
    Buffer out(Frames(0.5f));
    const float dt = 1.0f / static_cast<float>(mRate);
    float p1 = 0, p2 = 0, lp = 0;
    const float a = 1 - std::exp(-2 * static_cast<float>(kPi) * 900 * dt);
    Fall bend(0.03f, mRate), body(0.2f, mRate), ring(0.08f, mRate), hit(0.04f, mRate);
    for (size_t i = 0; i < out.size(); ++i) {
        float f = 88 + 40 * bend.Next();
        lp += a * (NextNoise() - lp);
        out[i] = (SineAt(table, p1) * body.Next() + 0.25f * SineAt(table, p2) * ring.Next() + lp * 0.5f * hit.Next()) *
                 0.75f * _velocity;
        Advance(p1, f * dt);
        Advance(p2, 1.59f * f * dt);
    }
    FadeEnds(out, 0.001f, 0.04f);
    return out;
}

SoundKit::Buffer SoundKit::Tambourine(float _velocity) {
    const auto& table = SineTable();
    Buffer out(Frames(0.25f));
    const float dt = 1.0f / static_cast<float>(mRate);
    const float nyq = 0.45f * static_cast<float>(mRate);
    // Keeps the tones below half the sample rate. At 16 kHz the limit is 7200 Hz, so only the 8100
    // Hz one is lowered.
    const float jingles[3] = {std::min(5200.0f, nyq), std::min(6800.0f, nyq), std::min(8100.0f, nyq)};
    const float hp = std::exp(-2 * static_cast<float>(kPi) * std::min(6000.0f, 0.3f * static_cast<float>(mRate)) * dt);
    float ph[3] = {0, 0, 0}, lp = 0;
    Fall shake(0.06f, mRate), jingle(0.07f, mRate);
    for (size_t i = 0; i < out.size(); ++i) {
        float n = NextNoise();
        lp = hp * lp + (1 - hp) * n;
        float j = 0;
        for (int k = 0; k < 3; ++k) {
            j += SineAt(table, ph[k]);
            Advance(ph[k], jingles[k] * dt);
        }
        out[i] = ((n - lp) * 0.4f * shake.Next() + j * 0.06f * jingle.Next()) * _velocity;
    }
    FadeEnds(out, 0.001f, 0.03f);
    return out;
}

SoundKit::Buffer SoundKit::Sweep(Wave _wave, float _from, float _to, float _seconds, float _amplitude) const {
    const auto& table = SineTable();
    Buffer out(Frames(_seconds));
    // A zero, negative or NaN pitch has no logarithm to slide along, so the result is silence of
    // the requested length.
    if (!(_from > 0) || !(_to > 0) || out.empty()) return out;
    const float dt = 1.0f / static_cast<float>(mRate);
    // Equal pitch ratios per sample, so the slide sounds even: from 880 to 220 Hz the halfway
    // point is 440. The last sample stops one step short of _to.
    const float ratio = std::log(_to / _from) / static_cast<float>(out.size());
    float p = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float step = _from * std::exp(ratio * static_cast<float>(i)) * dt;
        float s = 0;
        switch (_wave) {
        case Wave::Sine:
            s = SineAt(table, p);
            break;
        case Wave::Triangle:
            s = p < 0.5f ? 4 * p - 1 : 3 - 4 * p;
            break;
        case Wave::Square:
            s = SquareAt(p, step);
            break;
        case Wave::Saw:
            s = SawAt(p, step);
            break;
        }
        out[i] = s * _amplitude;
        Advance(p, step);
    }
    return out;
}

SoundKit::Buffer SoundKit::NoiseBand(float _seconds, float _fromHz, float _toHz, float _q, float _amplitude) {
    Buffer out(Frames(_seconds));
    // Returns before any noise is drawn, so a rejected call leaves the kit's noise stream where it
    // was.
    if (out.empty() || !(_fromHz > 0) || !(_toHz > 0)) return out;
    const float ratio = std::log(_toHz / _fromHz) / static_cast<float>(out.size());
    Svf svf;
    float band = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        // A higher _q means less damping and a narrower band; the floor of 0.3 limits the damping
        // to about 3.3 and avoids a division by zero.
        if ((i & 31) == 0) svf.Set(_fromHz * std::exp(ratio * static_cast<float>(i)), 1 / std::max(0.3f, _q), mRate);
        svf.Run(NextNoise(), band);
        out[i] = band * _amplitude;
    }
    return out;
}

void SoundKit::Shape(Buffer& _b, float _attack, float _tau, float _release) const {
    const size_t a = Frames(_attack);
    const float d = DecayStep(_tau, mRate);
    float g = 1;
    for (size_t i = 0; i < _b.size(); ++i) {
        float rise = i < a ? static_cast<float>(i) / static_cast<float>(a) : 1.0f;
        _b[i] *= rise * g;
        // The fall starts only once the rise is complete, so the peak is reached in full. A _tau
        // of zero or less holds the level until the release.
        if (i >= a && _tau > 0) g *= d;
    }
    FadeEnds(_b, 0, _release);
}

void SoundKit::FadeEnds(Buffer& _b, float _in, float _out) const {
    const size_t n = _b.size();
    // Fades are cut to the buffer's length, and a zero-length one skips its loop and so never
    // divides by zero. A four-frame fade-in scales by 0, 0.25, 0.5 and 0.75. Where the two
    // overlap, both factors apply.
    const size_t in = std::min(n, Frames(_in)), out = std::min(n, Frames(_out));
    for (size_t i = 0; i < in; ++i)
        _b[i] *= static_cast<float>(i) / static_cast<float>(in);
    // Reaches exactly zero on the last sample.
    for (size_t i = 0; i < out; ++i)
        _b[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

// A one-pole filter working in place, starting from silence. A cutoff of 0 gives a = 0 and mutes
// the buffer; a very high one brings a near 1 and changes little.
void SoundKit::LowPass(Buffer& _b, float _hz) const {
    const float a = 1 - std::exp(-2 * static_cast<float>(kPi) * _hz / static_cast<float>(mRate));
    float y = 0;
    for (auto& v : _b) {
        y += a * (v - y);
        v = y;
    }
}

void SoundKit::Mix(Buffer& _into, const Buffer& _add, size_t _atFrame, float _gain) {
    // Growing may move the samples, so dst is taken only afterwards. Sums are not limited and can
    // go beyond 1; Normalize can bring them back.
    if (_into.size() < _atFrame + _add.size()) _into.resize(_atFrame + _add.size(), 0.0f);
    float* dst = _into.data() + _atFrame;
    for (size_t i = 0; i < _add.size(); ++i)
        dst[i] += _add[i] * _gain;
}

float SoundKit::Peak(const Buffer& _b) {
    float m = 0;
    for (float v : _b)
        m = std::max(m, std::fabs(v));
    return m;
}

void SoundKit::Normalize(Buffer& _b, float _peak) {
    float m = Peak(_b);
    // An empty or silent buffer has no peak to scale from and stays as it is. Otherwise quiet
    // buffers are raised as well as loud ones lowered: a peak of 0.5 with a target of 0.9
    // multiplies by 1.8.
    if (m <= 0) return;
    float k = _peak / m;
    for (auto& v : _b)
        v *= k;
}

} // namespace content
