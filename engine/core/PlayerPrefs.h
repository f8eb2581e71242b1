// Stored settings: integer values by string key, kept in one JSON file in the data folder.
// A save writes a new file, flushes it, syncs it to the disk and renames it over the old one,
// so a crash or a kill at any moment leaves either the old values or the new ones.
// Saves are asked for at the moments a player expects progress kept (RequestSave) and the
// engine writes once at the end of the frame, only when something changed.
// A file that parses but is not a settings file is corrupt: it is kept aside, reported, and the
// defaults apply. A file that cannot be read now (not a regular file, no permission, too large)
// is not corrupt: it is reported, the defaults apply, and it is left as it is, never written
// over in this run. A stored number beyond the 32-bit range is refused, that key only.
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
    /// Writes the values out now; false (with an error line) when the file cannot be written,
    /// and false without writing when the file found at start could not be read.
    bool Save();
    /// Writes the values out when they changed since the last write.
    void SaveIfChanged();
    /// Asks for SaveIfChanged at the next SaveIfRequested (the engine's end of frame).
    void RequestSave() { saveRequested_ = true; }
    /// Honours a pending RequestSave: several requests in one frame make one write at most.
    void SaveIfRequested();

    bool dirty() const { return dirty_; }
    /// How many times the file was written by this store.
    int writes() const { return writes_; }
    const std::filesystem::path& file() const { return file_; }
    const std::map<std::string, int>& values() const { return values_; }

private:
    void Read();
    void TakeValues(const std::string& text);
    void KeepAside();
    void LeaveInPlace(const std::string& reason);

    std::filesystem::path file_;
    std::map<std::string, int> values_;
    bool dirty_ = false;
    bool saveRequested_ = false;
    /// The file found at start could not be read: it is kept as it is for the rest of the run.
    bool leftInPlace_ = false;
    int writes_ = 0;
};

/// Static face on the current engine's stored settings.
struct PlayerPrefs {
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    /// Writes the values out now.
    static void Save();
    /// Writes the values out at the end of this frame, when they changed.
    static void RequestSave();
};

/// The data folder: the given one, else $XDG_DATA_HOME/brochette, else ~/.local/share/brochette.
std::filesystem::path DefaultDataDir();

}  // namespace engine
