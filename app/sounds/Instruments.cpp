#include "app/sounds/Instruments.h"

#include <cmath>

namespace sounds {

namespace {

struct Partial {
    double ratio;   ///< of the fundamental
    double level;
    double decay;   ///< fraction of the fundamental's decay time
};

Samples Partials(double frequency, double seconds, double ring, const std::vector<Partial>& partials) {
    Samples out(SampleCount(seconds), 0.0f);
    for (const Partial& partial : partials) {
        const double f = frequency * partial.ratio;
        if (f >= 0.45 * SAMPLE_RATE) {
            continue;
        }
        Samples tone = Tone(Waveform::Sine, seconds, f);
        Shape(tone, {.attack = 0.002, .decay = ring * partial.decay, .sustain = 0.0, .release = 0.01});
        MixInto(out, tone, 0.0, static_cast<float>(partial.level));
    }
    return out;
}

}  // namespace

Samples Bell(double frequency, double seconds, double ring) {
    return Partials(frequency, seconds, ring,
                    {{1.0, 1.0, 1.0}, {2.0, 0.45, 0.6}, {3.0, 0.2, 0.4}, {4.16, 0.12, 0.25}, {5.43, 0.08, 0.15}});
}

Samples Pluck(Waveform waveform, double frequency, double seconds, double decay) {
    Samples note = Tone(waveform, seconds, frequency);
    LowPass(note, Glide(seconds, frequency * 10.0, frequency * 2.0, decay));
    Shape(note, {.attack = 0.003, .decay = decay, .sustain = 0.0, .release = 0.02});
    return note;
}

Samples Brass(const FrequencyTrack& pitch, const Envelope& envelope) {
    Samples note = Oscillate(Waveform::Saw, pitch);
    const Samples level = Shaped(Samples(note.size(), 1.0f), envelope);
    FrequencyTrack cutoff(note.size());
    for (size_t i = 0; i < note.size(); ++i) {
        cutoff[i] = pitch[i] * (1.2 + 5.0 * level[i]);
    }
    LowPass(note, cutoff, 1.2);
    Shape(note, envelope);
    return note;
}

Samples Thump(double from, double to, double seconds) {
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
    Samples band = noise.White(static_cast<double>(centreHz.size()) / SAMPLE_RATE);
    BandPass(band, centreHz, q);
    Shape(band, envelope);
    return band;
}

Samples MetalStrike(NoiseSource& noise, double baseFrequency, double seconds) {
    // Ratios of a free bar's modes, slightly detuned so the ring beats like struck steel.
    Samples ring = Partials(baseFrequency, seconds, seconds * 0.3,
                            {{1.0, 1.0, 1.0}, {2.32, 0.8, 0.7}, {2.35, 0.5, 0.7}, {3.61, 0.6, 0.5},
                             {4.98, 0.45, 0.35}, {6.44, 0.3, 0.25}});
    const Samples crack = NoiseBand(noise, 0.05, 5000.0, 0.8, {.attack = 0.0005, .decay = 0.01, .release = 0.005});
    MixInto(ring, crack, 0.0, 2.5f);
    return ring;
}

Samples Voiced(const FrequencyTrack& pitch, const std::vector<Formant>& formants) {
    Samples pulse = Oscillate(Waveform::Saw, pitch);
    LowPass(pulse, 3500.0);
    Samples voice = ThroughFormants(pulse, formants);
    MixInto(voice, pulse, 0.0, 0.15f);
    return voice;
}

}  // namespace sounds
