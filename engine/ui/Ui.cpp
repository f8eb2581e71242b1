/*
 * Names the fields of Selectable and Text for reflection and registers the UI component types with
 * the engine.
 */
#include "engine/ui/Ui.h"

#include "engine/core/Messages.h"
#include "engine/core/ReflectionImpl.h"

namespace engine {

void Selectable::Reflect(TypeBuilder& t) {
    t.Field("interactable", &Selectable::interactable);
    t.Field("transition", &Selectable::transition);
    t.Field("navigation", &Selectable::navigation);
}

void Text::Reflect(TypeBuilder& t) {
    t.Field("text", &Text::text);
    t.Field("font", &Text::font);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
}

// A new UI component type has to join this list before scene files can load it.
void RegisterUiTypes() {
    RegisterTypes<RectTransform, Canvas, CanvasScaler, GraphicRaycaster, Image, Text, Button, Slider, InputField,
                  EventSystem, StandaloneInputModule, JoystickFade, SafeArea>();
}

}  // namespace engine
