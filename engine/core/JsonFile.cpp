#include "engine/core/JsonFile.h"

#include "engine/core/ContentFile.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

namespace engine {

namespace {

/// A first pass over the text that builds nothing: it finds where the text stops being JSON
/// or nests too deep, before the document is built.
class JsonScreen {
public:
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(Json::number_integer_t) { return true; }
    bool number_unsigned(Json::number_unsigned_t) { return true; }
    bool number_float(Json::number_float_t, const std::string&) { return true; }
    bool string(std::string&) { return true; }
    bool binary(Json::binary_t&) { return true; }
    bool key(std::string&) { return true; }
    bool start_object(std::size_t) { return Enter(); }
    bool start_array(std::size_t) { return Enter(); }
    bool end_object() { return Leave(); }
    bool end_array() { return Leave(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        errorByte = position;
        problem = e.what();
        return false;
    }

    size_t errorByte = 0;
    std::string problem;

private:
    bool Enter() {
        if (++depth_ <= MAX_JSON_DEPTH) return true;
        problem = fmt::format("nested deeper than {} levels", MAX_JSON_DEPTH);
        return false;
    }
    bool Leave() {
        --depth_;
        return true;
    }
    int depth_ = 0;
};

/// Line and column (from 1) of the byte before `byte`, where the parser stopped.
std::pair<size_t, size_t> LineAndColumn(const std::string& text, size_t byte) {
    size_t line = 1, column = 1;
    const size_t end = std::min<size_t>(byte > 0 ? byte - 1 : 0, text.size());
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

}  // namespace

bool ParseJsonText(const std::string& text, const std::string& name, Json& out) {
    JsonScreen screen;
    if (!Json::sax_parse(text, &screen)) {
        if (screen.errorByte == 0) {
            Log::Error(fmt::format("{}: not usable JSON: {}", name, screen.problem));
        } else {
            const auto [line, column] = LineAndColumn(text, screen.errorByte);
            Log::Error(fmt::format("{}: line {}, column {}: not valid JSON ({})", name, line, column, screen.problem));
        }
        return false;
    }
    out = Json::parse(text, nullptr, false);
    return !out.is_discarded();
}

bool ReadJsonFile(const std::filesystem::path& file, Json& out) {
    std::string text, why;
    if (!ReadContentFile(file, text, why)) {
        Log::Error(file.string() + ": " + why);
        return false;
    }
    return ParseJsonText(text, file.string(), out);
}

}  // namespace engine
