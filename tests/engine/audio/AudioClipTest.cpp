/*
 * Checks how sound files become clips: which samples, channels and rate they give, and which error
 * line is logged when something is wrong. WAV files are assembled in memory by small helpers,
 * while the Ogg tests take the game's theme and cut or alter its bytes. The fixture writes these
 * bytes to a temporary content folder and loads them through the asset system; some tests read the
 * file directly to get a clip that has not been counted yet. An Ogg clip is decoded only when its
 * frames or samples are asked for, so the order of calls and log checks matters in those tests.
 */
#include "support/TestContext.h"
#include "engine/core/ContentFile.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>

using namespace engine;
using testing_support::TestContext;

namespace {

// WAV files are put together byte by byte, so that each case can bend one part of the header.

std::string Little(uint64_t value, int bytes) {
    // Lowest byte first, as RIFF stores its numbers: Little(0x1234, 2) gives the bytes 34 12.
    // Anything above the requested bytes is dropped, and `bytes` may be at most 8, the width of
    // the value.
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

/// A chunk whose header claims `claimed` bytes (by default its body's size); odd bodies are padded.
std::string Chunk(const char* id, const std::string& body, std::optional<uint64_t> claimed = std::nullopt) {
    // The id must have four characters. A false claim changes only the size field, never the bytes
    // that follow it.
    std::string chunk = id + Little(claimed.value_or(body.size()), 4) + body;
    // The pad byte is not part of the size: the body "abc" claims 3 bytes but takes 4. A reader
    // that forgets it looks for the next chunk one byte too early.
    if (body.size() % 2 == 1) chunk += '\0';
    return chunk;
}

constexpr uint16_t PCM = 1;
constexpr uint16_t FLOAT = 3;
// Says that the real sample format is given further on, in the subformat.
constexpr uint16_t EXTENSIBLE = 0xFFFE;

std::string FormatBody(uint16_t code, int channels, uint64_t rate, int bits) {
    // Bytes in one frame: 2 channels of 16 bits make 4, which at 44100 Hz gives a byte rate of
    // 176400. The product is taken in 64 bits, so extreme rates do not overflow before Little cuts
    // it to four bytes.
    const int block = channels * bits / 8;
    return Little(code, 2) + Little(static_cast<uint64_t>(channels), 2) + Little(rate, 4) +
           Little(rate * static_cast<uint64_t>(block), 4) + Little(static_cast<uint64_t>(block), 2) +
           Little(static_cast<uint64_t>(bits), 2);
}

std::string Format(uint16_t code, int channels, uint64_t rate, int bits) {
    return Chunk("fmt ", FormatBody(code, channels, rate, bits));
}

/// WAVE_FORMAT_EXTENSIBLE: the sample format is the first two bytes of the subformat GUID.
std::string Extensible(uint16_t subformat, int channels, uint64_t rate, int bits, bool standardGuid = true) {
    // The length of 14 is spelled out because the tail begins with a zero byte, at which a plain
    // literal would end. With the two bytes of the format it makes the 16 bytes of the GUID. Any
    // other tail means that those two bytes are no format code.
    const std::string guidTail = standardGuid ? std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14)
                                              : std::string(14, '\x5A');
    // 22 is the size of what follows it: 2 bytes of valid bits, 4 of channel mask and 16 of GUID.
    return Chunk("fmt ", FormatBody(EXTENSIBLE, channels, rate, bits) + Little(22, 2) +
                             Little(static_cast<uint64_t>(bits), 2) + Little(0x3, 4) + Little(subformat, 2) + guidTail);
}

// The RIFF size leaves out its own eight bytes but includes the four of "WAVE", hence the 4 added
// to the chunks.
std::string Riff(const std::string& chunks) { return "RIFF" + Little(chunks.size() + 4, 4) + "WAVE" + chunks; }

/// Samples of `bytes` bytes each, little-endian.
std::string Pcm(std::initializer_list<uint32_t> samples, int bytes) {
    std::string out;
    // Samples are given as bit patterns, so negative values are written in two's complement:
    // 0x8000 in two bytes is -32768, and 0xFFFFFF in three bytes is -1.
    for (uint32_t s : samples) out += Little(s, bytes);
    return out;
}

std::string Floats(std::initializer_list<float> samples) {
    std::string out;
    for (float s : samples) {
        uint32_t bits = 0;
        // Copies the bits rather than converting the value, so fractions and NaN reach the file
        // unchanged.
        std::memcpy(&bits, &s, sizeof bits);
        out += Little(bits, 4);
    }
    return out;
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    // Binary mode keeps bytes that look like line ends from being translated on Windows. The
    // temporary stream closes with the statement, so the file can be read right after.
    std::ofstream(file, std::ios::binary) << bytes;
}

/// A 16-bit mono WAV of `frames` frames of a sine, and the samples it should decode to.
std::vector<float> WriteSine(const std::filesystem::path& file, int channels, int rate, int frames) {
    std::string data;
    std::vector<float> expected;
    // One sine runs through the interleaved samples, so neighbouring channels differ and a decoder
    // that swapped or merged them would be noticed.
    for (int i = 0; i < frames * channels; ++i) {
        const auto value = static_cast<int16_t>(std::lround(16384.0 * std::sin(i * 0.05)));
        data += Little(static_cast<uint16_t>(value), 2);
        // Dividing a 16-bit value by 32768 is exact in a float, so tests can compare whole vectors
        // for equality.
        expected.push_back(static_cast<float>(value) / 32768.0f);
    }
    WriteFile(file, Riff(Format(PCM, channels, static_cast<uint64_t>(rate), 16) + Chunk("data", data)));
    return expected;
}

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Clips : ::testing::Test {
    // `content` is declared before `ctx` because members are built in that order and the context's
    // configuration needs the folder.
    Clips() : content(testing_support::MakeTempDir("audio-content")), ctx(Config(content)) { RegisterAudioTypes(); }
    ~Clips() override { std::filesystem::remove_all(content); }
    static EngineConfig Config(const std::filesystem::path& dir) {
        EngineConfig c;
        c.contentDir = dir;
        return c;
    }
    std::shared_ptr<AudioClip> Load(const std::string& name, const std::string& bytes) {
        WriteFile(content / name, bytes);
        // The asset system hands out the same clip again for a name it has loaded, so a test that
        // wants new bytes decoded should use another name or read the file directly.
        return ctx.engine().assets().Load<AudioClip>(name);
    }
    std::filesystem::path content;
    TestContext ctx;
};

}  // namespace

