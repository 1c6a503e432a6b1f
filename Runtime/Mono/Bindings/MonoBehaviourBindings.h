/*
 * Declares the entry points through which scripts drive delayed invokes, coroutines and a
 * component's enabled flag; the native object is looked up from the managed one on each call.
 */
#pragma once
#include "Runtime/Mono/ManagedStringArg.h"
#include "Runtime/Objects/ScriptingTypes.h"

// Native bodies of the internal calls of QuorlEngine.MonoBehaviour, QuorlEngine.Behaviour,
// and QuorlEngine.Coroutine.
namespace MonoBehaviourBindings
{
void CancelInvokeAll(ManagedObjectPtr self);
bool IsInvokingAll(ManagedObjectPtr self);
void Invoke(ManagedObjectPtr self, ManagedStringArg methodName, float time);
void InvokeRepeating(ManagedObjectPtr self, ManagedStringArg methodName, float time, float repeatRate);
void CancelInvoke(ManagedObjectPtr self, ManagedStringArg methodName);
bool IsInvoking(ManagedObjectPtr self, ManagedStringArg methodName);
ManagedObjectPtr StartCoroutineAuto(ManagedObjectPtr self, ManagedObjectPtr routine);
ManagedObjectPtr StartCoroutine(ManagedObjectPtr self, ManagedStringArg methodName, ManagedObjectPtr value);
void StopCoroutine(ManagedObjectPtr self, ManagedStringArg methodName);
// Identifies the coroutine by its enumerator object, while StopCoroutineAuto takes the handle that
// carries the native record.
void StopCoroutineViaEnumeratorAuto(ManagedObjectPtr self, ManagedObjectPtr routine);
void StopCoroutineAuto(ManagedObjectPtr self, ManagedObjectPtr routine);
void StopAllCoroutines(ManagedObjectPtr self);
bool GetUseGUILayout(ManagedObjectPtr self);
void SetUseGUILayout(ManagedObjectPtr self, bool value);

// Resolved as a Behaviour, so the object need not be a MonoBehaviour.
bool GetEnabled(ManagedObjectPtr self);
void SetEnabled(ManagedObjectPtr self, bool value);

// Here the managed object is the coroutine handle, not a component.
void ReleaseCoroutine(ManagedObjectPtr self);
}
