// JsonFile: parsing the JSON of scene, template, material, mesh and animation files without
// exceptions. Nesting is bounded at parse time, so that no later walk over a document (reading
// it, copying it, writing it out) can run out of stack on hostile input.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace engine {

using Json = nlohmann::json;

/// Deeper documents are refused; the content nests about ten levels.
constexpr int MAX_JSON_DEPTH = 64;

/// Parses JSON text; on failure writes an error line naming `name`, and the line and column
/// where the text stops being JSON.
bool ParseJsonText(const std::string& text, const std::string& name, Json& out);
/// Reads and parses a JSON file; on failure writes an error line naming the file.
bool ReadJsonFile(const std::filesystem::path& file, Json& out);

}  // namespace engine
