// OutputFile: what is written reaches the file at once, and the first failure is kept with its reason.
#include "support/TestContext.h"

#include "engine/core/OutputFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Reads through a second stream of its own, so it sees only bytes that have left the writer's
// buffer. That is what lets a test check flushing while the OutputFile is still open.
std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(OutputFile, EachWriteIsInTheFileAtOnce) {
    const auto dir = testing_support::MakeTempDir("output-file");
    engine::OutputFile out(dir / "out.txt");
    EXPECT_TRUE(out.Write("one\n"));
    EXPECT_EQ(Contents(dir / "out.txt"), "one\n") << "flushed before the file is closed";
    EXPECT_TRUE(out.Write("two\n"));
    EXPECT_TRUE(out.Close());
    EXPECT_FALSE(out.failed());
    EXPECT_FALSE(out.Write("after\n")) << "a closed file takes no more";
    EXPECT_EQ(Contents(dir / "out.txt"), "one\ntwo\n");
    std::filesystem::remove_all(dir);
}

TEST(OutputFile, TheFirstFailureIsKeptWithItsReason) {
    struct Case {
        const char* path;
        size_t bytes;  // written before closing
        const char* reason;
    };
    // The device opens normally and refuses the bytes when they are written, while the missing
    // folder already fails at opening. Both must come out the same way through Write, Close and
    // failure().
    const Case cases[] = {
        {"/dev/full", 10, "No space left on device"},
        {"/dev/full", 1 << 20, "No space left on device"},  // larger than any stream buffer
        {"/no/such/folder/out.txt", 10, "No such file or directory"},
    };
    for (const Case& c : cases) {
        engine::OutputFile out(c.path);
        // Ten bytes would fit in a stream buffer, so this Write can report the full device only
        // because it flushes before it returns.
        EXPECT_FALSE(out.Write(std::string(c.bytes, 'x'))) << c.path << " " << c.bytes;
        EXPECT_FALSE(out.Write("more")) << "nothing is written after a failure";
        EXPECT_FALSE(out.Close());
        EXPECT_TRUE(out.failed());
        // Asked after a second refused Write and a failed Close, so neither of them may replace
        // the first reason.
        EXPECT_EQ(out.failure(), c.reason) << c.path << " " << c.bytes;
    }
}

}  // namespace
