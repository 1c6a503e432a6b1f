#include "Runtime/Particles/Legacy/ParticleAnimator.h"

#include <algorithm>
#include <cmath>
#include <bit>

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/PlayMode.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Particles/Legacy/LegacyParticleRandom.h"
#include "Runtime/Particles/Legacy/RandomSkip.h"
#include "Runtime/Objects/Services/DestroyObjectDelayed.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(ParticleAnimator)

namespace
{
constexpr uint32_t kAnimatorAnimatable = 2048;
constexpr uint32_t kAnimatorVectorFlags = 0x200000;
// Just below the last key: a particle at (or above) full energy shows the birth end of the ramp.
constexpr float kLastKeyPosition = 4.0f - 0.00001f;
// Destruction at the next delayed-call pass.
constexpr float kDestroyAtOnce = -100.0f;

uint32_t PackColor(ColorRGBA32 color)
{
    return std::bit_cast<uint32_t>(color);
}

ColorRGBA32 UnpackColor(uint32_t word)
{
    return std::bit_cast<ColorRGBA32>(word);
}

uint32_t LerpPackedColor(uint32_t from, uint32_t to, uint32_t weight)
{
    const uint32_t rb = ((from & 0x00FF00FFu) + ((weight * ((to & 0x00FF00FFu) - (from & 0x00FF00FFu))) >> 8)) & 0x00FF00FFu;
    const uint32_t ga = ((from & 0xFF00FF00u) + weight * (((to >> 8) & 0x00FF00FFu) - ((from & 0xFF00FF00u) >> 8))) & 0xFF00FF00u;
    return rb | ga;
}

// What one pass does to every particle, worked out once per pass.
struct LegacyAnimationStep
{
    float dt;
    Vector3f axis;
    float damp;
    float growth;
    Vector3f forceStep;
    Vector3f randomStep;
    bool animateColor;
    uint32_t keys[5];
};

struct LegacyBounds
{
    Vector3f min;
    Vector3f max;
};

// Particles per batch of random pushes (three floats each, on the stack).
constexpr size_t kLegacyAnimationBatch = 256;

// Ages every particle and moves the last one over each dead one (aged in its turn), so the
// survivors stand in the order the moving pass draws their pushes in. Returns the live count.
size_t AgeLegacyParticles(LegacyParticle* data, size_t count, float dt)
{
    for (size_t j = 0; j < count; ++j)
    {
        data[j].energy -= dt;
        // Also NaN is dead: the comparison fails for it.
        while (!(data[j].energy > 0.0f))
        {
            if (j == --count)
                return count;
            data[j] = data[count];
            data[j].energy -= dt;
        }
    }
    return count;
}

// Where a particle stands on the colour ramp, 0 to just below 4, so the key index stays inside
// the five keys: a start energy of 0 (or NaN) counts as full, a negative one as none. Written as
// the two comparisons that are one instruction each.
float LegacyKeyPosition(float energy, float startEnergy)
{
    const float ratio = energy * 4.0f / startEnergy;
    const float belowLast = ratio < kLastKeyPosition ? ratio : kLastKeyPosition;
    return belowLast > 0.0f ? belowLast : 0.0f;
}

// A push between -amplitude and amplitude from a drawn float.
float PushFrom(float r, float amplitude)
{
    return amplitude * (1.0f - r) - amplitude * r;
}

// Comparisons instead of fminf/fmaxf calls: a NaN position leaves the bound alone in both forms.
float LowerOf(float value, float bound) { return value < bound ? value : bound; }
float UpperOf(float value, float bound) { return value > bound ? value : bound; }

// Colours, accelerates, damps, pushes, turns, moves and grows live particles and widens the
// bounds over their new positions. Without a random force the pushes add nothing, and without a
// rotation axis the turn adds nothing (to finite velocities): those loops leave them out.
template<bool kPushes, bool kTurns>
void AnimateLegacyParticles(const LegacyAnimationStep& step, LegacyParticle* data, size_t count, const float* pushes,
                            LegacyBounds& bounds)
{
    // Locals throughout: the particle's colour bytes may alias anything the step holds.
    const LegacyAnimationStep local = step;
    const Vector3f axis = local.axis, forceStep = local.forceStep, randomStep = local.randomStep;
    const float dt = local.dt, damp = local.damp, growth = local.growth;
    const bool animateColor = local.animateColor;
    Vector3f lower = bounds.min, upper = bounds.max;
    for (size_t j = 0; j < count; ++j)
    {
        LegacyParticle& p = data[j];
        if (animateColor)
        {
            const float d = LegacyKeyPosition(p.energy, p.startEnergy);
            const int i = static_cast<int>(d);
            const uint32_t w = static_cast<uint32_t>((d - static_cast<float>(i)) * 255.0f + 0.5f);
            p.color = UnpackColor(LerpPackedColor(local.keys[i], local.keys[i + 1], w));
        }
        Vector3f v = forceStep + p.velocity * damp;
        if constexpr (kPushes)
        {
            v.x += PushFrom(pushes[3 * j], randomStep.x);
            v.y += PushFrom(pushes[3 * j + 1], randomStep.y);
            v.z += PushFrom(pushes[3 * j + 2], randomStep.z);
        }
        if constexpr (kTurns)
            v = Vector3f(v.x + axis.y * v.z - axis.z * v.y, v.y + axis.z * v.x - axis.x * v.z, v.z + axis.x * v.y - axis.y * v.x);
        p.velocity = v;
        p.position += v * dt;
        p.size *= growth;
        lower = Vector3f(LowerOf(p.position.x, lower.x), LowerOf(p.position.y, lower.y), LowerOf(p.position.z, lower.z));
        upper = Vector3f(UpperOf(p.position.x, upper.x), UpperOf(p.position.y, upper.y), UpperOf(p.position.z, upper.z));
        p.rotation += p.angularVelocity * dt;
    }
    bounds = LegacyBounds { lower, upper };
}

bool IsZero(const Vector3f& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

// The pushes are drawn a batch ahead, in list order, so that the moving loop has no chain through
// the generator. Without a random force the draws are only skipped over.
template<bool kTurns>
void AnimateLegacyParticlesWithPushes(const LegacyAnimationStep& step, LegacyParticle* data, size_t count,
                                      XorShift128& random, LegacyBounds& bounds)
{
    if (IsZero(step.randomStep))
    {
        SkipRandomDraws(random, static_cast<uint32_t>(3 * count));
        AnimateLegacyParticles<false, kTurns>(step, data, count, nullptr, bounds);
        return;
    }
    float pushes[3 * kLegacyAnimationBatch];
    for (size_t first = 0; first < count; first += kLegacyAnimationBatch)
    {
        const size_t batch = std::min(count - first, kLegacyAnimationBatch);
        for (size_t n = 0; n < 3 * batch; ++n)
            pushes[n] = random.GetFloat();
        AnimateLegacyParticles<true, kTurns>(step, data + first, batch, pushes, bounds);
    }
}
}

ColorRGBA32 LerpLegacyColor(ColorRGBA32 a, ColorRGBA32 b, uint32_t weight)
{
    return UnpackColor(LerpPackedColor(PackColor(a), PackColor(b), weight));
}

template<class TransferVisitor>
void ParticleAnimator::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    if constexpr (!kTransferVisitsReferencesOnly<TransferVisitor>)
    {
        transfer.Transfer(doesAnimateColor, "Does Animate Color?");
        transfer.Align();
        static constexpr const char* kColorNames[5] = {"colorAnimation[0]", "colorAnimation[1]", "colorAnimation[2]",
                                                       "colorAnimation[3]", "colorAnimation[4]"};
        for (int i = 0; i < 5; ++i)
            transfer.Transfer(colorAnimation[i], kColorNames[i], kAnimatorAnimatable);
        transfer.Transfer(worldRotationAxis, "worldRotationAxis", kAnimatorVectorFlags);
        transfer.Transfer(localRotationAxis, "localRotationAxis", kAnimatorVectorFlags);
        transfer.Transfer(sizeGrow, "sizeGrow", kAnimatorAnimatable);
        transfer.Transfer(rndForce, "rndForce", kAnimatorAnimatable | kAnimatorVectorFlags);
        transfer.Transfer(force, "force", kAnimatorAnimatable | kAnimatorVectorFlags);
        transfer.Transfer(damping, "damping", kAnimatorAnimatable);
        transfer.Transfer(stopSimulation, "stopSimulation", kTransferHideInEditor);
        bool autodestruct = m_Autodestruct != kAutodestructOff;
        transfer.Transfer(autodestruct, "autodestruct");
        if constexpr (kTransferReads<TransferVisitor>)
            SetAutodestruct(autodestruct);
    }
    // Also NaN ends at a bound: the comparison with 0 fails for it.
    damping = damping > 0.0f ? std::min(damping, 1.0f) : 0.0f;
}

