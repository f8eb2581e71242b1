// Font files cut short or damaged are refused with a reason before the decoder reads them; a
// whole font still renders its glyphs.
#include "engine/render/internal/FontAtlas.h"
#include "engine/core/ContentFile.h"
#include "support/TestContext.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using engine::internal::FontAtlas;

// Runs FontAtlas::Load on whole, shortened and altered copies of one built-in font and checks both
// the returned pointer and the reason text. The bytes go through a file in a temporary folder that
// each test makes and removes, so the loader reads from disk as it would elsewhere and the
// built-in font is only read.
const std::filesystem::path FONT = engine::BuiltInContentDir() / "fonts/DejaVuSans-Bold.ttf";

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FontFiles : public ::testing::Test {
protected:
    FontFiles() : dir(testing_support::MakeTempDir("fonts")) {}
    ~FontFiles() override { std::filesystem::remove_all(dir); }
    /// Loads `bytes` as a font file.
    std::unique_ptr<FontAtlas> Load(const std::string& bytes, std::string& problem) {
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the loader opens it.
        std::ofstream(dir / "font.ttf", std::ios::binary | std::ios::trunc) << bytes;
        return FontAtlas::Load(dir / "font.ttf", problem);
    }
    std::filesystem::path dir;
};

TEST_F(FontFiles, AWholeFontLoadsAndDrawsItsGlyphs) {
    std::string problem;
    auto font = Load(ReadBytes(FONT), problem);
    ASSERT_NE(font, nullptr) << problem;
    EXPECT_TRUE(font->GlyphFor('A').visible);
    EXPECT_GT(font->GlyphFor('W').advance, 0);
}

TEST_F(FontFiles, AFontCutAnywhereIsRefusedWithAReason) {
    const std::string whole = ReadBytes(FONT);
    // The cast rounds down: of 700000 bytes, 0.0001 would keep 70 and 0.999 would lose only the
    // last 700.
    for (const double keep : {0.0, 0.0001, 0.01, 0.1, 0.5, 0.9, 0.999}) {
        std::string problem;
        EXPECT_EQ(Load(whole.substr(0, static_cast<size_t>(static_cast<double>(whole.size()) * keep)), problem), nullptr)
            << "cut to " << keep;
        EXPECT_FALSE(problem.empty()) << "cut to " << keep;
    }
}

TEST_F(FontFiles, GarbageAndDamagedTablesAreRefused) {
    std::string problem;
    std::string garbage(20000, '\0');
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(i * 131 + 7);
    EXPECT_EQ(Load(garbage, problem), nullptr);
    EXPECT_EQ(problem, "not a TrueType font");

    // Every table's offset pushed past the end of the file.
    std::string moved = ReadBytes(FONT);
    // The table count is big-endian; the unsigned casts keep a byte above 0x7f from turning
    // negative.
    const size_t tables = static_cast<unsigned char>(moved[4]) << 8 | static_cast<unsigned char>(moved[5]);
    // Directory entries start at byte 12, 16 bytes each, with the offset at byte 8 of an entry.
    // Its top byte becomes 0x7f, so the offset is at least 2130706432.
    for (size_t i = 0; i < tables; ++i) moved[12 + i * 16 + 8] = '\x7f';
    EXPECT_EQ(Load(moved, problem), nullptr);
    EXPECT_EQ(problem, "cut short: a table lies past the end of the file");

    std::string none;
    EXPECT_EQ(FontAtlas::Load(dir / "missing.ttf", none), nullptr);
    EXPECT_EQ(none, "it does not exist");
}

}  // namespace
