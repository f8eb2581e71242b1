/*
 * Turns arrangements written as text patterns into seamless loops of samples. Theme picks an
 * arrangement, and a renderer makes a silent buffer whose length follows from the chord count and
 * tempo. The melody is laid over the whole loop once, then chords, bass and drums are added bar by
 * bar. All patterns go through the same step reader, which yields tokens with a start and length
 * in beats. Sounds are mixed in with wrapping, so a tail that passes the loop's end continues at
 * its beginning.
 */
#include "app/sounds/Music.h"

#include "app/sounds/Instruments.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace sounds {

namespace {

enum class Lead { Chip, Bell };

struct Arrangement {
    double tempo;                         ///< beats per minute; every bar is four beats
    // Their count alone sets the loop's length, so the melody has to be written to fill the same
    // number of bars.
    std::vector<std::string_view> chords; ///< one per bar: "C", "Am", "Bb"
    std::string_view melody;              ///< the whole loop
    std::string_view bassRhythm;          ///< one bar, repeated: R root, F fifth, O octave
    std::string_view chordRhythm;         ///< one bar, repeated: x strikes the chord
    std::string_view kick;                ///< one bar each, repeated: x hits
    std::string_view snap;
    std::string_view hat;
    Lead lead;
};

constexpr double BEATS_PER_BAR = 4.0;
// Seconds that struck chords and bass notes ring past their step, so the parts join up legato.
constexpr double CHORD_RING = 0.35;
constexpr double BASS_RING = 0.1;

// The table is built on the first call and lives until the program ends, so the returned reference
// can be kept. An index outside it throws, which is why Theme checks the variant first.
const Arrangement& ArrangementOf(int variant) {
    static const std::vector<Arrangement> arrangements = {
        {.tempo = 120.0,
         .chords = {"C", "G", "Am", "F", "C", "F", "G", "G"},
         .melody = "E5 . G5 E5 C5 . D5 E5 | D5 . B4 . G4 . - - | C5 . E5 C5 A4 . B4 C5 | A4 . F4 . C5 . - - | "
                   "E5 . G5 E5 C6 . B5 A5 | A5 . F5 . C5 . D5 E5 | D5 . G5 . F5 . E5 D5 | D5 . . . G4 - B4 -",
         .bassRhythm = "R . - R F . - F",
         .chordRhythm = "- x - x - x - x",
         .kick = "x - - - x - - -",
         .snap = "- - x - - - x -",
         .hat = "x x x x x x x x",
         .lead = Lead::Chip},
        {.tempo = 108.0,
         .chords = {"F", "Dm", "Bb", "C", "F", "Dm", "Bb", "C"},
         .melody = "C5 . F5 . A5 . G5 F5 | D5 . . . F5 . E5 D5 | D5 . F5 . Bb5 . A5 G5 | E5 . G5 . C5 . - - | "
                   "A5 . G5 F5 C5 . F5 . | A5 . F5 D5 A4 . D5 . | F5 . D5 Bb4 G5 . F5 E5 | E5 . . . G4 . - -",
         .bassRhythm = "R . - F R . F .",
         .chordRhythm = "x - - x - - x -",
         .kick = "x - - x x - - -",
         .snap = "- - x - - - x -",
         .hat = "- x - x - x - x",
         .lead = Lead::Bell},
    };
    return arrangements.at(static_cast<size_t>(variant));
}

/// One sounding token of a pattern, with the holds that follow it folded into its length.
struct Step {
    std::string token;
    double startBeat;
    double beats;
};

// Walks the tokens, moving the beat on by one step for each but the bar lines. With half-beat
// steps, "R . - R" gives an R at beat 0 lasting 1 beat and another at 1.5 lasting 0.5.
std::vector<Step> ReadSteps(std::string_view pattern, double stepBeats) {
    std::vector<Step> steps;
    bool holding = false;
    double beat = 0.0;
    size_t at = 0;
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (at < pattern.size()) {
        const size_t end = std::find_if(pattern.begin() + at, pattern.end(), blank) - pattern.begin();
        const std::string_view token = pattern.substr(at, end - at);
        at = end + 1;
        // Two blanks in a row give an empty token. Like a bar line, it takes no time.
        if (token.empty() || token == "|") {
            continue;
        }
        if (token == ".") {
            // A dot after a rest, or at the very start, prolongs nothing and passes as silence.
            // The check also keeps back() off an empty list.
            if (holding) {
                steps.back().beats += stepBeats;
            }
        } else if (token == "-") {
            holding = false;
        } else {
            steps.push_back({std::string(token), beat, stepBeats});
            holding = true;
        }
        beat += stepBeats;
    }
    return steps;
}

// Pitch class of a letter with an optional sharp or flat; the rest of the text is left in `rest`.
std::optional<int> PitchClass(std::string_view text, std::string_view& rest) {
    static constexpr int LETTER_CLASSES[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.empty() || text[0] < 'A' || text[0] > 'G') {
        return std::nullopt;
    }
    int pitchClass = LETTER_CLASSES[text[0] - 'A'];
    rest = text.substr(1);
    // Takes one sharp or flat at most: "Bb4" goes from 11 to 10 and leaves "4" as the rest.
    if (!rest.empty() && (rest[0] == '#' || rest[0] == 'b')) {
        pitchClass += rest[0] == '#' ? 1 : -1;
        rest = rest.substr(1);
    }
    // Wraps both ways: C flat, at -1, becomes 11, and B sharp, at 12, becomes 0.
    return (pitchClass + 12) % 12;
}

// Exactly one digit must follow the pitch class, so octaves run from 0 to 9 and a bare "C" is
// refused.
std::optional<int> NoteNumber(std::string_view name) {
    std::string_view rest;
    const std::optional<int> pitchClass = PitchClass(name, rest);
    if (!pitchClass || rest.size() != 1 || !std::isdigit(static_cast<unsigned char>(rest[0]))) {
        return std::nullopt;
    }
    // MIDI numbering with C4 at 60: "A4" gives 12 * 5 + 9 = 69.
    return 12 * (rest[0] - '0' + 1) + *pitchClass;
}

struct Chord {
    int root;  ///< pitch class
    bool minor;
};

// An unreadable name is logged and played as C major, so the bar still gets its chords and bass.
Chord ChordOf(std::string_view name) {
    std::string_view rest;
    const std::optional<int> root = PitchClass(name, rest);
    if (!root) {
        engine::Log::Error(fmt::format("Theme: unreadable chord '{}'", name));
        return {0, false};
    }
    return {*root, rest == "m"};
}

// Close triad voicing between F3 and E5, so that the chords stay in one band under the melody.
std::vector<int> ChordNotes(const Chord& chord) {
    // Classes from F upwards drop an octave: F starts at 53, while E stays at 64. A minor becomes
    // 57, 60, 64.
    const int root = 60 + chord.root - (chord.root >= 5 ? 12 : 0);
    return {root, root + (chord.minor ? 3 : 4), root + 7};
}

// Bass root between E2 and D#3.
int BassNote(const Chord& chord, std::string_view token) {
    // Classes below E go up an octave instead: C gives 48, E gives 40.
    const int root = 36 + chord.root + (chord.root < 4 ? 12 : 0);
    if (token == "F") {
        return root + 7;
    }
    // Any token other than F and O plays the root.
    return token == "O" ? root + 12 : root;
}

Samples LeadNote(Lead lead, double frequency, double seconds) {
    if (lead == Lead::Bell) {
        // The bell is given 0.4 s beyond its step, so it rings on under the next note.
        return Bell(frequency, seconds + 0.4, 0.25);
    }
    // Equal ends make a flat track, there only for the vibrato to bend.
    FrequencyTrack pitch = Glide(seconds, frequency, frequency);
    AddVibrato(pitch, 5.5, 0.15, 0.15);
    Samples note = Oscillate(Waveform::Square, pitch);
    LowPass(note, 2800.0);
    Shape(note, {.attack = 0.005, .decay = 0.25, .sustain = 0.45, .release = 0.04});
    return note;
}

/// Renders every part of an arrangement into one loop.
class ThemeRenderer {
public:
    // At 120 beats a minute a beat lasts 0.5 s, so eight bars of four beats make a 16 s loop.
    explicit ThemeRenderer(const Arrangement& arrangement)
        : arrangement_(arrangement),
          secondsPerBeat_(60.0 / arrangement.tempo),
          loop_(SampleCount(static_cast<double>(arrangement.chords.size()) * BEATS_PER_BAR * secondsPerBeat_), 0.0f),
          noise_(1000) {}

