/*
 * Hands delayed invokes, coroutines and the GUI layout flag of a script component over to the
 * engine, and registers the component type. Each instance member makes one internal call with the
 * component as first argument and returns the answer unchanged. No timer or coroutine state is
 * held here, so queries such as IsInvoking ask the engine afresh. Only print takes another route,
 * through Debug.
 */
#include "ScriptingAPI/MonoBehaviour.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "ScriptingAPI/Coroutine.h"
#include "ScriptingAPI/Debug.h"

namespace QuorlEngine
{
namespace
{
using MonoBehaviourSelf = MonoBehaviour*;
// The component is the hidden first argument; the signature string lists just the name and the
// time. Argument types must be kept in step with the string by hand.
Vaxo::InternalCall<void (*)(MonoBehaviourSelf, VString*, float)> s_Invoke("QuorlEngine.MonoBehaviour::Invoke(System.String,System.Single)");
Vaxo::InternalCall<void (*)(MonoBehaviourSelf, VString*, float, float)> s_InvokeRepeating(
    "QuorlEngine.MonoBehaviour::InvokeRepeating(System.String,System.Single,System.Single)");
// The engine has separate entries for cancelling everything and cancelling by name, and the same
// split applies to IsInvoking. The C++ names keep them apart, while scripts see overloads of one
// name.
Vaxo::InternalCall<void (*)(MonoBehaviourSelf)> s_CancelInvokeAll("QuorlEngine.MonoBehaviour::Internal_CancelInvokeAll()");
Vaxo::InternalCall<void (*)(MonoBehaviourSelf, VString*)> s_CancelInvoke("QuorlEngine.MonoBehaviour::CancelInvoke(System.String)");
Vaxo::InternalCall<bool (*)(MonoBehaviourSelf)> s_IsInvokingAll("QuorlEngine.MonoBehaviour::Internal_IsInvokingAll()");
Vaxo::InternalCall<bool (*)(MonoBehaviourSelf, VString*)> s_IsInvoking("QuorlEngine.MonoBehaviour::IsInvoking(System.String)");
Vaxo::InternalCall<Coroutine* (*)(MonoBehaviourSelf, VIEnumerator*)> s_StartCoroutineAuto(
    "QuorlEngine.MonoBehaviour::StartCoroutine_Auto(System.Collections.IEnumerator)");
// The one start call that carries an argument. The header's overload without a value passes null
// for it.
Vaxo::InternalCall<Coroutine* (*)(MonoBehaviourSelf, VString*, VObject*)> s_StartCoroutineByName(
    "QuorlEngine.MonoBehaviour::StartCoroutine(System.String,System.Object)");
Vaxo::InternalCall<void (*)(MonoBehaviourSelf, VString*)> s_StopCoroutineByName("QuorlEngine.MonoBehaviour::StopCoroutine(System.String)");
Vaxo::InternalCall<void (*)(MonoBehaviourSelf, VIEnumerator*)> s_StopCoroutineViaEnumerator(
    "QuorlEngine.MonoBehaviour::StopCoroutineViaEnumerator_Auto(System.Collections.IEnumerator)");
Vaxo::InternalCall<void (*)(MonoBehaviourSelf, Coroutine*)> s_StopCoroutineAuto("QuorlEngine.MonoBehaviour::StopCoroutine_Auto(QuorlEngine.Coroutine)");
Vaxo::InternalCall<void (*)(MonoBehaviourSelf)> s_StopAllCoroutines("QuorlEngine.MonoBehaviour::StopAllCoroutines()");
Vaxo::InternalCall<bool (*)(MonoBehaviourSelf)> s_GetUseGUILayout("QuorlEngine.MonoBehaviour::get_useGUILayout()");
Vaxo::InternalCall<void (*)(MonoBehaviourSelf, bool)> s_SetUseGUILayout("QuorlEngine.MonoBehaviour::set_useGUILayout(System.Boolean)");
}

void MonoBehaviour::Invoke(VString* methodName, float time) { s_Invoke.Get()(this, methodName, time); }
void MonoBehaviour::InvokeRepeating(VString* methodName, float time, float repeatRate) { s_InvokeRepeating.Get()(this, methodName, time, repeatRate); }
void MonoBehaviour::CancelInvokeAll() { s_CancelInvokeAll.Get()(this); }
void MonoBehaviour::CancelInvoke(VString* methodName) { s_CancelInvoke.Get()(this, methodName); }
bool MonoBehaviour::IsInvokingAny() { return s_IsInvokingAll.Get()(this); }
bool MonoBehaviour::IsInvoking(VString* methodName) { return s_IsInvoking.Get()(this, methodName); }
// The VIterator overload in the header casts its iterator to an enumerator and ends up here as
// well, so both kinds of routine start through the same engine call.
Coroutine* MonoBehaviour::StartCoroutine(VIEnumerator* routine) { return s_StartCoroutineAuto.Get()(this, routine); }
Coroutine* MonoBehaviour::StartCoroutineByName(VString* methodName, VObject* value) { return s_StartCoroutineByName.Get()(this, methodName, value); }
void MonoBehaviour::StopCoroutineByName(VString* methodName) { s_StopCoroutineByName.Get()(this, methodName); }
// Stopping by enumerator and stopping by Coroutine handle use different engine calls, so the
// static type of the argument decides which one runs. A bare nullptr would be ambiguous between
// them.
void MonoBehaviour::StopCoroutine(VIEnumerator* routine) { s_StopCoroutineViaEnumerator.Get()(this, routine); }
void MonoBehaviour::StopCoroutine(Coroutine* routine) { s_StopCoroutineAuto.Get()(this, routine); }
void MonoBehaviour::StopAllCoroutines() { s_StopAllCoroutines.Get()(this); }
bool MonoBehaviour::get_useGUILayout() { return s_GetUseGUILayout.Get()(this); }
void MonoBehaviour::set_useGUILayout(bool value) { s_SetUseGUILayout.Get()(this, value); }
void MonoBehaviour::print(VObject* message) { Debug::Log(message); }

// Maps the C++ names onto the names scripts use. Several distinct members, such as
// StopCoroutineByName and StopCoroutine, come together here as overloads of one managed name, told
// apart by their parameter types.
void RegisterMonoBehaviourClass(const char* image)
{
    using StartByEnumerator = Coroutine* (MonoBehaviour::*)(VIEnumerator*);
    using StartByName = Coroutine* (MonoBehaviour::*)(VString*, VObject*);
    using StartByNameOnly = Coroutine* (MonoBehaviour::*)(VString*);
    using StopByEnumerator = void (MonoBehaviour::*)(VIEnumerator*);
    using StopByHandle = void (MonoBehaviour::*)(Coroutine*);
    // Overloaded members need the cast to select one function; the others can be named directly.
    // No constructor is registered for this class.
    Vaxo::Class<MonoBehaviour, Behaviour>(image, "QuorlEngine", "MonoBehaviour")
        .Method<&MonoBehaviour::Invoke>("Invoke")
        .Method<&MonoBehaviour::InvokeRepeating>("InvokeRepeating")
        .Method<&MonoBehaviour::CancelInvokeAll>("CancelInvoke")
        .Method<&MonoBehaviour::CancelInvoke>("CancelInvoke")
        .Method<&MonoBehaviour::IsInvokingAny>("IsInvoking")
        .Method<&MonoBehaviour::IsInvoking>("IsInvoking")
        .Method<static_cast<StartByEnumerator>(&MonoBehaviour::StartCoroutine)>("StartCoroutine")
        .Method<static_cast<StartByName>(&MonoBehaviour::StartCoroutineByName)>("StartCoroutine")
        .Method<static_cast<StartByNameOnly>(&MonoBehaviour::StartCoroutineByName)>("StartCoroutine")
        .Method<&MonoBehaviour::StopCoroutineByName>("StopCoroutine")
        .Method<static_cast<StopByEnumerator>(&MonoBehaviour::StopCoroutine)>("StopCoroutine")
        .Method<static_cast<StopByHandle>(&MonoBehaviour::StopCoroutine)>("StopCoroutine")
        .Method<&MonoBehaviour::StopAllCoroutines>("StopAllCoroutines")
        .Method<&MonoBehaviour::get_useGUILayout>("get_useGUILayout")
        .Method<&MonoBehaviour::set_useGUILayout>("set_useGUILayout")
        .Method<&MonoBehaviour::print>("print");
}
}
