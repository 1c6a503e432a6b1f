/*
 * Carries script calls on engine objects over to the native object system and wraps the native
 * results for scripts again. Bodies that need a live object resolve the wrapper through
 * GetNativeObjectOrThrow, while ToString and DestroyImmediate take the bare native pointer, which
 * can be null. Existence is asked first of the in-memory registry, under its lock, and then of the
 * persistent provider.
 */
#include "Runtime/Mono/Bindings/ObjectBindings.h"

#include <string>

#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Mono/Bindings/BindingConventions.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptObjectLifetime.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/ObjectCloning.h"
#include "Runtime/Objects/ObjectRegistryLock.h"
#include "Runtime/Objects/PersistentObjectProvider.h"

namespace
{
// A script component is named by its script's class, every other object by its engine class.
std::string TypeText(Object& object)
{
    // The class ID is tested first, so the cast below runs only on an object that reports itself
    // as a MonoBehaviour.
    if (object.GetClassID() == MonoBehaviour::kClassID)
        return static_cast<MonoBehaviour&>(object).GetScriptClassName().c_str();
    return std::string("QuorlEngine.") + Object::GetClassNameOf(&object);
}

bool IsInRegistry(InstanceID instanceID)
{
    // The lock covers the lookup alone and is released on return. Only a bool leaves the function,
    // so no pointer is used outside the lock, but the answer can be out of date as soon as another
    // thread changes the registry.
    ObjectRegistryLockScope lock;
    return GetInstanceIDMap().Find(instanceID) != nullptr;
}
}

namespace ObjectBindings
{
ManagedObjectPtr CloneSingle(ManagedObjectPtr original)
{
    return GetOrCreateManagedWrapper(CloneObject(*GetNativeObjectOrThrow(original)));
}

ManagedObjectPtr InstantiateSingle(ManagedObjectPtr original, const Vector3f* position, const Quaternionf* rotation)
{
    // Position and rotation are read without a null check, so the caller must pass both.
    return GetOrCreateManagedWrapper(CloneObjectAt(*GetNativeObjectOrThrow(original), *position, *rotation));
}

int32_t GetOffsetOfInstanceIDInCPlusPlusObject()
{
    return static_cast<int32_t>(Object::GetOffsetOfInstanceIDInCPlusPlusObject());
}

void EnsureRunningOnMainThread()
{
    if (!CurrentThread::IsMainThread())
        ThrowManagedEngineException("EnsureRunningOnMainThread can only be called from the main thread");
}

// Goes by instance ID instead of the native pointer, so nothing here dereferences the object.
void Destroy(ManagedObjectPtr object, float delay) { DestroyObjectFromScript(GetInstanceIDFromWrapper(object), delay); }

// Assets are never destroyed from scripts: the flag is accepted and the engine's checks apply.
void DestroyImmediate(ManagedObjectPtr object, bool /*allowDestroyingAssets*/)
{
    DestroyObjectImmediateFromScript(GetWrapperNativePtr(object));
}

ManagedObjectPtr FindObjectsOfType(ManagedObjectPtr systemType) { return FindAllObjectsOfType(systemType, kFindSceneObjects); }
ManagedObjectPtr FindObjectsOfTypeIncludingAssets(ManagedObjectPtr systemType)
{
    return FindAllObjectsOfType(systemType, kFindObjectsIncludingAssets);
}

ManagedStringPtr GetName(ManagedObjectPtr self)
{
    return NewManagedStringUtf8(GetNativeObjectOrThrow(self)->GetName());
}

void SetName(ManagedObjectPtr self, ManagedStringArg name)
{
    Object* object = GetNativeObjectOrThrow(self);
    // The converted text is a temporary that lives until this statement ends, so SetName must not
    // keep the pointer.
    object->SetName(name.ToUtf8().c_str());
}

int32_t GetHideFlags(ManagedObjectPtr self)
{
    return GetNativeObjectOrThrow(self)->GetHideFlags();
}

void SetHideFlags(ManagedObjectPtr self, int32_t flags)
{
    GetNativeObjectOrThrow(self)->SetHideFlags(flags);
}

// "name (QuorlEngine.Class)"; "null" for a destroyed or absent object.
ManagedStringPtr ToString(ManagedObjectPtr object)
{
    Object* native = GetWrapperNativePtr(object);
    // An object named "Main" of engine class Camera gives "Main (QuorlEngine.Camera)"; a component
    // named "Main" whose script class is Door gives "Main (Door)", without the prefix.
    const std::string text = native == nullptr ? std::string("null") : std::string(native->GetName()) + " (" + TypeText(*native) + ")";
    return NewManagedStringUtf8Len(text.data(), static_cast<int32_t>(text.size()));
}

// Loaded objects, and objects a serialized file can still load.
bool DoesObjectWithInstanceIDExist(int32_t instanceID)
{
    if (instanceID == kInstanceIDNone)
        return false;
    // The registry comes first because an object made at run time may be in no file, and a loaded
    // one needs no file lookup. Its lock is already released when the provider is asked.
    if (IsInRegistry(instanceID))
        return true;
    PersistentObjectProvider* provider = GetPersistentObjectProvider();
    return provider != nullptr && provider->IsObjectLoadable(instanceID);
}

void CreateScriptableObject(ManagedObjectPtr self) { CreateScriptableObjectForConstructor(RequireManagedArgument(self)); }

ManagedObjectPtr CreateInstance(ManagedStringArg className) { return CreateScriptableObjectFromName(className.ToUtf8().c_str()); }

ManagedObjectPtr CreateInstanceFromType(ManagedObjectPtr systemType)
{
    // No result is taken from this call. It stands before the creation so that, if it raises on
    // the argument, no object has been made.
    GetClassOfSystemTypeArgument(systemType);
    return CreateScriptableObjectFromType(systemType, true);
}
}
