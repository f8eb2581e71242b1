/*
 * Walks the table directory of a TrueType file and tests the offsets and lengths of the tables it
 * needs. FontFileProblem runs the steps in a fixed order: ReadDirectory proves that each listed
 * table lies inside the file, and the later checks rely on that when they read fields with U16 and
 * U32, which test nothing themselves. The first problem found ends the check and is returned as a
 * phrase for an error message.
 */
#include "engine/render/internal/FontFile.h"

#include <cstdint>
#include <map>
#include <optional>

namespace engine::internal {

namespace {

struct Table {
    uint64_t offset = 0;
    uint64_t length = 0;
};

class FontBytes {
public:
    explicit FontBytes(const std::vector<unsigned char>& bytes) : bytes_(bytes) {}

    // Written as a subtraction so that a huge length cannot wrap around; the first test keeps the
    // difference from going below zero.
    bool Has(uint64_t offset, uint64_t length) const { return offset <= bytes_.size() && length <= bytes_.size() - offset; }
    // Font files store numbers high byte first: the bytes 01 02 read as 258. The caller must have
    // checked that the bytes exist.
    uint32_t U16(uint64_t at) const { return uint32_t(bytes_[at]) << 8 | bytes_[at + 1]; }
    uint32_t U32(uint64_t at) const { return U16(at) << 16 | U16(at + 2); }

private:
    const std::vector<unsigned char>& bytes_;
};

constexpr uint32_t Tag(const char (&t)[5]) {
    return uint32_t(uint8_t(t[0])) << 24 | uint32_t(uint8_t(t[1])) << 16 | uint32_t(uint8_t(t[2])) << 8 | uint8_t(t[3]);
}

std::optional<std::map<uint32_t, Table>> ReadDirectory(const FontBytes& font, std::string& problem) {
    if (!font.Has(0, 12)) {
        problem = "too short for a font";
        return std::nullopt;
    }
    const uint32_t version = font.U32(0);
    // Fonts with PostScript outlines start with OTTO and font collections with ttcf; both are
    // turned away here.
    if (version != 0x00010000u && version != Tag("true")) {
        problem = "not a TrueType font";
        return std::nullopt;
    }
    const uint32_t count = font.U16(4);
    // The directory is a 12-byte header and 16 bytes per table, so ten tables need 172 bytes.
    if (!font.Has(12, uint64_t(count) * 16)) {
        problem = "cut short in its table directory";
        return std::nullopt;
    }
    std::map<uint32_t, Table> tables;
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t record = 12 + uint64_t(i) * 16;
        const Table t{font.U32(record + 8), font.U32(record + 12)};
        if (!font.Has(t.offset, t.length)) {
            problem = "cut short: a table lies past the end of the file";
            return std::nullopt;
        }
        tables[font.U32(record)] = t;
    }
    return tables;
}

/// The glyph locations: each inside the glyph table and in order.
std::string LocaProblem(const FontBytes& font, const Table& head, const Table& maxp, const Table& loca, const Table& glyf) {
    if (head.length < 54 || maxp.length < 6) return "its head or maxp table is too short";
    const uint32_t format = font.U16(head.offset + 50);
    if (format > 1) return "its glyph locations have an unknown format";
    const uint64_t glyphs = font.U16(maxp.offset + 4);
    const uint64_t entry = format == 0 ? 2 : 4;
    // There is one entry more than there are glyphs, since a glyph ends where the next entry
    // begins.
    if (loca.length < (glyphs + 1) * entry) return "its glyph location table is too short";
    uint64_t previous = 0;
    for (uint64_t i = 0; i <= glyphs; ++i) {
        const uint64_t at = loca.offset + i * entry;
        // The short format stores half the offset: an entry of 100 means byte 200.
        const uint64_t location = format == 0 ? uint64_t(font.U16(at)) * 2 : font.U32(at);
        // Equal neighbours are allowed; they mark a glyph without outline, such as a space.
        if (location < previous || location > glyf.length) return "a glyph lies outside the glyph table";
        previous = location;
    }
    return {};
}

std::string MetricsProblem(const FontBytes& font, const Table& hhea, const Table& hmtx, const Table& maxp) {
    if (hhea.length < 36) return "its hhea table is too short";
    const uint64_t metrics = font.U16(hhea.offset + 34);
    const uint64_t glyphs = font.U16(maxp.offset + 4);
    // The first glyphs take 4 bytes each and the rest 2: with 3 full metrics and 5 glyphs that is
    // 12 + 4 = 16 bytes.
    const uint64_t needed = 4 * metrics + (glyphs > metrics ? 2 * (glyphs - metrics) : 0);
    return metrics == 0 || hmtx.length < needed ? "its horizontal metrics are too short" : std::string();
}

std::string CmapProblem(const FontBytes& font, const Table& cmap) {
    if (cmap.length < 4) return "its character map is too short";
    const uint64_t count = font.U16(cmap.offset + 2);
    if (cmap.length < 4 + count * 8) return "its character map is cut short";
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t subtable = font.U32(cmap.offset + 4 + i * 8 + 4);
        // The offset counts from the start of cmap, not of the file. The 8 bytes cover the format
        // and length fields read below.
        if (subtable + 8 > cmap.length) return "a character map lies outside its table";
        const uint64_t at = cmap.offset + subtable;
        const uint32_t format = font.U16(at);
        const uint64_t length = format >= 8 ? font.U32(at + 4) : font.U16(at + 2);
        if (subtable + length > cmap.length) return "a character map lies outside its table";
    }
    return {};
}

}  // namespace

std::string FontFileProblem(const std::vector<unsigned char>& bytes) {
    const FontBytes font(bytes);
    std::string problem;
    const auto tables = ReadDirectory(font, problem);
    if (!tables) return problem;
    const auto table = [&tables](const char (&name)[5]) {
        const auto it = tables->find(Tag(name));
        return it == tables->end() ? std::optional<Table>() : it->second;
    };
    const auto cmap = table("cmap"), head = table("head"), hhea = table("hhea"), hmtx = table("hmtx");
    const auto loca = table("loca"), glyf = table("glyf"), maxp = table("maxp");
    if (!cmap || !head || !hhea || !hmtx || !loca || !glyf || !maxp)
        return "it lacks one of the tables cmap, head, hhea, hmtx, loca, glyf and maxp";
    if (problem = LocaProblem(font, *head, *maxp, *loca, *glyf); !problem.empty()) return problem;
    // This reads the glyph count from maxp without checking that table's length, so it must come
    // after LocaProblem, which does.
    if (problem = MetricsProblem(font, *hhea, *hmtx, *maxp); !problem.empty()) return problem;
    return CmapProblem(font, *cmap);
}

}  // namespace engine::internal
