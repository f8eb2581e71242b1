#include "engine/core/internal/ObjectMemory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

using engine::internal::GiveBackObjectMemory;
using engine::internal::TakeObjectMemory;

namespace {

struct Taken {
    void* memory;
    std::size_t size;
    unsigned char fill;
};

/// Takes `count` pieces of each size, each filled with its own byte.
std::vector<Taken> TakeAndFill(const std::vector<std::size_t>& sizes, int count) {
    std::vector<Taken> taken;
    for (int i = 0; i < count; ++i)
        for (std::size_t size : sizes) {
            const auto fill = static_cast<unsigned char>(taken.size() % 251 + 1);
            void* memory = TakeObjectMemory(size);
            std::memset(memory, fill, size);
            taken.push_back({memory, size, fill});
        }
    return taken;
}

bool HoldsItsFill(const Taken& t) {
    const auto* bytes = static_cast<const unsigned char*>(t.memory);
    for (std::size_t i = 0; i < t.size; ++i)
        if (bytes[i] != t.fill) return false;
    return true;
}

}  // namespace

TEST(ObjectMemory, PiecesOfEverySizeAreAlignedAndNeverShared) {
    // Sizes on and beside each step of the size classes, the largest pooled and beyond it;
    // taken in thousands, more than one block of each class holds.
    const std::vector<std::size_t> sizes = {1, 8, 15, 16, 17, 31, 32, 33, 100, 250, 1000, 1023, 1024, 1025, 4096};
    std::vector<Taken> first = TakeAndFill(sizes, 300);
    // Every other piece back, then as many again, which land in the memory just given back.
    std::vector<Taken> kept;
    for (size_t i = 0; i < first.size(); ++i) {
        if (i % 2) GiveBackObjectMemory(first[i].memory, first[i].size);
        else kept.push_back(first[i]);
    }
    const std::vector<Taken> second = TakeAndFill(sizes, 150);
    kept.insert(kept.end(), second.begin(), second.end());
    for (const Taken& t : kept) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(t.memory) % alignof(std::max_align_t), 0u) << t.size << " bytes";
        EXPECT_TRUE(HoldsItsFill(t)) << t.size << " bytes: another piece was written over it";
    }
    for (const Taken& t : kept) GiveBackObjectMemory(t.memory, t.size);
}
