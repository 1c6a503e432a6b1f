#pragma once
#include "Platform/Vaxo/VaxoMetadata.h"

// Method tables and interface tables. A class's tables are laid out once, after its whole image
// is declared (or on first use for classes made at run time): the parent's table first, then each
// override takes its base's slot and each new virtual a new slot, whatever order the classes of
// the image were declared in. Faults found on the way (an override with no base virtual of its
// signature, an interface method left unimplemented) are kept for CheckImage to report.
namespace Vaxo
{
// Idempotent and safe from any thread; lays out the parent and the interfaces first.
void LayOutMethodTables(VClass* klass);

// Whether two methods have the same name, parameter types and return type.
bool HaveSameSignature(const VMethod* a, const VMethod* b);

// The method-table slot that implements an interface method for the class; -1 when none.
int32_t FindInterfaceSlot(const VClass* klass, const VMethod* interfaceMethod);

// The method the object's class runs for a virtual or interface method. Raises
// System.ArgumentException for a method that is not virtual and
// System.EntryPointNotFoundException when the class does not implement an interface method.
const VMethod* DispatchTarget(const VObject* self, const VMethod* method);
}
