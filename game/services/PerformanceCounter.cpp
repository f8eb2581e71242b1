#include "game/services/PerformanceCounter.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"

#include <fmt/format.h>

using namespace engine;

namespace {
// Share of each new frame time in the smoothed one.
constexpr float SMOOTHING = 0.1f;
}  // namespace

void PerformanceCounter::Reflect(TypeBuilder& t) { t.Field("frameRateText", &PerformanceCounter::frameRateText); }

void PerformanceCounter::Update() {
    gameTimer += Time::deltaTime();
    deltaTime += (Time::unscaledDeltaTime() - deltaTime) * SMOOTHING;
    Text* label = frameRateText.Get();
    if (!label) return;
    // Milliseconds with one decimal, the rate as a whole number, the time as at least "00.00".
    label->text = fmt::format("{0:.1f} ms ({1:.0f} fps \nTime: {2:05.2f})", deltaTime * 1000.0f, 1.0f / deltaTime,
                              gameTimer);
}
