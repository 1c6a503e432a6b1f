#pragma once
#include <cstddef>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>

#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

// Registration of managed classes described by C++ structs:
//
//   Vaxo::Class<Transform, Component>("QuorlEngine.dll", "QuorlEngine", "Transform")
//       .Field<&Transform::m_CachedPtr>("m_CachedPtr")
//       .Method<&Transform::GetChild>("GetChild")
//       .Virtual<&Transform::ToString>("ToString");
//
// The order of the calls is the declaration order: fields are stored and serialized in it.
namespace Vaxo
{
namespace Detail
{
template<class T, class F>
int32_t MemberOffset(F T::*member)
{
    alignas(T) static unsigned char storage[sizeof(T)];
    const T* object = reinterpret_cast<const T*>(storage);
    return static_cast<int32_t>(reinterpret_cast<const unsigned char*>(&(object->*member)) - storage);
}

template<class A>
A ArgumentFrom(void* address)
{
    if constexpr (IsManagedReference<A>)
        return reinterpret_cast<A>(address);
    else if constexpr (std::is_reference_v<A>)
        return *static_cast<std::remove_reference_t<A>*>(address);
    else
        return *static_cast<A*>(address);
}

template<class R>
VObject* BoxResult(R value)
{
    if constexpr (IsManagedReference<R>)
        return reinterpret_cast<VObject*>(value);
    else
        return Box(ClassOfType<R>(), &value);
}

template<class R, class... A>
struct Signature
{
    using Thunk = R (*)(VObject*, A...);

    static VObject* Invoke(const VMethod* method, VObject* self, void** args)
    {
        return InvokeIndexed(method, self, args, std::index_sequence_for<A...> {});
    }

    template<size_t... I>
    static VObject* InvokeIndexed(const VMethod* method, VObject* self, void** args, std::index_sequence<I...>)
    {
        Thunk thunk = reinterpret_cast<Thunk>(method->thunk);
        if constexpr (std::is_void_v<R>)
        {
            thunk(self, ArgumentFrom<A>(args[I])...);
            return nullptr;
        }
        else
            return BoxResult<R>(thunk(self, ArgumentFrom<A>(args[I])...));
    }

    static void Describe(VMethod* method)
    {
        method->returnType = &TypeOf<R>;
        method->params = { VParam { &TypeOf<A> }... };
        method->invoker = &Invoke;
    }
};

template<auto F>
struct MethodTraits;

template<class T, class R, class... A, R (T::*F)(A...)>
struct MethodTraits<F> : Signature<R, A...>
{
    static constexpr bool kStatic = false;
    static R Thunk(VObject* self, A... args) { return (static_cast<T*>(self)->*F)(args...); }
};

template<class R, class... A, R (*F)(A...)>
struct MethodTraits<F> : Signature<R, A...>
{
    static constexpr bool kStatic = true;
    static R Thunk(VObject*, A... args) { return F(args...); }
};

template<class Sig>
struct AbstractTraits;

template<class R, class... A>
struct AbstractTraits<R(A...)> : Signature<R, A...>
{
};

VMethod* AddMethod(VClass* klass, const char* name, uint32_t flags);
// Gives a virtual method its slot: the slot of the inherited method of the same name and
// parameter count, or a new one.
void PlaceInMethodTable(VClass* klass, VMethod* method);
VField* AddField(VClass* klass, const char* name, VTypeResolver type, uint32_t flags, int32_t offset, void* staticAddress);
void MarkValueType(VClass* klass, VTypeKind kind);
void NestClass(VClass* inner, VClass* outer);
}

template<class T>
class ClassBuilder
{
public:
    // A class bound to T is what T stands for in signatures and fields; several classes may share
    // one layout (exception classes, delegate types), and only one of them is bound.
    explicit ClassBuilder(VClass* klass, bool bindToType = true) : m_Class(klass)
    {
        if constexpr (requires { VClassOf<T>::klass; })
            if (bindToType)
                VClassOf<T>::klass = klass;
    }

    VClass* Get() const { return m_Class; }

    template<auto Member>
    ClassBuilder& Field(const char* name, uint32_t flags = kVFieldAttrPublic)
    {
        using FieldType = std::remove_reference_t<decltype(std::declval<T&>().*Member)>;
        int32_t offset = Detail::MemberOffset(Member) + (m_Class->isValueType ? static_cast<int32_t>(kVObjectHeaderSize) : 0);
        Detail::AddField(m_Class, name, &TypeOf<FieldType>, flags & ~kVFieldAttrStatic, offset, nullptr);
        return *this;
    }

    template<auto Address>
    ClassBuilder& StaticField(const char* name, uint32_t flags = kVFieldAttrPublic)
    {
        using FieldType = std::remove_pointer_t<decltype(Address)>;
        Detail::AddField(m_Class, name, &TypeOf<FieldType>, flags | kVFieldAttrStatic, -1, Address);
        return *this;
    }

    template<auto F>
    ClassBuilder& Method(const char* name)
    {
        AddDescribed<F>(name, 0);
        return *this;
    }

