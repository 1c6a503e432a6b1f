#include "Runtime/Particles/Legacy/ParticleAnimator.h"

#include <algorithm>
#include <cmath>
#include <bit>

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/PlayMode.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Particles/Legacy/LegacyParticleRandom.h"
#include "Runtime/Player/DestroyObjectDelayed.h"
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

// A push between -amplitude and amplitude from the generator's next float.
float RandomPush(XorShift128& random, float amplitude)
{
    const float r = random.GetFloat();
    return amplitude * (1.0f - r) - amplitude * r;
}

ColorRGBA32 UnpackColor(uint32_t word)
{
    return std::bit_cast<ColorRGBA32>(word);
}
}

ColorRGBA32 LerpLegacyColor(ColorRGBA32 a, ColorRGBA32 b, uint32_t weight)
{
    const uint32_t from = PackColor(a), to = PackColor(b);
    const uint32_t rb = ((from & 0x00FF00FFu) + ((weight * ((to & 0x00FF00FFu) - (from & 0x00FF00FFu))) >> 8)) & 0x00FF00FFu;
    const uint32_t ga = ((from & 0xFF00FF00u) + weight * (((to >> 8) & 0x00FF00FFu) - ((from & 0xFF00FF00u) >> 8))) & 0xFF00FF00u;
    return UnpackColor(rb | ga);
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
    const Vector3f axis = GetRotationAxis(info.useWorldSpace != 0) * dt;
    const float damp = std::pow(damping, dt);
    const float growth = std::pow(1.0f + sizeGrow, dt);
    const Vector3f forceStep = force * dt, randomStep = rndForce * dt;
    const bool animateColor = doesAnimateColor;
    // Reversed, so that keys[4] is the birth colour and energy / startEnergy counts up the ramp.
    const ColorRGBA32 keys[5] = {colorAnimation[4], colorAnimation[3], colorAnimation[2], colorAnimation[1], colorAnimation[0]};
    // The pass works on local copies (a colour byte written through a particle may alias anything)
    // and stores them back at its end.
    XorShift128 random = GetParticleAnimatorRandom();
    Vector3f boundsMin = info.boundsMin, boundsMax = info.boundsMax;
    LegacyParticle* data = particles.data();
    size_t count = particles.size();
    for (size_t j = 0; j < count; ++j)
    {
        LegacyParticle& p = data[j];
        p.energy -= dt;
        // The last particle takes the dead one's place and is aged in this same pass.
        while (!(p.energy > 0.0f) && j < count)
        {
            p = data[--count];
            if (j < count)
                p.energy -= dt;
        }
        if (j == count)
            break;
        if (animateColor)
        {
            const float d = std::min(p.energy * 4.0f / p.startEnergy, kLastKeyPosition);
            const int i = static_cast<int>(d);
            const uint32_t w = static_cast<uint32_t>((d - static_cast<float>(i)) * 255.0f + 0.5f);
            p.color = LerpLegacyColor(keys[i], keys[i + 1], w);
        }
        Vector3f v = forceStep + p.velocity * damp;
        // Three floats for every live particle, x first, even without a random force.
        v.x += RandomPush(random, randomStep.x);
        v.y += RandomPush(random, randomStep.y);
        v.z += RandomPush(random, randomStep.z);
        v = Vector3f(v.x + axis.y * v.z - axis.z * v.y, v.y + axis.z * v.x - axis.x * v.z, v.z + axis.x * v.y - axis.y * v.x);
        p.velocity = v;
        p.position += v * dt;
        p.size *= growth;
        boundsMin = Min(boundsMin, p.position);
        boundsMax = Max(boundsMax, p.position);
        p.rotation += p.angularVelocity * dt;
    }
    particles.resize_uninitialized(count);
    info.boundsMin = boundsMin;
    info.boundsMax = boundsMax;
    GetParticleAnimatorRandom() = random;
}
