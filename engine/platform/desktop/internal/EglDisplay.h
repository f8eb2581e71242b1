// Opens an EGL display without a window system: Mesa's surfaceless platform first, then the
// device platform, then the default display. Displays are reference counted by EGL itself.
#pragma once

#include <EGL/egl.h>

namespace engine::internal {

/// An initialised display bound to the ES API, or EGL_NO_DISPLAY; `why` names the failure.
EGLDisplay OpenHeadlessDisplay(const char** why);

}  // namespace engine::internal
