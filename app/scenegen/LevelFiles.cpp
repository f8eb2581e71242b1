#include "app/scenegen/LevelFiles.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace scenegen {

// The folder is defined for this file alone, so that every other object of the build is the same
// in any checkout of the sources.
std::filesystem::path BuiltInLevelsDir() { return BROCHETTE_LEVELS_DIR; }

std::string LevelFileName(int number) { return fmt::format("level{:02}.json", number); }

namespace {

/// A level file is a few kilobytes; anything near this is not one.
constexpr std::uintmax_t MAX_LEVEL_FILE_BYTES = 1u << 20;
/// Coordinates and lengths are a few dozen units; larger numbers are typing errors (and some would
/// not fit a float).
constexpr double MAX_MAGNITUDE = 10000;
/// More of one ingredient in a line than a track can hold.
constexpr int MAX_COUNT = 100;

/// The problems of one file, each on a line that names the file and the level.
class Report {
public:
    Report(const std::string& file, int number, std::vector<std::string>& out) : file_(file), number_(number), out_(out) {}

    void Add(const std::string& place, const std::string& what) {
        out_.push_back(place.empty() ? fmt::format("{}: level {}: {}", file_, number_, what)
                                     : fmt::format("{}: level {}: {}: {}", file_, number_, place, what));
        ++count_;
    }
    int count() const { return count_; }

private:
    const std::string& file_;
    int number_;
    std::vector<std::string>& out_;
    int count_ = 0;
};

/// A value as the file writes it, cut short when long.
std::string Shown(const Json& value) {
    std::string text = value.dump();
    return text.size() <= 40 ? text : text.substr(0, 37) + "...";
}

/// One object of the file, read field by field; the fields that nobody asked for are reported as
/// unknown, so that a misspelt optional field is not silently left at its default.
class Fields {
public:
    Fields(const Json& value, std::string place, Report& report) : value_(value), place_(std::move(place)), report_(report) {
        if (!value_.is_object()) report_.Add(place_, "expected an object, got " + Shown(value_));
    }

    bool IsObject() const { return value_.is_object(); }
    std::string Place(const std::string& key) const { return place_.empty() ? key : place_ + "." + key; }
    void Problem(const std::string& key, const std::string& what) { report_.Add(Place(key), what); }

    /// A number; reported when missing or wrong, and `value` is kept.
    void Number(const char* key, float& value) { Read(key, value, true); }
    /// A number that may be left out for `value`'s default.
    void OptionalNumber(const char* key, float& value) { Read(key, value, false); }

    /// A number above 0, which may be left out for `value`'s default unless `required`.
    void Length(const char* key, float& value, bool required = true) {
        const Json* j = Read(key, value, required);
        if (j && value <= 0) Problem(key, "expected a length above 0, got " + Shown(*j));
    }

    /// A whole number from 1.
    void Count(const char* key, int& value) {
        const Json* j = Find(key, true, "a whole number");
        if (!j) return;
        if (!j->is_number_integer() || j->get<int64_t>() < 1 || j->get<int64_t>() > MAX_COUNT) {
            Problem(key, fmt::format("expected a whole number from 1 to {}, got {}", MAX_COUNT, Shown(*j)));
            return;
        }
        value = static_cast<int>(j->get<int64_t>());
    }

    /// A text; false when missing or not a text.
    bool Text(const char* key, std::string& value, bool required = true) {
        const Json* j = Find(key, required, "a text");
        if (!j) return false;
        if (!j->is_string()) {
            Problem(key, "expected a text, got " + Shown(*j));
            return false;
        }
        value = j->get<std::string>();
        return true;
    }

    /// A list, or null when missing (reported when required) or not a list (reported).
    const Json* List(const char* key, bool required) {
        const Json* j = Find(key, required, "a list");
        if (j && !j->is_array()) {
            Problem(key, "expected a list, got " + Shown(*j));
            return nullptr;
        }
        return j;
    }

    /// Reports each field that was not asked for; `what` names the object in the line
    /// ("a Knife"), which lists the fields it takes.
    void RejectUnread(const std::string& what) {
        if (!IsObject()) return;
        for (const auto& [key, value] : value_.items())
            if (std::find(asked_.begin(), asked_.end(), key) == asked_.end())
                Problem(key, fmt::format("unknown field; {} takes {}", what, fmt::join(asked_, ", ")));
    }

private:
    const Json* Find(const char* key, bool required, const char* expected) {
        if (!IsObject()) return nullptr;
        if (std::find(asked_.begin(), asked_.end(), key) == asked_.end()) asked_.push_back(key);
        const auto it = value_.find(key);
        if (it == value_.end()) {
            if (required) Problem(key, fmt::format("missing; expected {}", expected));
            return nullptr;
        }
        return &*it;
    }

    /// The field when it holds a number, which is then in `value`.
    const Json* Read(const char* key, float& value, bool required) {
        const Json* j = Find(key, required, "a number");
        if (!j) return nullptr;
        // The negated test also refuses a NaN.
        if (!j->is_number() || !(std::abs(j->get<double>()) <= MAX_MAGNITUDE)) {
            Problem(key, fmt::format("expected a number from -{0} to {0}, got {1}", MAX_MAGNITUDE, Shown(*j)));
            return nullptr;
        }
        value = static_cast<float>(j->get<double>());
        return j;
    }

