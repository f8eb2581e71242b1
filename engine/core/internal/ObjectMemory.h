// The memory of scene objects, their components and the anchors of references to them. A level
// change frees thousands of them and makes as many again at once; taking each from a free list of
// its size class (fed by large blocks, kept for the run) replaces a general allocation and its
// bookkeeping by taking the last of a list, and the new objects land in the memory the old ones just left.
// The scene's objects live on the game's one thread, so the lists take no lock.
#pragma once

#include <cstddef>
#include <vector>

namespace engine::internal {

/// Memory for one object of `size` bytes, aligned for any scene type.
void* TakeObjectMemory(std::size_t size);
/// Returns memory taken with the same `size`.
void GiveBackObjectMemory(void* memory, std::size_t size) noexcept;

/// The same free lists for the short lists each object keeps (its components, its children),
/// which a load makes and frees by the thousand too.
template <class T>
struct ObjectAllocator {
    using value_type = T;
    ObjectAllocator() = default;
    template <class U>
    ObjectAllocator(const ObjectAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(TakeObjectMemory(n * sizeof(T))); }
    void deallocate(T* memory, std::size_t n) noexcept { GiveBackObjectMemory(memory, n * sizeof(T)); }
    friend bool operator==(const ObjectAllocator&, const ObjectAllocator&) { return true; }
};
template <class T>
using ObjectList = std::vector<T, ObjectAllocator<T>>;

}  // namespace engine::internal
