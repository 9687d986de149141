/*
 * Builds sounds as vectors of mono float samples and turns them into clips. Tone and Noise fill
 * buffers, Chord and Sequence are built from Tone, and ApplyEnvelope, MixInto and Normalize then
 * change a buffer in place. Buffer lengths in seconds go through one helper, so the generators
 * agree on length and on bad input. Samples may pass full scale while they are being mixed; the
 * limit to -1..1 is applied when ToClip or ToLazyClip makes the clip. No state is kept between
 * calls, so equal arguments give equal samples.
 */
#include "engine/audio/Synth.h"
#include <algorithm>
#include <cctype>
#include <cmath>
#include "engine/util/Log.h"

namespace engine {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// Seconds to a rounded sample count: 0.5 gives 22050. The negated comparison also catches NaN,
// which gives 0 like zero and negative times. MixInto uses this for its offset too, so a start
// later than 600 s lands at 600 s.
size_t FramesFor(float _seconds) {
    if (!(_seconds > 0)) return 0;
    // Ten minutes is far beyond any sound of the game; a larger ask is a mistake.
    if (_seconds > 600) {
        Log::Warning("[Synth] " + std::to_string(_seconds) + " s asked, using 600");
        _seconds = 600;
    }
    return static_cast<size_t>(std::lround(static_cast<double>(_seconds) * Synth::kRate));
}

// Steps the state in place and returns it. A state of 0 would stay 0 for good, so callers must
// start from a non-zero value.
uint32_t XorShift(uint32_t& _s) {
    _s ^= _s << 13;
    _s ^= _s >> 17;
    _s ^= _s << 5;
    return _s;
}

float Oscillator(Synth::Wave _wave, double _phase, uint32_t& _noise) {
    // Phase counts whole cycles, not radians, and may grow past 1; the fraction is the place
    // within the current cycle.
    double p = _phase - std::floor(_phase);
    switch (_wave) {
    case Synth::Wave::Sine:
        return static_cast<float>(std::sin(kTwoPi * p));
    case Synth::Wave::Square:
        return p < 0.5 ? 1.0f : -1.0f;
    case Synth::Wave::Triangle:
        // Rises from -1 at p = 0 to 1 at p = 0.5, then falls back: p = 0.25 and p = 0.75 both give
        // 0.
        return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    case Synth::Wave::Saw:
        return static_cast<float>(2 * p - 1);
    case Synth::Wave::Noise:
        // Ignores the phase. The divisor is the largest uint32_t, which maps the generator's range
        // onto -1..1.
        return static_cast<float>(XorShift(_noise) / 4294967295.0 * 2 - 1);
    }
    return 0;
}
} // namespace

std::vector<float> Synth::Tone(Wave _wave, float _frequency, float _seconds, float _amplitude, float _endFrequency) {
    size_t n = FramesFor(_seconds);
    std::vector<float> out(n);
    // The buffer is already zeroed, so this early return gives silence of the requested length.
    // NaN ends up here as well.
    if (!(_frequency > 0)) {
        Log::Warning("[Synth] Tone: frequency " + std::to_string(_frequency) + ", giving silence");
        return out;
    }
    float end = _endFrequency > 0 ? _endFrequency : _frequency;
    double phase = 0;
    // A fixed non-zero start makes a Noise-wave tone identical on each call.
    uint32_t noise = 0x9e3779b9u;
    for (size_t i = 0; i < n; ++i) {
        // Runs from 0 at the first sample to exactly 1 at the last; a single sample would
        // otherwise divide by zero.
        double t = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0;
        // Sampled before the phase moves on, so a tone starts at phase 0: a sine at 0, a square at
        // full level.
        out[i] = Oscillator(_wave, phase, noise) * _amplitude;
        // Phase accumulates so a slide has no clicks.
        phase += (_frequency + (end - _frequency) * t) / kRate;
    }
    return out;
}

std::vector<float> Synth::Noise(float _seconds, float _amplitude, uint32_t _seed) {
    std::vector<float> out(FramesFor(_seconds));
    // A zero seed would hold the generator at 0 and give a constant level instead of noise. Seeds
    // 0 and 1 therefore sound the same.
    uint32_t s = _seed ? _seed : 1;
    for (auto& v : out)
        v = static_cast<float>(XorShift(s) / 4294967295.0 * 2 - 1) * _amplitude;
    return out;
}

std::vector<float> Synth::Chord(const std::vector<float>& _frequencies, float _seconds, Wave _wave, float _amplitude) {
    std::vector<float> out(FramesFor(_seconds));
    if (_frequencies.empty()) return out;
    // Sharing the amplitude keeps the sum within _amplitude even where the peaks meet: three notes
    // at 0.5 get about 0.167 each. A frequency that Tone rejects still counts as a share.
    float each = _amplitude / static_cast<float>(_frequencies.size());
    for (float f : _frequencies)
        MixInto(out, Tone(_wave, f, _seconds, each));
    return out;
}

std::vector<float> Synth::Silence(float _seconds) { return std::vector<float>(FramesFor(_seconds)); }

