/*
 * Registers the light's colour and intensity for reflection and takes its direction from the
 * object's transform.
 */
#include "engine/render/Light.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/core/Transform.h"

namespace engine {

void Light::Reflect(TypeBuilder& t) { t.Field("color", &Light::color).Field("intensity", &Light::intensity); }

Vector3 Light::direction() const { return transform().forward(); }

}  // namespace engine
