#pragma once
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <tuple>
#include <type_traits>
#include <utility>

#include <exception>
#include <new>

#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoMessageNames.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoShadowStack.h"
#include "Platform/Vaxo/VaxoSourcePlace.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

// The declaration of a managed class: one chain of builder calls per class, listing every field
// and method in declaration order (the stored order of script fields: a file format).
//
//   Vaxo::Class<Player, QuorlEngine::Object>("Game.dll", "Game", "Player")
//       .Field<&Player::lives>("lives")
//       .Field<&Player::speed>("speed", kVFieldAttrPrivate).SerializeField().FormerlySerializedAs("m_Speed")
//       .Constructor<&Player::Init>()
//       .Method<&Player::Jump>("Jump")
//       .Virtual<&Player::ScoreBody>("Score")
//       .Override<&Player::ToString>("ToString");
//
// Every class gets ".ctor": the C++ initialisers of T (bases first), then the bodies given with
// Constructor (bases first). Method tables are laid out when the image is finished (FinishImage).
// Every method records the file and line of its declaration, for stack traces. The messages the
// engine calls by name (VaxoMessageNames.h) that T defines itself are declared when the image is
// finished if the chain left them out.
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

// A unique address per declared member: how a typed call finds the method record it declared.
template<auto F>
inline constexpr char kMethodKey = 0;

template<class A>
A ArgumentFrom(void* address)
{
    if constexpr (IsManagedReference<A>)
        return ManagedReferenceFrom<A>(static_cast<VObject*>(address));
    else if constexpr (std::is_reference_v<A>)
        return *static_cast<std::remove_reference_t<A>*>(address);
    else
        return *static_cast<A*>(address);
}

