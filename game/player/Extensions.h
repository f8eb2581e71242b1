// Extensions: the game's array helpers.
#pragma once

#include <vector>

struct Extensions {
    /// Index of the first element equal to `item` (for references: the same object), or -1.
    template <class T>
    static int findIndex(const std::vector<T>& array, const T& item) {
        for (size_t i = 0; i < array.size(); ++i)
            if (array[i] == item) return static_cast<int>(i);
        return -1;
    }
};
