/*
 * Drives a run from the first step to the last bite. Fixed updates move the body until isFinish is
 * set, while trigger touches lead to a pickup, a rolling section, a fall or the finish. Pickups
 * append to _Ingredients and push ingredientZPose along. Crossing the finish starts RotateStick,
 * whose run-in tween calls MoveForward, which opens eatingMode for a tap. Each tap then passes
 * through OnTouchStart, TouchDown and OnTouchUp and back to MoveForward, until biteIndex reaches
 * 3.
 */
#include "game/player/Player.h"

#include "game/flow/GameManager.h"
#include "game/orders/ChallangeManager.h"
#include "game/player/Extensions.h"
#include "game/player/MainCamera.h"
#include "game/ui/AudioManager.h"
#include "game/ui/UIManager.h"
#include "utilities/Extentions.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"

#include <algorithm>

using namespace engine;
using TALVOR::Extentions;

namespace {
// Local units left free behind each ingredient on top of its own ZPose.
constexpr float kStackGap = 0.15f;
// Quoted in PlayEffect's error text only. The check there uses the size of
// ingredientCollideParticlesColor, created with five entries, so the two must agree.
constexpr int kPickupBursts = 5;
}  // namespace

void Player::Reflect(TypeBuilder& t) {
    t.Field("rb", &Player::rb);
    t.Field("speed", &Player::speed);
    t.Field("defaultSpeed", &Player::defaultSpeed);
    t.Field("sensitivity", &Player::sensitivity);
    t.Field("defaultSensitivity", &Player::defaultSensitivity);
    t.Field("_Ingredients", &Player::_Ingredients);
    t.Field("ingredientsParent", &Player::ingredientsParent);
    t.Field("comboText", &Player::comboText);
    t.Field("comboTextStrings", &Player::comboTextStrings);
    t.Field("textColor", &Player::textColor);
    t.Field("comboWindow", &Player::comboWindow);
    t.Field("ingredientCollideParticles", &Player::ingredientCollideParticles);
    t.Field("ingredientExplodeEffect", &Player::ingredientExplodeEffect);
    t.Field("stick", &Player::stick);
    t.Field("_Animator", &Player::_Animator);
    t.Field("biteEffect", &Player::biteEffect);
    t.Field("burpEffect", &Player::burpEffect);
    t.Field("leftWall", &Player::leftWall);
    t.Field("rightWall", &Player::rightWall);
    t.Field("EmptySkewerPoint", &Player::EmptySkewerPoint);
    // Tweens reach ChangeSpeed and MoveForward through these strings, so a rename must also change
    // the onUpdate and onComplete names.
    t.Method("ChangeSpeed", &Player::ChangeSpeed);
    t.Method("OnChangeSpeed", &Player::OnChangeSpeed);
    t.Method("MoveForward", &Player::MoveForward);
    t.Method("OnTouchStart", &Player::OnTouchStart);
    t.Method("TouchDown", &Player::TouchDown);
}

// ---- movement -------------------------------------------------------------------------------

void Player::Start() {
    ingredientZPose = 0;
    if (stick) stickDefaultYPos = stick->position().y;
    StickAnimation();
    // Both loops stop at the shorter list, so extra effects in the scene get no colour handle and
    // missing ones leave theirs as constructed.
    for (size_t i = 0; i < ingredientCollideParticles.size() && i < ingredientCollideParticlesColor.size(); ++i)
        if (ingredientCollideParticles[i]) ingredientCollideParticlesColor[i] = ingredientCollideParticles[i]->main();
    for (size_t i = 0; i < ingredientExplodeEffect.size() && i < ingredientExplodeEffectColor.size(); ++i)
        if (ingredientExplodeEffect[i]) ingredientExplodeEffectColor[i] = ingredientExplodeEffect[i]->main();
    counter = 0;
    playerDefaultHeight = transform().position().y;
    const int n = static_cast<int>(_Ingredients.size());
    ingredientBiteCount = n - 1;
    middleIndex = std::max(n - 2, 0);
    biteIndex = 0;
}

void Player::FixedUpdate() {
    // Once the run is over, tweens or physics place the body; Move would keep pushing it forward
    // and back to running height.
    if (!isFinish) Move();
}

