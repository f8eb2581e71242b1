// What describing a type takes: the field traits of the core types, TypeBuilder's Field and
// Method, and the contexts a scene is read and copied with. It brings nlohmann's whole json.hpp,
// so it is included only where types are described (the sources that hold Reflect bodies) and
// where scene data is read; every other source sees Reflection.h and json_fwd.hpp alone.
#pragma once

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Assets;
class Transform;

/// What a field reader needs while a scene or prefab is built.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    /// Reports a problem with the value being read, naming the file and the place.
    virtual void Error(const std::string& message) = 0;
    /// Runs once every object of the file exists (references are resolved this way).
    virtual void Defer(std::function<void()> fixup) = 0;
    /// The object with the given file id, or nullptr (only valid inside a deferred fixup).
    virtual GameObject* ResolveObject(int64_t id) = 0;
    virtual Assets& assets() = 0;
};

/// Maps copied objects to their copies; a reference to an object that was not copied stays.
class CloneContext {
public:
    virtual ~CloneContext() = default;
    template <class T>
    T* Remap(T* source) const {
        if (!source) return nullptr;
        Object* copy = CopyOf(*source);
        return copy ? static_cast<T*>(copy) : source;
    }

private:
    /// The copy of `source`, or nullptr when it was not copied.
    virtual Object* CopyOf(const Object& source) const = 0;
};

/// The copies of one copied hierarchy, entered object by object (Instantiate).
class ObjectCopyMap : public CloneContext {
public:
    std::unordered_map<const Object*, Object*> map;

private:
    Object* CopyOf(const Object& source) const override {
        auto it = map.find(&source);
        return it == map.end() ? nullptr : it->second;
    }
};

// ---- field traits -------------------------------------------------------------------------

namespace internal {
/// Whether the JSON number `j` converts to T without leaving T's range (a fraction is dropped
/// on the way to a whole number).
template <class T>
bool NumberFits(const Json& j) {
    using Limits = std::numeric_limits<T>;
    if constexpr (std::is_floating_point_v<T>) {
        const double d = j.get<double>();
        return std::isfinite(d) && std::abs(d) <= static_cast<double>(Limits::max());
    } else {
        const auto max = static_cast<uint64_t>(Limits::max());
        if (j.is_number_unsigned()) return j.get<uint64_t>() <= max;
        if (j.is_number_integer()) {
            const int64_t i = j.get<int64_t>();
            if (i < 0) return Limits::is_signed && i >= static_cast<int64_t>(Limits::min());
            return static_cast<uint64_t>(i) <= max;
        }
        const double d = j.get<double>();
        return std::isfinite(d) && d > static_cast<double>(Limits::min()) - 1.0 &&
               d < static_cast<double>(Limits::max()) + 1.0;
    }
}
}  // namespace internal

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const Json& j, T& v, LoadContext& ctx) {
        if (!j.is_number()) return ctx.Error("expected a number");
        if (!internal::NumberFits<T>(j))
            return ctx.Error(std::string("the number ") + j.dump() + " is out of range for the field");
        v = j.get<T>();
    }
    static void Copy(T& d, const T& s, const CloneContext&) { d = s; }
};

template <>
struct FieldTraits<bool> {
    static void Read(const Json& j, bool& v, LoadContext& ctx) {
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number_integer()) v = j.get<int64_t>() != 0;
        else ctx.Error("expected true or false");
    }
    static void Copy(bool& d, const bool& s, const CloneContext&) { d = s; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(const Json& j, T& v, LoadContext& ctx) {
        if (!j.is_number_integer() || !internal::NumberFits<std::underlying_type_t<T>>(j))
            return ctx.Error("expected an enumeration number");
        v = static_cast<T>(j.get<std::underlying_type_t<T>>());
    }
    static void Copy(T& d, const T& s, const CloneContext&) { d = s; }
};

template <>
struct FieldTraits<std::string> {
    static void Read(const Json& j, std::string& v, LoadContext& ctx) {
        if (!j.is_string()) return ctx.Error("expected a string");
        v = j.get<std::string>();
    }
    static void Copy(std::string& d, const std::string& s, const CloneContext&) { d = s; }
};

namespace internal {
/// Reads an array of exactly `n` (at most 4) numbers; nothing is written when it is not one.
bool ReadFloats(const Json& j, float* out, int n, LoadContext& ctx);
bool ReadColor(const Json& j, Color& c, LoadContext& ctx);
}  // namespace internal

