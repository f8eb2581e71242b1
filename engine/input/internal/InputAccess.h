// How the input facility's components and static face reach the current engine's InputSystem.
#pragma once

namespace engine {
class InputSystem;
}

namespace engine::internal {

/// The current engine's InputSystem; without one, an error line (once per engine) and nullptr.
InputSystem* FindInputSystem();

}  // namespace engine::internal