    // Meant to run once per renderer: the parts are added to the buffer, so a second call would
    // mix them in again on top.
    Samples Render() {
        AddMelody();
        for (size_t bar = 0; bar < arrangement_.chords.size(); ++bar) {
            const double barBeat = static_cast<double>(bar) * BEATS_PER_BAR;
            const Chord chord = ChordOf(arrangement_.chords[bar]);
            AddChords(chord, barBeat);
            AddBass(chord, barBeat);
            AddDrums(barBeat);
        }
        return loop_;
    }

private:
    void Place(const Samples& sound, double beat, float gain) { MixWrapped(loop_, sound, beat * secondsPerBeat_, gain); }

    void AddMelody() {
        // Melody steps count from the start of the loop, so no bar offset is added as in the other
        // parts.
        for (const Note& note : ParseSteps(arrangement_.melody)) {
            Place(LeadNote(arrangement_.lead, MidiFrequency(note.midi), note.beats * secondsPerBeat_), note.startBeat, 0.3f);
        }
    }

    void AddChords(const Chord& chord, double barBeat) {
        // Half-beat steps: the eight tokens of a rhythm fill one four-beat bar.
        for (const Step& step : ReadSteps(arrangement_.chordRhythm, 0.5)) {
            for (int midi : ChordNotes(chord)) {
                // At 120 beats a minute a chord of one step lasts 0.25 + 0.35 = 0.6 s.
                Place(Pluck(Waveform::Triangle, MidiFrequency(midi), step.beats * secondsPerBeat_ + CHORD_RING, 0.12),
                      barBeat + step.startBeat, 0.12f);
            }
        }
    }

