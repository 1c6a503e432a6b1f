#pragma once
#include "Runtime/Serialize/Transfer/TransferOptions.h"

// Stored trees mark vector-valued module and renderer settings (pivots, speed ranges) on their
// node besides the inherited flags.
constexpr TransferMetaFlags kParticleVectorNodeFlag = 0x200000;

// The base of every particle module: its enabled flag, stored first ("enabled", one byte, then
// the stream is aligned to 4 bytes).
class ParticleSystemModule
{
public:
    explicit ParticleSystemModule(bool enabledByDefault) : m_Enabled(enabledByDefault) {}
    virtual ~ParticleSystemModule() = default;
    ParticleSystemModule(const ParticleSystemModule&) = default;
    ParticleSystemModule& operator=(const ParticleSystemModule&) = default;

    bool GetEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }

protected:
    template<class TransferVisitor>
    void TransferBase(TransferVisitor& transfer)
    {
        transfer.Transfer(m_Enabled, "enabled");
        transfer.Align();
    }

    bool m_Enabled;
};
