// PerformanceCounter: a diagnostic label with the smoothed real frame time, the frame rate that
// follows from it and the game time since the component was created, rewritten every frame as
// two lines: "16.7 ms (60 fps " and "Time: 12.34)".
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

class PerformanceCounter : public engine::Component {
    ENGINE_COMPONENT(PerformanceCounter, "PerformanceCounter", engine::Component)
    /// Real frame time in seconds, moved a tenth of the way towards each frame's; starts at 0.
    float deltaTime = 0;

public:
    /// The label written every frame.
    engine::Ref<engine::Text> frameRateText;

private:
    /// Seconds of game time since creation.
    float gameTimer = 0;

public:
    static void Reflect(engine::TypeBuilder& t);
    void Update() override;
};
