/*
 * Finds resource objects by case-insensitive path and loads what an object depends on ahead of its
 * use. Paths are lowered both when added and when looked up, so the two sides meet on the same
 * key. Dependency records are sorted by InstanceID after reading and after SetDependencies,
 * because FindDependency does a binary search and PreloadDependencies calls it for each id it
 * visits. The constructor puts the manager in its table slot, where Get finds it.
 */
#include "Runtime/Serialize/Resources/ResourceManager.h"

#include <algorithm>
#include <unordered_set>

#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/PersistentObjectProvider.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(ResourceManager)

namespace
{
EngineString LowerAscii(const EngineString& text)
{
    EngineString lower = text;
    for (size_t i = 0; i < lower.size(); ++i)
        lower[i] = ToLowerAscii(lower[i]);
    return lower;
}

// Answers without loading through the pointer: a registered object gives its cached class,
// otherwise the provider is asked. With no provider the class is unknown, so the script walk skips
// that object.
ClassID ClassOfInstance(InstanceID id)
{
    if (Object* loaded = GetInstanceIDMap().Find(id))
        return loaded->GetCachedClassID();
    PersistentObjectProvider* provider = GetPersistentObjectProvider();
    return provider != nullptr ? provider->GetClassIDOfInstance(id) : kClassIDUnknown;
}

using Visited = std::unordered_set<InstanceID>;
}

template<class TransferVisitor>
void ResourceManager::Dependency::TransferFields(TransferVisitor& transfer)
{
    transfer.Transfer(m_Object, "m_Object");
    transfer.Transfer(m_Dependencies, "m_Dependencies");
}

template<class TransferVisitor>
void ResourceManager::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.Transfer(m_Container, "m_Container");
    transfer.Transfer(m_DependentAssets, "m_DependentAssets");
    if constexpr (kTransferReads<TransferVisitor>)
        SortDependencies();
}

QUORL_IMPLEMENT_TRANSFER(ResourceManager)

ResourceManager::ResourceManager(MemoryLabel label) : GlobalGameManager(label)
{
    GetManagerTable().Set(kManagerTableSlot, this);
}

ResourceManager* ResourceManager::Get()
{
    return static_cast<ResourceManager*>(GetManagerTable().Get(kManagerTableSlot));
}

ResourceManager::Range ResourceManager::GetPathRange(const EngineString& path) const
{
    return m_Container.equal_range(LowerAscii(path));
}

bool ResourceManager::PathStartsWithFolder(const EngineString& path, const EngineString& folder)
{
    if (path.size() < folder.size())
        return false;
    for (size_t i = 0; i < folder.size(); ++i)
        if (ToLowerAscii(path[i]) != ToLowerAscii(folder[i]))
            return false;
    // The match must end at a folder boundary: folder ui accepts UI/a.png, since path[2] is a
    // slash, but not UIKit/a.png. Testing equal sizes first keeps path[folder.size()] in range,
    // and an empty folder accepts every path.
    return path.size() == folder.size() || folder.empty() || folder[folder.size() - 1] == '/' || path[folder.size()] == '/';
}

void ResourceManager::AddResource(const EngineString& path, PPtr<Object> object)
{
    m_Container.emplace(LowerAscii(path), object);
}

void ResourceManager::SetDependencies(std::vector<Dependency> dependencies)
{
    m_DependentAssets = std::move(dependencies);
    SortDependencies();
}

void ResourceManager::SortDependencies()
{
    // Stable, so of records with the same id the one stored first stays in front, and lower_bound
    // then picks it.
    std::stable_sort(m_DependentAssets.begin(), m_DependentAssets.end(), [](const Dependency& a, const Dependency& b) {
        return a.m_Object.GetInstanceID() < b.m_Object.GetInstanceID();
    });
}

const ResourceManager::Dependency* ResourceManager::FindDependency(InstanceID id) const
{
    auto found = std::lower_bound(m_DependentAssets.begin(), m_DependentAssets.end(), id,
                                  [](const Dependency& entry, InstanceID key) { return entry.m_Object.GetInstanceID() < key; });
    return found != m_DependentAssets.end() && found->m_Object.GetInstanceID() == id ? &*found : nullptr;
}

// Two walks over the dependency closure: the first loads only scripts, so that every script is
// there before the second loads the objects that use them.
void ResourceManager::PreloadDependencies(InstanceID id)
{
    for (const bool scriptsOnly : { true, false })
    {
        // Fresh for each walk, or the second would stop at the starting id. Within a walk it ends
        // cycles and expands a shared dependency once.
        Visited visited;
        std::vector<InstanceID> pending { id };
        while (!pending.empty())
        {
            const InstanceID current = pending.back();
            pending.pop_back();
            if (!visited.insert(current).second)
                continue;
            const Dependency* record = FindDependency(current);
            if (record == nullptr)
                continue;
            // Reversed onto the stack, so the dependencies are loaded in their stored order.
            for (auto it = record->m_Dependencies.rbegin(); it != record->m_Dependencies.rend(); ++it)
                pending.push_back(it->GetInstanceID());
            // Direct dependencies are requested before deeper ones: if id needs A and B, and A
            // needs C, the second walk goes A, B, C. The starting object itself is not requested
            // unless a visited record lists it.
            for (const PPtr<Object>& dependency : record->m_Dependencies)
                if (!scriptsOnly || ClassOfInstance(dependency.GetInstanceID()) == kClassIDMonoScript)
                    dependency.Get();
        }
    }
}
