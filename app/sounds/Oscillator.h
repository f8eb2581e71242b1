// Oscillator: periodic tones that follow a frequency track, so that glides, vibrato and
// melodic contours all come from the same phase-accumulating source.
#pragma once

#include "app/sounds/Signal.h"

#include <vector>

namespace sounds {

enum class Waveform { Sine, Triangle, Saw, Square };

/// Instantaneous frequency in Hz, one value per sample.
using FrequencyTrack = std::vector<double>;

/// `seconds` long: an exponential glide from `from` to `to` Hz over the first `glideSeconds`
/// (the whole track when 0 or longer than the track), then steady at `to`.
FrequencyTrack Glide(double seconds, double from, double to, double glideSeconds = 0.0);
/// Joins tracks end to end.
FrequencyTrack Concatenate(const std::vector<FrequencyTrack>& parts);
/// Sinusoidal vibrato of `depthSemitones` at `rateHz`, faded in after `delaySeconds`.
void AddVibrato(FrequencyTrack& track, double rateHz, double depthSemitones, double delaySeconds = 0.0);

Samples Oscillate(Waveform waveform, const FrequencyTrack& frequency);
/// A steady tone.
Samples Tone(Waveform waveform, double seconds, double frequency);
/// A tone gliding exponentially from `from` to `to` Hz over its whole length.
Samples Tone(Waveform waveform, double seconds, double from, double to);

/// Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
double MidiFrequency(double note);

}  // namespace sounds
