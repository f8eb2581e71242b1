#include "engine/particles/internal/ShapeSampler.h"

#include <cmath>

namespace engine::internal {

namespace {

constexpr float TWO_PI = 6.28318530718f;

Vector3 RandomDirection(Random& random) {
    // Uniform on the sphere: uniform height and uniform angle around the vertical.
    const float z = random.Range(-1.0f, 1.0f);
    const float around = random.Range(0.0f, TWO_PI);
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(around), ring * std::sin(around), z};
}

EmissionPoint SampleSphere(const ParticleShape& shape, Random& random) {
    const Vector3 direction = RandomDirection(random);
    // The cube root spreads the starting points evenly through the ball's volume.
    const float distance = shape.radius * std::cbrt(random.Value());
    return {direction * distance, direction};
}

EmissionPoint SampleCone(const ParticleShape& shape, Random& random) {
    const float fromCentre = std::sqrt(random.Value());  // 0..1, evenly over the disc
    const float around = random.Range(0.0f, TWO_PI);
    const Vector3 radial{std::cos(around), std::sin(around), 0};
    // Particles lean out in proportion to how far from the axis they start, as a cone opens.
    const float tilt = glm::radians(shape.angle) * (shape.radius > 0 ? fromCentre : random.Value());
    const Vector3 direction = radial * std::sin(tilt) + Vectors::Forward * std::cos(tilt);
    return {radial * (shape.radius * fromCentre), direction};
}

}  // namespace

EmissionPoint SampleShape(const ParticleShape& shape, Random& random) {
    return shape.type == ParticleShapeType::Sphere ? SampleSphere(shape, random) : SampleCone(shape, random);
}

}  // namespace engine::internal
