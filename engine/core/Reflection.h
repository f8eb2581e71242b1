// Reflection: each component type (and plain record) lists its scene fields and its
// by-name methods once, in a static Reflect(TypeBuilder&). The scene loader sets fields
// from it, Instantiate copies them, and messages by name call the methods.
#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Value.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class GameObject;
class LoadContext;
class CloneContext;

using Json = nlohmann::json;

struct FieldInfo {
    std::string name;
    /// Sets the field of `object` from scene data. `object` is a Component* for components,
    /// the record itself for records.
    std::function<void(void* object, const Json& data, LoadContext& ctx)> read;
    /// Copies the field from `source` to `target`, remapping references into a cloned hierarchy.
    std::function<void(void* target, const void* source, CloneContext& ctx)> copy;
};

struct MethodInfo {
    std::string name;
    ValueType argument = ValueType::None;
    /// Calls the method; the value has already been converted to `argument`.
    std::function<void(Component& self, const Value& arg)> invoke;
};

enum CallbackFlags : uint32_t {
    kUpdate = 1 << 0,
    kFixedUpdate = 1 << 1,
    kLateUpdate = 1 << 2,
};

struct TypeInfo {
    std::string name;  ///< full name, namespace joined by a dot: "TALVOR.Timer"
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    uint32_t callbacks = 0;
    std::function<std::unique_ptr<Component>()> create;  ///< empty for abstract types and records
    const TypeInfo* base = nullptr;  ///< the component type this one derives from; null below Component

    const FieldInfo* FindField(std::string_view n) const;
    const MethodInfo* FindMethod(std::string_view n) const;
    /// Whether this type is `other` or derives from it.
    bool IsA(const TypeInfo& other) const;
};

/// Process-wide table of component types by full name, filled by each layer's RegisterTypes.
class TypeRegistry {
public:
    static TypeRegistry& Global();
    void Add(const TypeInfo& info);
    const TypeInfo* Find(std::string_view name) const;

private:
    std::map<std::string, const TypeInfo*, std::less<>> types_;
};

/// Reads a scene value into a field of type T and copies it between objects.
/// Specialised for numbers, strings, enums, vectors, colours, arrays, records and references;
/// facilities add their asset types.
template <class T, class = void>
struct FieldTraits;

template <class T>
concept Reflectable = requires(FieldInfo& f) { FieldTraits<T>::Read; };

class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class C, class F>
    TypeBuilder& Field(const char* name, F C::*member);

    /// A method callable by name: void() or void(Arg), or a timed sequence Coroutine() / Coroutine(Arg),
    /// which is started on the component when called.
    template <class C, class R, class... Args>
    TypeBuilder& Method(const char* name, R (C::*method)(Args...));

private:
    template <class C>
    static C* Cast(void* p);
    template <class C>
    static const C* Cast(const void* p);
    TypeInfo& info_;
};

namespace internal {
void StartCoroutineOn(Component& c, Coroutine co);

template <class T>
void ReflectChain(TypeBuilder& b) {
    if constexpr (!std::is_same_v<T, Component>) {
        using B = typename T::BaseType;
        ReflectChain<B>(b);
        if (&T::Reflect != &B::Reflect) T::Reflect(b);
    }
}

template <class T>
uint32_t CallbacksOf() {
    uint32_t flags = 0;
    if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) flags |= kUpdate;
    if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) flags |= kFixedUpdate;
    if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) flags |= kLateUpdate;
    return flags;
}
}  // namespace internal

/// The reflection record of T, built on first use.
template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo info = [] {
        TypeInfo i;
        i.name = T::TypeName;
        TypeBuilder b(i);
        if constexpr (std::is_base_of_v<Component, T>) {
            internal::ReflectChain<T>(b);
            i.callbacks = internal::CallbacksOf<T>();
            using B = typename T::BaseType;
            static_assert(std::is_base_of_v<B, T>, "a component type's base must be one of its classes");
            if constexpr (!std::is_same_v<B, Component>) i.base = &TypeOf<B>();
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
                i.create = [] { return std::unique_ptr<Component>(new T()); };
        } else {
            T::Reflect(b);
        }
        return i;
    }();
    return info;
}

/// Declares the reflection hooks of a component type; put it first in the class body.
#define ENGINE_COMPONENT(Type, FullName, Base)                                   \
public:                                                                          \
    using BaseType = Base;                                                       \
    static constexpr const char* TypeName = FullName;                            \
    const ::engine::TypeInfo& GetType() const override { return ::engine::TypeOf<Type>(); } \
                                                                                 \
private:

/// Declares a plain record (an order line, a sound entry); put it first in the struct body, and
/// its Reflect in the source that describes it.
#define ENGINE_RECORD(Type, FullName)                  \
    static constexpr const char* TypeName = FullName; \
    static void Reflect(::engine::TypeBuilder& t)

}  // namespace engine
