// Object: the base of everything the scene owns (game objects and components).
// Ref<T>: a reference to an Object that reads as empty once the object has been destroyed,
// never as freed memory. Every scene field that names another object is a Ref.
#pragma once

#include "engine/core/internal/ObjectMemory.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace engine {

class Object;
struct TypeInfo;

namespace internal {
/// Shared between an object and every Ref to it; outlives the object while Refs remain.
struct LifeAnchor {
    Object* target = nullptr;
    uint32_t refs = 1;  // the object's own reference

    static void* operator new(std::size_t size) { return TakeObjectMemory(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { GiveBackObjectMemory(memory, size); }
};
void Release(LifeAnchor* anchor);
}  // namespace internal

class Object {
public:
    Object();
    virtual ~Object();
    static void* operator new(std::size_t size) { return internal::TakeObjectMemory(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { internal::GiveBackObjectMemory(memory, size); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Unique for the run of the program; never reused.
    uint64_t GetInstanceID() const { return id_; }
    /// Reflection record of the dynamic type.
    virtual const TypeInfo& GetType() const = 0;
    /// False from the moment Destroy has been requested.
    bool IsAlive() const { return !destroyRequested_; }

    internal::LifeAnchor* Anchor() const { return anchor_; }
    void MarkDestroyRequested() { destroyRequested_ = true; }

private:
    internal::LifeAnchor* anchor_;
    uint64_t id_;
    bool destroyRequested_ = false;
};

/// Weak reference to an Object of type T (or derived).
/// Reads as null once the object is destroyed or its destruction has been requested.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : anchor_(object ? object->Anchor() : nullptr) { Retain(); }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}
    Ref(const Ref& other) : anchor_(other.anchor_) { Retain(); }
    Ref(Ref&& other) noexcept : anchor_(std::exchange(other.anchor_, nullptr)) {}
    Ref& operator=(Ref other) noexcept {
        std::swap(anchor_, other.anchor_);
        return *this;
    }
    ~Ref() {
        if (anchor_) internal::Release(anchor_);
    }

    /// The object, or nullptr when it is gone (or was never set).
    T* Get() const {
        if (!anchor_ || !anchor_->target || !anchor_->target->IsAlive()) return nullptr;
        return static_cast<T*>(anchor_->target);
    }
    /// The object while its memory lives, even after its destruction was requested (engine use).
    T* Unchecked() const { return anchor_ ? static_cast<T*>(anchor_->target) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }

private:
    void Retain() {
        if (anchor_) ++anchor_->refs;
    }
    internal::LifeAnchor* anchor_ = nullptr;
};

}  // namespace engine
