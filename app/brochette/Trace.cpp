#include "Trace.h"

#include "game/ui/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using nlohmann::json;

namespace {

/// The sound-table entry that owns `source`, else the name of its clip.
std::string SoundName(const engine::AudioSource& source) {
    if (AudioManager* manager = AudioManager::Instance())
        for (const Sound& entry : manager->sounds)
            if (entry.source.Get() == &source) return entry.name;
    return source.clip() ? source.clip()->assetPath() : source.name();
}

}  // namespace

engine::OutputFile& Trace::Open(const std::filesystem::path& file) { return file_.emplace(file); }

void Trace::Write(const char* kind, json fields) {
    if (!file_ || !engine_) return;
    json line = {{"frame", engine_->time().frameCount}, {"time", engine_->time().time}, {"kind", kind}};
    line.update(fields);
    file_->Write(line.dump() + "\n");
}

void Trace::Attach(engine::Engine& engine) {
    engine_ = &engine;
    if (auto* audio = engine.GetSubsystem<engine::AudioSystem>())
        audio->AddObserver([this](engine::PlaybackEventKind kind, const engine::AudioSource& source) {
            if (kind == engine::PlaybackEventKind::Played) Write("sound", {{"name", SoundName(source)}});
            else if (kind == engine::PlaybackEventKind::Stopped) Write("sound_stop", {{"name", SoundName(source)}});
        });
    if (auto* haptics = engine.GetSubsystem<engine::HapticsSystem>())
        haptics->AddObserver([this](const engine::HapticRequest& r) {
            Write("haptic", {{"type", engine::HapticTypeName(r.type)}});
        });
    if (auto* analytics = engine.GetSubsystem<engine::AnalyticsSystem>())
        analytics->AddObserver([this](const engine::AnalyticsLine& line) {
            json event = {{"event", line.value("event", "")}};
            if (line.contains("params")) event["params"] = line["params"];
            Write("analytics", event);
        });
}

void Trace::AfterFrame() {
    if (!file_) return;
    engine::ForEachLoadedObject([&](engine::GameObject& go) {
        if (!go.GetComponent<engine::RectTransform>()) return;
        const uint64_t id = go.GetInstanceID();
        const bool shown = go.activeSelf();
        auto seen = shown_.find(id);
        if (seen == shown_.end()) shown_[id] = shown;
        else if (seen->second != shown) {
            seen->second = shown;
            Write(shown ? "shown" : "hidden", {{"name", go.name()}});
        }
        if (auto* text = go.GetComponent<engine::Text>()) {
            auto label = labels_.find(id);
            if (label == labels_.end()) labels_[id] = text->text;
            else if (label->second != text->text) {
                label->second = text->text;
                Write("label", {{"name", go.name()}, {"text", text->text}});
            }
        }
    });
}

void Trace::Screenshot(const std::filesystem::path& file) { Write("screenshot", {{"file", file.string()}}); }
