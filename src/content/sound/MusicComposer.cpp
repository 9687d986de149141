/*
 * Composes and renders one looping stereo track for a scene and an era. A fixed plan gives tempo,
 * key, chords and form; a seeded writer turns it into a score of chords per bar and melody notes,
 * and one of three era arrangers renders each note through cached instrument buffers and mixes it
 * into a shared stereo stage. The order at the end matters: notes are placed first, then the
 * ring-out is folded onto the start, then reverb is added over the exact loop, then the level is
 * normalized. Random choices draw from generators seeded by the plan, so adding, removing or
 * reordering draws changes the music that follows them.
 */
#include "content/sound/MusicComposer.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>
#include "content/sound/SoundKit.h"

namespace content {

namespace {
using Buffer = SoundKit::Buffer;

// Semitones above the root for each scale degree 0..6. MidiOf adds whole octaves itself, so the
// tables must hold seven entries each.
constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
// Differs from the minor scale in one place: the sixth degree is 9 semitones instead of 8.
constexpr int kDorian[7] = {0, 2, 3, 5, 7, 9, 10};
// The major scale with its seventh lowered from 11 to 10 semitones.
constexpr int kMixolydian[7] = {0, 2, 4, 5, 7, 9, 10};

// The values are also indices: the plan table's columns and the reverb amounts in Compose follow
// this order.
enum Era { Stone = 0, Middle = 1, Modern = 2 };

// What a piece is made of: tempo, key, two four-bar chord phrases (scale degrees 0..6) and the order of the
// phrases. Energy 0 is calm, 1 lively, 2 battle.
struct Plan {
    int scene, era;
    float bpm;
    // MIDI note of scale index 0. Every root in the table is 53 or higher, which BassOf's range
    // rests on.
    int root;
    const int* scale;
    std::array<int, 4> progA, progB;
    // One letter per four-bar phrase: 'A' plays progA, any other letter progB. "AABA" therefore
    // gives 16 bars and "AB" gives 8.
    const char* form;
    int energy;
    // Scale degrees the melody skips, so Stone tunes stay pentatonic (-1: none).
    int avoidA, avoidB;
    // Seeds the melody directly, and the instruments and playing levels through derived values, so
    // changing it gives the piece another tune.
    uint32_t seed;
};

// Both arguments index the table unchecked, so they must already be in range; Compose sees to
// that. The rows must stay in the order of the Scene values.
Plan PlanOf(int _scene, int _era) {
    using S = MusicComposer::Scene;
    // Rows by scene, columns by era.
    static const Plan plans[5][3] = {
        {
            {S::Main, Stone, 104, 62, kMajor, {0, 4, 5, 3}, {3, 0, 4, 4}, "AABA", 1, 3, 6, 11},
            {S::Main, Middle, 100, 55, kMajor, {0, 3, 1, 4}, {5, 2, 3, 4}, "AABA", 1, -1, -1, 12},
            {S::Main, Modern, 108, 60, kMajor, {5, 3, 0, 4}, {3, 4, 2, 5}, "AABA", 1, -1, -1, 13},
        },
        {
            {S::Battle, Stone, 146, 64, kMinor, {0, 5, 6, 0}, {3, 0, 5, 6}, "AABA", 2, 1, 5, 21},
            {S::Battle, Middle, 140, 62, kDorian, {0, 3, 0, 6}, {2, 6, 3, 0}, "AABA", 2, -1, -1, 22},
            {S::Battle, Modern, 150, 57, kMinor, {0, 6, 5, 6}, {0, 2, 6, 5}, "AABA", 2, -1, -1, 23},
        },
        {
            {S::Income, Stone, 118, 55, kMajor, {0, 3, 0, 4}, {5, 3, 1, 4}, "AABA", 1, 3, 6, 31},
            {S::Income, Middle, 112, 57, kMixolydian, {0, 6, 3, 0}, {3, 0, 4, 6}, "AABA", 1, -1, -1, 32},
            {S::Income, Modern, 120, 64, kMajor, {0, 2, 3, 4}, {5, 4, 3, 4}, "AABA", 1, -1, -1, 33},
        },
        {
            {S::Title, Stone, 90, 60, kMajor, {0, 5, 3, 4}, {3, 4, 2, 5}, "ABA", 0, 3, 6, 41},
            {S::Title, Middle, 88, 57, kMinor, {0, 5, 2, 6}, {3, 0, 4, 4}, "ABA", 0, -1, -1, 42},
            {S::Title, Modern, 96, 62, kMajor, {0, 4, 5, 2}, {3, 0, 3, 4}, "ABA", 0, -1, -1, 43},
        },
        {
            {S::Loading, Stone, 84, 65, kMajor, {0, 2, 3, 4}, {5, 3, 0, 4}, "AB", 0, 3, 6, 51},
            {S::Loading, Middle, 80, 53, kMajor, {0, 4, 5, 3}, {1, 4, 0, 4}, "AB", 0, -1, -1, 52},
            {S::Loading, Modern, 90, 59, kMinor, {0, 5, 3, 6}, {0, 5, 6, 6}, "AB", 0, -1, -1, 53},
        },
    };
    return plans[_scene][_era];
}

// A 32-bit xorshift generator. A state of zero would stay zero for good, so the constructor
// scrambles the seed first.
struct Rng {
    uint32_t s;
    // The multiply and add wrap modulo 2^32 and spread neighbouring seeds such as 11 and 12 far
    // apart.
    explicit Rng(uint32_t _seed) : s(_seed * 2654435761u + 0x9e3779b9u) {}
    uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    // Gives 0 to _n - 1. _n must be above zero, since it is the divisor.
    int Int(int _n) { return static_cast<int>(Next() % static_cast<uint32_t>(_n)); }
    // Keeps the top 24 bits, which a float holds exactly, so the result lies in 0..1 and never
    // reaches 1.
    float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }
};

// Division rounded down for a positive _b, where plain C++ division rounds towards zero.
// FloorDiv(-1, 7) is -((1 + 6) / 7) = -1, so index -1 falls in the octave below the root.
int FloorDiv(int _a, int _b) { return _a >= 0 ? _a / _b : -((-_a + _b - 1) / _b); }
// Folds any scale index into 0..6, negative ones too: -3 gives -3 + 7 = 4.
int Degree(int _idx) { return _idx - 7 * FloorDiv(_idx, 7); }

// Scale index: 0 is the root, 7 the octave above.
int MidiOf(const Plan& _p, int _idx) { return _p.root + 12 * FloorDiv(_idx, 7) + _p.scale[Degree(_idx)]; }
// Equal temperament from note 69 at 440 Hz; twelve semitones double the frequency, so note 57 is
// 220 Hz.
float Hz(int _midi) { return 440.0f * std::pow(2.0f, static_cast<float>(_midi - 69) / 12.0f); }

struct Note {
    // Start and length in beats. The start counts from the phrase while it is being written and
    // from the whole piece once Write has shifted it.
    float beat, beats;
    // A scale index, not a MIDI note; the arrangers convert it with MidiOf.
    int idx;
    float velocity;
};

// Rhythms of one bar in eighths: (start, length).
using Rhythm = std::vector<std::pair<int, int>>;
// The pools are picked from by random index, so reordering or adding rows changes existing tunes.
// The entries of a bar run in time order without overlap and end at eighth 8; one lively bar opens
// with an eighth rest.
const std::vector<Rhythm>& Rhythms(int _energy) {
    static const std::vector<Rhythm> calm = {
        {{0, 4}, {4, 4}}, {{0, 6}, {6, 2}}, {{0, 2}, {2, 2}, {4, 4}}, {{0, 3}, {3, 1}, {4, 4}}, {{0, 2}, {2, 6}}};
    static const std::vector<Rhythm> lively = {
        {{0, 2}, {2, 2}, {4, 3}, {7, 1}}, {{0, 3}, {3, 3}, {6, 2}},         {{0, 1}, {1, 1}, {2, 2}, {4, 2}, {6, 2}},
        {{0, 4}, {4, 2}, {6, 2}},         {{0, 2}, {2, 1}, {3, 1}, {4, 4}}, {{1, 1}, {2, 2}, {4, 2}, {6, 2}}};
    static const std::vector<Rhythm> battle = {{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {6, 2}},
                                               {{0, 2}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 2}},
                                               {{0, 3}, {3, 3}, {6, 1}, {7, 1}},
                                               {{0, 1}, {1, 1}, {2, 2}, {4, 1}, {5, 1}, {6, 2}},
                                               {{0, 2}, {2, 2}, {4, 2}, {6, 2}}};
    return _energy == 0 ? calm : _energy == 1 ? lively : battle;
}
// Closing bars. Each ends on a note of at least four eighths, which gives the resting tone time to
// sound.
const std::vector<Rhythm>& Cadences(int _energy) {
    static const std::vector<Rhythm> calm = {{{0, 8}}, {{0, 2}, {2, 6}}};
    static const std::vector<Rhythm> other = {{{0, 2}, {2, 2}, {4, 4}}, {{0, 1}, {1, 1}, {2, 6}}, {{0, 3}, {3, 5}}};
    return _energy == 0 ? calm : other;
}

