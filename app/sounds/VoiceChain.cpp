#include "app/sounds/VoiceChain.h"

#include "app/sounds/Filters.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sounds {

namespace {

// A slow random wander of the playback speed, about 1.5 % either way: read faster or slower,
// the voice rises and falls in pitch a little, as a speaker's does and a synthesiser's does not.
// Two smoothing stages keep it a glide rather than a wobble.
Samples Drifted(const Samples& voice, NoiseSource& noise) {
    constexpr double SMOOTHING = 0.0006;
    constexpr double DEPTH = 1.8;
    Samples out;
    out.reserve(voice.size() + voice.size() / 16);
    double first = 0.0, second = 0.0;
    for (double position = 0.0; position + 1.0 < static_cast<double>(voice.size());) {
        const auto index = static_cast<size_t>(position);
        const auto t = static_cast<float>(position - static_cast<double>(index));
        out.push_back(voice[index] + (voice[index + 1] - voice[index]) * t);
        first += (noise.Sample() - first) * SMOOTHING;
        second += (first - second) * SMOOTHING * 4.0;
        position += 1.0 + DEPTH * second;
    }
    return out;
}

// The loudness of the voice, followed quickly up and slowly down, so that breath rides on it.
std::vector<float> Loudness(const Samples& voice) {
    const double rise = 1.0 - std::exp(-1.0 / (0.002 * SAMPLE_RATE));
    const double fall = 1.0 - std::exp(-1.0 / (0.03 * SAMPLE_RATE));
    std::vector<float> level(voice.size());
    double current = 0.0;
    for (size_t i = 0; i < voice.size(); ++i) {
        const double target = std::abs(voice[i]);
        current += (target - current) * (target > current ? rise : fall);
        level[i] = static_cast<float>(current);
    }
    return level;
}

// Air through the lips and teeth: noise above the voice's own band, following its loudness.
void AddBreath(Samples& voice, NoiseSource& noise) {
    const std::vector<float> level = Loudness(voice);
    Samples breath = noise.White(Seconds(voice));
    HighPass(breath, 3000.0);
    LowPass(breath, 15000.0);
    for (size_t i = 0; i < voice.size(); ++i) {
        voice[i] += 0.15f * breath[i] * level[i];
    }
}

// A small room: a few dozen reflections over the first 60 ms, dying away, their highs taken by
// the walls, mixed in under the direct sound.
void AddRoom(Samples& voice, NoiseSource& noise) {
    constexpr int REFLECTIONS = 32;
    constexpr double LONGEST = 0.06;
    Samples wet(voice.size() + SampleCount(LONGEST) + 1, 0.0f);
    for (int i = 0; i < REFLECTIONS; ++i) {
        const double delay = noise.Range(0.003, LONGEST);
        const double sign = noise.Unit() < 0.5 ? -1.0 : 1.0;
        const auto gain = static_cast<float>(sign * std::exp(-delay / 0.02));
        const size_t offset = SampleCount(delay);
        for (size_t j = 0; j < voice.size(); ++j) {
            wet[offset + j] += gain * voice[j];
        }
    }
    LowPass(wet, 4500.0);
    MixInto(voice, wet, 0.0, 0.12f);
}

}  // namespace

Samples Humanised(const Samples& voice, NoiseSource& noise) {
    Samples out = Drifted(voice, noise);
    // A mouth rounds off the buzz's sharpest edge; the breath brings back the air above it.
    LowPass(out, 7000.0, 0.6);
    AddBreath(out, noise);
    AddRoom(out, noise);
    return out;
}

}  // namespace sounds
