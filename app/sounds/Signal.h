// Signal: a clip under construction, as mono float samples at the game's clip rate, and the
// operations that place, shape and finish it. Every clip of the game is built from these.
#pragma once

#include <cstddef>
#include <vector>

namespace sounds {

/// Every clip of the game is mono at this rate: the whole audible band (cymbal-bright sizzles,
/// the edge of a blade, the breath in a voice), at the rate phones mix at or near.
inline constexpr int SAMPLE_RATE = 44100;

/// Mono samples at SAMPLE_RATE, nominally in [-1, 1].
using Samples = std::vector<float>;

/// Number of whole samples in the given duration (seconds, not negative).
size_t SampleCount(double seconds);
double Seconds(const Samples& samples);

/// Adds source into target starting at `atSeconds`, scaled by gain; target grows to fit.
void MixInto(Samples& target, const Samples& source, double atSeconds, float gain = 1.0f);
/// Adds source into a loop of fixed length: whatever runs past the end continues at the start,
/// so that a tail ringing over the loop point is heard where the loop begins again.
void MixWrapped(Samples& loop, const Samples& source, double atSeconds, float gain = 1.0f);

void Scale(Samples& samples, float gain);
/// Largest absolute sample.
float Peak(const Samples& samples);
/// Scales so that the largest absolute sample equals `peak` (0 to 1); silence stays silence.
void Normalise(Samples& samples, float peak);
/// Linear fades over the first and last seconds given, so that no clip starts or ends with a click.
void FadeEdges(Samples& samples, double fadeInSeconds, double fadeOutSeconds);
/// Removes the leading and trailing samples quieter than `threshold` (absolute amplitude).
void TrimSilence(Samples& samples, float threshold);
/// Linear-interpolating rate change; enough for speech that arrives near the target rate.
Samples Resample(const Samples& samples, int fromRate, int toRate);
/// Turns `source` (longer than loopLength) into a loop of loopLength samples: the material past
/// the loop point is cross-faded (equal power) into the loop's head, so the end runs into the start.
Samples CrossfadeLoop(const Samples& source, size_t loopLength);

}  // namespace sounds
