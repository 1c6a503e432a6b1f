#pragma once
#include "Runtime/Objects/ScriptingTypes.h"

// Native body of QuorlEngine.TextAsset's text: the stored bytes up to the first zero byte, as
// UTF-8; a destroyed asset raises System.NullReferenceException.
namespace TextAssetBindings
{
ManagedStringPtr GetText(ManagedObjectPtr self);
}
