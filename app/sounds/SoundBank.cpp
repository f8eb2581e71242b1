/*
 * Lists the clips with their recipes and limits, then renders, finishes, checks and writes them
 * one by one. BuildCatalogue gathers the single effects, bites, voices and themes into one table,
 * which Catalogue keeps for the whole run. GenerateSounds walks that table: FinishedClip runs the
 * recipe and shapes its result, and WriteFinished refuses silent or overlong clips before handing
 * the rest to WriteClip. A clip that fails is recorded in the report and the walk goes on.
 */
#include "app/sounds/SoundBank.h"

#include "app/sounds/Effects.h"
#include "app/sounds/Music.h"
#include "app/sounds/Speech.h"

#include "engine/core/Log.h"

#include <system_error>

namespace sounds {

namespace {

// Upper bounds, not target lengths: a clip over its bound is refused, not cut.
constexpr double CLIP_SECONDS = 2.0;
constexpr double THEME_SECONDS = 30.0;
// About -1 dBFS for effects and voices; the theme keeps more headroom, since Vorbis decoding
// can overshoot the written peak and the music plays under everything else.
constexpr float EFFECT_PEAK = 0.89f;
constexpr float THEME_PEAK = 0.7f;
// Vorbis quality: short hits and noisy sizzles need more bits than a light theme to keep their
// edges clean; both keep the whole band up to about 15 kHz.
constexpr double EFFECT_QUALITY = 0.5;
constexpr double THEME_QUALITY = 0.4;

// Wraps a plain recipe function so that it fits ClipSpec::make; the options are ignored, since
// only the voice lines use them.
ClipSpec Effect(std::string fileName, std::string serves, Samples (*recipe)(), bool loops = false) {
    return {std::move(fileName), std::move(serves), CLIP_SECONDS, EFFECT_QUALITY, loops, EFFECT_PEAK,
            [recipe](const GenerationOptions&) { return recipe(); }};
}

void AddBites(std::vector<ClipSpec>& catalogue) {
    for (int variant = 0; variant < 3; ++variant) {
        // File names count from 1 and recipes from 0, so bite_1.ogg holds Bite(0). The lambda
        // copies `variant` because it runs long after this loop has ended.
        catalogue.push_back({fmt::format("bite_{}.ogg", variant + 1), "Bites (pool bites)", CLIP_SECONDS,
                             EFFECT_QUALITY, false, EFFECT_PEAK,
                             [variant](const GenerationOptions&) { return Bite(variant); }});
    }
}

void AddVoicePool(std::vector<ClipSpec>& catalogue, Voice voice) {
    const bool male = voice == Voice::Male;
    for (const Phrase& phrase : VoicePhrases()) {
        // The slug becomes part of the file name, so two phrases with the same slug would
        // overwrite each other's clip. The speech program is read from the options when the recipe
        // runs, not when the table is built.
        catalogue.push_back({fmt::format("{}_{}.ogg", male ? "male" : "female", phrase.slug),
                             male ? "Male (pool maleVoice)" : "Female (pool femaleVoice)", CLIP_SECONDS,
                             EFFECT_QUALITY, false, EFFECT_PEAK, [voice, phrase](const GenerationOptions& options) {
                                 return VoiceLine(voice, phrase, options.speechProgram);
                             }});
    }
}

void AddThemes(std::vector<ClipSpec>& catalogue) {
    for (int variant = 0; variant < THEME_COUNT; ++variant) {
        catalogue.push_back({fmt::format("theme_{}.ogg", variant + 1), "Theme (pool themes)", THEME_SECONDS,
                             THEME_QUALITY, true, THEME_PEAK,
                             [variant](const GenerationOptions&) { return Theme(variant); }});
    }
}

// The order here is the order in which clips are made and reported.
std::vector<ClipSpec> BuildCatalogue() {
    std::vector<ClipSpec> catalogue = {
        Effect("button.ogg", "Button", Button),
        Effect("fill.ogg", "Fill", Fill),
        Effect("challange_complete.ogg", "ChallangeComplete", ChallangeComplete),
        Effect("ingredient_collect.ogg", "IngredientCollect", IngredientCollect),
        Effect("snatch.ogg", "Snatch", Snatch),
        Effect("burn.ogg", "Burn", Burn, true),
        Effect("game_over.ogg", "GameOver", GameOver),
        Effect("burp.ogg", "Burp", Burp),
        Effect("level_complete.ogg", "LevelComplete", LevelComplete),
        Effect("ingredient_unlock.ogg", "IngredientUnlock", IngredientUnlock),
        Effect("knife_chop.ogg", "knife blade's audio source", KnifeChop),
        Effect("spatula_slap.ogg", "spatula blade's audio source", SpatulaSlap),
    };
    AddBites(catalogue);
    AddVoicePool(catalogue, Voice::Male);
    AddVoicePool(catalogue, Voice::Female);
    AddThemes(catalogue);
    return catalogue;
}

bool PrepareFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The error code is tested, not the return value, because create_directories also returns
    // false when the folder already exists.
    if (error) {
        engine::Log::Error(fmt::format("Sounds: cannot create '{}': {}", folder.string(), error.message()));
        return false;
    }
    return true;
}

bool WriteFinished(const ClipSpec& recipe, const Samples& samples, const std::filesystem::path& path) {
    // An all-zero clip gets this far unchanged: its trim threshold is 0, which removes nothing,
    // and Normalise leaves silence alone.
    if (samples.empty() || Peak(samples) == 0.0f) {
        engine::Log::Error(fmt::format("Sounds: '{}' came out silent", recipe.fileName));
        return false;
    }
    // The length is measured after trimming, so a recipe may render a longer quiet tail than the
    // bound allows.
    if (Seconds(samples) > recipe.maxSeconds) {
        engine::Log::Error(fmt::format("Sounds: '{}' lasts {:.2f} s, over its {:.0f} s bound", recipe.fileName,
                                       Seconds(samples), recipe.maxSeconds));
        return false;
    }
    return WriteClip(path, samples, recipe.quality);
}

}  // namespace

