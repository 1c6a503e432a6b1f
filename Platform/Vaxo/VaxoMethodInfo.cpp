/*
 * Gives each method record a managed reflection object and carries calls made through such objects
 * back to the runtime. GetMethodInfo caches the object for a record, GetMethodOfInfo recovers the
 * record, and the members of VMethodBase read everything from that record on demand. Invoke and
 * InvokeConstructor share one path: ArgumentSlots checks the managed argument array and turns it
 * into raw pointers, then CallWrapped runs the method and wraps what it raised.
 * RegisterReflectionClasses declares the classes and exceptions the rest relies on, so it has to
 * run before them.
 */
#include "Platform/Vaxo/VaxoMethodInfo.h"

#include <mutex>
#include <unordered_map>
#include <vector>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoHeap.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoSystemObject.h"

#include <string_view>

namespace Vaxo
{
namespace
{
constexpr const char* kReflection = "System.Reflection";

[[noreturn]] void RaiseReflectionException(const char* name, const char* message)
{
    Raise(NewException(GetCoreLibraryImage(), kReflection, name, message));
}

// Compared as whole strings: a fixed-length compare reads past a name shorter than ".ctor".
bool IsConstructor(const VMethod& method) { return std::string_view(method.name) == ".ctor"; }

VClass* ParameterClass(const VMethod& method, int32_t index) { return GetClassFromType(method.params[index].typeResolver()); }

// Copies the type's name into a managed string; the name block belongs to the caller of
// GetTypeName, so it is freed here once copied.
VString* TypeText(const VType* type)
{
    char* name = GetTypeName(type);
    VString* text = NewStringUtf8(name);
    FreeMemoryBlock(name);
    return text;
}

// Argument slots for Invoke: values by address (a null value as a zeroed one), references themselves.
std::vector<void*> ArgumentSlots(const VMethod& method, VArrayOf<VObject*>* arguments, std::vector<std::vector<uint8_t>>& zeroValues)
{
    // A null array counts as length zero, so a method without parameters can be invoked with null
    // arguments.
    if (ArrayLengthOrZero(arguments) != method.ParamCount())
        RaiseReflectionException("TargetParameterCountException", "Parameter count mismatch.");
    std::vector<void*> slots(static_cast<size_t>(method.ParamCount()));
    for (int32_t i = 0; i < method.ParamCount(); ++i)
    {
        VObject*& argument = VArrayElements<VObject*>(arguments)[i];
        VClass* parameter = ParameterClass(method, i);
        // A null argument skips the class check: it fits a reference parameter as it is and
        // becomes the zero value of a value parameter below.
        if (argument != nullptr && parameter != nullptr && !IsAssignableFrom(parameter, argument->klass))
        {
            char* from = GetTypeName(&argument->klass->byValType);
            char* to = GetTypeName(&parameter->byValType);
            // Both names are copied into text before their blocks are freed, and the blocks are
            // freed before the raise, which does not come back here.
            const std::string text = std::string("Object of type '") + from + "' cannot be converted to type '" + to + "'.";
            FreeMemoryBlock(from);
            FreeMemoryBlock(to);
            RaiseCoreException("ArgumentException", "%s", text.c_str());
        }
        // A parameter with no resolvable class is treated as a reference. For an Int32 parameter,
        // a boxed 5 gives the address of the 5, while a null gives the address of a zeroed buffer
        // that the caller's zeroValues keeps alive.
        if (parameter == nullptr || !parameter->isValueType)
            slots[i] = argument;
        else if (argument != nullptr)
            slots[i] = Unbox(argument);
        else
            slots[i] = zeroValues.emplace_back(static_cast<size_t>(GetValueStorageSize(parameter)) + 16, 0).data();
    }
    return slots;
}

// Runs the call; what it raises comes back wrapped, as reflection reports it.
VObject* CallWrapped(const VMethod* method, VObject* self, void** slots)
{
    // Invoke hands back what the method raised through this pointer instead of letting it unwind,
    // which is what makes the wrapping below possible.
    VObject* raised = nullptr;
    VObject* result = Vaxo::Invoke(method, self, slots, &raised);
    if (raised != nullptr)
    {
        VObject* wrapper = NewException(GetCoreLibraryImage(), kReflection, "TargetInvocationException", "Exception has been thrown by the target of an invocation.");
        // The original exception stays reachable as the inner one; the caller catches only the
        // wrapper.
        static_cast<VException*>(wrapper)->innerException = static_cast<VException*>(raised);
        Raise(wrapper);
    }
    return result;
}
}

VObject* GetMethodInfo(const VMethod* method)
{
    if (method == nullptr)
        return nullptr;
    // One lock covers both lookup and creation, so two threads asking for the same record at once
    // still get the same object.
    static std::mutex mutex;
    static std::unordered_map<const VMethod*, VObject*> infos;
    std::lock_guard<std::mutex> lock(mutex);
    // operator[] adds a null entry for a new record, and info refers to that entry, so assigning
    // it below fills the cache.
    VObject*& info = infos[method];
    if (info == nullptr)
    {
        // The class is chosen once, by name, and fixed for the life of the object. The allocation
        // is sized for VMethodBase, which holds only while VMethodInfo and VConstructorInfo add no
        // fields of their own.
        VClass* klass = IsConstructor(*method) ? VClassOf<VConstructorInfo>::Get() : VClassOf<VMethodInfo>::Get();
        // Like type objects, method objects live as long as their records.
        auto* made = static_cast<VMethodBase*>(AllocateUncollectable(sizeof(VMethodBase)));
        made->klass = klass;
        made->method = method;
        info = made;
    }
    return info;
}

const VMethod* GetMethodOfInfo(VObject* info)
{
    // The class test has to come before the cast, since callers pass in arbitrary managed objects.
    if (info == nullptr || !IsSubclassOf(info->klass, VClassOf<VMethodBase>::Get(), false))
        return nullptr;
    return static_cast<VMethodBase*>(info)->method;
}
}

