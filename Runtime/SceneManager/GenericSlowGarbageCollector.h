#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

#include <sparsehash/dense_hash_map>

#include "Runtime/Objects/InstanceIDHash.h"
#include "Runtime/Objects/ObjectTypes.h"
#include "Runtime/Serialize/Transfer/GenerateIDFunctor.h"

class Object;

// Finds the loaded objects that nothing live refers to. Every loaded object gets an entry; scene
// components are the roots; marking spreads through each visited object's references; whatever
// stays unmarked is unused. Main thread only, apart from the atomic root countdown.
class GenericSlowGarbageCollector : public GenerateIDFunctor
{
public:
    static constexpr uint32_t kClassIDMask = (1u << 29) - 1;
    static constexpr uint32_t kMarked = 1u << 29;
    static constexpr uint32_t kPersistent = 1u << 30;
    static constexpr uint32_t kRoot = 1u << 31; // the don't-unload-unused-asset hide flag

    struct Entry
    {
        Object* object;
        uint32_t flags;
        ClassID GetClassID() const { return static_cast<ClassID>(flags & kClassIDMask); }
        bool IsMarked() const { return (flags & kMarked) != 0; }
        bool IsPersistent() const { return (flags & kPersistent) != 0; }
    };

    // A class whose references a function of its own marks, instead of a walk over every stored
    // field; null takes the class's function away. Classes derived from it keep the walk, as they
    // may hold more.
    using ReferencedAssetsMarker = void (*)(const Object& object, GenerateIDFunctor& marker);
    static void SetReferencedAssetsMarker(ClassID classID, ReferencedAssetsMarker marker);

    explicit GenericSlowGarbageCollector(bool includeManagedReferences);

    // One entry per registered object, filtered down to the candidates and the marked roots.
    void FindLiveObjects();
    // The InstanceID -> entry index table of the unmarked entries.
    void CreateObjectMapping();
    // Marks the candidate among the loaded objects with this id, if any.
    void MarkInstanceID(InstanceID id);
    void MarkGlobalManagers();
    void MarkAll();
    // The ids of the unmarked entries, and separately those of the unmarked script components.
    void CollectUnmarked(std::vector<InstanceID>& all, std::vector<InstanceID>& scripts) const;

    InstanceID VisitInstanceID(InstanceID id, TransferMetaFlags /*metaFlags*/) override
    {
        MarkInstanceID(id);
        return id;
    }

    const std::vector<Entry>& GetEntries() const { return m_Entries; }

private:
    using IndexMap = google::dense_hash_map<InstanceID, uint32_t, InstanceIDHash>;

    static bool IsLeafClass(ClassID classID);
    static ReferencedAssetsMarker MarkerOf(ClassID classID);
    // Whether the entry stays in the scan; a kept root comes back marked.
    static bool KeepEntry(Entry& entry);
    void Mark(uint32_t index);
    void Visit(uint32_t index);
    void MarkComponentsOf(Object& gameObject);
    void MarkGameObjectOf(Object& component);
    void MarkTransformNeighbours(Object& transform);
    void DrainStack();

    std::vector<Entry> m_Entries;
    IndexMap m_IndexOf;
    std::vector<uint32_t> m_Stack;
    std::vector<uint32_t> m_Roots;
    std::atomic<int32_t> m_RootsLeft { 0 };
    bool m_IncludeManagedReferences;
};
