/*
 * Builds each particle effect as a JSON object. Every effect function starts from a fresh System,
 * overrides the fields that differ and returns ToJson(), so no state passes between effects. An
 * untouched System emits nothing, because both its rate and its burst are zero. The looping
 * effects therefore set a rate and the others set a burst.
 */
#include "app/scenegen/Effects.h"

namespace scenegen::effect {

namespace {

// ToJson writes these two enums as their integer values, so renumbering an entry changes the
// generated files.
enum class ShapeType { Sphere = 0, Cone = 1 };
enum class Space { Local = 0, World = 1 };

// The ends are written in the order given and are not sorted, so callers pass the lower one first.
Json Range(float low, float high) { return Json::array({Round(low), Round(high)}); }

// The three Json fields take either a plain number or a Range pair. Particles simulate in world
// space unless an effect says otherwise, so those already emitted stay behind when their emitter
// moves.
struct System {
    float duration = 1;
    bool looping = false;
    bool playOnAwake = false;
    Json lifetime = 1, speed = 1, size = 0.2;
    Rgba colour;
    float gravity = 0;
    float rate = 0;
    int burst = 0;
    ShapeType shape = ShapeType::Sphere;
    float radius = 0.2f;
    float angle = 25;
    Space space = Space::World;
    bool destroyWhenDone = false;
    int maxParticles = 200;

    Json ToJson() const {
        // The scenegen:: prefix is needed: inside this member, a bare ToJson would find the member
        // itself and hide the colour overload. A burst of 0 becomes an empty list, while a burst
        // of 8 becomes one entry with count 8 at time 0. The angle is written for spheres too.
        Json j = {{"duration", Round(duration)},
                  {"looping", looping},
                  {"playOnAwake", playOnAwake},
                  {"startLifetime", lifetime},
                  {"startSpeed", speed},
                  {"startSize", size},
                  {"startColor", scenegen::ToJson(colour)},
                  {"gravityModifier", Round(gravity)},
                  {"rateOverTime", Round(rate)},
                  {"bursts", burst > 0 ? Json::array({{{"time", 0}, {"count", burst}}}) : Json::array()},
                  {"shape", {{"type", static_cast<int>(shape)}, {"radius", Round(radius)}, {"angle", Round(angle)}}},
                  {"simulationSpace", static_cast<int>(space)},
                  {"stopAction", destroyWhenDone ? 1 : 0},
                  {"maxParticles", maxParticles}};
        return j;
    }
};

}  // namespace

Json Sparkle() {
    System s;
    s.looping = s.playOnAwake = true;
    s.duration = 2;
    s.lifetime = Range(0.5f, 0.9f);
    s.speed = Range(0.2f, 0.5f);
    s.size = Range(0.05f, 0.12f);
    s.colour = Rgba::Hex("#fff6c8");
    s.rate = 7;
    s.radius = 0.4f;
    // Local space makes the glitter move with its ingredient.
    s.space = Space::Local;
    s.maxParticles = 12;
    // At 7 particles a second living at most 0.9 s, about 6 are alive at once, below the cap of
    // 12.
    return s.ToJson();
}

Json IngredientFlames() {
    System s;
    // It loops but leaves playOnAwake false, so the flames wait until they are played.
    s.looping = true;
    s.duration = 1;
    s.lifetime = Range(0.3f, 0.6f);
    s.speed = Range(0.6f, 1.2f);
    s.size = Range(0.1f, 0.22f);
    s.colour = Rgba::Hex("#ff7a1a");
    // Negative gravity makes the flames drift upwards.
    s.gravity = -0.15f;
    s.rate = 24;
    s.shape = ShapeType::Cone;
    s.radius = 0.22f;
    s.angle = 12;
    s.maxParticles = 30;
    return s.ToJson();
}

// The colour is left at its default here and in LossBurst.
Json PickupBurst() {
    System s;
    s.duration = 0.6f;
    s.lifetime = Range(0.35f, 0.6f);
    s.speed = Range(2.0f, 4.0f);
    s.size = Range(0.1f, 0.2f);
    s.gravity = 0.6f;
    s.burst = 8;
    s.radius = 0.15f;
    return s.ToJson();
}

Json LossBurst() {
    System s;
    s.duration = 0.7f;
    s.lifetime = Range(0.4f, 0.7f);
    s.speed = Range(2.5f, 5.0f);
    s.size = Range(0.12f, 0.24f);
    s.gravity = 1.2f;
    s.burst = 10;
    s.radius = 0.2f;
    return s.ToJson();
}

Json BiteCrumbs() {
    System s;
    s.duration = 0.5f;
    s.lifetime = Range(0.4f, 0.7f);
    s.speed = Range(1.5f, 3.0f);
    s.size = Range(0.08f, 0.16f);
    s.colour = Rgba::Hex("#f3c77a");
    s.gravity = 1.5f;
    s.burst = 12;
    s.radius = 0.3f;
    return s.ToJson();
}

Json BurpPuff() {
    System s;
    s.duration = 1;
    s.lifetime = Range(0.6f, 1.0f);
    s.speed = Range(0.8f, 1.6f);
    s.size = Range(0.3f, 0.6f);
    s.colour = Rgba::Hex("#fff3d6");
    s.gravity = -0.1f;
    s.burst = 14;
    s.shape = ShapeType::Cone;
    s.radius = 0.3f;
    s.angle = 30;
    return s.ToJson();
}

Json SlamSparks() {
    System s;
    s.duration = 0.4f;
    s.lifetime = Range(0.2f, 0.4f);
    s.speed = Range(2.0f, 4.0f);
    s.size = Range(0.06f, 0.12f);
    s.colour = Rgba::Hex("#fff1b0");
    s.gravity = 1.0f;
    s.burst = 10;
    s.radius = 0.3f;
    return s.ToJson();
}

Json StoveFlames() {
    System s;
    s.looping = s.playOnAwake = true;
    s.duration = 1;
    s.lifetime = Range(0.25f, 0.45f);
    s.speed = Range(1.2f, 2.0f);
    s.size = Range(0.18f, 0.3f);
    s.colour = Rgba::Hex("#4aa8ff");
    s.rate = 40;
    s.shape = ShapeType::Cone;
    s.radius = 0.7f;
    s.angle = 8;
    s.space = Space::Local;
    // 40 a second for at most 0.45 s keeps about 18 alive, so the cap leaves room; raise both
    // together.
    s.maxParticles = 40;
    return s.ToJson();
}

Json Confetti(const Rgba& colour, float spread, float speed, float gravity, bool destroyWhenDone) {
    System s;
    s.duration = 2.5f;
    s.playOnAwake = true;
    s.lifetime = Range(1.5f, 2.5f);
    // The slowest piece gets 60% of the given speed: a speed of 10 gives the range 6 to 10. A
    // negative speed would put the ends in the wrong order.
    s.speed = Range(speed * 0.6f, speed);
    s.size = Range(0.1f, 0.2f);
    s.colour = colour;
    s.gravity = gravity;
    s.burst = 16;
    s.shape = ShapeType::Cone;
    s.radius = 0.3f;
    s.angle = spread;
    s.destroyWhenDone = destroyWhenDone;
    return s.ToJson();
}

// A system holds a single start colour, so a mixed shower needs one Confetti per entry.
std::vector<Rgba> Rainbow() {
    return {Rgba::Hex("#ff4d4d"), Rgba::Hex("#ffa43a"), Rgba::Hex("#ffe14d"), Rgba::Hex("#5ad66b"),
            Rgba::Hex("#4ab8ff"), Rgba::Hex("#a46bff")};
}

}  // namespace scenegen::effect
