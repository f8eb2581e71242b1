// RectTransform: the rectangle of a UI object, placed against its parent's rectangle by two
// anchors, a pivot, an anchored position and a size delta. It sits next to the object's Transform.
//
// UI objects use canvas units as world units: the Transform's position of a UI object is its
// position in its canvas's frame (origin at the canvas's bottom-left corner, +y up), and the
// renderer multiplies by the canvas's scale factor to reach screen pixels. The RectTransform and
// the Transform describe one place and are kept in step both ways:
//  - setting the anchored position, the anchors or the pivot moves the Transform at once;
//  - moving the Transform (a world-position tween, SetPosition, SetParent keeping the world pose)
//    shows in the anchored position read next;
//  - when a parent's rectangle changes size, the children keep their anchored positions and their
//    Transforms follow.
// In scene files a UI object is placed by its RectTransform fields; the Transform's x and y are
// derived from them once the file's hierarchy is built.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

#include <array>

namespace engine {

class Canvas;
class RectTransform;

namespace internal {
/// The anchored position of a RectTransform, with the Transform position it last agreed with:
/// a Transform found elsewhere has been moved since, and its position wins.
struct AnchoredPositionState {
    explicit AnchoredPositionState(const RectTransform& o) : owner(&o) {}
    const RectTransform* owner;
    Vector2 value{0, 0};
    bool matched = false;  ///< false until the Transform has been placed from `value`
    Vector2 matchedLocal{0, 0};
};
}  // namespace internal

/// Scene files give the anchored position as [x, y]; it is applied to the Transform once every
/// object of the file is in place. Copying (Instantiate) keeps the anchored position.
template <>
struct FieldTraits<internal::AnchoredPositionState> {
    static void Read(const Json& j, internal::AnchoredPositionState& v, LoadContext& ctx);
    static void Copy(internal::AnchoredPositionState& d, const internal::AnchoredPositionState& s, const CloneContext&);
};

class RectTransform : public Component {
    ENGINE_COMPONENT(RectTransform, "RectTransform", Component)
public:
    RectTransform() : anchored_(*this) {}
    static void Reflect(TypeBuilder& t);

    /// Lower-left anchor, as a fraction of the parent's rectangle (0..1 on each axis).
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& v);
    /// Upper-right anchor, as a fraction of the parent's rectangle.
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& v);
    /// The point of the own rectangle that the anchored position places, as a fraction of its size;
    /// also the origin of the object's local space.
    Vector2 pivot() const { return pivot_; }
    void SetPivot(const Vector2& v);
    /// The pivot's offset from the anchors' reference point (the anchors blended by the pivot), canvas units.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& v);
    /// The size beyond the span between the anchors, canvas units (the size itself when the anchors meet).
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& v);
    /// Offset of the lower-left corner from the lower-left anchor, canvas units.
    Vector2 offsetMin() const;
    void SetOffsetMin(const Vector2& v);
    /// Offset of the upper-right corner from the upper-right anchor, canvas units.
    Vector2 offsetMax() const;
    void SetOffsetMax(const Vector2& v);

    /// The rectangle in the object's own space (relative to the pivot), canvas units. The
    /// rectangle of a root canvas is the whole canvas, with its origin at the lower-left corner.
    Rect rect() const;
    /// The rectangle's corners in world space (canvas units): bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    /// The RectTransform of the parent object, or nullptr.
    RectTransform* parentRect() const;
    /// The root canvas this rectangle belongs to (the topmost Canvas above it or on it), or nullptr.
    Canvas* rootCanvas() const;

    /// Brings the Transform and the anchored position into agreement. Every accessor does it for
    /// its own rectangle; the canvas and the draw walk do it for whole trees.
    void SyncWithTransform() const;
    /// SyncWithTransform for this rectangle and every one below it, inactive ones too.
    void SyncHierarchy() const;

    void Awake() override;

private:
    friend struct FieldTraits<internal::AnchoredPositionState>;
    template <class Change>
    void ChangeLayout(Change&& change);
    Vector2 AnchorReference() const;
    Vector2 ParentSize() const;
    const Canvas* DrivingCanvas() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    mutable internal::AnchoredPositionState anchored_;
};

}  // namespace engine
