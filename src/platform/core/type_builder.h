/*
 * Turns member pointers fixed at compile time into type-erased records in a TypeInfo. Field,
 * State, Property and Op each append one record and return the builder for chaining, while
 * FieldTraits moves values between a C++ type and Value, calling itself for list items. Failed
 * field writes come back as text, empty on success; a wrong operation argument throws instead. The
 * stored functions cast a void* back to T without a check, so callers must pass the address of a
 * T.
 */
#pragma once
// TypeBuilder<T>: the declarative list a type gives of its fields and
// operations, as member pointers:
//   t.Field<&Timer::timeLeft>("timeLeft").State<&Timer::stop>("stop").Op<&Timer::startTimer>("startTimer");
// Field types convert to and from Value through FieldTraits.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/type_info.h"

#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace patrol {

class TypeRegistry;
class GameObject;
// The registry's record of a type (defined with the registry).
template <class T> TypeInfo* RegistryRecordOf();
std::string DemangledName(const std::type_info& t);

// Has no body, so registering a field of an unsupported type fails to compile.
template <class F, class = void> struct FieldTraits; // specialised below for every field type content may set

template <> struct FieldTraits<bool> {
    static constexpr ValueKind kind = ValueKind::Bool;
    static Value To(bool v) { return v; }
    static std::string From(bool& f, const Value& v)
    {
        // The comma assigns first and then returns the empty string that means success; on failure
        // the field keeps its value.
        if (auto b = v.get<bool>()) return f = *b, "";
        return "expects a bool";
    }
};

template <> struct FieldTraits<int> {
    static constexpr ValueKind kind = ValueKind::Int;
    static Value To(int v) { return v; }
    static std::string From(int& f, const Value& v);
};

template <> struct FieldTraits<float> {
    static constexpr ValueKind kind = ValueKind::Float;
    static Value To(float v) { return v; }
    static std::string From(float& f, const Value& v);
};

template <> struct FieldTraits<std::string> {
    static constexpr ValueKind kind = ValueKind::String;
    static Value To(const std::string& v) { return v; }
    static std::string From(std::string& f, const Value& v)
    {
        if (auto s = v.get<std::string>()) return f = *s, "";
        return "expects a string";
    }
};

template <> struct FieldTraits<Vec3> {
    static constexpr ValueKind kind = ValueKind::Vec3;
    static Value To(Vec3 v) { return v; }
    static std::string From(Vec3& f, const Value& v)
    {
        if (auto x = v.get<Vec3>()) return f = *x, "";
        return "expects a vector [x,y,z]";
    }
};

template <> struct FieldTraits<Color> {
    static constexpr ValueKind kind = ValueKind::Color;
    static Value To(Color v) { return v; }
    static std::string From(Color& f, const Value& v)
    {
        if (auto x = v.get<Color>()) return f = *x, "";
        return "expects a colour [r,g,b,a]";
    }
};

template <> struct FieldTraits<AnimationCurve> {
    static constexpr ValueKind kind = ValueKind::Curve;
    static Value To(const AnimationCurve& v) { return v; }
    static std::string From(AnimationCurve& f, const Value& v)
    {
        if (auto x = v.get<AnimationCurve>()) return f = *x, "";
        return "expects a curve [[time,value,inTangent,outTangent],...]";
    }
};

const EnumInfo* FindEnumInfo(const std::type_info& t);

template <class E> struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr ValueKind kind = ValueKind::Enum;
    static Value To(E v)
    {
        // Writes the registered name, or the bare number when the enum or this value has none.
        const EnumInfo* info = FindEnumInfo(typeid(E));
        if (info != nullptr)
            if (const std::string* n = info->NameOf(static_cast<int>(v))) return *n;
        return static_cast<int>(v);
    }
    static std::string From(E& f, const Value& v)
    {
        const EnumInfo* info = FindEnumInfo(typeid(E));
        // A name that is not found ends in the error below unless the value also reads as an int;
        // an int is stored as it is, without being matched against the names.
        if (auto s = v.get<std::string>(); s && info)
            if (const int* x = info->ValueOf(*s)) return f = static_cast<E>(*x), "";
        if (auto i = v.get<int>()) return f = static_cast<E>(*i), "";
        return "expects one of the names of " + (info ? info->name : std::string("its enum"));
    }
};

// Resolves what content gave for a reference field: an object or component.
// A GameObject given where a component is expected means its first component
// of that type, and the other way round its object.
Object* CoerceReference(Object* given, const TypeInfo* wanted);

template <class T> const TypeInfo* RefTypeOf();

