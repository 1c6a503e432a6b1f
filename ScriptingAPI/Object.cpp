/*
 * Connects the script-side Object class to the engine. Most methods forward straight to an
 * internal call named by its managed signature, while identity, equality and null checks are
 * answered on this side, largely from m_CachedPtr. Instantiate checks its argument before handing
 * it over, and FindObjectOfType is built on FindObjectsOfType. RegisterObjectClass publishes the
 * fields and methods under the names scripts use, and its class constructor resets the instance ID
 * offset that GetInstanceID fills on demand.
 */
#include "ScriptingAPI/Object.h"

#include <cstddef>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Runtime/Mono/ManagedWrapper.h"

namespace QuorlEngine
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(Object, m_CachedPtr) == offsetof(ManagedWrapperLayout, cachedPtr), "the engine reads the native pointer here");
#pragma GCC diagnostic pop

namespace
{
using Objects = VArrayOf<Object*>*;
// Each string names a managed signature, parameter types included, and the function pointer type
// beside it has to agree with it, as nothing at compile time ties the two together. Instance
// methods take the object as their first argument.
Vaxo::InternalCall<int32_t (*)()> s_GetOffsetOfInstanceID("QuorlEngine.Object::GetOffsetOfInstanceIDInCPlusPlusObject()");
Vaxo::InternalCall<void (*)()> s_EnsureRunningOnMainThread("QuorlEngine.Object::EnsureRunningOnMainThread()");
Vaxo::InternalCall<bool (*)(int32_t)> s_DoesObjectWithInstanceIDExist("QuorlEngine.Object::DoesObjectWithInstanceIDExist(System.Int32)");
Vaxo::InternalCall<VString* (*)(Object*)> s_ObjectGetName("QuorlEngine.Object::get_name()");
Vaxo::InternalCall<void (*)(Object*, VString*)> s_ObjectSetName("QuorlEngine.Object::set_name(System.String)");
Vaxo::InternalCall<int32_t (*)(Object*)> s_GetHideFlags("QuorlEngine.Object::get_hideFlags()");
Vaxo::InternalCall<void (*)(Object*, int32_t)> s_SetHideFlags("QuorlEngine.Object::set_hideFlags(QuorlEngine.HideFlags)");
Vaxo::InternalCall<VString* (*)(Object*)> s_ToString("QuorlEngine.Object::ToString(QuorlEngine.Object)");
Vaxo::InternalCall<Object* (*)(Object*)> s_CloneSingle("QuorlEngine.Object::Internal_CloneSingle(QuorlEngine.Object)");
// The trailing & in the signature marks parameters passed by reference, hence the pointers to
// Vector3 and Quaternion.
Vaxo::InternalCall<Object* (*)(Object*, Vector3*, Quaternion*)> s_InstantiateSingle(
    "QuorlEngine.Object::INTERNAL_CALL_Internal_InstantiateSingle(QuorlEngine.Object,QuorlEngine.Vector3&,QuorlEngine.Quaternion&)");
Vaxo::InternalCall<void (*)(Object*, float)> s_ObjectDestroy("QuorlEngine.Object::Destroy(QuorlEngine.Object,System.Single)");
Vaxo::InternalCall<void (*)(Object*, float)> s_DestroyObject("QuorlEngine.Object::DestroyObject(QuorlEngine.Object,System.Single)");
Vaxo::InternalCall<void (*)(Object*, bool)> s_DestroyImmediate("QuorlEngine.Object::DestroyImmediate(QuorlEngine.Object,System.Boolean)");
Vaxo::InternalCall<void (*)(Object*)> s_DontDestroyOnLoad("QuorlEngine.Object::DontDestroyOnLoad(QuorlEngine.Object)");
Vaxo::InternalCall<Objects (*)(VObject*)> s_FindObjectsOfType("QuorlEngine.Object::FindObjectsOfType(System.Type)");
Vaxo::InternalCall<Objects (*)(VObject*)> s_FindSceneObjectsOfType("QuorlEngine.Object::FindSceneObjectsOfType(System.Type)");
Vaxo::InternalCall<Objects (*)(VObject*)> s_FindObjectsOfTypeIncludingAssets(
    "QuorlEngine.Object::FindObjectsOfTypeIncludingAssets(System.Type)");

constexpr const char* kInstantiateNull = "The Object you want to instantiate is null.";
}

