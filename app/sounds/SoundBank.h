// SoundBank: the catalogue of every clip file of the game (its name, what it serves, its
// length bound, its recipe) and the generation that finishes and writes them all.
#pragma once

#include "app/sounds/ClipFile.h"
#include "app/sounds/Signal.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace sounds {

/// How the clips are made.
struct GenerationOptions {
    /// The espeak-ng executable that speaks the voice lines (looked up on PATH); when it cannot
    /// run, a synthesised voice stands in.
    std::string speechProgram = "espeak-ng";
};

/// One clip file of the game.
struct ClipSpec {
    std::string fileName;  ///< inside the sounds folder, e.g. "button.ogg"
    std::string serves;    ///< the sound name, pool or audio source the scene gives it to
    double maxSeconds;     ///< the clip is refused when longer
    double quality;        ///< Vorbis quality, 0 to 1
    bool loops;            ///< its end runs into its start, so its edges are not faded
    float peak;            ///< normalised peak, 0 to 1
    std::function<Samples(const GenerationOptions&)> make;
};

/// Every clip of the game, in a fixed order.
const std::vector<ClipSpec>& Catalogue();

/// The clip's samples as they are written: made; unless it loops, trimmed of inaudible edges and
/// faded at both ends; normalised.
Samples FinishedClip(const ClipSpec& recipe, const GenerationOptions& options);

/// A clip file as written.
struct WrittenClip {
    std::filesystem::path path;
    std::string serves;
    double seconds;
    float peak;  ///< 0 to 1
};

/// What one generation wrote and what it could not.
struct GenerationReport {
    std::vector<WrittenClip> written;
    std::vector<std::string> failed;  ///< file names not written (each logged)
};

/// Makes every clip of the catalogue into `folder` (created when missing).
GenerationReport GenerateSounds(const std::filesystem::path& folder, const GenerationOptions& options = {});

}  // namespace sounds
