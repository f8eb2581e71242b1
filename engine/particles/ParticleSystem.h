// ParticleSystem: a CPU particle effect on a scene object. Playing starts a cycle of `duration`
// seconds in which bursts and a steady rate emit particles from the shape; each particle flies
// with its start speed under gravity until its lifetime is over. Play and Stop act on the
// systems nested below too, so an effect made of several systems is driven through its first.
// The simulation runs after every per-frame step (LateUpdate) on scaled time, drawing its
// randomness from the engine's seeded generator; the renderer draws the live particles as
// camera-facing quads. The object's position and rotation place the shape; its scale does not.
#pragma once

#include "engine/core/Component.h"
#include "engine/particles/RandomRange.h"

#include <vector>

namespace engine {

enum class ParticleShapeType {
    Sphere = 0,  ///< from inside a ball of `radius`, flying outwards
    Cone = 1,    ///< from a disc of `radius` across the local z axis, flying along +z spread by `angle`
};

enum class ParticleSimulationSpace {
    Local = 0,  ///< particles move with the system's object
    World = 1,  ///< particles stay where they were emitted
};

enum class ParticleStopAction {
    None = 0,
    Destroy = 1,  ///< the object destroys itself once it and every system below it are done
};

struct ParticleShape {
    ENGINE_RECORD(ParticleShape, "ParticleShape");
    ParticleShapeType type = ParticleShapeType::Cone;
    float radius = 1;   ///< metres
    float angle = 25;   ///< degrees from the cone's axis at its rim
};

/// `count` particles at once, `time` seconds into each cycle.
struct ParticleBurst {
    ENGINE_RECORD(ParticleBurst, "ParticleBurst");
    float time = 0;
    int count = 30;
};

/// One live particle; position and velocity are in the system's simulation space.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color color;
    float size = 1;
    float age = 0;       ///< seconds since emission
    float lifetime = 1;  ///< seconds it lives in all
};

class ParticleSystem final : public Component {
    ENGINE_COMPONENT(ParticleSystem, "ParticleSystem", Component)
public:
    static void Reflect(TypeBuilder& t);

    /// A handle on the main settings of one system; it stays usable while the system lives
    /// and does nothing once the system is gone.
    class MainModule {
    public:
        MainModule() = default;
        explicit MainModule(ParticleSystem* system) : system_(system) {}
        /// The colour of particles emitted from now on.
        void SetStartColor(const Color& color);
        Color startColor() const;
        explicit operator bool() const { return static_cast<bool>(system_); }

    private:
        Ref<ParticleSystem> system_;
    };

    MainModule main() { return MainModule(this); }

    // Settings, set in the scene.
    /// Seconds of one cycle.
    float duration = 5;
    /// Starts a new cycle after each one, until stopped.
    bool looping = true;
    /// Plays each time the object becomes active.
    bool playOnAwake = true;
    /// Seconds.
    RandomRange startLifetime = 5;
    /// Metres per second along the shape's direction.
    RandomRange startSpeed = 5;
    /// Metres across.
    RandomRange startSize = 1;
    Color startColor = Color::White();
    /// Multiple of the world's gravity of 9.81 m/s² downwards.
    float gravityModifier = 0;
    /// Particles per second while a cycle runs.
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    ParticleStopAction stopAction = ParticleStopAction::None;
    /// Emission pauses while this many particles live.
    int maxParticles = 1000;

    /// Starts this system and the active systems below it; a system still emitting goes on.
    void Play();
    /// Stops emission here and below; live particles finish their lives.
    void Stop();
    /// True from Play until Stop, or until a non-looping cycle has ended and its particles are gone.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    /// Seconds into the current cycle.
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }
    size_t particleCount() const { return particles_.size(); }
    /// A particle's position in the world.
    Vector3 WorldPosition(const Particle& particle) const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void PlaySelf();
    void StopSelf();
    void Simulate(float dt);
    void Age(float dt);
    void Emit(float dt);
    int SteadyCountUpTo(float cycleTime) const;
    void EmitBurstsUpTo(float cycleTime);
    void EmitParticles(int count);
    void FinishIfDone();
    bool DoneWithChildren() const;

    bool playing_ = false;
    bool emitting_ = false;
    bool stopActionDue_ = false;  // from Play until this system and those below are done
    float time_ = 0;
    std::vector<bool> burstFired_;
    std::vector<Particle> particles_;
};

/// Makes ParticleSystem loadable from scene files.
void RegisterParticleTypes();

}  // namespace engine
