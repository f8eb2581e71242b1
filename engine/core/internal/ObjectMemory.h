// The memory of scene objects, their components and the anchors of references to them. A level
// change frees thousands of them and makes as many again at once; taking each from a free list of
// its size class (fed by large blocks, kept for the run) replaces a general allocation and its
// bookkeeping by a pointer swap, and the new objects land in the memory the old ones just left.
// The scene's objects live on the game's one thread, so the lists take no lock.
#pragma once

#include <cstddef>

namespace engine::internal {

/// Memory for one object of `size` bytes, aligned for any scene type.
void* TakeObjectMemory(std::size_t size);
/// Returns memory taken with the same `size`.
void GiveBackObjectMemory(void* memory, std::size_t size) noexcept;

}  // namespace engine::internal
