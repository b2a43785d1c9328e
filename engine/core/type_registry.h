#pragma once
// Binding by name. Every component class (engine components and game scripts alike) registers
// its name, its public fields and its operations through a ClassBuilder; scene files, buttons,
// animation events, delayed calls and the headless runner reach them by those names.
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/scene_error.h"
#include "engine/core/scene_needs.h"
#include "engine/core/value.h"

namespace engine {

class Component;

struct FieldType {
    ValueType element = ValueType::None;
    bool list = false;
};

struct FieldInfo {
    std::string name;
    FieldType type;
    bool readOnly = false;
    std::function<Value(const Component&)> get;
    std::function<void(Component&, const Value&)> set;
};

// Operations take nothing or one argument; the call signature is uniform so that delayed and
// queued calls can store the name and the argument as plain data.
using OpArgs = std::span<const Value>;

struct OpInfo {
    std::string name;
    ValueType argument = ValueType::None;
    std::function<void(Component&, OpArgs)> call;
    // Whether this operation is bound to the member function pointed at (a pointer to a member
    // function pointer of the given type); lets a call made in C++ be logged by its bound name.
    std::function<bool(const std::type_info&, const void*)> bindsMember;
};

struct ClassInfo {
    std::string name;
    // Short family name the runner uses ("collider", "body", "agent", ...); the class name for
    // scripts.
    std::string kind;
    bool isScript = false;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::map<std::string, OpInfo, std::less<>> ops;
    // What the scene must give each object that carries the class (see scene_needs.h).
    std::vector<SceneNeed> needs;

    const FieldInfo* field(std::string_view fieldName) const;
    const OpInfo* op(std::string_view opName) const;
    // The operation bound to `member`, or null when the class binds no name to it.
    template <class M>
    const OpInfo* opBoundTo(M member) const {
        for (const auto& entry : ops) {
            const OpInfo& o = entry.second;
            if (o.bindsMember && o.bindsMember(typeid(M), &member)) return &o;
        }
        return nullptr;
    }

    // Whether the class is `base` or derives from it. `probe` answers the first time a type is
    // asked about and the answer is kept, so finding components by a base class is a lookup
    // rather than a cast per component per call.
    template <class Probe>
    bool isA(const std::type_info& base, Probe&& probe) const {
        for (const auto& [known, answer] : ancestry_) {
            if (known == &base) return answer;
        }
        const bool answer = probe();
        ancestry_.emplace_back(&base, answer);
        return answer;
    }

  private:
    mutable std::vector<std::pair<const std::type_info*, bool>> ancestry_;
};

namespace detail {

template <class T>
struct FieldTraits;
template <>
struct FieldTraits<bool> {
    static constexpr ValueType type = ValueType::Bool;
    static bool from(const Value& v) { return toBool(v); }
};
template <>
struct FieldTraits<int> {
    static constexpr ValueType type = ValueType::Int;
    static int from(const Value& v) { return toInt(v); }
};
template <>
struct FieldTraits<float> {
    static constexpr ValueType type = ValueType::Float;
    static float from(const Value& v) { return toFloat(v); }
};
template <>
struct FieldTraits<std::string> {
    static constexpr ValueType type = ValueType::String;
    static std::string from(const Value& v) { return toString(v); }
};
template <>
struct FieldTraits<Vec3> {
    static constexpr ValueType type = ValueType::Vector;
    static Vec3 from(const Value& v) { return toVector(v); }
};
template <>
struct FieldTraits<Colour> {
    static constexpr ValueType type = ValueType::Rgba;
    static Colour from(const Value& v) { return toColour(v); }
};
template <>
struct FieldTraits<ObjectRef> {
    static constexpr ValueType type = ValueType::Object;
    static ObjectRef from(const Value& v) { return toObject(v); }
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using element = T;
};

template <class M>
FieldType fieldTypeOf() {
    if constexpr (IsVector<M>::value && !std::is_same_v<M, std::string>) {
        return {FieldTraits<typename IsVector<M>::element>::type, true};
    } else {
        return {FieldTraits<M>::type, false};
    }
}

template <class M>
Value toValue(const M& m) {
    if constexpr (IsVector<M>::value) {
        ValueList list;
        list.reserve(m.size());
        for (const auto& e : m) list.emplace_back(static_cast<typename IsVector<M>::element>(e));
        return list;
    } else {
        return Value(m);
    }
}

template <class M>
M fromValue(const Value& v) {
    if constexpr (IsVector<M>::value) {
        using E = typename IsVector<M>::element;
        const auto* list = std::get_if<ValueList>(&v);
        if (!list) throw SceneError("expected a list");
        M out;
        out.reserve(list->size());
        for (const auto& e : *list) out.push_back(FieldTraits<E>::from(e));
        return out;
    } else {
        return FieldTraits<M>::from(v);
    }
}

template <class A>
struct ArgTraits {
    using Plain = std::remove_cvref_t<A>;
    static constexpr ValueType type = FieldTraits<Plain>::type;
    static Plain from(const Value& v) { return FieldTraits<Plain>::from(v); }
};
template <>
struct ArgTraits<SceneObject*> {
    static constexpr ValueType type = ValueType::Object;
    static SceneObject* from(const Value& v) { return toObject(v).get(); }
};

}  // namespace detail

template <class T>
class ClassBuilder {
  public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    // Takes over the fields and operations a base class registers.
    template <class B>
    requires std::is_base_of_v<B, T> ClassBuilder& inherit() {
        ClassBuilder<B> base(info_);
        B::reflect(base);
        return *this;
    }

