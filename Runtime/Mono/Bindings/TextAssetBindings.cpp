/*
 * Makes a managed string from a text asset's script text on each call, keeping nothing between
 * calls.
 */
#include "Runtime/Mono/Bindings/TextAssetBindings.h"

#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/TextAsset.h"

namespace TextAssetBindings
{
ManagedStringPtr GetText(ManagedObjectPtr self)
{
    return NewManagedStringUtf8(GetNativeObjectOrThrow<TextAsset>(self)->GetScriptText().c_str());
}
}
