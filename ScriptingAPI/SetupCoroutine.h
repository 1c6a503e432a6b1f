#pragma once
#include "Platform/Vaxo/VaxoCoreLibrary.h"
#include "Platform/Vaxo/VaxoObject.h"

struct VString;

namespace QuorlEngine
{
// QuorlEngine.SetupCoroutine: what the engine's coroutine driver and its call by name ask of
// managed code, found through the scripting class table.
struct SetupCoroutine : VObject
{
    // One step of the enumerator; its answer goes as one byte (1 or 0) to the result address.
    static void InvokeMoveNext(VIEnumerator* enumerator, void* returnValueAddress);
    // Calls the target's instance method of that name (public or not) by reflection, with the one
    // value as its argument, or with none for null; the result comes back boxed.
    static VObject* InvokeMember(VObject* target, VString* methodName, VObject* value);
};

void RegisterSetupCoroutineClass(const char* image);
}
