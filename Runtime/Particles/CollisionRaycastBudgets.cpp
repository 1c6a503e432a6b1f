/*
 * Sets how many particles of each system may raycast, leaving the result in the system's own
 * collision budget. Each system's countdown is moved on first; High-quality systems then get their
 * full particle count outside the pool, while the other eligible ones are collected and share the
 * pool in two passes. Ineligible systems end with a budget of 0.
 */
#include "Runtime/Particles/CollisionRaycastBudgets.h"

#include <algorithm>

#include "Runtime/Graphics/QualitySettings.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Particles/ParticleSystem.h"

namespace
{
constexpr int32_t kLowQualitySkipFrames = 4;

int32_t ParticleCount(const ParticleSystem& system)
{
    return static_cast<int32_t>(std::min<size_t>(system.GetParticles().GetCount(), INT32_MAX));
}

// Whether the system queries this frame; moves its countdown on.
bool TakeEligibility(ParticleSystem& system)
{
    ParticleSystem::CollisionBudget& budget = system.GetCollisionBudget();
    const CollisionModule& collision = system.GetCollisionModule();
    if (collision.quality != budget.lastQuality)
    {
        // A quality change restarts the cycle. For Low the countdown starts at 4, so the system
        // sits out four calls (4, 3, 2, 1), queries on the fifth at 0 and is then reloaded with 4.
        // Other qualities keep 0 and can query on every call.
        budget.skipFrames = budget.countdown = collision.quality == CollisionModule::kQualityLow ? kLowQualitySkipFrames : 0;
        budget.lastQuality = collision.quality;
    }
    budget.raycastBudget = 0;
    const bool eligible = collision.GetEnabled() && collision.type == CollisionModule::kWorld && budget.countdown == 0 &&
                          system.GetGameObjectPtr() != nullptr && system.IsActiveInHierarchy();
    budget.countdown = budget.countdown > 0 ? budget.countdown - 1 : budget.skipFrames;
    return eligible;
}
}

void AssignCollisionRaycastBudgets(ParticleSystem* const* systems, size_t count, int32_t pool)
{
    dynamic_array<ParticleSystem*> candidates(kMemTempAlloc);
    for (size_t i = 0; i < count; ++i)
    {
        ParticleSystem& system = *systems[i];
        if (!TakeEligibility(system))
            continue;
        if (system.GetCollisionModule().quality == CollisionModule::kQualityHigh)
            system.GetCollisionBudget().raycastBudget = ParticleCount(system);
        else
            candidates.push_back(&system);
    }
    if (candidates.empty())
        return;
    pool = std::max(pool, 0);
    const int32_t share = pool / static_cast<int32_t>(candidates.size());
    for (ParticleSystem* system : candidates)
    {
        // With a pool of 100 and systems of 20 and 90 particles, the share is 50: they get 20 and
        // 50, and 30 stay in the pool. The second pass adds nothing to the first and 30 to the
        // second, which ends at 80.
        const int32_t granted = std::min(share, ParticleCount(*system));
        system->GetCollisionBudget().raycastBudget = granted;
        pool = std::max(pool - granted, 0);
    }
    // What the small systems left goes to the next ones in order.
    for (ParticleSystem* system : candidates)
    {
        int32_t& budget = system->GetCollisionBudget().raycastBudget;
        const int32_t more = std::min(ParticleCount(*system) - budget, pool);
        budget += more;
        pool -= more;
    }
}

int32_t GetParticleRaycastPool()
{
    const QualitySetting* level = QualitySettings::CurrentLevel();
    return level != nullptr ? level->particleRaycastBudget : QualitySetting().particleRaycastBudget;
}