    void AddBass(const Chord& chord, double barBeat) {
        for (const Step& step : ReadSteps(arrangement_.bassRhythm, 0.5)) {
            const double f = MidiFrequency(BassNote(chord, step.token));
            Place(Pluck(Waveform::Saw, f, step.beats * secondsPerBeat_ + BASS_RING, 0.25), barBeat + step.startBeat, 0.35f);
        }
    }

    // Snap and hat draw from the same noise source, so changing the order of these loops, or the
    // hits in one, changes the noise of later hits too.
    void AddDrums(double barBeat) {
        for (const Step& step : ReadSteps(arrangement_.kick, 0.5)) {
            Place(Thump(150.0, 50.0, 0.2), barBeat + step.startBeat, 0.5f);
        }
        for (const Step& step : ReadSteps(arrangement_.snap, 0.5)) {
            Place(NoiseBand(noise_, 0.12, 1800.0, 1.0, {.attack = 0.001, .decay = 0.04, .release = 0.02}),
                  barBeat + step.startBeat, 0.5f);
        }
        for (const Step& step : ReadSteps(arrangement_.hat, 0.5)) {
            Place(NoiseBand(noise_, 0.05, 9000.0, 0.8, {.attack = 0.0005, .decay = 0.015, .release = 0.01}),
                  barBeat + step.startBeat, 0.2f);
        }
    }

    // Held by reference, so the arrangement must outlive the renderer.
    const Arrangement& arrangement_;
    // Has to stay declared before `loop_`, whose length is computed from it during construction.
    double secondsPerBeat_;
    Samples loop_;
    NoiseSource noise_;
};

}  // namespace

std::vector<Note> ParseSteps(std::string_view pattern, double stepBeats) {
    std::vector<Note> notes;
    for (const Step& step : ReadSteps(pattern, stepBeats)) {
        const std::optional<int> midi = NoteNumber(step.token);
        // A bad note is dropped, but its steps were already counted, so the notes after it keep
        // their places.
        if (!midi) {
            engine::Log::Error(fmt::format("Theme: unreadable note '{}'", step.token));
            continue;
        }
        notes.push_back({step.startBeat, step.beats, *midi});
    }
    return notes;
}

Samples Theme(int variant) {
    // Outside the range the caller gets an empty clip and a logged error, not an exception from
    // the table lookup.
    if (variant < 0 || variant >= THEME_COUNT) {
        engine::Log::Error(fmt::format("Theme: no variant {}", variant));
        return {};
    }
    return ThemeRenderer(ArrangementOf(variant)).Render();
}

}  // namespace sounds
