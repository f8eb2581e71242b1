/*
 * Static access to the clocks, frame settings, quit request and random numbers of the current
 * engine. Nothing is stored here: each call looks up Engine::Current() again, so values follow
 * whichever engine is current.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
TimeState& T() { return Engine::Current().time(); }
}  // namespace

float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
// Float steps grow with the value: past 262144 seconds, about three days, they are 1/32 s apart.
// Use timeAsDouble for long runs.
float Time::time() { return static_cast<float>(T().time); }
double Time::timeAsDouble() { return T().time; }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtimeSinceStartup); }
double Time::realtimeAsDouble() { return T().realtimeSinceStartup; }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float s) { T().timeScale = s < 0 ? 0 : s; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float s) {
    // Zero and negative lengths are ignored and the previous step length stays.
    if (s > 0) T().fixedDeltaTime = s;
}
float Time::maximumDeltaTime() { return T().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float s) { T().maximumDeltaTime = s; }
long long Time::frameCount() { return T().frameCount; }

int Application::targetFrameRate() { return T().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { T().targetFrameRate = fps; }
int Application::vSyncCount() { return T().vSyncCount; }
void Application::SetVSyncCount(int count) { T().vSyncCount = count; }
bool Application::isQuitting() { return Engine::Current().quitting(); }
void Application::Quit() { Engine::Current().Quit(); }

float Random::RangeF(float min, float max) { return Engine::Current().random().Range(min, max); }

}  // namespace engine
