// brochette-sounds: makes every sound clip of the game.
//
//   brochette-sounds [FOLDER]     (FOLDER defaults to the repository's content/sounds/)
//
// All clips are synthesised here from fixed seeds, so two runs write identical files. They are
// mono, 44100 Hz Ogg Vorbis, normalised without clipping, under 2 s (the themes under 30 s).
// The voice lines are spoken by espeak-ng when it is installed, which is needed only while the
// clips are made; without it a synthesised voice stands in. Both go through the same chain that
// makes them sound spoken by a person in a room.
//
// The clips, and the sound name, pool or audio source of the scene that each one serves:
//
//   button.ogg                "Button"              soft click-pop, the tap that starts the run
//   fill.ogg                  "Fill"                rising whoosh and sparkle, the order moving in
//   challange_complete.ogg    "ChallangeComplete"   bright three-note chime, an order line done
//   ingredient_collect.ogg    "IngredientCollect"   upward pop, an ingredient onto the skewer
//   snatch.ogg                "Snatch"              swish ending in a chop, an ingredient lost
//   burn.ogg                  "Burn"                sizzle, 1.95 s, loops seamlessly (set loop)
//   game_over.ogg             "GameOver"            descending sad trombone
//   burp.ogg                  "Burp"                comic burp after the last bite
//   level_complete.ogg        "LevelComplete"       short happy fanfare
//   ingredient_unlock.ogg     "IngredientUnlock"    sparkle reveal of a new ingredient
//   bite_1.ogg .. bite_3.ogg  "Bites"  pool bites         three crunchy bites
//   male_yummy.ogg            "Male"   pool maleVoice     "Yummy!"
//   male_delicious.ogg        "Male"   pool maleVoice     "Delicious!"
//   male_so_tasty.ogg         "Male"   pool maleVoice     "So tasty!"
//   female_yummy.ogg          "Female" pool femaleVoice   "Yummy!"
//   female_delicious.ogg      "Female" pool femaleVoice   "Delicious!"
//   female_so_tasty.ogg       "Female" pool femaleVoice   "So tasty!"
//   theme_1.ogg, theme_2.ogg  "Theme"  pool themes        light looping themes (set loop)
//   knife_chop.ogg            the knife blade's own audio source: a blade's short chop on a board
//   spatula_slap.ogg          the spatula blade's own audio source: a flat, bright slap
//
// The synthesis lives in the library app_sounds_lib (everything in this folder but this
// file); its tests call it directly. The catalogue above is SoundBank.cpp's.

#include "app/sounds/SoundBank.h"
#include "engine/core/ContentFile.h"

#include <fmt/format.h>

#include <cmath>
#include <string_view>

namespace {

double Decibels(float peak) {
    return peak > 0.0f ? 20.0 * std::log10(peak) : -INFINITY;
}

void PrintUsage() {
    fmt::print("usage: brochette-sounds [FOLDER]\n"
               "Writes every sound clip of the game into FOLDER (default: {}/sounds).\n",
               engine::BuiltInContentDir().string());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h"))) {
        PrintUsage();
        return argc > 2 ? 2 : 0;
    }
    const std::filesystem::path folder = argc == 2 ? std::filesystem::path(argv[1])
                                                   : engine::BuiltInContentDir() / "sounds";
    const sounds::GenerationReport report = sounds::GenerateSounds(folder);
    for (const sounds::WrittenClip& clip : report.written) {
        fmt::print("wrote {:<48} {:6.3f} s  peak {:5.1f} dBFS  {}\n", clip.path.string(), clip.seconds,
                   Decibels(clip.peak), clip.serves);
    }
    fmt::print("brochette-sounds: {} clips written to {}, {} failed\n", report.written.size(), folder.string(),
               report.failed.size());
    return report.failed.empty() ? 0 : 1;
}
