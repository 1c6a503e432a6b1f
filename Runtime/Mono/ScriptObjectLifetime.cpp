/*
 * Creates, destroys and searches for engine objects on behalf of scripts, translating between
 * managed classes and native class IDs. The creation paths end in MakeScriptObject, which produces
 * a native MonoBehaviour and binds it to a class or a script. A search by type works in two steps:
 * the class ID narrows the native objects, then the managed class of each wrapper decides, since
 * script classes share one ID. Lookups of a component by name try the engine's class names first,
 * then scripts.
 */
#include "Runtime/Mono/ScriptObjectLifetime.h"

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Services/DestroyObjectDelayed.h"
#include "Runtime/Objects/Services/DestroyObjectImmediate.h"

namespace
{
// HideFlags value 4 keeps an object out of every search by type.
constexpr int kHideFromSearches = 4;
constexpr int kRunTimeCreationMode = 4;

void DisableBehavioursOf(GameObject& gameObject)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (IsDerivedFrom(gameObject.GetComponentClassIDAtIndex(i), Behaviour::kClassID))
            static_cast<Behaviour&>(gameObject.GetComponentAtIndex(i)).SetEnabled(false);
}

// A game object's own behaviours and its direct children's; grandchildren keep theirs.
void DisableBehavioursNow(Object& object)
{
    if (object.IsDerivedFromClass(Behaviour::kClassID))
    {
        // A single behaviour is switched off alone; the rest of its game object keeps running.
        static_cast<Behaviour&>(object).SetEnabled(false);
        return;
    }
    // Other objects, such as assets, have nothing to switch off.
    if (!object.IsDerivedFromClass(GameObject::kClassID))
        return;
    auto& gameObject = static_cast<GameObject&>(object);
    DisableBehavioursOf(gameObject);
    if (auto* transform = static_cast<Transform*>(gameObject.FindTransformComponent()))
        for (int i = 0; i < transform->GetChildCount(); ++i)
            if (GameObject* child = transform->GetChild(i).GetGameObjectPtr())
                DisableBehavioursOf(*child);
}

// A new script object without a game object, bound by `bind`, then reset and woken when asked.
template<class Bind>
ManagedObjectPtr MakeScriptObject(bool awake, Bind bind)
{
    auto* behaviour = static_cast<MonoBehaviour*>(Object::Produce(MonoBehaviour::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    // Binding comes before the reset and the post-load step, so both act on an object that already
    // has its script class.
    bind(*behaviour);
    // Without `awake` the object is only produced and bound; neither ResetToDefaults nor
    // OnPostLoad runs here.
    if (awake)
    {
        behaviour->ResetToDefaults();
        behaviour->OnPostLoad(kRunTimeCreationMode);
    }
    return behaviour->GetInstance();
}

bool IsScriptableObjectKind(const Object& object)
{
    // Scriptable objects share the MonoBehaviour class ID with script components, so only the
    // script type tells them apart.
    return object.GetClassID() == MonoBehaviour::kClassID
        && static_cast<const MonoBehaviour&>(object).GetScriptType() == kScriptTypeScriptableObjectDerived;
}

// Scene searches leave out assets and whatever is not in use.
bool IsFoundInMode(const Object& object, FindObjectsMode mode)
{
    // Tested before the mode, so hidden objects stay out of both kinds of search.
    if (object.GetHideFlags() & kHideFromSearches)
        return false;
    if (mode != kFindSceneObjects)
        return true;
    if (object.IsPersistent())
        return false;
    if (object.IsDerivedFromClass(GameObject::kClassID))
        return static_cast<const GameObject&>(object).IsActiveInHierarchy();
    // Scriptable objects count as components by class ID but have no game object to be active in,
    // so they skip this test and are found.
    if (object.IsDerivedFromClass(kClassIDComponent) && !IsScriptableObjectKind(object))
        return static_cast<const Component&>(object).IsActiveInHierarchy();
    return true;
}

// The class named by the script of that name; else the script class of the game object's last
// script component whose full class name is the name.
ManagedClassPtr ScriptClassNamed(GameObject& gameObject, const char* name)
{
    ScriptingManager* manager = ScriptingManager::Get();
    // A script that is found settles the matter even when its class is null; the components are
    // not searched in that case.
    if (MonoScript* script = manager != nullptr ? manager->FindMonoScriptByClassName(name) : nullptr)
        return script->GetClass();
    if (name[0] == '\0')
        return nullptr;
    ManagedClassPtr found = nullptr;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (gameObject.GetComponentClassIDAtIndex(i) != MonoBehaviour::kClassID)
            continue;
        auto& behaviour = static_cast<MonoBehaviour&>(gameObject.GetComponentAtIndex(i));
        if (behaviour.GetScriptFullName() == name)
            found = behaviour.GetScriptClass();
    }
    return found;
}
}

