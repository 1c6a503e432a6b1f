#include "Runtime/Particles/Legacy/ParticleEmitter.h"

#include <algorithm>
#include <climits>

#include "Runtime/Core/Math/QuaternionMatrix.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Particles/Legacy/LegacyParticleRandom.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_ABSTRACT_OBJECT_CLASS(ParticleEmitter)

namespace
{
constexpr float kMinimumDeltaTime = 0.0001f;
constexpr float kMaxLegacyEnergy = 1e20f;
// The largest float below 1: a continuous emitter reserves room for a partly born particle.
constexpr float kAlmostOne = 0.99999994f;
constexpr uint32_t kAnimatable = 2048;
constexpr uint32_t kVectorFlags = 0x200000;

IntrusiveList<ParticleEmitter>& ActiveEmitters()
{
    static IntrusiveList<ParticleEmitter> list;
    return list;
}

// Truncation toward zero; negative and NaN counts are 0.
int TruncateCount(float value)
{
    if (!(value > 0.0f))
        return 0;
    return value >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

int CapacityTarget(const ParticleEmitter& emitter)
{
    if (emitter.oneShot)
        return emitter.maxEmission > kMaxLegacyParticles ? kMaxLegacyParticles : TruncateCount(emitter.maxEmission + 0.5f);
    const float particlesAlive = emitter.maxEmission * emitter.maxEnergy;
    return particlesAlive > kMaxLegacyParticles ? kMaxLegacyParticles + 1 : TruncateCount(particlesAlive + kAlmostOne);
}
}

ParticleEmitter::ParticleEmitter(MemoryLabel label)
    : Component(label), m_Particles(kMemParticles), m_ActiveNode(this)
{
}

template<class TransferVisitor>
void ParticleEmitter::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(enabled, "m_Enabled", kTransferHideInEditor);
    transfer.Transfer(emit, "m_Emit", kAnimatable);
    transfer.Align();
    transfer.Transfer(minSize, "minSize", kAnimatable);
    transfer.Transfer(maxSize, "maxSize", kAnimatable);
    transfer.Transfer(minEnergy, "minEnergy", kAnimatable);
    transfer.Transfer(maxEnergy, "maxEnergy", kAnimatable);
    transfer.Transfer(minEmission, "minEmission", kAnimatable);
    transfer.Transfer(maxEmission, "maxEmission", kAnimatable);
    transfer.Transfer(worldVelocity, "worldVelocity", kAnimatable | kVectorFlags);
    transfer.Transfer(localVelocity, "localVelocity", kAnimatable | kVectorFlags);
    transfer.Transfer(rndVelocity, "rndVelocity", kAnimatable | kVectorFlags);
    transfer.Transfer(emitterVelocityScale, "emitterVelocityScale");
    // Older data stored the share of the emitter's motion forty times larger.
    if (transfer.IsOldVersion(1))
        emitterVelocityScale /= 40.0f;
    transfer.Transfer(tangentVelocity, "tangentVelocity", kVectorFlags);
    transfer.Transfer(angularVelocity, "angularVelocity", kAnimatable);
    transfer.Transfer(rndAngularVelocity, "rndAngularVelocity", kAnimatable);
    transfer.Transfer(rndRotation, "rndRotation", kAnimatable);
    transfer.Transfer(useWorldSpace, "Simulate in Worldspace?");
    transfer.Transfer(oneShot, "m_OneShot");
}

QUORL_IMPLEMENT_TRANSFER(ParticleEmitter)

// Shapes transfer these fields first, from their own source files.
template void ParticleEmitter::TransferFields(StreamWriteTransfer&);
template void ParticleEmitter::TransferFields(StreamReadTransfer&);
template void ParticleEmitter::TransferFields(ReferenceRemapTransfer&);
template void ParticleEmitter::TransferFields(TypeTreeBuilder&);
template void ParticleEmitter::TransferFields(SwappedStreamReadTransfer&);
template void ParticleEmitter::TransferFields(TypeTreeCheckedReader&);

Transform* ParticleEmitter::GetTransform() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->FindTransformComponent()) : nullptr;
}

bool ParticleEmitter::IsActive() const
{
    return GetGameObjectPtr() != nullptr && GetGameObject().IsActiveInHierarchy();
}

void ParticleEmitter::OnPostLoad(int mode)
{
    Super::OnPostLoad(mode);
    if (IsActive())
        ResetEmitterPosition();
    if (oneShot)
        ClearParticles();
    UpdateActiveListMembership();
}

void ParticleEmitter::Deactivate(int mode)
{
    Super::Deactivate(mode);
    m_Info.hadEverEmitted = 0;
    m_ActiveNode.RemoveFromList();
}

void ParticleEmitter::UpdateActiveListMembership()
{
    if (!IsActive())
        m_ActiveNode.RemoveFromList();
    else if (!m_ActiveNode.IsInList())
        ActiveEmitters().PushBack(m_ActiveNode);
}

void ParticleEmitter::ResetEmitterPosition()
{
    Transform* transform = useWorldSpace ? GetTransform() : nullptr;
    m_CurrentPosition = transform != nullptr ? transform->GetWorldPosition() : Vector3f();
    m_PreviousPosition = m_CurrentPosition;
}

