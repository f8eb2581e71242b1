// Music: the game's looping themes, written as step patterns (one token per eighth note) and
// rendered into a loop whose ringing tails wrap round to its start, so it repeats without a seam.
#pragma once

#include "app/sounds/Signal.h"

#include <string_view>
#include <vector>

namespace sounds {

/// One note of a part: start and length in beats, pitch as a MIDI note number.
struct Note {
    double startBeat;
    double beats;
    int midi;
};

/// Reads a step pattern: each blank-separated token is one step of `stepBeats`; a note name
/// (C4, F#5, Bb3) starts a note, "." holds the one before, "-" is a rest, "|" marks a bar and
/// takes no time. An unreadable token is logged and counts as a rest.
std::vector<Note> ParseSteps(std::string_view pattern, double stepBeats = 0.5);

/// Number of theme variants for the theme pool.
inline constexpr int THEME_COUNT = 2;
/// Theme `variant` (0 to THEME_COUNT - 1): a whole number of bars, ending where it begins.
Samples Theme(int variant);

}  // namespace sounds
