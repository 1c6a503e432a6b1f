// Direct simulation: Simulate with its positioning step (prewarm, fast-forward), and the
// visibility hooks that cull an unseen system and catch it up when it is seen again.
#include <algorithm>
#include <cmath>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/PlayMode.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemManager.h"

namespace
{
constexpr float kPositionSlack = 0.0001f;

float FixedTimestepForSimulate()
{
    const TimeManager* time = TimeManager::Get();
    return time != nullptr ? time->GetFixedTimestep() : 0.02f;
}

double CurrentGameTime()
{
    const TimeManager* time = TimeManager::Get();
    return time != nullptr ? time->GetCurTime() : 0.0;
}
}

void ParticleSystem::Simulate(float time, bool restart)
{
    SyncParticleJobs(true);
    float simulated = time;
    bool procedural = false;
    if (restart)
    {
        ResetModuleRandoms();
        m_State.stopped = true;
        m_State.stopEmitting = true;
        m_State.cullTime = 0.0;
        Clear(kClearRefreshBounds);
        Play(false);
        if (m_State.cycleTime == 0.0f)
            ConsumeStartDelay(m_State.startDelayLeft, simulated);
        if (!PositionForSimulate(simulated, simulated))
        {
            m_State.stopped = true;
            m_State.stopEmitting = true;
            m_State.cullTime = 0.0;
            Clear(kClearRefreshBounds);
            return;
        }
        procedural = IsCullable();
    }
    else
        m_State.playing = true;
    m_State.preUpdated = false;
    PreUpdate(true, simulated);
    UpdateJob(true, simulated, procedural);
    PostUpdate();
    m_State.playing = false;
    m_State.stopped = false;
    RemoveFromManager();
}

// Only the last lifetime's worth of a long simulation can leave particles alive (the longest chain
// of sub-emitter lifetimes included): the cycle is positioned there and the emission remainder set
// as if every earlier step had run.
bool ParticleSystem::PositionForSimulate(float time, float& simulated)
{
    const float F = FixedTimestepForSimulate();
    const float D = m_Settings.lengthInSec;
    const float L = m_InitialModule.startLifetime.ValueRange().second;
    if (!m_Settings.looping && L + D < time)
        return false;
    const float S = m_SubModule.GetEnabled() ? MaxSubEmitterLifetime(L) : 0.0f;
    const float lifetime = std::max(L, S);
    const float e = std::fmod(time, F);
    float f = time - lifetime - e;
    simulated = e + lifetime;
    if (!m_Settings.prewarm)
    {
        f = std::max(f, 0.0f);
        simulated = std::min(e + lifetime, time);
    }
    float g = f < 0.0f ? f + D * std::ceil(-f / D) : f;
    m_State.cycleTime = std::fmod(g, D);
    const float l = std::fabs(f) + g;
    if (!(F + l > l) || !(F + g > g))
    {
        ErrorStringObject("Precision issue while prewarming particle system - 'Duration' or 'Start Lifetime' is likely a too large value.",
                          GetInstanceID());
        return false;
    }
    EmissionAccumulator scratch;
    float m = 0.0f;
    for (; g + kPositionSlack < l; g += F)
    {
        m_EmissionModule.ComputeEmission(scratch, Vector3f(), std::fmod(g, D), std::fmod(g + F, D), F, D);
        m = scratch.remainder;
    }
    m_State.emissionAccumulator.remainder = f >= 0.0f ? m + kPositionSlack : 1.0f - m + kPositionSlack;
    return true;
}

float ParticleSystem::MaxSubEmitterLifetime(float x) const
{
    dynamic_array<const ParticleSystem*> path(kMemTempAlloc);
    return MaxSubEmitterLifetimeOnPath(x, path);
}

// Sub-emitter references may form cycles through several systems: a system already on the chain
// being followed counts with its own lifetime but is not followed again, so the search ends.
float ParticleSystem::MaxSubEmitterLifetimeOnPath(float x, dynamic_array<const ParticleSystem*>& path) const
{
    path.push_back(this);
    ParticleSystem* subs[SubModule::kSlotCount];
    const int count = m_SubModule.GetAllSubEmitters(subs);
    float result = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        const ParticleSystem* sub = subs[i];
        if (sub == this)
            continue;
        const float a = sub->m_InitialModule.startLifetime.ValueRange().second + x;
        const bool onPath = std::find(path.begin(), path.end(), sub) != path.end();
        result = std::max({result, a, onPath ? 0.0f : sub->MaxSubEmitterLifetimeOnPath(a, path)});
    }
    path.pop_back();
    return result;
}

void ParticleSystem::Cull()
{
    if (!IsPlayModeActive())
        return;
    m_State.culled = true;
    m_State.cullTime = CurrentGameTime();
    RemoveFromManager();
}

// A renderer that is disabled or destroyed leaves the scene before it reports itself invisible,
// so it never culls its system.
bool ParticleSystem::IsRendererInScene() const
{
    const ParticleSystemRenderer* renderer = FindRenderer();
    return renderer != nullptr && renderer->GetSceneHandle() != -1;
}

void ParticleSystem::OnBecameInvisible()
{
    if (IsRendererInScene() && !m_State.culled && IsCullable())
        Cull();
}

void ParticleSystem::OnBecameVisible()
{
    if (!m_State.culled)
        return;
    m_State.culled = false;
    if (!m_State.playing || !IsPlayModeActive())
        return;
    float elapsed = static_cast<float>(CurrentGameTime() - m_State.cullTime);
    if (m_Settings.looping)
        elapsed = std::fmod(elapsed, m_Settings.lengthInSec);
    else if (elapsed + m_State.cycleTime > m_Settings.lengthInSec + m_InitialModule.startLifetime.GetScalar())
    {
        // The cycle and its particles ended while nobody looked.
        m_State.stopped = true;
        m_State.stopEmitting = true;
        m_State.cullTime = 0.0;
        Clear(kClearRefreshBounds);
        return;
    }
    const bool stopEmitting = m_State.stopEmitting;
    Simulate(elapsed, false);
    Play(true);
    m_State.stopEmitting = stopEmitting;
}
