/*
 * Checks how PNG files become sprites and how bad files are refused, then how a loaded scene turns
 * into a draw list. The picture tests write a small file into the context's data directory, load
 * it through the engine's assets and look at the sprite or the log. The parameterised suite starts
 * from the same good picture, damages its bytes in a different way for each case and expects no
 * sprite and one kind of error line. The last test compares screen corners with values worked out
 * by hand from the scene's numbers.
 */
#include "UiFixture.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cctype>
#include <fstream>
#include <iterator>

using namespace engine;
using ui_test::ExpectNear;
using ui_test::UiFixture;
using Pictures = UiFixture;

namespace {

/// A 4 x 2 picture: a red pixel first, then shades of blue; the bottom row is half transparent.
std::string WritePicture(const std::filesystem::path& file) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool first = x == 0 && y == 0;
            // Blue is 60 * x, so it runs 0, 60, 120, 180 along a row and stays within a byte.
            // Distinct values let a test tell columns apart, and alpha tells the rows apart.
            const uint8_t pixel[4] = {uint8_t(first ? 255 : 0), 0, uint8_t(first ? 0 : 60 * x),
                                      uint8_t(y == 0 ? 255 : 128)};
            rgba.insert(rgba.end(), pixel, pixel + 4);
        }
    // The last argument is the row stride: 4 pixels of 4 bytes. The writer returns 0 on failure.
    // EXPECT is used because ASSERT does not compile in a function that returns a value.
    EXPECT_NE(stbi_write_png(file.string().c_str(), 4, 2, 4, rgba.data(), 4 * 4), 0);
    return file.string();
}

// Finds the item by the graphic's address, whichever kind it is, and gives null when the graphic
// is not drawn. The result points into `items`, so it is valid only while that vector lives
// unchanged.
const UiDrawItem* FindItem(const std::vector<UiDrawItem>& items, const Graphic* g) {
    for (const UiDrawItem& item : items)
        if (item.image == g || item.text == g) return &item;
    return nullptr;
}

}  // namespace

TEST_F(Pictures, SpriteLoadsItsPixelsFromAPng) {
    const std::string path = WritePicture(ctx.dataDir() / "picture.png");
    std::shared_ptr<Sprite> sprite = ctx.engine().assets().Load<Sprite>(path);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->textureWidth(), 4);
    EXPECT_EQ(sprite->textureHeight(), 2);
    EXPECT_EQ(sprite->textureRect(), (Rect{0, 0, 4, 2}));
    // This has to come before the first call of pixels(), which does the decoding.
    EXPECT_FALSE(sprite->source().holdsPixels()) << "decoded only when they are asked for";
    ASSERT_EQ(sprite->source().pixels().size(), 4u * 2u * 4u);
    const std::vector<uint8_t>& p = sprite->source().pixels();
    EXPECT_EQ(std::vector<uint8_t>(p.begin(), p.begin() + 4), (std::vector<uint8_t>{255, 0, 0, 255}));  // top left
    // Column 3 of the lower row: blue is 60 * 3 = 180 and alpha is 128.
    EXPECT_EQ(std::vector<uint8_t>(p.end() - 4, p.end()), (std::vector<uint8_t>{0, 0, 180, 128}));      // bottom right
    // Comparing shared pointers compares addresses, so this asks for the very same object, not an
    // equal one.
    EXPECT_EQ(ctx.engine().assets().Load<Sprite>(path), sprite);  // loaded once
}

TEST_F(Pictures, AFileThatIsNoPictureIsReported) {
    const std::filesystem::path file = ctx.dataDir() / "broken.png";
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the load.
    std::ofstream(file) << "not a picture";
    EXPECT_FALSE(ctx.engine().assets().Load<Sprite>(file.string()));
    EXPECT_TRUE(ctx.log().Contains("broken.png", LogLevel::Error));
    EXPECT_FALSE(ctx.engine().assets().Load<Sprite>((ctx.dataDir() / "missing.png").string()));
    EXPECT_TRUE(ctx.log().Contains("missing.png", LogLevel::Error));
}

/// A broken copy of a good picture's bytes.
struct BrokenPicture {
    const char* name;
    // Edits the file's bytes in place. A plain function pointer is enough because the lambdas
    // below capture nothing.
    void (*breakIt)(std::string& png);
};

// The first chunk after the 8-byte signature and the 25-byte header chunk starts at byte 33.
constexpr size_t SECOND_CHUNK = 33;

// A chunk begins with a four-byte big-endian length, so setting the top bit of byte 33 makes that
// length at least 2^31. Cutting at 33 + 4 = 37 bytes keeps the length but drops the chunk's type
// and data.
const BrokenPicture BROKEN_PICTURES[] = {
    {"a chunk length with its top bit set", [](std::string& png) { png[SECOND_CHUNK] = char(png[SECOND_CHUNK] | 0x80); }},
    {"cut after the header", [](std::string& png) { png.resize(SECOND_CHUNK + 4); }},
    {"cut in half", [](std::string& png) { png.resize(png.size() / 2); }},
    {"cut to three bytes", [](std::string& png) { png.resize(3); }},
    {"empty", [](std::string& png) { png.clear(); }},
    {"garbage after the signature", [](std::string& png) {
         // Starting at 8 leaves the signature intact, so the file still looks like a PNG at first.
         // The filler depends only on the position and is the same on every run.
         for (size_t i = 8; i < png.size(); ++i) png[i] = char(i * 37 + 11);
     }},
    {"a header claiming 100000 pixels a side", [](std::string& png) {
         // Width and height sit at bytes 16 and 20, and 0x000186a0 is 100000. The explicit length
         // 4 is needed because the literal starts with a zero byte, which would otherwise end the
         // string at once.
         for (size_t at : {16u, 20u}) png.replace(at, 4, std::string("\x00\x01\x86\xa0", 4));
     }},
};