// Writes a tune as a walk over scale indices. The current index and the last move carry over from
// note to note and bar to bar, so bars must be written in playing order. The plan and generator
// are held by reference and must outlive the writer.
class MelodyWriter {
public:
    MelodyWriter(const Plan& _p, Rng& _rng) : p(_p), rng(_rng) {}

    // Appends one bar. Strong notes jump to a chord tone near the current one, weak notes move by
    // step, and in a cadence the last note settles on the chord.
    void Bar(std::vector<Note>& _out, float _atBeat, int _chord, const Rhythm& _rhythm, bool _cadence) {
        for (size_t n = 0; n < _rhythm.size(); ++n) {
            auto [step, len] = _rhythm[n];
            // Strong means on beat one or three, or at least half a bar long: the places where a
            // note outside the chord would be heard most.
            bool strong = step == 0 || step == 4 || len >= 4;
            if (_cadence && n + 1 == _rhythm.size()) {
                // A phrase comes to rest on the chord's root or third.
                cur = NearestChordTone(_chord, cur, true);
            } else if (strong) {
                // The target lies up to three scale steps either side of the current note; the
                // search then snaps it to the chord.
                cur = NearestChordTone(_chord, cur + rng.Int(7) - 3, false);
            } else {
                // Four of the six moves are single steps, so the line mostly runs and seldom
                // skips.
                static const int moves[] = {-2, -1, -1, 1, 1, 2};
                int move = moves[rng.Int(6)];
                // Six times in ten the line keeps its last direction and only the size of the new
                // move counts. The draw is made even when lastMove is zero, so the number of draws
                // stays the same.
                if (rng.Unit() < 0.6f && lastMove != 0) move = (lastMove > 0 ? 1 : -1) * std::abs(move);
                int next = cur + move;
                // One extra step is enough, because the two skipped degrees of a plan are never
                // neighbours.
                if (Avoided(next)) next += move > 0 ? 1 : -1;
                cur = next;
            }
            // Keep the tune in its singing range, turning back at the edges.
            while (cur > kHigh || (Avoided(cur) && cur == kHigh))
                cur -= 2;
            // Runs after the downward fold and also steps off skipped degrees. In a plan that
            // skips 1 and 5, index 14 folds to 12, which is degree 5, and so ends on 13.
            while (cur < kLow || Avoided(cur))
                cur += 1;
            // Measured after the corrections, so the direction rule follows what is really heard.
            // A repeated note gives 0, and the next weak note is then free to go either way.
            lastMove = cur - lastIdx;
            lastIdx = cur;
            // Strong notes fall in 0.92 to 1.00 and weak ones in 0.74 to 0.82, so the accents
            // never overlap with the rest.
            float velocity = (strong ? 0.92f : 0.74f) + 0.08f * rng.Unit();
            // Rhythms count in eighths and notes in beats, hence the halves: an eighth step of 3
            // starts at beat 1.5.
            _out.push_back({_atBeat + 0.5f * static_cast<float>(step), 0.5f * static_cast<float>(len), cur, velocity});
        }
    }