void Player::Move() {
    const float dt = Time::deltaTime();
    Transform& t = transform();
    t.SetPosition(t.position() + t.forward() * speed * dt);

    h = Input::GetAxis("Horizontal");
    Vector3 p = t.position();
    // The target lies h * sensitivity to the side, and a step covers dt * 0.01 of that way. With h
    // 1, sensitivity 1000 and dt 0.02 the fraction is 0.0002, a shift of 0.2 units, so sensitivity
    // needs large values.
    const Vector3 sideTarget = p + t.right() * h * sensitivity;
    t.SetPosition(p + (sideTarget - p) * Clamp01(dt * 0.01f));

    // Outside rolling sections the height eases back to the one recorded in Start, by 4% of the
    // remaining distance at dt 0.02. During rolling gravity is on, and this pull would work
    // against it.
    if (!isRolling) {
        p = t.position();
        const Vector3 heightTarget{p.x, playerDefaultHeight, p.z};
        t.SetPosition(p + (heightTarget - p) * Clamp01(2.0f * dt));
    }

    // A rolling section turns and spins the skewer itself; steering it here would undo that.
    if (stick && !isRolling) {
        // The target angle is the axis value itself, read as degrees.
        const float a = std::clamp(h, -15.0f, 15.0f);
        const Quaternion target = EulerToQuaternion({0, a, 0});
        const Quaternion from = stick->localRotation();
        // At dt 0.02 the stick covers 0.3 of the way to its target; from 1/15 second upwards it
        // gets there in one step.
        const float f = Clamp01(dt * 15.0f);
        const Quaternion mixed(from.w + (target.w - from.w) * f, from.x + (target.x - from.x) * f,
                               from.y + (target.y - from.y) * f, from.z + (target.z - from.z) * f);
        // Blending component by component shortens the quaternion, so it is brought back to unit
        // length before it is used as a rotation.
        stick->SetLocalRotation(glm::normalize(mixed));
    }
}

// StickAnimation bobs this child, and EnterRolling and OnFinishLine stop it, so all of them rely
// on the same object staying first in child order. Without children the result is null and the bob
// is skipped.
GameObject* Player::FirstChild() {
    Transform* child = transform().GetChild(0);
    return child ? &child->gameObject() : nullptr;
}

void Player::StickAnimation() {
    if (GameObject* child = FirstChild())
        Tween::MoveTo(*child, {0, -0.4f, 0},
                      {.speed = 0.5f, .easing = Ease::Linear, .loop = LoopType::PingPong, .space = Space::Local,
                       .axes = Axes::Y});
}

void Player::OnChangeSpeed() {
    Tween::ValueTo(gameObject(), speed, 0.0f, {.time = 0.25f, .onUpdate = "ChangeSpeed"});
    Tween::ValueTo(gameObject(), 0.0f, defaultSpeed, {.time = 0.35f, .delay = 0.35f, .onUpdate = "ChangeSpeed"});
}

void Player::ChangeSpeed(float value) {
    if (Player* p = Instance()) p->speed = value;
}

// ---- track volumes ----------------------------------------------------------------------------

void Player::OnTriggerEnter(Collider& other) {
    GameObject& go = other.gameObject();
    if (go.CompareTag("Ingredient")) {
        if (auto* ing = go.GetComponent<Ingredient>()) PickUp(*ing);
        else Log::Error("The ingredient " + go.name() + " has no Ingredient component.");
    } else if (go.CompareTag("Rolling")) {
        OnRolling();
    } else if (go.CompareTag("Fall")) {
        OnFall();
    } else if (go.CompareTag("FinishLine")) {
        OnFinishLine();
    }
}

void Player::PickUp(Ingredient& ing) {
    // The character and the ingredients it carries can all touch one waiting ingredient in the
    // same physics step; it is taken once.
    if (Extensions::findIndex(_Ingredients, Ref<Ingredient>(&ing)) != -1) return;
    // This comes after the duplicate check, so a second touch of the same ingredient doesn't count
    // twice towards the order.
    if (ChallangeManager* orders = ChallangeManager::Instance()) orders->OnCollectIngredient(ing._IngredientType);
    _Ingredients = Extentions::Add(_Ingredients, Ref<Ingredient>(&ing));
    GameObject& go = ing.gameObject();
    // Parented before the tweens start, because the slide below aims at a place in the parent's
    // local space.
    go.transform().SetParent(ingredientsParent.Get(), true);
    // Ends the endless bob begun in Ingredient::Start, which would otherwise keep pulling the
    // height against the slide.
    Tween::Stop(go);
    if (ing._ParticleSystem) ing._ParticleSystem->gameObject().SetActive(false);
    Tween::MoveTo(go, {0, 0, ingredientZPose}, {.time = 0.5f, .space = Space::Local});
    Tween::RotateTo(go, {0, 180, 0}, {.time = 0.5f, .axes = Axes::Y});
    Tween::PunchScale(go, go.transform().localScale() * 1.75f, {.time = 0.5f, .delay = 0.1f});
    // The ingredient takes the current end of the stack, then the end moves on. Starting from 0,
    // ZPose values 0.4 and 0.6 give places 0 and 0.55 and leave the end at 1.3.
    ingredientZPose += ing.ZPose + kStackGap;
    StartCoroutine(PlayEffect(&ing));
    // Raised before CountCombo, which reads it to recognise the first pickup.
    counter++;
    CountCombo();
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->OnVibrate(HapticType::Success);
        audio->Play("IngredientCollect");
    }
}

