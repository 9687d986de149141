/*
 * Builds the samples of each effect and attack by layering tones, struck and plucked notes and
 * noise from a SoundKit. The three public methods each make a fresh kit, seeded from their
 * argument, and pick a recipe by number. A recipe shapes its layers, mixes them into one buffer at
 * start times given in seconds, which Frames turns into sample positions, and passes the result
 * through Finish. Noise and random draws advance the kit's state, so adding or reordering them
 * changes the later ones in that clip.
 */
#include "content/sound/SoundEffects.h"
#include <cmath>
#include "content/sound/SoundKit.h"
#include "engine/audio/Synth.h"

namespace content {

namespace {
using Buffer = SoundKit::Buffer;
using Wave = SoundKit::Wave;

float N(const char* _note) { return engine::Synth::NoteFrequency(_note); }

// Every effect ends here: one level for all, silent first and last samples.
Buffer Finish(SoundKit& _k, Buffer _b, float _peak) {
    // Fading comes first so that the peak is measured on what remains. Because Normalize then sets
    // the level, the gains inside a recipe only balance its layers against each other.
    _k.FadeEnds(_b, 0.001f, 0.02f);
    SoundKit::Normalize(_b, _peak);
    return _b;
}

Buffer Win(SoundKit& k) {
    Buffer out;
    const char* run[] = {"C5", "E5", "G5"};
    // The notes start at 0, 0.11 and 0.22 s, so the top note at 0.33 s arrives one equal step
    // later.
    for (int i = 0; i < 3; ++i) {
        float at = 0.11f * static_cast<float>(i);
        SoundKit::Mix(out, k.Bell(N(run[i]), 0.6f, 0.8f), k.Frames(at));
        SoundKit::Mix(out, k.Pluck(N(run[i]), 0.5f, 0.7f, 1.5f), k.Frames(at));
    }
    // The top note rings over a held major chord.
    SoundKit::Mix(out, k.Bell(N("C6"), 1.35f, 1.0f), k.Frames(0.33f));
    SoundKit::Mix(out, k.SynthLead(N("C6"), 0.9f, 0.35f), k.Frames(0.33f));
    for (const char* n : {"C4", "G4", "C5", "E5"})
        SoundKit::Mix(out, k.Strings(N(n), 1.35f, 0.8f), k.Frames(0.33f));
    SoundKit::Mix(out, k.Glass(N("G7"), 0.6f, 0.25f), k.Frames(0.36f));
    SoundKit::Mix(out, k.Glass(N("C8"), 0.5f, 0.2f), k.Frames(0.5f));
    return Finish(k, std::move(out), 0.85f);
}

Buffer Lose(SoundKit& k) {
    Buffer out;
    const char* fall[] = {"G4", "Eb4", "D4"};
    // Each tone lasts 0.34 s but the next starts after 0.3 s, and the last note enters at 0.9 s,
    // so the 0.04 s overlaps leave no gaps in the fall.
    for (int i = 0; i < 3; ++i) {
        // Equal start and end frequencies make the sweep a steady tone.
        auto tone = k.Sweep(Wave::Triangle, N(fall[i]), N(fall[i]), 0.34f, 0.5f);
        k.Shape(tone, 0.02f, 0.6f, 0.06f);
        SoundKit::Mix(out, tone, k.Frames(0.3f * static_cast<float>(i)));
    }
    // The last note sags by a semitone: the sigh of a lost battle.
    auto last = k.Sweep(Wave::Triangle, N("C4"), N("B3"), 0.95f, 0.55f);
    k.Shape(last, 0.02f, 0.5f, 0.35f);
    SoundKit::Mix(out, last, k.Frames(0.9f));
    for (const char* n : {"C3", "Eb3", "G3"})
        SoundKit::Mix(out, k.Strings(N(n), 1.6f, 0.7f), k.Frames(0.25f));
    return Finish(k, std::move(out), 0.8f);
}

Buffer Lvup(SoundKit& k) {
    Buffer out;
    const char* run[] = {"C5", "E5", "G5", "C6", "E6"};
    // Steps of 0.07 s put the fifth note at 0.28 s; the G6 bell at 0.35 s takes the sixth step.
    for (int i = 0; i < 5; ++i) {
        float at = 0.07f * static_cast<float>(i);
        SoundKit::Mix(out, k.SynthPluck(N(run[i]), 0.35f, 0.8f), k.Frames(at));
        SoundKit::Mix(out, k.Bell(N(run[i]), 0.5f, 0.5f), k.Frames(at));
    }
    auto rise = k.Sweep(Wave::Sine, 600, 2400, 0.4f, 0.15f);
    k.Shape(rise, 0.1f, 0, 0.2f);
    SoundKit::Mix(out, rise, 0);
    SoundKit::Mix(out, k.Bell(N("G6"), 0.7f, 0.7f), k.Frames(0.35f));
    SoundKit::Mix(out, k.Glass(N("C7"), 0.55f, 0.3f), k.Frames(0.38f));
    return Finish(k, std::move(out), 0.85f);
}

// Two quick notes a fifth apart, each a bell doubled by a synth pluck; the second follows after 65
// ms.
Buffer LvupUpgrade(SoundKit& k) {
    Buffer out;
    SoundKit::Mix(out, k.Bell(N("G5"), 0.22f, 0.7f), 0);
    SoundKit::Mix(out, k.SynthPluck(N("G5"), 0.15f, 0.6f), 0);
    SoundKit::Mix(out, k.Bell(N("D6"), 0.3f, 0.9f), k.Frames(0.065f));
    SoundKit::Mix(out, k.SynthPluck(N("D6"), 0.2f, 0.6f), k.Frames(0.065f));
    return Finish(k, std::move(out), 0.75f);
}

Buffer GetItem(SoundKit& k) {
    Buffer out;
    auto a = k.Sweep(Wave::Square, N("B5"), N("B5"), 0.06f, 0.3f);
    k.Shape(a, 0.002f, 0, 0.01f);
    SoundKit::Mix(out, a, 0);
    auto b = k.Sweep(Wave::Square, N("E6"), N("E6"), 0.24f, 0.3f);
    k.Shape(b, 0.002f, 0.08f, 0.04f);
    // Starts 5 ms before the first tone's 0.06 s are over, so the two notes join without a hole.
    SoundKit::Mix(out, b, k.Frames(0.055f));
    SoundKit::Mix(out, k.Bell(N("E6"), 0.25f, 0.6f), k.Frames(0.055f));
    // Filters the whole mix to dull the square waves' upper harmonics. It has to come before
    // Finish, or the final peak would no longer be the one asked for.
    k.LowPass(out, 7000);
    return Finish(k, std::move(out), 0.7f);
}

Buffer Button(SoundKit& k) {
    auto pop = k.Sweep(Wave::Sine, 950, 480, 0.07f, 0.8f);
    k.Shape(pop, 0.001f, 0.02f, 0.01f);
    SoundKit::Mix(pop, k.WoodBlock(1800, 0.3f), 0);
    // Fixes the length at 0.08 s whatever the wood block's own length, padding with silence or
    // cutting. Finish must follow, since its fade smooths a cut end.
    pop.resize(k.Frames(0.08f), 0.0f);
    return Finish(k, std::move(pop), 0.6f);
}

Buffer MargeSucces(SoundKit& k) {
    Buffer out;
    SoundKit::Mix(out, k.Bell(N("E5"), 0.5f, 0.8f), 0);
    SoundKit::Mix(out, k.Bell(N("B5"), 0.62f, 1.0f), k.Frames(0.12f));
    SoundKit::Mix(out, k.Pluck(N("E5"), 0.4f, 0.5f, 1.5f), 0);
    SoundKit::Mix(out, k.Pluck(N("B5"), 0.5f, 0.5f, 1.5f), k.Frames(0.12f));
    SoundKit::Mix(out, k.Glass(N("E7"), 0.4f, 0.25f), k.Frames(0.14f));
    return Finish(k, std::move(out), 0.8f);
}

Buffer NewCharactor(SoundKit& k) {
    Buffer out;
    auto whoosh = k.NoiseBand(0.3f, 400, 3000, 1.2f, 0.6f);
    k.Shape(whoosh, 0.22f, 0, 0.08f);
    SoundKit::Mix(out, whoosh, 0);
    auto pop = k.Sweep(Wave::Sine, 300, 900, 0.08f, 0.7f);
    k.Shape(pop, 0.002f, 0.03f, 0.02f);
    // The pop runs from 0.24 to 0.32 s, overlapping the end of the 0.3 s whoosh, so the arrival
    // seems to burst out of it.
    SoundKit::Mix(out, pop, k.Frames(0.24f));
    SoundKit::Mix(out, k.Bell(N("G5"), 0.35f, 0.6f), k.Frames(0.27f));
    SoundKit::Mix(out, k.Bell(N("D6"), 0.3f, 0.4f), k.Frames(0.3f));
    return Finish(k, std::move(out), 0.8f);
}

// Three layers start together: a falling sine for weight, a 1.3 s noise band that darkens as it
// falls from 2200 to 120 Hz, and a 50 ms crack for the attack.
Buffer Boom(SoundKit& k) {
    Buffer out;
    auto thump = k.Sweep(Wave::Sine, 95, 32, 0.9f, 1.0f);
    k.Shape(thump, 0.002f, 0.3f, 0.2f);
    SoundKit::Mix(out, thump, 0);
    auto rumble = k.NoiseBand(1.3f, 2200, 120, 0.6f, 1.2f);
    k.Shape(rumble, 0.003f, 0.38f, 0.3f);
    SoundKit::Mix(out, rumble, 0);
    auto crack = k.NoiseBand(0.05f, 3000, 3000, 0.5f, 0.8f);
    k.Shape(crack, 0.001f, 0.012f, 0.01f);
    SoundKit::Mix(out, crack, 0);
    return Finish(k, std::move(out), 0.9f);
}

Buffer Sheild(SoundKit& k) {
    Buffer out;
    SoundKit::Mix(out, k.Glass(N("A4"), 0.9f, 0.8f), 0);
    // The two detuned A5 tones beat against each other: with A5 at 880 Hz they lie near 878.2 and
    // 882.6 Hz, which gives about 4.4 beats a second.
    const float shimmer[] = {N("A5") * 0.998f, N("A5") * 1.003f, N("E6"), N("A6")};
    for (float f : shimmer) {
        // The tremolo below moves the gain between 0.3 and 1, so the tone dips but doesn't drop
        // out.
        auto t = k.Sweep(Wave::Sine, f, f, 0.95f, 0.2f);
        // A fast tremolo makes the held tones glitter like a force field.
        for (size_t i = 0; i < t.size(); ++i)
            t[i] *= 0.65f + 0.35f * SoundKit::Sine(12.0 * static_cast<double>(i) / SoundEffects::kRate);
        k.Shape(t, 0.15f, 0.4f, 0.3f);
        SoundKit::Mix(out, t, 0);
    }
    auto rise = k.Sweep(Wave::Triangle, 400, 1200, 0.35f, 0.2f);
    k.Shape(rise, 0.05f, 0, 0.15f);
    SoundKit::Mix(out, rise, 0);
    return Finish(k, std::move(out), 0.8f);
}

Buffer Potion(SoundKit& k) {
    Buffer out;
    for (int i = 0; i < 6; ++i) {
        // A draw of 0.5 gives 850 Hz, and the bubble then rises to 1615 Hz. The random pitch keeps
        // the six bubbles from sounding like a scale.
        float f = 500 + 700 * k.NextUnit();
        auto bubble = k.Sweep(Wave::Sine, f, f * 1.9f, 0.055f, 0.5f);
        k.Shape(bubble, 0.004f, 0.03f, 0.01f);
        // Bubbles last 0.055 s and start 0.065 s apart, so 10 ms of silence separates them. The
        // sixth ends at 0.38 s, just as the first bell enters.
        SoundKit::Mix(out, bubble, k.Frames(0.065f * static_cast<float>(i)));
    }
    SoundKit::Mix(out, k.Bell(N("C6"), 0.45f, 0.6f), k.Frames(0.38f));
    SoundKit::Mix(out, k.Bell(N("E6"), 0.45f, 0.5f), k.Frames(0.45f));
    SoundKit::Mix(out, k.Glass(N("G7"), 0.3f, 0.15f), k.Frames(0.5f));
    return Finish(k, std::move(out), 0.8f);
}

Buffer PowerUp(SoundKit& k) {
    Buffer out;
    auto rise = k.Sweep(Wave::Square, 150, 620, 0.5f, 0.35f);
    for (size_t i = 0; i < rise.size(); ++i)
        rise[i] *= 0.8f + 0.2f * SoundKit::Sine(14.0 * static_cast<double>(i) / SoundEffects::kRate);
    // Shaping comes after the filter so that the envelope has the last word on how the layer
    // starts and ends.
    k.LowPass(rise, 2500);
    k.Shape(rise, 0.02f, 0, 0.04f);
    // The rise lasts 0.5 s and the chord enters at 0.48 s, so the climb runs straight into it.
    SoundKit::Mix(out, rise, 0);
    for (const char* n : {"C5", "G5", "C6"})
        SoundKit::Mix(out, k.SynthLead(N(n), 0.45f, 0.5f), k.Frames(0.48f));
    SoundKit::Mix(out, k.Bell(N("C6"), 0.5f, 0.6f), k.Frames(0.48f));
    return Finish(k, std::move(out), 0.82f);
}

Buffer Ice(SoundKit& k) {
    Buffer out;
    // Notes enter 0.05 s apart and get quieter, from gain 0.7 for the first to 0.38 for the fifth.
    const char* notes[] = {"E7", "B6", "G7", "D7", "A6"};
    for (int i = 0; i < 5; ++i)
        SoundKit::Mix(out, k.Glass(N(notes[i]), 0.6f, 0.7f - 0.08f * static_cast<float>(i)),
                      k.Frames(0.05f * static_cast<float>(i)));
    auto freeze = k.Sweep(Wave::Sine, 3200, 1400, 0.6f, 0.12f);
    k.Shape(freeze, 0.01f, 0.25f, 0.2f);
    SoundKit::Mix(out, freeze, 0);
    // Crackle: sparse bursts of high noise, like ice forming.
    auto crackle = k.NoiseBand(0.7f, 5000, 3500, 1.5f, 0.8f);
    // Current loudness of the crackle, carried from sample to sample.
    float g = 0;
    for (size_t i = 0; i < crackle.size(); ++i) {
        // Every 600 samples, about 13.6 ms at 44.1 kHz, a new draw either starts a burst at full
        // level or silences the stretch.
        if ((i % 600) == 0) g = k.NextUnit() < 0.35f ? 1.0f : 0.0f;
        // Over 600 samples this decay leaves about 9% of the level (0.996 to the power 600), so a
        // burst has mostly died away by the next draw.
        g *= 0.996f;
        crackle[i] *= g;
    }
    k.Shape(crackle, 0.005f, 0.3f, 0.1f);
    SoundKit::Mix(out, crackle, k.Frames(0.05f));
    return Finish(k, std::move(out), 0.75f);
}

Buffer Thunder(SoundKit& k) {
    Buffer out;
    // The second crack is a quieter echo at 0.6 gain. It draws its own noise, so it isn't a plain
    // copy of the first.
    for (float at : {0.0f, 0.11f}) {
        auto crack = k.NoiseBand(0.25f, 4500, 1200, 0.4f, 1.0f);
        k.Shape(crack, 0.001f, 0.05f, 0.05f);
        SoundKit::Mix(out, crack, k.Frames(at), at > 0 ? 0.6f : 1.0f);
    }
    Buffer rumble(k.Frames(1.6f));
    for (auto& v : rumble)
        v = k.NextNoise();
    // Two passes cut the highs more steeply than one, leaving a dull rumble. They also take away
    // much of the level, which the factor of 4 below makes up for; the gain there swings between
    // 0.8 and 4.
    k.LowPass(rumble, 260);
    k.LowPass(rumble, 260);
    // Slow swells: the roll of thunder far away.
    for (size_t i = 0; i < rumble.size(); ++i)
        rumble[i] *= 4.0f * (0.6f + 0.4f * SoundKit::Sine(2.3 * static_cast<double>(i) / SoundEffects::kRate));
    k.Shape(rumble, 0.03f, 0.55f, 0.35f);
    SoundKit::Mix(out, rumble, k.Frames(0.02f));
    return Finish(k, std::move(out), 0.9f);
}

Buffer Hypnosis(SoundKit& k) {
    const size_t n = k.Frames(1.3f);
    Buffer out(n);
    // Phases of the two voices, summed step by step. As the pitch keeps changing, computing the
    // phase as frequency times time would give wrong pitches.
    double p1 = 0, p2 = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / SoundEffects::kRate;
        // Falls from 700 Hz at the start to 400 Hz at 1.3 s; the 1.3 must stay equal to the length
        // used for n.
        double glide = 700 - 300 * t / 1.3;
        // Bends the pitch by up to 4% either way, six times a second.
        double wobble = 0.04 * SoundKit::Sine(6 * t);
        // The phases are read before they advance, so both voices start at phase 0. The second
        // factor swells the volume between 0.4 and 1, three times a second.
        out[i] = static_cast<float>(0.4 * SoundKit::Sine(p1) + 0.25 * SoundKit::Sine(p2)) *
                 (0.7f + 0.3f * SoundKit::Sine(3 * t));
        // Adds frequency divided by rate, the part of a cycle covered by one sample. With glide at
        // 600 and wobble at 0.04 the lower voice runs at 624 Hz and the upper at 864 Hz, closer
        // than the plain fifth of 600 and 900.
        p1 += glide * (1 + wobble) / SoundEffects::kRate;
        // The upper voice wobbles against the lower one: a swirling, woozy beat.
        p2 += glide * 1.5 * (1 - wobble) / SoundEffects::kRate;
    }
    k.Shape(out, 0.12f, 0, 0.4f);
    SoundKit::Mix(out, k.Glass(N("F#6"), 0.7f, 0.3f), 0);
    return Finish(k, std::move(out), 0.75f);
}

Buffer Club(SoundKit& k) {
    Buffer out = k.Tom(105, 1.0f);
    SoundKit::Mix(out, k.WoodBlock(430, 0.7f), 0);
    auto thud = k.NoiseBand(0.08f, 500, 250, 0.7f, 0.6f);
    k.Shape(thud, 0.001f, 0.02f, 0.02f);
    SoundKit::Mix(out, thud, 0);
    // Holds the hit to 0.24 s however long the drum rings; Finish then fades the new end.
    out.resize(k.Frames(0.24f));
    return Finish(k, std::move(out), 0.7f);
}

Buffer Sling(SoundKit& k) {
    Buffer out;
    // The half sine below replaces Shape: gain is 0 at the first sample, 1 in the middle and close
    // to 0 at the end.
    auto whoosh = k.NoiseBand(0.22f, 600, 2600, 1.6f, 0.8f);
    // Swells and fades as the strap whirls past.
    for (size_t i = 0; i < whoosh.size(); ++i)
        whoosh[i] *= std::sin(3.14159265f * static_cast<float>(i) / static_cast<float>(whoosh.size()));
    SoundKit::Mix(out, whoosh, 0);
    // The click comes 20 ms before the whoosh ends, when it has already faded low.
    SoundKit::Mix(out, k.WoodBlock(1900, 0.35f), k.Frames(0.2f));
    return Finish(k, std::move(out), 0.65f);
}

Buffer Sword(SoundKit& k) {
    Buffer out;
    auto swish = k.NoiseBand(0.12f, 2500, 5500, 1.4f, 0.7f);
    k.Shape(swish, 0.06f, 0, 0.05f);
    SoundKit::Mix(out, swish, 0);
    // The clang gets its own buffer so that its two tones and the noise hit start together and
    // move as one. The ratio of 3170 to 1350, about 2.35, is not a whole number, which makes it
    // ring like metal.
    Buffer clang = k.Glass(1350, 0.28f, 0.8f);
    SoundKit::Mix(clang, k.Glass(3170, 0.2f, 0.4f), 0);
    auto hit = k.NoiseBand(0.03f, 4000, 4000, 0.6f, 0.5f);
    k.Shape(hit, 0.0005f, 0.008f, 0.005f);
    SoundKit::Mix(clang, hit, 0);
    // Lands at 0.07 s, while the 0.12 s swish is still sounding, so swing and impact read as one
    // blow.
    SoundKit::Mix(out, clang, k.Frames(0.07f));
    return Finish(k, std::move(out), 0.65f);
}

Buffer Bow(SoundKit& k) {
    Buffer out;
    auto twang = k.Sweep(Wave::Saw, 190, 140, 0.2f, 0.5f);
    k.LowPass(twang, 1200);
    k.Shape(twang, 0.001f, 0.05f, 0.04f);
    SoundKit::Mix(out, twang, 0);
    SoundKit::Mix(out, k.Pluck(N("G2"), 0.25f, 0.7f, 2.0f), 0);
    auto arrow = k.NoiseBand(0.22f, 3200, 1500, 1.8f, 0.5f);
    k.Shape(arrow, 0.03f, 0.08f, 0.08f);
    // The string sounds first and the arrow's hiss follows 0.05 s later, running on to 0.27 s.
    SoundKit::Mix(out, arrow, k.Frames(0.05f));
    return Finish(k, std::move(out), 0.65f);
}

Buffer Punch(SoundKit& k) {
    Buffer out;
    auto body = k.Sweep(Wave::Sine, 140, 55, 0.18f, 1.0f);
    k.Shape(body, 0.001f, 0.05f, 0.03f);
    SoundKit::Mix(out, body, 0);
    Buffer snap(k.Frames(0.05f));
    for (auto& v : snap)
        v = k.NextNoise();
    k.LowPass(snap, 2500);
    k.Shape(snap, 0.0005f, 0.012f, 0.01f);
    // Gain above 1 is fine here, as Finish scales the whole mix to its peak afterwards.
    SoundKit::Mix(out, snap, 0, 1.2f);
    return Finish(k, std::move(out), 0.7f);
}

Buffer Gun(SoundKit& k) {
    Buffer out;
    // This noise is left unfiltered, so it supplies the sharp, bright front of the shot; the band,
    // the sine and the tail below add body, weight and echo.
    Buffer crack(k.Frames(0.06f));
    for (auto& v : crack)
        v = k.NextNoise();
    k.Shape(crack, 0.0003f, 0.012f, 0.01f);
    SoundKit::Mix(out, crack, 0);
    auto body = k.NoiseBand(0.2f, 1400, 700, 0.8f, 0.9f);
    k.Shape(body, 0.001f, 0.05f, 0.05f);
    SoundKit::Mix(out, body, 0);
    auto thump = k.Sweep(Wave::Sine, 110, 60, 0.12f, 0.7f);
    k.Shape(thump, 0.001f, 0.04f, 0.03f);
    SoundKit::Mix(out, thump, 0);
    // At 0.32 s the tail is the longest layer and so sets the clip's length.
    Buffer tail(k.Frames(0.32f));
    for (auto& v : tail)
        v = k.NextNoise();
    k.LowPass(tail, 900);
    k.Shape(tail, 0.01f, 0.1f, 0.1f);
    SoundKit::Mix(out, tail, 0, 0.6f);
    return Finish(k, std::move(out), 0.65f);
}
} // namespace

