// Timer: a pausable minutes-and-seconds clock of game time, written into the text label on its
// own object every frame as "MM : SS". Whole hours are dropped, so it runs from 00 : 00 to
// 59 : 59 and starts again. It is created stopped; ResumeTimer starts it.
#pragma once

#include "utilities/Singleton.h"

#include "engine/ui/Text.h"

namespace TALVOR {

class Timer : public Singleton<Timer> {
    ENGINE_COMPONENT(Timer, "TALVOR.Timer", Singleton<Timer>)
public:
    static void Reflect(engine::TypeBuilder& t);

    /// Stops counting and redrawing; the label keeps its last text.
    void PauseTimer();
    /// Counting goes on from the value reached.
    void ResumeTimer();

    /// Replaces the singleton's creation step: takes the label and stops the timer.
    void Awake() override;
    void Update() override;

private:
    /// Seconds of game time counted while running; never reset.
    float gameTimer = 0;
    engine::Ref<engine::Text> timerText;
};

}  // namespace TALVOR
