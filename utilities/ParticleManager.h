// ParticleManager: the confetti service. It loads the effect templates of the resource folder
// "Confettis" once, at creation, and makes a copy of one of them by kind at a given place and
// orientation. The copy plays and removes itself as its template says; the manager keeps no
// reference to it.
#pragma once

#include "utilities/ParticleType.h"
#include "utilities/Singleton.h"

#include <memory>
#include <vector>

namespace engine {
class Prefab;
}

namespace TALVOR {

class ParticleManager : public Singleton<ParticleManager> {
    ENGINE_COMPONENT(ParticleManager, "TALVOR.ParticleManager", Singleton<ParticleManager>)
public:
    /// A copy of the kind's template at the world `position` and `rotation`, without a parent;
    /// nullptr (with an error line) when the folder holds no template for the kind.
    engine::GameObject* SpawnConfetti(ParticleType particleType, const engine::Vector3& position,
                                      const engine::Quaternion& rotation);

protected:
    void OnAwake() override;

private:
    /// Indexed by ParticleType; the folder lists the templates by file name, which puts the
    /// kinds' names in their numeric order.
    std::vector<std::shared_ptr<engine::Prefab>> _allConfetti;
};

}  // namespace TALVOR