Coroutine Player::PlayEffect(Ref<Ingredient> ing) {
    co_await WaitForSeconds(0.15);
    // The ingredient can be destroyed during the wait, so the reference is tested again before
    // use.
    if (!ing) co_return;
    // Each handle takes the colour at its own index, so a shorter colour list would be read past
    // its end. In that case the burst still plays, with the colours set before.
    if (ing->_Color.size() < ingredientCollideParticlesColor.size()) {
        Log::Error(fmt::format("The ingredient {} has {} burst colours; {} are needed.", ing->gameObject().name(),
                               ing->_Color.size(), kPickupBursts));
    } else {
        for (size_t i = 0; i < ingredientCollideParticlesColor.size(); ++i)
            ingredientCollideParticlesColor[i].SetStartColor(ing->_Color[i]);
    }
    if (!ingredientCollideParticles.empty() && ingredientCollideParticles[0]) {
        ingredientCollideParticles[0]->transform().SetPosition(ing->transform().position());
        ingredientCollideParticles[0]->Play();
    }
}

// The same tag both starts and ends a rolling section, so each accepted touch flips the state. The
// lock drops further touches for 0.65 s, which would otherwise flip it straight back.
void Player::OnRolling() {
    if (isRollingTriggered) return;
    isRollingTriggered = true;
    StartCoroutine(ToggleIsRollingTriggered());
    if (!isRolling) EnterRolling();
    else LeaveRolling();
}

void Player::EnterRolling() {
    if (stick)
        Tween::RotateAdd(stick->gameObject(), {0, 0, -360},
                         {.time = 0.85f, .easing = Ease::Linear, .loop = LoopType::Restart});
    // From here on Move leaves the height and the stick's angle alone, though it still runs
    // forward and steers sideways.
    isRolling = true;
    if (GameObject* child = FirstChild()) Tween::Stop(*child);
    if (stick) Tween::RotateTo(stick->gameObject(), {0, -90, 0}, {.time = 0.5f, .axes = Axes::Y});
    if (rb) {
        rb->SetUseGravity(true);
        // With position and z rotation left free, the body can fall and roll about z.
        rb->SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationY);
    }
}

void Player::LeaveRolling() {
    isRolling = false;
    if (rb) rb->SetUseGravity(false);
    // The body is set upright before the constraints below freeze its rotation, or it would stay
    // locked at whatever angle the roll left.
    transform().SetRotation(IdentityRotation());
    if (rb) rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    if (stick) {
        // The spin loops without end, so it has to stop before the turn back to zero begins.
        Tween::Stop(stick->gameObject());
        Tween::RotateTo(stick->gameObject(), {0, 0, 0}, {.time = 0.6f});
        stick->SetLocalPosition({0, 0, 0});
    }
}

Coroutine Player::ToggleIsRollingTriggered() {
    co_await WaitForSeconds(0.65);
    isRollingTriggered = false;
    // After leaving a section, the bob resumes just after the stick's 0.6 s turn back. After
    // entering one, isRolling is true and the bob stays off.
    if (!isRolling) StickAnimation();
}

void Player::SetWalls(bool enabled) {
    if (leftWall) leftWall->SetEnabled(enabled);
    if (rightWall) rightWall->SetEnabled(enabled);
}

void Player::OnFall() {
    GameManager* gm = GameManager::Instance();
    // The flag set below makes later fall touches do nothing. Without a GameManager the fall is
    // ignored altogether.
    if (!gm || gm->isGameOver) return;
    gm->isGameOver = true;
    gm->failCause = FailCause::Fall;
    // Stops Move before the plunge and also makes OnFinishLine ignore a finish line touched
    // afterwards.
    isFinish = true;
    SetWalls(false);
    DropIntoTheGap();
    StartCoroutine(DelayGameOver());
}

