/*
 * Runs samples in place through a second-order recursive filter that remembers its last two inputs
 * and outputs. A fixed frequency is designed once; a track is redesigned at each sample while the
 * memory carries on, so the corner moves without restarting the filter. The formant bank instead
 * filters separate copies of one source and sums them.
 */
#include "app/sounds/Filters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sounds {

namespace {

enum class Response { LowPass, HighPass, BandPass };

// Coefficients after the widely used "Audio EQ Cookbook" (R. Bristow-Johnson), a0 normalised.
struct Biquad {
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    // The last two inputs and outputs, starting as silence. Design leaves them alone, which is
    // what lets the corner move mid-sound.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    void Design(Response response, double frequency, double q) {
        // Stays clear of 0 and of half the sample rate, where sin(w) and so alpha would vanish.
        const double nyquistSafe = std::clamp(frequency, 10.0, 0.45 * SAMPLE_RATE);
        const double w = 2.0 * std::numbers::pi * nyquistSafe / SAMPLE_RATE;
        // `q` must not be zero. A larger one gives a smaller alpha and a narrower resonance.
        const double alpha = std::sin(w) / (2.0 * q);
        const double cosw = std::cos(w);
        const double a0 = 1.0 + alpha;
        switch (response) {
            case Response::LowPass:
                b0 = (1.0 - cosw) / 2.0;
                b1 = 1.0 - cosw;
                b2 = b0;
                break;
            case Response::HighPass:
                b0 = (1.0 + cosw) / 2.0;
                b1 = -(1.0 + cosw);
                b2 = b0;
                break;
            case Response::BandPass:
                b0 = alpha;
                b1 = 0.0;
                b2 = -alpha;
                break;
        }
        // Dividing by a0 here spares Process that factor for each sample.
        b0 /= a0;
        b1 /= a0;
        b2 /= a0;
        a1 = -2.0 * cosw / a0;
        a2 = (1.0 - alpha) / a0;
    }

    float Process(float x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value moves first; the other way round, the new one would fill both places.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return static_cast<float>(y);
    }
};

void Filter(Samples& samples, Response response, double frequency, double q) {
    Biquad biquad;
    biquad.Design(response, frequency, q);
    for (float& s : samples) {
        s = biquad.Process(s);
    }
}

void Filter(Samples& samples, Response response, const FrequencyTrack& frequency, double q) {
    // Without this the index below would wrap round; an empty track leaves the samples unfiltered.
    if (frequency.empty()) {
        return;
    }
    Biquad biquad;
    for (size_t i = 0; i < samples.size(); ++i) {
        // A track of 3 entries over 5 samples is read at 0, 1, 2, 2, 2.
        biquad.Design(response, frequency[std::min(i, frequency.size() - 1)], q);
        samples[i] = biquad.Process(samples[i]);
    }
}

}  // namespace

void LowPass(Samples& samples, double cutoffHz, double q) { Filter(samples, Response::LowPass, cutoffHz, q); }

void LowPass(Samples& samples, const FrequencyTrack& cutoffHz, double q) {
    Filter(samples, Response::LowPass, cutoffHz, q);
}

void HighPass(Samples& samples, double cutoffHz, double q) { Filter(samples, Response::HighPass, cutoffHz, q); }

void BandPass(Samples& samples, double centreHz, double q) { Filter(samples, Response::BandPass, centreHz, q); }

void BandPass(Samples& samples, const FrequencyTrack& centreHz, double q) {
    Filter(samples, Response::BandPass, centreHz, q);
}

Samples ThroughFormants(const Samples& source, const std::vector<Formant>& formants) {
    Samples out(source.size(), 0.0f);
    for (const Formant& formant : formants) {
        // Each formant starts from a fresh copy, since BandPass works in place and would otherwise
        // chain them.
        Samples band = source;
        BandPass(band, formant.frequency, formant.q);
        MixInto(out, band, 0.0, static_cast<float>(formant.gain));
    }
    return out;
}

}  // namespace sounds
