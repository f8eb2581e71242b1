// The sound clips as the scene uses them: every file there, readable, at the game's rate, within
// its length, audible and unclipped; the same bytes on every run; loops that close on themselves.
#include "app/sounds/Music.h"
#include "app/sounds/SoundBank.h"
#include "app/sounds/Speech.h"

#include "engine/audio/AudioClip.h"

#include "support/TestContext.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

using namespace sounds;
using testing_support::MakeTempDir;
using testing_support::TestContext;

namespace {

struct ExpectedClip {
    const char* fileName;
    int majorFormat;  ///< SF_FORMAT_WAV or SF_FORMAT_OGG
    double maxSeconds;
    bool loops;
};

// The file names the scene refers to; a clip that goes missing or changes kind breaks the scene.
const ExpectedClip EXPECTED[] = {
    {"button.wav",              SF_FORMAT_WAV,  2.0, false},
    {"fill.wav",                SF_FORMAT_WAV,  2.0, false},
    {"challange_complete.wav",  SF_FORMAT_WAV,  2.0, false},
    {"ingredient_collect.wav",  SF_FORMAT_WAV,  2.0, false},
    {"snatch.wav",              SF_FORMAT_WAV,  2.0, false},
    {"burn.wav",                SF_FORMAT_WAV,  2.0, true},
    {"game_over.wav",           SF_FORMAT_WAV,  2.0, false},
    {"burp.wav",                SF_FORMAT_WAV,  2.0, false},
    {"level_complete.wav",      SF_FORMAT_WAV,  2.0, false},
    {"ingredient_unlock.wav",   SF_FORMAT_WAV,  2.0, false},
    {"knife_chop.wav",          SF_FORMAT_WAV,  2.0, false},
    {"spatula_slap.wav",        SF_FORMAT_WAV,  2.0, false},
    {"bite_1.wav",              SF_FORMAT_WAV,  2.0, false},
    {"bite_2.wav",              SF_FORMAT_WAV,  2.0, false},
    {"bite_3.wav",              SF_FORMAT_WAV,  2.0, false},
    {"male_yummy.wav",          SF_FORMAT_WAV,  2.0, false},
    {"male_delicious.wav",      SF_FORMAT_WAV,  2.0, false},
    {"male_so_tasty.wav",       SF_FORMAT_WAV,  2.0, false},
    {"female_yummy.wav",        SF_FORMAT_WAV,  2.0, false},
    {"female_delicious.wav",    SF_FORMAT_WAV,  2.0, false},
    {"female_so_tasty.wav",     SF_FORMAT_WAV,  2.0, false},
    {"theme_1.ogg",             SF_FORMAT_OGG, 30.0, true},
    {"theme_2.ogg",             SF_FORMAT_OGG, 30.0, true},
};

struct ReadClip {
    bool opened = false;
    SF_INFO info{};
    std::vector<float> samples;
};

ReadClip Read(const std::filesystem::path& path) {
    ReadClip clip;
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &clip.info);
    if (file == nullptr) {
        return clip;
    }
    clip.opened = true;
    clip.samples.resize(static_cast<size_t>(clip.info.frames * clip.info.channels));
    clip.samples.resize(static_cast<size_t>(sf_read_float(file, clip.samples.data(), static_cast<sf_count_t>(clip.samples.size()))));
    sf_close(file);
    return clip;
}

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Largest absolute sample from `from` to the end.
float PeakOf(const std::vector<float>& samples, size_t from = 0) {
    float peak = 0.0f;
    for (size_t i = from; i < samples.size(); ++i) {
        peak = std::max(peak, std::abs(samples[i]));
    }
    return peak;
}

double RmsOf(const std::vector<float>& samples, size_t from, size_t count) {
    double sum = 0.0;
    for (size_t i = from; i < from + count; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return std::sqrt(sum / static_cast<double>(count));
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (!folder.empty() && std::filesystem::exists(std::filesystem::path(folder) / program)) {
            return true;
        }
    }
    return false;
}

// A complete run of the generator into a folder of its own, removed at exit. Each run takes a
// moment, so the tests share two: the second only for the comparison of runs.
struct Generation {
    explicit Generation(const char* name) : folder(MakeTempDir(name)) {
        TestContext ctx;
        report = GenerateSounds(folder);
        errorsLogged = ctx.log().Count(engine::LogLevel::Error);
    }
    ~Generation() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path folder;
    GenerationReport report;
    size_t errorsLogged = 0;
};

const Generation& FirstRun() {
    static const Generation run("brochette-sounds-a");
    return run;
}

const Generation& SecondRun() {
    static const Generation run("brochette-sounds-b");
    return run;
}

}  // namespace

TEST(SoundBank, WritesExactlyTheExpectedClipsWithoutErrors) {
    const Generation& run = FirstRun();
    EXPECT_TRUE(run.report.failed.empty());
    EXPECT_EQ(run.errorsLogged, 0u);
    std::set<std::string> written;
    for (const WrittenClip& clip : run.report.written) {
        written.insert(clip.path.filename().string());
    }
    std::set<std::string> expected;
    for (const ExpectedClip& clip : EXPECTED) {
        expected.insert(clip.fileName);
    }
    EXPECT_EQ(written, expected);
}

