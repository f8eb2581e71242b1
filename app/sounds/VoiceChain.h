// VoiceChain: what turns a synthesiser's voice into one that sounds spoken by a person close
// by: the pitch of a throat that never holds quite still, the breath that carries the voice,
// the softer edge of a mouth, and the walls of a small room.
#pragma once

#include "app/sounds/NoiseSource.h"
#include "app/sounds/Signal.h"

namespace sounds {

/// `voice` (at SAMPLE_RATE) through the chain; `noise` drives the drift of its pitch and its
/// breath, so that the same seed gives the same line.
Samples Humanised(const Samples& voice, NoiseSource& noise);

}  // namespace sounds
