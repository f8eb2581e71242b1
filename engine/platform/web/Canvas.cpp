/*
 * Finds the page's canvas element, gives it a WebGL 2 context and keeps its drawing buffer in step
 * with the page's layout. Open hands out a Canvas only once it has both a selector and a context
 * handle. The size queries ask the browser through that selector at each call and cache nothing,
 * so a layout change shows in cssSize at once but in drawableSize only after FollowLayout.
 */
#include "engine/platform/web/Canvas.h"

#include "engine/core/Log.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace engine::platform {

namespace {

// clang-format off
/// The page's safe-area inset on one side (0 top, 1 right, 2 bottom, 3 left), in CSS pixels, as
/// web/pre.js keeps it.
EM_JS(double, PageSafeInset, (int side), {
    var insets = Module.brochetteSafeInsets;
    return insets ? insets[side] : 0;
});
// clang-format on

}  // namespace

std::unique_ptr<Canvas> Canvas::Open(std::string selector) {
    double width = 0, height = 0;
    // The size query doubles as the test that the element exists; the numbers themselves are not
    // used here.
    if (emscripten_get_element_css_size(selector.c_str(), &width, &height) != EMSCRIPTEN_RESULT_SUCCESS) {
        Log::Error("No canvas " + selector + " to draw into");
        return nullptr;
    }
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(selector.c_str(), &attributes);
    // Emscripten gives a handle above zero on success and zero or a negative error code otherwise.
    if (context <= 0) {
        Log::Error("The canvas " + selector + " has no WebGL 2 context");
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<Canvas> canvas(new Canvas());
    canvas->selector_ = std::move(selector);
    canvas->context_ = static_cast<int>(context);
    canvas->FollowLayout();
    return canvas;
}

Canvas::~Canvas() {
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool Canvas::MakeCurrent() {
    return emscripten_webgl_make_context_current(context_) == EMSCRIPTEN_RESULT_SUCCESS;
}

glm::ivec2 Canvas::drawableSize() const {
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(selector_.c_str(), &width, &height);
    return {width, height};
}

glm::ivec2 Canvas::cssSize() const {
    double width = 0, height = 0;
    emscripten_get_element_css_size(selector_.c_str(), &width, &height);
    return {static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height))};
}

SafeInsets Canvas::safeInsets() const {
    // One side other than zero is enough for the simulated insets to replace all four of the
    // page's.
    if (simulatedInsets_ != SafeInsets{}) return simulatedInsets_;
    const glm::ivec2 css = cssSize();
    if (css.y <= 0) return {};
    // Turns CSS pixels into drawing pixels: a canvas 800 CSS pixels high with a 1600 pixel buffer
    // gives 2, so an inset of 47 becomes 94. The check above keeps a canvas without height from
    // dividing by zero.
    const double ratio = double(drawableSize().y) / css.y;
    const auto side = [ratio](int index) { return static_cast<int>(std::lround(PageSafeInset(index) * ratio)); };
    return {side(0), side(1), side(2), side(3)};
}

void Canvas::FollowLayout() {
    // A ratio of 3 counts as 2, so a 390 x 844 layout gets 780 x 1688 pixels; a page zoomed out to
    // 0.5 still gets 1.
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, MAX_PIXEL_RATIO);
    double width = 0, height = 0;
    emscripten_get_element_css_size(selector_.c_str(), &width, &height);
    const int pixelsWide = std::max(1, static_cast<int>(std::lround(width * ratio)));
    const int pixelsHigh = std::max(1, static_cast<int>(std::lround(height * ratio)));
    // Setting a canvas's size clears its picture even when the size stays the same, so it is set
    // only on a change.
    if (drawableSize() != glm::ivec2(pixelsWide, pixelsHigh))
        emscripten_set_canvas_element_size(selector_.c_str(), pixelsWide, pixelsHigh);
}

}  // namespace engine::platform
