/*
 * Loads the confetti templates once in OnAwake and serves each spawn request from that list, using
 * the kind's number as the index.
 */
#include "utilities/ParticleManager.h"

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"

namespace TALVOR {

namespace {
constexpr const char* CONFETTI_FOLDER = "Confettis";
}

void ParticleManager::OnAwake() {
    Singleton<ParticleManager>::OnAwake();
    _allConfetti = engine::Resources::LoadAll(CONFETTI_FOLDER);
}

engine::GameObject* ParticleManager::SpawnConfetti(ParticleType particleType, const engine::Vector3& position,
                                                   const engine::Quaternion& rotation) {
    // A negative kind becomes a huge size_t, so the single upper-bound test rejects it too. Kind 2
    // needs at least three loaded templates; a null entry also ends in the error.
    const auto index = static_cast<size_t>(particleType);
    if (index < _allConfetti.size() && _allConfetti[index])
        return engine::Instantiate(*_allConfetti[index], position, rotation);
    engine::Log::Error(fmt::format("The Particle {} Prefab is not found. Please import the correct package.",
                                   ParticleTypeName(particleType)));
    return nullptr;
}

}  // namespace TALVOR