void Player::DropIntoTheGap() {
    if (!rb) return;
    // The runner plunges where it stands, so that the half second before the fail screen shows
    // it going down the hole rather than standing still above it. Upright and at its z: the
    // running has ended; only a board's edge under it may push it sideways off.
    constexpr float PLUNGE_SPEED = 4.0f;
    // Replaces the running constraints, whose frozen y would hold the body up.
    rb->SetConstraints(RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotation);
    rb->SetUseGravity(true);
    rb->SetVelocity(Vector3(0, -PLUNGE_SPEED, 0));
}

Coroutine Player::DelayGameOver() {
    co_await WaitForSeconds(0.5);
    // The camera follows through the half-second plunge and is let go only as the fail screen
    // comes up.
    if (MainCamera* cam = MainCamera::Instance()) cam->isFollow = false;
    Vibrate(HapticType::Failure);
    PlaySound("GameOver");
    if (UIManager* ui = UIManager::Instance()) ui->OnLevelFail();
}

void Player::OnFinishLine() {
    if (isFinish) return;
    isFinish = true;
    SetWalls(false);
    if (GameObject* child = FirstChild()) Tween::Stop(*child);
    if (stick) stick->SetRotation(IdentityRotation());
    StartCoroutine(RotateStick());
}

void Player::CountCombo() {
    const double now = Time::timeAsDouble();
    // The first pickup has no predecessor, and lastPickupTime starts at 0, so counter keeps an
    // early one from joining a combo. With a window of 1 s, pickups at 5.0, 5.8, 6.5 and 8.0 count
    // 1, 2, 3 and 1.
    comboCount = counter > 1 && now - lastPickupTime <= comboWindow ? comboCount + 1 : 1;
    lastPickupTime = now;
    if (comboCount >= 2) ShowCombo();
}

void Player::ShowCombo() {
    if (!comboText || comboTextStrings.empty()) return;
    // CountCombo calls this from a count of 2 up, so the subtraction can't go negative before the
    // cast. With three strings, counts 2, 4 and 9 pick entries 0, 2 and 2.
    const size_t step = static_cast<size_t>(comboCount - 2);
    comboText->text = comboTextStrings[std::min(step, comboTextStrings.size() - 1)];
    if (!textColor.empty()) comboText->color = textColor[std::min(step, textColor.size() - 1)];
    GameObject& label = comboText->gameObject();
    label.SetActive(true);
    // A punch still running from the previous pickup is stopped before the scale is reset, so the
    // new one starts from full size.
    Tween::Stop(label);
    label.transform().SetLocalScale(Vector3(1.0f));
    Tween::PunchScale(label, Vector3(0.35f, 0.35f, 0), {.time = 0.3f});
    // Must change before HideText starts, since the coroutine notes this number as its own
    // showing.
    comboShows++;
    StartCoroutine(HideText());
}

// For showings at 0 s and 0.4 s, the first coroutine wakes at 1.0 s, finds a newer number and
// leaves the label; the second hides it at 1.4 s.
Coroutine Player::HideText() {
    const int shown = comboShows;
    co_await WaitForSeconds(1.0);
    if (comboText && shown == comboShows) comboText->gameObject().SetActive(false);
}

// ---- the skewer stack ----------------------------------------------------------------------

void Player::ArrangeIngredient(Ingredient* ing) {
    const int i = Extensions::findIndex(_Ingredients, Ref<Ingredient>(ing));
    if (i == -1) return;
    if (ing->_Color.empty()) {
        Log::Error("The ingredient " + ing->gameObject().name() + " has no burst colour.");
    } else {
        for (auto& handle : ingredientExplodeEffectColor) handle.SetStartColor(ing->_Color[0]);
    }
    if (!ingredientExplodeEffect.empty() && ingredientExplodeEffect[0]) {
        ingredientExplodeEffect[0]->transform().SetPosition(ing->transform().position());
        ingredientExplodeEffect[0]->Play();
    }
    for (size_t a = static_cast<size_t>(i) + 1; a < _Ingredients.size(); ++a) {
        Ingredient* next = _Ingredients[a].Get();
        if (!next) continue;
        Tween::MoveTo(next->gameObject(), {0, 0, ingredientZPose}, {.time = 0.5f, .space = Space::Local});
        ingredientZPose += next->ZPose + kStackGap;
    }
    // Removed last, because the loop above counts positions in the array that still holds `ing`.
    _Ingredients = Extentions::Remove(_Ingredients, Ref<Ingredient>(ing));
}