    // Writes four bars, 16 beats, starting the walk from _startIdx. Beats count from the phrase's
    // own start.
    std::vector<Note> Phrase(const std::array<int, 4>& _prog, int _startIdx) {
        cur = lastIdx = _startIdx;
        const auto& pool = Rhythms(p.energy);
        const auto& cadences = Cadences(p.energy);
        // Bars one and three share a rhythm: the ear hears a motif and its answer.
        const Rhythm& first = pool[static_cast<size_t>(rng.Int(static_cast<int>(pool.size())))];
        // May land on the same rhythm as the first.
        const Rhythm& second = pool[static_cast<size_t>(rng.Int(static_cast<int>(pool.size())))];
        std::vector<Note> out;
        Bar(out, 0, _prog[0], first, false);
        Bar(out, 4, _prog[1], second, false);
        Bar(out, 8, _prog[2], first, false);
        // The closing rhythm is drawn only after the first three bars have taken their draws.
        Bar(out, 12, _prog[3], cadences[static_cast<size_t>(rng.Int(static_cast<int>(cadences.size())))], true);
        return out;
    }

    // The same phrase with a new last bar.
    std::vector<Note> Varied(const std::vector<Note>& _phrase, const std::array<int, 4>& _prog) {
        std::vector<Note> out;
        // Beat 12 is where bar four begins; the kept notes retain their pitches and velocities.
        for (const auto& n : _phrase)
            if (n.beat < 12) out.push_back(n);
        // Carries on from the last kept note, so the new bar joins the old ones smoothly.
        cur = lastIdx = out.empty() ? 9 : out.back().idx;
        const auto& pool = Rhythms(p.energy);
        // Uses the ordinary rhythm pool, not the cadence pool, so this ending can be busier, yet
        // its last note still comes to rest.
        Bar(out, 12, _prog[3], pool[static_cast<size_t>(rng.Int(static_cast<int>(pool.size())))], true);
        return out;
    }

private:
    // Lowest and highest scale index of the tune. The ten indices span more than an octave, so
    // each scale degree occurs at least once.
    static constexpr int kLow = 4, kHigh = 13;
    const Plan& p;
    Rng& rng;
    int cur = 9, lastIdx = 9, lastMove = 0;

    bool Avoided(int _idx) const {
        int d = Degree(_idx);
        return d == p.avoidA || d == p.avoidB;
    }
    // Scans the singing range for the closest permitted tone. On a tie the lower one wins, as only
    // a smaller distance replaces the best: chord 0 with target 10 finds 9 and 11 equally near and
    // takes 9. With no candidate the target comes back unchanged.
    int NearestChordTone(int _chord, int _target, bool _rest) const {
        int best = _target, bestDist = 1000;
        for (int i = kLow; i <= kHigh; ++i) {
            // Steps above the chord's root, with octaves folded away: 0 is the root, 2 the third,
            // 4 the fifth.
            int rel = Degree(i - _chord);
            bool ok = _rest ? (rel == 0 || rel == 2) : (rel == 0 || rel == 2 || rel == 4);
            if (!ok || Avoided(i)) continue;
            int d = std::abs(i - _target);
            if (d < bestDist) {
                best = i;
                bestDist = d;
            }
        }
        return best;
    }
};

// Interleaved stereo with room for the ring-out past the loop's end.
class Stage {
public:
    // Frames are stereo pairs, so the buffer holds two floats for each, with three seconds to
    // spare after the loop.
    Stage(const Plan& _p, size_t _loopFrames) : loop(_loopFrames), framesPerBeat(60.0 / _p.bpm * MusicComposer::kRate) {
        stereo.assign(2 * (loop + static_cast<size_t>(3 * MusicComposer::kRate)), 0.0f);
    }
    // Mixes a mono buffer in at a beat. Start times before zero are moved to zero, and notes add
    // to what is already there.
    void Place(const Buffer& _b, float _beat, float _pan, float _gain) {
        size_t at = static_cast<size_t>(std::lround(std::max(0.0, _beat * framesPerBeat)));
        // Must come before the pointer below is taken, since growing the vector can move its
        // storage.
        if (stereo.size() < 2 * (at + _b.size())) stereo.resize(2 * (at + _b.size()), 0.0f);
        // Equal-power pan: the centre is as loud as either side.
        float a = (std::clamp(_pan, -1.0f, 1.0f) + 1) * 0.7853982f;
        // At pan 0 the angle is a quarter of pi and both gains are about 0.707; at -1 the left
        // gain is 1 and the right 0.
        const float gl = std::cos(a) * _gain, gr = std::sin(a) * _gain;
        float* __restrict out = stereo.data() + 2 * at;
        const float* __restrict in = _b.data();
        for (size_t i = 0; i < _b.size(); ++i) {
            out[2 * i] += in[i] * gl;
            out[2 * i + 1] += in[i] * gr;
        }
    }
    // What rang past the end is what a looping player hears over the start.
    void FoldTail() {
        // An even number of floats, so the wrap keeps left on left and right on right, even for a
        // tail longer than the loop.
        const size_t n = 2 * loop;
        for (size_t i = n; i < stereo.size(); ++i)
            stereo[i % n] += stereo[i];
        // Leaves exactly one loop, the length LoopReverb takes as the track. A later Place could
        // grow the buffer again, so folding comes after the last note.
        stereo.resize(n);
    }
    // Converts a length in beats to seconds at this tempo, as the instruments take seconds.
    float Seconds(float _beats) const { return static_cast<float>(_beats * framesPerBeat / MusicComposer::kRate); }

