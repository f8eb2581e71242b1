/*
 * Parses JSON through the event interface of nlohmann::json, so that nesting is checked as each
 * array or object opens and bad text ends in a return value, not an exception. Two readers share a
 * depth count and an error state: one builds the whole tree, the other builds the elements of
 * "objects" singly for a callback. The parser drives them, and a reader stops it by returning
 * false from an event.
 */
#include "engine/core/JsonFile.h"

#include "engine/core/ContentFile.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

namespace engine {

namespace {

using DomBuilder = nlohmann::detail::json_sax_dom_parser<Json>;

/// What every reader of the parser's events shares: the bound on nesting, and where and why the
/// text stops being JSON.
class BoundedReader {
public:
    // The position counts the bytes read so far, the offending one included, so it is at least 1.
    // That leaves 0 in errorByte to mean that the parser itself reported nothing.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        errorByte = position;
        problem = e.what();
        return false;
    }

    size_t errorByte = 0;
    std::string problem;

protected:
    // With a limit of 64, the 64th nested array or object passes and the 65th stops the parse.
    // errorByte stays 0 then, which makes NotJsonLine leave out line and column. Each success is
    // paired with one Leave.
    bool Enter() {
        if (++depth_ <= MAX_JSON_DEPTH) return true;
        problem = fmt::format("nested deeper than {} levels", MAX_JSON_DEPTH);
        return false;
    }
    void Leave() { --depth_; }
    /// Arrays and objects open around the next event.
    int depth() const { return depth_; }

private:
    int depth_ = 0;
};

/// Builds the whole document as the text is read, in one pass.
class DocumentReader : public BoundedReader {
public:
    explicit DocumentReader(Json& out) : dom_(out, false) {}

    bool null() { return dom_.null(); }
    bool boolean(bool value) { return dom_.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return dom_.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return dom_.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const std::string& text) { return dom_.number_float(value, text); }
    bool string(std::string& value) { return dom_.string(value); }
    bool binary(Json::binary_t& value) { return dom_.binary(value); }
    bool key(std::string& value) { return dom_.key(value); }
    // Enter goes first, so the builder never receives a level beyond the limit.
    bool start_object(std::size_t size) { return Enter() && dom_.start_object(size); }
    bool start_array(std::size_t size) { return Enter() && dom_.start_array(size); }
    bool end_object() {
        Leave();
        return dom_.end_object();
    }
    bool end_array() {
        Leave();
        return dom_.end_array();
    }

private:
    DomBuilder dom_;
};

/// Builds the elements of the top-level object's "objects" array one at a time and hands each
/// over when it is complete; everything else is read and skipped. Stops as soon as the text
/// shows another layout.
class ObjectsReader : public BoundedReader {
public:
    explicit ObjectsReader(const std::function<void(const Json&)>& element) : handOver_(element), dom_(element_, false) {}

    bool null() { return Value([](DomBuilder& d) { return d.null(); }); }
    bool boolean(bool value) { return Value([&](DomBuilder& d) { return d.boolean(value); }); }
    bool number_integer(Json::number_integer_t value) { return Value([&](DomBuilder& d) { return d.number_integer(value); }); }
    bool number_unsigned(Json::number_unsigned_t value) {
        return Value([&](DomBuilder& d) { return d.number_unsigned(value); });
    }
    bool number_float(Json::number_float_t value, const std::string& text) {
        return Value([&](DomBuilder& d) { return d.number_float(value, text); });
    }
    bool string(std::string& value) { return Value([&](DomBuilder& d) { return d.string(value); }); }
    bool binary(Json::binary_t& value) { return Value([&](DomBuilder& d) { return d.binary(value); }); }
    bool key(std::string& value) {
        if (inElement_) return dom_.key(value);
        // Depth 1 is directly inside the top-level object, so an "objects" key nested in a skipped
        // value is not mistaken for the real one.
        if (depth() == 1) {
            objectsNext_ = value == "objects";
            if (objectsNext_ && seenObjects) return OtherLayout();  // the document would keep the last one
        }
        return true;
    }
    bool start_object(std::size_t size) { return Open(false, [&](DomBuilder& d) { return d.start_object(size); }); }
    bool start_array(std::size_t size) { return Open(true, [&](DomBuilder& d) { return d.start_array(size); }); }
    bool end_object() { return Close([](DomBuilder& d) { return d.end_object(); }); }
    bool end_array() { return Close([](DomBuilder& d) { return d.end_array(); }); }

