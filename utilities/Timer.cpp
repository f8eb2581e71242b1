/*
 * Adds up frame time while the component is enabled and redraws the label from the sum; pausing
 * and resuming just switch the component off and on.
 */
#include "utilities/Timer.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"

#include <fmt/format.h>

#include <cmath>

using namespace engine;

namespace TALVOR {

void Timer::Reflect(TypeBuilder& t) {
    t.Method("PauseTimer", &Timer::PauseTimer);
    t.Method("ResumeTimer", &Timer::ResumeTimer);
}

void Timer::Awake() {
    timerText = GetComponent<Text>();
    SetEnabled(false);
}

void Timer::PauseTimer() { SetEnabled(false); }

void Timer::ResumeTimer() { SetEnabled(true); }

void Timer::Update() {
    gameTimer += Time::deltaTime();
    // Example: at 3725 s the remainder is 5 s, and 62 whole minutes modulo 60 leave 2, so the
    // label reads "02 : 05".
    const int seconds = static_cast<int>(std::fmod(gameTimer, 60.0f));
    const int minutes = static_cast<int>(gameTimer / 60.0f) % 60;
    if (Text* label = timerText.Get()) label->text = fmt::format("{0:02} : {1:02}", minutes, seconds);
}

}  // namespace TALVOR