    // Loop length in frames; the sample vector holds twice as many floats.
    size_t loop;
    double framesPerBeat;
    std::vector<float> stereo;
};

// A feedback comb over a ring of _delay samples, its output added to _acc. Neighbouring samples never depend
// on each other, so the loop is tight and needs no memory beyond the small ring.
void CombInto(const float* __restrict _x, float* __restrict _acc, size_t _n, size_t _delay, float _feedback) {
    // Holds the last _delay values of the line, starting silent. _delay must be above zero, as the
    // position wraps by modulo.
    std::vector<float> ring(_delay, 0.0f);
    float* __restrict line = ring.data();
    size_t k = 0;
    for (size_t i = 0; i < _n;) {
        // Stops each run at the end of the input or of the ring, whichever is nearer, so the inner
        // loop needs no wrap test.
        const size_t len = std::min(_n - i, _delay - k);
        for (size_t j = 0; j < len; ++j) {
            // The old value is read before the new one replaces it, so the output is purely
            // delayed: nothing is heard for the first _delay samples, and each round after that is
            // scaled by _feedback.
            const float y = line[k + j];
            line[k + j] = _x[i + j] + _feedback * y;
            _acc[i + j] += y;
        }
        i += len;
        k = (k + len) % _delay;
    }
}

// Schroeder all-pass in place: v = x + 0.5 v[n - d], y = v[n - d] - x.
void AllpassOver(float* __restrict _b, size_t _n, size_t _delay) {
    // Stores v from the formula above, not the input, so the echoes feed back at half strength.
    std::vector<float> ring(_delay, 0.0f);
    float* __restrict line = ring.data();
    size_t k = 0;
    for (size_t i = 0; i < _n;) {
        const size_t len = std::min(_n - i, _delay - k);
        for (size_t j = 0; j < len; ++j) {
            const float d = line[k + j];
            // The input has to be saved first, because the output overwrites the same slot.
            const float x = _b[i + j];
            line[k + j] = x + 0.5f * d;
            _b[i + j] = d - x;
        }
        i += len;
        k = (k + len) % _delay;
    }
}

// A small room: four combs over a softened copy of the mix, then a different pair of all-passes for each side
// to spread it. It first hears the last seconds of the track, so the echo that starts the loop is the echo of
// its end.
void LoopReverb(std::vector<float>& _stereo, float _wet) {
    const size_t n = _stereo.size() / 2;
    // A track shorter than 1.5 seconds warms the room up with its whole length.
    const size_t prime = std::min(n, static_cast<size_t>(1.5 * MusicComposer::kRate));
    const size_t total = prime + n;
    std::vector<float> in(total), left(total, 0.0f);
    float soft = 0;
    for (size_t i = 0; i < total; ++i) {
        // With 100 frames and a lead-in of 30, i = 0 reads frame 70, i = 29 reads frame 99 and i =
        // 30 reads frame 0.
        size_t src = i < prime ? n - prime + i : i - prime;
        // The room swallows the highs.
        soft += 0.35f * ((_stereo[2 * src] + _stereo[2 * src + 1]) * 0.05f - soft);
        in[i] = soft;
    }
    // The four different delays keep the echoes from piling up on the same moments. They are
    // counts of samples, so another sample rate would change the size of the room.
    for (size_t len : {558, 594, 638, 678})
        CombInto(in.data(), left.data(), total, len, 0.8f);
    // The dry input is spent: its memory takes the right side.
    std::vector<float>& right = in;
    // Copies the comb sum before either side is spread, so both start from the same signal. It
    // must follow the combs, which still read the input held in this memory.
    right = left;
    for (size_t len : {278, 220})
        AllpassOver(left.data(), total, len);
    for (size_t len : {301, 241})
        AllpassOver(right.data(), total, len);
    // The lead-in is dropped: only frames from prime onwards are added, on top of the untouched
    // dry mix.
    for (size_t i = 0; i < n; ++i) {
        _stereo[2 * i] += left[prime + i] * _wet;
        _stereo[2 * i + 1] += right[prime + i] * _wet;
    }
}

struct Bars {
    // One scale degree per bar; the arrangers take the number of bars from its size.
    std::vector<int> chords;
    std::vector<Note> melody;
};

// Writes phrase A, phrase B and a varied A from one generator, then strings them together by the
// form. The order of the three calls fixes the tune, since each continues the same random
// sequence.
Bars Write(const Plan& _p) {
    Rng rng(_p.seed);
    MelodyWriter w(_p, rng);
    auto a = w.Phrase(_p.progA, 9);
    auto b = w.Phrase(_p.progB, 11);
    auto a2 = w.Varied(a, _p.progA);
    Bars out;
    int seenA = 0;
    for (size_t k = 0; k < std::strlen(_p.form); ++k) {
        bool isA = _p.form[k] == 'A';
        const auto& prog = isA ? _p.progA : _p.progB;
        // Only the second A is the varied one: AABA plays a, a2, b, a, and ABA plays a, b, a2.
        const auto& phrase = !isA ? b : seenA == 1 ? a2 : a;
        if (isA) ++seenA;
        for (int c : prog)
            out.chords.push_back(c);
        // A copy, as the same phrase may be used again at another place.
        for (auto n : phrase) {
            // Each phrase lasts four bars of four beats, so phrase k starts at beat 16k.
            n.beat += 16.0f * static_cast<float>(k);
            out.melody.push_back(n);
        }
    }
    return out;
}