void DestroyObjectFromScript(InstanceID instanceID, float delay)
{
    Object* object = PPtr<Object>(instanceID).Get();
    if (object == nullptr)
        return;
    // With a delay of 2.5 the behaviours keep running until the object is destroyed; with 0 they
    // are disabled before the destruction is queued, so they do not go on working in between.
    if (delay <= 0.0f)
        DisableBehavioursNow(*object);
    DestroyObjectDelayed(object, delay);
}

void DestroyObjectImmediateFromScript(Object* object)
{
    if (object != nullptr)
        DestroyObjectImmediate(object, kDestroyObjectChecked);
}

ManagedObjectPtr CreateScriptableObjectFromType(ManagedObjectPtr systemType, bool awake)
{
    ManagedClassPtr klass = systemType != nullptr ? GetManagedClassFromSystemType(systemType) : nullptr;
    if (klass == nullptr)
        return nullptr;
    return MakeScriptObject(awake, [&](MonoBehaviour& behaviour) { behaviour.SetScriptClass(klass); });
}

ManagedObjectPtr CreateScriptableObjectFromName(const char* className)
{
    ScriptingManager* manager = ScriptingManager::Get();
    MonoScript* script = manager != nullptr ? manager->FindMonoScriptByClassName(className) : nullptr;
    if (script == nullptr)
    {
        ErrorString(FormatString("Instance of %s couldn't be created because there is no script with that name.", className));
        return nullptr;
    }
    // The script's kind is tested before its class, so a component script gets this message even
    // if its class is missing too.
    if (script->GetScriptType() != kScriptTypeScriptableObjectDerived)
    {
        ErrorString(FormatString("Instance of %s couldn't be created. The the script class needs to derive from ScriptableObject.", className));
        return nullptr;
    }
    if (script->GetClass() == nullptr)
    {
        ErrorString(FormatString("Instance of %s couldn't be created. All script needs to successfully compile first!", className));
        return nullptr;
    }
    // Binds through a reference to the script asset, where the path from a type binds the class
    // directly.
    const PPtr<MonoScript> reference(script->GetInstanceID());
    return MakeScriptObject(true, [&](MonoBehaviour& behaviour) { behaviour.SetScript(reference); });
}

void CreateScriptableObjectForConstructor(ManagedObjectPtr instance)
{
    // An instance that already has a native object is complete; going on would make a second
    // native object for it.
    if (GetWrapperNativePtr(instance) != nullptr)
        return;
    ManagedClassPtr klass = GetManagedObjectClass(instance);
    const char* nameSpace = GetManagedClassNamespace(klass);
    const char* name = GetManagedClassName(klass);
    // For class Item in namespace Game the text starts with "Game.Item must be"; with an empty
    // namespace the dot is left out and it starts with "Item must be".
    WarningString(FormatString("%s%s%s must be instantiated using the ScriptableObject.CreateInstance method instead of new %s.", nameSpace,
                               nameSpace[0] != '\0' ? "." : "", name, name));
    // Passing the instance binds the object under construction instead of making another one. The
    // result is dropped because the caller already holds it.
    MakeScriptObject(true, [&](MonoBehaviour& behaviour) { behaviour.SetScriptClass(klass, instance); });
}

