/*
 * Finds an EGL display that works without a window system and binds the OpenGL ES API. Three
 * sources are tried in turn, the surfaceless platform, the listed devices and the default display,
 * and the first that initialises is used. Each attempt reports failure as EGL_NO_DISPLAY, which is
 * what lets the next one run.
 */
#include "engine/platform/desktop/internal/EglDisplay.h"

#include <EGL/eglext.h>

#include <cstring>
#include <vector>

namespace engine::internal {

namespace {

// Asks for the extensions of EGL itself, which can be queried before any display exists; the
// answer is null where EGL does not support such a query.
bool HasClientExtension(const char* name) {
    const char* all = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!all) return false;
    const size_t n = std::strlen(name);
    // Accepts whole names only, bounded by spaces or the ends of the list. Searching for
    // "EGL_EXT_platform_device" must not match a longer name that merely begins with it, so the
    // search goes on after such a hit.
    for (const char* p = std::strstr(all, name); p; p = std::strstr(p + n, name))
        if ((p == all || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

EGLDisplay TryInitialise(EGLDisplay display) {
    if (display == EGL_NO_DISPLAY) return EGL_NO_DISPLAY;
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) return EGL_NO_DISPLAY;
    return display;
}

EGLDisplay SurfacelessDisplay() {
    if (!HasClientExtension("EGL_MESA_platform_surfaceless")) return EGL_NO_DISPLAY;
    // Extension functions are not necessarily exported by the EGL library, so they are looked up
    // at run time.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    return TryInitialise(getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr));
}

EGLDisplay DeviceDisplay() {
    if (!HasClientExtension("EGL_EXT_platform_device")) return EGL_NO_DISPLAY;
    auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!queryDevices || !getPlatformDisplay) return EGL_NO_DISPLAY;
    EGLint count = 0;
    // The first call only asks how many devices there are; the second fills a list of that size.
    if (!queryDevices(0, nullptr, &count) || count <= 0) return EGL_NO_DISPLAY;
    std::vector<EGLDeviceEXT> devices(static_cast<size_t>(count));
    queryDevices(count, devices.data(), &count);
    // A device may be listed and still fail to initialise, so each is tried until one works.
    for (EGLDeviceEXT device : devices)
        if (EGLDisplay d = TryInitialise(getPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, device, nullptr)); d != EGL_NO_DISPLAY)
            return d;
    return EGL_NO_DISPLAY;
}

}  // namespace

// `why` must point to a valid pointer; it is written only on failure, with a string literal that
// the caller need not free.
EGLDisplay OpenHeadlessDisplay(const char** why) {
    EGLDisplay display = SurfacelessDisplay();
    if (display == EGL_NO_DISPLAY) display = DeviceDisplay();
    if (display == EGL_NO_DISPLAY) display = TryInitialise(eglGetDisplay(EGL_DEFAULT_DISPLAY));
    if (display == EGL_NO_DISPLAY) {
        *why = "no EGL display can be opened";
        return EGL_NO_DISPLAY;
    }
    // The bound API is a per-thread setting that eglCreateContext relies on, so this has to run on
    // the thread that creates the context.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        *why = "EGL does not offer OpenGL ES";
        eglTerminate(display);
        return EGL_NO_DISPLAY;
    }
    return display;
}

}  // namespace engine::internal
