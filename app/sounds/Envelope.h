// Envelope: the loudness contour of a sound: a linear attack, an exponential decay towards a
// sustain level, and a linear release over the last moments so the sound ends at silence.
#pragma once

#include "app/sounds/Signal.h"

namespace sounds {

struct Envelope {
    double attack = 0.005;  ///< seconds from silence to full level
    double decay = 0.2;     ///< seconds: time constant of the fall from full level to `sustain`
    double sustain = 0.0;   ///< level held after the decay, 0 to 1
    double release = 0.01;  ///< seconds: the linear fade to silence at the sound's end
};

/// Multiplies the samples by the envelope laid over their whole length.
void Shape(Samples& samples, const Envelope& envelope);
/// Returns a shaped copy.
Samples Shaped(Samples samples, const Envelope& envelope);

}  // namespace sounds
