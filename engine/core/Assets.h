// Assets: files of the content folder (sounds, pictures, meshes, materials, prefabs), loaded
// once per engine and shared. A facility makes its type loadable by specialising AssetLoader.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Assets;

/// Specialise with: static std::shared_ptr<T> Load(const std::filesystem::path& file, Assets& assets);
/// returning nullptr (after an error line) when the file cannot be used.
template <class T>
struct AssetLoader;

/// Base of every asset type: remembers the content path it was loaded from.
class Asset {
public:
    virtual ~Asset() = default;
    const std::string& assetPath() const { return assetPath_; }
    void SetAssetPath(std::string p) { assetPath_ = std::move(p); }

private:
    std::string assetPath_;
};

class Assets {
public:
    explicit Assets(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

    const std::filesystem::path& contentDir() const { return contentDir_; }
    std::filesystem::path Resolve(const std::string& path) const;

    /// The asset at `path` (relative to the content folder), loaded on first use; nullptr when it
    /// is missing or broken (an error line names the file).
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        const Key key{std::type_index(typeid(T)), path};
        auto it = cache_.find(key);
        if (it != cache_.end()) return std::static_pointer_cast<T>(it->second);
        std::shared_ptr<T> asset = AssetLoader<T>::Load(Resolve(path), *this);
        if constexpr (std::is_base_of_v<Asset, T>)
            if (asset) asset->SetAssetPath(path);
        cache_[key] = asset;
        loadOrder_.push_back(key);
        return asset;
    }
    void Clear() {
        cache_.clear();
        loadOrder_.clear();
    }
    /// How many paths have been asked for, for ForgetSince.
    size_t loadedCount() const { return loadOrder_.size(); }
    /// Forgets the paths first asked for after `loadedCount` was `mark`, as if they never had
    /// been: a build that is thrown away leaves no trace, not even of a file that could not be
    /// used (whose error line went with the build's other lines).
    void ForgetSince(size_t mark) {
        if (mark >= loadOrder_.size()) return;
        for (size_t i = mark; i < loadOrder_.size(); ++i) cache_.erase(loadOrder_[i]);
        loadOrder_.erase(loadOrder_.begin() + static_cast<std::ptrdiff_t>(mark), loadOrder_.end());
    }

private:
    using Key = std::pair<std::type_index, std::string>;
    std::filesystem::path contentDir_;
    std::map<Key, std::shared_ptr<void>> cache_;
    std::vector<Key> loadOrder_;  // the keys of cache_, in the order they were first asked for
};

}  // namespace engine
