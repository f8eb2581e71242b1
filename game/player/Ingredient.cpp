/*
 * Bobs a waiting ingredient, keeps hold of its material and fades that material to a burnt colour,
 * and turns ingredient kinds into names. The bob starts at the first frame and runs until
 * Player::PickUp stops the object's tweens.
 */
#include "game/player/Ingredient.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"

using namespace engine;

const char* IngredientTypeName(IngredientType type) {
    static const char* const names[kIngredientTypeCount] = {
        "Cheese", "Tomato",   "CircleSausage", "Cucumber", "Onion",  "Meat",        "Cutlet",
        "Bacon",  "Capsicum", "Paneer",        "Pork",     "Potato", "ShapeSausage"};
    // Kinds are stored as plain numbers in the scene, so the index is checked first: 12 gives
    // "ShapeSausage", 13 and -1 give "?".
    const int i = static_cast<int>(type);
    return i >= 0 && i < kIngredientTypeCount ? names[i] : "?";
}

void Ingredient::Reflect(TypeBuilder& t) {
    t.Field("_IngredientType", &Ingredient::_IngredientType);
    t.Field("ZPose", &Ingredient::ZPose);
    t.Field("_Color", &Ingredient::_Color);
    t.Field("_ParticleSystem", &Ingredient::_ParticleSystem);
    t.Field("burningPE", &Ingredient::burningPE);
    t.Field("burningColor", &Ingredient::burningColor);
    t.Field("_MeshFilter", &Ingredient::_MeshFilter);
    t.Field("bites", &Ingredient::bites);
    t.Method("OnChangeBurningColor", &Ingredient::OnChangeBurningColor);
    t.Method("ChangeBurningColor", &Ingredient::ChangeBurningColor);
}

void Ingredient::Start() {
    // Swings between the height the scene gave it and the absolute world height 2.
    Tween::MoveTo(gameObject(), {0, 2, 0},
                  {.time = 1, .easing = Ease::Linear, .loop = LoopType::PingPong, .axes = Axes::Y});
    // Without a renderer _Material stays null, and both fade methods then do nothing.
    if (auto* renderer = GetComponent<MeshRenderer>()) _Material = renderer->material();
}

void Ingredient::OnChangeBurningColor() {
    if (!_Material) return;
    const Color start = _Material->GetColor("_Color");
    // The tween finds the step method by name, so this string must match the one registered in
    // Reflect.
    Tween::ValueTo(gameObject(), start, burningColor, {.time = 2, .onUpdate = "ChangeBurningColor"});
}

void Ingredient::ChangeBurningColor(Color color) {
    if (_Material) _Material->SetColor("_Color", color);
}
