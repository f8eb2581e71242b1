/*
 * Makes an OpenGL ES 3 context without a window and gives it a framebuffer object to draw into.
 * Create opens a headless EGL display, makes the context, finds out whether it can be current
 * without a surface, and builds the target; the pixels are then read back or saved through the
 * same context. Each step stores its handle in the object at once, so a half-built one is released
 * by the destructor. GL calls here need the context current on the calling thread, which
 * MakeCurrent sees to.
 */
#include "engine/platform/OffscreenContext.h"

#include "engine/core/Log.h"
#include "engine/platform/desktop/internal/EglDisplay.h"

#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <string>

namespace engine::platform {

namespace {

// Returns the first config with 8 bits per channel that supports both ES 3 and pbuffers, or
// nullptr. eglChooseConfig can succeed with no match, so the count is tested as well.
EGLConfig ChooseConfig(EGLDisplay display) {
    const EGLint attributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                 EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                 EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, attributes, &config, 1, &count) || count == 0) return nullptr;
    return config;
}

}  // namespace

bool OffscreenContext::Available() {
    const char* why = nullptr;
    return internal::OpenHeadlessDisplay(&why) != EGL_NO_DISPLAY;
}

std::unique_ptr<OffscreenContext> OffscreenContext::Create(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) {
        Log::Error("An offscreen target needs a positive size");
        return nullptr;
    }
    const char* why = nullptr;
    EGLDisplay display = internal::OpenHeadlessDisplay(&why);
    if (display == EGL_NO_DISPLAY) {
        Log::Error(std::string("Offscreen drawing is not available: ") + why);
        return nullptr;
    }
    // A config-less context (EGL_KHR_no_config_context) would do, but a config also gives a
    // pbuffer for displays that cannot make a context current without a surface.
    EGLConfig config = ChooseConfig(display);
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    // Without a config the context is made config-less, which works only where EGL allows it;
    // elsewhere this call fails and is reported below.
    EGLContext context = eglCreateContext(display, config ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT,
                                          contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        Log::Error("Offscreen drawing is not available: no OpenGL ES 3 context can be made");
        return nullptr;
    }
    std::unique_ptr<OffscreenContext> result(new OffscreenContext());
    result->display_ = display;
    result->context_ = context;
    result->size_ = size;
    // Tries the context without any surface first. Only when that is refused, and a config exists
    // to make one from, is a pbuffer created; 16 x 16 is enough because drawing goes to the
    // framebuffer object, not to the pbuffer.
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) && config) {
        const EGLint pbufferAttributes[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
        result->surface_ = eglCreatePbufferSurface(display, config, pbufferAttributes);
    }
    // If no pbuffer could be made, surface_ is still null and MakeCurrent repeats the refused
    // call, so that failure ends here too. MakeTarget needs the current context, hence the order.
    if (!result->MakeCurrent() || !result->MakeTarget()) {
        Log::Error("Offscreen drawing is not available: the context cannot draw");
        return nullptr;
    }
    return result;
}

OffscreenContext::~OffscreenContext() {
    if (!context_) return;
    // GL names can only be deleted while their context is current. Names still 0 after a failed
    // MakeTarget are ignored by GL.
    if (MakeCurrent()) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &colour_);
        glDeleteRenderbuffers(1, &depth_);
    }
    // The context is released from the thread first, since EGL puts off destroying a context or
    // surface that is still current.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_) eglDestroySurface(display_, surface_);
    eglDestroyContext(display_, context_);
    // The display is shared by every context of the process, so it is left initialised.
}

bool OffscreenContext::MakeCurrent() {
    if (eglGetCurrentContext() == context_) return true;
    return eglMakeCurrent(display_, surface_, surface_, context_) == EGL_TRUE;
}

bool OffscreenContext::MakeTarget() {
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size_.x, size_.y);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // Depth and stencil share one packed renderbuffer, which is attached to both points at once
    // below.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size_.x, size_.y);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // A size beyond what the driver allows leaves a renderbuffer without storage, which shows up
    // here as an incomplete framebuffer.
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

PixelImage OffscreenContext::ReadPixels() {
    if (!MakeCurrent()) return {};
    // Other code may have bound another framebuffer since MakeTarget, so the source of the read is
    // set each time.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glFinish();
    return ReadFramebufferPixels({0, 0, size_.x, size_.y});
}

bool OffscreenContext::SavePng(const std::filesystem::path& file) {
    PixelImage image = ReadPixels();
    return WritePng(image, file);
}

}  // namespace engine::platform