template <class T> struct FieldTraits<Ref<T>> {
    static constexpr ValueKind kind = ValueKind::Object;
    static Value To(const Ref<T>& r) { return static_cast<Object*>(r.get()); }
    static std::string From(Ref<T>& f, const Value& v)
    {
        // An empty value and a null object both clear the reference and count as success.
        if (v.empty()) return f = nullptr, "";
        auto o = v.get<Object*>();
        if (o == nullptr) return "expects a reference";
        if (*o == nullptr) return f = nullptr, "";
        Object* c = CoerceReference(*o, RefTypeOf<T>());
        // Null from CoerceReference stays null through the cast, so no match and a wrong type
        // share one error, and f keeps its old target.
        T* t = dynamic_cast<T*>(c);
        if (t == nullptr) return "expects a reference to " + DemangledName(typeid(T));
        f = t;
        return "";
    }
};

template <class E> struct FieldTraits<std::vector<E>> {
    static constexpr ValueKind kind = ValueKind::List;
    static Value To(const std::vector<E>& list)
    {
        ValueList out;
        out.reserve(list.size());
        for (const E& e : list) out.push_back(FieldTraits<E>::To(e));
        return out;
    }
    static std::string From(std::vector<E>& f, const Value& v)
    {
        auto list = v.get<ValueList>();
        if (list == nullptr) return "expects a list";
        // Filled aside and moved in only when all items convert, so one bad item leaves the field
        // as it was. A bad third string gives "item 2 expects a string".
        std::vector<E> out(list->size());
        for (size_t i = 0; i < list->size(); ++i) {
            std::string err = FieldTraits<E>::From(out[i], (*list)[i]);
            if (!err.empty()) return "item " + std::to_string(i) + " " + err;
        }
        f = std::move(out);
        return "";
    }
};

namespace detail {

template <class M> struct MemberOf;
template <class C, class F> struct MemberOf<F C::*> {
    using Class = C;
    using Type = F;
};

// Describes F for readers of the record: a vector of references to Timer gets kind List, element
// Object and the type record of Timer as refType.
template <class F> void FillKinds(FieldInfo& info)
{
    info.kind = FieldTraits<F>::kind;
    // Kept from registration on, whereas FieldTraits looks the enum up again at each conversion.
    if constexpr (std::is_enum_v<F>) info.enumInfo = FindEnumInfo(typeid(F));
    // std::string has a value_type too and would otherwise pass for a list.
    if constexpr (requires { typename F::value_type; } && !std::is_same_v<F, std::string>) {
        using E = typename F::value_type;
        info.element = FieldTraits<E>::kind;
        // A get() marks the item as a reference; its return type, less the pointer, names the
        // target type. decltype runs nothing.
        if constexpr (requires(E e) { e.get(); })
            info.refType = RefTypeOf<std::remove_pointer_t<decltype(E().get())>>();
    }
    if constexpr (requires(F f) { f.get(); } && !std::is_same_v<F, std::string>)
        info.refType = RefTypeOf<std::remove_pointer_t<decltype(F().get())>>();
}

// Takes a method's type apart. Arguments are decayed, so a const std::string& parameter is stored
// as std::string.
template <class T> struct OpSig;
template <class C, class R, class... A> struct OpSig<R (C::*)(A...)> {
    using Result = R;
    using Args = std::tuple<std::decay_t<A>...>;
    static constexpr size_t arity = sizeof...(A);
};
template <class C, class R, class... A> struct OpSig<R (C::*)(A...) const> : OpSig<R (C::*)(A...)> {
};

// Reads an operation's argument into out, which is left untouched on false. A float argument also
// takes an int, so 3 arrives as 3.0f.
template <class A> bool ArgFrom(const Value& v, A& out)
{
    if constexpr (std::is_same_v<A, float>) {
        if (auto f = v.get<float>()) return out = *f, true;
        if (auto i = v.get<int>()) return out = static_cast<float>(*i), true;
        return false;
    } else if constexpr (std::is_same_v<A, int>) {
        if (auto i = v.get<int>()) return out = *i, true;
        return false;
    } else {
        if (auto x = v.get<A>()) return out = *x, true;
        return false;
    }
}

} // namespace detail

