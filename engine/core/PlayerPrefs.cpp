/*
 * Loads integer settings from one JSON file when a store is constructed, keeps them in a map and
 * writes the map back whole. The first read has four outcomes: no file leaves the map empty, a
 * good file fills it, text that is not a flat object of numbers is renamed aside, and a file that
 * cannot be read sets a flag that makes Save refuse. Setters touch only the map and the dirty
 * flag, and a save request passes through SaveIfRequested and SaveIfChanged before it reaches
 * Save. The static PlayerPrefs functions forward to the current engine's store.
 */
#include "engine/core/PlayerPrefs.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

// Far beyond any settings file the game writes; a larger file is not read at all.
constexpr off_t kLargestSettingsFile = 1 << 20;

std::string Reason(int error) { return std::generic_category().message(error); }

/// Why a file of this kind is not read as settings; empty for a regular file.
std::string NotRegularReason(mode_t mode) {
    if (S_ISREG(mode)) return "";
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device";
    if (S_ISSOCK(mode)) return "it is a socket";
    return "it is not a regular file";
}

std::string TooLargeReason() { return fmt::format("it is larger than {} bytes", kLargestSettingsFile); }

struct FileRead {
    enum class Outcome { Missing, Read, Unreadable } outcome = Outcome::Missing;
    std::string text;
    /// Why it could not be read (Unreadable).
    std::string problem;
};

FileRead Unreadable(std::string problem) { return {FileRead::Outcome::Unreadable, {}, std::move(problem)}; }

/// Reads a regular file whole. Looks before it opens and opens without blocking, so that a pipe
/// or a device in the file's place is never waited on or read without end.
FileRead ReadRegularFile(const std::filesystem::path& file) {
    struct stat info {};
    // ENOTDIR means that a parent in the path is not a folder, so no file can exist there; like
    // ENOENT it counts as missing, which leaves saving allowed. Any other error, such as EACCES,
    // makes the file unreadable and so blocks saving.
    if (::stat(file.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileRead{} : Unreadable(Reason(errno));
    if (std::string why = NotRegularReason(info.st_mode); !why.empty()) return Unreadable(why);
    if (info.st_size > kLargestSettingsFile) return Unreadable(TooLargeReason());
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Unreadable(Reason(errno));
    FileRead result{FileRead::Outcome::Read, {}, {}};
    // The file may have been swapped between the look and the open.
    if (::fstat(fd, &info) != 0) result = Unreadable(Reason(errno));
    else if (std::string why = NotRegularReason(info.st_mode); !why.empty()) result = Unreadable(why);
    char buffer[8192];
    // The size is counted again here because the file may grow after the look: 1048576 bytes are
    // accepted, one more is refused. Assigning an Unreadable result also drops the text read so
    // far. A failed check above skips the loop but still reaches the close.
    while (result.outcome == FileRead::Outcome::Read) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) result = Unreadable(Reason(errno));
        else if (n == 0) break;
        else if (result.text.size() + static_cast<size_t>(n) > static_cast<size_t>(kLargestSettingsFile))
            result = Unreadable(TooLargeReason());
        else result.text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return result;
}

/// The stored number as a 32-bit integer; none when it is fractional or beyond the range.
std::optional<int> AsInt(const nlohmann::json& value) {
    // The unsigned test must come first, because the library's is_number_integer is true for
    // unsigned values too. 2147483647 is taken and 2147483648 refused; -2147483648 passes through
    // the signed branch. A number written as 3.0 is held as floating point and is refused.
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v <= static_cast<uint64_t>(INT_MAX)) return static_cast<int>(v);
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<int64_t>();
        if (v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
    }
    return std::nullopt;
}

// A single write may take only part of the text, so each round continues from `done`. On failure
// errno holds the reason for the caller.
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes sets no errno, and Save would take an error of 0 for success.
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

/// Makes a rename inside `folder` survive a power cut as well as a kill.
void SyncFolder(const std::filesystem::path& folder) {
    // The parent of a bare file name is an empty path, which open would reject, hence ".". A
    // failure is not reported, since the rename has already taken place.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// A variable that is set but empty counts as unset. When neither one is usable, the folder is
// placed under the current working directory.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "brochette";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "brochette";
    return std::filesystem::current_path() / "brochette-data";
}

PlayerPrefsStore::PlayerPrefsStore(std::filesystem::path file) : file_(std::move(file)) { Read(); }

void PlayerPrefsStore::Read() {
    FileRead read = ReadRegularFile(file_);
    switch (read.outcome) {
        // The map stays empty and nothing is marked, so a later Save can create the file.
        case FileRead::Outcome::Missing: return;
        case FileRead::Outcome::Unreadable: return LeaveInPlace(read.problem);
        case FileRead::Outcome::Read: return TakeValues(read.text);
    }
}