TEST_F(Clips, AWavFileKeepsItsSamplesChannelsRateAndLength) {
    // 11025 frames at 22050 Hz last half a second. The vector holds twice as many values, one for
    // each channel of each frame.
    const std::vector<float> expected = WriteSine(content / "chop.wav", 2, 22050, 11025);
    auto clip = ctx.engine().assets().Load<AudioClip>("chop.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "chop");
    EXPECT_EQ(clip->assetPath(), "chop.wav");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->frameCount(), 11025u);
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);
    EXPECT_EQ(clip->samples(), expected);
    EXPECT_EQ(ctx.engine().assets().Load<AudioClip>("chop.wav"), clip) << "an asset loads once";
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 0u);
}

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// When `samples` is empty the test expects no clip, and `channels` and `rate` are not looked at.
struct WavCase {
    const char* name;
    std::string file;
    int channels;
    int rate;
    /// Empty when no clip is made.
    std::vector<float> samples;
    /// A part of the error line, or none for a clean load.
    const char* line;
};

// GoogleTest finds this through the type's namespace and prints the case's name instead of its raw
// bytes.
void PrintTo(const WavCase& c, std::ostream* os) { *os << c.name; }

// These four samples serve as four mono frames or two stereo ones. They must be defined above the
// table, which copies them while the program starts.
const std::string PCM16_DATA = Chunk("data", Pcm({0x4000, 0x8000, 0x7FFF, 0x0000}, 2));
// 0x4000 is 16384, and 16384 / 32768 = 0.5. The lowest value reaches -1 exactly, while the highest
// stops one step short of 1.
const std::vector<float> PCM16_SAMPLES = {0.5f, -1.0f, 32767.0f / 32768.0f, 0.0f};

