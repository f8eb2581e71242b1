// Transform: position, rotation and scale of a GameObject, relative to its parent, and the
// ordered list of its children. World values are derived and cached.
#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {

class Transform : public Component {
    ENGINE_COMPONENT(Transform, "Transform", Component)
public:
    // Local values, relative to the parent.
    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return QuaternionToEuler(localRotation_); }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(EulerToQuaternion(degrees)); }
    void SetLocalScale(const Vector3& s);

    // World values.
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return QuaternionToEuler(rotation()); }
    /// World scale along the object's own axes, ignoring shear.
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& degrees) { SetRotation(EulerToQuaternion(degrees)); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }

    Vector3 forward() const { return rotation() * Vectors::Forward; }
    Vector3 right() const { return rotation() * Vectors::Right; }
    Vector3 up() const { return rotation() * Vectors::Up; }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    /// Reparents; with worldPositionStays the world pose is kept, otherwise the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const internal::ObjectList<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    Transform* root();
    Transform* Find(std::string_view childName) const;

    /// Grows on every change of the world pose of this transform (also through a parent).
    uint64_t version() const { return version_; }
    /// Grows whenever any transform changes its parent: while it stays the same, every chain of
    /// parents is as it was.
    static uint64_t hierarchyGeneration();

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    friend class PreparedScene;
    void MarkDirty();
    // The world values are derived from the parent's when first asked for after a change and
    // kept until the next one. The matrix is derived apart from the rotation and scale: many
    // objects are asked only for their rotation (a particle system turning its gravity), and
    // without drawing most are never asked for a matrix.
    void RefreshMatrix() const;
    void RefreshRotationAndScale() const;
    void DetachFromParent();

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    size_t rootSlot_ = 0;  // where the scene's root list keeps this transform while it is a root
    internal::ObjectList<Transform*> children_;
    mutable Matrix4x4 world_{1.0f};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable Vector3 worldScale_{1, 1, 1};
    mutable bool matrixDirty_ = true;    // world_ is out of date
    mutable bool rotationDirty_ = true;  // worldRotation_ and worldScale_ are out of date
    uint64_t version_ = 0;
};

}  // namespace engine