    template<auto F>
    ClassBuilder& Virtual(const char* name)
    {
        Detail::PlaceInMethodTable(m_Class, AddDescribed<F>(name, kVMethodVirtual));
        return *this;
    }

    // A virtual method without a body (interfaces and abstract classes).
    template<class Sig>
    ClassBuilder& Abstract(const char* name)
    {
        VMethod* method = Detail::AddMethod(m_Class, name, kVMethodVirtual | kVMethodAbstract);
        Detail::AbstractTraits<Sig>::Describe(method);
        Detail::PlaceInMethodTable(m_Class, method);
        return *this;
    }

    template<class I>
    ClassBuilder& Implements()
    {
        m_Class->interfaces.push_back(VClassOf<I>::Get());
        return *this;
    }

    template<class Outer>
    ClassBuilder& NestedIn()
    {
        Detail::NestClass(m_Class, VClassOf<Outer>::Get());
        return *this;
    }

    ClassBuilder& Flags(uint32_t flags)
    {
        m_Class->flags = flags;
        return *this;
    }

    ClassBuilder& Attribute(VClass* attributeClass)
    {
        m_Class->attributes.push_back(attributeClass);
        return *this;
    }

    // The attribute goes to the member declared last.
    ClassBuilder& FieldAttribute(VClass* attributeClass)
    {
        m_Class->fields.back()->attributes.push_back(attributeClass);
        return *this;
    }

    ClassBuilder& MethodAttribute(VClass* attributeClass)
    {
        m_Class->methods.back()->attributes.push_back(attributeClass);
        return *this;
    }

    ClassBuilder& ClassConstructor(void (*constructor)())
    {
        m_Class->classConstructor = constructor;
        return *this;
    }

    // Managed structs hold no references unless they say so; classes are always scanned.
    ClassBuilder& HoldsNoReferences()
    {
        m_Class->holdsNoReferences = true;
        return *this;
    }

private:
    template<auto F>
    VMethod* AddDescribed(const char* name, uint32_t flags)
    {
        using Traits = Detail::MethodTraits<F>;
        VMethod* method = Detail::AddMethod(m_Class, name, flags | (Traits::kStatic ? uint32_t(kVMethodStatic) : 0u));
        Traits::Describe(method);
        method->thunk = reinterpret_cast<void*>(&Traits::Thunk);
        return method;
    }

    VClass* m_Class;
};

// A reference class: T derives from Base (VObject at the root).
template<class T, class Base = VObject>
ClassBuilder<T> Class(const char* image, const char* nameSpace, const char* name)
{
    static_assert(std::is_base_of_v<VObject, T> && !std::is_polymorphic_v<T>, "managed classes derive from VObject and have no C++ virtuals");
    return ClassBuilder<T>(NewClass(image, nameSpace, name, VClassOf<Base>::Get(), static_cast<int32_t>(sizeof(T))));
}

// A class that shares the layout T with its parent class, such as an exception or delegate type.
template<class T>
ClassBuilder<T> DerivedClass(VClass* parent, const char* image, const char* nameSpace, const char* name)
{
    return ClassBuilder<T>(NewClass(image, nameSpace, name, parent, static_cast<int32_t>(sizeof(T))), false);
}

// The root class System.Object.
inline ClassBuilder<VObject> RootClass(const char* image, const char* nameSpace, const char* name)
{
    return ClassBuilder<VObject>(NewClass(image, nameSpace, name, nullptr, static_cast<int32_t>(sizeof(VObject))));
}

// A value type: T is the plain value; boxed, it follows a header.
template<class T>
ClassBuilder<T> ValueType(const char* image, const char* nameSpace, const char* name, VTypeKind kind = kVTypeValueType)
{
    static_assert(std::is_trivially_copyable_v<T>, "value types are plain structs");
    VClass* klass = NewClass(image, nameSpace, name, FindClassInCoreLibrary("System", "ValueType"), static_cast<int32_t>(kVObjectHeaderSize + sizeof(T)));
    Detail::MarkValueType(klass, kind);
    return ClassBuilder<T>(klass);
}

// An enum: T is a C++ enum; its values are stored as its underlying integer type.
template<class T>
ClassBuilder<T> Enum(const char* image, const char* nameSpace, const char* name)
{
    static_assert(std::is_enum_v<T>, "managed enums are C++ enums");
    VClass* klass = NewClass(image, nameSpace, name, FindClassInCoreLibrary("System", "Enum"), static_cast<int32_t>(kVObjectHeaderSize + sizeof(T)));
    Detail::MarkValueType(klass, kVTypeValueType);
    klass->isEnum = true;
    klass->elementClass = ClassOfType<std::underlying_type_t<T>>();
    klass->holdsNoReferences = true;
    return ClassBuilder<T>(klass);
}

// An interface: T is a tag type that has no instances.
template<class T>
ClassBuilder<T> Interface(const char* image, const char* nameSpace, const char* name)
{
    VClass* klass = NewClass(image, nameSpace, name, nullptr, 0);
    klass->isInterface = true;
    klass->flags = kVTypeAttrPublic | kVTypeAttrInterface | kVTypeAttrAbstract;
    return ClassBuilder<T>(klass);
}
}
