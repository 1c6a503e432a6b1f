#pragma once
#include "Runtime/Mono/ScriptingTypes.h"

// Native body of the managed QuorlEngine.WWW's release: its first field owns one reference to a
// native WWW.
namespace WWWBindings
{
// Takes the reference out of the field (a second call finds none); with cancel, the transfer is
// cancelled before the reference is dropped.
void DestroyWWW(ManagedObjectPtr self, bool cancel);
}
