/*
 * Writes one JSON line per event, by two routes. Sounds, haptics and analytics are written at once
 * by the observers that Attach registers. UI changes are only queued by Watch while the frame
 * runs, and AfterFrame turns the queues into lines by comparing them with shown_ and
 * visibleLabels_, which hold what was last traced. Without an open file Attach hooks nothing and
 * AfterFrame returns at once, so Open has to come first.
 */
#include "Trace.h"

#include "game/ui/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Subsystem.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>

using nlohmann::json;

namespace {

/// The sound-table entry that owns `source`, else the name of its clip.
std::string SoundName(const engine::AudioSource& source) {
    if (AudioManager* manager = AudioManager::Instance())
        for (const Sound& entry : manager->sounds)
            if (entry.source.Get() == &source) return entry.name;
    // A source that no table entry owns goes by its clip's asset path, or by its own name when it
    // has no clip.
    return source.clip() ? source.clip()->assetPath() : source.name();
}

/// To a thousandth: what an ear tells apart, and the same figure in every build.
double RoundedGain(float gain) { return std::round(static_cast<double>(gain) * 1000.0) / 1000.0; }

bool IsUiObject(const engine::GameObject& go) { return go.GetComponent<engine::RectTransform>() != nullptr; }

}  // namespace

// Runs in the middle of a frame, so it queues objects and leaves the comparing to AfterFrame;
// destroyed components are forgotten at once. It keeps a plain reference, so the Trace has to live
// as long as the engine can send notices.
class Trace::Watch final : public engine::Subsystem {
public:
    explicit Watch(Trace& trace) : trace_(trace) {}
    void OnObjectsPlaced(const std::vector<engine::GameObject*>& roots) override {
        trace_.placed_.insert(trace_.placed_.end(), roots.begin(), roots.end());
    }
    void OnActiveInHierarchyChanged(engine::GameObject& go) override {
        // An object that changes several times in a frame is queued several times; TraceVisibility
        // writes at most one line for it.
        if (IsUiObject(go)) trace_.changed_.emplace_back(&go);
    }
    void OnComponentDestroyed(engine::Component& c) override { trace_.Forget(c); }

private:
    Trace& trace_;
};

engine::OutputFile& Trace::Open(const std::filesystem::path& file) { return file_.emplace(file); }

void Trace::Write(const char* kind, json fields) {
    if (!file_ || !engine_) return;
    json line = {{"frame", engine_->time().frameCount}, {"time", engine_->time().time}, {"kind", kind}};
    // Fields replace keys of the same name, so a field called "frame", "time" or "kind" would
    // overwrite the stamp.
    line.update(fields);
    file_->Write(line.dump() + "\n");
}

void Trace::Attach(engine::Engine& engine) {
    engine_ = &engine;
    if (!file_) return;
    engine.AddSubsystem<Watch>(*this);
    // Each facility is looked up first, and one the engine does not have simply adds no lines.
    if (auto* audio = engine.GetSubsystem<engine::AudioSystem>())
        audio->AddObserver([this, audio](engine::PlaybackEventKind kind, const engine::AudioSource& source) {
            if (kind == engine::PlaybackEventKind::Played) {
                json sound = {{"name", SoundName(source)}};
                if (audio->paused()) sound["paused"] = true;  // started, but not heard until the pause ends
                // A source with no spatial blend gets no "gain" key. A gain of 0.70710 is written
                // as 0.707.
                if (source.spatialBlend() > 0) sound["gain"] = RoundedGain(source.gainAtListener());
                Write("sound", sound);
            } else if (kind == engine::PlaybackEventKind::Stopped) {
                Write("sound_stop", {{"name", SoundName(source)}});
            }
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

// The order matters. Objects just placed get their starting state first, so that their own notices
// find nothing new. Visibility comes before labels, because LabelShown stores the text it writes
// and TraceLabels then does not write it again.
void Trace::AfterFrame() {
    if (!file_) return;
    TakeInPlaced();
    TraceVisibility();
    TraceLabels();
}

void Trace::TakeInPlaced() {
    std::vector<engine::GameObject*> open;
    // A root destroyed since it was placed gives null here and is left out.
    for (const auto& root : placed_)
        if (engine::GameObject* go = root.Get()) open.push_back(go);
    placed_.clear();
    while (!open.empty()) {
        engine::GameObject& go = *open.back();
        open.pop_back();
        for (engine::Transform* child : go.transform().children()) open.push_back(&child->gameObject());
        if (!IsUiObject(go)) continue;
        // Records the starting state without a line. emplace leaves an object that is already
        // known as it was, so a change since its last trace is still noticed.
        shown_.emplace(go.GetInstanceID(), go.activeInHierarchy());
        if (engine::Text* text = go.GetComponent<engine::Text>(); text && go.activeInHierarchy())
            visibleLabels_.emplace(go.GetInstanceID(), Label{text, text->text});
    }
}

void Trace::TraceVisibility() {
    std::vector<engine::Ref<engine::GameObject>> changed;
    // Empties the queue before the work starts, so each notice is handled once.
    changed.swap(changed_);
    for (const auto& ref : changed) {
        engine::GameObject* go = ref.Get();
        if (!go) continue;
        const bool shown = go->activeInHierarchy();
        auto [known, added] = shown_.emplace(go->GetInstanceID(), shown);
        // The first sight of an object only sets its state. An object hidden and shown again
        // within the frame ends as it was last traced, so neither change is written.
        if (added || known->second == shown) continue;
        known->second = shown;
        Write(shown ? "shown" : "hidden", {{"name", go->name()}});
        // A hidden label is dropped, so changes to its text go untraced until it is shown, when
        // its text is written even if it is the same as before.
        if (shown) LabelShown(*go);
        else visibleLabels_.erase(go->GetInstanceID());
    }
}

void Trace::LabelShown(engine::GameObject& go) {
    engine::Text* text = go.GetComponent<engine::Text>();
    if (!text) return;
    visibleLabels_.insert_or_assign(go.GetInstanceID(), Label{text, text->text});
    Write("label", {{"name", go.name()}, {"text", text->text}});
}

void Trace::TraceLabels() {
    for (auto& [id, label] : visibleLabels_) {
        const engine::Text* text = label.text.Get();
        // Compares with the last traced text, so a label going from "1" to "2" to "3" within one
        // frame gives a single line with "3".
        if (!text || text->text == label.traced) continue;
        label.traced = text->text;
        Write("label", {{"name", text->gameObject().name()}, {"text", text->text}});
    }
}

// Drops the entries of a destroyed component without writing a line, which keeps the maps from
// growing with objects that are gone.
void Trace::Forget(const engine::Component& component) {
    if (dynamic_cast<const engine::RectTransform*>(&component)) shown_.erase(component.gameObject().GetInstanceID());
    else if (dynamic_cast<const engine::Text*>(&component)) visibleLabels_.erase(component.gameObject().GetInstanceID());
}

void Trace::Screenshot(const std::filesystem::path& file) { Write("screenshot", {{"file", file.string()}}); }