// Triad tones of chord degree _c, voiced close above the root.
std::array<int, 4> Triad(const Plan& _p, int _c) {
    // Degrees 4 to 6 drop an octave, so chord roots stay within -3..3 and successive chords lie
    // near each other: chord 5 starts at index -2.
    int base = _c >= 4 ? _c - 7 : _c;
    // Root, third, fifth and the root an octave up; the arpeggio patterns use these positions 0 to
    // 3.
    return {MidiOf(_p, base), MidiOf(_p, base + 2), MidiOf(_p, base + 4), MidiOf(_p, base + 7)};
}
// Root of the chord, or the tone _plus scale steps above it, lowered by octaves to below 52. With
// the plans' roots the result lies in 40..51: note 62 becomes 50.
int BassOf(const Plan& _p, int _c, int _plus = 0) {
    int m = MidiOf(_p, _c + _plus);
    while (m >= 52)
        m -= 12;
    return m;
}

// The voices of one piece, each note made once at full velocity and reused: voices scale linearly with
// velocity, so the level is applied when the note is placed. Drums keep three takes each and play them in
// turn, so repeated hits do not sound stamped.
class Voices {
public:
    // The kit is kept by reference and must outlive this object.
    explicit Voices(SoundKit& _kit) : k(_kit) {}

    const Buffer& Marimba(float _f, float _s) {
        return Note(0, _f, _s, 0, [&] { return k.Marimba(_f, _s, 1); });
    }
    // Brightness changes the sound itself, so it is part of the cache key, unlike velocity.
    const Buffer& Pluck(float _f, float _s, float _bright = 1) {
        return Note(1, _f, _s, _bright, [&] { return k.Pluck(_f, _s, 1, _bright); });
    }
    const Buffer& Flute(float _f, float _s) {
        return Note(2, _f, _s, 0, [&] { return k.Flute(_f, _s, 1); });
    }
    const Buffer& Strings(float _f, float _s) {
        return Note(3, _f, _s, 0, [&] { return k.Strings(_f, _s, 1); });
    }
    const Buffer& SynthLead(float _f, float _s) {
        return Note(4, _f, _s, 0, [&] { return k.SynthLead(_f, _s, 1); });
    }
    const Buffer& SynthBass(float _f, float _s) {
        return Note(5, _f, _s, 0, [&] { return k.SynthBass(_f, _s, 1); });
    }
    const Buffer& SynthPad(float _f, float _s) {
        return Note(6, _f, _s, 0, [&] { return k.SynthPad(_f, _s, 1); });
    }
    const Buffer& SynthPluck(float _f, float _s) {
        return Note(7, _f, _s, 0, [&] { return k.SynthPluck(_f, _s, 1); });
    }
    const Buffer& WoodBlock(float _f) {
        return Note(8, _f, 0, 0, [&] { return k.WoodBlock(_f, 1); });
    }
    const Buffer& Tom(float _f) {
        return Drum(9, _f, [&] { return k.Tom(_f, 1); });
    }
    const Buffer& Kick() {
        return Drum(10, 0, [&] { return k.Kick(1); });
    }
    const Buffer& Snare() {
        return Drum(11, 0, [&] { return k.Snare(1); });
    }
    // Open and closed hats are cached under different parameters and so take turns separately.
    const Buffer& Hat(bool _open) {
        return Drum(12, _open ? 1.0f : 0.0f, [&] { return k.Hat(_open, 1); });
    }
    const Buffer& Clap() {
        return Drum(13, 0, [&] { return k.Clap(1); });
    }
    const Buffer& Shaker() {
        return Drum(14, 0, [&] { return k.Shaker(1); });
    }
    const Buffer& FrameDrum() {
        return Drum(15, 0, [&] { return k.FrameDrum(1); });
    }
    const Buffer& Tambourine() {
        return Drum(16, 0, [&] { return k.Tambourine(1); });
    }

private:
    using Key = std::tuple<int, float, size_t, float>;
    struct Takes {
        std::vector<Buffer> takes;
        size_t next = 0;
    };
    SoundKit& k;
    std::map<Key, Takes> cache;

    // Returns the stored buffer, rendering it on first use. The kind number keeps instruments
    // apart when pitch and length agree. The reference stays good, as map entries do not move and
    // this list never grows past one.
    template <class Make> const Buffer& Note(int _kind, float _f, float _s, float _extra, Make _make) {
        auto& t = cache[Key{_kind, _f, k.Frames(_s), _extra}];
        if (t.takes.empty()) t.takes.push_back(_make());
        return t.takes.front();
    }
    template <class Make> const Buffer& Drum(int _kind, float _param, Make _make) {
        auto& t = cache[Key{_kind, _param, 0, 0}];
        // The first three hits each render a take and play it; the fourth starts again at the
        // first. Adding a take can move the earlier ones, so a returned reference must be used
        // before the same drum is asked for again.
        if (t.takes.size() < 3) t.takes.push_back(_make());
        const Buffer& b = t.takes[t.next % t.takes.size()];
        ++t.next;
        return b;
    }
};