    ClassBuilder& kind(std::string kindName) {
        info_.kind = std::move(kindName);
        return *this;
    }

    // A public field bound to a data member (of T or of one of its bases).
    template <class M, class B>
    requires std::is_base_of_v<B, T> ClassBuilder& field(std::string name, M B::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = detail::fieldTypeOf<M>();
        f.get = [member](const Component& c) {
            return detail::toValue<M>(static_cast<const T&>(c).*member);
        };
        f.set = [member](Component& c, const Value& v) {
            static_cast<T&>(c).*member = detail::fromValue<M>(v);
        };
        addField(std::move(f));
        return *this;
    }

    // A field read and written through member functions (for components with side effects).
    template <class M, class B, class G>
    requires std::is_base_of_v<B, T> ClassBuilder& property(std::string name,
                                                            G (B::*getter)() const,
                                                            void (B::*setter)(M)) {
        using Plain = std::remove_cvref_t<M>;
        FieldInfo f;
        f.name = std::move(name);
        f.type = detail::fieldTypeOf<Plain>();
        f.get = [getter](const Component& c) {
            return detail::toValue<Plain>((static_cast<const T&>(c).*getter)());
        };
        f.set = [setter](Component& c, const Value& v) {
            (static_cast<T&>(c).*setter)(detail::fromValue<Plain>(v));
        };
        addField(std::move(f));
        return *this;
    }

    // A read-only field the runner can inspect ("playing", "velocity").
    template <class B, class G>
    requires std::is_base_of_v<B, T> ClassBuilder& readOnly(std::string name,
                                                            G (B::*getter)() const) {
        using Plain = std::remove_cvref_t<G>;
        FieldInfo f;
        f.name = std::move(name);
        f.type = detail::fieldTypeOf<Plain>();
        f.readOnly = true;
        f.get = [getter](const Component& c) {
            return detail::toValue<Plain>((static_cast<const T&>(c).*getter)());
        };
        f.set = [n = f.name](Component&, const Value&) {
            throw SceneError("field " + n + " is read-only");
        };
        addField(std::move(f));
        return *this;
    }

    template <class B>
    requires std::is_base_of_v<B, T> ClassBuilder& op(std::string name, void (B::*fn)()) {
        OpInfo o;
        o.name = name;
        o.call = [fn](Component& c, OpArgs) { (static_cast<T&>(c).*fn)(); };
        o.bindsMember = memberMatcher(fn);
        info_.ops[std::move(name)] = std::move(o);
        return *this;
    }

    template <class B, class A>
    requires std::is_base_of_v<B, T> ClassBuilder& op(std::string name, void (B::*fn)(A)) {
        OpInfo o;
        o.name = name;
        o.argument = detail::ArgTraits<A>::type;
        o.call = [fn, n = name](Component& c, OpArgs args) {
            if (args.empty()) throw SceneError("operation " + n + " needs an argument");
            (static_cast<T&>(c).*fn)(detail::ArgTraits<A>::from(args.front()));
        };
        o.bindsMember = memberMatcher(fn);
        info_.ops[std::move(name)] = std::move(o);
        return *this;
    }

    // Declares what the class needs of the scene; see scene_needs.h.
    NeedBuilder needs() { return NeedBuilder(info_.needs); }

  private:
    template <class F>
    static std::function<bool(const std::type_info&, const void*)> memberMatcher(F fn) {
        return [fn](const std::type_info& type, const void* member) {
            return type == typeid(F) && *static_cast<const F*>(member) == fn;
        };
    }

    void addField(FieldInfo f) {
        for (auto& existing : info_.fields) {
            if (existing.name == f.name) {
                existing = std::move(f);
                return;
            }
        }
        info_.fields.push_back(std::move(f));
    }

    ClassInfo& info_;
};

class TypeRegistry {
  public:
    // Registers T under `name`; T::reflect(ClassBuilder<T>&) is called when T has one.
    template <class T>
    ClassInfo& add(const std::string& name, const std::string& kind = {}) {
        auto info = std::make_unique<ClassInfo>();
        info->name = name;
        info->kind = kind.empty() ? name : kind;
        info->isScript = isScriptType<T>();
        info->type = typeid(T);
        if constexpr (!std::is_abstract_v<T>) {
            info->create = [] { return std::unique_ptr<Component>(new T()); };
        }
        ClassBuilder<T> builder(*info);
        if constexpr (requires { T::reflect(builder); }) T::reflect(builder);
        return insert(std::move(info));
    }

    const ClassInfo* find(std::string_view name) const;
    const ClassInfo* find(std::type_index type) const;
    std::vector<const ClassInfo*> all() const;

  private:
    template <class T>
    static constexpr bool isScriptType();
    ClassInfo& insert(std::unique_ptr<ClassInfo> info);

    // Names hash for look-ups, which scripts make every frame; the map keeps them in order.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> byName_;
    std::unordered_map<std::string, ClassInfo*, NameHash, std::equal_to<>> lookup_;
    std::unordered_map<std::type_index, ClassInfo*> byType_;
};

}  // namespace engine

#include "engine/core/script.h"

template <class T>
constexpr bool engine::TypeRegistry::isScriptType() {
    return std::is_base_of_v<engine::Script, T>;
}