void PlayerPrefsStore::TakeValues(const std::string& text) {
    // With exceptions off, malformed or empty text gives a discarded value instead of throwing.
    const nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
    if (data.is_discarded() || !data.is_object()) return KeepAside();
    // Values are gathered apart and moved in at the end, so a file refused halfway leaves none of
    // its values behind. {"a":1,"b":"x"} is set aside whole, while {"a":1,"b":2.5} keeps a and
    // refuses only b. A refusal does not mark the store dirty: the number stays in the file until
    // a later save writes the map without it.
    std::map<std::string, int> values;
    for (const auto& [key, value] : data.items()) {
        if (!value.is_number()) return KeepAside();
        if (const std::optional<int> v = AsInt(value)) values[key] = *v;
        else
            Log::Warning(fmt::format("The stored setting \"{}\" in {} holds {}, which is not a 32-bit integer; it is "
                                     "refused and its default applies.",
                                     key, file_.string(), value.dump()));
    }
    values_ = std::move(values);
}

void PlayerPrefsStore::KeepAside() {
    std::error_code ec;
    // The clock's count keeps this name apart from that of a file set aside earlier, which the
    // rename would replace.
    const auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
    std::filesystem::path aside = file_;
    aside += ".unreadable-" + std::to_string(stamp);
    std::filesystem::rename(file_, aside, ec);
    Log::Error("The stored settings in " + file_.string() + " cannot be read; they were moved to " + aside.string() +
               " and the defaults apply.");
}

void PlayerPrefsStore::LeaveInPlace(const std::string& reason) {
    // Nothing clears this flag again. Values can still be read and set in memory.
    leftInPlace_ = true;
    Log::Error(fmt::format("The stored settings file {} cannot be opened: {}. The defaults apply, and the file is left "
                           "as it is and not written in this run.",
                           file_.string(), reason));
}

int PlayerPrefsStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void PlayerPrefsStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
    // Set even when the value equals the stored one, whereas DeleteKey marks a change only if the
    // key was there.
    dirty_ = true;
}

bool PlayerPrefsStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

void PlayerPrefsStore::DeleteKey(const std::string& key) {
    if (values_.erase(key)) dirty_ = true;
}

void PlayerPrefsStore::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

bool PlayerPrefsStore::Save() {
    if (leftInPlace_) return false;
    std::error_code ec;
    // The error is not looked at here: if the folder is still missing, the open below fails and
    // reports it.
    std::filesystem::create_directories(file_.parent_path(), ec);
    nlohmann::json data = nlohmann::json::object();
    for (const auto& [k, v] : values_) data[k] = v;
    const std::string text = data.dump(2) + "\n";
    // The temporary file sits in the same folder so that the rename stays within one file system
    // and replaces the old file in one step.
    std::filesystem::path tmp = file_;
    tmp += ".tmp";
    int error = 0;
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) error = errno;
    if (fd >= 0) {
        // The data must reach the disk before the rename; otherwise a power cut could leave the
        // new name on an incomplete file. The first error is the one kept, so a failing close does
        // not hide it.
        if (!WriteAll(fd, text) || ::fsync(fd) != 0) error = errno;
        if (::close(fd) != 0 && !error) error = errno;
    }
    if (!error && ::rename(tmp.c_str(), file_.c_str()) != 0) error = errno;
    if (error) {
        Log::Error(fmt::format("The stored settings cannot be written to {}: {}.", file_.string(), Reason(error)));
        // dirty_ stays true on this path, so a later SaveIfChanged tries again.
        std::filesystem::remove(tmp, ec);
        return false;
    }
    SyncFolder(file_.parent_path());
    dirty_ = false;
    writes_++;
    return true;
}

void PlayerPrefsStore::SaveIfChanged() {
    if (dirty_) Save();
}

void PlayerPrefsStore::SaveIfRequested() {
    if (!saveRequested_) return;
    // Cleared before the write, so a failing disk is not tried again every frame; the next request
    // does that.
    saveRequested_ = false;
    SaveIfChanged();
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Engine::Current().prefs().GetInt(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int value) { Engine::Current().prefs().SetInt(key, value); }
bool PlayerPrefs::HasKey(const std::string& key) { return Engine::Current().prefs().HasKey(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { Engine::Current().prefs().DeleteKey(key); }
void PlayerPrefs::Save() { Engine::Current().prefs().Save(); }
void PlayerPrefs::RequestSave() { Engine::Current().prefs().RequestSave(); }

}  // namespace engine