    bool otherLayout = false;
    bool seenObjects = false;

private:
    /// Inside the top-level object and its "objects" array.
    static constexpr int ELEMENT_DEPTH = 2;

    /// A value with no inside: a whole element, a part of one, or a value skipped.
    template <class Forward>
    bool Value(Forward forward) {
        if (inElement_) return forward(dom_);
        if (depth() == 0 || (depth() == 1 && objectsNext_)) return OtherLayout();
        if (inObjects_ && depth() == ELEMENT_DEPTH) {
            // A plain element, such as the 7 in [7, {}], is complete with this one event and never
            // sets inElement_.
            forward(dom_);
            HandOver();
        }
        return true;
    }
    template <class Forward>
    bool Open(bool array, Forward forward) {
        // The depth before entering tells what is being opened: 0 the document, 1 the value of a
        // top-level key, 2 an element if inside "objects". For {"objects": [{"a": []}]} the calls
        // see 0, 1, 2 and 3, the last being part of an element.
        const int at = depth();
        if (!Enter()) return false;
        if (inElement_) return forward(dom_);
        if (at == 0) return array ? OtherLayout() : true;
        if (at == 1 && objectsNext_) {
            if (!array) return OtherLayout();
            objectsNext_ = false;
            inObjects_ = seenObjects = true;
            return true;
        }
        if (inObjects_ && at == ELEMENT_DEPTH) {
            inElement_ = true;
            return forward(dom_);
        }
        return true;
    }
    template <class Forward>
    bool Close(Forward forward) {
        Leave();
        if (inElement_) {
            const bool ok = forward(dom_);
            // Leave has already run, so depth 2 means the element's own bracket has closed. For
            // {"a": []} the inner array closes to depth 3 and the object to 2.
            if (depth() == ELEMENT_DEPTH) {
                inElement_ = false;
                HandOver();
            }
            return ok;
        }
        // The "objects" array itself has closed. Were the flag kept, the contents of a later
        // top-level array would be taken for elements.
        if (inObjects_ && depth() == 1) inObjects_ = false;
        return true;
    }
    void HandOver() {
        // The callback may use the element only during the call, because element_ is emptied right
        // after it.
        handOver_(element_);
        element_ = Json();
    }
    bool OtherLayout() {
        otherLayout = true;
        return false;
    }

    const std::function<void(const Json&)>& handOver_;
    // Must stay declared before dom_, which is constructed with a reference to it.
    Json element_;
    DomBuilder dom_;  // builds into element_; between elements it holds nothing
    bool objectsNext_ = false;  // the top-level key just read is "objects"
    bool inObjects_ = false;
    bool inElement_ = false;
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

std::string NotJsonLine(const std::string& text, const std::string& name, const BoundedReader& reader) {
    if (reader.errorByte == 0) return fmt::format("{}: not usable JSON: {}", name, reader.problem);
    const auto [line, column] = LineAndColumn(text, reader.errorByte);
    return fmt::format("{}: line {}, column {}: not valid JSON ({})", name, line, column, reader.problem);
}

}  // namespace

bool ParseJsonText(const std::string& text, const std::string& name, Json& out) {
    // Built apart from out, which keeps its former content when the parse fails.
    Json document;
    DocumentReader reader(document);
    if (!Json::sax_parse(text, &reader)) {
        Log::Error(NotJsonLine(text, name, reader));
        return false;
    }
    out = std::move(document);
    return true;
}

bool ReadJsonText(const std::filesystem::path& file, std::string& text) {
    std::string why;
    if (ReadContentFile(file, text, why)) return true;
    Log::Error(file.string() + ": " + why);
    return false;
}

bool ReadJsonFile(const std::filesystem::path& file, Json& out) {
    std::string text;
    return ReadJsonText(file, text) && ParseJsonText(text, file.string(), out);
}

ObjectsStream StreamObjects(const std::string& text, const std::string& name,
                            const std::function<void(const Json&)>& element, std::string& problem) {
    ObjectsReader reader(element);
    const bool read = Json::sax_parse(text, &reader);
    // Tested before the parse result, since a layout stop also makes sax_parse return false. A
    // second "objects" key shows up only after the first array was handed over, so this result too
    // can follow calls to element.
    if (reader.otherLayout) return ObjectsStream::OtherLayout;
    if (!read) {
        problem = NotJsonLine(text, name, reader);
        return ObjectsStream::NotJson;
    }
    // An object without an "objects" key ends as OtherLayout, while an empty array counts as Read
    // with no call made.
    return reader.seenObjects ? ObjectsStream::Read : ObjectsStream::OtherLayout;
}

}  // namespace engine