template <>
struct FieldTraits<Vector2> {
    static void Read(const Json& j, Vector2& v, LoadContext& ctx) { internal::ReadFloats(j, &v.x, 2, ctx); }
    static void Copy(Vector2& d, const Vector2& s, const CloneContext&) { d = s; }
};
template <>
struct FieldTraits<Vector3> {
    static void Read(const Json& j, Vector3& v, LoadContext& ctx) { internal::ReadFloats(j, &v.x, 3, ctx); }
    static void Copy(Vector3& d, const Vector3& s, const CloneContext&) { d = s; }
};
template <>
struct FieldTraits<Vector4> {
    static void Read(const Json& j, Vector4& v, LoadContext& ctx) { internal::ReadFloats(j, &v.x, 4, ctx); }
    static void Copy(Vector4& d, const Vector4& s, const CloneContext&) { d = s; }
};
template <>
struct FieldTraits<Color> {
    static void Read(const Json& j, Color& v, LoadContext& ctx) { internal::ReadColor(j, v, ctx); }
    static void Copy(Color& d, const Color& s, const CloneContext&) { d = s; }
};
/// Rotations are written as Euler degrees [x, y, z].
template <>
struct FieldTraits<Quaternion> {
    static void Read(const Json& j, Quaternion& v, LoadContext& ctx) {
        Vector3 e{};
        if (internal::ReadFloats(j, &e.x, 3, ctx)) v = EulerToQuaternion(e);
    }
    static void Copy(Quaternion& d, const Quaternion& s, const CloneContext&) { d = s; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& v, LoadContext& ctx) {
        if (!j.is_array()) return ctx.Error("expected an array");
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldTraits<T>::Read(j[i], v[i], ctx);
    }
    static void Copy(std::vector<T>& d, const std::vector<T>& s, const CloneContext& ctx) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldTraits<T>::Copy(d[i], s[i], ctx);
    }
};

namespace internal {
Transform* TransformOf(GameObject* go);
/// The first live component of `go` for which `matches` holds.
Component* FirstComponentOf(GameObject* go, bool (*matches)(const Component&));
void ReportMissingComponent(LoadContext& ctx, int64_t id, const char* type);

/// The object itself, its transform, or its first component of type T.
template <class T>
T* FromObject(GameObject* go) {
    if constexpr (std::is_same_v<T, GameObject>) return go;
    else if constexpr (std::is_same_v<T, Transform>) return TransformOf(go);
    else
        return static_cast<T*>(
            FirstComponentOf(go, [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }));
}
}  // namespace internal

template <>
struct FieldTraits<std::vector<bool>> {
    static void Read(const Json& j, std::vector<bool>& v, LoadContext& ctx) {
        if (!j.is_array()) return ctx.Error("expected an array");
        v.assign(j.size(), false);
        for (size_t i = 0; i < j.size(); ++i) {
            bool b = false;
            FieldTraits<bool>::Read(j[i], b, ctx);
            v[i] = b;
        }
    }
    static void Copy(std::vector<bool>& d, const std::vector<bool>& s, const CloneContext&) { d = s; }
};

/// A by-name call's argument in scene data: null, true/false, an integer, a number or a string.
template <>
struct FieldTraits<Value> {
    static void Read(const Json& j, Value& v, LoadContext& ctx);
    static void Copy(Value& d, const Value& s, const CloneContext& ctx);
};

/// A reference field is written as the file id of the object (or null); a component reference
/// takes the first component of the field's type on that object.
template <class T>
struct FieldTraits<Ref<T>> {
    static void Read(const Json& j, Ref<T>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_number_integer()) return ctx.Error("expected an object id or null");
        const int64_t id = j.get<int64_t>();
        LoadContext* c = &ctx;
        ctx.Defer([&v, id, c] {
            GameObject* go = c->ResolveObject(id);
            if (!go) return c->Error("no object with id " + std::to_string(id));
            T* target = internal::FromObject<T>(go);
            if constexpr (!std::is_same_v<T, GameObject>)
                if (!target) return internal::ReportMissingComponent(*c, id, T::TypeName);
            v = target;
        });
    }
    static void Copy(Ref<T>& d, const Ref<T>& s, const CloneContext& ctx) { d = ctx.Remap(s.Get()); }
};

/// An asset field is written as the asset's path in the content folder (or null).
template <class T>
struct FieldTraits<std::shared_ptr<T>> {
    static void Read(const Json& j, std::shared_ptr<T>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) return ctx.Error("expected an asset path or null");
        v = ctx.assets().template Load<T>(j.get<std::string>());
        if (!v) ctx.Error("the asset " + j.get<std::string>() + " cannot be used");
    }
    static void Copy(std::shared_ptr<T>& d, const std::shared_ptr<T>& s, const CloneContext&) { d = s; }
};