class BrokenPictures : public UiFixture, public ::testing::WithParamInterface<BrokenPicture> {};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of BrokenPicture.
// Without it a failure would print the struct's raw bytes.
void PrintTo(const BrokenPicture& p, std::ostream* os) { *os << p.name; }

TEST_P(BrokenPictures, GiveNoSpriteAndALineNamingTheFile) {
    const std::filesystem::path file = ctx.dataDir() / "broken.png";
    WritePicture(file);
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    GetParam().breakIt(png);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << png;

    EXPECT_FALSE(ctx.engine().assets().Load<Sprite>(file.string()));
    // The text ends at the open bracket because the reason that follows may differ from case to
    // case.
    EXPECT_TRUE(ctx.log().Contains(file.string() + ": not a usable picture (", LogLevel::Error));
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenPictures, ::testing::ValuesIn(BROKEN_PICTURES), [](const auto& info) {
    std::string name;
    // Test names may not hold spaces, so "cut in half" becomes "cutinhalf". Names must still
    // differ after this stripping. The cast matters because isalnum is undefined for negative
    // values.
    for (const char c : std::string(info.param.name))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
});

TEST_F(Pictures, AnEmptyPathOrAFolderIsReported) {
    EXPECT_FALSE(ctx.engine().assets().Load<Sprite>(""));
    EXPECT_TRUE(ctx.log().Contains("not a usable picture (it is not a regular file)", LogLevel::Error));
    EXPECT_FALSE(ctx.engine().assets().Load<Sprite>(ctx.dataDir().string()));
    // One error for each of the two loads; the folder's own line is checked only through this
    // count.
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 2u);
}

TEST_F(Pictures, DrawListFollowsTheHierarchyWithEachGraphicsScreenArea) {
    const std::string path = WritePicture(ctx.dataDir() / "picture.png");
    const std::string scene = R"({"objects": [
      {"id": 1, "name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1080, 1920]}}]},
      {"id": 2, "name": "Silhouette", "parent": 1, "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [200, 200]}},
        {"type": "Image", "fields": {"sprite": ")" + path + R"(", "preserveAspect": true, "type": 1,
                                     "fillMethod": 1, "fillAmount": 0.5, "color": [0, 0, 0, 1]}}]},
      {"id": 3, "name": "Hidden", "parent": 2, "active": false, "components": [
        {"type": "RectTransform"}, {"type": "Image"}]},
      {"id": 4, "name": "Title", "parent": 1, "components": [
        {"type": "RectTransform", "fields": {"anchoredPosition": [0, 140], "sizeDelta": [512, 80]}},
        {"type": "Text", "fields": {"text": "HAT", "fontSize": 40, "alignment": 4}}]}
    ]})";
    ASSERT_TRUE(ctx.engine().LoadSceneJson(scene));
    ui.SetScreenSize({540, 960});

    const std::vector<UiDrawItem> items = ui.BuildDrawList();
    // The canvas object has no graphic and "Hidden" is inactive, which leaves the silhouette and
    // the title, in scene order.
    ASSERT_EQ(items.size(), 2u);
    const auto* silhouette = GameObject::Find("Silhouette")->GetComponent<Image>();
    const auto* title = GameObject::Find("Title")->GetComponent<Text>();
    EXPECT_EQ(items[0].image, silhouette);
    EXPECT_EQ(items[1].text, title);
    EXPECT_EQ(silhouette->color, Color::Black());

    // The 2:1 picture fits the square as 200 x 100 around the centre; the fill keeps its bottom half.
    const UiDrawItem& image = *FindItem(items, silhouette);
    // The canvas centre is (540, 960) in reference units, so the fitted picture spans y 910 to
    // 1010 and its lower half ends at 960. The 540 x 960 screen is half the reference, hence the
    // factor 0.5.
    ExpectNear(image.quad.corners[0], Vector2(440, 910) * 0.5f);
    ExpectNear(image.quad.corners[2], Vector2(640, 960) * 0.5f);
    EXPECT_EQ(image.textureRect, (Rect{0, 0, 4, 1}));

    const UiDrawItem& text = *FindItem(items, title);
    // The title's centre is 140 above the middle, at y 1100; half its height of 80 less gives
    // 1060, which is 960 + 100.
    ExpectNear(text.quad.corners[0], Vector2(540 - 256, 960 + 100) * 0.5f);
    EXPECT_FLOAT_EQ(text.pixelsPerUnit, 0.5f);
    EXPECT_EQ(title->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(title->fontSize, 40);
}
