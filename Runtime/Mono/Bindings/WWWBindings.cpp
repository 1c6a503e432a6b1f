/*
 * Lets go of the native download held by a managed object.
 */
#include "Runtime/Mono/Bindings/WWWBindings.h"

#include "Runtime/Mono/Bindings/BindingConventions.h"
#include "Runtime/Network/WebRequest/WWW.h"

void WWWBindings::DestroyWWW(ManagedObjectPtr self, bool cancel)
{
    if (self == nullptr)
        return;
    WWW*& field = NativeRecordField<WWW>(self);
    WWW* www = field;
    // Emptied before Cancel and Release run, so a nested call finds nothing to release.
    field = nullptr;
    if (www == nullptr)
        return;
    if (cancel)
        www->Cancel();
    www->Release();
}
