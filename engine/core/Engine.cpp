/*
 * Runs the frames of a game and moves its objects through their life. Step advances the clocks and
 * calls components and subsystems. Place and Activate bring objects into play and fill the
 * callback lists and the queue of pending starts, which Deactivate and TearDown undo. Destruction
 * has two halves: RequestDestroy marks objects at once, and DestroyPending frees them at the end
 * of the frame, after the callback lists have run. Callbacks can re-enter these methods, so flags
 * are set before a callback and tested again after it, and the queues are swapped out before they
 * are walked.
 */
#include "engine/core/Engine.h"

#include "engine/core/GameObject.h"
#include "engine/core/JsonFile.h"
#include "engine/core/PreparedScene.h"
#include "engine/core/Scene.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
Engine* g_current = nullptr;
uint64_t g_nextEngineId = 1;
// These indices select the same list in kListFlags, lists_ and each component's listSlot_, so the
// three must keep one order.
constexpr int kUpdateList = 0, kFixedList = 1, kLateList = 2;
constexpr uint32_t kListFlags[3] = {kUpdate, kFixedUpdate, kLateUpdate};
// A slow frame catches up at most this many physics steps (0.1 s at the usual 0.02 s step); the
// time it still owes is dropped, so that one stall cannot make the next frames slower still.
constexpr int kMaxFixedStepsPerFrame = 5;
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      id_(g_nextEngineId++),
      previous_(g_current),
      assets_(config_.contentDir),
      random_(config_.randomSeed),
      scene_(std::make_unique<Scene>("empty")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    // Set before the settings store is made, so that static calls made while it is constructed
    // reach this engine. previous_ has already taken the engine that was current until now.
    g_current = this;
    if (config_.logToStderr) logger_.AddSink(std::make_shared<StderrSink>());
    for (auto& sink : config_.logSinks) logger_.AddSink(sink);
    const std::filesystem::path dir = config_.dataDir.empty() ? DefaultDataDir() : config_.dataDir;
    prefs_ = std::make_unique<PlayerPrefsStore>(dir / "settings.json");
}

Engine::~Engine() {
    // The callbacks sent during teardown may use Engine::Current(), which must mean this engine
    // even if another was made current since.
    g_current = this;
    UnloadCurrentScene();
    for (GameObject* go : persistent_->Objects())
        if (!go->transform().parent()) DestroyNow(*go);
    // Subsystems go after the objects, because TearDown still reports every destroyed component to
    // them.
    subsystems_.clear();
    g_current = previous_;
}

// Needs a current engine, as it dereferences g_current unchecked; TryCurrent gives null when there
// is none.
Engine& Engine::Current() { return *g_current; }
Engine* Engine::TryCurrent() { return g_current; }

// ---- the frame ----------------------------------------------------------------------------

template <class StepFn>
void Engine::RunList(int list, StepFn step) {
    auto& v = lists_[list];
    // The length is fixed up front, so a component registered during this pass waits for the next
    // one. Indexing instead of iterators lets the list grow and reallocate meanwhile, and removed
    // components show up as null.
    const size_t n = v.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = v[i];
        if (c && c->started_) step(*c);  // no per-frame step before the first-frame step
    }
}

