#include "utilities/FPSCounter.h"

#include "engine/core/Time.h"

#include <fmt/format.h>

using namespace engine;

namespace TALVOR {

void FPSCounter::Start() {
    m_FpsNextPeriod = Time::realtimeSinceStartup() + fpsMeasurePeriod;
    m_Text = GetComponent<Text>();
}

void FPSCounter::Update() {
    ++m_FpsAccumulator;
    if (Time::realtimeSinceStartup() <= m_FpsNextPeriod) return;
    m_CurrentFps = static_cast<int>(static_cast<float>(m_FpsAccumulator) / fpsMeasurePeriod);
    m_FpsAccumulator = 0;
    // From the old end, not from now: after a long frame the periods catch up with the clock.
    m_FpsNextPeriod += fpsMeasurePeriod;
    if (Text* label = m_Text.Get()) label->text = fmt::format(display, m_CurrentFps);
}

}  // namespace TALVOR
