/*
 * Builds each note by making a raw tone or noise, filtering it and then laying an envelope over
 * it. Struck bodies are sums of decaying sines, and bells reach them through a table of partials
 * relative to the fundamental. Noise-based sounds draw from the caller's source, so the order of
 * calls on one source is part of the result.
 */
#include "app/sounds/Instruments.h"

#include <cmath>

namespace sounds {

namespace {

struct Partial {
    double ratio;   ///< of the fundamental
    double level;
    double decay;   ///< fraction of the fundamental's decay time
};

// For a 500 Hz bell with `ring` 0.12, the partial {2.0, 0.45, 0.6} becomes a 1000 Hz mode at level
// 0.45 with a time constant of 0.072 s.
Samples Partials(double frequency, double seconds, double ring, const std::vector<Partial>& partials) {
    std::vector<Mode> modes;
    for (const Partial& partial : partials) {
        modes.push_back({frequency * partial.ratio, partial.level, ring * partial.decay});
    }
    return Modes(modes, seconds);
}

}  // namespace

Samples Modes(const std::vector<Mode>& modes, double seconds) {
    Samples out(SampleCount(seconds), 0.0f);
    for (const Mode& mode : modes) {
        // Modes close to or beyond half the sample rate are left out, as they would fold back as
        // false lower tones.
        if (mode.frequency >= 0.45 * SAMPLE_RATE) {
            continue;
        }
        Samples tone = Tone(Waveform::Sine, seconds, mode.frequency);
        Shape(tone, {.attack = 0.0005, .decay = mode.decay, .sustain = 0.0, .release = 0.01});
        MixInto(out, tone, 0.0, static_cast<float>(mode.level));
    }
    return out;
}

Samples Bell(double frequency, double seconds, double ring) {
    return Partials(frequency, seconds, ring,
                    {{1.0, 1.0, 1.0}, {2.0, 0.45, 0.6}, {3.0, 0.2, 0.4}, {4.16, 0.12, 0.25}, {5.43, 0.08, 0.15}});
}

Samples Pluck(Waveform waveform, double frequency, double seconds, double decay) {
    Samples note = Tone(waveform, seconds, frequency);
    // The cut-off falls from ten to two times the pitch with the loudness's own time constant:
    // from 2200 to 440 Hz for a 220 Hz note.
    LowPass(note, Glide(seconds, frequency * 10.0, frequency * 2.0, decay));
    Shape(note, {.attack = 0.003, .decay = decay, .sustain = 0.0, .release = 0.02});
    return note;
}

Samples Brass(const FrequencyTrack& pitch, const Envelope& envelope) {
    Samples note = Oscillate(Waveform::Saw, pitch);
    // Shaping a run of ones yields the envelope itself as one value per sample, ready to steer the
    // filter.
    const Samples level = Shaped(Samples(note.size(), 1.0f), envelope);
    FrequencyTrack cutoff(note.size());
    for (size_t i = 0; i < note.size(); ++i) {
        // The cut-off lies between 1.2 and 6.2 times the pitch for levels 0 to 1: 240 to 1240 Hz
        // at 200 Hz.
        cutoff[i] = pitch[i] * (1.2 + 5.0 * level[i]);
    }
    LowPass(note, cutoff, 1.2);
    Shape(note, envelope);
    return note;
}

Samples Thump(double from, double to, double seconds) {
    // Glide and decay scale with the length: a 0.1 s thump uses time constants of 0.04 s and 0.03
    // s.
    Samples body = Oscillate(Waveform::Sine, Glide(seconds, from, to, seconds * 0.4));
    Shape(body, {.attack = 0.001, .decay = seconds * 0.3, .sustain = 0.0, .release = 0.01});
    return body;
}

Samples NoiseBand(NoiseSource& noise, double seconds, double centreHz, double q, const Envelope& envelope) {
    Samples band = noise.White(seconds);
    BandPass(band, centreHz, q);
    Shape(band, envelope);
    return band;
}

Samples NoiseBand(NoiseSource& noise, const FrequencyTrack& centreHz, double q, const Envelope& envelope) {
    // The noise is made as long as the track, so the centre moves right up to the last sample.
    Samples band = noise.White(static_cast<double>(centreHz.size()) / SAMPLE_RATE);
    BandPass(band, centreHz, q);
    Shape(band, envelope);
    return band;
}

Samples Click(NoiseSource& noise, double fromHz, double decay) {
    // Seven time constants take it 60 dB down.
    Samples click = noise.White(7.0 * decay + 0.002);
    HighPass(click, fromHz);
    Shape(click, {.attack = 0.0002, .decay = decay, .sustain = 0.0, .release = 0.001});
    return click;
}

Samples Voiced(const FrequencyTrack& pitch, const std::vector<Formant>& formants) {
    Samples pulse = Oscillate(Waveform::Saw, pitch);
    LowPass(pulse, 3500.0);
    Samples voice = ThroughFormants(pulse, formants);
    // Some of the pulse goes in past the formants, so what lies between their bands is not lost.
    MixInto(voice, pulse, 0.0, 0.15f);
    return voice;
}

}  // namespace sounds