QUORL_IMPLEMENT_TRANSFER(ParticleAnimator)

void ParticleAnimator::InitializeClass()
{
    GlobalCallbacks::Get().sceneLoadCompleted.Register(&ResetParticleAnimatorRandom);
}

void ParticleAnimator::CleanupClass()
{
    GlobalCallbacks::Get().sceneLoadCompleted.Unregister(&ResetParticleAnimatorRandom);
}

void ParticleAnimator::SetAutodestruct(bool on)
{
    if (!on)
        m_Autodestruct = kAutodestructOff;
    else if (m_Autodestruct == kAutodestructOff)
        m_Autodestruct = kAutodestructArmed;
}

bool ParticleAnimator::WouldAutodestruct(const LegacyParticleInfo& info) const
{
    if (m_Autodestruct == kAutodestructOff || !IsPlayModeActive())
        return false;
    return m_Autodestruct == kAutodestructParticlesExisted || (info.hadEverEmitted != 0 && info.isEmitting == 0);
}

void ParticleAnimator::UpdateAnimator(LegacyParticleList& particles, LegacyParticleInfo& info, float dt)
{
    if (particles.empty())
    {
        if (WouldAutodestruct(info))
            DestroyObjectDelayed(GetGameObjectPtr(), kDestroyAtOnce);
        return;
    }
    if (m_Autodestruct == kAutodestructArmed)
        m_Autodestruct = kAutodestructParticlesExisted;
    if (stopSimulation)
        return;
    info.ResetBounds();
    UpdateParticles(particles, info, dt);
    info.maxParticleSize = info.maxStartSize;
    if (sizeGrow >= 0.0f)
        info.maxParticleSize *= std::pow(1.0f + sizeGrow, info.maxEnergy);
}

