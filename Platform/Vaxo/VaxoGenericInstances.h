#pragma once
#include <vector>

#include "Platform/Vaxo/VaxoMetadata.h"

// Instances of the core library's generic delegates and interfaces. Their definitions carry no
// members: each instance gets its one abstract member (a delegate's "Invoke", an interface's
// method) with the instance's own signature when it is first asked for, so delegates check the
// methods bound to them and interface calls find their slot as for any declared type.
namespace Vaxo
{
// `describe` gives the member its signature; `key` is the declared member's key (interfaces) or
// null. The same definition and arguments give the same class.
VClass* GenericInstanceWithMember(const char* nameSpace, const char* definitionName, const std::vector<VClass*>& arguments, const char* member,
                                  const void* key, void (*describe)(VMethod*));
}