/// Plain records (types with a static Reflect and no Component base).
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_class_v<T> && !std::is_base_of_v<Object, T> &&
                                       requires { T::Reflect; T::TypeName; }>> {
    static void Read(const Json& j, T& v, LoadContext& ctx);
    static void Copy(T& d, const T& s, const CloneContext& ctx);
};

// ---- TypeBuilder -----------------------------------------------------------------------------

template <class C>
C* TypeBuilder::Cast(void* p) {
    if constexpr (std::is_base_of_v<Component, C>) return static_cast<C*>(static_cast<Component*>(p));
    else return static_cast<C*>(p);
}
template <class C>
const C* TypeBuilder::Cast(const void* p) {
    if constexpr (std::is_base_of_v<Component, C>) return static_cast<const C*>(static_cast<const Component*>(p));
    else return static_cast<const C*>(p);
}

template <class C, class F>
TypeBuilder& TypeBuilder::Field(const char* name, F C::*member) {
    FieldInfo f;
    f.name = name;
    f.read = [member](void* o, const Json& j, LoadContext& ctx) { FieldTraits<F>::Read(j, Cast<C>(o)->*member, ctx); };
    f.copy = [member](void* d, const void* s, CloneContext& ctx) {
        FieldTraits<F>::Copy(Cast<C>(d)->*member, Cast<C>(s)->*member, ctx);
    };
    info_.fields.push_back(std::move(f));
    return *this;
}

namespace internal {
template <class A>
struct ArgTraits {
    using Stored = std::decay_t<A>;
    static constexpr ValueType type = ValueTypeOf<Stored>();
    static Stored From(const Value& v) { return std::get<Stored>(v); }
};
template <class O>
struct ArgTraits<O*> {
    static constexpr ValueType type = ValueType::Object;
    static O* From(const Value& v) { return dynamic_cast<O*>(std::get<Ref<Object>>(v).Get()); }
};
}  // namespace internal

template <class C, class R, class... Args>
TypeBuilder& TypeBuilder::Method(const char* name, R (C::*method)(Args...)) {
    static_assert(sizeof...(Args) <= 1, "methods called by name take one argument or none");
    static_assert(std::is_void_v<R> || std::is_same_v<R, Coroutine>, "methods called by name return void or Coroutine");
    MethodInfo m;
    m.name = name;
    if constexpr (sizeof...(Args) == 0) {
        m.argument = ValueType::None;
        m.invoke = [method](Component& self, const Value&) {
            C& c = static_cast<C&>(self);
            if constexpr (std::is_void_v<R>) (c.*method)();
            else internal::StartCoroutineOn(self, (c.*method)());
        };
    } else {
        using A = std::tuple_element_t<0, std::tuple<Args...>>;
        m.argument = internal::ArgTraits<A>::type;
        m.invoke = [method](Component& self, const Value& arg) {
            C& c = static_cast<C&>(self);
            if constexpr (std::is_void_v<R>) (c.*method)(internal::ArgTraits<A>::From(arg));
            else internal::StartCoroutineOn(self, (c.*method)(internal::ArgTraits<A>::From(arg)));
        };
    }
    info_.methods.push_back(std::move(m));
    return *this;
}

template <class T>
void FieldTraits<T, std::enable_if_t<std::is_class_v<T> && !std::is_base_of_v<Object, T> &&
                                     requires { T::Reflect; T::TypeName; }>>::Read(const Json& j, T& v,
                                                                                    LoadContext& ctx) {
    if (!j.is_object()) return ctx.Error(std::string("expected a ") + T::TypeName + " record");
    const TypeInfo& info = TypeOf<T>();
    for (const auto& [key, value] : j.items()) {
        if (const FieldInfo* f = info.FindField(key)) f->read(&v, value, ctx);
        else ctx.Error(std::string("unknown field ") + key + " of " + T::TypeName);
    }
}

template <class T>
void FieldTraits<T, std::enable_if_t<std::is_class_v<T> && !std::is_base_of_v<Object, T> &&
                                     requires { T::Reflect; T::TypeName; }>>::Copy(T& d, const T& s,
                                                                                    const CloneContext& ctx) {
    for (const FieldInfo& f : TypeOf<T>().fields) f.copy(&d, &s, const_cast<CloneContext&>(ctx));
}

}  // namespace engine

