#include "engine/core/PlayerPrefs.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace engine {

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "brochette";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "brochette";
    return std::filesystem::current_path() / "brochette-data";
}

PlayerPrefsStore::PlayerPrefsStore(std::filesystem::path file) : file_(std::move(file)) { Read(); }

void PlayerPrefsStore::Read() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::map<std::string, int> values;
    bool ok = static_cast<bool>(in) || in.eof();
    try {
        const nlohmann::json data = nlohmann::json::parse(ss.str());
        ok = ok && data.is_object();
        if (ok)
            for (const auto& [key, value] : data.items()) {
                if (!value.is_number_integer() || value.get<int64_t>() != static_cast<int>(value.get<int64_t>())) {
                    ok = false;
                    break;
                }
                values[key] = value.get<int>();
            }
    } catch (const nlohmann::json::exception&) {
        ok = false;
    }
    if (ok) {
        values_ = std::move(values);
        return;
    }
    // Keep the unreadable file for inspection; the defaults apply.
    const auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
    std::filesystem::path aside = file_;
    aside += ".unreadable-" + std::to_string(stamp);
    std::filesystem::rename(file_, aside, ec);
    Log::Error("The stored settings in " + file_.string() + " cannot be read; they were moved to " + aside.string() +
               " and the defaults apply.");
}

int PlayerPrefsStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void PlayerPrefsStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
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
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    nlohmann::json data = nlohmann::json::object();
    for (const auto& [k, v] : values_) data[k] = v;
    const std::string text = data.dump(2) + "\n";
    std::filesystem::path tmp = file_;
    tmp += ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    bool ok = f != nullptr;
    if (ok) {
        ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        ok = std::fflush(f) == 0 && ok;
        ok = ::fsync(fileno(f)) == 0 && ok;
        ok = std::fclose(f) == 0 && ok;
    }
    if (ok) {
        std::filesystem::rename(tmp, file_, ec);
        ok = !ec;
    }
    if (!ok) {
        Log::Error("The stored settings cannot be written to " + file_.string() + ".");
        std::filesystem::remove(tmp, ec);
        return false;
    }
    dirty_ = false;
    return true;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Engine::Current().prefs().GetInt(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int value) { Engine::Current().prefs().SetInt(key, value); }
bool PlayerPrefs::HasKey(const std::string& key) { return Engine::Current().prefs().HasKey(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { Engine::Current().prefs().DeleteKey(key); }
void PlayerPrefs::Save() { Engine::Current().prefs().Save(); }

}  // namespace engine
