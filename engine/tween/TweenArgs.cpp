/*
 * Maps an axis name to its Axes value; the match is exact, so "X" yields Axes::None.
 */
#include "engine/tween/TweenArgs.h"

#include "engine/core/Log.h"

namespace engine {

Axes AxesFromName(std::string_view name) {
    if (name == "x") return Axes::X;
    if (name == "y") return Axes::Y;
    if (name == "z") return Axes::Z;
    Log::Error(fmt::format("\"{}\" names no axis; expected \"x\", \"y\" or \"z\".", name));
    return Axes::None;
}

}  // namespace engine
