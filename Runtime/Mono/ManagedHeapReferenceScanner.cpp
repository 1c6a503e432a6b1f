/*
 * Finds the native objects that managed code still reaches, by walking the managed heap and
 * recognising wrappers among the reached blocks. BeginLivenessWalk records the live objects and
 * opens the walk, the Mark methods feed it static roots and script instances, and ReportBlock
 * hands the IDs of recognised objects to the mark function. EndLivenessWalk closes the walk and
 * drops the record. When no walk could be opened, the Mark methods do nothing.
 */
#include "Runtime/Mono/ManagedHeapReferenceScanner.h"

#include <unordered_map>

#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/Object.h"

namespace
{
class ManagedHeapReferenceScanner final : public ManagedReferenceScanner
{
public:
    void BeginLivenessWalk(MarkFunction mark, void* userData) override
    {
        m_Mark = mark;
        m_MarkUserData = userData;
        m_Live.clear();
        m_Live.reserve(GetInstanceIDMap().size());
        // A snapshot from address to ID, filled before the walk starts because ReportBlock depends
        // on it. Objects registered after this point are not reported.
        for (const auto& [id, object] : GetInstanceIDMap())
            m_Live.emplace(object, id);
        m_Walk = BeginManagedReachWalk(&ReportBlock, this);
    }

    void MarkStaticFieldReferences() override
    {
        if (m_Walk != nullptr)
            ReachManagedFromRoots(m_Walk);
    }

    void MarkInstanceReferences(Object& scriptComponent) override
    {
        if (m_Walk == nullptr)
            return;
        if (ManagedObjectPtr instance = scriptComponent.GetCachedScriptingObject())
            ReachManagedFromObject(m_Walk, instance);
    }

    void EndLivenessWalk() override
    {
        if (m_Walk != nullptr)
            EndManagedReachWalk(m_Walk);
        m_Walk = nullptr;
        m_Live.clear();
    }

private:
    // A block is a wrapper when its pointer field names a live object whose wrapper it is; the
    // field is looked up before anything behind it is read, since most blocks are no wrappers.
    static void ReportBlock(const void* block, size_t bytes, void* userData)
    {
        ManagedHeapReferenceScanner& self = *static_cast<ManagedHeapReferenceScanner*>(userData);
        // The wrapper layout is 24 bytes, so a 16-byte block would be read past its end.
        if (bytes < sizeof(ManagedWrapperLayout))
            return;
        Object* native = static_cast<const ManagedWrapperLayout*>(block)->cachedPtr;
        const auto live = self.m_Live.find(native);
        // The address alone could match by chance in a block of plain data; the object must also
        // name this block as its wrapper.
        if (live != self.m_Live.end() && native->GetCachedScriptingObject() == block)
            self.m_Mark(live->second, self.m_MarkUserData);
    }

    MarkFunction m_Mark = nullptr;
    void* m_MarkUserData = nullptr;
    ManagedReachWalk* m_Walk = nullptr;
    std::unordered_map<const Object*, InstanceID> m_Live;
};

ManagedHeapReferenceScanner s_HeapScanner;
}

void InstallManagedHeapReferenceScanner()
{
    InstallManagedReferenceScanner(&s_HeapScanner);
}

void RemoveManagedHeapReferenceScanner()
{
    InstallManagedReferenceScanner(nullptr);
}
