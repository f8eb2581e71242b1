/*
 * Builds per-sample frequency tracks and turns them into waveforms. A track comes from Glide or a
 * constant, can be joined by Concatenate and bent in place by AddVibrato, and is then read by
 * Oscillate, which adds each value to a running phase in [0, 1) and asks WaveValue for the level
 * there. The phase carries on across frequency changes, so a bend or a join does not restart the
 * wave.
 */
#include "app/sounds/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sounds {

namespace {

// PolyBLEP: smooths the jump of a saw or square edge over one sample either side, which keeps
// high notes from folding back as audible aliasing at our low sample rate.
double PolyBlep(double phase, double increment) {
    // Just after the wrap the correction climbs from -1 to 0; just before it, from 0 to 1.
    // Subtracted from a saw, it brings both sides of the jump to 0, the middle of the edge.
    if (phase < increment) {
        const double t = phase / increment;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - increment) {
        const double t = (phase - 1.0) / increment;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double WaveValue(Waveform waveform, double phase, double increment) {
    switch (waveform) {
        case Waveform::Sine:
            return std::sin(2.0 * std::numbers::pi * phase);
        case Waveform::Triangle:
            return 1.0 - 4.0 * std::abs(phase - 0.5);
        case Waveform::Saw:
            return 2.0 * phase - 1.0 - PolyBlep(phase, increment);
        case Waveform::Square: {
            // The square also falls at phase 0.5. Shifting by half a cycle puts that edge at 0, so
            // the same correction serves with the opposite sign.
            const double half = std::fmod(phase + 0.5, 1.0);
            return (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, increment) - PolyBlep(half, increment);
        }
    }
    return 0.0;
}

}  // namespace

FrequencyTrack Glide(double seconds, double from, double to, double glideSeconds) {
    FrequencyTrack track(SampleCount(seconds));
    const size_t glide = glideSeconds > 0.0 ? std::min(track.size(), SampleCount(glideSeconds)) : track.size();
    const double ratio = to / from;
    for (size_t i = 0; i < track.size(); ++i) {
        // Equal steps of t give equal pitch ratios: 100 to 400 Hz passes 200 Hz halfway. A glide
        // of one sample or none is at `to` from the start, which also avoids dividing by zero.
        const double t = glide > 1 ? std::min(1.0, static_cast<double>(i) / static_cast<double>(glide - 1)) : 1.0;
        track[i] = from * std::pow(ratio, t);
    }
    return track;
}

FrequencyTrack Concatenate(const std::vector<FrequencyTrack>& parts) {
    FrequencyTrack joined;
    for (const FrequencyTrack& part : parts) {
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
}

void AddVibrato(FrequencyTrack& track, double rateHz, double depthSemitones, double delaySeconds) {
    const double delay = static_cast<double>(SampleCount(delaySeconds));
    const double rampSamples = 0.1 * SAMPLE_RATE;
    for (size_t i = 0; i < track.size(); ++i) {
        const double sinceDelay = static_cast<double>(i) - delay;
        if (sinceDelay <= 0.0) {
            continue;
        }
        const double ramp = std::min(1.0, sinceDelay / rampSamples);
        const double semitones = ramp * depthSemitones * std::sin(2.0 * std::numbers::pi * rateHz * sinceDelay / SAMPLE_RATE);
        track[i] *= std::exp2(semitones / 12.0);
    }
}

Samples Oscillate(Waveform waveform, const FrequencyTrack& frequency) {
    Samples out(frequency.size());
    double phase = 0.0;
    for (size_t i = 0; i < frequency.size(); ++i) {
        // Cycles per sample: 441 Hz gives 0.01. The cap is half the sample rate; the floor keeps a
        // negative frequency from running the phase backwards.
        const double increment = std::clamp(frequency[i] / SAMPLE_RATE, 1e-9, 0.5);
        out[i] = static_cast<float>(WaveValue(waveform, phase, increment));
        phase = std::fmod(phase + increment, 1.0);
    }
    return out;
}

Samples Tone(Waveform waveform, double seconds, double frequency) {
    return Oscillate(waveform, FrequencyTrack(SampleCount(seconds), frequency));
}

Samples Tone(Waveform waveform, double seconds, double from, double to) {
    return Oscillate(waveform, Glide(seconds, from, to));
}

double MidiFrequency(double note) {
    return 440.0 * std::exp2((note - 69.0) / 12.0);
}

}  // namespace sounds
