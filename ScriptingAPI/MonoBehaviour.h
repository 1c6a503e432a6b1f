#pragma once
#include "Platform/Vaxo/VaxoCoreLibrary.h"
#include "Platform/Vaxo/VaxoCoroutine.h"
#include "ScriptingAPI/Behaviour.h"

struct VString;

namespace QuorlEngine
{
struct Coroutine;

// QuorlEngine.MonoBehaviour: the base of every script component. The native component exists
// before its managed object, so the constructor only runs the bases'. Coroutines and delayed
// invokes are the engine's; these members hand them over.
struct MonoBehaviour : Behaviour
{
    void Invoke(VString* methodName, float time);
    void InvokeRepeating(VString* methodName, float time, float repeatRate);
    void CancelInvokeAll();
    void CancelInvoke(VString* methodName);
    bool IsInvokingAny();
    bool IsInvoking(VString* methodName);

    Coroutine* StartCoroutine(VIEnumerator* routine);
    Coroutine* StartCoroutine(VIterator routine) { return StartCoroutine(reinterpret_cast<VIEnumerator*>(static_cast<VObject*>(routine))); }
    Coroutine* StartCoroutineByName(VString* methodName, VObject* value);
    Coroutine* StartCoroutineByName(VString* methodName) { return StartCoroutineByName(methodName, nullptr); }
    void StopCoroutineByName(VString* methodName);
    void StopCoroutine(VIEnumerator* routine);
    void StopCoroutine(VIterator routine) { StopCoroutine(reinterpret_cast<VIEnumerator*>(static_cast<VObject*>(routine))); }
    void StopCoroutine(Coroutine* routine);
    void StopAllCoroutines();

    bool get_useGUILayout();
    void set_useGUILayout(bool value);

    // Logs the message as Debug.Log does.
    static void print(VObject* message);
};

void RegisterMonoBehaviourClass(const char* image);
}
