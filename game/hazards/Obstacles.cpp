/*
 * Turns the touch of an ingredient into the effect of the hazard's kind. OnTriggerEnter sends
 * objects tagged "Ingredient" to Burn for a gas stove, on every contact, and to Cut for the other
 * kinds, on the first contact only. The flag isCollided thus ends the work of a cutting hazard,
 * but on a stove it merely limits the sound and haptic to the first contact.
 */
#include "game/hazards/Obstacles.h"

#include "game/hazards/HazardShake.h"
#include "game/orders/ChallangeManager.h"
#include "game/player/Ingredient.h"
#include "game/player/Player.h"
#include "game/ui/AudioManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {
constexpr float kFlipForce = 450.0f;

void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(name);
}

// Must run while the ingredient is still attached to the skewer, because its local z is read here;
// Knock therefore detaches it afterwards.
void TakeOffSkewer(Ingredient& ing) {
    if (Player* player = Player::Instance()) {
        player->ingredientZPose = ing.transform().localPosition().z;
        player->ArrangeIngredient(&ing);
    }
}

void BrakeRun() {
    if (Player* player = Player::Instance()) player->OnChangeSpeed();
}
}  // namespace

void Obstacles::Reflect(TypeBuilder& t) {
    t.Field("_ObstacleType", &Obstacles::_ObstacleType);
}

// Only knives and spatulas are driven by an animator, which sits on the parent and is switched on
// here.
void Obstacles::Start() {
    if (_ObstacleType != ObstacleType::Knife && _ObstacleType != ObstacleType::Spatula) return;
    Transform* parent = transform().parent();
    Animator* animator = parent ? parent->gameObject().GetComponent<Animator>() : nullptr;
    if (animator) animator->SetEnabled(true);
    else Log::Error("The hazard " + gameObject().name() + " has no animator on its parent.");
}

void Obstacles::OnTriggerEnter(Collider& other) {
    GameObject& go = other.gameObject();
    if (!go.CompareTag("Ingredient")) return;
    if (_ObstacleType != ObstacleType::GasStove) {
        if (!isCollided) Cut(go);
    } else if (auto* ing = go.GetComponent<Ingredient>()) {
        Burn(*ing);
    }
}

void Obstacles::Cut(GameObject& other) {
    isCollided = true;
    auto* ing = other.GetComponent<Ingredient>();
    if (!ing) {
        Log::Error("The ingredient " + other.name() + " has no Ingredient component.");
        return;
    }
    // Done before the kinds part ways, so every hazard that reaches Cut costs the order one piece.
    if (ChallangeManager* orders = ChallangeManager::Instance()) orders->ReduceIngredient(ing->_IngredientType);
    switch (_ObstacleType) {
        case ObstacleType::Knife:
            PlayHazardHit();
            other.SetActive(false);
            TakeOffSkewer(*ing);
            PlaySound("Snatch");
            BrakeRun();
            break;
        case ObstacleType::Spatula:
            Knock(*ing);
            break;
        default:
            break;  // a fork-kind hazard only reduces the order
    }
}

void Obstacles::Knock(Ingredient& ing) {
    PlayHazardHit();
    TakeOffSkewer(ing);
    GameObject& go = ing.gameObject();
    // Without the tag, the loose piece is ignored by the other hazards it may touch.
    go.SetTag("Untagged");
    go.transform().SetParent(nullptr, true);
    auto* body = go.AddComponent<Rigidbody>();
    // With a mass of 1 and a physics step of 0.02 s, a force of 450 for one step gives an upward
    // speed of 450 * 0.02 = 9.
    body->AddForce(Vector3(0, kFlipForce, 0), ForceMode::Force);
    StartCoroutine(IngredientCollide(go.GetComponent<BoxCollider>()));
    PlaySound("Snatch");
    BrakeRun();
}

// Makes the volume solid only after 0.5 s, when the piece has had time to leave the blade. The
// reference is tested after the wait, as the object may be gone by then.
Coroutine Obstacles::IngredientCollide(Ref<BoxCollider> volume) {
    co_await WaitForSeconds(0.5);
    if (volume) volume->SetIsTrigger(false);
}

void Obstacles::Burn(Ingredient& ing) {
    if (!isCollided) {
        isCollided = true;
        if (AudioManager* audio = AudioManager::Instance()) {
            audio->OnVibrate(HapticType::MediumImpact);
            audio->Play("Burn");
        }
    }
    if (ing.burningPE) ing.burningPE->Play();
    StartCoroutine(StopBurningPE(&ing));
    ing.OnChangeBurningColor();
}

// Runs once per contact, but they share one sound. With contacts at 0 s and 0.5 s the sound stops
// at 2 s, and the second ingredient's particles at 2.5 s.
Coroutine Obstacles::StopBurningPE(Ref<Ingredient> ing) {
    co_await WaitForSeconds(2.0);
    if (ing && ing->burningPE) ing->burningPE->Stop();
    if (AudioManager* audio = AudioManager::Instance()) audio->Stop("Burn");
}