template <class T> class TypeBuilder {
public:
    // Keeps a reference, so the TypeInfo must outlive the builder; the stored functions hold none
    // to the builder itself.
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // An editor-set field, readable and writable by content and the driver.
    template <auto M> TypeBuilder& Field(std::string name)
    {
        AddField<M>(std::move(name), false);
        return *this;
    }
    // Run-time state the game's rules name: readable, not writable.
    template <auto M> TypeBuilder& State(std::string name)
    {
        AddField<M>(std::move(name), true);
        return *this;
    }
    // A field with its own accessors (for values behind functions).
    template <class F> TypeBuilder& Property(std::string name, F (*get)(const T&), void (*set)(T&, F))
    {
        FieldInfo f;
        f.name = std::move(name);
        detail::FillKinds<std::decay_t<F>>(f);
        // The accessors are captured by value, so the record works after the builder is gone.
        f.get = [get](const void* o) {
            return FieldTraits<std::decay_t<F>>::To(get(*static_cast<const T*>(o)));
        };
        if (set == nullptr) {
            f.readOnly = true;
        } else {
            f.set = [set](void* o, const Value& v) {
                // Converted into a temporary first, so set never sees a value that failed to
                // convert.
                std::decay_t<F> tmp{};
                std::string err = FieldTraits<std::decay_t<F>>::From(tmp, v);
                if (err.empty()) set(*static_cast<T*>(o), tmp);
                return err;
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <auto M> TypeBuilder& Op(std::string name)
    {
        using Sig = detail::OpSig<decltype(M)>;
        using R = typename Sig::Result;
        static_assert(Sig::arity <= 1, "operations take no argument or one");
        OpInfo op;
        op.name = std::move(name);
        // A Routine is started, not returned, so it counts as no value.
        op.returnsValue = !std::is_void_v<R> && !std::is_same_v<R, Routine>;
        if constexpr (Sig::arity == 1) {
            using A = std::tuple_element_t<0, typename Sig::Args>;
            static_assert(std::is_same_v<A, bool> || std::is_same_v<A, int> || std::is_same_v<A, float> ||
                              std::is_same_v<A, std::string>,
                          "an operation's argument is a bool, int, float or string");
            op.arg = FieldTraits<A>::kind;
            op.call = [](void* o, const Value& v) -> Value {
                A a{};
                // Checked before the method runs, so a bad argument has no effect on the object.
                if (!detail::ArgFrom(v, a))
                    throw std::invalid_argument(std::string("expects ") +
                                                ValueKindName(FieldTraits<A>::kind));
                return Call<R>(o, [&](T& t) { return (t.*M)(a); });
            };
        } else {
            op.call = [](void* o, const Value&) -> Value {
                return Call<R>(o, [](T& t) { return (t.*M)(); });
            };
            // A plain method pointer is kept too where one fits: a Behaviour's non-const method
            // without argument or result. Const methods fail the conversion test. The inner cast
            // first makes a method inherited from a base into one of T; the outer one turns it
            // into a Behaviour method, so it may only be called on an object that is a T.
            if constexpr (std::is_base_of_v<Behaviour, T> && std::is_void_v<R> &&
                          std::is_convertible_v<decltype(M), void (T::*)()>)
                op.method = static_cast<void (Behaviour::*)()>(static_cast<void (T::*)()>(M));
        }
        info_.ops.push_back(std::move(op));
        return *this;
    }

    // Inherits the fields and operations registered for a base type.
    template <class B> TypeBuilder& Base()
    {
        static_assert(std::is_base_of_v<B, T>);
        // Links to the base's record and copies nothing, so lookups have to follow base.
        info_.base = RegistryRecordOf<B>();
        return *this;
    }

private:
    // Brings the three kinds of result to one Value: void and routines give a default one,
    // anything else goes through FieldTraits.
    template <class R, class Fn> static Value Call(void* o, Fn&& fn)
    {
        T& t = *static_cast<T*>(o);
        if constexpr (std::is_void_v<R>) {
            fn(t);
            return {};
        } else if constexpr (std::is_same_v<R, Routine>) {
            static_assert(std::is_base_of_v<Behaviour, T>, "only behaviours run routines");
            t.StartCoroutine(fn(t));
            return {};
        } else {
            return FieldTraits<std::decay_t<R>>::To(fn(t));
        }
    }

    template <auto M> void AddField(std::string name, bool readOnly)
    {
        FieldInfo f;
        f.name = std::move(name);
        f.readOnly = readOnly;
        // Pointers to data members need an object; any other M is taken as a plain pointer to a
        // static, and the object argument is ignored.
        if constexpr (std::is_member_object_pointer_v<decltype(M)>) {
            using F = typename detail::MemberOf<decltype(M)>::Type;
            detail::FillKinds<F>(f);
            f.get = [](const void* o) { return FieldTraits<F>::To(static_cast<const T*>(o)->*M); };
            // readOnly is known only at run time, so this lambda is compiled for State fields too
            // and their type needs a working From; set is just left empty.
            if (!readOnly)
                f.set = [](void* o, const Value& v) {
                    return FieldTraits<F>::From(static_cast<T*>(o)->*M, v);
                };
        } else {
            // A static variable of a static class of run-wide state.
            using F = std::remove_pointer_t<decltype(M)>;
            detail::FillKinds<F>(f);
            f.get = [](const void*) { return FieldTraits<F>::To(*M); };
            if (!readOnly) f.set = [](void*, const Value& v) { return FieldTraits<F>::From(*M, v); };
        }
        info_.fields.push_back(std::move(f));
    }

    TypeInfo& info_;
};

} // namespace patrol

// Base<B>() and the reference types need the registry itself.
#include "platform/core/type_registry.h"