ClassID GetClassIDForManagedType(ManagedClassPtr klass)
{
    const ScriptingClassTable& table = ScriptingClassTable::Get();
    // Walks from the class towards its base classes until one has a fitting native class, and
    // gives up on leaving the engine's object hierarchy.
    for (ManagedClassPtr current = klass; current != nullptr && IsManagedClassDerivedFrom(current, table.object);
         current = GetManagedClassParent(current))
    {
        // ScriptableObject is mapped to MonoBehaviour because that is the native class its objects
        // are made of. The namespace is compared too, so a game's own class of that name is not
        // mistaken for it.
        const bool isScriptableObjectBase = std::strcmp(GetManagedClassName(current), "ScriptableObject") == 0
                                         && std::strcmp(GetManagedClassNamespace(current), "QuorlEngine") == 0;
        const ClassID classID = ClassRegistry::StringToClassID(isScriptableObjectBase ? "MonoBehaviour" : GetManagedClassName(current));
        const bool isScript = IsManagedClassDerivedFrom(current, table.monoBehaviour) || IsManagedClassDerivedFrom(current, table.scriptableObject);
        // Both sides must agree on being a script. A game script named Transform finds the
        // engine's Transform ID, which is no MonoBehaviour, so the name match is refused and the
        // walk goes on to the script's base class.
        if (classID != -1 && IsDerivedFrom(classID, MonoBehaviour::kClassID) == isScript)
            return classID;
    }
    return -1;
}

ManagedObjectPtr FindAllObjectsOfType(ManagedObjectPtr systemType, FindObjectsMode mode)
{
    ManagedClassPtr klass = systemType != nullptr ? GetManagedClassFromSystemType(systemType) : nullptr;
    if (klass == nullptr)
    {
        ErrorString("FindAllObjectsOfType: Invalid Type");
        return nullptr;
    }
    const ClassID classID = GetClassIDForManagedType(klass);
    // The ID can be -1 for a class outside the hierarchy; one without a class record cannot be
    // searched for either.
    if (classID < 0 || ClassRegistry::FindClassRecord(classID) == nullptr)
    {
        ErrorString(std::string("FindAllObjectsOfType: The type has to be derived from QuorlEngine.Object. Type is ") + GetManagedClassName(klass) + ".");
        return nullptr;
    }
    std::vector<Object*> objects;
    Object::FindAllObjectsOfClass(classID, objects, true);
    dynamic_array<ManagedObjectPtr> wrappers(kMemTempAlloc);
    for (Object* object : objects)
    {
        if (!IsFoundInMode(*object, mode))
            continue;
        ManagedObjectPtr wrapper = GetOrCreateManagedWrapper(object);
        // The class ID alone is too wide for scripts: a search for one script class also gathers
        // the objects of the others, and this check keeps the asked class and those derived from
        // it.
        if (wrapper != nullptr && IsManagedSubclassOf(GetManagedObjectClass(wrapper), klass))
            wrappers.push_back(wrapper);
    }
    // The array is sized after filtering, so it has no empty slots, and no match gives an array of
    // length 0 instead of null.
    ManagedArrayPtr array = NewManagedArray(klass, static_cast<int32_t>(wrappers.size()));
    for (size_t i = 0; i < wrappers.size(); ++i)
        SetManagedArrayElementRef(array, static_cast<int32_t>(i), wrappers[i]);
    return array;
}

ManagedObjectPtr GetComponentByClassName(GameObject& gameObject, const char* name)
{
    const ClassID classID = ClassRegistry::StringToClassID(name);
    // An engine component class wins over a script of the same name. Names of engine classes that
    // are no components fall through to the script lookup.
    if (classID != -1 && IsDerivedFrom(classID, kClassIDComponent))
        return GetOrCreateManagedWrapper(gameObject.FindComponentDerivedFrom(classID));
    ManagedClassPtr klass = ScriptClassNamed(gameObject, name);
    if (klass == nullptr)
        return nullptr;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (gameObject.GetComponentClassIDAtIndex(i) != MonoBehaviour::kClassID)
            continue;
        ManagedObjectPtr instance = static_cast<MonoBehaviour&>(gameObject.GetComponentAtIndex(i)).GetInstance();
        // Returns the first component, in component order, whose class is the named one or derives
        // from it. Components without a managed instance are passed over.
        if (instance != nullptr && IsManagedSubclassOf(GetManagedObjectClass(instance), klass))
            return instance;
    }
    return nullptr;
}
