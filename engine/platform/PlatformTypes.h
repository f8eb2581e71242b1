// The component types of engine/platform that scene files can name.
#pragma once

namespace engine {

/// Registers AttributionHost.
void RegisterPlatformTypes();

}  // namespace engine
