// VorbisMemory: the heap blocks stb_vorbis takes for one stream. The decoder trusts the sizes a
// damaged header claims and, when it refuses a file part way through its setup, loses some of what
// it took; here a stream's requests beyond a budget are refused (the decoder then reports that it
// is out of memory) and whatever it still holds is freed with the stream.
#pragma once

#include <cstddef>
#include <unordered_map>

namespace engine::internal {

class VorbisMemory {
public:
    VorbisMemory() = default;
    ~VorbisMemory();
    VorbisMemory(const VorbisMemory&) = delete;
    VorbisMemory& operator=(const VorbisMemory&) = delete;

    /// nullptr when the block would take the stream past its budget.
    void* Allocate(size_t bytes);
    /// Blocks this stream did not take (nullptr among them) are left alone.
    void Release(void* block);

private:
    std::unordered_map<void*, size_t> blocks_;
    size_t used_ = 0;
};

/// While one lives, the decoder's allocations on this thread go to `memory`.
class VorbisMemoryScope {
public:
    explicit VorbisMemoryScope(VorbisMemory& memory);
    ~VorbisMemoryScope();
    VorbisMemoryScope(const VorbisMemoryScope&) = delete;
    VorbisMemoryScope& operator=(const VorbisMemoryScope&) = delete;

private:
    VorbisMemory* previous_;
};

/// The decoder's malloc and free: the memory of the scope in force, nothing outside one.
void* VorbisAllocate(size_t bytes);
void VorbisRelease(void* block);

}  // namespace engine::internal
