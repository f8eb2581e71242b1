// Pictures, sounds and the confetti templates.
#include "app/check/Rules.h"

#include "game/hazards/SlamEffect.h"
#include "game/player/IngredientType.h"
#include "utilities/ParticleType.h"

#include "engine/core/Prefab.h"
#include "engine/particles/ParticleSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace check {

namespace {

// Every name the game plays through AudioManager.Play and Stop.
constexpr const char* SOUND_NAMES[] = {
    "Theme", "Button", "Fill",   "ChallangeComplete", "IngredientCollect", "Snatch", "Burn", "GameOver", "Bites",
    "Burp",  "Male",   "Female", "LevelComplete",     "IngredientUnlock"};

/// Past this distance a blade is not heard: the track's other end is silent.
constexpr float BLADE_HEARD_UP_TO = 60;

// Used both for loading the templates and, with "Resources/" in front, as the object that findings
// about the folder name.
constexpr const char* CONFETTI_FOLDER = "Confettis";
// CheckConfetti casts the numbers 0 to 2 to ParticleType, so the kinds it covers are the first
// three values.
constexpr int CONFETTI_KINDS = 3;

// Gives one finding for an empty pool, or one for each entry without a clip. The pool holds loaded
// clips, so a null entry is what marks a missing one; CheckFilePool does the same for pools known
// only from the file.
void CheckPool(const std::vector<std::shared_ptr<engine::AudioClip>>& pool, const char* field,
               const std::string& manager, Findings& out) {
    if (pool.empty())
        out.push_back({manager, fmt::format("AudioManager.{} is empty; the game draws a clip from it", field)});
    for (size_t i = 0; i < pool.size(); ++i)
        if (!pool[i]) out.push_back({manager, fmt::format("AudioManager.{}[{}] has no clip", field, i)});
}

/// A pool that AudioManager keeps to itself, as the file fills it.
void CheckFilePool(const FileComponent& manager, const char* field, Findings& out) {
    const Json& pool = FieldOf(manager.fields, field);
    // An absent field and an empty array are reported alike. This test also guards the loop, which
    // may then index the value as an array.
    if (!pool.is_array() || pool.empty())
        out.push_back(
            {manager.objectName, fmt::format("AudioManager.{} is empty; the game draws a clip from it", field)});
    else
        for (size_t i = 0; i < pool.size(); ++i)
            if (!pool[i].is_string())
                out.push_back({manager.objectName, fmt::format("AudioManager.{}[{}] has no clip", field, i)});
}

// Reads the prefab's data without creating its objects. The first entry of "objects" is taken as
// the root, so a ParticleSystem on a later object does not count. Missing or malformed lists give
// false.
bool RootHasParticleSystem(const engine::Prefab& prefab) {
    const Json& objects = FieldOf(prefab.data, "objects");
    if (!objects.is_array() || objects.empty()) return false;
    const Json& components = FieldOf(objects[0], "components");
    if (!components.is_array()) return false;
    for (const Json& c : components)
        if (TextOf(c, "type") == engine::ParticleSystem::TypeName) return true;
    return false;
}

}  // namespace

Findings CheckIngredientSprites(const CheckedScene& scene) {
    if (!scene.ui) return {};
    const std::string manager = PathOf(scene.ui->gameObject());
    const auto& sprites = scene.ui->ingredientSprites;
    Findings out;
    // Too many pictures are reported as well as too few, because the position in the list is the
    // ingredient kind and the two must match one to one.
    if (sprites.size() != static_cast<size_t>(kIngredientTypeCount))
        out.push_back(
            {manager, fmt::format("UIManager.ingredientSprites holds {} pictures; it holds one per ingredient "
                                  "kind ({})",
                                  sprites.size(), kIngredientTypeCount)});
    // Stopping at the smaller number keeps the index inside the list and the cast below on a real
    // kind, so surplus pictures are not given a name.
    for (size_t i = 0; i < std::min(sprites.size(), static_cast<size_t>(kIngredientTypeCount)); ++i)
        if (!sprites[i])
            out.push_back({manager, fmt::format("UIManager.ingredientSprites[{}] ({}) has no picture", i,
                                                IngredientTypeName(static_cast<IngredientType>(i)))});
    return out;
}

