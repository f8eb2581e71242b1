#include "app/scenegen/ContentWriter.h"

// The writer stays private to this file: the engine links its own copy of the same library.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <fstream>
#include <sstream>
#include <unordered_map>

namespace scenegen {

namespace {

void AppendToString(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

std::string NameOf(const Json& object) { return object.value("name", std::string()); }

/// The first two objects that share an id, as a line; empty when every id is unique.
std::string RepeatedId(const Json& objects) {
    std::unordered_map<int64_t, const Json*> seen;
    for (const Json& o : objects) {
        if (!o.is_object() || !o.contains("id") || !o["id"].is_number_integer()) continue;
        const auto [it, fresh] = seen.emplace(o["id"].get<int64_t>(), &o);
        if (!fresh)
            return "the objects \"" + NameOf(*it->second) + "\" and \"" + NameOf(o) + "\" have the same id " +
                   o["id"].dump() + "; rename one or give it a key";
    }
    return {};
}

}  // namespace

bool ContentWriter::WriteBytes(const std::string& path, const std::string& bytes) {
    const std::filesystem::path file = root_ / path;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        errors_.push_back("cannot write " + file.string());
        return false;
    }
    written_.push_back(path);
    return true;
}

bool ContentWriter::WriteJson(const std::string& path, const Json& data) {
    // Scene and template files hold many objects: one a line keeps them short and their diffs clear.
    if (!data.is_object() || data.size() != 1 || !data.contains("objects") || !data["objects"].is_array())
        return WriteBytes(path, data.dump(1) + "\n");
    const Json& objects = data["objects"];
    if (const std::string repeated = RepeatedId(objects); !repeated.empty()) {
        errors_.push_back(path + ": " + repeated);
        return false;
    }
    std::string text = "{\"objects\": [\n";
    for (size_t i = 0; i < objects.size(); ++i) text += objects[i].dump() + (i + 1 < objects.size() ? ",\n" : "\n");
    return WriteBytes(path, text + "]}\n");
}

bool ContentWriter::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        errors_.push_back(path + ": the picture's size does not match its pixels");
        return false;
    }
    std::string bytes;
    // The strongest compression keeps the committed pictures small; it is deterministic.
    stbi_write_png_compression_level = 9;
    if (!stbi_write_png_to_func(AppendToString, &bytes, width, height, 4, rgba.data(), width * 4)) {
        errors_.push_back(path + ": the picture cannot be encoded");
        return false;
    }
    return WriteBytes(path, bytes);
}

bool ContentWriter::CopyFile(const std::filesystem::path& source, const std::string& path) {
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        errors_.push_back("cannot read " + source.string());
        return false;
    }
    std::stringstream bytes;
    bytes << in.rdbuf();
    return WriteBytes(path, bytes.str());
}

}  // namespace scenegen
