/*
 * Looks up parameters and states by name with a linear search, and loads a controller from its
 * file: Load reads the JSON, and FromJson hands it to a ControllerReader that does the parsing.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/internal/ControllerReader.h"
#include "engine/core/JsonFile.h"

namespace engine {

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& data, const std::string& source) {
    return internal::ControllerReader(source).Read(data);
}

std::shared_ptr<AnimatorController> AssetLoader<AnimatorController>::Load(const std::filesystem::path& file, Assets&) {
    Json data;
    if (!ReadJsonFile(file, data)) return nullptr;
    // Error lines get the file's name without its folders.
    return AnimatorController::FromJson(data, file.filename().string());
}

}  // namespace engine
