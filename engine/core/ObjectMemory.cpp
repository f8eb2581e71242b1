#include "engine/core/internal/ObjectMemory.h"

#include <array>
#include <new>
#include <vector>

namespace engine::internal {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;  // the address checker sees each object's own allocation and its misuse
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGrain = 16;  // the size-class step, and the alignment every chunk keeps
constexpr std::size_t kLargest = 1024;  // larger objects are few; they take the general allocator
constexpr std::size_t kBlockBytes = 64 * 1024;
constexpr std::align_val_t kAlignment{kGrain};

class SizeClasses {
public:
    void* Take(std::size_t size) {
        std::vector<void*>& free = classes_[ClassOf(size)];
        if (free.empty()) Refill(free, (ClassOf(size) + 1) * kGrain);
        void* chunk = free.back();
        free.pop_back();
        return chunk;
    }

    void GiveBack(void* memory, std::size_t size) { classes_[ClassOf(size)].push_back(memory); }

private:
    static std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

    void Refill(std::vector<void*>& free, std::size_t chunkBytes) {
        auto* block = static_cast<std::byte*>(::operator new(kBlockBytes, kAlignment));
        blocks_.push_back(block);
        // Last first, so that the block is handed out from its start.
        for (std::size_t at = kBlockBytes / chunkBytes * chunkBytes; at >= chunkBytes; at -= chunkBytes)
            free.push_back(block + at - chunkBytes);
    }

    // Each class's free chunks are listed apart from the chunks themselves: taking one then reads
    // no memory that a load has not touched for a while, and a load takes thousands in a row.
    std::array<std::vector<void*>, kLargest / kGrain> classes_{};
    std::vector<std::byte*> blocks_;  // kept for the run: objects may outlive every engine
};

SizeClasses& Pool() {
    // Never destroyed: an object freed during the program's exit still has its list.
    static SizeClasses* pool = new SizeClasses();
    return *pool;
}

}  // namespace

void* TakeObjectMemory(std::size_t size) {
    if (!kPooled || size > kLargest) return ::operator new(size, kAlignment);
    return Pool().Take(size);
}

void GiveBackObjectMemory(void* memory, std::size_t size) noexcept {
    if (!memory) return;
    if (!kPooled || size > kLargest) return ::operator delete(memory, kAlignment);
    Pool().GiveBack(memory, size);
}

}  // namespace engine::internal