std::vector<float> SoundEffects::Effect(int _soundName) {
    // Each clip has its own noise seed, so building one never changes another.
    SoundKit k(kRate, 0x51ed27u + static_cast<uint32_t>(_soundName) * 7919u);
    // Case numbers are the bank's sound numbers: 8 builds Boom under the name "BoomSound". A new
    // effect needs a case here, a name in the bank and both counts raised; an unknown number gives
    // an empty buffer.
    switch (_soundName) {
    case 0:
        return Win(k);
    case 1:
        return Lose(k);
    case 2:
        return Lvup(k);
    case 3:
        return LvupUpgrade(k);
    case 4:
        return GetItem(k);
    case 5:
        return Button(k);
    case 6:
        return MargeSucces(k);
    case 7:
        return NewCharactor(k);
    case 8:
        return Boom(k);
    case 9:
        return Sheild(k);
    case 10:
        return Potion(k);
    case 11:
        return PowerUp(k);
    case 12:
        return Ice(k);
    case 13:
        return Thunder(k);
    case 14:
        return Hypnosis(k);
    default:
        return {};
    }
}

std::vector<float> SoundEffects::NearAttack(int _era) {
    // Clamped before seeding, so era 7 gets the seed of era 0 as well as its recipe.
    if (_era < 0 || _era > 2) _era = 0;
    SoundKit k(kRate, 0xa77acu + static_cast<uint32_t>(_era));
    switch (_era) {
    case 1:
        return Sword(k);
    case 2:
        return Punch(k);
    default:
        return Club(k);
    }
}

std::vector<float> SoundEffects::FarAttack(int _era) {
    if (_era < 0 || _era > 2) _era = 0;
    // The base differs from NearAttack's, so the near and far sounds of one era don't share a
    // seed.
    SoundKit k(kRate, 0xfa77acu + static_cast<uint32_t>(_era));
    switch (_era) {
    case 1:
        return Bow(k);
    case 2:
        return Gun(k);
    default:
        return Sling(k);
    }
}

} // namespace content
