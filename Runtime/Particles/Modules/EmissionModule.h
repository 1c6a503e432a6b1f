#pragma once
#include <algorithm>
#include <cstdint>

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"
#include "Runtime/Particles/Curves/MinMaxCurve.h"
#include "Runtime/Particles/Modules/EmissionAccumulator.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Particles/XorShift128.h"

// How many particles a step creates: a rate per second of system time or per unit of emitter
// travel, plus up to four bursts at fixed cycle times. It only counts.
class EmissionModule : public ParticleSystemModule
{
public:
    static constexpr int kMaxBursts = 4;

    enum Type : int32_t
    {
        kRateOverTime = 0,
        kRateOverDistance = 1,
    };

    // What one step emits: every particle, and those of the rate alone (spread over the step).
    struct Emission
    {
        uint32_t total = 0;
        uint32_t spread = 0;
    };

    EmissionModule();

    void ResetRandom(uint32_t seed) { m_Random.SetSeed(seed); }
    void Validate();
    // t0, t1: the cycle time before and after the step; dt the step, duration the cycle length.
    Emission ComputeEmission(EmissionAccumulator& accumulator, const Vector3f& emitterVelocity, float t0, float t1,
                             float dt, float duration);
    uint32_t CountBursts(float from, float to);

    int32_t GetType() const { return m_Type; }
    void SetType(int32_t type) { m_Type = type; }
    MinMaxCurve& GetRate() { return m_Rate; }
    const MinMaxCurve& GetRate() const { return m_Rate; }
    int32_t GetBurstCount() const { return m_BurstCount; }
    void SetBurst(int index, float time, int32_t count, int32_t maxCount);
    void SetBurstCount(int32_t count) { m_BurstCount = std::clamp(count, 0, kMaxBursts); }
    float GetBurstTime(int index) const { return m_BurstTimes[index]; }
    int32_t GetBurstParticleCount(int index) const { return m_BurstCounts[index]; }
    int32_t GetBurstMaxCount(int index) const { return m_BurstMaxCounts[index]; }

    static const char* GetTypeString() { return "EmissionModule"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer);

private:
    int32_t m_Type = kRateOverTime;
    MinMaxCurve m_Rate;
    float m_BurstTimes[kMaxBursts] = {};
    int32_t m_BurstCounts[kMaxBursts] = {30, 30, 30, 30};
    int32_t m_BurstMaxCounts[kMaxBursts] = {30, 30, 30, 30};
    int32_t m_BurstCount = 0;
    XorShift128 m_Random;
};

template<class TransferVisitor>
void EmissionModule::TransferFields(TransferVisitor& transfer)
{
    static const char* const kCountNames[kMaxBursts] = {"cnt0", "cnt1", "cnt2", "cnt3"};
    static const char* const kMaxCountNames[kMaxBursts] = {"cntmax0", "cntmax1", "cntmax2", "cntmax3"};
    static const char* const kTimeNames[kMaxBursts] = {"time0", "time1", "time2", "time3"};
    transfer.SetVersion(2);
    TransferBase(transfer);
    transfer.Transfer(m_Type, "m_Type");
    transfer.Transfer(m_Rate, "rate");
    for (int i = 0; i < kMaxBursts; ++i)
        transfer.Transfer(m_BurstCounts[i], kCountNames[i]);
    for (int i = 0; i < kMaxBursts; ++i)
        transfer.Transfer(m_BurstMaxCounts[i], kMaxCountNames[i]);
    for (int i = 0; i < kMaxBursts; ++i)
        transfer.Transfer(m_BurstTimes[i], kTimeNames[i]);
    transfer.Transfer(m_BurstCount, "m_BurstCount");
    transfer.Align();
    if constexpr (kTransferReads<TransferVisitor>)
    {
        // The slots are four, whatever the data says.
        m_BurstCount = std::clamp(m_BurstCount, 0, kMaxBursts);
        if (transfer.IsOldVersion(1))
            std::copy(m_BurstCounts, m_BurstCounts + kMaxBursts, m_BurstMaxCounts);
    }
}