// ---- eating ---------------------------------------------------------------------------------

void Player::PlaySound(const std::string& name) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(name);
}

void Player::Vibrate(HapticType kind) {
    if (AudioManager* audio = AudioManager::Instance()) audio->OnVibrate(kind);
}

Coroutine Player::RotateStick() {
    // Counted afresh, since pickups and losses have changed the stack since Start.
    const int n = static_cast<int>(_Ingredients.size());
    ingredientBiteCount = n - 1;
    middleIndex = std::max(n - 2, 0);
    biteIndex = 0;
    // Following has to end before the camera tweens below, or LateUpdate would overwrite their
    // positions.
    if (MainCamera* cam = MainCamera::Instance()) cam->isFollow = false;
    co_await WaitForSeconds(0.35);

    if (_Animator) _Animator->SetBool("Idle", false);
    const Vector3 here = transform().position();
    // The height is left out of the axes and stays as it is. Arrival calls MoveForward, which
    // either fails an empty skewer or lines up the first bite.
    Tween::MoveTo(gameObject(), {4.8f, 0, here.z + 11.0f},
                  {.time = 0.25f, .easing = Ease::Linear, .axes = Axes::X | Axes::Z, .onComplete = "MoveForward"});
    Tween::RotateTo(gameObject(), {0, -90, 0}, {.time = 0.25f, .axes = Axes::Y});
    if (MainCamera* cam = MainCamera::Instance()) {
        Tween::RotateTo(cam->gameObject(), {0, -20, 0}, {.time = 0.75f, .axes = Axes::Y});
        Tween::MoveTo(cam->gameObject(), {8.37f, 12.51f, here.z - 10.0f}, {.time = 0.75f});
    }
    // MoveForward turns eating on about 0.31 s after the run-in starts, so the tapping hand
    // appears once taps count.
    co_await WaitForSeconds(0.35);

    if (_Ingredients.empty()) co_return;  // the run-in's MoveForward fails the level
    if (UIManager* ui = UIManager::Instance(); ui && ui->tapHand) {
        ui->tapHand->SetActive(true);
        Tween::ScaleTo(*ui->tapHand, Vector3(0.8f),
                       {.time = 0.15f, .easing = Ease::Linear, .loop = LoopType::PingPong});
    }
}

void Player::ReleaseBody() {
    if (!rb) return;
    rb->SetConstraints(RigidbodyConstraints::None);
    rb->SetUseGravity(true);
}

void Player::ThrowOffSkewer() {
    if (EmptySkewerPoint)
        Tween::MoveTo(gameObject(), EmptySkewerPoint->position() + Vector3(2, 0, 0), {.time = 0.5f});
}

// Runs after the run-in and again after each bite until the third stage ends. It slides the next
// ingredients to the bite point and only then accepts a tap.
Coroutine Player::MoveForward() {
    if (_Ingredients.empty()) {
        if (GameManager* gm = GameManager::Instance()) {
            gm->isGameOver = true;
            gm->failCause = FailCause::EmptySkewer;
        }
        if (_Animator) _Animator->SetBool("Loss", true);
        ReleaseBody();
        ThrowOffSkewer();
        Vibrate(HapticType::Failure);
        PlaySound("GameOver");
        if (UIManager* ui = UIManager::Instance()) ui->OnLevelFail();
        co_return;
    }
    // With a single ingredient FinishBiteStage leaves middleIndex at -1; the clamp makes it 0. The
    // empty case has returned above, so the upper bound is never negative.
    middleIndex = std::clamp(middleIndex, 0, static_cast<int>(_Ingredients.size()) - 1);
    if (Ingredient* m = _Ingredients[static_cast<size_t>(middleIndex)].Get()) {
        // Shifts the body so that the middle ingredient's world x ends at half its ZPose. A body
        // at 4.8 with the ingredient at 3.8 and ZPose 0.6 goes to 1.3, taking the ingredient to
        // 0.3.
        const float x = transform().position().x - m->transform().position().x + 0.5f * m->ZPose;
        Tween::MoveTo(gameObject(), {x, 0, 0}, {.time = 0.05f, .axes = Axes::X});
    }
    // Slightly longer than the 0.05 s slide, so no bite starts while the skewer is still moving.
    co_await WaitForSeconds(0.06);
    eatingMode = true;
}

