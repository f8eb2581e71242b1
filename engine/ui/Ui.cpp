#include "engine/ui/Ui.h"

#include "engine/core/Messages.h"

namespace engine {

void RegisterUiTypes() {
    RegisterTypes<RectTransform, Canvas, CanvasScaler, GraphicRaycaster, Image, Text, Button, Slider, InputField,
                  EventSystem, StandaloneInputModule, JoystickFade, SafeArea>();
}

}  // namespace engine