template<class R>
VObject* BoxResult(R value)
{
    if constexpr (IsManagedReference<R>)
        return ObjectOfReference(value);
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

// Raises the managed form of `exception` in a frame of `method`, as if the method's body had.
[[noreturn]] void RaiseFromNativeExceptionIn(const VMethod* method, const std::exception& exception);

// The instance a thunk's `self` stands for: the object itself, or for a value type the value its
// box holds, so a struct's own methods run on that value wherever the box came from (virtual and
// interface calls, reflection, engine callbacks).
template<class T>
T* InstanceOf(VObject* self)
{
    if constexpr (std::is_base_of_v<VObject, T>)
        return static_cast<T*>(self);
    else
        return reinterpret_cast<T*>(reinterpret_cast<unsigned char*>(self) + kVObjectHeaderSize);
}

// A thunk is where native code enters script code: a std::exception leaving the body becomes a
// managed exception there. Forced unwinding is no std::exception and passes.
// A thunk and the record it names in its frame are hidden in the shared object or program that
// declared the method, so the thunk loads the record straight from its own data, not through the
// global offset table; they are a pair that no other module reaches by name.
template<class T, class R, class... A, R (T::*F)(A...)>
struct MethodTraits<F> : Signature<R, A...>
{
    using Class = T;
    static constexpr bool kStatic = false;
    [[gnu::visibility("hidden")]] static inline const VMethod* s_Method = nullptr;   // the record declared from F, for its frame

    // The frame is gone when the handler runs, which raises in one of its own for the same method:
    // so the slot's offset and the exception are never live at once, and one saved register holds
    // either.
    [[gnu::visibility("hidden")]] static R Thunk(VObject* self, A... args)
    {
        try
        {
            ScopedManagedFrame frame(s_Method);
            return (InstanceOf<T>(self)->*F)(args...);
        }
        catch (const std::exception& exception)
        {
            RaiseFromNativeExceptionIn(s_Method, exception);
        }
    }
};

template<class R, class... A, R (*F)(A...)>
struct MethodTraits<F> : Signature<R, A...>
{
    static constexpr bool kStatic = true;
    [[gnu::visibility("hidden")]] static inline const VMethod* s_Method = nullptr;

    [[gnu::visibility("hidden")]] static R Thunk(VObject*, A... args)
    {
        ScopedManagedFrame frame(s_Method);
        // A static method is a use of its class: its static constructor has run before the body.
        EnsureClassConstructed(s_Method->klass);
        try
        {
            return F(args...);
        }
        catch (const std::exception& exception)
        {
            RaiseFromNativeException(exception);
        }
    }
};

// An instance method of C may be declared for T when C is T or a base of it, when C adds members
// (only methods) to T's layout, or, for a value type T, when C is its boxed form.
template<class C, class T>
constexpr bool kMethodOf = std::is_base_of_v<C, T> || (std::is_base_of_v<T, C> && sizeof(C) == sizeof(T))
                        || (!std::is_base_of_v<VObject, T> && std::is_base_of_v<VObject, C>);

// ".ctor": T's initialisers run in the zeroed block, whose header is kept; then the constructor
// bodies of the class and its bases, the root's first.
void RunConstructorBodies(const VClass* klass, VObject* self);

template<class T>
void Construct(VObject* self)
{
    static_assert(std::is_trivially_destructible_v<T>, "managed objects are never destroyed: keep their members trivially destructible");
    VClass* klass = self->klass;
    uintptr_t monitor = self->monitor;
    ::new (static_cast<void*>(self)) T;
    self->klass = klass;
    self->monitor = monitor;
    RunConstructorBodies(VClassOf<T>::Get(), self);
}

template<class Sig>
struct AbstractTraits;

template<class R, class... A>
struct AbstractTraits<R(A...)> : Signature<R, A...>
{
};

VMethod* AddMethod(VClass* klass, const char* name, uint32_t flags, const void* key);
// Records where the method was declared, relative to the source tree.
void SetMethodLocation(VMethod* method, const SourcePlace& where);
void SetClassLocation(VClass* klass, const SourcePlace& where);
bool DeclaresMethodNamed(const VClass* klass, const char* name);

// Whether T has a member `Name` that `&T::Name` cannot name (an overload set): a class deriving
// from T and from a class with its own `Name` then finds the name ambiguous.
#define VAXO_DEFINE_OVERLOAD_PROBE(Name) \
    struct OwnMember##Name \
    { \
        void Name(); \
    }; \
    template<class T> \
    struct Both##Name : T, OwnMember##Name \
    { \
    }; \
    template<class T> \
    constexpr bool kOverloads##Name = !std::is_final_v<T> && !requires { &T::Name; } && !requires { &Both##Name<T>::Name; };
VAXO_SCRIPT_MESSAGE_NAMES(VAXO_DEFINE_OVERLOAD_PROBE)
#undef VAXO_DEFINE_OVERLOAD_PROBE

// The class a member function pointer's type names: the one that defines the member.
template<class M>
struct MemberOwner
{
    using Type = void;
};
template<class C, class R, class... A>
struct MemberOwner<R (C::*)(A...)>
{
    using Type = C;
};
// The method declared from the member whose kMethodKey is `key`; null when none was.
const VMethod* FindMethodByKey(const void* key);
void AddDeclarationFault(VClass* klass, const std::string& fault);
VField* AddField(VClass* klass, const char* name, VTypeResolver type, uint32_t flags, int32_t offset, void* staticAddress);
// Keeps the bytes a static field holds when its class is declared, before any script ran: the
// end of the runtime puts them back (VaxoStaticState.h).
void KeepStaticInitialValue(void* address, size_t size);
void RecordStaticFieldClass(const void* address, VClass* klass);
// The class that declared the static field at `address`; null when none did.
VClass* ClassOfStaticField(const void* address);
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

    // Generic definitions: the number of type parameters ("CyclicList`1" has one).
    ClassBuilder& GenericParameters(int32_t count)
    {
        m_Class->genericParameterCount = count;
        return *this;
    }

    // A field of a generic definition whose type is parameter `index` (`T`) or an array of it
    // (`T[]`); the member's C++ type is the reference it holds in every instance.
    template<auto Member>
    ClassBuilder& GenericField(const char* name, int32_t index, bool arrayOf, uint32_t flags = kVFieldAttrPublic)
    {
        static_assert(IsManagedReference<std::remove_reference_t<decltype(std::declval<T&>().*Member)>>,
                      "a generic field holds a reference, so every instance has one layout");
        Field<Member>(name, flags);
        m_Class->fields.back()->genericParameter = index;
        m_Class->fields.back()->genericParameterArray = arrayOf;
        return *this;
    }

    template<auto Address>
    ClassBuilder& StaticField(const char* name, uint32_t flags = kVFieldAttrPublic)
    {
        using FieldType = std::remove_pointer_t<decltype(Address)>;
        static_assert(std::is_trivially_copyable_v<FieldType>, "a static field's first value is kept as bytes");
        Detail::AddField(m_Class, name, &TypeOf<FieldType>, flags | kVFieldAttrStatic, -1, Address);
        // The field's storage is a native static: a root once it can hold a reference.
        if constexpr (!std::is_arithmetic_v<FieldType> && !std::is_enum_v<FieldType>)
            AddStaticRoot(Address, sizeof(FieldType));
        Detail::KeepStaticInitialValue(Address, sizeof(FieldType));
        Detail::RecordStaticFieldClass(Address, m_Class);
        return *this;
    }

    // Options of the field declared last.
    ClassBuilder& SerializeField() { return FieldAttribute(VClassOf<VSerializeFieldAttribute>::Get()); }
    ClassBuilder& NonSerialized()
    {
        m_Class->fields.back()->flags |= kVFieldAttrNotSerialized;
        return *this;
    }
    ClassBuilder& FormerlySerializedAs(const char* oldName)
    {
        m_Class->fields.back()->formerlySerializedAs = oldName;
        return FieldAttribute(VClassOf<VFormerlySerializedAsAttribute>::Get());
    }

    // The user body of ".ctor", run after the initialisers and the bases' bodies.
    template<auto Body>
    ClassBuilder& Constructor()
    {
        m_Class->constructorBody = [](VObject* self) { (static_cast<T*>(self)->*Body)(); };
        return *this;
    }

    template<auto F>
    ClassBuilder& Method(const char* name, SourcePlace where = SourcePlace::Current())
    {
        Detail::SetMethodLocation(AddDescribed<F>(name, 0), where);
        return *this;
    }

    // A new virtual method: it takes a new slot, hiding any base method of its name.
    template<auto F>
    ClassBuilder& Virtual(const char* name, SourcePlace where = SourcePlace::Current())
    {
        static_assert(!Detail::MethodTraits<F>::kStatic, "static methods are not virtual");
        Detail::SetMethodLocation(AddDescribed<F>(name, kVMethodVirtual), where);
        return *this;
    }

    // Replaces the base virtual of the same signature; CheckImage fails when there is none.
    template<auto F>
    ClassBuilder& Override(const char* name, SourcePlace where = SourcePlace::Current())
    {
        static_assert(!Detail::MethodTraits<F>::kStatic, "static methods are not virtual");
        Detail::SetMethodLocation(AddDescribed<F>(name, kVMethodVirtual | kVMethodOverride), where);
        return *this;
    }

    // A virtual method without a body (interfaces and abstract classes), by signature ...
    template<class Sig>
    ClassBuilder& Abstract(const char* name, SourcePlace where = SourcePlace::Current())
    {
        VMethod* method = Detail::AddMethod(m_Class, name, kVMethodVirtual | kVMethodAbstract, nullptr);
        Detail::AbstractTraits<Sig>::Describe(method);
        Detail::SetMethodLocation(method, where);
        return *this;
    }

    // ... or by a declared member that has no definition, so Vaxo::Virtual<&I::F> can call it.
    template<auto F>
    ClassBuilder& Abstract(const char* name, SourcePlace where = SourcePlace::Current())
    {
        VMethod* method = Detail::AddMethod(m_Class, name, kVMethodVirtual | kVMethodAbstract, &Detail::kMethodKey<F>);
        Detail::MethodTraits<F>::Describe(method);
        Detail::SetMethodLocation(method, where);
        return *this;
    }

    template<class I>
    ClassBuilder& Implements()
    {
        m_Class->interfaces.push_back(VClassOf<I>::Get());
        return *this;
    }

    // Enums: one member, in declaration order (Enum.ToString reads these).
    ClassBuilder& Value(const char* name, T value)
    {
        static_assert(std::is_enum_v<T>, "only enums have members");
        m_Class->enumMembers.push_back(VEnumMember { name, static_cast<int64_t>(value) });
        return *this;
    }

    template<class Outer>
    ClassBuilder& NestedIn()
    {
        Detail::NestClass(m_Class, VClassOf<Outer>::Get());
        return *this;
    }

    // The element-type kind the class reports (System.Object, System.String).
    ClassBuilder& Kind(VTypeKind kind)
    {
        m_Class->byValType.kind = kind;
        m_Class->byRefType.kind = kind;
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
        if (attributeClass == nullptr)
            Detail::AddDeclarationFault(m_Class, std::string("field '") + m_Class->fields.back()->name + "' names an attribute class that is not registered");
        m_Class->fields.back()->attributes.push_back(attributeClass);
        return *this;
    }

    // Where the method declared last has its body, when that is not where it is declared.
    ClassBuilder& At(const char* file, int32_t line)
    {
        m_Class->methods.back()->sourceFile = file;
        m_Class->methods.back()->sourceLine = line;
        return *this;
    }

    // The attribute goes to the method declared last, with the arguments its constructor takes.
    ClassBuilder& MethodAttribute(VClass* attributeClass, std::initializer_list<int32_t> arguments = {})
    {
        m_Class->methods.back()->attributes.push_back(VMethodAttribute { attributeClass, arguments });
        return *this;
    }

    ClassBuilder& ClassConstructor(void (*constructor)())
    {
        m_Class->classConstructor = constructor;
        return *this;
    }

    // A class whose instance bytes the runtime lays out itself (strings, arrays, delegates): its
    // fields need not cover them.
    ClassBuilder& RuntimeLayout()
    {
        m_Class->runtimeLayout = true;
        return *this;
    }

    // Declares the messages (VaxoMessageNames.h) T defines and the chain left out; FinishImage
    // runs it once, after every listed member.
    static void DeclareDefinedMessages(VClass* klass)
    {
        ClassBuilder builder(klass, false);
#define VAXO_DECLARE_DEFINED_MESSAGE(Name) \
        if constexpr (requires { &T::Name; }) \
            builder.template DeclareDefinedMessage<&T::Name>(#Name); \
        else if constexpr (Detail::kOverloads##Name<T>) \
            builder.RefuseOverloadedMessage(#Name);
        VAXO_SCRIPT_MESSAGE_NAMES(VAXO_DECLARE_DEFINED_MESSAGE)
#undef VAXO_DECLARE_DEFINED_MESSAGE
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
        if constexpr (!Traits::kStatic)
            static_assert(Detail::kMethodOf<typename Traits::Class, T>, "a method of an unrelated class");
        VMethod* method = Detail::AddMethod(m_Class, name, flags | (Traits::kStatic ? uint32_t(kVMethodStatic) : 0u), &Detail::kMethodKey<F>);
        Traits::Describe(method);
        method->thunk = reinterpret_cast<void*>(&Traits::Thunk);
        if (Traits::s_Method == nullptr)
            Traits::s_Method = method;
        return method;
    }

    // The message named `name` that T itself defines as an instance method, unless declared.
    template<auto F>
    void DeclareDefinedMessage(const char* name)
    {
        if constexpr (std::is_same_v<typename Detail::MemberOwner<decltype(F)>::Type, T>)
            if (!Detail::DeclaresMethodNamed(m_Class, name))
            {
                // Declared by no line of its own: the class declaration stands for it.
                VMethod* method = AddDescribed<F>(name, 0);
                method->sourceFile = m_Class->sourceFile;
                method->sourceLine = m_Class->sourceLine;
            }
    }

    // Which of the overloads the engine should call is the declaration's to say (or a base's, whose
    // declared overloads T inherits).
    void RefuseOverloadedMessage(const char* name)
    {
        for (const VClass* klass = m_Class; klass != nullptr; klass = klass->parent)
            if (Detail::DeclaresMethodNamed(klass, name))
                return;
        Detail::AddDeclarationFault(m_Class, std::string("message '") + name + "' is overloaded and none of its overloads is declared");
    }

    VClass* m_Class;
};

// A reference class: T derives from Base (VObject at the root), which is registered first.
template<class T, class Base = VObject>
ClassBuilder<T> Class(const char* image, const char* nameSpace, const char* name, SourcePlace where = SourcePlace::Current())
{
    static_assert(std::is_base_of_v<VObject, T> && !std::is_polymorphic_v<T>, "managed classes derive from VObject and have no C++ virtuals");
    static_assert(std::is_base_of_v<Base, T>, "T does not derive from the base it is declared with");
    static_assert(std::is_trivially_destructible_v<T>, "managed objects are never destroyed: keep their members trivially destructible");
    VClass* klass = NewClass(image, nameSpace, name, VClassOf<Base>::Get(), static_cast<int32_t>(sizeof(T)));
    if (klass->parent == nullptr)
        Detail::AddDeclarationFault(klass, "its base class is not registered");
    ClassBuilder<T> builder(klass);
    Detail::SetClassLocation(klass, where);
    klass->declareDefinedMessages = &ClassBuilder<T>::DeclareDefinedMessages;
    if constexpr (std::is_default_constructible_v<T>)
    {
        VMethod* constructor = Detail::AddMethod(klass, ".ctor", 0, nullptr);
        Detail::Signature<void>::Describe(constructor);
        constructor->thunk = reinterpret_cast<void*>(&Detail::Construct<T>);
    }
    return builder;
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

// A delegate type: D has the delegate layout and names its signature (`using Signature = void(int32_t);`),
// which becomes its "Invoke" record; NewDelegate refuses methods that do not fit it.
template<class D>
ClassBuilder<D> Delegate(const char* image, const char* nameSpace, const char* name)
{
    static_assert(std::is_base_of_v<VDelegate, D> && sizeof(D) == sizeof(VDelegate), "delegate types have the delegate layout");
    ClassBuilder<D> builder(NewClass(image, nameSpace, name, FindClassInCoreLibrary("System", "MulticastDelegate"), static_cast<int32_t>(sizeof(D))));
    builder.template Abstract<typename D::Signature>("Invoke");
    return builder;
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

// A declared static field read or written from script code, after its class constructor ran:
//   Vaxo::Static<&GameState::s_Current>() = state;
template<auto Address>
auto& Static()
{
    static VClass* const klass = Detail::ClassOfStaticField(Address);
    if (klass != nullptr)
        EnsureClassConstructed(klass);
    return *Address;
}
}

// Runs of members declared under their own names, one line for many, in the order given (for
// fields the stored order):
//   Vaxo::Class<T>(image, "Game", "Runner")
//       VAXO_FIELDS(T, lives, speed, target)
//       VAXO_METHODS(T, Start, Update);
// stands for .Field<&T::lives>("lives").Field<&T::speed>("speed")… and .Method<&T::Start>("Start")….
#define VAXO_FIELDS(T, ...) VAXO_FOR_EACH_MEMBER(VAXO_FIELD_ENTRY, T, __VA_ARGS__)
#define VAXO_STATIC_FIELDS(T, ...) VAXO_FOR_EACH_MEMBER(VAXO_STATIC_FIELD_ENTRY, T, __VA_ARGS__)
#define VAXO_METHODS(T, ...) VAXO_FOR_EACH_MEMBER(VAXO_METHOD_ENTRY, T, __VA_ARGS__)

#define VAXO_FIELD_ENTRY(T, name) .template Field<&T::name>(#name)
#define VAXO_STATIC_FIELD_ENTRY(T, name) .template StaticField<&T::name>(#name)
#define VAXO_METHOD_ENTRY(T, name) .template Method<&T::name>(#name)

// Applies entry(T, member) to each member (up to 85): each rescan of VAXO_EXPAND_MEMBERS
// takes the next member.
#define VAXO_FOR_EACH_MEMBER(entry, T, ...) __VA_OPT__(VAXO_EXPAND_MEMBERS(VAXO_NEXT_MEMBER(entry, T, __VA_ARGS__)))
#define VAXO_NEXT_MEMBER(entry, T, member, ...) entry(T, member) __VA_OPT__(VAXO_NEXT_MEMBER_AGAIN VAXO_MEMBER_PARENS(entry, T, __VA_ARGS__))
#define VAXO_MEMBER_PARENS ()
#define VAXO_NEXT_MEMBER_AGAIN() VAXO_NEXT_MEMBER
#define VAXO_EXPAND_MEMBERS(...) VAXO_EXPAND_MEMBERS3(VAXO_EXPAND_MEMBERS3(VAXO_EXPAND_MEMBERS3(VAXO_EXPAND_MEMBERS3(__VA_ARGS__))))
#define VAXO_EXPAND_MEMBERS3(...) VAXO_EXPAND_MEMBERS2(VAXO_EXPAND_MEMBERS2(VAXO_EXPAND_MEMBERS2(VAXO_EXPAND_MEMBERS2(__VA_ARGS__))))
#define VAXO_EXPAND_MEMBERS2(...) VAXO_EXPAND_MEMBERS1(VAXO_EXPAND_MEMBERS1(VAXO_EXPAND_MEMBERS1(VAXO_EXPAND_MEMBERS1(__VA_ARGS__))))
#define VAXO_EXPAND_MEMBERS1(...) __VA_ARGS__
