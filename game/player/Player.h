// Player: the character that carries the skewer. It runs forward on its own, steers by the
// joystick, stacks the ingredients it touches on the skewer, reacts to the track's volumes
// (rolling sections, falls, the finish line) and, at the finish, feeds the skewer to the head.
#pragma once

#include "game/player/Ingredient.h"
#include "utilities/Singleton.h"

#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

class Player : public TALVOR::Singleton<Player> {
    ENGINE_COMPONENT(Player, "Player", TALVOR::Singleton<Player>)
public:
    static void Reflect(engine::TypeBuilder& t);

    // Player Movement
    float speed = 0;
    float defaultSpeed = 0;
    float sensitivity = 0;
    float defaultSensitivity = 0;

    // Ingredients
    /// The skewer's ingredients in stacking order; replaced by a new array on every change.
    std::vector<engine::Ref<Ingredient>> _Ingredients;
    /// Local z of the next ingredient's place: the running end of the stack.
    float ingredientZPose = 0;

    // Eating
    engine::Ref<engine::Animator> _Animator;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// Brakes the run to a stop and brings it back to the default speed.
    void OnChangeSpeed();
    /// Takes `ing` off the stack and closes the gap, starting at `ingredientZPose`.
    void ArrangeIngredient(Ingredient* ing);
    /// A tap during eating: bites when eating is on and no bite is in progress.
    void OnTouchStart();
    engine::Coroutine TouchDown();
    /// The run is over: a fall, or the finish line crossed.
    bool finished() const { return isFinish; }

private:
    void Move();
    void StickAnimation();
    void ChangeSpeed(float value);

    void PickUp(Ingredient& ing);
    void CountCombo();
    void ShowCombo();
    void OnRolling();
    void EnterRolling();
    void LeaveRolling();
    void OnFall();
    void OnFinishLine();
    void SetWalls(bool enabled);
    void ReleaseBody();
    /// A fall: the body is let go to drop down the gap under it.
    void DropIntoTheGap();
    void ThrowOffSkewer();
    void PlaySound(const std::string& name);
    void Vibrate(engine::HapticType kind);
    void FinishBiteStage();
    void PlayVoice();
    engine::GameObject* FirstChild();

    engine::Coroutine PlayEffect(engine::Ref<Ingredient> ing);
    engine::Coroutine ToggleIsRollingTriggered();
    engine::Coroutine DelayGameOver();
    engine::Coroutine HideText();
    engine::Coroutine RotateStick();
    engine::Coroutine MoveForward();
    engine::Coroutine SetBite();
    engine::Coroutine OnTouchUp();

    engine::Ref<engine::Rigidbody> rb;
    float h = 0;
    float limit = 0;                            // kept from the original design; unused
    engine::Vector3 turnVector{0, 0, 0};        // kept from the original design; unused
    engine::Ref<engine::Transform> ingredientsParent;

    // Collection Text
    engine::Ref<engine::Text> comboText;
    /// Per combo length from two pickups on, the label's text and colour; the last entry of
    /// each stands for every longer combo.
    std::vector<std::string> comboTextStrings;
    std::vector<engine::Color> textColor;
    int counter = 0;
    /// Seconds within which a pickup follows the one before it to count towards a combo.
    float comboWindow = 0;
    int comboCount = 0;
    double lastPickupTime = 0;
    /// Counts the label's showings, so that only the hide of the latest one hides it.
    int comboShows = 0;

    // Particle System
    std::vector<engine::Ref<engine::ParticleSystem>> ingredientCollideParticles;
    std::vector<engine::ParticleSystem::MainModule> ingredientCollideParticlesColor =
        std::vector<engine::ParticleSystem::MainModule>(5);
    std::vector<engine::Ref<engine::ParticleSystem>> ingredientExplodeEffect;
    std::vector<engine::ParticleSystem::MainModule> ingredientExplodeEffectColor =
        std::vector<engine::ParticleSystem::MainModule>(3);

    // Skewer Stick
    engine::Ref<engine::Transform> stick;
    float stickDefaultYPos = 0;
    float playerDefaultHeight = 0;
    bool isRolling = false;
    bool isRollingTriggered = false;

    // Eating
    int ingredientBiteCount = 0;
    bool isFirst = false;
    engine::Ref<engine::ParticleSystem> biteEffect;
    engine::Ref<engine::ParticleSystem> burpEffect;
    bool eatingMode = false;
    bool isBite = false;
    int middleIndex = 0;
    int biteIndex = 0;
    engine::Vector3 finishLine{0, 0, 0};        // kept from the original design; unused
    bool isFinish = false;

    // Wall
    engine::Ref<engine::BoxCollider> leftWall;
    engine::Ref<engine::BoxCollider> rightWall;
    engine::Ref<engine::Transform> EmptySkewerPoint;

    friend class PlayerProbe;  // tests read the private state
};
