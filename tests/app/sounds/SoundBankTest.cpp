// The sound clips as the scene uses them: every file there, readable, at the game's rate, within
// its length, audible and unclipped; the same bytes on every run; loops that close on themselves.
#include "app/sounds/Music.h"
#include "engine/core/ContentFile.h"
#include "app/sounds/SoundBank.h"
#include "app/sounds/Speech.h"

#include "engine/audio/AudioClip.h"

#include "support/TestContext.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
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
    double maxSeconds;
    bool loops;
};

// The file names the scene refers to; a clip that goes missing breaks the scene.
const ExpectedClip EXPECTED[] = {
    {"button.ogg",              2.0, false},
    {"fill.ogg",                2.0, false},
    {"challange_complete.ogg",  2.0, false},
    {"ingredient_collect.ogg",  2.0, false},
    {"snatch.ogg",              2.0, false},
    {"burn.ogg",                2.0, true},
    {"game_over.ogg",           2.0, false},
    {"burp.ogg",                2.0, false},
    {"level_complete.ogg",      2.0, false},
    {"ingredient_unlock.ogg",   2.0, false},
    {"knife_chop.ogg",          2.0, false},
    {"spatula_slap.ogg",        2.0, false},
    {"bite_1.ogg",              2.0, false},
    {"bite_2.ogg",              2.0, false},
    {"bite_3.ogg",              2.0, false},
    {"male_yummy.ogg",          2.0, false},
    {"male_delicious.ogg",      2.0, false},
    {"male_so_tasty.ogg",       2.0, false},
    {"female_yummy.ogg",        2.0, false},
    {"female_delicious.ogg",    2.0, false},
    {"female_so_tasty.ogg",     2.0, false},
    {"theme_1.ogg",            30.0, true},
    {"theme_2.ogg",            30.0, true},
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

// The power spectrum's share above `hz`: the samples zero-padded to a power of two and put
// through a plain radix-2 FFT.
double ShareOfEnergyAbove(const std::vector<float>& samples, int rate, double hz) {
    size_t n = 1;
    while (n < samples.size()) n *= 2;
    std::vector<std::complex<double>> x(n);
    std::copy(samples.begin(), samples.end(), x.begin());
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    for (size_t length = 2; length <= n; length *= 2) {
        const std::complex<double> step = std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(length));
        for (size_t start = 0; start < n; start += length) {
            std::complex<double> w = 1.0;
            for (size_t k = 0; k < length / 2; ++k, w *= step) {
                const std::complex<double> even = x[start + k];
                const std::complex<double> odd = x[start + k + length / 2] * w;
                x[start + k] = even + odd;
                x[start + k + length / 2] = even - odd;
            }
        }
    }
    double total = 0.0, above = 0.0;
    for (size_t k = 1; k <= n / 2; ++k) {
        const double power = std::norm(x[k]);
        total += power;
        if (static_cast<double>(k) * rate / static_cast<double>(n) > hz) above += power;
    }
    return total > 0.0 ? above / total : 0.0;
}

// The loudest 10 ms of a clip, and the level of the 50 ms from `after` past that moment, in dB
// below it: how quickly a hit dies away.
double DecibelsBelowPeakAfter(const std::vector<float>& samples, int rate, double after) {
    const size_t window = static_cast<size_t>(rate / 100);
    size_t loudest = 0;
    double peak = 0.0;
    for (size_t from = 0; from + window <= samples.size(); from += window / 4) {
        const double level = RmsOf(samples, from, window);
        if (level > peak) {
            peak = level;
            loudest = from;
        }
    }
    const size_t later = loudest + static_cast<size_t>(after * rate);
    const size_t length = static_cast<size_t>(rate / 20);
    std::vector<float> padded = samples;
    padded.resize(std::max(padded.size(), later + length), 0.0f);
    const double level = RmsOf(padded, later, length);
    return level > 0.0 ? 20.0 * std::log10(peak / level) : INFINITY;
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
    const std::filesystem::path committed = engine::BuiltInContentDir() / "sounds";
    std::set<std::string> voiced;
    for (const Phrase& phrase : VoicePhrases())
        for (const char* voice : {"male_", "female_"}) voiced.insert(voice + phrase.slug + ".ogg");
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

TEST(SoundBank, EveryClipIsMonoVorbisAtTheGameRateWithinItsLengthAudibleAndUnclipped) {
    for (const ExpectedClip& expected : EXPECTED) {
        SCOPED_TRACE(expected.fileName);
        const ReadClip clip = Read(FirstRun().folder / expected.fileName);
        ASSERT_TRUE(clip.opened) << sf_strerror(nullptr);
        EXPECT_EQ(clip.info.samplerate, 44100);
        EXPECT_EQ(clip.info.channels, 1);
        EXPECT_EQ(clip.info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_OGG);
        EXPECT_EQ(clip.info.format & SF_FORMAT_SUBMASK, SF_FORMAT_VORBIS);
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

struct BrightCase {
    const char* fileName;
    double minimumShare;  ///< of the clip's energy above 11 kHz
};

// Sizzles, blade edges, slaps and crunches have much of their energy above 11 kHz, where a clip
// at 22.05 kHz has none: without it they sound dull, as if heard through a wall. The share is
// measured on the file as the game reads it, after the Vorbis encoder's own low-pass.
TEST(SoundBank, BrightSoundsKeepTheirEnergyAboveElevenKilohertz) {
    const BrightCase cases[] = {
        {"burn.ogg", 0.3},
        {"knife_chop.ogg", 0.01},
        {"spatula_slap.ogg", 0.05},
        {"snatch.ogg", 0.015},
        {"bite_1.ogg", 0.003},
        {"bite_2.ogg", 0.003},
        {"bite_3.ogg", 0.003},
    };
    for (const BrightCase& c : cases) {
        SCOPED_TRACE(c.fileName);
        const ReadClip clip = Read(FirstRun().folder / c.fileName);
        ASSERT_TRUE(clip.opened);
        EXPECT_GT(ShareOfEnergyAbove(clip.samples, clip.info.samplerate, 11000.0), c.minimumShare);
    }
}

struct DecayCase {
    const char* fileName;
    double after;        ///< seconds past its loudest moment
    double minimumDrop;  ///< dB below that moment
};

// A blade stopped by a board, or a flat face slapped down, is over almost at once; a hit that is
// still loud a tenth of a second on rings like a bell.
TEST(SoundBank, HitsDieAwayInsteadOfRinging) {
    const DecayCase cases[] = {
        {"knife_chop.ogg", 0.1, 30.0},
        {"spatula_slap.ogg", 0.06, 30.0},
    };
    for (const DecayCase& c : cases) {
        SCOPED_TRACE(c.fileName);
        const ReadClip clip = Read(FirstRun().folder / c.fileName);
        ASSERT_TRUE(clip.opened);
        EXPECT_GT(DecibelsBelowPeakAfter(clip.samples, clip.info.samplerate, c.after), c.minimumDrop);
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
    // Trimmed: speech begins at once, and ends with no more than the room's last reflections
    // (60 ms), not after espeak-ng's own silence.
    EXPECT_GT(std::abs(male.front()), 0.0f);
    EXPECT_GT(PeakOf(male, male.size() - SampleCount(0.08)), 0.01f);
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
