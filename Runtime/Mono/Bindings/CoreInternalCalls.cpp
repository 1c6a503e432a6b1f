/*
 * Ties the full names of managed methods to the native functions that implement them, and hands
 * the whole table out as one module called "Core". A row pairs a key of the form
 * namespace.class::method with a function address passed through Vaxo::BodyOf. The class in the
 * key does not decide where the body lives: the rows of QuorlEngine.Behaviour,
 * QuorlEngine.Coroutine and QuorlEngine.ScriptableObject point into MonoBehaviourBindings. Nothing
 * here calls the bodies or looks a name up; that is left to whoever receives the module.
 */
#include "Runtime/Mono/Bindings/MeshBindings.h"
#include "Runtime/Mono/Bindings/MonoBehaviourBindings.h"
#include "Runtime/Mono/Bindings/ObjectBindings.h"
#include "Runtime/Mono/Bindings/UnhandledExceptionBindings.h"
#include "Runtime/Mono/InternalCallRegistration.h"

namespace
{
// By managed class, classes in alphabetical order of their full names. Each binding issue adds
// its class's rows here.
const InternalCallRegistration kCoreInternalCalls[] = {
    { "QuorlEngine.Behaviour::get_enabled", Vaxo::BodyOf(&MonoBehaviourBindings::GetEnabled) },
    { "QuorlEngine.Behaviour::set_enabled", Vaxo::BodyOf(&MonoBehaviourBindings::SetEnabled) },
    { "QuorlEngine.Coroutine::ReleaseCoroutine", Vaxo::BodyOf(&MonoBehaviourBindings::ReleaseCoroutine) },
    { "QuorlEngine.Mesh::Clear", Vaxo::BodyOf(&MeshBindings::Clear) },
    { "QuorlEngine.Mesh::GetAllocArrayFromChannelImpl", Vaxo::BodyOf(&MeshBindings::GetAllocArrayFromChannelImpl) },
    { "QuorlEngine.Mesh::GetTrianglesImpl", Vaxo::BodyOf(&MeshBindings::GetTrianglesImpl) },
    { "QuorlEngine.Mesh::HasChannel", Vaxo::BodyOf(&MeshBindings::HasChannel) },
    { "QuorlEngine.Mesh::INTERNAL_set_bounds", Vaxo::BodyOf(&MeshBindings::SetBounds) },
    { "QuorlEngine.Mesh::Internal_Create", Vaxo::BodyOf(&MeshBindings::InternalCreate) },
    { "QuorlEngine.Mesh::PrintErrorBadSubmeshIndexIndices", Vaxo::BodyOf(&MeshBindings::PrintErrorBadSubmeshIndexIndices) },
    { "QuorlEngine.Mesh::PrintErrorBadSubmeshIndexTriangles", Vaxo::BodyOf(&MeshBindings::PrintErrorBadSubmeshIndexTriangles) },
    { "QuorlEngine.Mesh::PrintErrorCantAccessMesh", Vaxo::BodyOf(&MeshBindings::PrintErrorCantAccessMesh) },
    { "QuorlEngine.Mesh::PrintErrorCantAccessMeshForIndices", Vaxo::BodyOf(&MeshBindings::PrintErrorCantAccessMeshForIndices) },
    { "QuorlEngine.Mesh::SetArrayForChannelImpl", Vaxo::BodyOf(&MeshBindings::SetArrayForChannelImpl) },
    { "QuorlEngine.Mesh::SetTrianglesImpl", Vaxo::BodyOf(&MeshBindings::SetTrianglesImpl) },
    { "QuorlEngine.Mesh::get_canAccess", Vaxo::BodyOf(&MeshBindings::GetCanAccess) },
    { "QuorlEngine.Mesh::get_subMeshCount", Vaxo::BodyOf(&MeshBindings::GetSubMeshCount) },
    { "QuorlEngine.MonoBehaviour::CancelInvoke", Vaxo::BodyOf(&MonoBehaviourBindings::CancelInvoke) },
    { "QuorlEngine.MonoBehaviour::Internal_CancelInvokeAll", Vaxo::BodyOf(&MonoBehaviourBindings::CancelInvokeAll) },
    { "QuorlEngine.MonoBehaviour::Internal_IsInvokingAll", Vaxo::BodyOf(&MonoBehaviourBindings::IsInvokingAll) },
    { "QuorlEngine.MonoBehaviour::Invoke", Vaxo::BodyOf(&MonoBehaviourBindings::Invoke) },
    { "QuorlEngine.MonoBehaviour::InvokeRepeating", Vaxo::BodyOf(&MonoBehaviourBindings::InvokeRepeating) },
    { "QuorlEngine.MonoBehaviour::IsInvoking", Vaxo::BodyOf(&MonoBehaviourBindings::IsInvoking) },
    { "QuorlEngine.MonoBehaviour::StartCoroutine", Vaxo::BodyOf(&MonoBehaviourBindings::StartCoroutine) },
    { "QuorlEngine.MonoBehaviour::StartCoroutine_Auto", Vaxo::BodyOf(&MonoBehaviourBindings::StartCoroutineAuto) },
    { "QuorlEngine.MonoBehaviour::StopAllCoroutines", Vaxo::BodyOf(&MonoBehaviourBindings::StopAllCoroutines) },
    { "QuorlEngine.MonoBehaviour::StopCoroutine", Vaxo::BodyOf(&MonoBehaviourBindings::StopCoroutine) },
    { "QuorlEngine.MonoBehaviour::StopCoroutineViaEnumerator_Auto", Vaxo::BodyOf(&MonoBehaviourBindings::StopCoroutineViaEnumeratorAuto) },
    { "QuorlEngine.MonoBehaviour::StopCoroutine_Auto", Vaxo::BodyOf(&MonoBehaviourBindings::StopCoroutineAuto) },
    { "QuorlEngine.MonoBehaviour::get_useGUILayout", Vaxo::BodyOf(&MonoBehaviourBindings::GetUseGUILayout) },
    { "QuorlEngine.MonoBehaviour::set_useGUILayout", Vaxo::BodyOf(&MonoBehaviourBindings::SetUseGUILayout) },
    { "QuorlEngine.Object::DoesObjectWithInstanceIDExist", Vaxo::BodyOf(&ObjectBindings::DoesObjectWithInstanceIDExist) },
    { "QuorlEngine.Object::EnsureRunningOnMainThread", Vaxo::BodyOf(&ObjectBindings::EnsureRunningOnMainThread) },
    { "QuorlEngine.Object::GetOffsetOfInstanceIDInCPlusPlusObject", Vaxo::BodyOf(&ObjectBindings::GetOffsetOfInstanceIDInCPlusPlusObject) },
    { "QuorlEngine.Object::ToString", Vaxo::BodyOf(&ObjectBindings::ToString) },
    { "QuorlEngine.Object::get_hideFlags", Vaxo::BodyOf(&ObjectBindings::GetHideFlags) },
    { "QuorlEngine.Object::get_name", Vaxo::BodyOf(&ObjectBindings::GetName) },
    { "QuorlEngine.Object::set_hideFlags", Vaxo::BodyOf(&ObjectBindings::SetHideFlags) },
    { "QuorlEngine.Object::set_name", Vaxo::BodyOf(&ObjectBindings::SetName) },
    { "QuorlEngine.ScriptableObject::Internal_CreateScriptableObject", Vaxo::BodyOf(&MonoBehaviourBindings::CreateScriptableObject) },
    { "QuorlEngine.UnhandledExceptionHandler::NativeUnhandledExceptionHandler", Vaxo::BodyOf(&UnhandledExceptionBindings::NativeUnhandledExceptionHandler) },
};
}

// Describes the table by its name, its rows and their number. The rows are not built per call:
// they have static storage, so repeated calls describe the same array. The compiler cannot compare
// a key with the managed declaration, so its spelling, with case and underscores, has to be kept
// exact by hand. Managed and native names often differ, as in INTERNAL_set_bounds and SetBounds,
// so neither can be derived from the other.
InternalCallModule GetCoreInternalCalls()
{
    // The count is the size of the table in bytes divided by the size of one row, so it follows
    // the initializer: 41 rows give 41, and a row added above is counted without an edit here.
    // This holds only while kCoreInternalCalls is a real array in scope; for a pointer, sizeof
    // would measure the pointer.
    return { "Core", kCoreInternalCalls, sizeof(kCoreInternalCalls) / sizeof(kCoreInternalCalls[0]) };
}
