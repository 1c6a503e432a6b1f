#include "Runtime/Particles/Legacy/LegacyParticleRandom.h"

namespace
{
constexpr uint32_t kEmitterSeed = 5;
constexpr uint32_t kEllipsoidSeed = 3;
constexpr uint32_t kAnimatorSeed = 2;

XorShift128 s_EmitterRandom(kEmitterSeed);
XorShift128 s_EllipsoidRandom(kEllipsoidSeed);
XorShift128 s_AnimatorRandom(kAnimatorSeed);
}

XorShift128& GetLegacyEmitterRandom()
{
    return s_EmitterRandom;
}

XorShift128& GetEllipsoidEmitterRandom()
{
    return s_EllipsoidRandom;
}

XorShift128& GetParticleAnimatorRandom()
{
    return s_AnimatorRandom;
}

void ResetLegacyEmitterRandom()
{
    s_EmitterRandom.SetSeed(kEmitterSeed);
}

void ResetEllipsoidEmitterRandom()
{
    s_EllipsoidRandom.SetSeed(kEllipsoidSeed);
}

void ResetParticleAnimatorRandom()
{
    s_AnimatorRandom.SetSeed(kAnimatorSeed);
}
