/*
 * Moves a hazard into the path when its ray meets the player, and takes one ingredient on contact.
 * Update casts the ray and calls Strike, which also sets the player's sensitivity to 0; the first
 * trigger contact runs Snatch, and ReturnToRest moves the fork back and restores the sensitivity.
 * isSnatch and isCollided are never cleared here, so a fork strikes at most once and acts on one
 * contact.
 */
#include "game/hazards/Fork.h"

#include "game/hazards/HazardShake.h"
#include "game/orders/ChallangeManager.h"
#include "game/player/Ingredient.h"
#include "game/player/Player.h"
#include "game/ui/AudioManager.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {
constexpr float kSnatchedScale = 0.3303039f;
constexpr float kRayBack = 0.65f;
}  // namespace

void Fork::Reflect(TypeBuilder& t) {
    t.Field("maxDistance", &Fork::maxDistance);
    t.Field("rayDirection", &Fork::rayDirection);
    t.Field("snatchPoint", &Fork::snatchPoint);
    t.Field("moveValue", &Fork::moveValue);
    t.Field("direction", &Fork::direction);
    t.Field("horizontalDirection", &Fork::horizontalDirection);
    t.Method("SnatchIngredient", &Fork::SnatchIngredient);
}

void Fork::Start() {
    const Vector3 p = transform().position();
    // The rest coordinate on the axis of movement, which ReturnToRest uses as its target; any
    // direction other than "x" reads y.
    defaulPos = direction == "x" ? p.x : p.y;
}

Vector3 Fork::AxisTarget(float value) const {
    // Only the axis named by `direction` is written; this vector carries it on both.
    return {value, value, 0};
}

void Fork::Update() {
    const Vector3 origin = transform().position() - Vectors::Forward * kRayBack;
    const Vector3 dir = transform().up() * static_cast<float>(rayDirection);
    const auto hit = Physics::Raycast(origin, dir, maxDistance);
    if (!hit || !hit->transform || !hit->transform->gameObject().CompareTag("Player")) return;
    // A fork that has already snatched does not strike again: nothing would give the steering back.
    if (!isSnatch && !isCollided) Strike();
}

void Fork::Strike() {
    isSnatch = true;
    // The target is a coordinate, not an offset: a moveValue of 2 with horizontalDirection -1
    // moves the fork to -2, wherever it stood.
    Tween::MoveTo(gameObject(), AxisTarget(moveValue * static_cast<float>(horizontalDirection)),
                  {.time = 0.5f, .axes = AxesFromName(direction)});
    if (Player* player = Player::Instance()) {
        player->sensitivity = 0;
        player->OnChangeSpeed();
    }
}

void Fork::ReturnToRest() {
    // The fork is back after 0.35 + 0.5 = 0.85 s, in real time even during slow motion. Steering
    // returns at once, without waiting for the move.
    Tween::MoveTo(gameObject(), AxisTarget(defaulPos),
                  {.time = 0.5f, .delay = 0.35f, .axes = AxesFromName(direction), .ignoreTimeScale = true});
    if (Player* player = Player::Instance()) player->sensitivity = player->defaultSensitivity;
}

void Fork::OnTriggerEnter(Collider& other) {
    if (isCollided) return;
    isCollided = true;
    Snatch(other);
}

// Takes the touched ingredient if the collider is one, otherwise the last one on the skewer.
void Fork::Snatch(Collider& other) {
    Player* player = Player::Instance();
    if (!player) return;
    Ingredient* ing = other.gameObject().CompareTag("Ingredient") ? other.gameObject().GetComponent<Ingredient>() : nullptr;
    if (!ing) {
        if (player->_Ingredients.empty()) {
            // Nothing to take: a strike must not leave the character unable to steer.
            ReturnToRest();
            return;
        }
        ing = player->_Ingredients.back().Get();
        if (!ing) return;
    }
    ing->transform().SetLocalScale(Vector3(kSnatchedScale));
    if (ChallangeManager* orders = ChallangeManager::Instance()) orders->ReduceIngredient(ing->_IngredientType);
    PlayHazardHit();
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("Snatch");
    // Hazards look for the tag "Ingredient", so without it they no longer treat this piece as one
    // on the skewer.
    ing->gameObject().SetTag("Untagged");
    // Read before HoldOnTines changes the parent, since a local position counts from the parent.
    player->ingredientZPose = ing->transform().localPosition().z + 0.15f;
    player->ArrangeIngredient(ing);
    HoldOnTines(*ing);
    ReturnToRest();
    // Set again because the parent has changed since the first time, and a local scale is relative
    // to the parent.
    ing->transform().SetLocalScale(Vector3(kSnatchedScale));
}

void Fork::HoldOnTines(Ingredient& ing) {
    ing.transform().SetParent(&transform(), true);
    if (snatchPoint)
        ing.transform().SetPosition(snatchPoint->transform().position() - Vectors::Forward * (0.5f * ing.ZPose));
}

// Takes a piece chosen by index and leaves the order's counts, the fork's flags and its movement
// alone.
void Fork::SnatchIngredient(int index) {
    Player* player = Player::Instance();
    if (!player || index < 0 || index >= static_cast<int>(player->_Ingredients.size())) return;
    PlayHazardHit();
    Ingredient* ing = player->_Ingredients[static_cast<size_t>(index)].Get();
    if (!ing) return;
    ing->gameObject().SetTag("Untagged");
    player->ingredientZPose = ing->transform().localPosition().z;
    HoldOnTines(*ing);
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("Snatch");
    player->ArrangeIngredient(ing);
}
