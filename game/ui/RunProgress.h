// RunProgress: the bar along the top of the run that shows how far the character has come from
// where it stood at the start towards the finish line of the level in play. It never goes back,
// and it is full once the character has crossed the finish line.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"

class RunProgress : public engine::Component {
    ENGINE_COMPONENT(RunProgress, "RunProgress", engine::Component)
public:
    static void Reflect(engine::TypeBuilder& t);

    /// Measures the way from the character to the level's finish line.
    void Start() override;
    void Update() override;

private:
    /// How far along the way the character is, 0 to 1.
    float Travelled() const;

    /// From 0 (at the start) to 1 (at the finish line).
    engine::Ref<engine::Slider> bar;
    float startZ = 0;
    float finishZ = 0;
    bool measured = false;
};
