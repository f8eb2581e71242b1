// Instruments: the few sound sources the game's clips are made of (bells, plucks, brass,
// thumps, noise bands, clicks, struck bodies, a buzzing voice), each a complete shaped note.
#pragma once

#include "app/sounds/Envelope.h"
#include "app/sounds/Filters.h"
#include "app/sounds/NoiseSource.h"
#include "app/sounds/Oscillator.h"
#include "app/sounds/Signal.h"

#include <vector>

namespace sounds {

/// One ringing mode of a struck body.
struct Mode {
    double frequency;  ///< Hz
    double level;
    double decay;      ///< seconds: time constant of its exponential fall
};

/// A struck body: each mode a sine starting at once and dying away, `seconds` long.
Samples Modes(const std::vector<Mode>& modes, double seconds);
/// A struck bell or glockenspiel bar: a few partials, the higher ones fading first.
/// `ring` is the fundamental's decay time constant in seconds.
Samples Bell(double frequency, double seconds, double ring);
/// A plucked string or key: a bright edge that dulls as the note decays.
Samples Pluck(Waveform waveform, double frequency, double seconds, double decay);
/// A brass note on the given pitch track: its tone opens with the envelope and closes with it.
Samples Brass(const FrequencyTrack& pitch, const Envelope& envelope);
/// A low body thump: a sine falling quickly from `from` to `to` Hz.
Samples Thump(double from, double to, double seconds);
/// Noise band-passed around `centreHz`, shaped by the envelope.
Samples NoiseBand(NoiseSource& noise, double seconds, double centreHz, double q, const Envelope& envelope);
/// Noise band-passed around a moving centre (the track sets the length), shaped by the envelope.
Samples NoiseBand(NoiseSource& noise, const FrequencyTrack& centreHz, double q, const Envelope& envelope);
/// A click or crack without pitch: white noise above `fromHz`, falling with the time constant
/// `decay` (seconds) and ending once it is inaudible.
Samples Click(NoiseSource& noise, double fromHz, double decay);
/// A buzzing voice: a glottal pulse on the pitch track, coloured by the formants.
Samples Voiced(const FrequencyTrack& pitch, const std::vector<Formant>& formants);

}  // namespace sounds