// 8-bit samples are unsigned around 0x80, so 0xC0 gives (192 - 128) / 128 = 0.5; wider ones are
// signed. DataCutShort claims 16 bytes, four frames of 4 bytes, but holds 6: one whole frame is
// kept and the half frame dropped. A data chunk that claims too much still gives a clip, whereas
// another chunk that does so hides whatever follows it, so the data chunk is not found. A rate too
// large for an int is reported as the largest int, 2147483647.
const WavCase WAV_CASES[] = {
    {"Pcm8", Riff(Format(PCM, 1, 8000, 8) + Chunk("data", Pcm({0x80, 0x00, 0xC0, 0xFF}, 1))), 1, 8000,
     {0.0f, -1.0f, 0.5f, 127.0f / 128.0f}, nullptr},
    {"Pcm16Stereo", Riff(Format(PCM, 2, 44100, 16) + PCM16_DATA), 2, 44100, PCM16_SAMPLES, nullptr},
    {"Pcm24", Riff(Format(PCM, 1, 48000, 24) + Chunk("data", Pcm({0x400000, 0x800000, 0xFFFFFF}, 3))), 1, 48000,
     {0.5f, -1.0f, -1.0f / 8388608.0f}, nullptr},
    {"Pcm32", Riff(Format(PCM, 1, 96000, 32) + Chunk("data", Pcm({0x40000000, 0x80000000, 0xFFFFFFFF}, 4))), 1, 96000,
     {0.5f, -1.0f, -1.0f / 2147483648.0f}, nullptr},
    {"FloatKeepsValuesAndSilencesNaN", Riff(Format(FLOAT, 1, 22050, 32) + Chunk("data", Floats({0.25f, -0.75f, 1.5f, NaN}))),
     1, 22050, {0.25f, -0.75f, 1.5f, 0.0f}, nullptr},
    {"ExtensiblePcm", Riff(Extensible(PCM, 2, 44100, 16) + PCM16_DATA), 2, 44100, PCM16_SAMPLES, nullptr},
    {"ExtensibleFloat", Riff(Extensible(FLOAT, 2, 44100, 32) + Chunk("data", Floats({0.125f, -0.5f}))), 2, 44100,
     {0.125f, -0.5f}, nullptr},
    {"DataBeforeFormat", Riff(PCM16_DATA + Format(PCM, 2, 44100, 16)), 2, 44100, PCM16_SAMPLES, nullptr},
    {"OddUnknownChunksAreSkippedWithTheirPadByte",
     Riff(Chunk("LIST", "abc") + Format(PCM, 1, 8000, 8) + Chunk("junk", "x") + Chunk("data", Pcm({0xC0, 0x40, 0x80}, 1)) +
          Chunk("cue ", "12345")),
     1, 8000, {0.5f, -0.5f, 0.0f}, nullptr},
    {"EightChannelsAt384kHz", Riff(Format(PCM, 8, 384000, 8) + Chunk("data", std::string(8, '\x80'))), 8, 384000,
     std::vector<float>(8, 0.0f), nullptr},
    {"DataCutShort", Riff(Format(PCM, 2, 44100, 16)) + "data" + Little(16, 4) + Pcm({0x4000, 0x8000, 0x7FFF}, 2), 2,
     44100, {0.5f, -1.0f}, "is cut short: 1 of 4 frames read; the clip ends there"},
    {"DataClaimingFourGigabytes", Riff(Format(PCM, 1, 8000, 8) + Chunk("data", Pcm({0xC0, 0x40}, 1), 0xFFFFFFFF)), 1,
     8000, {0.5f, -0.5f}, "is cut short: 2 of 4294967295 frames read"},
    {"FormatChunkClaimingMoreThanTheFile", Riff(Chunk("fmt ", FormatBody(PCM, 1, 8000, 8), 0x7FFFFFF0)), 0, 0, {},
     "cannot be read: it has no data chunk"},
    {"UnknownChunkClaimingMoreThanTheFile",
     Riff(Format(PCM, 1, 8000, 8) + Chunk("LIST", "abcd", 0xFFFFFFF0) + Chunk("data", Pcm({0xC0}, 1))), 0, 0, {},
     "cannot be read: it has no data chunk"},
    {"NoFormatChunk", Riff(PCM16_DATA), 0, 0, {}, "cannot be read: it has no format chunk"},
    {"HeaderOnly", Riff(""), 0, 0, {}, "cannot be read: it has no format chunk"},
    {"ShortFormatChunk", Riff(Chunk("fmt ", FormatBody(PCM, 2, 44100, 16).substr(0, 12)) + PCM16_DATA), 0, 0, {},
     "cannot be read: it is cut short in its format chunk"},
    {"ShortExtensibleFormatChunk", Riff(Chunk("fmt ", FormatBody(EXTENSIBLE, 2, 44100, 16)) + PCM16_DATA), 0, 0, {},
     "cannot be read: it is cut short in its extensible format chunk"},
    {"ExtensibleWithAnUnknownSubformat", Riff(Extensible(PCM, 2, 44100, 16, false) + PCM16_DATA), 0, 0, {},
     "subformat is not PCM or float"},
    {"Adpcm", Riff(Format(2, 1, 8000, 4) + Chunk("data", "abcd")), 0, 0, {}, "has samples of format 0x0002 with 4 bits"},
    {"Pcm12", Riff(Format(PCM, 1, 8000, 12) + Chunk("data", "abcd")), 0, 0, {}, "format 0x0001 with 12 bits"},
    {"Float64", Riff(Format(FLOAT, 1, 8000, 64) + Chunk("data", std::string(16, '\0'))), 0, 0, {},
     "format 0x0003 with 64 bits"},
    {"ZeroChannels", Riff(Format(PCM, 0, 8000, 16) + PCM16_DATA), 0, 0, {},
     "cannot be used: 0 channels at 8000 Hz (1 to 8 channels, up to 384000 Hz)"},
    {"NineChannels", Riff(Format(PCM, 9, 8000, 8) + Chunk("data", std::string(9, '\x80'))), 0, 0, {},
     "cannot be used: 9 channels at 8000 Hz"},
    {"RateZero", Riff(Format(PCM, 1, 0, 8) + Chunk("data", "ab")), 0, 0, {}, "cannot be used: 1 channels at 0 Hz"},
    {"RateAbove384kHz", Riff(Format(PCM, 1, 384001, 8) + Chunk("data", "ab")), 0, 0, {},
     "cannot be used: 1 channels at 384001 Hz"},
    {"RateBeyondAnInt", Riff(Format(PCM, 1, 0xFFFFFFFF, 8) + Chunk("data", "ab")), 0, 0, {},
     "cannot be used: 1 channels at 2147483647 Hz"},
    {"EmptyData", Riff(Format(PCM, 1, 8000, 16) + Chunk("data", "")), 0, 0, {}, "holds no sound that can be decoded"},
    {"LessThanOneFrame", Riff(Format(PCM, 2, 8000, 16) + Chunk("data", "abc")), 0, 0, {},
     "holds no sound that can be decoded"},
    {"NotASound", "not a sound", 0, 0, {}, "cannot be read: it is neither a WAV (RIFF/WAVE) nor an Ogg Vorbis file"},
};