TEST(SoundBank, TwoRunsWriteIdenticalSamplesAndBytes) {
    const std::filesystem::path& first = FirstRun().folder;
    const std::filesystem::path& second = SecondRun().folder;
    for (const ExpectedClip& expected : EXPECTED) {
        SCOPED_TRACE(expected.fileName);
        EXPECT_EQ(Read(first / expected.fileName).samples, Read(second / expected.fileName).samples);
        EXPECT_TRUE(Bytes(first / expected.fileName) == Bytes(second / expected.fileName));
    }
}

// The committed clips are this generator's output in every build: a draw of its noise taken in an
// order the compiler chooses made other clips when it was built with clang. The voice lines are
// left out, as they depend on the speech program installed.
TEST(SoundBank, WritesTheCommittedClipsByteForByteButTheVoiceLines) {
    const std::filesystem::path committed = std::filesystem::path(BROCHETTE_CONTENT_DIR) / "sounds";
    std::set<std::string> voiced;
    for (const Phrase& phrase : VoicePhrases())
        for (const char* voice : {"male_", "female_"}) voiced.insert(voice + phrase.slug + ".wav");
    for (const ExpectedClip& expected : EXPECTED) {
        if (voiced.contains(expected.fileName)) continue;
        SCOPED_TRACE(expected.fileName);
        EXPECT_TRUE(Bytes(FirstRun().folder / expected.fileName) == Bytes(committed / expected.fileName));
    }
}

TEST(SoundBank, FolderThatCannotBeCreatedFailsEveryClip) {
    TestContext ctx;
    const std::filesystem::path blocker = ctx.dataDir() / "not-a-folder";
    std::ofstream(blocker) << "x";
    const GenerationReport report = GenerateSounds(blocker / "sounds");
    EXPECT_TRUE(report.written.empty());
    EXPECT_EQ(report.failed.size(), std::size(EXPECTED));
    EXPECT_TRUE(ctx.log().Contains("cannot create", engine::LogLevel::Error));
}

TEST(SoundBank, EveryClipIsMonoAtTheGameRateWithinItsLengthAudibleAndUnclipped) {
    for (const ExpectedClip& expected : EXPECTED) {
        SCOPED_TRACE(expected.fileName);
        const ReadClip clip = Read(FirstRun().folder / expected.fileName);
        ASSERT_TRUE(clip.opened) << sf_strerror(nullptr);
        EXPECT_EQ(clip.info.samplerate, SAMPLE_RATE);
        EXPECT_EQ(clip.info.channels, 1);
        EXPECT_EQ(clip.info.format & SF_FORMAT_TYPEMASK, expected.majorFormat);
        if (expected.majorFormat == SF_FORMAT_WAV) {
            EXPECT_EQ(clip.info.format & SF_FORMAT_SUBMASK, SF_FORMAT_PCM_16);
        }
        const double seconds = static_cast<double>(clip.info.frames) / SAMPLE_RATE;
        EXPECT_GT(seconds, 0.05);
        EXPECT_LT(seconds, expected.maxSeconds);
        const float peak = PeakOf(clip.samples);
        EXPECT_GT(peak, 0.5f) << "normalised clips reach well above half scale";
        EXPECT_LT(peak, 0.99f) << "clipped";
        EXPECT_GT(RmsOf(clip.samples, 0, clip.samples.size()), 0.02);
    }
}

// The game decodes clips with decoders of its own; they hear what libsndfile wrote.
TEST(SoundBank, TheGameDecodesEveryClipAsLibsndfileReadsIt) {
    TestContext ctx;
    for (const ExpectedClip& expected : EXPECTED) {
        SCOPED_TRACE(expected.fileName);
        const std::filesystem::path file = FirstRun().folder / expected.fileName;
        const ReadClip reference = Read(file);
        const std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::LoadFile(file);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->frequency(), reference.info.samplerate);
        ASSERT_EQ(clip->samples().size(), reference.samples.size());
        if (expected.majorFormat == SF_FORMAT_WAV) {
            EXPECT_EQ(clip->samples(), reference.samples);
            continue;
        }
        float largestDifference = 0.0f;
        for (size_t i = 0; i < reference.samples.size(); ++i)
            largestDifference = std::max(largestDifference, std::abs(clip->samples()[i] - reference.samples[i]));
        EXPECT_LT(largestDifference, 1e-5f) << "two Vorbis decoders differ only by rounding";
    }
    EXPECT_EQ(ctx.log().Count(engine::LogLevel::Error), 0u);
}

