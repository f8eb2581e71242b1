/*
 * Simulates particles on the CPU, one step per LateUpdate. Play and Stop walk the object's subtree
 * and switch each system's own state, and Simulate then ages the live particles, emits new ones
 * and checks for the end, in that order. Emission is worked out from the position in the cycle,
 * time_, with burstFired_ recording which bursts the cycle has used. The stop action stays due
 * after emission ends, until this system and the active ones below have no particles left.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/particles/internal/ShapeSampler.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {

void FieldTraits<RandomRange>::Read(const Json& j, RandomRange& v, LoadContext& ctx) {
    if (j.is_number()) {
        float value = 0;
        FieldTraits<float>::Read(j, value, ctx);
        v = RandomRange(value);
        return;
    }
    float pair[2];
    // If the pair cannot be read, v keeps the value it had.
    if (internal::ReadFloats(j, pair, 2, ctx)) v = RandomRange(pair[0], pair[1]);
}

void ParticleShape::Reflect(TypeBuilder& t) {
    t.Field("type", &ParticleShape::type);
    t.Field("radius", &ParticleShape::radius);
    t.Field("angle", &ParticleShape::angle);
}

void ParticleBurst::Reflect(TypeBuilder& t) {
    t.Field("time", &ParticleBurst::time);
    t.Field("count", &ParticleBurst::count);
}

namespace {

constexpr float GRAVITY = 9.81f;
// A cycle shorter than this would make a looping system spin through cycles within one step.
constexpr float MINIMUM_DURATION = 0.05f;

/// Every particle system on `go` and below it, depth first.
void ForEachSystemBelow(GameObject& go, const std::function<void(ParticleSystem&)>& fn) {
    for (ParticleSystem* system : go.GetComponents<ParticleSystem>()) fn(*system);
    for (Transform* child : go.transform().children()) ForEachSystemBelow(child->gameObject(), fn);
}

}  // namespace

// Only settings are registered as fields; running state such as time_ and the live particles is
// left out.
void ParticleSystem::Reflect(TypeBuilder& t) {
    t.Field("duration", &ParticleSystem::duration);
    t.Field("looping", &ParticleSystem::looping);
    t.Field("playOnAwake", &ParticleSystem::playOnAwake);
    t.Field("startLifetime", &ParticleSystem::startLifetime);
    t.Field("startSpeed", &ParticleSystem::startSpeed);
    t.Field("startSize", &ParticleSystem::startSize);
    t.Field("startColor", &ParticleSystem::startColor);
    t.Field("gravityModifier", &ParticleSystem::gravityModifier);
    t.Field("rateOverTime", &ParticleSystem::rateOverTime);
    t.Field("bursts", &ParticleSystem::bursts);
    t.Field("shape", &ParticleSystem::shape);
    t.Field("simulationSpace", &ParticleSystem::simulationSpace);
    t.Field("stopAction", &ParticleSystem::stopAction);
    t.Field("maxParticles", &ParticleSystem::maxParticles);
    t.Method("Play", &ParticleSystem::Play);
    t.Method("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::MainModule::SetStartColor(const Color& color) {
    if (ParticleSystem* system = system_.Get()) system->startColor = color;
}

Color ParticleSystem::MainModule::startColor() const {
    ParticleSystem* system = system_.Get();
    // Once the system is gone, the answer is white, which is also a new system's default.
    return system ? system->startColor : Color::White();
}

// ---- playing ----

void ParticleSystem::Play() {
    ForEachSystemBelow(gameObject(), [](ParticleSystem& system) {
        if (system.isActiveAndEnabled()) system.PlaySelf();
    });
}

void ParticleSystem::Stop() {
    // Unlike Play, this does not check for active systems.
    ForEachSystemBelow(gameObject(), [](ParticleSystem& system) { system.StopSelf(); });
}

void ParticleSystem::PlaySelf() {
    // A system still emitting keeps its place in the cycle. One that has only live particles left
    // starts a new cycle and keeps those particles.
    if (emitting_) return;
    playing_ = true;
    emitting_ = true;
    stopActionDue_ = true;
    time_ = 0;
    burstFired_.assign(bursts.size(), false);
}

// Leaves stopActionDue_ set, so Simulate goes on until the last particles die and the stop action
// can still run.
void ParticleSystem::StopSelf() {
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    StopSelf();
    // Cleared so that disabling the object does not count as finishing, which could otherwise
    // destroy it later.
    stopActionDue_ = false;
    particles_.clear();
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
    if (simulationSpace == ParticleSimulationSpace::World) return particle.position;
    return transform().position() + transform().rotation() * particle.position;
}

// ---- simulation ----

void ParticleSystem::LateUpdate() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
    // A due stop action keeps the steps coming even with no particles here, because systems below
    // may still be busy.
    if (!playing_ && particles_.empty() && !stopActionDue_) return;
    // Ageing comes before emission, so new particles spend their first step unmoved at their
    // starting point with age 0.
    Age(dt);
    if (emitting_) Emit(dt);
    FinishIfDone();
}

void ParticleSystem::Age(float dt) {
    std::erase_if(particles_, [dt](Particle& p) {
        p.age += dt;
        return p.age >= p.lifetime;
    });
    Vector3 gravity{0, -GRAVITY * gravityModifier, 0};
    // Local velocities are turned by the object's rotation when shown, so gravity is turned the
    // opposite way first to keep pointing down in the world.
    if (simulationSpace == ParticleSimulationSpace::Local) gravity = glm::inverse(transform().rotation()) * gravity;
    for (Particle& p : particles_) {
        // Velocity is updated before position: from rest, with gravityModifier 1 and dt 0.1, it
        // becomes -0.981 and the particle drops 0.0981 in the same step.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
}

// Splits the step at cycle ends. With duration 1, rate 10, looping, time_ 0.9 and dt 0.3, the
// first pass emits 10 - 9 = 1 particle up to 1.0, then the second starts at 0 and emits 2 up to
// 0.2, where time_ is left.
void ParticleSystem::Emit(float dt) {
    const float length = std::max(duration, MINIMUM_DURATION);
    float from = time_;
    float to = time_ + dt;
    for (;;) {
        const float cycleEnd = std::min(to, length);
        // Bursts go before the steady particles, so they get first claim on the room under
        // maxParticles. A burst timed later than the cycle's length is never reached.
        EmitBurstsUpTo(cycleEnd);
        EmitParticles(SteadyCountUpTo(cycleEnd) - SteadyCountUpTo(from));
        if (to < length) {
            time_ = to;
            return;
        }
        if (!looping) {
            time_ = length;
            emitting_ = false;
            return;
        }
        from = 0;
        to -= length;
        // Each new cycle may fire its bursts again, including those at time 0.
        burstFired_.assign(bursts.size(), false);
    }
}

int ParticleSystem::SteadyCountUpTo(float cycleTime) const {
    // Counted from the cycle's start, so that a whole cycle emits rate × duration particles
    // however the steps divide it; the small allowance absorbs the rounding of summed steps.
    return static_cast<int>(std::floor(rateOverTime * cycleTime + 1e-3f));
}

void ParticleSystem::EmitBurstsUpTo(float cycleTime) {
    // The list of bursts can change size after Play; added ones start as not fired, and the
    // indexing below stays in range.
    burstFired_.resize(bursts.size(), false);
    for (size_t i = 0; i < bursts.size(); ++i) {
        if (burstFired_[i] || bursts[i].time > cycleTime) continue;
        burstFired_[i] = true;
        EmitParticles(bursts[i].count);
    }
}

void ParticleSystem::EmitParticles(int count) {
    // Particles over the limit are dropped, not postponed: with 990 alive and a limit of 1000, a
    // burst of 30 gives 10.
    count = std::min(count, maxParticles - static_cast<int>(particles_.size()));
    if (count <= 0) return;
    Random& random = Engine::Current().random();
    const bool world = simulationSpace == ParticleSimulationSpace::World;
    const Quaternion rotation = transform().rotation();
    const Vector3 origin = transform().position();
    for (int i = 0; i < count; ++i) {
        // The order of the draws, shape, speed, size, then lifetime, decides what a given seed
        // produces, so reordering them changes seeded runs.
        const internal::EmissionPoint point = internal::SampleShape(shape, random);
        Particle p;
        // In world space the object's pose is applied once, here; in local space WorldPosition
        // applies it each time it is asked.
        p.position = world ? origin + rotation * point.position : point.position;
        p.velocity = (world ? rotation * point.direction : point.direction) * startSpeed.Pick(random);
        p.color = startColor;
        p.size = startSize.Pick(random);
        p.lifetime = startLifetime.Pick(random);
        particles_.push_back(p);
    }
}

void ParticleSystem::FinishIfDone() {
    if (emitting_ || !particles_.empty()) return;
    playing_ = false;
    // While a system below is busy the action stays due and is tried again next step. Clearing the
    // flag afterwards makes it run once per Play.
    if (!stopActionDue_ || !DoneWithChildren()) return;
    stopActionDue_ = false;
    if (stopAction == ParticleStopAction::Destroy) Destroy(&gameObject());
}

bool ParticleSystem::DoneWithChildren() const {
    bool done = true;
    ForEachSystemBelow(gameObject(), [&done](ParticleSystem& system) {
        // Inactive systems are passed over, so they cannot hold up the stop action.
        if (system.isActiveAndEnabled() && (system.emitting_ || !system.particles_.empty())) done = false;
    });
    return done;
}

void RegisterParticleTypes() { RegisterTypes<ParticleSystem>(); }

}  // namespace engine
