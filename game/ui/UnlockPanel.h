// When the unlock panel shows: completing a level while the level counter is at most this shows
// the ingredient that level unlocks; after it the continue button goes straight on. The generator
// writes a kind for each of these levels and the checker holds the scene to it.
#pragma once

inline constexpr int kLastLevelWithUnlock = 7;
