/*
 * Turns anchors, pivot, size and anchored position into a rectangle and a Transform position, and
 * turns outside moves of the Transform back into an anchored position. SyncWithTransform decides
 * which side wins by comparing the Transform with the place both last agreed on. Sizes are not
 * stored but computed on request up through the parents. Changes to the layout go through
 * ChangeLayout, which syncs the tree before and after them.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/internal/ExactComponent.h"

namespace engine {

void FieldTraits<internal::AnchoredPositionState>::Read(const Json& j, internal::AnchoredPositionState& v,
                                                      LoadContext& ctx) {
    if (!internal::ReadFloats(j, &v.value.x, 2, ctx)) return;
    v.matched = false;
    // The place depends on the parent's rectangle, known once the file's hierarchy is built.
    internal::AnchoredPositionState* state = &v;
    // The callback keeps a pointer into the component, which must stay at its address until the
    // deferred calls have run.
    ctx.Defer([state] { state->owner->SyncWithTransform(); });
}

void FieldTraits<internal::AnchoredPositionState>::Copy(internal::AnchoredPositionState& d,
                                                      const internal::AnchoredPositionState& s, const CloneContext&) {
    // Takes in a move of the source's Transform that nobody has read yet, so that the copied value
    // is current. The owner is not copied: each state keeps pointing at its own component.
    s.owner->SyncWithTransform();
    d.value = s.value;
    d.matched = false;
    // Placed at once, so that a move made right after the copy is taken as a move.
    d.owner->SyncWithTransform();
}

void RectTransform::Reflect(TypeBuilder& t) {
    t.Field("anchorMin", &RectTransform::anchorMin_);
    t.Field("anchorMax", &RectTransform::anchorMax_);
    t.Field("pivot", &RectTransform::pivot_);
    t.Field("anchoredPosition", &RectTransform::anchored_);
    t.Field("sizeDelta", &RectTransform::sizeDelta_);
}

void RectTransform::Awake() { SyncWithTransform(); }

// ---- derived values -------------------------------------------------------------------------

RectTransform* RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    return parent ? internal::ExactComponent<RectTransform>(parent->gameObject()) : nullptr;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    // The walk goes on to the top, and a later find replaces an earlier one, so with nested
    // canvases the outermost wins.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = internal::ExactComponent<Canvas>(t->gameObject())) found = c;
    return found;
}

// Only a root canvas takes its rectangle from the canvas size; a nested one is laid out by its
// anchors like any other rectangle.
const Canvas* RectTransform::DrivingCanvas() const {
    const Canvas* canvas = internal::ExactComponent<Canvas>(gameObject());
    return canvas && canvas->isRootCanvas() ? canvas : nullptr;
}

Vector2 RectTransform::ParentSize() const {
    const RectTransform* parent = parentRect();
    return parent ? parent->rect().size() : Vector2(0, 0);
}

Rect RectTransform::rect() const {
    if (const Canvas* canvas = DrivingCanvas()) {
        const Vector2 size = canvas->size();
        return {0, 0, size.x, size.y};
    }
    // With anchors 0.25 and 0.75 in a parent 400 wide and a size delta of 20, the width is 0.5 *
    // 400 + 20 = 220, and pivot 0.5 puts x at -110. Without a parent rectangle the size is the
    // size delta alone.
    const Vector2 size = (anchorMax_ - anchorMin_) * ParentSize() + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The result is in the parent's local space, whose origin is the parent's pivot. A parent 400 wide
// with pivot 0.5 starts at -200, so anchors 0.25 and 0.75 lie at -100 and 100; an own pivot of 1
// picks 100.
Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    const Rect area = parent ? parent->rect() : Rect{};
    const Vector2 lower = area.min() + anchorMin_ * area.size();
    const Vector2 upper = area.min() + anchorMax_ * area.size();
    return lower + (upper - lower) * pivot_;
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    SyncWithTransform();
    const Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.y + r.height, 0}),
            t.TransformPoint({r.x + r.width, r.y + r.height, 0}), t.TransformPoint({r.x + r.width, r.y, 0})};
}

// ---- keeping the Transform in step ----------------------------------------------------------

void RectTransform::SyncWithTransform() const {
    if (DrivingCanvas()) return;  // a root canvas stands at the origin of its own frame
    Transform& t = transform();
    const Vector3 local = t.localPosition();
    const Vector2 localXY(local);
    internal::AnchoredPositionState& a = anchored_;
    // The Transform was moved from outside, so its position wins. With the reference at 50 and a
    // value of 10 they agreed on 60; a Transform found at 80 makes the value 30.
    if (a.matched && localXY != a.matchedLocal) {
        a.value = localXY - AnchorReference();
        a.matchedLocal = localXY;
        return;
    }
    // Otherwise the value wins. If a parent's resize shifts the reference from 50 to 70, a value
    // of 10 stays and the Transform goes from 60 to 80. Its z is kept.
    const Vector2 wanted = AnchorReference() + a.value;
    a.matched = true;
    a.matchedLocal = wanted;
    if (wanted != localXY) t.SetLocalPosition({wanted, local.z});
}

void RectTransform::SyncHierarchy() const {
    SyncWithTransform();
    // The walk goes on only through children that have a RectTransform. A rectangle under a plain
    // object has no parentRect, so sizes further up do not affect its place.
    for (const Transform* child : transform().children())
        if (const RectTransform* r = internal::ExactComponent<RectTransform>(child->gameObject())) r->SyncHierarchy();
}

template <class Change>
void RectTransform::ChangeLayout(Change&& change) {
    // Once the anchors have changed, an outside move would be measured from the new reference and
    // give a wrong anchored position.
    SyncHierarchy();  // takes in Transform moves made under the old layout
    change();
    SyncHierarchy();  // places this rectangle and those below under the new one
}

// ---- accessors ------------------------------------------------------------------------------

Vector2 RectTransform::anchoredPosition() const {
    SyncWithTransform();
    return anchored_.value;
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
    anchored_.value = v;
    // Clearing this makes the new value win even over a Transform move that has not been taken in
    // yet.
    anchored_.matched = false;
    SyncWithTransform();
}

void RectTransform::SetAnchorMin(const Vector2& v) {
    ChangeLayout([&] { anchorMin_ = v; });
}

void RectTransform::SetAnchorMax(const Vector2& v) {
    ChangeLayout([&] { anchorMax_ = v; });
}

void RectTransform::SetPivot(const Vector2& v) {
    ChangeLayout([&] { pivot_ = v; });
}

void RectTransform::SetSizeDelta(const Vector2& v) {
    ChangeLayout([&] { sizeDelta_ = v; });
}

// An anchored position of 10 with size delta 100 and pivot 0.5 gives offsets of -40 and 60.
Vector2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }

Vector2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vector2(1, 1) - pivot_); }

void RectTransform::SetOffsetMin(const Vector2& v) {
    // Read before the change, because the opposite corner must stay put. With offsets -40 and 60
    // and pivot 0.5, setting the lower one to -20 gives size delta 80 and anchored position 20, so
    // the upper one is still 60.
    const Vector2 upper = offsetMax();
    ChangeLayout([&] {
        sizeDelta_ = upper - v;
        anchored_.value = v + sizeDelta_ * pivot_;
        anchored_.matched = false;
    });
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    const Vector2 lower = offsetMin();
    ChangeLayout([&] {
        sizeDelta_ = v - lower;
        anchored_.value = lower + sizeDelta_ * pivot_;
        anchored_.matched = false;
    });
}

}  // namespace engine
