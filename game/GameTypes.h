// Registers the game's component types so that scene files can name them.
#pragma once

namespace game {
void RegisterGameTypes();
}
