#include "app/sounds/Effects.h"

#include "app/sounds/Instruments.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace sounds {

namespace {

// Glockenspiel notes that twinkle upwards, one every `spacing` seconds from `start`.
void AddTwinkles(Samples& clip, const std::vector<int>& notes, double start, double spacing, float gain) {
    for (size_t i = 0; i < notes.size(); ++i) {
        MixInto(clip, Bell(MidiFrequency(notes[i]), 0.25, 0.06), start + spacing * static_cast<double>(i), gain);
    }
}

// A blade stopped by a cutting board, which the knife and the snatch share: the edge's bright
// tick, a brief ring of steel and the board's knock over a thud. Wood stops the blade dead, so
// every part is gone within a fifth of a second: a chop, not a bell.
Samples BladeChop(NoiseSource& noise) {
    constexpr double SECONDS = 0.22;
    Samples chop = Click(noise, 3500.0, 0.004);
    MixInto(chop, Modes({{3150.0, 0.5, 0.03}, {5400.0, 0.35, 0.02}, {8300.0, 0.3, 0.014}, {12400.0, 0.25, 0.01}}, SECONDS),
            0.0, 0.5f);
    MixInto(chop, Modes({{240.0, 1.0, 0.03}, {610.0, 0.7, 0.02}, {1150.0, 0.45, 0.012}}, SECONDS), 0.001, 0.8f);
    MixInto(chop, Thump(160.0, 70.0, 0.08), 0.0, 0.8f);
    return chop;
}

// Slow loudness wobble that repeats exactly every `loopSeconds`, so a loop built on it has no seam.
void AddLoopingWobble(Samples& clip, double loopSeconds) {
    const double cycle = 2.0 * std::numbers::pi / loopSeconds;
    for (size_t i = 0; i < clip.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        clip[i] *= static_cast<float>(0.75 + 0.15 * std::sin(3.0 * cycle * t) + 0.1 * std::sin(7.0 * cycle * t + 1.0));
    }
}

// A slow random drift around 0 (about ±4 %), the unsteadiness of a throat rather than a machine.
void AddPitchJitter(FrequencyTrack& pitch, NoiseSource& noise) {
    double drift = 0.0;
    for (double& f : pitch) {
        drift += (noise.Sample() - drift) * 0.002;
        f *= 1.0 + 2.0 * drift;
    }
}

}  // namespace

Samples Button() {
    Samples pop = Tone(Waveform::Sine, 0.09, 900.0, 280.0);
    Shape(pop, {.attack = 0.001, .decay = 0.018, .release = 0.01});
    NoiseSource noise(101);
    MixInto(pop, NoiseBand(noise, 0.01, 3000.0, 1.0, {.attack = 0.0005, .decay = 0.002, .release = 0.002}), 0.0, 0.3f);
    return pop;
}

Samples Fill() {
    NoiseSource noise(202);
    Samples clip = NoiseBand(noise, Glide(0.6, 500.0, 5000.0), 2.0, {.attack = 0.35, .decay = 0.12, .release = 0.1});
    AddTwinkles(clip, {84, 86, 88, 91, 93, 96, 98}, 0.15, 0.07, 0.2f);
    return clip;
}

Samples ChallangeComplete() {
    Samples chime;
    MixInto(chime, Bell(MidiFrequency(84), 0.3, 0.12), 0.0);
    MixInto(chime, Bell(MidiFrequency(88), 0.3, 0.12), 0.08);
    MixInto(chime, Bell(MidiFrequency(91), 0.9, 0.3), 0.16);
    MixInto(chime, Bell(MidiFrequency(96), 0.7, 0.2), 0.16, 0.3f);
    return chime;
}

