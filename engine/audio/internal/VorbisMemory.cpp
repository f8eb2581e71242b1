/*
 * Sends the decoder's allocations to the VorbisMemory of the innermost scope on this thread, which
 * records the size of each block to enforce the budget and free leftovers. A scope restores the
 * previous target when it ends, so scopes can nest.
 */
#include "engine/audio/internal/VorbisMemory.h"

#include <cstdlib>

namespace engine::internal {

namespace {

// A stream's setup (codebooks, windows, buffers) takes well under a megabyte for ordinary files.
constexpr size_t STREAM_BUDGET_BYTES = size_t(32) << 20;

thread_local VorbisMemory* scopeMemory = nullptr;

}  // namespace

VorbisMemory::~VorbisMemory() {
    for (const auto& [block, bytes] : blocks_) std::free(block);
}

void* VorbisMemory::Allocate(size_t bytes) {
    // used_ never exceeds the budget, so this subtraction cannot wrap, while used_ + bytes could
    // for a huge request.
    if (bytes > STREAM_BUDGET_BYTES - used_) return nullptr;
    void* block = std::malloc(bytes);
    if (block == nullptr) return nullptr;
    blocks_.emplace(block, bytes);
    used_ += bytes;
    return block;
}

void VorbisMemory::Release(void* block) {
    const auto found = blocks_.find(block);
    if (found == blocks_.end()) return;
    used_ -= found->second;
    blocks_.erase(found);
    std::free(block);
}

VorbisMemoryScope::VorbisMemoryScope(VorbisMemory& memory) : previous_(scopeMemory) { scopeMemory = &memory; }

VorbisMemoryScope::~VorbisMemoryScope() { scopeMemory = previous_; }

void* VorbisAllocate(size_t bytes) { return scopeMemory != nullptr ? scopeMemory->Allocate(bytes) : nullptr; }

void VorbisRelease(void* block) {
    if (scopeMemory != nullptr) scopeMemory->Release(block);
}

}  // namespace engine::internal