void Synth::ApplyEnvelope(std::vector<float>& _samples, const Envelope& _e) {
    const size_t n = _samples.size();
    // NaN and negative times count as 0, which leaves that stage out.
    auto frames = [](float _s) { return static_cast<double>(std::max(0.0f, std::isnan(_s) ? 0.0f : _s)) * kRate; };
    double a = frames(_e.attack), d = frames(_e.decay), r = frames(_e.release);
    double sustain = std::clamp(std::isnan(_e.sustain) ? 1.0f : _e.sustain, 0.0f, 1.0f);
    // A release longer than the buffer starts at sample 0, already partly faded: with 100 samples
    // and a release of 200 the first factor is 0.5.
    double releaseStart = std::max(0.0, static_cast<double>(n) - r);
    for (size_t i = 0; i < n; ++i) {
        double x = static_cast<double>(i), g;
        // A zero attack or decay makes its test false, so neither division sees a zero. With
        // sustain 0.5, the gain halfway through the decay is 0.75.
        if (x < a)
            g = x / a;
        else if (x < a + d)
            g = 1 - (1 - sustain) * (x - a) / d;
        else
            g = sustain;
        // The release fades from wherever the level is to silence at the last sample.
        if (x >= releaseStart && r > 0) g *= (static_cast<double>(n) - x) / r;
        _samples[i] *= static_cast<float>(g);
    }
}

void Synth::MixInto(std::vector<float>& _into, const std::vector<float>& _add, float _atSeconds, float _gain) {
    size_t at = FramesFor(_atSeconds);
    if (_into.size() < at + _add.size()) _into.resize(at + _add.size(), 0.0f);
    for (size_t i = 0; i < _add.size(); ++i)
        _into[at + i] += _add[i] * _gain;
}

void Synth::Append(std::vector<float>& _into, const std::vector<float>& _add) {
    _into.insert(_into.end(), _add.begin(), _add.end());
}

void Synth::Normalize(std::vector<float>& _samples, float _peak) {
    float m = 0;
    for (float v : _samples)
        m = std::max(m, std::fabs(v));
    // An empty or silent buffer has no peak to divide by.
    if (m <= 0) return;
    float k = _peak / m;
    for (auto& v : _samples)
        v *= k;
}

// Twelve steps double the frequency: 81 gives 880 Hz, 57 gives 220 Hz.
float Synth::NoteFrequency(int _midi) { return 440.0f * std::pow(2.0f, (static_cast<float>(_midi) - 69.0f) / 12.0f); }

// Takes a letter, an optional '#' or 'b', an optional '-' and exactly one octave digit; other text
// gives -1. "A4" is (4 + 1) * 12 + 9 = 69.
int Synth::MidiOf(const std::string& _name) {
    static const int base[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (_name.size() < 2) return -1;
    // Lower case is accepted, so 'b' is the note B in first place and a flat in second: "bb3"
    // gives 58.
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(_name[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int semitone = base[letter - 'A'];
    size_t i = 1;
    if (_name[i] == '#') {
        ++semitone;
        ++i;
    } else if (_name[i] == 'b') {
        --semitone;
        ++i;
    }
    if (i >= _name.size()) return -1;
    bool negative = _name[i] == '-';
    if (negative) ++i;
    if (i >= _name.size() || i + 1 < _name.size() || !std::isdigit(static_cast<unsigned char>(_name[i]))) return -1;
    int octave = (_name[i] - '0') * (negative ? -1 : 1);
    return (octave + 1) * 12 + semitone;
}

float Synth::NoteFrequency(const std::string& _name) {
    int midi = MidiOf(_name);
    // Also catches well-formed names below the midi range, such as "C-2", which comes out as -12.
    if (midi < 0) {
        Log::Warning("[Synth] \"" + _name + "\" is no note name, giving 0 Hz");
        return 0;
    }
    return NoteFrequency(midi);
}

std::vector<float> Synth::Sequence(const std::vector<Note>& _notes, float _bpm, Wave _wave, const Envelope& _envelope,
                                   float _amplitude) {
    std::vector<float> out;
    if (!(_bpm > 0)) {
        Log::Warning("[Synth] Sequence: tempo " + std::to_string(_bpm) + ", giving silence");
        return out;
    }
    const float beat = 60.0f / _bpm;
    for (const auto& n : _notes) {
        // Notes that start before 0 or have no positive length are skipped and add no time.
        if (n.beat < 0 || !(n.beats > 0)) continue;
        float len = n.beats * beat;
        if (n.midi < 0) {
            // Mixing silence changes no sample but grows the buffer, so a rest at the end keeps
            // its time.
            MixInto(out, Silence(len), n.beat * beat);
            continue;
        }
        auto tone = Tone(_wave, NoteFrequency(n.midi), len, _amplitude * n.velocity);
        // Shaped before mixing, so overlapping notes keep their own fades. At 120 bpm a beat is
        // 0.5 s, and a note at beat 3 starts at 1.5 s.
        ApplyEnvelope(tone, _envelope);
        MixInto(out, tone, n.beat * beat);
    }
    return out;
}

namespace {
void ClampToFullScale(std::vector<float>& _mono) {
    for (auto& v : _mono)
        v = std::clamp(v, -1.0f, 1.0f);
}
} // namespace

AudioClipPtr Synth::ToClip(std::string _name, std::vector<float> _mono) {
    ClampToFullScale(_mono);
    return AudioClip::Create(std::move(_name), std::move(_mono), 1, kRate);
}

AudioClipPtr Synth::ToLazyClip(std::string _name, std::function<std::vector<float>()> _makeMono) {
    // An empty function is passed on as nullptr; wrapped in the lambda below it would look
    // callable and throw when called.
    if (!_makeMono) return AudioClip::CreateLazy(std::move(_name), 1, kRate, nullptr);
    return AudioClip::CreateLazy(std::move(_name), 1, kRate, [make = std::move(_makeMono)] {
        std::vector<float> mono = make();
        ClampToFullScale(mono);
        return mono;
    });
}

} // namespace engine
