// Pushing a body that was moved through its transform back out of the solid volumes it was put
// into. The solver alone would only ease it out over several steps, and meanwhile the next move
// would push it further in.
#pragma once

class btDiscreteDynamicsWorld;
class btRigidBody;
class btVector3;

namespace engine::internal {

/// Moves `body` out of the fixed and kinematic solids it overlaps, along `freeAxes` (1 per free
/// world axis, 0 per frozen one) only.
void PushOutOfSolids(btDiscreteDynamicsWorld& world, btRigidBody& body, const btVector3& freeAxes);

}  // namespace engine::internal
