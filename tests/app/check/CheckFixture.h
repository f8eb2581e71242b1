// Checker fixtures: a content folder of its own per test (the game fixture's scene as
// scenes/main.json, the real sound clips, a picture, animator controllers and the confetti
// templates), and the game fixture's scene made whole, so that each test breaks one thing.
#pragma once

#include "support/game/GameFixture.h"

#include "app/check/ContentCheck.h"

#include <filesystem>
#include <string>

namespace check_test {

using game_test::json;
using game_test::SceneFile;

class ContentFolder {
public:
    ContentFolder();
    ~ContentFolder();
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    /// A small picture in the folder.
    const std::string& picture() const { return picture_; }
    /// A knife's animator controller whose clip calls the blade's two strike methods.
    const std::string& bladeController() const { return blade_; }

    /// Writes a file of the folder and returns its absolute path.
    std::string Write(const std::string& relative, const json& content) const;
    /// Writes a confetti template under Resources/Confettis.
    void WriteConfetti(const std::string& fileName, const std::string& rootName, bool withParticleSystem) const;
    void WriteScene(const SceneFile& scene) const;
    /// Runs the checker on the folder's scenes/main.json.
    check::CheckReport Check() const;

private:
    std::filesystem::path path_;
    std::string picture_;
    std::string blade_;
};

/// The ids of the game fixture and of what WholeScene adds to it.
struct SceneIds : game_test::FixtureIds {
    int tomato = 0, cheese = 0, knife = 0, knifeVolume = 0, stove = 0, fork = 0, forkPoint = 0;
};

/// The game fixture's scene with everything the checker asks for: a picture per ingredient kind
/// and per unlock, two ingredients, a knife under its animator, a gas stove and a fork.
SceneFile WholeScene(const ContentFolder& folder, SceneIds& ids, game_test::FixtureOptions options = {});

/// The id of the first object named `name` (among the children of `parent` when it is not 0).
int IdOf(const SceneFile& scene, const std::string& name, int parent = 0);

/// Every finding and the summary, one per line, for failure messages.
std::string Lines(const check::CheckReport& report);

}  // namespace check_test