int32_t Object::GetOffsetOfInstanceIDInCPlusPlusObject() { return s_GetOffsetOfInstanceID.Get()(); }
void Object::EnsureRunningOnMainThread() { s_EnsureRunningOnMainThread.Get()(); }
bool Object::DoesObjectWithInstanceIDExist(int32_t instanceID) { return s_DoesObjectWithInstanceIDExist.Get()(instanceID); }
VString* Object::get_name() { return s_ObjectGetName.Get()(this); }
void Object::set_name(VString* name) { s_ObjectSetName.Get()(this, name); }
int32_t Object::get_hideFlags() { return s_GetHideFlags.Get()(this); }
void Object::set_hideFlags(int32_t flags) { s_SetHideFlags.Get()(this, flags); }
VString* Object::ToString() { return s_ToString.Get()(this); }

// Reads the ID straight out of native memory, so the engine is not called again once the offset is
// known. With an offset of 8, for example, the ID is the four bytes starting at m_CachedPtr + 8.
int32_t Object::GetInstanceID()
{
    // This test has to come before the read: without a native object there is no memory to read
    // the ID from.
    if (m_CachedPtr == nullptr)
        return 0;
    // -1 marks an offset not asked for yet. The offset is the same for every native object, so one
    // static serves them all.
    if (s_InstanceIDOffset == -1)
        s_InstanceIDOffset = GetOffsetOfInstanceIDInCPlusPlusObject();
    return *reinterpret_cast<const int32_t*>(static_cast<const uint8_t*>(m_CachedPtr) + s_InstanceIDOffset);
}

// Does not use the instance ID, which drops to 0 on destruction and would leave the object
// unfindable in a hash table it was already stored in.
int32_t Object::GetHashCode() { return Vaxo::GetIdentityHashCode(this); }

bool Object::Equals(VObject* other)
{
    // IsInstance gives null for a value that is not an Object, so the cast is valid and
    // CompareObjects then treats such a value as a null reference.
    return CompareObjects(this, static_cast<Object*>(Vaxo::IsInstance(other, VClassOf<Object>::Get())));
}

// Unlike op_Implicit, which answers false for a null reference, this raises on one; after that the
// native pointer alone decides.
bool Object::IsNativeAlive(Object* object)
{
    Vaxo::CheckNotNull(object);
    return object->m_CachedPtr != nullptr;
}

void Object::RequireOriginal(Object* original)
{
    if (original == nullptr)
        Vaxo::RaiseCoreException("ArgumentException", "%s", kInstantiateNull);
}

Object* Object::Internal_CloneSingle(Object* original) { return s_CloneSingle.Get()(original); }

Object* Object::Internal_InstantiateSingle(Object* original, Vector3 position, Quaternion rotation)
{
    // The engine takes both values by reference; the addresses are those of this call's own
    // parameters and last only until it returns.
    return s_InstantiateSingle.Get()(original, &position, &rotation);
}

Object* Object::Instantiate(Object* original)
{
    // Checked first so that a null original raises ArgumentException with the message above
    // instead of reaching the engine.
    RequireOriginal(original);
    return Internal_CloneSingle(original);
}

Object* Object::Instantiate(Object* original, Vector3 position, Quaternion rotation)
{
    RequireOriginal(original);
    return Internal_InstantiateSingle(original, position, rotation);
}

void Object::Destroy(Object* object, float delay) { s_ObjectDestroy.Get()(object, delay); }
void Object::DestroyObject(Object* object, float delay) { s_DestroyObject.Get()(object, delay); }
void Object::DestroyImmediate(Object* object, bool allowDestroyingAssets) { s_DestroyImmediate.Get()(object, allowDestroyingAssets); }
void Object::DontDestroyOnLoad(Object* target) { s_DontDestroyOnLoad.Get()(target); }

VArrayOf<Object*>* Object::FindObjectsOfType(VObject* type) { return s_FindObjectsOfType.Get()(type); }
VArrayOf<Object*>* Object::FindSceneObjectsOfType(VObject* type) { return s_FindSceneObjectsOfType.Get()(type); }
VArrayOf<Object*>* Object::FindObjectsOfTypeIncludingAssets(VObject* type) { return s_FindObjectsOfTypeIncludingAssets.Get()(type); }

