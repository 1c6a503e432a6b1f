#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoMetadata.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

// System.Reflection's method objects over the runtime's method records: one object per record,
// made on first use and never collected, so two lookups of one method give the same object.
// Constructors (".ctor") are ConstructorInfo, every other method MethodInfo; both are MethodBase.
struct VMethodBase : VObject
{
    const VMethod* method;

    VString* get_Name();
    VObject* get_DeclaringType();
    VObject* get_ReturnType();
    bool get_IsStatic();
    bool get_IsVirtual();
    // A new array of ParameterInfo, one per parameter in order.
    VArrayOf<VObject*>* GetParameters();
    // Calls the method (a virtual one on the target's override) with the arguments, which must
    // match the parameters in number and class; a null argument of a value parameter passes its
    // zero value. Raises System.Reflection.TargetException for an instance method without a
    // target, TargetParameterCountException for a wrong count, ArgumentException for an argument
    // of the wrong class and TargetInvocationException around what the method raised.
    VObject* Invoke(VObject* target, VArrayOf<VObject*>* arguments);
    VString* ToString();
};

struct VMethodInfo : VMethodBase
{
};

struct VConstructorInfo : VMethodBase
{
    // A new object of the declaring class, constructed with the arguments (as Invoke checks them).
    VObject* InvokeConstructor(VArrayOf<VObject*>* arguments);
};

struct VParameterInfo : VObject
{
    VObject* parameterType;
    int32_t position;

    VObject* get_ParameterType() { return parameterType; }
    int32_t get_Position() { return position; }
};

// System.Delegate's reflection members. CreateDelegate raises System.ArgumentNullException for a
// null type or method and System.ArgumentException when the method does not fit the type.
struct VSystemDelegate : VDelegate
{
    static VDelegate* CreateDelegate(VObject* type, VObject* target, VObject* method);
    static VDelegate* CreateStaticDelegate(VObject* type, VObject* method) { return CreateDelegate(type, nullptr, method); }
    // The MethodInfo and target of the last entry (the one whose result a call returns).
    VObject* get_Method();
    VObject* get_Target();
};

namespace Vaxo
{
// The MethodInfo or ConstructorInfo of the record; null for null.
VObject* GetMethodInfo(const VMethod* method);
// The record behind a MethodInfo or ConstructorInfo; null for anything else.
const VMethod* GetMethodOfInfo(VObject* info);
void RegisterReflectionClasses(const char* image);
}