class WavVariants : public Clips, public ::testing::WithParamInterface<WavCase> {};

TEST_P(WavVariants, DecodeToTheirSamplesOrGiveTheirLine) {
    const WavCase& c = GetParam();
    auto clip = Load("case.wav", c.file);
    if (c.samples.empty()) {
        EXPECT_EQ(clip, nullptr);
    } else {
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.rate);
        EXPECT_EQ(clip->samples(), c.samples);
    }
    // A clip and an error line can come together, as with data that is cut short, so the line is
    // checked apart from the clip. It must be the only one and must begin with the file's path.
    if (c.line) {
        EXPECT_TRUE(ctx.log().Contains("The sound " + (content / "case.wav").string(), LogLevel::Error));
        EXPECT_TRUE(ctx.log().Contains(c.line, LogLevel::Error)) << "expected a line with: " << c.line;
        EXPECT_EQ(ctx.log().Count(LogLevel::Error), 1u);
    } else {
        EXPECT_EQ(ctx.log().Count(LogLevel::Error), 0u);
    }
}

// GoogleTest accepts only letters, digits and underscores in these names, so the names in the
// table have no spaces.
INSTANTIATE_TEST_SUITE_P(Table, WavVariants, ::testing::ValuesIn(WAV_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST_F(Clips, ALongerClipIsCutAtTheFrameLimitWithoutALine) {
    // At 8 bits mono a frame is one byte, so this is 100 frames too many. Every sample is 0.5, so
    // checking the last one shows that the frames up to the limit hold sound.
    const std::string data(AudioClip::MAX_FRAMES + 100, '\xC0');
    auto clip = Load("long.wav", Riff(Format(PCM, 1, 48000, 8) + Chunk("data", data)));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frameCount(), AudioClip::MAX_FRAMES);
    EXPECT_EQ(clip->samples().back(), 0.5f);
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 0u);
}

