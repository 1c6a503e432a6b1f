#pragma once
#include "Runtime/Camera/Probes/ReflectionProbes.h"
#include "Runtime/Objects/Behaviour/Behaviour.h"

// The reflection-probe component: its stored settings fill the probe record the manager reads.
// While enabled and active the record is in the manager's probe list, placed by the component's
// transform; a disabled probe keeps its realtime texture until the component goes away.
class ReflectionProbe : public Behaviour
{
    QUORL_DECLARE_OBJECT_CLASS(ReflectionProbe, Behaviour, 215)
    QUORL_DECLARE_TRANSFER()

public:
    explicit ReflectionProbe(MemoryLabel label) : Behaviour(label) {}

    ReflectionProbeRecord& GetRecord() { return m_Record; }
    const ReflectionProbeRecord& GetRecord() const { return m_Record; }

    void CleanupBeforeDelete() override;

protected:
    void AddToManager() override;
    void RemoveFromManager() override;

private:
    ReflectionProbeRecord m_Record;
};