const std::vector<ClipSpec>& Catalogue() {
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid.
    static const std::vector<ClipSpec> catalogue = BuildCatalogue();
    return catalogue;
}

Samples FinishedClip(const ClipSpec& recipe, const GenerationOptions& options) {
    Samples samples = recipe.make(options);
    // A loop keeps its exact length and edges; trimming would shift its loop point, and fading
    // would make a dip at every repeat.
    if (!recipe.loops) {
        // Tails below -66 dB of the peak are inaudible in a game; dropping them keeps voices free.
        TrimSilence(samples, 0.0005f * Peak(samples));
        // Fades come after the trim so that they fall on the edges that remain: about 44 samples
        // in and 441 out.
        FadeEdges(samples, 0.001, 0.01);
    }
    // Comes last because a fade can lower the loudest sample; normalising earlier could leave the
    // clip below its intended peak.
    Normalise(samples, recipe.peak);
    return samples;
}

GenerationReport GenerateSounds(const std::filesystem::path& folder, const GenerationOptions& options) {
    GenerationReport report;
    const bool folderReady = PrepareFolder(folder);
    for (const ClipSpec& recipe : Catalogue()) {
        // Without a folder no recipe is run, yet each clip is still listed as failed, so the
        // report accounts for the whole catalogue.
        if (!folderReady) {
            report.failed.push_back(recipe.fileName);
            continue;
        }
        const std::filesystem::path path = folder / recipe.fileName;
        const Samples samples = FinishedClip(recipe, options);
        if (WriteFinished(recipe, samples, path)) {
            report.written.push_back({path, recipe.serves, Seconds(samples), Peak(samples)});
        } else {
            report.failed.push_back(recipe.fileName);
        }
    }
    return report;
}

}  // namespace sounds