Samples IngredientCollect() {
    Samples pop = Oscillate(Waveform::Sine, Glide(0.14, 350.0, 1100.0, 0.05));
    Samples edge = Oscillate(Waveform::Triangle, Glide(0.14, 700.0, 2200.0, 0.05));
    MixInto(pop, edge, 0.0, 0.15f);
    Shape(pop, {.attack = 0.002, .decay = 0.04, .release = 0.02});
    return pop;
}

Samples Snatch() {
    NoiseSource noise(303);
    Samples clip = NoiseBand(noise, Glide(0.22, 1500.0, 9000.0), 1.5, {.attack = 0.15, .decay = 0.05, .release = 0.03});
    MixInto(clip, BladeChop(noise), 0.17, 0.8f);
    return clip;
}

Samples Burn() {
    constexpr double LOOP_SECONDS = 1.95;
    constexpr double OVERLAP_SECONDS = 0.25;
    NoiseSource noise(404);
    Samples hiss = noise.White(LOOP_SECONDS + OVERLAP_SECONDS);
    HighPass(hiss, 2500.0);
    LowPass(hiss, 15000.0);
    AddLoopingWobble(hiss, LOOP_SECONDS);
    Samples sizzle = CrossfadeLoop(hiss, SampleCount(LOOP_SECONDS));
    Scale(sizzle, 0.5f);
    // Fat spitting in the pan: many tiny bright ticks of uneven strength, and now and then a
    // fuller pop.
    for (int i = 0; i < 160; ++i) {
        const double at = noise.Range(0.0, LOOP_SECONDS);
        const double fromHz = noise.Range(2500.0, 7000.0);
        const Samples tick = Click(noise, fromHz, noise.Range(0.0004, 0.0015));
        const double strength = noise.Unit();
        MixWrapped(sizzle, tick, at, static_cast<float>(0.5 + 3.5 * strength * strength * strength));
    }
    for (int i = 0; i < 12; ++i) {
        // Drawn one by one: the order in which a call's arguments are evaluated differs between compilers.
        const double at = noise.Range(0.0, LOOP_SECONDS);
        const double gain = noise.Range(1.5, 3.0);
        MixWrapped(sizzle, Click(noise, 1200.0, 0.003), at, static_cast<float>(gain));
    }
    return sizzle;
}

Samples GameOver() {
    struct Step {
        int note;
        double seconds;
    };
    const std::vector<Step> steps = {{55, 0.32}, {54, 0.32}, {53, 0.32}, {52, 0.8}};
    Samples phrase;
    double at = 0.0;
    for (size_t i = 0; i < steps.size(); ++i) {
        const bool last = i + 1 == steps.size();
        const double f = MidiFrequency(steps[i].note);
        // Each note sags into place, the way a slide settles.
        FrequencyTrack pitch = Glide(steps[i].seconds, f * 1.03, f, 0.06);
        if (last) {
            AddVibrato(pitch, 5.0, 0.6, 0.15);
        }
        const Envelope wah = last ? Envelope{.attack = 0.04, .decay = 0.3, .sustain = 0.7, .release = 0.3}
                                  : Envelope{.attack = 0.04, .decay = 0.15, .sustain = 0.6, .release = 0.06};
        MixInto(phrase, Brass(pitch, wah), at);
        at += steps[i].seconds;
    }
    return phrase;
}

Samples Bite(int variant) {
    NoiseSource noise(500 + static_cast<uint64_t>(variant));
    const double lowest = 900.0 + 300.0 * variant;
    Samples bite(SampleCount(0.38), 0.0f);
    MixInto(bite, Thump(180.0, 70.0, 0.12), 0.0, 0.7f);
    // Crumbs breaking: short grains, dense at first and thinning out, each a different colour.
    for (double t = 0.005; t < 0.26; t += noise.Range(0.006, 0.025) * (1.0 + 4.0 * t)) {
        // Drawn one by one, in the order the committed clips were made with: the order in which a
        // call's arguments are evaluated differs between compilers.
        const double decay = noise.Range(0.003, 0.01);
        const double q = noise.Range(0.8, 2.0);
        const double centreHz = noise.Range(lowest, lowest + 6000.0);
        const Samples grain = NoiseBand(noise, 0.03, centreHz, q, {.attack = 0.0005, .decay = decay, .release = 0.005});
        MixInto(bite, grain, t, static_cast<float>((1.0 - t / 0.3) * noise.Range(0.8, 2.0)));
    }
    LowPass(bite, 12000.0);
    return bite;
}

