// TALVOR::Singleton<T>: one scene-wide instance per manager type, found on first use.
// Instance looks the instance up lazily, repairs a scene with too many copies, creates one when
// there is none, and answers nothing once the application has begun to quit.
// Singleton<> (the non-generic base) holds the Quitting flag shared by every singleton type.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <mutex>
#include <string>

namespace TALVOR {

template <class T = void>
class Singleton;

template <>
class Singleton<void> : public engine::Component {
    ENGINE_COMPONENT(Singleton<void>, "TALVOR.Singleton", engine::Component)
public:
    /// True once the application has begun to quit; never false again for that application.
    static bool Quitting();
    static void Reflect(engine::TypeBuilder& t);
    /// Application-quit notice.
    void OnApplicationQuit() override;

protected:
    static void SetQuitting();
    bool _persistent = false;
};

template <class T>
class Singleton : public Singleton<void> {
public:
    using BaseType = Singleton<void>;

    /// The one live instance of T; nullptr only while the application quits.
    static T* Instance();

    /// Creation step: keeps the object across scene loads when _persistent, then OnAwake.
    /// Managers that declare their own Awake replace this step.
    void Awake() override {
        if (_persistent) engine::DontDestroyOnLoad(gameObject());
        OnAwake();
    }

protected:
    virtual void OnAwake() {}

private:
    static std::recursive_mutex& Lock() {
        static std::recursive_mutex lock;
        return lock;
    }
    static inline engine::Ref<T> _instance;
};

template <class T>
T* Singleton<T>::Instance() {
    if (Quitting()) {
        engine::Log::Warning(
            fmt::format("[{0}<{1}>] Instance will not be returned because the application is quitting.", "Singleton",
                        T::TypeName));
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> guard(Lock());
    if (T* live = _instance.Get()) return live;
    std::vector<T*> found = engine::FindObjectsOfType<T>();
    T* taken = nullptr;
    if (found.empty()) {
        engine::Log::Info(fmt::format("[{0}<{1}>] An instance is needed in the scene and no existing instances were "
                                      "found, so a new instance will be created.",
                                      "Singleton", T::TypeName));
        engine::GameObject* go = engine::CreateGameObject(fmt::format("({0}){1}", "Singleton", T::TypeName));
        taken = go->AddComponent<T>();
    } else {
        if (found.size() > 1) {
            engine::Log::Warning(fmt::format(
                "[{0}<{1}>] There should never be more than one {2} of type {3} in the scene, but {4} were found. The "
                "first instance found will be used, and all others will be destroyed.",
                "Singleton", T::TypeName, "Singleton", T::TypeName, found.size()));
            for (size_t i = 1; i < found.size(); ++i) engine::Destroy(found[i]);
        }
        taken = found.front();
    }
    _instance = taken;
    return taken;
}

}  // namespace TALVOR