void Player::OnTouchStart() {
    if (!eatingMode || isBite) return;
    // Set before the coroutine's wait, so a second tap in that time is refused.
    isBite = true;
    if (_Animator) _Animator->SetBool("Bite", true);
    StartCoroutine(TouchDown());
}

// One bite takes up to three ingredients from the top index down. Seven ingredients go as 6-5-4,
// 3-2-1 and 0, while middleIndex goes 5, 2, 0; ingredientBiteCount ends at -1, which tells
// OnTouchUp that the stage is done.
Coroutine Player::TouchDown() {
    co_await WaitForSeconds(0.05);
    isFirst = true;
    const int top = ingredientBiteCount;
    ingredientBiteCount = std::max(top - 3, -1);
    middleIndex = std::max(middleIndex - 3, 0);
    for (int k = top; k > ingredientBiteCount; --k) {
        if (k < 0 || k >= static_cast<int>(_Ingredients.size())) continue;
        Ingredient* ing = _Ingredients[static_cast<size_t>(k)].Get();
        if (!ing) continue;
        // biteIndex is 0, 1 or 2 here, so an ingredient needs three bitten shapes to change at
        // every stage.
        if (biteIndex >= static_cast<int>(ing->bites.size()) || !ing->_MeshFilter) {
            Log::Error(fmt::format("The ingredient {} has no bitten shape for bite {}.", ing->gameObject().name(),
                                   biteIndex));
        } else {
            ing->_MeshFilter->SetMesh(ing->bites[static_cast<size_t>(biteIndex)]);
        }
        if (k % 2 == 0 && biteEffect) biteEffect->Play();
    }
    Vibrate(HapticType::LightImpact);
    PlaySound("Bites");
    StartCoroutine(SetBite());
    StartCoroutine(OnTouchUp());
}

Coroutine Player::SetBite() {
    co_await WaitForSeconds(0.1);
    if (_Animator) _Animator->SetBool("Bite", false);
}

// Closes the bite a frame after the shapes change. With both flags down, taps are refused until
// MoveForward opens eating again; after the third stage it isn't called, so eating stays off. The
// closing sounds then take 2.75 s in all before the level-complete screen.
Coroutine Player::OnTouchUp() {
    co_await NextFrame();
    if (!(eatingMode && isBite)) co_return;
    eatingMode = false;
    isBite = false;
    if (ingredientBiteCount == -1) FinishBiteStage();
    if (biteIndex < 3) {
        StartCoroutine(MoveForward());
        co_return;
    }
    // The skewer is eaten.
    co_await WaitForSeconds(0.5);
    PlaySound("Burp");
    if (burpEffect) burpEffect->Play();
    co_await WaitForSeconds(0.75);
    PlayVoice();
    co_await WaitForSeconds(1.5);
    Vibrate(HapticType::Success);
    PlaySound("LevelComplete");
    if (UIManager* ui = UIManager::Instance()) ui->OnLevelComplete();
}

// Goes back to the top of the stack, because each stage passes over every ingredient again with
// the next bitten shape. Seven ingredients therefore take three taps a stage, nine in all.
void Player::FinishBiteStage() {
    isFirst = false;
    const int n = static_cast<int>(_Ingredients.size());
    ingredientBiteCount = n - 1;
    middleIndex = n - 2;
    biteIndex++;
    // The three turns of -120, 240 and 240 degrees add up to one full turn.
    Tween::RotateAdd(gameObject(), {0, 0, biteIndex == 1 ? -120.0f : 240.0f}, {.time = 0.2f});
    if (biteIndex != 3) return;
    if (UIManager* ui = UIManager::Instance(); ui && ui->tapHand) ui->tapHand->SetActive(false);
    ReleaseBody();
    ThrowOffSkewer();
    if (stick) Tween::Stop(stick->gameObject());
    if (_Animator) _Animator->SetBool("Win", true);
}

void Player::PlayVoice() {
    AudioManager* audio = AudioManager::Instance();
    GameManager* gm = GameManager::Instance();
    if (!audio || !gm) return;
    const int level = gm->levelManager;
    // A level without a voice flag logs an error and stays silent; OnTouchUp still goes on to
    // complete the level.
    if (level < 0 || level >= static_cast<int>(audio->isMale.size())) {
        Log::Error(fmt::format("There is no voice flag for level index {}.", level));
        return;
    }
    audio->Play(audio->isMale[static_cast<size_t>(level)] ? "Male" : "Female");
}