void ParticleEmitter::RefreshInfo()
{
    m_Info.maxStartSize = m_Info.maxParticleSize = maxSize;
    m_Info.maxEnergy = maxEnergy < 0.0f ? 0.0f : std::min(maxEnergy, kMaxLegacyEnergy);
    m_Info.useWorldSpace = useWorldSpace ? 1 : 0;
    if (emit)
        m_Info.hadEverEmitted = 1;
    m_Info.isEmitting = emit ? 1 : 0;
}

void ParticleEmitter::UpdateParticles(float dt)
{
    if (!IsActive() || !enabled)
        return;
    RefreshInfo();
    GameObject& gameObject = GetGameObject();
    auto* animator = static_cast<ParticleAnimator*>(gameObject.FindComponentByExactClassID(ParticleAnimator::kClassID));
    // A one-shot effect whose animator is about to destroy it does not burst once more.
    const bool effectIsOver = animator != nullptr && oneShot && m_Particles.empty() && animator->WouldAutodestruct(m_Info);
    if (emit && !effectIsOver)
        TimedEmit(dt);
    if (animator != nullptr)
        animator->UpdateAnimator(m_Particles, m_Info, dt);
    if (auto* renderer = static_cast<ParticleRenderer*>(gameObject.FindComponentByExactClassID(ParticleRenderer::kClassID)))
        renderer->QueueSceneRegistrationUpdate();
}

void ParticleEmitter::TimedEmit(float dt)
{
    const int capacityTarget = CapacityTarget(*this);
    m_Particles.reserve(static_cast<size_t>(capacityTarget));
    const float r = GetLegacyEmitterRandom().GetFloat();
    float rate = minEmission * r + maxEmission * (1.0f - r);
    if (static_cast<float>(capacityTarget) < rate)
        rate = static_cast<float>(capacityTarget);
    int count = 0;
    if (oneShot)
        count = m_Particles.empty() ? TruncateCount(rate + 0.5f) : 0;
    else
    {
        const float total = rate * dt + m_EmissionCarry;
        count = TruncateCount(total);
        m_EmissionCarry = total - static_cast<float>(count);
    }
    count = std::min(count, static_cast<int>(m_Particles.capacity() - m_Particles.size()));
    if (useWorldSpace)
    {
        m_PreviousPosition = m_CurrentPosition;
        if (Transform* transform = GetTransform())
            m_CurrentPosition = transform->GetWorldPosition();
    }
    else
        m_PreviousPosition = m_CurrentPosition = Vector3f();
    if (count >= 1)
        EmitParticles(count, dt > 0.00001f ? 1.0f / dt : 1.0f);
}

void ParticleEmitter::EmitParticles(int count, float invDt)
{
    if (count == 0)
        return;
    // A first burst inherits no emitter motion.
    if (m_FirstEmissionPending)
    {
        ResetEmitterPosition();
        m_FirstEmissionPending = false;
    }
    const int first = static_cast<int>(m_Particles.size());
    const int target = std::min(first + count, kMaxLegacyParticles);
    if (target == first)
        return;
    m_Particles.resize_initialized(static_cast<size_t>(target), LegacyParticle{});
    Vector3f baseVelocity;
    Matrix3x3f rotation;
    SetupEmissionFrame(invDt, baseVelocity, rotation);
    InitParticles(m_Particles, baseVelocity, rotation, first);
}

void ParticleEmitter::SetupEmissionFrame(float invDt, Vector3f& baseVelocity, Matrix3x3f& rotation)
{
    Transform* transform = GetTransform();
    if (!useWorldSpace)
    {
        rotation.SetIdentity();
        baseVelocity = localVelocity + (transform != nullptr ? transform->InverseTransformDirection(worldVelocity) : worldVelocity);
        return;
    }
    if (transform != nullptr)
    {
        m_CurrentPosition = transform->GetWorldPosition();
        QuaternionToMatrix(transform->GetWorldRotation(), rotation);
    }
    else
        rotation.SetIdentity();
    baseVelocity = rotation.MultiplyVector3(localVelocity) + worldVelocity +
                   (m_CurrentPosition - m_PreviousPosition) * invDt * emitterVelocityScale;
}

void ParticleEmitter::InitParticleEnergy(XorShift128& random, LegacyParticle& particle, float dt) const
{
    const float r = random.GetFloat();
    const float energy = minEnergy * r + maxEnergy * (1.0f - r);
    particle.startEnergy = energy > 0.0f ? std::min(energy, kMaxLegacyEnergy) : 0.0f;
    particle.energy = particle.startEnergy + dt + 0.001f;
}

void UpdateLegacyParticleEmitters(float dt)
{
    if (dt < kMinimumDeltaTime)
        return;
    ActiveEmitters().ForEach([dt](ParticleEmitter& emitter) {
        emitter.UpdateParticles(dt);
        return true;
    });
}

void UpdateLegacyParticleEmitters()
{
    TimeManager* time = TimeManager::Get();
    UpdateLegacyParticleEmitters(time != nullptr ? time->GetDeltaTime() : 0.0f);
}
