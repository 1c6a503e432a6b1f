/*
 * Turns script calls for delayed invokes, coroutines and the enabled flag into calls on the native
 * component behind the managed object. Starting a coroutine, or stopping one given as an object,
 * goes through a stricter owner lookup with its own refusal message; the other component calls
 * resolve the native object or throw. A managed coroutine handle keeps its native record pointer
 * right after the object header: stopping reads that field and releasing clears it.
 */
#include "Runtime/Mono/Bindings/MonoBehaviourBindings.h"

#include <cstdlib>
#include <cstring>

#include "Runtime/Mono/CoroutineRecord.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptMessagesByName.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Objects/ClassRegistry.h"

namespace
{
constexpr const char* kStartOutsideScript = "Coroutines can only be started from a MonoBehaviour";
constexpr const char* kStopOutsideScript = "Coroutines can only be stopped on a MonoBehaviour";

MonoBehaviour* MonoBehaviourSelf(ManagedObjectPtr self) { return GetNativeObjectOrThrow<MonoBehaviour>(self); }

// Coroutines belong to registered script components only.
MonoBehaviour* CoroutineOwner(ManagedObjectPtr self, const char* refusal)
{
    // Fetched without a type, so that an object of the wrong class is refused with the caller's
    // coroutine message. The static_cast below relies on this check.
    Object* native = GetNativeObjectOrThrow(self);
    if (native->GetInstanceID() == kInstanceIDNone || !IsDerivedFrom(native->GetClassID(), MonoBehaviour::kClassID))
        ThrowManagedArgumentError("%s", refusal);
    return static_cast<MonoBehaviour*>(native);
}

// Returns the slot itself rather than its value, which lets ReleaseCoroutine clear it. The handle
// must not be null, and the record pointer must stay its first field, since the offset is just the
// header size.
CoroutineRecord*& RecordOf(ManagedObjectPtr coroutine)
{
    return *reinterpret_cast<CoroutineRecord**>(reinterpret_cast<uint8_t*>(coroutine) + sizeof(VObject));
}
}

namespace MonoBehaviourBindings
{
void CancelInvokeAll(ManagedObjectPtr self) { CancelAllInvokes(*MonoBehaviourSelf(self)); }
bool IsInvokingAll(ManagedObjectPtr self) { return IsInvokingAny(*MonoBehaviourSelf(self)); }

void Invoke(ManagedObjectPtr self, ManagedStringArg methodName, float time)
{
    // The repeat rate of 0 is the only difference from InvokeRepeating.
    InvokeDelayed(*MonoBehaviourSelf(self), methodName.ToUtf8().c_str(), time, 0.0f);
}

void InvokeRepeating(ManagedObjectPtr self, ManagedStringArg methodName, float time, float repeatRate)
{
    InvokeDelayed(*MonoBehaviourSelf(self), methodName.ToUtf8().c_str(), time, repeatRate);
}

void CancelInvoke(ManagedObjectPtr self, ManagedStringArg methodName) { CancelInvokeByName(*MonoBehaviourSelf(self), methodName.ToUtf8().c_str()); }
bool IsInvoking(ManagedObjectPtr self, ManagedStringArg methodName) { return IsInvokingByName(*MonoBehaviourSelf(self), methodName.ToUtf8().c_str()); }

ManagedObjectPtr StartCoroutineAuto(ManagedObjectPtr self, ManagedObjectPtr routine)
{
    RequireManagedArgument(routine);
    return CoroutineOwner(self, kStartOutsideScript)->StartCoroutineManaged(routine);
}

ManagedObjectPtr StartCoroutine(ManagedObjectPtr self, ManagedStringArg methodName, ManagedObjectPtr value)
{
    // A null name is refused before the owner is looked up, so it is the error reported when both
    // are wrong.
    RequireManagedArgument(methodName.string);
    MonoBehaviour* owner = CoroutineOwner(self, kStartOutsideScript);
    const std::string name = methodName.ToUtf8();
    // The extra byte holds the terminator: "Fire" takes 5 bytes. The buffer belongs to this
    // function and is freed after the call, so the pointer is good only during it.
    char* copy = static_cast<char*>(std::malloc(name.size() + 1));
    std::memcpy(copy, name.c_str(), name.size() + 1);
    ManagedObjectPtr handle = owner->StartCoroutineByNameManaged(copy, value);
    std::free(copy);
    return handle;
}

void StopCoroutine(ManagedObjectPtr self, ManagedStringArg methodName) { MonoBehaviourSelf(self)->StopCoroutineByName(methodName.ToUtf8().c_str()); }

void StopCoroutineViaEnumeratorAuto(ManagedObjectPtr self, ManagedObjectPtr routine)
{
    RequireManagedArgument(routine);
    CoroutineOwner(self, kStopOutsideScript)->StopCoroutineByEnumerator(routine);
}

void StopCoroutineAuto(ManagedObjectPtr self, ManagedObjectPtr routine)
{
    // The checks run from the inside out: the handle first, because RecordOf reads through it,
    // then the record, which is null once the handle has been released.
    CoroutineRecord* record = RequireManagedArgument(RecordOf(RequireManagedArgument(routine)));
    CoroutineOwner(self, kStopOutsideScript)->StopCoroutine(record);
}

void StopAllCoroutines(ManagedObjectPtr self) { MonoBehaviourSelf(self)->StopAllCoroutines(); }
bool GetUseGUILayout(ManagedObjectPtr self) { return MonoBehaviourSelf(self)->GetUseGUILayout(); }
void SetUseGUILayout(ManagedObjectPtr self, bool value) { MonoBehaviourSelf(self)->SetUseGUILayout(value); }

bool GetEnabled(ManagedObjectPtr self) { return GetNativeObjectOrThrow<Behaviour>(self)->GetEnabled(); }
void SetEnabled(ManagedObjectPtr self, bool value) { GetNativeObjectOrThrow<Behaviour>(self)->SetEnabled(value); }

// The handle lets go of its record once; a second release finds the field cleared.
void ReleaseCoroutine(ManagedObjectPtr self)
{
    CoroutineRecord*& record = RecordOf(self);
    if (record == nullptr)
        return;
    // The field is cleared before the release, so nothing that runs during the release can reach
    // the record through this handle.
    CoroutineRecord* released = record;
    record = nullptr;
    CoroutineRecord::ReleaseFromManaged(released);
}
}
