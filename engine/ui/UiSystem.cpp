/*
 * Keeps the screen's size and the registered canvases, safe areas and event system, and works out
 * from them what to draw and what lies under a point. BuildDrawList and Raycast share one walk:
 * RootCanvasesInDrawingOrder sorts the canvases, VisitGraphics goes down each tree, and ToScreen
 * turns rectangles into screen quads. Since both see the graphics in the same order, the last one
 * hit is the one drawn on top.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/internal/SubsystemLookup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/internal/ExactComponent.h"

#include <algorithm>

namespace engine {

namespace {

/// Sibling indices from the scene root down to `t`, after the rank of its scene (the current
/// scene draws before the objects kept across loads): comparing these compares hierarchy order.
std::vector<int> HierarchyPath(const Transform& t) {
    std::vector<int> path;
    // Indices are gathered from the object upwards and the scene's rank comes last, so the
    // reversal puts the rank first. Vectors compare element by element: {0, 2, 1} sorts before {0,
    // 3}, and a parent's {0, 2} before its child's {0, 2, 1}.
    for (const Transform* at = &t; at; at = at->parent()) path.push_back(at->GetSiblingIndex());
    const Scene* scene = t.gameObject().scene();
    path.push_back(scene == &Engine::Current().persistentScene() ? 1 : 0);
    std::reverse(path.begin(), path.end());
    return path;
}

ScreenQuad ToScreen(const Transform& t, const Rect& area, float scale) {
    // The corner order matters: ScreenQuad::Contains takes corner 1 as the way up from corner 0
    // and corner 3 as the way across.
    const auto point = [&](float x, float y) { return Vector2(t.TransformPoint({x, y, 0})) * scale; };
    return {{point(area.x, area.y), point(area.x, area.y + area.height), point(area.x + area.width, area.y + area.height),
             point(area.x + area.width, area.y)}};
}

float PixelsPerUnit(const Transform& t, float scale) {
    // Subtracting two transformed points cancels the position and leaves the length of one unit
    // upwards: a vertical scale of 2 on a canvas scale of 1.5 gives 3.
    return glm::length(Vector2(t.TransformPoint({0, 1, 0}) - t.TransformPoint({0, 0, 0}))) * scale;
}

/// A root canvas as the walks see it.
struct WalkedCanvas {
    const Canvas& canvas;
    float scale;  // screen pixels per canvas unit
};

/// Visits the enabled graphics on active objects below `t`, in drawing order.
template <class Visit>
void VisitGraphics(Transform& t, const WalkedCanvas& canvas, Visit& visit) {
    GameObject& go = t.gameObject();
    // Returning here drops the whole subtree, whereas a disabled graphic hides only itself and its
    // children are still visited.
    if (!go.IsAlive() || !go.activeInHierarchy()) return;
    // Must come before the visit, which reads the Transform, and before the children, whose places
    // build on this one.
    if (const RectTransform* rect = internal::ExactComponent<RectTransform>(go)) rect->SyncWithTransform();
    for (const auto& c : go.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->IsAlive() && g->enabled() && g->rectTransform())
            visit(*g, canvas);
    for (Transform* child : t.children()) VisitGraphics(*child, canvas, visit);
}

}  // namespace

UiSystem* UiSystem::Find() {
    return internal::FindKeptSubsystemOrReport<UiSystem>(
        "The UI facility is missing: add an engine::UiSystem to the engine.");
}

void UiSystem::SetScreenSize(const Vector2& size) { SetScreen(size, {0, 0, size.x, size.y}); }

void UiSystem::SetScreen(const Vector2& size, const Rect& safeArea) {
    // Written as a negated test so that a NaN size is refused too.
    if (!(size.x > 0 && size.y > 0)) {
        Log::Error(fmt::format("A screen of {} x {} pixels cannot hold a canvas; the size is kept.", size.x, size.y));
        return;
    }
    const Vector2 lower = glm::clamp(safeArea.min(), Vector2(0, 0), size);
    // Clamping from `lower` keeps the size from going negative: on a 1080 wide screen, an area
    // starting at x = 1200 ends up at 1080 with width 0.
    const Vector2 upper = glm::clamp(safeArea.max(), lower, size);
    const Rect safe{lower.x, lower.y, upper.x - lower.x, upper.y - lower.y};
    if (size == screenSize_ && safe == safeArea_) return;
    // The first pass, under the old size, takes Transforms moved since the last sync into their
    // anchored positions; the second places the Transforms for the new size from those. Without
    // the first, such a move would be read against the wrong parent size.
    const std::vector<Canvas*> roots = RootCanvasesInDrawingOrder();
    for (Canvas* c : roots)
        if (const RectTransform* r = c->GetComponent<RectTransform>()) r->SyncHierarchy();
    screenSize_ = size;
    safeArea_ = safe;
    for (Canvas* c : roots)
        if (const RectTransform* r = c->GetComponent<RectTransform>()) r->SyncHierarchy();
    // Dropped first, because the loop below dereferences each entry without a test.
    std::erase_if(safeAreas_, [](const Ref<SafeArea>& a) { return !a; });
    for (const Ref<SafeArea>& area : safeAreas_) area->Follow();
}

void UiSystem::AddSafeArea(SafeArea& area) {
    RemoveSafeArea(area);
    safeAreas_.emplace_back(&area);
}

void UiSystem::RemoveSafeArea(const SafeArea& area) {
    std::erase_if(safeAreas_, [&](const Ref<SafeArea>& a) { return !a || a.Get() == &area; });
}

void UiSystem::AddCanvas(Canvas& canvas) {
    // Removing first keeps one entry per canvas when it is added twice, and clears out entries
    // whose canvas is gone.
    RemoveCanvas(canvas);
    canvases_.emplace_back(&canvas);
}

void UiSystem::RemoveCanvas(const Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

EventSystem* UiSystem::currentEventSystem() const { return eventSystem_.Get(); }

void UiSystem::ClaimCurrentEventSystem(EventSystem& system) {
    // The first live claimant stays current. One turned away is not remembered, so it has to claim
    // again after the release.
    if (EventSystem* current = eventSystem_.Get(); current && current != &system) {
        Log::Warning(fmt::format("There is more than one EventSystem; {} handles the pointer, {} waits.",
                                 current->name(), system.name()));
        return;
    }
    eventSystem_ = &system;
}

void UiSystem::ReleaseCurrentEventSystem(const EventSystem& system) {
    if (eventSystem_.Get() == &system) eventSystem_ = nullptr;
}

std::vector<Canvas*> UiSystem::RootCanvasesInDrawingOrder() const {
    struct Entry {
        Canvas* canvas;
        std::vector<int> path;
    };
    std::vector<Entry> entries;
    for (const Ref<Canvas>& ref : canvases_)
        if (Canvas* c = ref.Get(); c && c->isActiveAndEnabled() && c->isRootCanvas())
            entries.push_back({c, HierarchyPath(c->transform())});
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // Sorting order decides first; the hierarchy path only breaks ties.
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.path < b.path;
    });
    std::vector<Canvas*> out;
    for (const Entry& e : entries) out.push_back(e.canvas);
    return out;
}

std::vector<UiDrawItem> UiSystem::BuildDrawList() const {
    std::vector<UiDrawItem> items;
    auto add = [&items](Graphic& g, const WalkedCanvas& walked) {
        UiDrawItem item;
        item.canvas = &walked.canvas;
        item.pixelsPerUnit = PixelsPerUnit(g.transform(), walked.scale);
        if (const auto* image = dynamic_cast<const Image*>(&g)) {
            const Image::DrawRegion region = image->ComputeDrawRegion();
            item.image = image;
            item.quad = ToScreen(g.transform(), region.area, walked.scale);
            item.textureRect = region.texture;
        } else if (const auto* text = dynamic_cast<const Text*>(&g)) {
            item.text = text;
            item.quad = ToScreen(g.transform(), g.rectTransform()->rect(), walked.scale);
        } else {
            // Graphics of other kinds get no item, which keeps exactly one of image and text set.
            return;
        }
        items.push_back(item);
    };
    for (Canvas* canvas : RootCanvasesInDrawingOrder())
        VisitGraphics(canvas->transform(), WalkedCanvas{*canvas, canvas->scaleFactor()}, add);
    return items;
}

Graphic* UiSystem::Raycast(const Vector2& screenPoint) const {
    Graphic* topmost = nullptr;
    auto test = [&](Graphic& g, const WalkedCanvas& walked) {
        // The whole rectangle is tested, not the drawn region, so a bar filled to 0.3 is hit along
        // its full length. Later hits overwrite earlier ones, hence no early exit.
        if (g.raycastTarget && ToScreen(g.transform(), g.rectTransform()->rect(), walked.scale).Contains(screenPoint))
            topmost = &g;
    };
    for (Canvas* canvas : RootCanvasesInDrawingOrder()) {
        const GraphicRaycaster* raycaster = canvas->GetComponent<GraphicRaycaster>();
        // A canvas without an enabled raycaster is passed over, so its graphics do not block those
        // on canvases beneath.
        if (raycaster && raycaster->enabled())
            VisitGraphics(canvas->transform(), WalkedCanvas{*canvas, canvas->scaleFactor()}, test);
    }
    return topmost;
}

}  // namespace engine
