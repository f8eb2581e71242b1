// The UI facility: canvases of images, texts and controls drawn over the 3D view, and the
// EventSystem that sends them the pointer. Include this header for all of it.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/JoystickFade.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

/// Makes the UI component types loadable from scene files.
void RegisterUiTypes();

}  // namespace engine
