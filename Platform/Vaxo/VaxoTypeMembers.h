#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

// System.Type's members over the class records. The runtime keeps no member visibility, so the
// Public and NonPublic binding flags both find every method; Instance and Static choose the kind.
// Lookups walk the class, then its bases.
struct VSystemTypeObject : VTypeObject
{
    VString* ToString() { return ClassName(true); }
    VString* get_Name() { return ClassName(false); }
    VString* get_FullName() { return ClassName(true); }
    // The full name, the image's assembly name and "Version=0.0.0.0, Culture=neutral, PublicKeyToken=null".
    VString* get_AssemblyQualifiedName();
    VObject* get_BaseType();
    bool get_IsPrimitive();
    bool get_IsValueType();
    bool get_IsEnum();
    bool get_IsInterface();
    bool get_IsGenericType();
    bool get_IsArray();
    bool IsAssignableFrom(VObject* other);
    bool IsSubclassOf(VObject* other);
    // A class by "Namespace.Name" or "Namespace.Name, Assembly[, …]"; a bare name is looked for in
    // the core library, then in every image in registration order. Null when none is found.
    static VObject* GetType(VString* typeName);
    // The first method of the name (and, given types, of exactly those parameter classes) whose
    // kind the flags allow; null when none fits.
    VObject* GetMethod(VString* name);
    VObject* GetMethodWithFlags(VString* name, int32_t bindingFlags);
    VObject* GetMethodWithTypes(VString* name, VArrayOf<VObject*>* types);
    VObject* GetMethodWithFlagsAndTypes(VString* name, int32_t bindingFlags, VObject* binder, VArrayOf<VObject*>* types, VArray* modifiers);
    VObject* GetConstructor(VArrayOf<VObject*>* types);
    // The instance of a generic definition; raises InvalidOperationException for other types and
    // ArgumentException for a wrong number of arguments.
    VObject* MakeGenericType(VArrayOf<VObject*>* typeArguments);
    VArrayOf<VObject*>* GetGenericArguments();
    // New instances of the class's attributes (its bases' too when inherit is set).
    VArrayOf<VObject*>* GetCustomAttributes(bool inherit);
    bool IsDefined(VObject* attributeType, bool inherit);
    // Methods only; the binder, modifiers, culture and named parameters are not used.
    VObject* InvokeMember(VString* name, int32_t bindingFlags, VObject* binder, VObject* target, VArrayOf<VObject*>* arguments, VArray* modifiers,
                          VObject* culture, VArray* namedParameters);

    VString* ClassName(bool full);
};

namespace Vaxo
{
// Binding flags of the lookups that take none: public instance and static members.
constexpr int32_t kDefaultLookupFlags = 0x4 | 0x8 | 0x10;
const VMethod* FindMethodByTypes(VClass* klass, const char* name, int32_t bindingFlags, const VArrayOf<VObject*>* types);
void RegisterTypeMembers(const char* image);
}