TEST_F(Clips, ASceneSourceLoadsItsClipAndPlaysOnAwake) {
    WriteSine(content / "theme.wav", 1, 8000, 8000);
    auto device = std::make_unique<RecordingAudioDevice>();
    // The pointer is kept because the device is moved into the audio system on the next line; it
    // stays usable as long as the system holds the device.
    RecordingAudioDevice* recording = device.get();
    // The audio system has to be there before the scene is loaded, since the source starts to play
    // during loading and no frame is stepped here.
    ctx.engine().AddSubsystem<AudioSystem>(std::move(device));
    ASSERT_TRUE(ctx.engine().LoadSceneJson(R"({"objects": [
        {"id": 1, "name": "Music", "components": [{"type": "AudioSource",
         "fields": {"clip": "theme.wav", "volume": 0.75, "loop": true}}]}]})"));
    auto* s = GameObject::Find("Music")->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isPlaying());
    // The order is part of the check: clip, volume and loop have to reach the device before play,
    // or the sound would start with the wrong settings.
    EXPECT_EQ(recording->Lines(), (std::vector<std::string>{"clip Music theme", "volume Music 0.75", "loop Music on",
                                                            "play Music theme"}));
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 0u);
}

namespace {

// The game's own theme: mono Ogg Vorbis at 44100 Hz, eight bars of four beats at 120 per minute.
const std::filesystem::path THEME = engine::BuiltInContentDir() / "sounds" / "theme_1.ogg";
// Eight bars of four beats are 32 beats, which at 120 per minute last 16 seconds: 705600 frames.
constexpr size_t THEME_FRAMES = 44100 * 16;

}  // namespace

TEST_F(Clips, AnOggFileIsReadWhole) {
    auto clip = Load("theme.ogg", ReadBytes(THEME));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->frameCount(), THEME_FRAMES);
    EXPECT_GT(*std::max_element(clip->samples().begin(), clip->samples().end()), 0.3f) << "the theme is heard";
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 0u);
}

TEST_F(Clips, TheGamesOwnClipsLoadWhole) {
    size_t clips = 0;
    // Every entry in the folder has to load as a clip, so any other file put there fails this
    // test. Neither frames nor samples are asked for here.
    for (const auto& entry : std::filesystem::directory_iterator(THEME.parent_path())) {
        SCOPED_TRACE(entry.path().filename().string());
        auto clip = AudioClip::LoadFile(entry.path());
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), 44100);
        ++clips;
    }
    // Without this an empty folder would pass, as the loop would check nothing.
    EXPECT_GT(clips, 0u);
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 0u);
}

TEST_F(Clips, AnOggFileCutAtAPageBoundaryIsReportedCut) {
    const std::string whole = ReadBytes(THEME);
    // Each Ogg page opens with "OggS". Cutting at the last one leaves only whole pages, so the
    // missing end cannot be told from a torn page.
    const size_t lastPage = whole.rfind("OggS");
    ASSERT_NE(lastPage, std::string::npos);
    auto clip = Load("theme.ogg", whole.substr(0, lastPage));
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->frameCount(), 0u);
    EXPECT_LT(clip->frameCount(), THEME_FRAMES);
    EXPECT_TRUE(ctx.log().Contains("theme.ogg is cut short", LogLevel::Error));
}

