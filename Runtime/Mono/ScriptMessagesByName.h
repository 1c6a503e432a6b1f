#pragma once
#include "Runtime/Objects/ScriptingTypes.h"

class GameObject;
class MonoBehaviour;

// Script methods called by name across a game object's script components (SendMessage and its
// upward and broadcast forms), and the delayed invokes of one script component. The answers say
// whether any method was called. Main thread only.
bool SendMessageToGameObject(GameObject& gameObject, const char* name, ManagedObjectPtr value);
bool SendMessageUpwardsFrom(GameObject& gameObject, const char* name, ManagedObjectPtr value);
bool BroadcastMessageFrom(GameObject& gameObject, const char* name, ManagedObjectPtr value);

// A rate of 0 calls once; any other rate must exceed 0.00001 or QuorlException is raised.
void InvokeDelayed(MonoBehaviour& behaviour, const char* name, float delay, float repeatRate);
void CancelInvokeByName(MonoBehaviour& behaviour, const char* name);
void CancelAllInvokes(MonoBehaviour& behaviour);
bool IsInvokingByName(const MonoBehaviour& behaviour, const char* name);
bool IsInvokingAny(const MonoBehaviour& behaviour);