// A loop closes on itself: the step from its last sample to its first is no bigger than the
// ordinary steps inside it, and its end was not faded out.
TEST(SoundBank, LoopsRunFromTheirEndIntoTheirStart) {
    for (const ExpectedClip& expected : EXPECTED) {
        if (!expected.loops) {
            continue;
        }
        SCOPED_TRACE(expected.fileName);
        const std::vector<float> x = Read(FirstRun().folder / expected.fileName).samples;
        ASSERT_GT(x.size(), 1000u);
        std::vector<float> steps;
        for (size_t i = 0; i + 1 < x.size(); ++i) {
            steps.push_back(std::abs(x[i + 1] - x[i]));
        }
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        EXPECT_LE(std::abs(x.front() - x.back()), steps[steps.size() * 99 / 100]);
        // A fade-out would leave the last millisecond at about a twentieth of the level 20 ms before.
        const size_t millisecond = SampleCount(0.001);
        const double last = RmsOf(x, x.size() - millisecond, millisecond);
        const double earlier = RmsOf(x, x.size() - millisecond - SampleCount(0.02), millisecond);
        EXPECT_GT(last, 0.2 * earlier);
    }
}

TEST(Speech, WithoutTheSpeechProgramTheSynthesisedVoiceStandsIn) {
    TestContext ctx;
    for (Voice voice : {Voice::Male, Voice::Female}) {
        for (const Phrase& phrase : VoicePhrases()) {
            SCOPED_TRACE(phrase.text);
            const Samples line = VoiceLine(voice, phrase, "/nonexistent/espeak-ng");
            EXPECT_EQ(line, SynthesisedVoiceLine(voice, phrase));
            EXPECT_GT(Peak(line), 0.0f);
            EXPECT_GT(Seconds(line), 0.2);
            EXPECT_LT(Seconds(line), 2.0);
        }
    }
    EXPECT_TRUE(ctx.log().Contains("using the synthesised voice", engine::LogLevel::Warning));
    EXPECT_NE(SynthesisedVoiceLine(Voice::Male, VoicePhrases()[0]), SynthesisedVoiceLine(Voice::Female, VoicePhrases()[0]));
}

TEST(Speech, EspeakSpeaksEachVoiceDifferently) {
    if (!OnPath("espeak-ng")) {
        GTEST_SKIP() << "espeak-ng is not installed";
    }
    TestContext ctx;
    const Phrase& phrase = VoicePhrases()[0];
    const Samples male = VoiceLine(Voice::Male, phrase, "espeak-ng");
    const Samples female = VoiceLine(Voice::Female, phrase, "espeak-ng");
    EXPECT_EQ(ctx.log().Count(engine::LogLevel::Warning), 0u);
    EXPECT_NE(male, SynthesisedVoiceLine(Voice::Male, phrase));
    EXPECT_NE(male, female);
    // Trimmed: speech begins and ends at once, not after espeak-ng's own silence.
    EXPECT_GT(std::abs(male.front()), 0.0f);
    EXPECT_GT(PeakOf(male, male.size() - SampleCount(0.01)), 0.01f);
}

struct StepCase {
    const char* pattern;
    std::vector<Note> notes;
    bool logsError;
};

TEST(Music, ParseStepsReadsNotesHoldsRestsAndBars) {
    const StepCase cases[] = {
        {"C4 . - E4 | Bb3", {{0.0, 1.0, 60}, {1.5, 0.5, 64}, {2.0, 0.5, 58}}, false},
        {"- . F#5 .", {{1.0, 1.0, 78}}, false},
        {"A4\n|\tB4", {{0.0, 0.5, 69}, {0.5, 0.5, 71}}, false},
        {"H4 . C4", {{1.0, 0.5, 60}}, true},
        {"C4|", {}, true},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        TestContext ctx;
        const std::vector<Note> notes = ParseSteps(c.pattern);
        ASSERT_EQ(notes.size(), c.notes.size());
        for (size_t i = 0; i < notes.size(); ++i) {
            EXPECT_DOUBLE_EQ(notes[i].startBeat, c.notes[i].startBeat);
            EXPECT_DOUBLE_EQ(notes[i].beats, c.notes[i].beats);
            EXPECT_EQ(notes[i].midi, c.notes[i].midi);
        }
        EXPECT_EQ(ctx.log().Count(engine::LogLevel::Error) > 0, c.logsError);
    }
}

TEST(Music, EachThemeIsAWholeNumberOfBarsAndTheVariantsDiffer) {
    const Samples first = Theme(0);
    const Samples second = Theme(1);
    EXPECT_EQ(first.size(), SampleCount(8 * 4 * 60.0 / 120.0));
    EXPECT_EQ(second.size(), SampleCount(8 * 4 * 60.0 / 108.0));
    EXPECT_NE(first, second);
}

TEST(Signal, ResampleKeepsDurationAndPitch) {
    const int fromRate = 16000;
    Samples tone(fromRate / 2);
    for (size_t i = 0; i < tone.size(); ++i) {
        tone[i] = static_cast<float>(std::sin(2.0 * 3.14159265358979 * 441.0 * static_cast<double>(i) / fromRate));
    }
    const Samples resampled = Resample(tone, fromRate, SAMPLE_RATE);
    EXPECT_NEAR(Seconds(resampled), 0.5, 0.001);
    int crossings = 0;
    for (size_t i = 1; i < resampled.size(); ++i) {
        crossings += (resampled[i - 1] < 0.0f) != (resampled[i] < 0.0f);
    }
    EXPECT_NEAR(crossings, 441, 2);
}
