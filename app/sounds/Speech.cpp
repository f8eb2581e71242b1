/*
 * Produces the spoken lines, either through an external speech program or from synthesised
 * syllables. VoiceLine first asks Speak, which runs the program, reads back the WAV file it wrote
 * and cleans up the sound. If any of that yields nothing, SynthesisedVoiceLine builds the line
 * from the phrase's syllables instead. Both routes seed their noise with ChainSeed and end in
 * Humanised, so a line gets the same finishing whichever way it was made.
 */
#include "app/sounds/Speech.h"

#include "app/sounds/ClipFile.h"
#include "app/sounds/Filters.h"
#include "app/sounds/Instruments.h"
#include "app/sounds/VoiceChain.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <optional>

// Handed to the child so that it runs with this process's environment.
extern char** environ;

namespace sounds {

namespace {

// The espeak values are strings because they go straight onto the command line; the last two
// fields serve only the synthesised voice.
struct VoiceTraits {
    const char* espeakVoice;
    const char* espeakPitch;  ///< 0 to 99
    const char* espeakSpeed;  ///< words per minute
    double basePitch;         ///< Hz, for the stand-in
    double formantScale;      ///< shorter vocal tract, higher formants
};

const VoiceTraits& TraitsOf(Voice voice) {
    static const VoiceTraits male{"en+m3", "55", "150", 120.0, 1.0};
    static const VoiceTraits female{"en+f3", "70", "160", 220.0, 1.17};
    return voice == Voice::Male ? male : female;
}

std::vector<Formant> FormantsOf(Vowel vowel, double scale) {
    struct Triple {
        double f1, f2, f3;
    };
    static const Triple TABLE[] = {{730, 1090, 2440}, {530, 1840, 2480}, {270, 2290, 3010},
                                   {570, 840, 2410},  {300, 870, 2240},  {640, 1190, 2390}};
    // The enum value is the row number, so the rows must stay in the order in which Vowel declares
    // its values.
    const Triple& t = TABLE[static_cast<int>(vowel)];
    // About 100 Hz of bandwidth per formant, as in a relaxed voice.
    return {{t.f1 * scale, t.f1 * scale / 100.0, 1.0},
            {t.f2 * scale, t.f2 * scale / 100.0, 0.5},
            {t.f3 * scale, t.f3 * scale / 100.0, 0.25}};
}

Samples SpeakSyllable(const Syllable& syllable, const VoiceTraits& traits, NoiseSource& noise) {
    Samples sound;
    double vowelStart = 0.0;
    if (syllable.hiss) {
        MixInto(sound, NoiseBand(noise, 0.07, 5000.0, 1.5, {.attack = 0.015, .decay = 0.04, .release = 0.01}), 0.0, 0.6f);
        // The vowel enters 50 ms after the hiss begins; without a hiss it starts at once.
        vowelStart = 0.05;
    }
    const double f = traits.basePitch * syllable.pitch;
    // The pitch falls from 5% above to 5% below the syllable's own: 120 Hz at pitch 1.3 is 156 Hz,
    // gliding from 163.8 to 148.2. Vibrato must be added before Voiced reads the track.
    FrequencyTrack pitch = Glide(syllable.seconds, f * 1.05, f * 0.95);
    AddVibrato(pitch, 5.5, 0.3);
    Samples vowel = Voiced(pitch, FormantsOf(syllable.vowel, traits.formantScale));
    Shape(vowel, {.attack = 0.02, .decay = 0.3, .sustain = 0.6, .release = 0.05});
    MixInto(sound, vowel, vowelStart);
    return sound;
}

std::filesystem::path TemporarySpeechFile() {
    static std::atomic<int> counter{0};
    // The process id keeps parallel runs apart, and the atomic counter keeps calls within one run
    // apart.
    return std::filesystem::temp_directory_path() /
           fmt::format("brochette-speech-{}-{}.wav", static_cast<long>(getpid()), counter++);
}

// Runs the program without a shell (the text is passed as one argument, never interpreted),
// its own output silenced; true when it ran and exited with success.
bool RunQuietly(const std::vector<std::string>& arguments) {
    // The pointers borrow the strings of `arguments`, which must stay alive and unchanged until
    // the spawn returns. The list has to end in a null pointer.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp reports failure by its return value. A program that cannot be started may
    // instead show up as a child with a non-zero exit status, which the last line catches.
    if (spawned != 0) {
        return false;
    }
    int status = 0;
    // Waits for the child to end, so its output file is complete before anyone reads it, and no
    // zombie process is left behind.
    if (waitpid(child, &status, 0) != child) {
        return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The text as markup that widens the melody of the line: said flat, an exclamation sounds read
// out by a machine; said with a wide rise and fall, it sounds pleased.
std::string Cheerful(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        // The text sits inside markup, where these characters would be read as syntax. Working
        // through the input once means the ampersands just added are not escaped again.
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            default: escaped += c;
        }
    }
    return "<speak><prosody range=\"x-high\">" + escaped + "</prosody></speak>";
}

std::optional<Samples> Speak(const VoiceTraits& traits, const std::string& text, const std::string& program) {
    const std::filesystem::path file = TemporarySpeechFile();
    // The -m switch makes espeak-ng interpret the markup from Cheerful; without it the tags would
    // not be treated as markup.
    const bool ran = RunQuietly({program, "-m", "-v", traits.espeakVoice, "-p", traits.espeakPitch, "-s",
                                 traits.espeakSpeed, "-w", file.string(), Cheerful(text)});
    std::optional<SoundFile> spoken = ran ? ReadSoundFile(file) : std::nullopt;
    std::error_code ignored;
    // Runs before the result is checked, so a failed run leaves no file behind either. The error
    // code overload keeps a failed removal from throwing.
    std::filesystem::remove(file, ignored);
    if (!spoken) {
        return std::nullopt;
    }
    // Brought to the game's rate first, because the steps after it and the clip itself work at
    // SAMPLE_RATE.
    Samples speech = Resample(spoken->samples, spoken->rate, SAMPLE_RATE);
    TrimSilence(speech, 0.01f);
    HighPass(speech, 80.0);
    // Speech that never reaches 0.01 is trimmed to nothing and counts as a failure, so the caller
    // falls back to the synthesised voice.
    return speech.empty() ? std::nullopt : std::optional<Samples>(std::move(speech));
}

// A seed of each line's own (the phrases' file names differ in length).
uint64_t ChainSeed(Voice voice, const Phrase& phrase) {
    // Doubling the length leaves room for the voice: "yummy" has 5 letters and gives 1210 for male
    // and 1211 for female. A new phrase whose slug is as long as an existing one would share its
    // seeds.
    return 1200 + 2 * phrase.slug.size() + (voice == Voice::Male ? 0 : 1);
}

}  // namespace

// Each syllable gives hiss, vowel, pitch as a factor of the voice's base pitch, and length in
// seconds. These shape only the synthesised voice; the speech program gets the text.
const std::vector<Phrase>& VoicePhrases() {
    // Said cheerfully: the melody rises towards the stressed syllable.
    static const std::vector<Phrase> phrases = {
        {"Yummy!", "yummy", {{false, Vowel::U, 1.0, 0.16}, {false, Vowel::I, 1.3, 0.26}}},
        {"Delicious!",
         "delicious",
         {{false, Vowel::E, 1.1, 0.11}, {false, Vowel::I, 1.35, 0.12}, {true, Vowel::Uh, 1.0, 0.26}}},
        {"So tasty!",
         "so_tasty",
         {{true, Vowel::O, 1.0, 0.2}, {true, Vowel::A, 1.35, 0.14}, {true, Vowel::I, 1.15, 0.26}}},
    };
    return phrases;
}

Samples VoiceLine(Voice voice, const Phrase& phrase, const std::string& speechProgram) {
    if (std::optional<Samples> spoken = Speak(TraitsOf(voice), phrase.text, speechProgram)) {
        NoiseSource noise(ChainSeed(voice, phrase));
        return Humanised(*spoken, noise);
    }
    engine::Log::Warning(fmt::format("Speech: '{}' could not say \"{}\"; using the synthesised voice instead",
                                     speechProgram, phrase.text));
    return SynthesisedVoiceLine(voice, phrase);
}

Samples SynthesisedVoiceLine(Voice voice, const Phrase& phrase) {
    const VoiceTraits& traits = TraitsOf(voice);
    // One generator serves every syllable and then Humanised, so adding a hiss to one syllable
    // changes the noise in all that follows.
    NoiseSource noise(ChainSeed(voice, phrase));
    Samples line;
    double at = 0.0;
    for (const Syllable& syllable : phrase.syllables) {
        const Samples sound = SpeakSyllable(syllable, traits, noise);
        MixInto(line, sound, at);
        // Moves on by the syllable's real length, hiss included, plus a 20 ms gap that MixInto
        // fills with silence.
        at += Seconds(sound) + 0.02;
    }
    return Humanised(line, noise);
}

}  // namespace sounds
