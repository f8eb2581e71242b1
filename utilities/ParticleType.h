// ParticleType: the confetti kinds of ParticleManager. A kind's number is its index into the
// templates loaded from the resource folder "Confettis".
#pragma once

#include <cstdint>
#include <string>

namespace TALVOR {

enum class ParticleType : int32_t {
    ConfettiBlastRainbow = 0,
    ConfettiDirectionalRainbow = 1,
    ConfettiShowerRainbow = 2,
};

/// The kind's name as written in code, such as "ConfettiShowerRainbow"; its number for other values.
std::string ParticleTypeName(ParticleType type);

}  // namespace TALVOR
