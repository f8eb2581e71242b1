// Engine: the scenes, clocks, log, stored settings, assets and facilities of one running game.
// Time is driven from outside: Step(unscaledDelta) runs one frame, in this order:
//   1. input (subsystems' BeginFrame)
//   2. physics steps: while the accumulated scaled time holds a whole fixedDeltaTime, every
//      component's FixedUpdate, then each subsystem's FixedStep (the physics world, contacts);
//      at most a few steps a frame, the rest of a long frame's time is dropped
//   3. first-frame steps that are due, then every component's Update, in scene order
//   4. timed sequences whose wait has elapsed; then subsystems' AfterUpdate (tweens)
//   5. every component's LateUpdate, then subsystems' AfterLateUpdate (camera shake)
//   6. drawing
//   7. deferred destruction, then a requested save of the stored settings (one write at most per
//      frame, and none when nothing changed), then a requested scene load
// The static faces (Time, Log, SceneManager, ...) reach the one current engine.
#pragma once

#include "engine/core/Assets.h"
#include "engine/core/ContentFile.h"
#include "engine/core/CoroutineScheduler.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;
class PreparedScene;
class Scene;
class Transform;
using Json = nlohmann::json;

struct EngineConfig {
    /// Folder of the scene files and assets.
    std::filesystem::path contentDir = BuiltInContentDir();
    /// Folder of the stored settings and outboxes; empty: $XDG_DATA_HOME/brochette.
    std::filesystem::path dataDir;
    /// The build's scenes by number, paths relative to contentDir.
    std::vector<std::string> scenes;
    uint64_t randomSeed = 20261223;
    bool logToStderr = false;
    /// Log sinks attached before anything is logged (the stored settings are read at construction).
    std::vector<std::shared_ptr<LogSink>> logSinks;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();
    /// Unique per engine made in this process (the application's identity).
    uint64_t id() const { return id_; }

    /// Runs one frame of `unscaledDelta` real seconds.
    void Step(float unscaledDelta);
    void StepFrames(int frames, float dt = 1.0f / 60.0f);
    void Simulate(double seconds, float dt = 1.0f / 60.0f);

    /// Loads scene `index` of the build now (at start-up); false with an error line when it fails.
    bool LoadScene(int index);
    /// Replaces the current scene with the given file (relative to the content folder or absolute).
    bool LoadSceneFile(const std::filesystem::path& file);
    /// Replaces the current scene with scene data given in memory (tests).
    bool LoadSceneJson(const std::string& json, const std::string& name = "memory");
    /// Asks for scene `index` to be loaded at the end of the current frame.
    void RequestSceneLoad(int index);

    Scene& scene() { return *scene_; }
    Scene& persistentScene() { return *persistent_; }
    const EngineConfig& config() const { return config_; }
    Logger& logger() { return logger_; }
    TimeState& time() { return time_; }
    PlayerPrefsStore& prefs() { return *prefs_; }
    Assets& assets() { return assets_; }
    Random& random() { return random_; }
    CoroutineScheduler& coroutines() { return coroutines_; }

    template <class T, class... A>
    T& AddSubsystem(A&&... args) {
        auto s = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *s;
        subsystems_.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T* GetSubsystem() const {
        for (const auto& s : subsystems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    /// Sends the application-quit notice to every live component and every subsystem, and saves
    /// the stored settings when they changed.
    void Quit();
    bool quitting() const { return quitting_; }

    // ---- used by GameObject and Component ----
    /// Puts finished objects (and their hierarchies) into play: first every activation flag, then
    /// the creation steps, so that those steps find every placed object.
    void Place(const std::vector<GameObject*>& roots);
    void Place(GameObject& root) { Place(std::vector<GameObject*>{&root}); }
    void Activate(Component& c);
    /// Tells the facilities that `go` has become active or inactive in the hierarchy.
    void ActiveInHierarchyChanged(GameObject& go);
    /// Sends OnDisable; the timed sequences stop too when the object itself goes inactive.
    void Deactivate(Component& c, bool objectDeactivated);
    void RequestDestroy(Object& o);
    void KeepAcrossLoads(GameObject& root);

private:
    void RunFixedSteps();
    template <class StepFn>
    void RunList(int list, StepFn step);
    void RunPendingStarts();
    void Register(Component& c);
    void Unregister(Component& c);
    void CompactLists();
    void DestroyPending();
    void DestroyNow(GameObject& go);
    void TearDown(Component& c);
    void UnloadCurrentScene();
    /// Unloads the current scene and starts an empty one.
    void ReplaceScene(const std::string& name);

    EngineConfig config_;
    uint64_t id_;
    Engine* previous_ = nullptr;
    Logger logger_;
    TimeState time_;
    std::unique_ptr<PlayerPrefsStore> prefs_;
    Assets assets_;
    Random random_;
    CoroutineScheduler coroutines_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> persistent_;
    /// The last scene file loaded, prepared: a level change loads the same scene again, and
    /// reading and building it is nearly all of the load. Read again when its size or time of
    /// change differs.
    struct KeptSceneFile {
        std::filesystem::path path;
        bool known = false;  // its size and time could be read, so that a change can be seen
        std::uintmax_t size = 0;
        std::filesystem::file_time_type changed{};
        std::unique_ptr<PreparedScene> prepared;
    };
    std::optional<KeptSceneFile> keptScene_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::vector<Component*> lists_[3];  // update, fixed update, late update; null = removed
    bool listsHaveHoles_ = false;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<Object>> pendingDestroy_;
    std::optional<int> pendingLoad_;
    double fixedAccumulator_ = 0;
    bool quitting_ = false;
};

/// Static face of scene loading.
struct SceneManager {
    /// Loads scene `index` of the build at the end of the current frame.
    static void LoadScene(int index);
};

}  // namespace engine
