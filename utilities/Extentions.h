// TALVOR::Extentions: arrays kept as plain, replaced-on-change arrays.
#pragma once

#include <vector>

namespace TALVOR {

struct Extentions {
    /// A new array one longer than `array`, holding its elements in order and `item` last.
    template <class T>
    static std::vector<T> Add(const std::vector<T>& array, const T& item) {
        std::vector<T> out;
        out.reserve(array.size() + 1);
        out.insert(out.end(), array.begin(), array.end());
        out.push_back(item);
        return out;
    }

    /// A new array holding, in order, the elements of `array` not equal to `item`.
    /// The caller guarantees that `item` occurs exactly once.
    template <class T>
    static std::vector<T> Remove(const std::vector<T>& array, const T& item) {
        std::vector<T> out;
        out.reserve(array.empty() ? 0 : array.size() - 1);
        for (const T& e : array)
            if (!(e == item)) out.push_back(e);
        return out;
    }
};

}  // namespace TALVOR