// Places the marimba tune first, then for every bar the broken chord, bass and drums chosen by
// energy. The random draws only vary levels.
void StoneEra(const Plan& p, const Bars& s, Stage& st, Voices& v, Rng& rng) {
    const int e = p.energy;
    for (const auto& n : s.melody) {
        float f = Hz(MidiOf(p, n.idx));
        float len = st.Seconds(n.beats);
        // A two-beat note becomes eight strokes a quarter beat apart, at 0 to 1.75; the 0.1 margin
        // stops rounding from adding one at the very end. Only the first stroke has the full
        // velocity. Battle tunes skip this.
        if (n.beats >= 1.5f && e < 2) {
            // Long notes are rolled, as a marimba player sustains a tone.
            for (float b = 0; b < n.beats - 0.1f; b += 0.25f)
                st.Place(v.Marimba(f, 0.4f), n.beat + b, 0, 0.9f * (b == 0 ? n.velocity : 0.42f + 0.08f * rng.Unit()));
        } else {
            // Rings 0.4 seconds past its written length, up to 1.3 seconds in all.
            st.Place(v.Marimba(f, std::min(len + 0.4f, 1.3f)), n.beat, 0, n.velocity);
        }
        // Doubles the tune an octave higher on a quiet wood block.
        if (p.scene == MusicComposer::Income) st.Place(v.WoodBlock(f * 2), n.beat, 0.2f, 0.25f * n.velocity);
    }
    for (size_t bar = 0; bar < s.chords.size(); ++bar) {
        const int c = s.chords[bar];
        const float b0 = 4.0f * static_cast<float>(bar);
        const auto t = Triad(p, c);
        // Phrases are four bars long, so bars 3, 7, 11 and so on close one.
        const bool phraseEnd = bar % 4 == 3;
        if (e == 0) {
            static const int pat[4] = {0, 1, 2, 1};
            for (int i = 0; i < 4; ++i)
                st.Place(v.Marimba(Hz(t[static_cast<size_t>(pat[i])]), 0.9f), b0 + static_cast<float>(i),
                         i % 2 ? 0.35f : -0.35f, 0.6f * 0.4f);
        } else {
            static const int pat[8] = {0, 1, 2, 1, 3, 2, 1, 2};
            for (int i = 0; i < 8; ++i)
                st.Place(v.Marimba(Hz(t[static_cast<size_t>(pat[i])]), 0.55f), b0 + 0.5f * static_cast<float>(i),
                         i % 2 ? 0.4f : -0.4f, 0.55f * (0.34f + 0.05f * rng.Unit()));
        }
        const float bass = Hz(BassOf(p, c));
        // Bass strokes in beats, one row per energy level.
        static const std::vector<float> bassAt[3] = {{0, 2}, {0, 1.5f, 2}, {0, 0.5f, 1.5f, 2, 3, 3.5f}};
        for (float at : bassAt[e])
            st.Place(v.Marimba(bass, 1.0f), b0 + at, 0, at == 0 ? 0.95f : 0.75f);
        // Drums: a low skin drum for the pulse, high drums and a wood block on top, a shaker for air.
        if (e == 0) {
            for (int i = 0; i < 8; ++i)
                st.Place(v.Shaker(), b0 + 0.5f * static_cast<float>(i), 0.4f, 0.7f * (i % 2 ? 0.3f : 0.2f));
            st.Place(v.Tom(72), b0, 0, 0.55f);
            if (p.scene == MusicComposer::Title) st.Place(v.Tom(72), b0 + 2, 0, 0.4f);
        } else if (e == 1) {
            for (float at : {0.0f, 2.0f, 2.5f})
                st.Place(v.Tom(72), b0 + at, 0, at == 0 ? 0.8f : 0.6f);
            for (float at : {1.0f, 3.0f})
                st.Place(v.Tom(150), b0 + at, -0.2f, 0.8f * 0.55f);
            // A two-bar figure: three strokes in even bars, two in odd ones.
            static const std::vector<float> clave[2] = {{0, 1.5f, 3}, {1, 2}};
            for (float at : clave[bar % 2])
                st.Place(v.WoodBlock(900), b0 + at, -0.3f, 0.8f * 0.5f);
            for (int i = 0; i < 8; ++i)
                st.Place(v.Shaker(), b0 + 0.5f * static_cast<float>(i), 0.4f, 0.7f * (i % 2 ? 0.35f : 0.22f));
        } else {
            for (float at : {0.0f, 1.5f, 2.0f, 3.0f})
                st.Place(v.Tom(70), b0 + at, 0, 0.85f);
            for (float at : {0.5f, 2.5f})
                st.Place(v.Tom(118), b0 + at, 0.25f, 0.8f * 0.6f);
            for (float at : {1.0f, 3.0f})
                st.Place(v.Tom(185), b0 + at, -0.25f, 0.8f * 0.6f);
            // Sixteenths, with the accent halfway between the beats.
            for (int i = 0; i < 16; ++i)
                st.Place(v.Shaker(), b0 + 0.25f * static_cast<float>(i), 0.4f, 0.7f * (i % 4 == 2 ? 0.4f : 0.22f));
            for (int i = 0; i < 4; ++i)
                st.Place(v.WoodBlock(1000), b0 + 0.5f + static_cast<float>(i), -0.35f, 0.7f * 0.35f);
            // Added on top of the normal pattern: eight sixteenths from beat 2, falling from 220
            // to 108 while the level rises from 0.36 to about 0.58. The last bar has it too, so it
            // also leads back into the loop's start.
            if (phraseEnd) {
                // A falling run of drums leads into the next phrase.
                for (int i = 0; i < 8; ++i)
                    st.Place(v.Tom(220 - 16 * static_cast<float>(i)), b0 + 2 + 0.25f * static_cast<float>(i),
                             0.3f - 0.08f * static_cast<float>(i), 0.8f * (0.45f + 0.04f * static_cast<float>(i)));
            }
        }
    }
}

