// Filters: second-order resonant filters (low-pass, high-pass, band-pass) whose corner can
// follow a track, and a parallel formant bank that gives a buzz the colour of a vowel.
#pragma once

#include "app/sounds/Oscillator.h"
#include "app/sounds/Signal.h"

#include <vector>

namespace sounds {

void LowPass(Samples& samples, double cutoffHz, double q = 0.707);
/// Cut-off follows `cutoffHz` sample by sample; the track is held at its last value when short.
void LowPass(Samples& samples, const FrequencyTrack& cutoffHz, double q = 0.707);
void HighPass(Samples& samples, double cutoffHz, double q = 0.707);
/// Unity gain at the centre; `q` sets the width (higher is narrower).
void BandPass(Samples& samples, double centreHz, double q);
void BandPass(Samples& samples, const FrequencyTrack& centreHz, double q);

/// One resonance of a vocal tract.
struct Formant {
    double frequency;  ///< Hz
    double q;
    double gain;
};

/// The sum of the source passed through each formant's band-pass.
Samples ThroughFormants(const Samples& source, const std::vector<Formant>& formants);

}  // namespace sounds
