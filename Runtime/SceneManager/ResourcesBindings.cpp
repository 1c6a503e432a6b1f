#include "Runtime/SceneManager/ResourcesBindings.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Mono/Bindings/AsyncOperationBindings.h"
#include "Runtime/Mono/Bindings/BindingConventions.h"
#include "Runtime/Mono/ComponentQuery.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Serialize/Resources/ResourceManager.h"
#include "Runtime/SceneManager/UnloadUnusedAssetsOperation.h"
#include "Runtime/Serialize/Loading/LoadingProceduralHooks.h"
#include "Runtime/Serialize/Loading/PreloadOperationQueue.h"

namespace
{
// Resource paths are stored with "/" separators; scripts may write either.
EngineString ResourcePathFromScript(ManagedStringArg path)
{
    std::string text = path.ToUtf8();
    std::replace(text.begin(), text.end(), '\\', '/');
    return EngineString(text.c_str(), text.size());
}

// The entry's object as the type asks: its own wrapper, or a game object's component; null when
// it is neither (or the object is gone). What the object depends on is loaded before the object
// itself: a prefab's root reads its whole hierarchy, whose script components find their class
// only when their scripts are loaded already.
ManagedObjectPtr MatchEntry(ResourceManager& resources, PPtr<Object> entry, ManagedObjectPtr systemType, ManagedClassPtr klass)
{
    resources.PreloadDependencies(entry.GetInstanceID());
    Object* object = entry.Get();
    if (object == nullptr)
        return nullptr;
    ManagedObjectPtr wrapper = GetOrCreateManagedWrapper(object);
    if (wrapper != nullptr && IsManagedSubclassOf(GetManagedObjectClass(wrapper), klass))
        return wrapper;
    if (object->GetClassID() != GameObject::kClassID)
        return nullptr;
    ComponentQuery query;
    query.gameObject = static_cast<GameObject*>(object);
    query.systemType = systemType;
    query.single = true;
    query.includeInactive = true;
    query.typedArray = true;
    return FindComponentsByQuery(query);
}
}

namespace ResourcesBindings
{
ManagedObjectPtr Load(ManagedStringArg path, ManagedObjectPtr systemType)
{
    ManagedClassPtr klass = GetClassOfSystemTypeArgument(systemType);
    ResourceManager* resources = ResourceManager::Get();
    if (resources == nullptr)
        return nullptr;
    const ResourceManager::Range entries = resources->GetPathRange(ResourcePathFromScript(path));
    ManagedObjectPtr match = nullptr;
    for (auto entry = entries.first; entry != entries.second && match == nullptr; ++entry)
        match = MatchEntry(*resources, entry->second, systemType, klass);
    // A loaded procedural material's textures are generated before the script sees it.
    WaitForProceduralTextures();
    return match;
}

ManagedObjectPtr LoadAll(ManagedStringArg path, ManagedObjectPtr systemType)
{
    if (path.IsNull())
        ThrowManagedArgumentError("Input path is null.");
    ManagedClassPtr klass = GetClassOfSystemTypeArgument(systemType);
    // By instance ID: the wrappers are made when the array is, where the collector sees them.
    std::vector<InstanceID> matches;
    if (ResourceManager* resources = ResourceManager::Get())
    {
        const EngineString folder = ResourcePathFromScript(path);
        const ResourceManager::Range entries = resources->GetAllEntries();
        for (auto entry = entries.first; entry != entries.second; ++entry)
        {
            if (!ResourceManager::PathStartsWithFolder(entry->first, folder))
                continue;
            if (ManagedObjectPtr match = MatchEntry(*resources, entry->second, systemType, klass))
                matches.push_back(GetInstanceIDFromWrapper(match));
        }
    }
    WaitForProceduralTextures();
    ManagedArrayPtr array = NewManagedArray(ScriptingClassTable::Get().object, static_cast<int32_t>(matches.size()));
    for (size_t i = 0; i < matches.size(); ++i)
        SetManagedArrayElementRef(array, static_cast<int32_t>(i), GetManagedWrapperForInstanceID(matches[i]));
    return array;
}

ManagedObjectPtr UnloadUnusedAssets()
{
    auto* operation = new UnloadUnusedAssetsOperation(true);
    PreloadOperationQueue::Get().AddOperation(operation);
    return NewManagedAsyncOperation(operation);
}

InternalCallModule GetInternalCalls()
{
    static const InternalCallRegistration kCalls[] = {
        { "QuorlEngine.Resources::Load", Vaxo::BodyOf(&Load) },
        { "QuorlEngine.Resources::LoadAll", Vaxo::BodyOf(&LoadAll) },
        { "QuorlEngine.Resources::UnloadUnusedAssets", Vaxo::BodyOf(&UnloadUnusedAssets) },
    };
    return { "Resources", kCalls, sizeof(kCalls) / sizeof(kCalls[0]) };
}
}
