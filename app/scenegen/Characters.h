// Characters: the runner with its skewer, and the character heads that eat at the finish. Every
// head is built from the same named parts (eyes, pupils, brows, mouth, cheeks under "Face"), so
// one animator controller drives them all; they differ in skin, hair, hat, glasses and beard,
// and each carries the voice of its character.
#pragma once

#include "app/scenegen/SceneFile.h"

#include <string>
#include <vector>

namespace scenegen {

enum class Hair { None, Short, Long, Bun, Spiky, Pigtails, Curly };
enum class Hat { None, Chef, Cap, Beanie, Bow };

struct HeadLook {
    std::string name;
    bool male;
    Rgba skin;
    Rgba hair;
    Hair hairStyle;
    Hat hat;
    Rgba hatColour;
    bool glasses = false;
    bool mustache = false;
    bool beard = false;
};

/// One character per level index.
const std::vector<HeadLook>& HeadLooks();

/// The scale the order panel's start sequence gives the head, and where it moves it (local to
/// the head's parent). The head's model is authored in world units under a "Face" child that
/// undoes this scale.
inline constexpr Vec3 HEAD_SCALE{3.582651f, 5.29025f, 35.15323f};
inline constexpr float HEAD_TARGET_Y = -6.21f;
inline constexpr float HEAD_TARGET_Z = 10.29f;
/// The head's origin is the centre of its mouth; the face looks along its local -z, turned by
/// HEAD_TURN about the vertical: its left half comes forward over the skewer (what passes the
/// mouth disappears) and its right half stands back behind the ingredients still to be eaten.
/// The turn sits under "Face", below the part that undoes the head's uneven scale, so it turns
/// the face without shearing it.
inline constexpr float HEAD_TURN = -35.0f;
inline constexpr const char* HEAD_CONTROLLER = "animation/head.json";

/// Adds the parts of a head under `head`, the object that carries the animator.
void BuildHeadModel(SceneFile& scene, int head, const HeadLook& look);
/// The heads' animator controller: "Idle" (true at the start), "Bite", "Win", "Loss", "WatchUp".
Json HeadController();

/// The runner's height above the track: the skewer's axis.
inline constexpr float RUNNER_HEIGHT = 1.2f;
/// Where ingredients start on the skewer, in front of the runner's hands.
inline constexpr float HOLDER_OFFSET = 0.75f;
/// The runner's model under its "Body" (the child that bobs).
void BuildRunnerModel(SceneFile& scene, int body);
/// The skewer's model under "Stick".
void BuildSkewerModel(SceneFile& scene, int stick);

}  // namespace scenegen