TEST_F(Clips, AWholeLookingOggFileWithPagesMissingIsReportedOnceWhenFirstHeard) {
    // Pages cut out of the middle leave the header's claim and the end-of-stream page in place, so
    // the break shows only when the sound is decoded; the clip then holds what was decoded.
    const std::string whole = ReadBytes(THEME);
    // Removes everything from the first page start after one third to the first after two thirds.
    // Only `to` needs the check below: whatever is found from two thirds on is also found by the
    // search from one third.
    const size_t from = whole.find("OggS", whole.size() / 3);
    const size_t to = whole.find("OggS", whole.size() * 2 / 3);
    ASSERT_NE(to, std::string::npos);
    auto clip = Load("theme.ogg", whole.substr(0, from) + whole.substr(to));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 0u) << "nothing is decoded before the clip is needed";
    // This call decodes the sound, so the error can appear only from here on. The later calls for
    // samples and for the count again must give the same number without a second line.
    const size_t frames = clip->frameCount();
    EXPECT_GT(frames, 0u);
    EXPECT_LT(frames, THEME_FRAMES);
    EXPECT_TRUE(ctx.log().Contains("theme.ogg is cut short", LogLevel::Error));
    EXPECT_EQ(clip->samples().size(), frames) << "the samples decoded after the count are the frames counted";
    EXPECT_EQ(clip->frameCount(), frames);
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 1u) << "the break is reported once";
}

TEST_F(Clips, APlayingClipIsCountedOnlyAsFarAsTheTimePlayedNeeds) {
    // Pages cut out of the middle: the break is found, and reported, only when the count reaches
    // it, which a clip playing does only at its end.
    const std::string whole = ReadBytes(THEME);
    const std::string broken = whole.substr(0, whole.find("OggS", whole.size() / 3)) +
                               whole.substr(whole.find("OggS", whole.size() * 2 / 3));
    // Asking for the length runs into the break and logs it, so the log is cleared before the
    // cases begin.
    const double length = Load("theme.ogg", broken)->length();  // the file written once, counted whole
    ASSERT_GT(length, 1.0);
    ctx.log().Clear();
    struct Case {
        double seconds;
        bool breakFound;
    };
    // The comparison is strict: a clip does not last beyond its own length. One frame earlier
    // (1/44100 s) the answer is still yes and the break has not been met; at the length itself the
    // count has to go on to the end and finds it.
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{length - 1.0 / 44100, false}, Case{length, true},
                          Case{length + 1, true}, Case{100, true}}) {
        SCOPED_TRACE(c.seconds);
        // Read directly, so that each case gets a clip with nothing counted yet. The asset system
        // could return the one whose length is already known.
        auto clip = AudioClip::LoadFile(content / "theme.ogg");
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->LastsBeyond(c.seconds), c.seconds < length);
        // Has to come before length() below, which counts to the end and would report the break in
        // every case.
        EXPECT_EQ(ctx.log().Contains("theme.ogg is cut short", LogLevel::Error), c.breakFound);
        EXPECT_EQ(clip->length(), length);
        ctx.log().Clear();
    }
}

TEST_F(Clips, AnOggFileWhoseDecoderCannotBeSetUpIsReportedWhenFirstHeardAndStaysSilent) {
    // Its identification header and pages read cleanly; only the decoder's own set-up fails.
    std::string bytes = ReadBytes(THEME);
    const size_t setup = bytes.find(std::string("\x05vorbis", 7));
    ASSERT_NE(setup, std::string::npos);
    // Changes the last letter of "vorbis" in the set-up header, so the packet keeps its type and
    // size but no longer carries the right name.
    bytes[setup + 6] = 'z';
    auto clip = Load("theme.ogg", bytes);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 0u);
    // The first request for frames tries to set up the decoder and fails. The clip then counts as
    // empty, and the request for samples after it adds no second error.
    EXPECT_EQ(clip->frameCount(), 0u);
    EXPECT_TRUE(clip->samples().empty());
    EXPECT_TRUE(ctx.log().Contains("theme.ogg cannot be read: it holds no Vorbis stream", LogLevel::Error));
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 1u);
}

namespace {

class CutOggClips : public Clips, public ::testing::WithParamInterface<double> {};

TEST_P(CutOggClips, GiveALineAndAtMostTheFramesThatArePresent) {
    const std::string whole = ReadBytes(THEME);
    // The parameter is the share of the file that is kept; the cut may fall in the middle of a
    // page or even of the headers.
    const auto keep = static_cast<size_t>(static_cast<double>(whole.size()) * GetParam());
    auto clip = Load("cut.ogg", whole.substr(0, keep));
    // Both outcomes are allowed, because a very short piece may not hold enough to make a clip.
    // The frames are asked for before the log is read, since a cut may be noticed only in
    // decoding. Either way there is exactly one line.
    if (clip) {
        EXPECT_GT(clip->frameCount(), 0u);
        EXPECT_LT(clip->frameCount(), THEME_FRAMES);
        EXPECT_TRUE(ctx.log().Contains("cut.ogg is cut short", LogLevel::Error));
    } else {
        EXPECT_TRUE(ctx.log().Contains("cut.ogg cannot be read", LogLevel::Error));
    }
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 1u);
}

