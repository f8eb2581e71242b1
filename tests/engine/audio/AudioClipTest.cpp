#include "support/TestContext.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioDevice.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <fstream>

using namespace engine;
using testing_support::TestContext;

namespace {

/// Writes `frames` frames of a ramp through libsndfile; false when the format is not supported.
bool WriteSound(const std::filesystem::path& file, int format, int channels, int rate, int frames) {
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = format;
    if (!sf_format_check(&info)) return false;
    SNDFILE* out = sf_open(file.string().c_str(), SFM_WRITE, &info);
    if (!out) return false;
    std::vector<float> samples(static_cast<size_t>(frames * channels));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(static_cast<float>(i) * 0.05f);
    sf_writef_float(out, samples.data(), frames);
    sf_close(out);
    return true;
}

struct Clips : ::testing::Test {
    Clips() : content(testing_support::MakeTempDir("audio-content")), ctx(Config(content)) { RegisterAudioTypes(); }
    ~Clips() override { std::filesystem::remove_all(content); }
    static EngineConfig Config(const std::filesystem::path& dir) {
        EngineConfig c;
        c.contentDir = dir;
        return c;
    }
    std::filesystem::path content;
    TestContext ctx;
};

}  // namespace

TEST_F(Clips, AWavFileKeepsItsSamplesChannelsRateAndLength) {
    ASSERT_TRUE(WriteSound(content / "chop.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 22050, 11025));
    auto clip = ctx.engine().assets().Load<AudioClip>("chop.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "chop");
    EXPECT_EQ(clip->assetPath(), "chop.wav");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->frameCount(), 11025u);
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);
    ASSERT_EQ(clip->samples().size(), 22050u);
    EXPECT_NEAR(clip->samples()[41], 0.5f * std::sin(41 * 0.05f), 1e-4f);
    EXPECT_EQ(ctx.engine().assets().Load<AudioClip>("chop.wav"), clip) << "an asset loads once";
}

TEST_F(Clips, AnOggFileIsRead) {
    if (!WriteSound(content / "theme.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 44100, 44100))
        GTEST_SKIP() << "this libsndfile writes no Ogg Vorbis";
    auto clip = ctx.engine().assets().Load<AudioClip>("theme.ogg");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_NEAR(clip->length(), 1.0, 0.01);
}

TEST_F(Clips, AnUnreadableFileIsAnErrorLine) {
    std::ofstream(content / "broken.wav") << "not a sound";
    EXPECT_EQ(ctx.engine().assets().Load<AudioClip>("broken.wav"), nullptr);
    EXPECT_EQ(ctx.engine().assets().Load<AudioClip>("missing.wav"), nullptr);
    EXPECT_TRUE(ctx.log().Contains("broken.wav", LogLevel::Error));
    EXPECT_TRUE(ctx.log().Contains("missing.wav", LogLevel::Error));
}

TEST_F(Clips, ASceneSourceLoadsItsClipAndPlaysOnAwake) {
    ASSERT_TRUE(WriteSound(content / "theme.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 8000, 8000));
    auto device = std::make_unique<RecordingAudioDevice>();
    RecordingAudioDevice* recording = device.get();
    ctx.engine().AddSubsystem<AudioSystem>(std::move(device));
    ASSERT_TRUE(ctx.engine().LoadSceneJson(R"({"objects": [
        {"id": 1, "name": "Music", "components": [{"type": "AudioSource",
         "fields": {"clip": "theme.wav", "volume": 0.75, "loop": true}}]}]})"));
    auto* s = GameObject::Find("Music")->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(recording->Lines(), (std::vector<std::string>{"clip Music theme", "volume Music 0.75", "loop Music on",
                                                            "play Music theme"}));
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 0u);
}

namespace {

struct Cut {
    const char* format;
    int sfFormat;
    double keep;  ///< the part of the file's bytes that is kept
};

void PrintTo(const Cut& c, std::ostream* os) { *os << c.format << " cut to " << c.keep * 100 << "%"; }

class CutClips : public Clips, public ::testing::WithParamInterface<Cut> {};

constexpr int WRITTEN_FRAMES = 88200;

TEST_P(CutClips, GiveALineAndAtMostTheFramesThatArePresent) {
    const Cut& cut = GetParam();
    const std::filesystem::path file = content / (std::string("cut.") + cut.format);
    if (!WriteSound(file, cut.sfFormat, 2, 44100, WRITTEN_FRAMES)) GTEST_SKIP() << "this libsndfile writes no " << cut.format;
    const auto size = std::filesystem::file_size(file);
    std::filesystem::resize_file(file, static_cast<uintmax_t>(static_cast<double>(size) * cut.keep));

    auto clip = ctx.engine().assets().Load<AudioClip>(file.filename().string());

    if (clip) {
        EXPECT_GT(clip->frameCount(), 0u);
        EXPECT_LT(clip->frameCount(), static_cast<size_t>(WRITTEN_FRAMES));
        EXPECT_EQ(clip->samples().size(), clip->frameCount() * 2);
    }
    if (!clip || cut.sfFormat != (SF_FORMAT_WAV | SF_FORMAT_PCM_16)) {
        EXPECT_TRUE(ctx.log().Contains("The sound " + file.string(), LogLevel::Error)) << "a cut clip is reported";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Points, CutClips,
    ::testing::Values(Cut{"ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0.05}, Cut{"ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0.3},
                      Cut{"ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0.5}, Cut{"ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0.9},
                      Cut{"ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0.999}, Cut{"wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.001},
                      Cut{"wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.5}, Cut{"wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.999}),
    [](const auto& info) {
        return std::string(info.param.format) + std::to_string(static_cast<int>(info.param.keep * 1000)) + "PerMille";
    });

TEST_F(Clips, AFolderOrGarbageIsNoClip) {
    std::filesystem::create_directories(content / "folder.wav");
    std::ofstream(content / "noise.ogg") << std::string(5000, 'x');
    EXPECT_EQ(ctx.engine().assets().Load<AudioClip>("folder.wav"), nullptr);
    EXPECT_EQ(ctx.engine().assets().Load<AudioClip>("noise.ogg"), nullptr);
    EXPECT_TRUE(ctx.log().Contains("folder.wav cannot be read: it is not a regular file", LogLevel::Error));
    EXPECT_TRUE(ctx.log().Contains("noise.ogg cannot be read", LogLevel::Error));
}

}  // namespace
