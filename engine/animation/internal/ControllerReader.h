// Reads the JSON form of an animator controller (documented in AnimatorController.h), logging
// each problem with the file's name and the place in it, and skipping the broken entry.
#pragma once

#include "engine/animation/AnimatorController.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace engine::internal {

// Holds only the name used in error lines; the controller being built is passed through the
// methods, so nothing carries over from one Read to the next.
class ControllerReader {
public:
    explicit ControllerReader(std::string source) : source_(std::move(source)) {}

    // Gives nullptr, after an error line, when the root is not an object or no state has a usable
    // name; other problems are logged and reading goes on.
    std::shared_ptr<AnimatorController> Read(const nlohmann::json& data);

private:
    void ReadParameters(const nlohmann::json& list, AnimatorController& c);
    void ReadStateNames(const nlohmann::json& list, AnimatorController& c);
    // Needs ReadStateNames to have run on the same list.
    void ReadStateBodies(const nlohmann::json& list, AnimatorController& c);
    void ReadDefaultState(const nlohmann::json& data, AnimatorController& c);
    void ReadClip(const nlohmann::json& data, AnimationClip& clip, const std::string& place);
    std::optional<AnimationCurve> ReadCurve(const nlohmann::json& data, const std::string& place);
    std::optional<AnimationEvent> ReadEvent(const nlohmann::json& data, const std::string& place);
    std::vector<AnimatorTransition> ReadTransitions(const nlohmann::json& list, const AnimatorController& c,
                                                    const std::string& place);
    // The controller serves only to look up names here, so its parameters and state names must
    // already be filled in.
    std::optional<AnimatorTransition> ReadTransition(const nlohmann::json& data, const AnimatorController& c,
                                                     const std::string& place);
    std::optional<AnimatorCondition> ReadCondition(const nlohmann::json& data, const AnimatorController& c,
                                                   const std::string& place);
    // An empty `place` stands for the file as a whole.
    void Error(const std::string& place, const std::string& message) const;

    std::string source_;
};

}  // namespace engine::internal