VString* VMethodBase::get_Name() { return Vaxo::NewStringUtf8(method->name); }

VObject* VMethodBase::get_DeclaringType() { return Vaxo::GetSystemType(method->klass); }

VObject* VMethodBase::get_ReturnType()
{
    // A record without a return type resolver, or whose resolver gives null, is reported as
    // returning void.
    const VType* type = method->returnType != nullptr ? method->returnType() : nullptr;
    return Vaxo::GetSystemType(type != nullptr ? Vaxo::GetClassFromType(type) : VClassOf<void>::Get());
}

bool VMethodBase::get_IsStatic() { return method->IsStatic(); }

bool VMethodBase::get_IsVirtual() { return (method->flags & kVMethodVirtual) != 0; }

VArrayOf<VObject*>* VMethodBase::GetParameters()
{
    auto* parameters = Vaxo::NewArrayOf<VObject*>(method->ParamCount());
    for (int32_t i = 0; i < method->ParamCount(); ++i)
    {
        auto* parameter = static_cast<VParameterInfo*>(Vaxo::NewObject(VClassOf<VParameterInfo>::Get()));
        parameter->parameterType = Vaxo::GetSystemType(Vaxo::GetClassFromType(method->params[i].typeResolver()));
        // Positions count from zero, in step with the array index.
        parameter->position = i;
        VArrayElements<VObject*>(parameters)[i] = parameter;
    }
    return parameters;
}

VObject* VMethodBase::Invoke(VObject* target, VArrayOf<VObject*>* arguments)
{
    // Starts as the record behind this object and may be replaced by the target's override;
    // everything after the dispatch uses the replacement.
    const VMethod* called = method;
    if (!called->IsStatic())
    {
        // The null test comes first because the class test and the dispatch both read the target's
        // class.
        if (target == nullptr)
            Vaxo::RaiseReflectionException("TargetException", "Non-static method requires a target.");
        if (!Vaxo::IsAssignableFrom(called->klass, target->klass))
            Vaxo::RaiseReflectionException("TargetException", "Object does not match target type.");
        if ((called->flags & kVMethodVirtual) != 0)
            called = Vaxo::DispatchTarget(target, called);
    }
    // slots may point into these buffers, so they have to live until the call returns. When the
    // outer vector grows, it moves the inner vectors but not their heap blocks, so addresses
    // already taken stay valid.
    std::vector<std::vector<uint8_t>> zeroValues;
    std::vector<void*> slots = Vaxo::ArgumentSlots(*called, arguments, zeroValues);
    // A static method ignores whatever target was passed in.
    return Vaxo::CallWrapped(called, called->IsStatic() ? nullptr : target, slots.data());
}

// Builds the form "Return Name(First, Second)" from type names; a method without parameters ends
// in "()".
VString* VMethodBase::ToString()
{
    VString* text = Vaxo::StringConcat(Vaxo::TypeText(method->returnType != nullptr ? method->returnType() : &VClassOf<void>::Get()->byValType),
                                       Vaxo::NewStringUtf8(" "));
    text = Vaxo::StringConcat(text, Vaxo::NewStringUtf8(method->name));
    text = Vaxo::StringConcat(text, Vaxo::NewStringUtf8("("));
    for (int32_t i = 0; i < method->ParamCount(); ++i)
    {
        if (i > 0)
            text = Vaxo::StringConcat(text, Vaxo::NewStringUtf8(", "));
        text = Vaxo::StringConcat(text, Vaxo::TypeText(method->params[i].typeResolver()));
    }
    return Vaxo::StringConcat(text, Vaxo::NewStringUtf8(")"));
}

