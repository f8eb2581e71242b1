// The voice chain: a line through it wanders in pitch as a speaker's does, and carries breath
// above the band of the synthesiser's buzz.
#include "app/sounds/Filters.h"
#include "app/sounds/Oscillator.h"
#include "app/sounds/VoiceChain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace sounds;

namespace {

// The period, in samples, of the strongest repetition between 100 and 250 Hz in the window.
size_t PeriodAt(const Samples& samples, size_t from, size_t length) {
    size_t best = 0;
    double strongest = -INFINITY;
    // The range keeps the answer to one cycle of the 150 Hz tone: two cycles repeat at 75 Hz and
    // half a cycle at 300 Hz, and both lie outside it.
    for (size_t lag = SAMPLE_RATE / 250; lag <= SAMPLE_RATE / 100; ++lag) {
        double sum = 0.0;
        // Reads up to samples[from + length - 1 + lag], so the caller must leave SAMPLE_RATE / 100
        // samples free behind the window, as the loop in the pitch test does.
        for (size_t i = from; i < from + length; ++i) sum += static_cast<double>(samples[i]) * samples[i + lag];
        if (sum > strongest) {
            strongest = sum;
            best = lag;
        }
    }
    return best;
}

double EnergyOf(const Samples& samples) {
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return sum;
}

}  // namespace

TEST(VoiceChain, ASteadyBuzzComesOutWanderingInPitch) {
    const Samples buzz = Tone(Waveform::Saw, 1.2, 150.0);
    NoiseSource noise(7);
    const Samples voice = Humanised(buzz, noise);
    const size_t window = SampleCount(0.04);
    size_t shortest = SIZE_MAX, longest = 0;
    for (size_t from = SampleCount(0.05); from + window + SAMPLE_RATE / 100 < SampleCount(1.0); from += window) {
        const size_t period = PeriodAt(voice, from, window);
        shortest = std::min(shortest, period);
        longest = std::max(longest, period);
    }
    // Dividing the spread by the steady period turns it into a share of the pitch, so the two
    // bounds do not depend on the sample rate.
    const double steady = SAMPLE_RATE / 150.0;
    EXPECT_GT(static_cast<double>(longest - shortest) / steady, 0.015) << "a pitch held still sounds made by a machine";
    EXPECT_LT(static_cast<double>(longest - shortest) / steady, 0.12) << "wandering, not out of tune";
}

TEST(VoiceChain, BreathFillsTheBandAboveTheBuzz) {
    Samples buzz = Tone(Waveform::Saw, 0.5, 150.0);
    LowPass(buzz, 5000.0);
    LowPass(buzz, 5000.0);
    NoiseSource noise(7);
    Samples voice = Humanised(buzz, noise);
    // The filters work in place, so the voice has to be made before this line: afterwards the buzz
    // has lost the low band that the voice is built from.
    HighPass(buzz, 11000.0);
    HighPass(voice, 11000.0);
    EXPECT_GT(EnergyOf(voice), 10.0 * EnergyOf(buzz));
}
