// JsonFile: parsing the JSON of scene, template, material, mesh and animation files without
// exceptions. Nesting is bounded at parse time, so that no later walk over a document (reading
// it, copying it, writing it out) can run out of stack on hostile input.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

using Json = nlohmann::json;

/// Deeper documents are refused; the content nests about ten levels.
constexpr int MAX_JSON_DEPTH = 64;

/// Parses JSON text; on failure writes an error line naming `name`, and the line and column
/// where the text stops being JSON.
bool ParseJsonText(const std::string& text, const std::string& name, Json& out);
/// Reads a JSON file's text whole; on failure writes an error line naming the file.
bool ReadJsonText(const std::filesystem::path& file, std::string& text);
/// Reads and parses a JSON file; on failure writes an error line naming the file.
bool ReadJsonFile(const std::filesystem::path& file, Json& out);

/// How far StreamObjects came.
enum class ObjectsStream {
    Read,         // the text is JSON laid out as expected, and every element was handed over
    OtherLayout,  // not an object with exactly one "objects" key holding an array: parse it whole
    NotJson,      // the text stops being JSON or nests too deep (it may be after some elements)
};

/// Reads JSON text laid out as a scene file, an object whose "objects" is an array, and hands each
/// element of that array to `element` as soon as it is read, in order; the other keys are read and
/// skipped. The whole document never stands in memory: a scene file's tree takes many times the
/// file's size in small allocations, and building it, walking it and freeing it took longer than
/// reading the text. On NotJson, `problem` holds the line ParseJsonText would write.
ObjectsStream StreamObjects(const std::string& text, const std::string& name,
                            const std::function<void(const Json&)>& element, std::string& problem);

}  // namespace engine