    const Json& value_;
    std::string place_;
    Report& report_;
    /// In the order asked.
    std::vector<std::string> asked_;
};

std::string Indexed(const std::string& place, size_t index) { return fmt::format("{}[{}]", place, index); }

// ---- names --------------------------------------------------------------------------------------

std::optional<Kind> IngredientNamed(const std::string& name) {
    for (int k = 0; k < KIND_COUNT; ++k)
        if (name == KindName(static_cast<Kind>(k))) return static_cast<Kind>(k);
    return std::nullopt;
}

std::string IngredientNames() {
    std::string names;
    for (int k = 0; k < KIND_COUNT; ++k) names += (k ? ", " : "") + std::string(KindName(static_cast<Kind>(k)));
    return names;
}

/// What can stand on a section besides ingredients.
struct PlacedThing {
    const char* kind;
    ItemType type;
};
constexpr PlacedThing PLACED_THINGS[] = {
    {"Hole", ItemType::Hole}, {"Knife", ItemType::Knife}, {"Spatula", ItemType::Spatula},
    {"Stove", ItemType::Stove}, {"Fork", ItemType::Fork},
};

void ReadSide(Fields& f, Side& side) {
    std::string name;
    if (!f.Text("side", name)) return;
    if (name == "Left") side = Side::Left;
    else if (name == "Right") side = Side::Right;
    else f.Problem("side", fmt::format("expected \"Left\" or \"Right\", got {}", Shown(name)));
}

// ---- items --------------------------------------------------------------------------------------

Item ReadIngredients(Fields& f, Kind kind) {
    Item item;
    item.type = ItemType::Ingredients;
    item.kind = kind;
    float spacing = 2;
    f.Number("x", item.x);
    f.Number("z", item.z);
    f.Count("count", item.count);
    f.OptionalNumber("spacing", spacing);
    item.xEnd = item.x;
    f.OptionalNumber("toX", item.xEnd);
    item.zEnd = item.z + spacing * float(item.count - 1);
    return item;
}

// The fields are asked for in the order the files write them, which the unknown-field line lists.
Item ReadPlaced(Fields& f, ItemType type) {
    Item item;
    item.type = type;
    switch (type) {
        case ItemType::Hole:
            f.Number("x", item.x);
            f.Number("toX", item.xTo);
            f.Number("z", item.z);
            f.Length("length", item.length);
            break;
        case ItemType::Knife:
        case ItemType::Fork:
            f.Number("z", item.z);
            ReadSide(f, item.side);
            break;
        case ItemType::Spatula:
        case ItemType::Stove:
            f.Number("x", item.x);
            f.Number("z", item.z);
            break;
        case ItemType::Ingredients: break;
    }
    return item;
}

std::optional<Item> ReadItem(const Json& value, const std::string& place, Report& report) {
    Fields f(value, place, report);
    std::string kind;
    if (!f.Text("kind", kind)) return std::nullopt;
    if (const std::optional<Kind> ingredient = IngredientNamed(kind)) {
        const Item item = ReadIngredients(f, *ingredient);
        f.RejectUnread("an ingredient");
        return item;
    }
    for (const PlacedThing& thing : PLACED_THINGS)
        if (kind == thing.kind) {
            const Item item = ReadPlaced(f, thing.type);
            f.RejectUnread(fmt::format("a {}", thing.kind));
            return item;
        }
    std::vector<std::string> others;
    for (const PlacedThing& thing : PLACED_THINGS) others.emplace_back(thing.kind);
    f.Problem("kind", fmt::format("unknown kind {}; expected an ingredient ({}) or {}", Shown(kind), IngredientNames(),
                                  fmt::join(others, ", ")));
    return std::nullopt;
}

// ---- sections -----------------------------------------------------------------------------------

struct FloorKind {
    const char* name;
    Floor floor;
};
constexpr FloorKind FLOORS[] = {{"Full", Floor::Full}, {"Lane", Floor::Lane}, {"Rolling", Floor::Rolling}};

const FloorKind* ReadFloor(Fields& f) {
    std::string name;
    if (!f.Text("floor", name)) return nullptr;
    for (const FloorKind& k : FLOORS)
        if (name == k.name) return &k;
    f.Problem("floor", fmt::format("unknown floor {}; expected \"Full\", \"Lane\" or \"Rolling\"", Shown(name)));
    return nullptr;
}

Section ReadSection(const Json& value, const std::string& place, Report& report) {
    Section section;
    Fields f(value, place, report);
    const FloorKind* floor = ReadFloor(f);
    f.Length("length", section.length);
    if (floor) {
        section.floor = floor->floor;
        if (floor->floor == Floor::Lane) {
            f.Number("x", section.laneFrom);
            f.Number("toX", section.laneTo);
            f.Length("width", section.laneWidth, false);
        }
    }
    if (const Json* items = f.List("items", false))
        for (size_t i = 0; i < items->size(); ++i)
            if (std::optional<Item> item = ReadItem((*items)[i], Indexed(f.Place("items"), i), report)) section.items.push_back(*item);
    // Without a known floor, the fields that belong to it cannot be told from unknown ones.
    if (floor) f.RejectUnread(fmt::format("a {} section", floor->name));
    return section;
}

// ---- the order ----------------------------------------------------------------------------------

std::optional<OrderLine> ReadOrderLine(const Json& value, const std::string& place, Report& report) {
    Fields f(value, place, report);
    std::string name;
    std::optional<Kind> kind;
    if (f.Text("kind", name)) {
        kind = IngredientNamed(name);
        if (!kind) f.Problem("kind", fmt::format("unknown ingredient {}; expected one of {}", Shown(name), IngredientNames()));
    }
    int count = 1;
    f.Count("count", count);
    f.RejectUnread("an order line");
    if (!kind) return std::nullopt;
    return OrderLine{*kind, count};
}

// ---- the file -----------------------------------------------------------------------------------

/// Hears the parser's complaint about a text that is not JSON; the parser creates the error but
/// throws nothing when told to stop.
struct ParseErrorListener : nlohmann::json_sax<Json> {
    std::string message;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        message = e.what();
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." keeps what follows
        // "parse error ".
        const size_t from = message.find("parse error ");
        if (from != std::string::npos) message = message.substr(from + 12);
        return false;
    }
};