VObject* VConstructorInfo::InvokeConstructor(VArrayOf<VObject*>* arguments)
{
    std::vector<std::vector<uint8_t>> zeroValues;
    // Arguments are checked before the object is allocated, so a wrong count or class raises
    // without creating one.
    std::vector<void*> slots = Vaxo::ArgumentSlots(*method, arguments, zeroValues);
    VObject* object = Vaxo::NewObject(method->klass);
    // The constructor's own result is dropped; the new object is the result, and a raise in the
    // constructor leaves through CallWrapped.
    Vaxo::CallWrapped(method, object, slots.data());
    return object;
}

VDelegate* VSystemDelegate::CreateDelegate(VObject* type, VObject* target, VObject* method)
{
    VClass* delegateClass = Vaxo::GetClassFromSystemType(type);
    if (delegateClass == nullptr)
        Vaxo::RaiseArgumentNullException("type");
    // A null method gives no record, so this one test covers it.
    const VMethod* record = Vaxo::GetMethodOfInfo(method);
    if (record == nullptr)
        Vaxo::RaiseArgumentNullException("method");
    return Vaxo::NewDelegate(delegateClass, target, record);
}

VObject* VSystemDelegate::get_Method()
{
    // Entries count from zero, so the last of three is entry 2.
    return Vaxo::GetMethodInfo(Vaxo::GetDelegateEntry(this, Vaxo::GetDelegateEntryCount(this) - 1)->method);
}

VObject* VSystemDelegate::get_Target() { return Vaxo::GetDelegateEntry(this, Vaxo::GetDelegateEntryCount(this) - 1)->target; }

namespace Vaxo
{
void RegisterReflectionClasses(const char* image)
{
    // MemberInfo adds no fields and no methods, so it is sized as a plain object; it exists as the
    // abstract parent of MethodBase.
    VClass* member = NewClass(image, kReflection, "MemberInfo", VClassOf<VObject>::Get(), sizeof(VObject));
    member->flags = kVTypeAttrPublic | kVTypeAttrAbstract;
    ClassBuilder<VMethodBase>(NewClass(image, kReflection, "MethodBase", member, sizeof(VMethodBase)))
        .RuntimeLayout()
        .Flags(kVTypeAttrPublic | kVTypeAttrAbstract)
        .Method<&VMethodBase::get_Name>("get_Name")
        .Method<&VMethodBase::get_DeclaringType>("get_DeclaringType")
        .Method<&VMethodBase::get_ReturnType>("get_ReturnType")
        .Method<&VMethodBase::get_IsStatic>("get_IsStatic")
        .Method<&VMethodBase::get_IsVirtual>("get_IsVirtual")
        .Method<&VMethodBase::GetParameters>("GetParameters")
        .Method<&VMethodBase::Invoke>("Invoke")
        .Override<&VMethodBase::ToString>("ToString");
    // MethodInfo and ConstructorInfo name MethodBase as their parent, so it has to be declared
    // above them.
    ClassBuilder<VMethodInfo>(NewClass(image, kReflection, "MethodInfo", VClassOf<VMethodBase>::Get(), sizeof(VMethodInfo)));
    // Scripts see InvokeConstructor as an "Invoke" that takes only the arguments, beside the
    // inherited one that takes a target as well.
    ClassBuilder<VConstructorInfo>(NewClass(image, kReflection, "ConstructorInfo", VClassOf<VMethodBase>::Get(), sizeof(VConstructorInfo)))
        .Method<&VConstructorInfo::InvokeConstructor>("Invoke");
    // The managed field names differ from the C++ member names; managed code that looks a field up
    // by name finds these.
    Class<VParameterInfo>(image, kReflection, "ParameterInfo")
        .Field<&VParameterInfo::parameterType>("ClassImpl", kVFieldAttrPrivate)
        .Field<&VParameterInfo::position>("PositionImpl", kVFieldAttrPrivate)
        .Method<&VParameterInfo::get_ParameterType>("get_ParameterType")
        .Method<&VParameterInfo::get_Position>("get_Position");
    VClass* system = FindClassInCoreLibrary("System", "SystemException");
    // RaiseReflectionException and CallWrapped find their exceptions by these names, so a name
    // changed here has to change there too.
    for (const char* name : { "TargetException", "TargetInvocationException", "TargetParameterCountException", "AmbiguousMatchException" })
        ClassBuilder<VException>(NewClass(image, kReflection, name, system, sizeof(VException)), false);
}
}
