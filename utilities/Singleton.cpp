#include "utilities/Singleton.h"

#include "engine/core/ReflectionImpl.h"

namespace TALVOR {

namespace {
// The application whose quit has begun; the flag belongs to one engine run.
uint64_t g_quittingApplication = 0;
}  // namespace

void Singleton<void>::Reflect(engine::TypeBuilder& t) { t.Field("_persistent", &Singleton::_persistent); }

bool Singleton<void>::Quitting() {
    const engine::Engine* e = engine::Engine::TryCurrent();
    return e && e->id() == g_quittingApplication;
}

void Singleton<void>::SetQuitting() {
    if (const engine::Engine* e = engine::Engine::TryCurrent()) g_quittingApplication = e->id();
}

void Singleton<void>::OnApplicationQuit() { SetQuitting(); }

}  // namespace TALVOR
