/*
 * Turns a confetti kind into text for messages, by a switch over the named kinds.
 */
#include "utilities/ParticleType.h"

namespace TALVOR {

std::string ParticleTypeName(ParticleType type) {
    switch (type) {
        case ParticleType::ConfettiBlastRainbow: return "ConfettiBlastRainbow";
        case ParticleType::ConfettiDirectionalRainbow: return "ConfettiDirectionalRainbow";
        case ParticleType::ConfettiShowerRainbow: return "ConfettiShowerRainbow";
    }
    // Reached for a number cast to the enum without a matching kind: 7 gives "7".
    return std::to_string(static_cast<int32_t>(type));
}

}  // namespace TALVOR
