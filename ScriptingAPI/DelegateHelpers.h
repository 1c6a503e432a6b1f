#pragma once
#include "Platform/Vaxo/VaxoCoreTypes.h"

namespace QuorlEngine
{
// QuorlEngine.DelegateHelpers: the delegate creation and inspection the event classes use.
struct DelegateHelpers : VObject
{
    // A delegate of the type (a System.Type) for the target and the MethodInfo; raises
    // System.ArgumentException when the method does not fit the type.
    static VDelegate* CreateDelegate(VObject* type, VObject* target, VObject* method);
    // The MethodInfo of the delegate; a null delegate raises System.NullReferenceException.
    static VObject* GetMethod(VDelegate* delegate);
};

void RegisterDelegateHelpersClass(const char* image);
}
