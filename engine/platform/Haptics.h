// Haptics: short vibration patterns by kind, with one switch for all of them. The state is
// engine-wide; requests made while the switch is off are dropped. Every pattern that plays
// is recorded and shown to observers, which is how tests and traces see it; a phone build
// hands the same requests to the device's pattern player.
#pragma once

#include "engine/core/Subsystem.h"
#include "engine/platform/internal/ObserverList.h"

#include <vector>

namespace engine {

enum class HapticType {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};

const char* HapticTypeName(HapticType type);

struct HapticRequest {
    HapticType type;
    double time;  ///< game seconds when it played
};

class HapticsSystem final : public Subsystem {
public:
    /// The current engine's haptics; nullptr, after one error line per engine, when it has none.
    static HapticsSystem* Current();

    bool active() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    /// Plays one pattern of `type` while active; does nothing otherwise.
    void Play(HapticType type);

    /// Every pattern played, in order.
    const std::vector<HapticRequest>& played() const { return played_; }
    /// Returns an id for RemoveObserver.
    int AddObserver(std::function<void(const HapticRequest&)> observer) { return observers_.Add(std::move(observer)); }
    void RemoveObserver(int id) { observers_.Remove(id); }

private:
    bool active_ = true;
    std::vector<HapticRequest> played_;
    internal::ObserverList<HapticRequest> observers_;
};

/// Static face of the current engine's HapticsSystem.
struct Haptics {
    static void Play(HapticType type);
    static void SetActive(bool active);
    /// False when the engine has no haptics.
    static bool active();
};

}  // namespace engine
