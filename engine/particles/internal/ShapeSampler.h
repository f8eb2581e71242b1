// Where a new particle starts and which way it flies, in the system's own frame.
#pragma once

#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"

namespace engine::internal {

struct EmissionPoint {
    Vector3 position;
    Vector3 direction;  ///< unit length
};

EmissionPoint SampleShape(const ParticleShape& shape, Random& random);

}  // namespace engine::internal
