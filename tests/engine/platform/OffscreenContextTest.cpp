// The EGL offscreen target: made without a display, drawn into, read back and written as PNG.
#include "engine/platform/OffscreenContext.h"

#include "support/TestContext.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace engine::platform;

// Holds the log and data folder that the checks below read, and skips the tests on a machine where
// no EGL display opens.
class OffscreenContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so no target is
        // created here without a display.
        if (!OffscreenContext::Available())
            GTEST_SKIP() << "No EGL display can be opened on this machine (Mesa's EGL is missing)";
    }
    testing_support::TestContext ctx;
};

TEST_F(OffscreenContextTest, HasThePhonesFrameByDefaultAndReadsBackWhatWasCleared) {
    auto target = OffscreenContext::Create();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->drawableSize(), glm::ivec2(1080, 1920));
    ASSERT_TRUE(target->MakeCurrent());
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer());
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The lower half green: the picture reads top-down, so green is at the bottom rows.
    glEnable(GL_SCISSOR_TEST);
    // GL counts scissor rows from the bottom, so y 0 to 959 is the lower half. In the top-down
    // image that is rows 960 to 1919: row 10 stays red and row 1900 turns green.
    glScissor(0, 0, 1080, 960);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    const PixelImage image = target->ReadPixels();
    ASSERT_EQ(image.width, 1080);
    ASSERT_EQ(image.height, 1920);
    EXPECT_EQ(image.At(10, 10)[0], 255);
    EXPECT_EQ(image.At(10, 1900)[1], 255);
    EXPECT_EQ(image.At(10, 1900)[0], 0);
}

TEST_F(OffscreenContextTest, TwoTargetsKeepTheirOwnPictures) {
    auto a = OffscreenContext::Create({16, 16});
    auto b = OffscreenContext::Create({8, 8});
    ASSERT_TRUE(a && b);
    // Clears go to the current context and its bound framebuffer, so each target is made current
    // and bound before its own colour is set.
    for (auto* t : {a.get(), b.get()}) {
        ASSERT_TRUE(t->MakeCurrent());
        glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer());
        glClearColor(t == a.get() ? 1.0f : 0.0f, 0, t == b.get() ? 1.0f : 0.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // The loop left b current. Destroying it first makes the read below show that a still yields
    // its own red picture without another MakeCurrent here.
    b.reset();
    const PixelImage image = a->ReadPixels();
    EXPECT_EQ(image.width, 16);
    EXPECT_EQ(image.At(3, 3)[0], 255);
    EXPECT_EQ(image.At(3, 3)[2], 0);
}

TEST_F(OffscreenContextTest, SavesAPngFileMakingItsFolder) {
    auto target = OffscreenContext::Create({32, 64});
    ASSERT_TRUE(target);
    // The test does not create "shots" itself, so the save succeeds only if SavePng makes the
    // folder.
    const auto file = ctx.dataDir() / "shots" / "frame.png";
    ASSERT_TRUE(target->SavePng(file));
    std::ifstream in(file, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    // A PNG file starts with a non-letter byte followed by the letters P, N, G, hence the
    // comparison from index 1.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

TEST_F(OffscreenContextTest, AnEmptySizeIsRefusedWithAnErrorLine) {
    EXPECT_EQ(OffscreenContext::Create({0, 100}), nullptr);
    EXPECT_TRUE(ctx.log().Contains("positive size", engine::LogLevel::Error));
}

TEST(FrameCaptureTest, AnEmptyPictureIsNotWritten) {
    testing_support::TestContext ctx;
    EXPECT_FALSE(WritePng(PixelImage{}, ctx.dataDir() / "none.png"));
    EXPECT_TRUE(ctx.log().Contains("empty", engine::LogLevel::Error));
    EXPECT_FALSE(std::filesystem::exists(ctx.dataDir() / "none.png"));
}

}  // namespace