// Collects every match and keeps the first, so it costs at least as much as FindObjectsOfType;
// avoid it where the result can be kept.
Object* Object::FindObjectOfType(VObject* type)
{
    VArrayOf<Object*>* found = FindObjectsOfType(type);
    // Raises on a null array before its length is read.
    Vaxo::CheckNotNull(found);
    return found->length > 0 ? VArrayElements<Object*>(found)[0] : nullptr;
}

void RegisterObjectClass(const char* image)
{
    using CloneOf = Object* (*)(Object*);
    using InstantiateAt = Object* (*)(Object*, Vector3, Quaternion);
    using DestroyAfter = void (*)(Object*, float);
    using DestroyNow = void (*)(Object*);
    using DestroyImmediately = void (*)(Object*, bool);
    // Scripts bind to these strings, so changing one breaks its callers even though the C++ still
    // compiles. An overloaded member needs the static_cast to pick one address: Destroy is
    // registered twice, with the delay and without. The class constructor sets the offset to -1 so
    // that a newly initialised class asks the engine again.
    Vaxo::Class<Object>(image, "QuorlEngine", "Object")
        .Field<&Object::m_CachedPtr>("m_CachedPtr", kVFieldAttrPrivate)
        .StaticField<&Object::s_InstanceIDOffset>("InstanceIDOffset", kVFieldAttrPrivate)
        .ClassConstructor([] { Object::s_InstanceIDOffset = -1; })
        .Method<&Object::GetOffsetOfInstanceIDInCPlusPlusObject>("GetOffsetOfInstanceIDInCPlusPlusObject")
        .Method<&Object::EnsureRunningOnMainThread>("EnsureRunningOnMainThread")
        .Method<&Object::DoesObjectWithInstanceIDExist>("DoesObjectWithInstanceIDExist")
        .Method<&Object::get_name>("get_name")
        .Method<&Object::set_name>("set_name")
        .Method<&Object::get_hideFlags>("get_hideFlags")
        .Method<&Object::set_hideFlags>("set_hideFlags")
        .Override<&Object::Equals>("Equals")
        .Override<&Object::GetHashCode>("GetHashCode")
        .Override<&Object::ToString>("ToString")
        .Method<&Object::GetInstanceID>("GetInstanceID")
        .Method<&Object::GetNativePointer>("GetNativePointer")
        .Method<&Object::CompareObjects>("CompareObjects")
        .Method<&Object::IsNativeAlive>("IsNativeAlive")
        .Method<&Object::op_Equality>("op_Equality")
        .Method<&Object::op_Inequality>("op_Inequality")
        .Method<&Object::op_Implicit>("op_Implicit")
        .Method<&Object::Internal_CloneSingle>("Internal_CloneSingle")
        .Method<&Object::Internal_InstantiateSingle>("Internal_InstantiateSingle")
        .Method<static_cast<CloneOf>(&Object::Instantiate)>("Instantiate")
        .Method<static_cast<InstantiateAt>(&Object::Instantiate)>("Instantiate")
        .Method<static_cast<DestroyAfter>(&Object::Destroy)>("Destroy")
        .Method<static_cast<DestroyNow>(&Object::Destroy)>("Destroy")
        .Method<static_cast<DestroyAfter>(&Object::DestroyObject)>("DestroyObject")
        .Method<static_cast<DestroyNow>(&Object::DestroyObject)>("DestroyObject")
        .Method<static_cast<DestroyImmediately>(&Object::DestroyImmediate)>("DestroyImmediate")
        .Method<static_cast<DestroyNow>(&Object::DestroyImmediate)>("DestroyImmediate")
        .Method<&Object::DontDestroyOnLoad>("DontDestroyOnLoad")
        .Method<static_cast<VArrayOf<Object*>* (*)(VObject*)>(&Object::FindObjectsOfType)>("FindObjectsOfType")
        .Method<&Object::FindSceneObjectsOfType>("FindSceneObjectsOfType")
        .Method<&Object::FindObjectsOfTypeIncludingAssets>("FindObjectsOfTypeIncludingAssets")
        .Method<static_cast<Object* (*)(VObject*)>(&Object::FindObjectOfType)>("FindObjectOfType");
}
}