Vector3f ParticleAnimator::GetRotationAxis(bool worldSpace) const
{
    GameObject* gameObject = GetGameObjectPtr();
    const Transform* transform = gameObject != nullptr ? static_cast<Transform*>(gameObject->FindTransformComponent()) : nullptr;
    if (transform == nullptr)
        return worldRotationAxis + localRotationAxis;
    if (worldSpace)
        return worldRotationAxis + transform->TransformDirection(localRotationAxis);
    return transform->InverseTransformDirection(worldRotationAxis) + localRotationAxis;
}

void ParticleAnimator::UpdateParticles(LegacyParticleList& particles, LegacyParticleInfo& info, float dt)
{
    LegacyAnimationStep step;
    step.dt = dt;
    step.axis = GetRotationAxis(info.useWorldSpace != 0) * dt;
    step.damp = std::pow(damping, dt);
    step.growth = std::pow(1.0f + sizeGrow, dt);
    step.forceStep = force * dt;
    step.randomStep = rndForce * dt;
    step.animateColor = doesAnimateColor;
    // Reversed, so that keys[4] is the birth colour and energy / startEnergy counts up the ramp.
    const ColorRGBA32 reversed[5] = {colorAnimation[4], colorAnimation[3], colorAnimation[2], colorAnimation[1], colorAnimation[0]};
    for (int i = 0; i < 5; ++i)
        step.keys[i] = PackColor(reversed[i]);

    const size_t count = AgeLegacyParticles(particles.data(), particles.size(), dt);
    particles.resize_uninitialized(count);
    XorShift128 random = GetParticleAnimatorRandom();
    LegacyBounds bounds { info.boundsMin, info.boundsMax };
    if (IsZero(step.axis))
        AnimateLegacyParticlesWithPushes<false>(step, particles.data(), count, random, bounds);
    else
        AnimateLegacyParticlesWithPushes<true>(step, particles.data(), count, random, bounds);
    info.boundsMin = bounds.min;
    info.boundsMax = bounds.max;
    GetParticleAnimatorRandom() = random;
}