// The share is turned into thousandths because a test name cannot contain a point: 0.05 becomes
// 50PerMille.
INSTANTIATE_TEST_SUITE_P(Points, CutOggClips, ::testing::Values(0.001, 0.05, 0.3, 0.5, 0.9, 0.999),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param * 1000)) + "PerMille"; });

}  // namespace

namespace {

struct DamagedComments {
    const char* name;
    /// Where the length that is bent lies in the theme's file.
    size_t offset;
    // Written over the four bytes at `offset`. As a count, 0x20000001 pointers of 8 bytes need
    // 0x100000008 bytes, which leaves just 8 if the size is kept in 32 bits.
    uint32_t length;
};

void PrintTo(const DamagedComments& c, std::ostream* os) { *os << c.name; }

// The theme's comment header starts at byte 100: "\x03vorbis", the vendor's length and text (52
// bytes), then the number of comments.
constexpr DamagedComments DAMAGED_COMMENTS[] = {
    {"VendorLength", 107, 0xFFFFFFF0},
    {"CommentCountOverflowingAPointerArray", 163, 0x20000001},
    {"CommentLength", 167, 0x7FFFFFF0},
};

class CommentHeaders : public Clips, public ::testing::WithParamInterface<DamagedComments> {};

TEST_P(CommentHeaders, ThatClaimMoreThanTheyHoldAreRefused) {
    std::string bytes = ReadBytes(THEME);
    // The offsets hold only for this very file, so the test stops here if the theme is replaced by
    // one laid out differently.
    ASSERT_EQ(bytes.compare(100, 7, "\x03vorbis"), 0);
    // The vendor's length follows the 7 bytes of the mark, at 107. Four bytes of length and 52 of
    // text later comes the number of comments, at 163, and then the first comment's length, at
    // 167. Four bytes replace four, so nothing else moves.
    bytes.replace(GetParam().offset, 4, Little(GetParam().length, 4));
    // Refused at loading, before any sound is asked for, unlike a damaged set-up header, which
    // still gives a clip.
    EXPECT_EQ(Load("theme.ogg", bytes), nullptr);
    EXPECT_TRUE(ctx.log().Contains("theme.ogg cannot be read: it has a Vorbis comment header whose lengths run past its end",
                                   LogLevel::Error));
}

INSTANTIATE_TEST_SUITE_P(Lengths, CommentHeaders, ::testing::ValuesIn(DAMAGED_COMMENTS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST_F(Clips, AFolderOrGarbageIsNoClip) {
    // A folder whose name ends in .wav exists but cannot be read as a file, so it gets a different
    // line from a name that is missing.
    std::filesystem::create_directories(content / "folder.wav");
    EXPECT_EQ(ctx.engine().assets().Load<AudioClip>("folder.wav"), nullptr);
    EXPECT_EQ(ctx.engine().assets().Load<AudioClip>("missing.wav"), nullptr);
    EXPECT_EQ(Load("noise.ogg", std::string(5000, 'x')), nullptr);
    // Starts with the mark of an Ogg page and so passes as Ogg, but nothing behind it is a stream.
    // The file of plain x bytes before it fails already at the mark, hence the two different
    // lines.
    EXPECT_EQ(Load("pages.ogg", "OggS" + std::string(5000, 'x')), nullptr);
    EXPECT_TRUE(ctx.log().Contains("folder.wav cannot be read: it is not a regular file", LogLevel::Error));
    EXPECT_TRUE(ctx.log().Contains("missing.wav cannot be read: it does not exist", LogLevel::Error));
    EXPECT_TRUE(ctx.log().Contains("noise.ogg cannot be read: it is neither a WAV", LogLevel::Error));
    EXPECT_TRUE(ctx.log().Contains("pages.ogg cannot be read: it holds no Vorbis stream", LogLevel::Error));
}
