// FPSCounter: the frame rate, counted over periods of 0.5 s of real time and written into the text
// label on its own object as "N FPS" when each period closes. The time scale does not affect it.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <string_view>

namespace TALVOR {

class FPSCounter : public engine::Component {
    ENGINE_COMPONENT(FPSCounter, "TALVOR.FPSCounter", engine::Component)
public:
    void Start() override;
    void Update() override;

private:
    /// Seconds of real time per measuring period.
    static constexpr float fpsMeasurePeriod = 0.5f;
    /// Frames counted in the current period.
    int m_FpsAccumulator = 0;
    /// Real time since start-up, in seconds, at which the current period ends.
    float m_FpsNextPeriod = 0;
    int m_CurrentFps = 0;
    static constexpr std::string_view display = "{0} FPS";
    engine::Ref<engine::Text> m_Text;
};

}  // namespace TALVOR