Samples Burp() {
    NoiseSource noise(606);
    FrequencyTrack pitch = Glide(0.85, 105.0, 72.0);
    AddVibrato(pitch, 7.0, 1.2, 0.05);
    AddPitchJitter(pitch, noise);
    Samples voice = Voiced(pitch, {{420.0, 5.0, 1.0}, {800.0, 6.0, 0.6}, {2300.0, 8.0, 0.2}});
    // The rattle of a burp: a fast flutter of loudness.
    for (size_t i = 0; i < voice.size(); ++i) {
        voice[i] *= static_cast<float>(0.75 + 0.25 * std::sin(2.0 * std::numbers::pi * 28.0 * i / SAMPLE_RATE));
    }
    Shape(voice, {.attack = 0.04, .decay = 0.5, .sustain = 0.5, .release = 0.2});
    return voice;
}

Samples LevelComplete() {
    const Envelope pickup{.attack = 0.01, .decay = 0.08, .sustain = 0.6, .release = 0.03};
    Samples fanfare;
    const std::vector<int> leadIn = {67, 72, 76};
    for (size_t i = 0; i < leadIn.size(); ++i) {
        const double f = MidiFrequency(leadIn[i]);
        MixInto(fanfare, Brass(Glide(0.13, f, f), pickup), 0.12 * static_cast<double>(i));
    }
    const Envelope held{.attack = 0.02, .decay = 0.3, .sustain = 0.7, .release = 0.25};
    FrequencyTrack top = Glide(0.85, MidiFrequency(79), MidiFrequency(79));
    AddVibrato(top, 5.5, 0.3, 0.2);
    MixInto(fanfare, Brass(top, held), 0.38);
    for (int note : {72, 76}) {
        MixInto(fanfare, Brass(Glide(0.85, MidiFrequency(note), MidiFrequency(note)), held), 0.38, 0.5f);
    }
    MixInto(fanfare, Bell(MidiFrequency(96), 0.6, 0.2), 0.38, 0.3f);
    return fanfare;
}

Samples IngredientUnlock() {
    NoiseSource noise(707);
    Samples reveal = NoiseBand(noise, Glide(0.7, 3000.0, 8000.0), 3.0, {.attack = 0.5, .decay = 0.1, .release = 0.1});
    Scale(reveal, 0.5f);
    AddTwinkles(reveal, {72, 76, 79, 84, 88, 91, 96}, 0.0, 0.06, 0.35f);
    for (int note : {84, 88, 91}) {
        MixInto(reveal, Bell(MidiFrequency(note), 0.9, 0.3), 0.45, 0.4f);
    }
    return reveal;
}

Samples KnifeChop() {
    NoiseSource noise(808);
    return BladeChop(noise);
}

Samples SpatulaSlap() {
    // A flat face meeting the track all at once: a broad crack with no pitch, the smack of the
    // face, the thin blade flapping down a moment later, and the air pushed out from under it.
    NoiseSource noise(909);
    Samples slap = Click(noise, 700.0, 0.006);
    MixInto(slap, NoiseBand(noise, 0.08, 2200.0, 0.8, {.attack = 0.0003, .decay = 0.012, .release = 0.01}), 0.0, 0.8f);
    MixInto(slap, Click(noise, 700.0, 0.004), 0.007, 0.35f);
    MixInto(slap, Thump(150.0, 60.0, 0.06), 0.0, 0.7f);
    return slap;
}

}  // namespace sounds