// Carries the tune on flute over held strings, plucked chords, a plucked bass and hand drums, with
// figures that grow denser as the energy rises.
void MiddleEra(const Plan& p, const Bars& s, Stage& st, Voices& v, Rng& rng) {
    const int e = p.energy;
    for (const auto& n : s.melody) {
        float f = Hz(MidiOf(p, n.idx));
        // Battle and income cut notes to at most 0.8 beats for a detached style; elsewhere a 4
        // percent gap separates them.
        float beats = e == 2 || p.scene == MusicComposer::Income ? std::min(n.beats, 0.8f) : n.beats * 0.96f;
        st.Place(v.Flute(f, st.Seconds(beats) + 0.05f), n.beat, 0.1f, n.velocity);
    }
    for (size_t bar = 0; bar < s.chords.size(); ++bar) {
        const int c = s.chords[bar];
        const float b0 = 4.0f * static_cast<float>(bar);
        const auto t = Triad(p, c);
        // The held chord steps back as the other parts get busier.
        const float padVel = e == 0 ? 0.55f : e == 1 ? 0.42f : 0.36f;
        // The lowest tone goes down an octave to widen the chord, and the extra quarter second
        // lets each bar overlap the next.
        for (int i = 0; i < 3; ++i)
            st.Place(v.Strings(Hz(t[static_cast<size_t>(i)] - 12 * (i == 0)), st.Seconds(4) + 0.25f), b0,
                     -0.5f + 0.5f * static_cast<float>(i), 0.9f * padVel);
        if (e == 0) {
            for (int i = 0; i < 4; ++i)
                st.Place(v.Pluck(Hz(t[static_cast<size_t>(i)]), 1.4f), b0 + static_cast<float>(i), -0.3f, 0.7f * 0.5f);
        } else if (e == 1) {
            static const int pat[8] = {0, 2, 1, 2, 3, 2, 1, 2};
            for (int i = 0; i < 8; ++i)
                st.Place(v.Pluck(Hz(t[static_cast<size_t>(pat[i])]), 0.8f), b0 + 0.5f * static_cast<float>(i), -0.35f,
                         0.7f * (0.4f + 0.06f * rng.Unit()));
        } else {
            // Strummed chords in a galloping rhythm.
            for (float at : {0.0f, 1.0f, 1.5f, 2.0f, 3.0f, 3.5f})
                for (int i = 0; i < 3; ++i)
                    st.Place(v.Pluck(Hz(t[static_cast<size_t>(i)]), 0.4f, 1.4f),
                             b0 + at + 0.025f * static_cast<float>(i), -0.4f, 0.7f * 0.38f);
            for (int i = 0; i < 8; ++i)
                st.Place(v.Strings(Hz(BassOf(p, c) + 12), 0.24f), b0 + 0.5f * static_cast<float>(i), 0.35f,
                         0.8f * 0.32f);
        }
        static const std::vector<float> bassAt[3] = {{0}, {0, 2}, {0, 1, 2, 3}};
        // Even strokes play the chord's root, odd ones the tone four scale steps up, its fifth.
        // Calm pieces have a single stroke and so only the root.
        int beatNo = 0;
        for (float at : bassAt[e])
            st.Place(v.Pluck(Hz(BassOf(p, c, (beatNo++ % 2) * 4)), e == 0 ? 2.4f : 1.2f, 0.6f), b0 + at, 0, 0.75f);
        if (e == 0) {
            // Among the calm pieces only the title has a drum; the loading piece has none.
            if (p.scene == MusicComposer::Title)
                for (float at : {0.0f, 2.5f})
                    st.Place(v.FrameDrum(), b0 + at, 0, 0.45f);
        } else if (e == 1) {
            for (float at : {0.0f, 2.0f, 2.5f})
                st.Place(v.FrameDrum(), b0 + at, 0, at == 0 ? 0.75f : 0.5f);
            for (int i = 0; i < 8; ++i)
                st.Place(v.Tambourine(), b0 + 0.5f * static_cast<float>(i), 0.4f,
                         0.8f * (i == 2 || i == 6 ? 0.45f : 0.16f));
        } else {
            for (float at : {0.0f, 0.75f, 1.5f, 2.0f, 2.75f, 3.5f})
                st.Place(v.FrameDrum(), b0 + at, 0, at == 0 || at == 2 ? 0.85f : 0.6f);
            for (int i = 0; i < 8; ++i)
                st.Place(v.Tambourine(), b0 + 0.5f * static_cast<float>(i), 0.4f, 0.8f * (i % 2 ? 0.22f : 0.4f));
        }
    }
}

