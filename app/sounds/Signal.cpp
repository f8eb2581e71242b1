/*
 * Places, scales, trims and loops buffers of samples. Times in seconds become sample positions
 * through SampleCount, so the mixers and fades round alike. Most operations change the buffer they
 * are given, while Resample and CrossfadeLoop return a new one. Mixing adds without limiting, so a
 * sum may leave [-1, 1] until Normalise brings it back.
 */
#include "app/sounds/Signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sounds {

size_t SampleCount(double seconds) {
    // Rounds to the nearest sample, so 0.01 s is 441; a negative duration counts as zero, which
    // keeps the cast to an unsigned type valid.
    return static_cast<size_t>(std::llround(std::max(0.0, seconds) * SAMPLE_RATE));
}

double Seconds(const Samples& samples) {
    return static_cast<double>(samples.size()) / SAMPLE_RATE;
}

void MixInto(Samples& target, const Samples& source, double atSeconds, float gain) {
    const size_t start = SampleCount(atSeconds);
    if (target.size() < start + source.size()) {
        target.resize(start + source.size(), 0.0f);
    }
    for (size_t i = 0; i < source.size(); ++i) {
        target[start + i] += source[i] * gain;
    }
}

void MixWrapped(Samples& loop, const Samples& source, double atSeconds, float gain) {
    // The modulo below needs a length above zero. In a loop of 10 samples, a source of 4 placed at
    // 8 lands on 8, 9, 0 and 1.
    if (loop.empty()) {
        return;
    }
    const size_t start = SampleCount(atSeconds);
    for (size_t i = 0; i < source.size(); ++i) {
        loop[(start + i) % loop.size()] += source[i] * gain;
    }
}

void Scale(Samples& samples, float gain) {
    for (float& s : samples) {
        s *= gain;
    }
}

float Peak(const Samples& samples) {
    float peak = 0.0f;
    for (float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

void Normalise(Samples& samples, float peak) {
    const float current = Peak(samples);
    if (current > 0.0f) {
        Scale(samples, peak / current);
    }
}

void FadeEdges(Samples& samples, double fadeInSeconds, double fadeOutSeconds) {
    const size_t n = samples.size();
    // Each fade is cut to the clip's length. In a clip shorter than both together they overlap,
    // and the shared samples are scaled twice.
    const size_t fadeIn = std::min(n, SampleCount(fadeInSeconds));
    const size_t fadeOut = std::min(n, SampleCount(fadeOutSeconds));
    for (size_t i = 0; i < fadeIn; ++i) {
        samples[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    }
    for (size_t i = 0; i < fadeOut; ++i) {
        samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
    }
}

void TrimSilence(Samples& samples, float threshold) {
    const auto loud = [threshold](float s) { return std::abs(s) >= threshold; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    if (first == samples.end()) {
        samples.clear();
        return;
    }
    // The base of a reverse iterator lies one past the sample it found, so the last loud sample is
    // kept.
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
    samples = Samples(first, last);
}

Samples Resample(const Samples& samples, int fromRate, int toRate) {
    if (fromRate == toRate || samples.empty()) {
        return samples;
    }
    const double step = static_cast<double>(fromRate) / toRate;
    // Counts the output positions that do not pass the last input sample: 5 samples from 22050 to
    // 44100 Hz have a step of 0.5 and give floor(4 / 0.5) + 1 = 9.
    const size_t count = static_cast<size_t>(std::floor((samples.size() - 1) / step)) + 1;
    Samples out(count);
    for (size_t i = 0; i < count; ++i) {
        const double position = i * step;
        const size_t index = static_cast<size_t>(position);
        const size_t next = std::min(index + 1, samples.size() - 1);
        const float t = static_cast<float>(position - index);
        out[i] = samples[index] + (samples[next] - samples[index]) * t;
    }
    return out;
}

Samples CrossfadeLoop(const Samples& source, size_t loopLength) {
    Samples loop(source.begin(), source.begin() + std::min(loopLength, source.size()));
    // A source no longer than the loop leaves no overlap and comes back unchanged; material beyond
    // twice the loop length is not used.
    const size_t overlap = std::min(source.size() - loop.size(), loop.size());
    for (size_t i = 0; i < overlap; ++i) {
        // At i = 0 the output is exactly source[loopLength], the sample that followed the loop's
        // last one, so the repeat continues the original signal. The squares of the two gains add
        // up to 1 throughout.
        const double angle = 0.5 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(overlap);
        loop[i] = loop[i] * static_cast<float>(std::sin(angle)) +
                  source[loopLength + i] * static_cast<float>(std::cos(angle));
    }
    return loop;
}

}  // namespace sounds
