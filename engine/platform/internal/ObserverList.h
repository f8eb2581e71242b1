// ObserverList: the callbacks that watch a platform service (haptics, analytics) for traces.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine::internal {

template <class... Args>
class ObserverList {
public:
    using Observer = std::function<void(Args...)>;

    /// Returns an id for Remove.
    int Add(Observer observer) {
        entries_.emplace_back(++lastId_, std::move(observer));
        return lastId_;
    }
    void Remove(int id) {
        std::erase_if(entries_, [id](const auto& entry) { return entry.first == id; });
    }
    void Notify(const Args&... args) const {
        for (size_t i = 0; i < entries_.size(); ++i) entries_[i].second(args...);
    }

private:
    std::vector<std::pair<int, Observer>> entries_;
    int lastId_ = 0;
};

}  // namespace engine::internal
