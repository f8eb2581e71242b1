/*
 * Records each pattern played while the switch is on and tells the observers; the static face
 * forwards to the current engine's system, or does nothing without one.
 */
#include "engine/platform/Haptics.h"

#include "engine/core/internal/SubsystemLookup.h"

namespace engine {

const char* HapticTypeName(HapticType type) {
    switch (type) {
        case HapticType::Selection: return "Selection";
        case HapticType::Success: return "Success";
        case HapticType::Warning: return "Warning";
        case HapticType::Failure: return "Failure";
        case HapticType::LightImpact: return "LightImpact";
        case HapticType::MediumImpact: return "MediumImpact";
        case HapticType::HeavyImpact: return "HeavyImpact";
        case HapticType::RigidImpact: return "RigidImpact";
        case HapticType::SoftImpact: return "SoftImpact";
    }
    // Reached only by a value outside the enumerators, for example one cast from an integer.
    return "Unknown";
}

HapticsSystem* HapticsSystem::Current() {
    return internal::FindSubsystemOrReport<HapticsSystem>(
        "Haptics was asked for, but the engine does not have it; the request is ignored");
}

void HapticsSystem::Play(HapticType type) {
    // A request made while inactive is neither recorded nor announced, and switching back on does
    // not replay it.
    if (!active_) return;
    const HapticRequest request{type, Engine::Current().time().time};
    // Stored before observers are told, so one that reads played() finds this request last. They
    // get the local copy, which stays valid even if an observer plays another pattern and the
    // vector reallocates.
    played_.push_back(request);
    observers_.Notify(request);
}

void Haptics::Play(HapticType type) {
    if (HapticsSystem* system = HapticsSystem::Current()) system->Play(type);
}

void Haptics::SetActive(bool active) {
    if (HapticsSystem* system = HapticsSystem::Current()) system->SetActive(active);
}

bool Haptics::active() {
    HapticsSystem* system = HapticsSystem::Current();
    return system && system->active();
}

}  // namespace engine
