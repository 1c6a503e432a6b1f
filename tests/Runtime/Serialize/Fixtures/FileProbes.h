#pragma once
// A serializable class for the serialized-file and persistent-manager suites. Include
// FileProbeDefinitions.h in one source file per program; FileFixtures.h writes fixture files.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Objects/PPtr.h"

namespace fileprobes
{
// Fields of the common kinds, a reference and a list of references; records its post-load calls.
class FileProbe : public Object
{
    QUORL_DECLARE_OBJECT_CLASS(FileProbe, Object, 320)
    QUORL_DECLARE_TRANSFER()

    explicit FileProbe(MemoryLabel label) : Object(label) {}
    void OnPostLoad(int mode) override { postLoadModes.push_back(mode); }
    void OnPostLoadThreaded() override { ++threadedPostLoads; }
    void ResetToDefaults() override
    {
        m_Value = 7;
        m_Name = "";
        m_Ratio = 0.5f;
    }

    int32_t m_Value = 7;
    EngineString m_Name;
    float m_Ratio = 0.5f;
    PPtr<Object> m_Link;
    std::vector<PPtr<Object>> m_Links;

    std::vector<int> postLoadModes;
    int threadedPostLoads = 0;
    // When set, every read dereferences m_Link as soon as it was read.
    static inline bool s_DereferenceWhileReading = false;
    Object* dereferencedWhileReading = nullptr;
    // When set, every read resolves m_Link as the readers of component and transform references do.
    static inline bool s_ResolveLinkWhileReading = false;
    Object* resolvedWhileReading = nullptr;
};

// Stored as a script behaviour (class 114): a byte, alignment, then the script reference.
class ScriptBehaviourProbe : public Object
{
    QUORL_DECLARE_OBJECT_CLASS(ScriptBehaviourProbe, Object, 114)
    QUORL_DECLARE_TRANSFER()

    explicit ScriptBehaviourProbe(MemoryLabel label) : Object(label) {}

    uint8_t m_Enabled = 1;
    PPtr<Object> m_Script;
    int32_t m_Extra = 0;
};

void RegisterFileProbes();
}
