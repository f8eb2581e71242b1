/*
 * Draws a frame of the loaded objects into the attached GL context and has programs built ahead of
 * that. Draw clears the surface, fits the screen into it, gathers renderers, particles, light and
 * settings in one walk, condenses camera and look into a FrameState, and takes it through meshes,
 * sky, particles and UI in that order. AttachContext and OnObjectsPlaced instead collect
 * DrawingNeeds and hand them to Prepare. They share state_, which exists from attaching until
 * ForgetContext, and the token contextLife_, which tells whether the raw context_ pointer may
 * still be followed.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/internal/RendererState.h"
#include "engine/ui/UiSystem.h"

#include <GLES3/gl3.h>

namespace engine {

namespace {

/// What a frame draws, gathered in one walk over the loaded objects.
struct SceneContents {
    std::vector<MeshRenderer*> renderers;
    std::vector<ParticleSystem*> particleSystems;
    const Light* light = nullptr;
    const RenderSettings* settings = nullptr;

    const RenderSettings& look() const {
        static const RenderSettings defaults;  // a scene without settings draws with the defaults
        return settings ? *settings : defaults;
    }
};

// Takes only live, enabled components of active objects. The first light and the first settings
// met win, so a second light changes nothing. The pointers are borrowed and hold only as long as
// the components do; Draw gathers afresh each time.
SceneContents Gather() {
    SceneContents contents;
    ForEachLoadedObject([&](GameObject& go) {
        if (!go.activeInHierarchy()) return;
        for (const auto& c : go.components()) {
            if (!c->IsAlive() || !c->enabled()) continue;
            if (auto* r = dynamic_cast<MeshRenderer*>(c.get())) contents.renderers.push_back(r);
            else if (auto* p = dynamic_cast<ParticleSystem*>(c.get()); p && p->particleCount() > 0)
                contents.particleSystems.push_back(p);
            else if (auto* l = dynamic_cast<Light*>(c.get()); l && !contents.light) contents.light = l;
            else if (auto* s = dynamic_cast<RenderSettings*>(c.get()); s && !contents.settings) contents.settings = s;
        }
    });
    return contents;
}

/// What an object's components may come to draw.
void AddNeeds(const GameObject& go, internal::DrawingNeeds& needs) {
    // Unlike Gather, this tests neither the active state nor enabled(), so something switched on
    // later has already been counted.
    for (const auto& c : go.components()) {
        if (!c->IsAlive()) continue;
        if (const auto* r = dynamic_cast<const MeshRenderer*>(c.get())) needs.renderers.push_back(r);
        else if (const auto* camera = dynamic_cast<const Camera*>(c.get()))
            needs.sky = needs.sky || camera->clearFlags == CameraClearFlags::Skybox;
        else needs.particles = needs.particles || dynamic_cast<const ParticleSystem*>(c.get());
    }
}

void AddHierarchyNeeds(const GameObject& go, internal::DrawingNeeds& needs) {
    AddNeeds(go, needs);
    for (const Transform* child : go.transform().children()) AddHierarchyNeeds(child->gameObject(), needs);
}

Vector3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

internal::FrameState MakeFrameState(const Camera& camera, const SceneContents& contents, float aspect) {
    const RenderSettings& settings = contents.look();
    internal::FrameState f;
    f.frame = Engine::Current().time().frameCount;
    f.view = camera.worldToCameraMatrix();
    f.projection = camera.projectionMatrix(aspect);
    // Applied right to left: a world position goes through the view first, then the projection.
    f.viewProj = f.projection * f.view;
    f.cameraPosition = camera.transform().position();
    // Without a light the colour keeps FrameState's zero and only ambient is left. Intensity
    // scales without clamping: (1, 0.5, 0.25) at intensity 2 gives (2, 1, 0.5).
    if (contents.light) {
        f.lightDirection = glm::normalize(contents.light->direction());
        f.lightColor = Rgb(contents.light->color) * contents.light->intensity;
    }
    f.ambient = Rgb(settings.ambientLight);
    // With fog off, fogMode keeps its 0; the default ExponentialSquared arrives as 3.0.
    if (settings.fog) {
        f.fogMode = float(settings.fogMode);
        f.fogParams = {settings.fogDensity, settings.fogStartDistance, settings.fogEndDistance};
        f.fogColor = Rgb(settings.fogColor);
    }
    f.time = Time::time();
    return f;
}

void ClearBars(glm::ivec2 size) {
    // glClear obeys the scissor box and the depth mask, and GL keeps both as last set, so they are
    // reset before clearing. This is also the frame's depth clear: DrawWorld itself clears colour
    // alone.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, size.x, size.y);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void ClipToFrame(const platform::PixelRect& frame) {
    glViewport(frame.x, frame.y, frame.width, frame.height);
    // The viewport does not limit glClear; the scissor box does, and so keeps the camera's
    // background colour off the bars.
    glEnable(GL_SCISSOR_TEST);
    glScissor(frame.x, frame.y, frame.width, frame.height);
}

void SetOpaqueState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // faces are wound clockwise seen from the front
    glDisable(GL_BLEND);
}

void DrawWorld(const Camera& camera, const SceneContents& contents, const internal::FrameState& frame,
               internal::RendererState& state) {
    // Only a solid background is cleared here, with alpha forced to 1; the other modes start on
    // the black left by ClearBars.
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        const Color& bg = camera.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    SetOpaqueState();
    state.scene.Draw(contents.renderers, frame, state.gpu);
    if (camera.clearFlags == CameraClearFlags::Skybox)
        state.sky.Draw(frame, contents.look().skyTopColor, contents.look().skyHorizonColor);
    state.particles.Draw(contents.particleSystems, frame);
}

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() { AttachContext(nullptr); }

void Renderer::ForgetContext() {
    // The token is tested before context_ is followed, because the pointer may dangle by now. GL
    // deletions act on the current context, hence MakeCurrent before Release.
    if (state_ && !contextLife_.expired() && context_->MakeCurrent()) state_->Release();
    state_.reset();  // without a live context the GL objects are gone already
    context_ = nullptr;
    contextLife_.reset();
}

void Renderer::AttachContext(platform::GlContext* context) {
    // An equal pointer is not enough: a new context can sit at a destroyed one's address, and the
    // expired token tells them apart.
    if (context == context_ && !contextLife_.expired()) return;
    ForgetContext();
    if (!context) return;
    context_ = context;
    contextLife_ = context->lifeToken();
    state_ = std::make_unique<internal::RendererState>();
    FitUiToContext();
    internal::DrawingNeeds needs;
    ForEachLoadedObject([&needs](const GameObject& go) { AddNeeds(go, needs); });
    Prepare(std::move(needs));
}

// Only roots are handed over, so children are reached by recursion, whereas AttachContext asks
// about each loaded object by itself.
void Renderer::OnObjectsPlaced(const std::vector<GameObject*>& roots) {
    internal::DrawingNeeds needs;
    for (const GameObject* root : roots) AddHierarchyNeeds(*root, needs);
    Prepare(std::move(needs));
}

void Renderer::Prepare(internal::DrawingNeeds needs) {
    if (!context() || !context_->MakeCurrent()) return;
    // Fog is read from all loaded objects, not just those in `needs`, since the settings may
    // belong to an object placed earlier.
    needs.fog = Gather().look().fog;
    needs.ui = Engine::Current().GetSubsystem<UiSystem>() != nullptr;
    state_->Prepare(needs);
}

void Renderer::FitUiToSurface(glm::ivec2 surface, const platform::SafeInsets& insets) {
    const platform::PixelRect screen = platform::Letterbox::Fit(surface);
    // An empty screen leaves the last layout in place and never reaches the divisions by perUnit
    // below.
    if (screen.width == 0) return;
    const glm::ivec2 pixels{screen.width, screen.height};
    const glm::vec2 screenSize = platform::Letterbox::ScreenSize(pixels);
    if (InputSystem* input = Engine::Current().GetSubsystem<InputSystem>()) input->SetScreenSize(screenSize);
    UiSystem* ui = Engine::Current().GetSubsystem<UiSystem>();
    if (!ui) return;
    const float perUnit = platform::Letterbox::PixelsPerUnit(pixels);
    const platform::PixelRect safe = platform::Letterbox::SafePart(surface, insets);
    // The safe area comes in surface pixels and is moved to the screen's corner, then scaled to UI
    // units: safe.x 140 with screen.x 100 and 2 pixels per unit gives 20.
    ui->SetScreen(screenSize, {float(safe.x - screen.x) / perUnit, float(safe.y - screen.y) / perUnit,
                               float(safe.width) / perUnit, float(safe.height) / perUnit});
}

void Renderer::FitUiToContext() const {
    if (const platform::GlContext* live = context()) FitUiToSurface(live->drawableSize(), live->safeInsets());
}

platform::GlContext* Renderer::context() const { return contextLife_.expired() ? nullptr : context_; }

// A context that has died still leaves context_ set, so Draw runs once more and forgets it there.
void Renderer::Render() {
    if (autoRender_ && context_) Draw();
    else FitUiToContext();  // pictures drawn now and then still show the UI laid out for their screen
}

bool Renderer::Draw() {
    stats_ = {};
    if (!context_) return false;
    // A dead context drops all GL state for good, while a failed MakeCurrent below keeps it, so
    // that a later Draw can try again.
    if (contextLife_.expired()) {
        ForgetContext();
        return false;
    }
    if (!context_->MakeCurrent()) return false;
    const glm::ivec2 size = context_->drawableSize();
    glBindFramebuffer(GL_FRAMEBUFFER, context_->framebuffer());
    ClearBars(size);
    FitUiToSurface(size, context_->safeInsets());
    frameRect_ = platform::Letterbox::Fit(size);
    // Counts as drawn, since the cleared surface is the whole picture; going on would divide by a
    // zero height for the aspect.
    if (frameRect_.width == 0) return true;
    ClipToFrame(frameRect_);

    const SceneContents contents = Gather();
    internal::FrameState frame;
    frame.stats = &stats_;
    // Without a main camera the world is skipped, but the UI is still drawn, with the default
    // frame.
    if (const Camera* camera = Camera::main()) {
        frame = MakeFrameState(*camera, contents, float(frameRect_.width) / float(frameRect_.height));
        // MakeFrameState returns a new FrameState whose stats pointer is null, so the one set
        // above has been overwritten.
        frame.stats = &stats_;
        DrawWorld(*camera, contents, frame, *state_);
    }
    if (const UiSystem* ui = Engine::Current().GetSubsystem<UiSystem>())
        state_->ui.Draw(ui->BuildDrawList(), ui->screenSize(), frameRect_.width, frame, state_->gpu);
    // The scissor test would outlast this call and clip whatever is drawn or cleared next in the
    // context.
    glDisable(GL_SCISSOR_TEST);
    state_->gpu.Prune();
    return true;
}

}  // namespace engine