void Engine::Step(float unscaledDelta) {
    g_current = this;
    TimeState& t = time_;
    t.frameCount++;
    t.unscaledDeltaTime = unscaledDelta;
    // Only the scaled clock is capped: with a maximum of 0.1 and a time scale of 0.5, a frame of
    // 0.25 s gives a deltaTime of 0.05, while realtimeSinceStartup still gains 0.25.
    t.deltaTime = std::min(unscaledDelta, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;
    t.realtimeSinceStartup += unscaledDelta;

    for (auto& s : subsystems_) s->BeginFrame();
    RunPendingStarts();
    RunFixedSteps();
    // Runs again because physics steps may have activated components; these get Start now and so
    // join this frame's Update.
    RunPendingStarts();
    RunList(kUpdateList, [](Component& c) { c.Update(); });
    coroutines_.Resume(time_);
    for (auto& s : subsystems_) s->AfterUpdate();
    RunList(kLateList, [](Component& c) { c.LateUpdate(); });
    for (auto& s : subsystems_) s->AfterLateUpdate();
    for (auto& s : subsystems_) s->Render();
    DestroyPending();
    // After the destructions and outside every RunList pass, so the holes they left go too and no
    // running loop sees its slots move.
    if (listsHaveHoles_) CompactLists();
    // Before the scene load: what the frame completed is on disk before the long load starts.
    prefs_->SaveIfRequested();
    if (pendingLoad_) {
        const int index = *pendingLoad_;
        // Cleared before the load, so that a request made while the new scene comes up is kept for
        // the end of the next frame.
        pendingLoad_.reset();
        LoadScene(index);
    }
}

void Engine::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void Engine::Simulate(double seconds, float dt) {
    // Rounds to the nearest whole frame: 0.99 s at 1/60 s is 59.4 frames, so 59 are run.
    const auto frames = static_cast<int>(seconds / dt + 0.5);
    StepFrames(frames, dt);
}

void Engine::RunFixedSteps() {
    fixedAccumulator_ += time_.deltaTime;
    const float savedDelta = time_.deltaTime;
    int steps = 0;
    // The small tolerance lets a step run when rounding leaves the accumulator a hair short. With
    // a fixed step of 0.02 s, a frame of 0.05 s runs two steps and carries 0.01 s over. A fixed
    // step of zero or less runs none, which also keeps the loop finite.
    while (time_.fixedDeltaTime > 0 && fixedAccumulator_ + 1e-7 >= time_.fixedDeltaTime) {
        // Reached only when a sixth step would be due: of 0.3 s owed at 0.02 s a step, five steps
        // use 0.1 s and the other 0.2 s is dropped.
        if (steps++ == kMaxFixedStepsPerFrame) {
            fixedAccumulator_ = 0;
            break;
        }
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = true;
        // Code reading deltaTime inside FixedUpdate gets the fixed step; the frame's own value is
        // put back after each step for Update.
        time_.deltaTime = time_.fixedDeltaTime;
        RunList(kFixedList, [](Component& c) { c.FixedUpdate(); });
        for (auto& s : subsystems_) s->FixedStep(time_.fixedDeltaTime);
        time_.inFixedStep = false;
        time_.deltaTime = savedDelta;
    }
    // The tolerance above can leave a tiny negative remainder, which must not be carried into the
    // next frame as a debt.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

void Engine::RunPendingStarts() {
    while (!pendingStarts_.empty()) {
        std::vector<Ref<Component>> batch;
        // Start may activate further components, which append to pendingStarts_. Swapping keeps
        // this loop's vector stable, and the outer loop then starts the newcomers in the same
        // call.
        batch.swap(pendingStarts_);
        for (auto& ref : batch) {
            Component* c = ref.Get();
            // A component switched off before its Start is dropped here and queued again by
            // Activate when it comes back. One switched off and on again is queued twice, and
            // started_ discards the second entry.
            if (!c || c->started_ || !c->enabledNotified_) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

// ---- activation ---------------------------------------------------------------------------

void Engine::Register(Component& c) {
    for (int l = 0; l < 3; ++l) {
        // A slot of 0 or more means the component is already listed, so registering twice cannot
        // make it run twice a frame.
        if (!(c.callbacks_ & kListFlags[l]) || c.listSlot_[l] >= 0) continue;
        c.listSlot_[l] = static_cast<int>(lists_[l].size());
        lists_[l].push_back(&c);
    }
}

void Engine::Unregister(Component& c) {
    for (int l = 0; l < 3; ++l) {
        if (c.listSlot_[l] < 0) continue;
        // The entry is nulled, not erased, because RunList may be walking this list and the other
        // components' slots must stay true until CompactLists.
        lists_[l][static_cast<size_t>(c.listSlot_[l])] = nullptr;
        c.listSlot_[l] = -1;
        listsHaveHoles_ = true;
    }
}

// Closes the holes while keeping the order, and rewrites each moved component's slot: A, null, C
// becomes A, C, with C's slot going from 2 to 1. Must not be called while RunList is walking a
// list.
void Engine::CompactLists() {
    for (int l = 0; l < 3; ++l) {
        auto& v = lists_[l];
        size_t w = 0;
        for (size_t r = 0; r < v.size(); ++r) {
            if (!v[r]) continue;
            v[r]->listSlot_[l] = static_cast<int>(w);
            v[w++] = v[r];
        }
        v.resize(w);
    }
    listsHaveHoles_ = false;
}

// Awake runs once in a component's life, even when the component is disabled; OnEnable runs on
// each change to enabled on an active object. Calling this again for a component already in play
// does nothing, which Place relies on.
void Engine::Activate(Component& c) {
    if (!c.IsAlive() || !c.gameObject().activeInHierarchy()) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        // Awake may have destroyed the component or switched its object off, in which case
        // OnEnable must not follow.
        if (!c.IsAlive() || !c.gameObject().activeInHierarchy()) return;
    }
    if (c.enabled_ && !c.enabledNotified_) {
        c.enabledNotified_ = true;
        c.OnEnable();
        // OnEnable may disable its own component. Deactivate then clears enabledNotified_, and
        // registering here regardless would keep a disabled component in the lists.
        if (c.enabledNotified_ && c.IsAlive()) Register(c);
        if (!c.started_) pendingStarts_.emplace_back(&c);
    }
}

void Engine::ActiveInHierarchyChanged(GameObject& go) {
    for (auto& s : subsystems_) s->OnActiveInHierarchyChanged(go);
}

void Engine::Deactivate(Component& c, bool objectDeactivated) {
    // Comes before the early return because a disabled component may still have sequences running:
    // disabling alone leaves them be, deactivating the object ends them.
    if (objectDeactivated) coroutines_.StopAll(c);
    if (!c.enabledNotified_) return;
    c.enabledNotified_ = false;
    Unregister(c);
    c.OnDisable();
}

namespace {
// Lists parents before their children and marks each object; callers mark the components
// themselves.
void CollectAndMark(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    go.MarkDestroyRequested();
    for (Transform* child : go.transform().children()) CollectAndMark(child->gameObject(), out);
}
}  // namespace

void Engine::Place(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> placed;
    std::function<void(GameObject&, bool)> mark = [&](GameObject& go, bool parentActive) {
        // From here on UpdateActiveInHierarchy may turn the object active; before this flag is set
        // it treats the object as inactive.
        go.built_ = true;
        go.activeInHierarchy_ = go.activeSelf_ && parentActive && go.IsAlive();
        if (go.activeInHierarchy_) placed.push_back(&go);
        for (Transform* child : go.transform().children()) mark(child->gameObject(), go.activeInHierarchy_);
    };
    for (GameObject* root : roots) {
        const Transform* parent = root->transform().parent();
        mark(*root, parent ? parent->gameObject().activeInHierarchy() : true);
    }
    for (auto& s : subsystems_) s->OnObjectsPlaced(roots);
    // An Awake or OnEnable may destroy or deactivate objects later in the list, so each is looked
    // up and tested again just before its turn.
    std::vector<Ref<GameObject>> refs(placed.begin(), placed.end());
    for (auto& ref : refs) {
        GameObject* go = ref.Get();
        if (!go || !go->activeInHierarchy()) continue;
        // Indexed with the size read afresh, since Awake may add components to this object.
        // AddComponent has activated those already, so reaching them here changes nothing.
        for (size_t i = 0; i < go->components_.size(); ++i) Activate(*go->components_[i]);
    }
}

void Engine::RequestDestroy(Object& o) {
    // A second request finds the object already marked and is ignored, so an object is queued at
    // most once.
    if (!o.IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(&o)) {
        std::vector<GameObject*> all;
        CollectAndMark(*go, all);
        for (GameObject* g : all)
            for (auto& c : g->components_) {
                c->MarkDestroyRequested();
                // Leaving the lists now means no more per-frame steps this frame; OnDisable and
                // OnDestroy come later, from TearDown.
                Unregister(*c);
                coroutines_.StopAll(*c);
            }
    } else if (auto* c = dynamic_cast<Component*>(&o)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("A Transform cannot be destroyed on its own; destroy its GameObject.");
            return;
        }
        c->MarkDestroyRequested();
        Unregister(*c);
        coroutines_.StopAll(*c);
    }
    // For a GameObject only the root is queued, since DestroyNow collects its children again.
    pendingDestroy_.emplace_back(&o);
}

// Sends the closing callbacks in pairs: OnDisable only to a component that had OnEnable, OnDestroy
// only to one that had Awake. Sequences are stopped after OnDisable, and the last Unregister makes
// sure no list points at the component when its memory goes.
void Engine::TearDown(Component& c) {
    if (c.enabledNotified_) {
        c.enabledNotified_ = false;
        Unregister(c);
        c.OnDisable();
    }
    coroutines_.StopAll(c);
    for (auto& s : subsystems_) s->OnComponentDestroyed(c);
    if (c.awoken_) c.OnDestroy();
    Unregister(c);
}

void Engine::DestroyNow(GameObject& root) {
    std::vector<GameObject*> all;
    CollectAndMark(root, all);
    // Every component is torn down before any object is freed, so OnDisable and OnDestroy can
    // still reach the rest of the hierarchy.
    for (GameObject* go : all)
        for (auto& c : go->components_) {
            c->MarkDestroyRequested();
            TearDown(*c);
        }
    root.transform().DetachFromParent();
    // Parent and child links are cut first, so that freeing one object leaves no other pointing at
    // it.
    for (GameObject* go : all) {
        go->transform().children_.clear();
        go->transform().parent_ = nullptr;
    }
    for (GameObject* go : all) {
        Scene* s = go->scene();
        std::unique_ptr<GameObject> owned = s->Take(go);
        owned.reset();
    }
}

void Engine::DestroyPending() {
    while (!pendingDestroy_.empty()) {
        std::vector<Ref<Object>> batch;
        // OnDestroy may request more destructions; they land in the emptied queue and are handled
        // by the next round of the outer loop.
        batch.swap(pendingDestroy_);
        // Children whose parent came first in the batch are already gone with it.
        for (auto& ref : batch) {
            Object* o = ref.Unchecked();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyNow(*go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                GameObject& owner = c->gameObject();
                TearDown(*c);
                auto& list = owner.components_;
                list.erase(std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }));
            }
        }
    }
}

// Hands the whole hierarchy to the persistent scene, which UnloadCurrentScene does not empty.
// Objects are collected before any is moved, and a root already there is left alone.
void Engine::KeepAcrossLoads(GameObject& root) {
    if (root.scene() == persistent_.get()) return;
    std::vector<GameObject*> all;
    std::function<void(GameObject&)> collect = [&](GameObject& go) {
        all.push_back(&go);
        for (Transform* c : go.transform().children()) collect(c->gameObject());
    };
    collect(root);
    for (GameObject* go : all) {
        Scene* from = go->scene();
        persistent_->Adopt(from->Take(go));
    }
}

// ---- scenes -------------------------------------------------------------------------------

void Engine::UnloadCurrentScene() {
    for (auto& s : subsystems_) s->OnSceneUnloading();
    DestroyPending();
    // Every object goes, so the hierarchy need not be taken apart piece by piece.
    const std::vector<GameObject*> doomed = scene_->Objects();
    for (GameObject* go : doomed) {
        // All objects are marked before the first callback, so that during teardown every object
        // of the scene already counts as destroyed.
        go->MarkDestroyRequested();
        for (auto& c : go->components_) c->MarkDestroyRequested();
    }
    for (GameObject* go : doomed)
        for (size_t i = 0; i < go->components_.size(); ++i) TearDown(*go->components_[i]);
    scene_->TakeAll().clear();
    if (listsHaveHoles_) CompactLists();
}

void Engine::ReplaceScene(const std::string& name) {
    UnloadCurrentScene();
    scene_ = std::make_unique<Scene>(name);
}

bool Engine::LoadSceneJson(const std::string& json, const std::string& name) {
    g_current = this;
    const std::unique_ptr<PreparedScene> prepared = PreparedScene::FromText(*this, json, name, [&] { ReplaceScene(name); });
    if (!prepared) return false;
    prepared->Instance(*this);
    return true;
}

bool Engine::LoadSceneFile(const std::filesystem::path& file) {
    g_current = this;
    const std::filesystem::path path = file.is_absolute() ? file : config_.contentDir / file;
    std::error_code sizeError, timeError;
    const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
    const std::filesystem::file_time_type changed = std::filesystem::last_write_time(path, timeError);
    const bool known = !sizeError && !timeError;
    // The kept scene is reused only if path, size and time of change all match. When size or time
    // could not be read, known is false and the file is read again on each load.
    if (known && keptScene_ && keptScene_->known && keptScene_->path == path && keptScene_->size == size &&
        keptScene_->changed == changed) {
        // On this path FromText, which is otherwise handed the replacement as a callback, is not
        // called, so the scene is replaced directly.
        ReplaceScene(path.string());
    } else {
        // Dropped before reading, so that a load that fails leaves no older scene to be reused.
        keptScene_.reset();
        std::string text;
        if (!ReadJsonText(path, text)) return false;
        std::unique_ptr<PreparedScene> prepared =
            PreparedScene::FromText(*this, text, path.string(), [&] { ReplaceScene(path.string()); });
        if (!prepared) return false;
        keptScene_ = KeptSceneFile{path, known, size, changed, std::move(prepared)};
    }
    keptScene_->prepared->Instance(*this);
    return true;
}

bool Engine::LoadScene(int index) {
    if (index < 0 || index >= static_cast<int>(config_.scenes.size())) {
        Log::Error("There is no scene number " + std::to_string(index) + " in the build.");
        return false;
    }
    return LoadSceneFile(config_.scenes[static_cast<size_t>(index)]);
}

// A later request in the same frame overwrites an earlier one; the number is checked only when
// LoadScene runs.
void Engine::RequestSceneLoad(int index) { pendingLoad_ = index; }

void Engine::Quit() {
    g_current = this;
    // Makes a repeated Quit harmless, including one called from an OnApplicationQuit handler.
    if (quitting_) return;
    quitting_ = true;
    // Gathered before any notice goes out, because a handler may destroy or create objects.
    // Disabled components on active objects are included.
    std::vector<Ref<Component>> all;
    ForEachLoadedObject([&](GameObject& go) {
        if (!go.activeInHierarchy()) return;
        for (auto& c : go.components()) all.emplace_back(c.get());
    });
    for (auto& ref : all)
        if (Component* c = ref.Get()) c->OnApplicationQuit();
    for (auto& s : subsystems_) s->OnApplicationQuit();
    prefs_->SaveIfChanged();
}

void SceneManager::LoadScene(int index) { Engine::Current().RequestSceneLoad(index); }

}  // namespace engine
