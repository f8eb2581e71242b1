// Stored settings: integer values by string key, kept in one JSON file in the data folder.
// A save writes a new file, flushes it and renames it over the old one, so a crash mid-save
// leaves the old values. An unreadable file is kept aside, reported, and the defaults apply.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace engine {

class PlayerPrefsStore {
public:
    /// Reads `file` if it exists.
    explicit PlayerPrefsStore(std::filesystem::path file);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    /// Writes the values out now; false (with an error line) when the file cannot be written.
    bool Save();
    bool dirty() const { return dirty_; }
    const std::filesystem::path& file() const { return file_; }
    const std::map<std::string, int>& values() const { return values_; }

private:
    void Read();
    std::filesystem::path file_;
    std::map<std::string, int> values_;
    bool dirty_ = false;
};

/// Static face on the current engine's stored settings.
struct PlayerPrefs {
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void Save();
};

/// The data folder: the given one, else $XDG_DATA_HOME/brochette, else ~/.local/share/brochette.
std::filesystem::path DefaultDataDir();

}  // namespace engine