std::string WhyNotJson(std::string_view text) {
    ParseErrorListener listener;
    static_cast<void>(Json::sax_parse(text, &listener));
    return listener.message;
}

bool ReadText(const std::filesystem::path& file, std::string& text, std::string& why) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (ec || status.type() != std::filesystem::file_type::regular) {
        why = "is not a regular file";
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > MAX_LEVEL_FILE_BYTES) {
        why = fmt::format("is larger than {} KB", MAX_LEVEL_FILE_BYTES >> 10);
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in) {
        why = "cannot be read";
        return false;
    }
    text = bytes.str();
    return true;
}

/// The number of a file named as LevelFileName names them, or none.
std::optional<int> LevelNumberOf(const std::string& name) {
    if (!name.starts_with("level") || !name.ends_with(".json")) return std::nullopt;
    int number = 0;
    const char* first = name.data() + 5;
    const char* last = name.data() + name.size() - 5;
    const auto [end, error] = std::from_chars(first, last, number);
    if (error != std::errc() || end != last || number < 1 || LevelFileName(number) != name) return std::nullopt;
    return number;
}

}  // namespace

std::optional<LevelDesign> ParseLevel(std::string_view text, const std::string& file, int number, std::vector<std::string>& problems) {
    Report report(file, number, problems);
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        report.Add("", "not JSON: " + WhyNotJson(text));
        return std::nullopt;
    }
    LevelDesign level;
    Fields f(json, "", report);
    // What the level is for, written for whoever changes it; the generator has no use for it.
    std::string about;
    f.Text("about", about, false);
    if (const Json* order = f.List("order", true))
        for (size_t i = 0; i < order->size(); ++i)
            if (std::optional<OrderLine> line = ReadOrderLine((*order)[i], Indexed("order", i), report)) level.order.push_back(*line);
    if (const Json* sections = f.List("sections", true))
        for (size_t i = 0; i < sections->size(); ++i) level.sections.push_back(ReadSection((*sections)[i], Indexed("sections", i), report));
    f.RejectUnread("a level");
    if (report.count() > 0) return std::nullopt;
    return level;
}

LevelsRead ReadLevelFolder(const std::filesystem::path& folder) {
    LevelsRead read;
    std::map<int, std::filesystem::path> files;
    std::set<std::string> others;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (const std::optional<int> number = LevelNumberOf(name)) files[*number] = it->path();
        else others.insert(it->path().string());
    }
    if (ec) {
        read.problems.push_back(fmt::format("{}: the level folder cannot be read ({})", folder.string(), ec.message()));
        return read;
    }
    for (const std::string& other : others)
        read.problems.push_back(fmt::format("{}: not a level file; the level files are named {}, {}, ...", other, LevelFileName(1),
                                            LevelFileName(2)));
    if (files.empty()) read.problems.push_back(fmt::format("{}: holds no level file ({}, ...)", folder.string(), LevelFileName(1)));
    const int last = files.empty() ? 0 : files.rbegin()->first;
    for (int number = 1; number <= last; ++number) {
        const auto it = files.find(number);
        if (it == files.end()) {
            read.problems.push_back(fmt::format("{}: level {}: missing; the levels are numbered from 1 without a gap",
                                                (folder / LevelFileName(number)).string(), number));
            continue;
        }
        std::string text, why;
        if (!ReadText(it->second, text, why)) {
            read.problems.push_back(fmt::format("{}: level {}: {}", it->second.string(), number, why));
            continue;
        }
        if (std::optional<LevelDesign> level = ParseLevel(text, it->second.string(), number, read.problems)) {
            read.levels.push_back(std::move(*level));
            read.files.push_back(it->second.string());
        }
    }
    if (!read.problems.empty()) {
        read.levels.clear();
        read.files.clear();
    }
    return read;
}

}  // namespace scenegen
