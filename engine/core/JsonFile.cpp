/*
 * Turns JSON text into a document without throwing. The parser reports each token to JsonBuilder,
 * which counts the nesting and passes the token on to the library's own document builder; a false
 * return stops the parse. Failures end as one error line and a false result, whether the file
 * could not be read, is malformed or nests too deep.
 */
#include "engine/core/JsonFile.h"

#include "engine/core/ContentFile.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

namespace engine {

namespace {

/// Builds the document as the text is read, in one pass, and finds where the text stops being
/// JSON or nests too deep.
class JsonBuilder {
public:
    // The false turns off exceptions in the library's builder; syntax errors are recorded by
    // parse_error instead.
    explicit JsonBuilder(Json& out) : dom_(out, false) {}

    bool null() { return dom_.null(); }
    bool boolean(bool value) { return dom_.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return dom_.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return dom_.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const std::string& text) { return dom_.number_float(value, text); }
    bool string(std::string& value) { return dom_.string(value); }
    bool binary(Json::binary_t& value) { return dom_.binary(value); }
    bool key(std::string& value) { return dom_.key(value); }
    bool start_object(std::size_t size) { return Enter() && dom_.start_object(size); }
    bool start_array(std::size_t size) { return Enter() && dom_.start_array(size); }
    bool end_object() { return Leave() && dom_.end_object(); }
    bool end_array() { return Leave() && dom_.end_array(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        errorByte = position;
        problem = e.what();
        return false;
    }

    size_t errorByte = 0;
    std::string problem;

private:
    // Runs before the container is built, so a refused level is never added to the document. With
    // a limit of 64, the 64th nested bracket passes and the 65th stops the parse. errorByte stays
    // 0 in that case.
    bool Enter() {
        if (++depth_ <= MAX_JSON_DEPTH) return true;
        problem = fmt::format("nested deeper than {} levels", MAX_JSON_DEPTH);
        return false;
    }
    bool Leave() {
        --depth_;
        return true;
    }
    nlohmann::detail::json_sax_dom_parser<Json> dom_;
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
    Json document;
    JsonBuilder builder(document);
    if (!Json::sax_parse(text, &builder)) {
        // Zero means that the depth limit, not the syntax, ended the parse, so there is no
        // position to report.
        if (builder.errorByte == 0) {
            Log::Error(fmt::format("{}: not usable JSON: {}", name, builder.problem));
        } else {
            const auto [line, column] = LineAndColumn(text, builder.errorByte);
            Log::Error(fmt::format("{}: line {}, column {}: not valid JSON ({})", name, line, column, builder.problem));
        }
        return false;
    }
    // Assigned only on success; after a failure the caller's value is unchanged.
    out = std::move(document);
    return true;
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
