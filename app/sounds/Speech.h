// Speech: the cheerful voice lines said after the meal, in a male and a female voice. They are
// spoken by the espeak-ng program when it is installed (run only while the clips are made);
// otherwise a synthesised babble with the phrase's syllables and melody stands in. Either goes
// through the voice chain (VoiceChain.h), which makes it sound less like a machine.
#pragma once

#include "app/sounds/Signal.h"

#include <string>
#include <vector>

namespace sounds {

enum class Voice { Male, Female };

/// The vowels of the stand-in voice, each a set of formants.
enum class Vowel { A, E, I, O, U, Uh };

/// One syllable of the synthesised stand-in voice.
struct Syllable {
    bool hiss;     ///< led in by a noisy consonant (s, sh, t)
    Vowel vowel;
    double pitch;  ///< relative to the voice's base pitch
    double seconds;
};

/// A voice line of both pools.
struct Phrase {
    std::string text;                ///< what is said, e.g. "Yummy!"
    std::string slug;                ///< file-name part, e.g. "yummy"
    std::vector<Syllable> syllables; ///< its rhythm and melody, for the stand-in voice
};

/// The phrases of both voice pools.
const std::vector<Phrase>& VoicePhrases();

/// `phrase` said in `voice` cheerfully, trimmed of silence, through the voice chain, at
/// SAMPLE_RATE. Uses `speechProgram` (an espeak-ng executable, looked up on PATH); when it
/// cannot run, logs a warning and returns the synthesised stand-in.
Samples VoiceLine(Voice voice, const Phrase& phrase, const std::string& speechProgram);
/// The synthesised stand-in for a phrase, through the voice chain.
Samples SynthesisedVoiceLine(Voice voice, const Phrase& phrase);

}  // namespace sounds