// Sets a synth tune over pads, bass and an arpeggio, with a drum kit chosen by energy. Scene
// decides the lead sound and how short its notes are.
void ModernEra(const Plan& p, const Bars& s, Stage& st, Voices& v, Rng& rng) {
    const int e = p.energy;
    const bool bouncy = p.scene == MusicComposer::Income;
    for (const auto& n : s.melody) {
        float f = Hz(MidiOf(p, n.idx));
        // The loading piece plays its tune on short plucks with a longer ring and more level, in
        // place of the sustained lead.
        if (p.scene == MusicComposer::Loading) {
            st.Place(v.SynthPluck(f, st.Seconds(n.beats) + 0.3f), n.beat, 0, n.velocity * 1.2f);
        } else {
            float beats = bouncy ? std::min(n.beats, 0.6f) : n.beats * 0.92f;
            st.Place(v.SynthLead(f, st.Seconds(beats)), n.beat, 0, 0.9f * n.velocity);
        }
    }
    for (size_t bar = 0; bar < s.chords.size(); ++bar) {
        const int c = s.chords[bar];
        const float b0 = 4.0f * static_cast<float>(bar);
        const auto t = Triad(p, c);
        const bool phraseEnd = bar % 4 == 3;
        for (int i = 0; i < 3; ++i)
            st.Place(v.SynthPad(Hz(t[static_cast<size_t>(i)]), st.Seconds(4) + 0.3f), b0,
                     -0.6f + 0.6f * static_cast<float>(i), 0.9f * (e == 0 ? 0.6f : 0.45f));
        const int bass = BassOf(p, c);
        if (e == 0) {
            st.Place(v.SynthBass(Hz(bass), st.Seconds(2)), b0, 0, 0.8f);
            st.Place(v.SynthBass(Hz(bass), st.Seconds(2)), b0 + 2, 0, 0.7f);
        } else {
            for (int i = 0; i < 8; ++i) {
                // Battle and the income scene jump an octave on the off-beats.
                int m = bass + ((e == 2 || bouncy) && i % 2 ? 12 : 0);
                st.Place(v.SynthBass(Hz(m), st.Seconds(0.42f)), b0 + 0.5f * static_cast<float>(i), 0,
                         i % 2 ? 0.65f : 0.85f);
            }
        }
        // Battle runs the arpeggio in sixteenths, so the eight-step pattern goes round twice in a
        // bar; the others play it once in eighths.
        const int arpSteps = e == 2 ? 16 : 8;
        const float arpStep = 4.0f / static_cast<float>(arpSteps);
        static const int pat[8] = {0, 1, 2, 3, 2, 1, 2, 3};
        for (int i = 0; i < arpSteps; ++i) {
            // An octave above the pad, so the arpeggio does not blur into it.
            int m = t[static_cast<size_t>(pat[i % 8])] + 12;
            st.Place(v.SynthPluck(Hz(m), 0.3f), b0 + arpStep * static_cast<float>(i), i % 2 ? 0.5f : -0.5f,
                     (e == 0 ? 0.5f : 0.45f) * (0.3f + 0.05f * rng.Unit()));
        }
        if (e == 0) {
            st.Place(v.Kick(), b0, 0, 0.9f * 0.7f);
            // An extra kick in every second bar turns the calm beat into a two-bar pattern.
            if (bar % 2) st.Place(v.Kick(), b0 + 2.5f, 0, 0.9f * 0.5f);
            st.Place(v.Snare(), b0 + 2, 0.1f, 0.8f * 0.4f);
            for (int i = 0; i < 8; ++i)
                st.Place(v.Hat(false), b0 + 0.5f * static_cast<float>(i), 0.3f, 0.8f * (i % 2 ? 0.3f : 0.2f));
        } else if (e == 1) {
            for (float at : {0.0f, 2.0f, 2.5f})
                st.Place(v.Kick(), b0 + at, 0, 0.9f * 0.9f);
            for (float at : {1.0f, 3.0f})
                st.Place(v.Clap(), b0 + at, -0.1f, 0.8f * 0.7f);
            // The last eighth of every second bar is an open hat; the rest are closed.
            for (int i = 0; i < 8; ++i)
                st.Place(v.Hat(bar % 2 && i == 7), b0 + 0.5f * static_cast<float>(i), 0.3f,
                         0.8f * (i % 2 ? 0.4f : 0.25f));
        } else {
            for (int i = 0; i < 4; ++i)
                st.Place(v.Kick(), b0 + static_cast<float>(i), 0, 0.9f * 0.95f);
            for (float at : {1.0f, 3.0f}) {
                st.Place(v.Snare(), b0 + at, 0.05f, 0.8f * 0.75f);
                st.Place(v.Clap(), b0 + at, -0.1f, 0.7f * 0.45f);
            }
            for (int i = 0; i < 16; ++i)
                st.Place(v.Hat(i % 4 == 2), b0 + 0.25f * static_cast<float>(i), 0.3f, 0.8f * (i % 2 ? 0.22f : 0.36f));
            // A snare roll over the last two beats of the phrase, swelling from 0.24 to about
            // 0.58.
            if (phraseEnd)
                for (int i = 0; i < 8; ++i)
                    st.Place(v.Snare(), b0 + 2 + 0.25f * static_cast<float>(i), 0.05f,
                             0.8f * (0.3f + 0.06f * static_cast<float>(i)));
        }
    }
}
} // namespace

// Runs the whole chain from plan to finished track. A scene or era outside the table falls back to
// the main scene or the stone era instead of failing.
MusicComposer::Track MusicComposer::Compose(int _scene, int _era) {
    if (_scene < 0 || _scene >= SceneCount) _scene = Main;
    if (_era < 0 || _era > 2) _era = Stone;
    const Plan p = PlanOf(_scene, _era);
    const Bars score = Write(p);
    // Four beats a bar: the main stone piece has 16 bars at 104 bpm, so 64 x 60 / 104 gives about
    // 36.9 seconds.
    const double seconds = 4.0 * static_cast<double>(score.chords.size()) * 60.0 / p.bpm;
    Stage stage(p, static_cast<size_t>(std::lround(seconds * kRate)));
    SoundKit kit(kRate, p.seed * 7919u + 17u);
    Voices voices(kit);
    // Separate from the melody's generator, so changing how an arranger varies its levels leaves
    // the tune alone.
    Rng feel(p.seed + 1000);
    // Reverb amount by era; the title gets a little more below.
    static const float wet[3] = {0.14f, 0.22f, 0.16f};
    switch (_era) {
    case Middle:
        MiddleEra(p, score, stage, voices, feel);
        break;
    case Modern:
        ModernEra(p, score, stage, voices, feel);
        break;
    default:
        StoneEra(p, score, stage, voices, feel);
        break;
    }
    stage.FoldTail();
    LoopReverb(stage.stereo, wet[_era] + (_scene == Title ? 0.05f : 0.0f));
    // Comes last, because overlapping notes and the reverb both change the level of the mix.
    SoundKit::Normalize(stage.stereo, 0.8f);
    Track out;
    // Hands over the samples without copying; the stage must not be used after this.
    out.stereo = std::move(stage.stereo);
    out.bpm = p.bpm;
    return out;
}

} // namespace content
