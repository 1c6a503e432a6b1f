#pragma once
#include <map>
#include <utility>
#include <vector>

#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Objects/GlobalGameManager.h"
#include "Runtime/Objects/PPtr.h"

// The assets below the project's Resources folders, by lower-case path, and what each needs
// loaded before it is handed out.
class ResourceManager : public GlobalGameManager
{
    QUORL_DECLARE_OBJECT_CLASS(ResourceManager, GlobalGameManager, 147)
    QUORL_DECLARE_TRANSFER()

    static constexpr int kManagerTableSlot = 12;

    struct Dependency
    {
        PPtr<Object> m_Object;
        std::vector<PPtr<Object>> m_Dependencies;

        static const char* GetTypeString() { return "ResourceManager_Dependency"; }
        template<class TransferVisitor>
        void TransferFields(TransferVisitor& transfer);
    };

    using Container = std::multimap<EngineString, PPtr<Object>>;
    using Range = std::pair<Container::const_iterator, Container::const_iterator>;

    explicit ResourceManager(MemoryLabel label);

    static ResourceManager* Get();

    bool HasClassFlag() const override { return true; }

    // The entries stored under the path, compared after lower-casing A-Z.
    Range GetPathRange(const EngineString& path) const;
    Range GetAllEntries() const { return { m_Container.begin(), m_Container.end() }; }
    // Whether the path lies in the folder: an ASCII case-insensitive prefix ending at a '/', or equal.
    static bool PathStartsWithFolder(const EngineString& path, const EngineString& folder);
    // Loads everything the object depends on, the scripts first.
    void PreloadDependencies(InstanceID id);

    void AddResource(const EngineString& path, PPtr<Object> object);
    void SetDependencies(std::vector<Dependency> dependencies);

private:
    const Dependency* FindDependency(InstanceID id) const;
    void SortDependencies();

    Container m_Container;
    std::vector<Dependency> m_DependentAssets; // sorted by the object's InstanceID
};
