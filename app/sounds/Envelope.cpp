/*
 * Works out a gain from each sample's time and multiplies it in, in place or on a copy taken by
 * value.
 */
#include "app/sounds/Envelope.h"

#include <algorithm>
#include <cmath>

namespace sounds {

namespace {

double LevelAt(double t, double length, const Envelope& envelope) {
    double level = 1.0;
    if (t < envelope.attack) {
        level = t / envelope.attack;
    } else if (envelope.decay > 0.0) {
        // With sustain 0.5, one time constant after the attack the level is 0.5 + 0.5 * 0.37,
        // about 0.68.
        level = envelope.sustain + (1.0 - envelope.sustain) * std::exp(-(t - envelope.attack) / envelope.decay);
    } else {
        level = envelope.sustain;
    }
    const double untilEnd = length - t;
    if (envelope.release > 0.0 && untilEnd < envelope.release) {
        // Scales whatever level was reached, so even a sound shorter than its attack fades out.
        level *= std::max(0.0, untilEnd / envelope.release);
    }
    return level;
}

}  // namespace

void Shape(Samples& samples, const Envelope& envelope) {
    const double length = Seconds(samples);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] *= static_cast<float>(LevelAt(static_cast<double>(i) / SAMPLE_RATE, length, envelope));
    }
}

Samples Shaped(Samples samples, const Envelope& envelope) {
    Shape(samples, envelope);
    return samples;
}

}  // namespace sounds