// Checks the table of named sounds and then four pools. Two pools can be read from the loaded
// AudioManager; the two voice pools are read from its record in the file and are skipped if there
// is no such record.
Findings CheckSounds(const CheckedScene& scene) {
    if (!scene.audio) return {};
    const std::string manager = PathOf(scene.audio->gameObject());
    Findings out;
    for (const char* name : SOUND_NAMES) {
        const auto& table = scene.audio->sounds;
        // The first entry with the name decides, so a later duplicate that has a clip does not
        // make up for a first one without.
        const auto entry = std::find_if(table.begin(), table.end(), [name](const Sound& s) { return s.name == name; });
        if (entry == table.end())
            out.push_back({manager, fmt::format("AudioManager.sounds has no entry \"{}\"", name)});
        else if (!entry->clip)
            out.push_back({manager, fmt::format("the sound \"{}\" has no clip", name)});
    }
    CheckPool(scene.audio->themes, "themes", manager, out);
    CheckPool(scene.audio->bites, "bites", manager, out);
    if (const auto file = scene.file.FirstComponentOf("AudioManager")) {
        CheckFilePool(*file, "maleVoice", out);
        CheckFilePool(*file, "femaleVoice", out);
    }
    return out;
}

Findings CheckBladeSounds(const CheckedScene& scene) {
    Findings out;
    for (const SlamEffect* blade : scene.All<SlamEffect>()) {
        const engine::AudioSource* source = blade->GetComponent<engine::AudioSource>();
        // One finding covers three faults: no AudioSource, a blend other than exactly 1, or a
        // range that is too long. A blade with blend 1 and distance 60 passes; with blend 0.5 or
        // distance 61 it is reported.
        if (source && source->spatialBlend() == 1 && source->maxDistance() <= BLADE_HEARD_UP_TO) continue;
        out.push_back({PathOf(blade->gameObject()),
                       fmt::format("the blade's sound is not positional with a maximum distance of {} or less",
                                   BLADE_HEARD_UP_TO)});
    }
    return out;
}

// The templates are files of the content folder, read through the current engine, not objects of the scene.
Findings CheckConfetti(const CheckedScene&) {
    const std::string folder = std::string("Resources/") + CONFETTI_FOLDER;
    // The order of this list matters: the template at position 0 is used for kind 0, and so on.
    const auto templates = engine::Resources::LoadAll(CONFETTI_FOLDER);
    Findings out;
    for (int kind = 0; kind < CONFETTI_KINDS; ++kind) {
        const std::string name = TALVOR::ParticleTypeName(static_cast<TALVOR::ParticleType>(kind));
        // Has to come before the template is read below. Going on with the next kind names each
        // gap: with one template, kinds 1 and 2 both get a finding.
        if (static_cast<size_t>(kind) >= templates.size()) {
            out.push_back({folder, fmt::format("has no template for confetti kind {} ({})", kind, name)});
            continue;
        }
        const engine::Prefab& t = *templates[static_cast<size_t>(kind)];
        // The stem is the file name without folder and extension, so "Folder/Name.json" is
        // compared as "Name". A name that differs shows that the files do not line up with the
        // kinds.
        const std::string file = std::filesystem::path(t.assetPath()).stem().string();
        if (file != name)
            out.push_back(
                {folder, fmt::format("template {} is {}; the templates are named after the kinds, so entry {} "
                                     "is {}",
                                     kind, file, kind, name)});
        // Tested whether or not the name fits, so one template can have both findings.
        if (!RootHasParticleSystem(t))
            out.push_back({t.assetPath(), "the template's root object has no ParticleSystem"});
    }
    return out;
}

}  // namespace check
