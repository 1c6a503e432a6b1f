#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoMetadata.h"

// The reflection calls by name that scripts and the engine make through System.Type.
namespace Vaxo
{
// System.Reflection.BindingFlags values the runtime understands.
enum VBindingFlags : int32_t
{
    kVBindingInstance = 0x4,
    kVBindingStatic = 0x8,
    kVBindingPublic = 0x10,
    kVBindingNonPublic = 0x20,
    kVBindingInvokeMethod = 0x100,
};

// Type.InvokeMember for methods: the first method of that name on the class or its bases whose
// kind (static or instance, by the flags) and parameters fit the arguments (a null array is no
// arguments) is called on the target; virtual methods dispatch on the target's class. The result
// is boxed, null for void. No such method raises System.MissingMethodException; an exception of
// the called method propagates unchanged.
VObject* InvokeMethodByName(VClass* klass, const char* name, int32_t bindingFlags, VObject* target, VArray* arguments);
}
