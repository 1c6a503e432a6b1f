/*
 * Runs the life of one particle system around its simulation: loading, playing, clearing, listing
 * with the manager and the work after an update. TransferFields fills the settings and modules,
 * then OnPostLoad seeds the random generators and builds the matrices before it may call Play,
 * which either lists the system or culls it. Flags in m_State tie these steps together: a load
 * marks the settings dirty, OnPostLoad or a fresh Play clears that, and IsCullable refuses while
 * it is set. Deletion, Reset, Deactivate and mesh changes first wait for running jobs. PostUpdate
 * delivers events, merges staged particles and reports the bounds.
 */
#include "Runtime/Particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Math/AABBTransforms.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/PlayMode.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Transform/TransformTree.h"
#include "Runtime/Particles/ParticleSystemManager.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(ParticleSystem)

namespace
{
size_t RoundUp64(size_t n)
{
    // Adding 63 and clearing the low six bits gives the next multiple of 64: 0 stays 0, 1 and 64
    // give 64, 65 gives 128.
    return (n + 63) & ~size_t(63);
}

ParticleSystem* FindParticleSystem(const Transform& transform)
{
    GameObject* gameObject = transform.GetGameObjectPtr();
    // The lookup by exact class ID is what makes the static_cast valid; a Transform without a game
    // object gives null.
    return gameObject != nullptr ? static_cast<ParticleSystem*>(gameObject->FindComponentByExactClassID(ParticleSystem::kClassID)) : nullptr;
}
}

ParticleSystem::ParticleSystem(MemoryLabel label)
    : Component(label)
    , m_RenderModules(QUORL_NEW(ParticleRenderModules, kMemParticles))
    , m_Particles(QUORL_NEW(ParticleSystemParticles, kMemParticles))
{
}

// The container and the draw-time modules are shared with render work through the container's
// reference count: the last holder frees them.
ParticleSystem::~ParticleSystem()
{
    ReleaseParticleRenderReference(m_Particles, m_RenderModules);
}

// Serves reading and writing with one sequence of fields. Only a reading visitor validates the
// values and rebuilds the state derived from them, so writing leaves the system as it is.
template<class TransferVisitor>
void ParticleSystem::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.SetVersion(2);
    // Kept before the fields are overwritten, so that the end of a read can tell whether the
    // scaling mode changed and have PostUpdate announce it.
    const int32_t scalingBefore = m_Settings.scalingMode;
    transfer.Transfer(m_Settings.lengthInSec, "lengthInSec");
    if (transfer.IsOldVersion(1))
    {
        // Version 1 stored the delay as a single number, so it is read into a float and wrapped as
        // a constant curve.
        float delay = m_Settings.startDelay.GetScalar();
        transfer.Transfer(delay, "startDelay");
        m_Settings.startDelay.SetMode(MinMaxCurve::kConstant);
        m_Settings.startDelay.SetScalar(delay);
    }
    else
        transfer.Transfer(m_Settings.startDelay, "startDelay");
    transfer.Transfer(m_Settings.speed, "speed");
    transfer.Transfer(m_Settings.randomSeed, "randomSeed");
    transfer.Transfer(m_Settings.looping, "looping");
    transfer.Transfer(m_Settings.prewarm, "prewarm");
    transfer.Transfer(m_Settings.playOnAwake, "playOnAwake");
    transfer.Transfer(m_Settings.moveWithTransform, "moveWithTransform");
    // Version 1 data gets a fixed mode here instead of a transferred one, which can itself count
    // as a change against scalingBefore.
    if (transfer.IsOldVersion(1))
        m_Settings.scalingMode = ParticleSystemMainSettings::kScalingShape;
    else
        transfer.Transfer(m_Settings.scalingMode, "scalingMode");
    constexpr bool kReads = kTransferReads<TransferVisitor>;
    if constexpr (kReads)
        m_Settings.Validate();
    transfer.Transfer(m_InitialModule, "InitialModule");
    if constexpr (kReads)
        m_InitialModule.Validate();
    transfer.Transfer(m_ShapeModule, "ShapeModule");
    if constexpr (kReads)
        m_ShapeModule.Validate();
    transfer.Transfer(m_EmissionModule, "EmissionModule");
    transfer.Transfer(m_RenderModules->size, "SizeModule");
    transfer.Transfer(m_RotationModule, "RotationModule");
    transfer.Transfer(m_RenderModules->color, "ColorModule");
    transfer.Transfer(m_RenderModules->uv, "UVModule");
    transfer.Transfer(m_VelocityModule, "VelocityModule");
    transfer.Transfer(m_InheritVelocityModule, "InheritVelocityModule");
    transfer.Transfer(m_ForceModule, "ForceModule");
    transfer.Transfer(m_ExternalForcesModule, "ExternalForcesModule");
    transfer.Transfer(m_ClampVelocityModule, "ClampVelocityModule");
    transfer.Transfer(m_RenderModules->sizeBySpeed, "SizeBySpeedModule");
    transfer.Transfer(m_RotationBySpeedModule, "RotationBySpeedModule");
    transfer.Transfer(m_RenderModules->colorBySpeed, "ColorBySpeedModule");
    transfer.Transfer(m_CollisionModule, "CollisionModule");
    transfer.Transfer(m_TriggerModule, "TriggerModule");
    transfer.Transfer(m_SubModule, "SubModule");
    if constexpr (kReads)
    {
        m_EmissionModule.Validate();
        m_RenderModules->uv.Validate();
        m_ClampVelocityModule.Validate();
        m_RenderModules->sizeBySpeed.Validate();
        m_RotationBySpeedModule.Validate();
        m_RenderModules->colorBySpeed.Validate();
        m_CollisionModule.Validate();
        m_TriggerModule.Validate();
        // Has to follow the transfer of m_InheritVelocityModule, which would otherwise overwrite
        // the adopted curve.
        AdoptLegacyInheritVelocity();
        // Reads enabled flags and curves of many modules, so it is worked out only after all of
        // them have been transferred and validated.
        m_State.proceduralAllowed = CanSimulateProcedurally();
        m_State.settingsDirty = true;
        m_State.scalingChanged = m_Settings.scalingMode != scalingBefore;
    }
}

QUORL_IMPLEMENT_TRANSFER(ParticleSystem)

void ParticleSystem::InitializeClass()
{
    CreateParticleSystemManager();
    if (MessageDispatchTable* table = GetMessageDispatchTable())
    {
        // The change mask travels in the message's scalar and is turned back into unsigned bits
        // for the mask tests in HandleTransformChanged.
        table->RegisterHandler(kClassID, kOnTransformChanged, [](Object* receiver, int, MessageData* data) {
            static_cast<ParticleSystem*>(receiver)->HandleTransformChanged(static_cast<uint32_t>(data->scalar));
        }, kMessageParameterInt);
        // The renderer on the same game object reports its visibility to its components.
        table->RegisterHandler(kClassID, kOnBecameVisible, [](Object* receiver, int, MessageData*) {
            static_cast<ParticleSystem*>(receiver)->OnBecameVisible();
        }, kMessageParameterNone);
        table->RegisterHandler(kClassID, kOnBecameInvisible, [](Object* receiver, int, MessageData*) {
            static_cast<ParticleSystem*>(receiver)->OnBecameInvisible();
        }, kMessageParameterNone);
        table->RegisterHandler(kClassID, kOnDidModifyMesh, [](Object* receiver, int, MessageData*) {
            static_cast<ParticleSystem*>(receiver)->HandleMeshChanged(false);
        }, kMessageParameterNone);
        table->RegisterHandler(kClassID, kOnDidModifyMeshDelete, [](Object* receiver, int, MessageData*) {
            static_cast<ParticleSystem*>(receiver)->HandleMeshChanged(true);
        }, kMessageParameterNone);
    }
}

void ParticleSystem::CleanupClass()
{
    DestroyParticleSystemManager();
}

Transform* ParticleSystem::GetTransform() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->FindTransformComponent()) : nullptr;
}

// All four generators restart from the one stored seed, so a new cycle repeats the same random
// sequences as long as the seed stays the same.
void ParticleSystem::ResetModuleRandoms()
{
    m_InitialModule.ResetRandom(m_Settings.randomSeed);
    m_EmissionModule.ResetRandom(m_Settings.randomSeed);
    m_ShapeModule.ResetRandom(m_Settings.randomSeed);
    m_CollisionModule.ResetRandom(m_Settings.randomSeed);
}

float ParticleSystem::EvaluateStartDelay() const
{
    // A generator of its own, seeded afresh on each call, makes the delay depend on the seed and
    // the curve alone and leaves the modules' random sequences where they are.
    XorShift128 random(m_Settings.randomSeed);
    return m_Settings.startDelay.Evaluate(0.0f, random.GetFloat());
}

// Moves an old inherit value from the initial module into the module that now owns it. A value of
// 0.5 enables that module with a constant curve of 0.5; zero leaves it as transferred. The old
// field is cleared, so a second call changes nothing.
void ParticleSystem::AdoptLegacyInheritVelocity()
{
    const float legacy = m_InitialModule.legacyInheritVelocity;
    m_InitialModule.legacyInheritVelocity = 0.0f;
    // Written as a negation so that NaN is turned away along with zero and negative values.
    if (!(legacy > 0.0f))
        return;
    m_InheritVelocityModule.SetEnabled(true);
    m_InheritVelocityModule.m_Curve.SetMode(MinMaxCurve::kConstant);
    m_InheritVelocityModule.m_Curve.SetScalar(legacy);
}

// A job may still run on this system: it completes before the system leaves the list.
void ParticleSystem::CleanupBeforeDelete()
{
    SyncParticleJobs(true);
    RemoveFromManager();
    m_MeshUserNode.RemoveFromList();
    Super::CleanupBeforeDelete();
}

void ParticleSystem::OnPostLoad(int mode)
{
    Super::OnPostLoad(mode);
    // The seed may just have been loaded, so the generators restart from it. This and the mesh
    // source are done even for an inactive system, which returns before the matrices.
    ResetModuleRandoms();
    m_ShapeModule.RefreshMeshSource(m_MeshUserNode);
    Transform* transform = GetTransform();
    if (transform == nullptr || mode == 0 || !IsActiveInHierarchy())
        return;
    // The matrices have to be ready before Play below, which may prewarm by simulating at once.
    UpdateTransformState(*transform, m_State.localToWorld);
    m_State.localToWorld.InvertFull(m_State.worldToLocal);
    m_State.settingsDirty = false;
    constexpr int kNoPlayOnAwakeMode = 16;
    if (IsPlayModeActive() && mode != kNoPlayOnAwakeMode && m_Settings.playOnAwake)
        Play(true);
    // Leftover particles keep a system listed even when it is not playing. If Play has already
    // listed it, AddToManager returns at its index check.
    if (m_Particles->GetCount() > 0 || m_State.playing)
        AddToManager();
}

// Every setting and module back to its construction defaults, but one fixed seed for all.
void ParticleSystem::Reset()
{
    Super::Reset();
    // Running jobs have to finish before the modules they may be reading are replaced.
    SyncParticleJobs(true);
    m_Settings = ParticleSystemMainSettings();
    m_Settings.randomSeed = kResetRandomSeed;
    m_InitialModule = InitialModule();
    m_ShapeModule = ShapeModule();
    m_EmissionModule = EmissionModule();
    *m_RenderModules = ParticleRenderModules();
    m_RotationModule = RotationModule();
    m_VelocityModule = VelocityModule();
    m_InheritVelocityModule = InheritVelocityModule();
    m_ForceModule = ForceModule();
    m_ExternalForcesModule = ExternalForcesModule();
    m_ClampVelocityModule = ClampVelocityModule();
    m_RotationBySpeedModule = RotationBySpeedModule();
    m_CollisionModule = CollisionModule();
    m_TriggerModule = TriggerModule();
    m_SubModule = SubModule();
    // The fresh modules need their generators started from the reset seed set above.
    ResetModuleRandoms();
}

void ParticleSystem::Deactivate(int mode)
{
    SyncParticleJobs(true);
    // Marks the next Play as a fresh start, with the cycle time, loop count and emission
    // accumulator set back, instead of a resumption.
    m_State.stopped = true;
    // Has to be set before Clear, which drops the playing flag and unlists the system only when
    // emission has been stopped.
    m_State.stopEmitting = true;
    m_State.cullTime = 0.0;
    Clear(kClearStopPlaying);
    RemoveFromManager();
    Super::Deactivate(mode);
}

void ParticleSystem::Play(bool autoPrewarm)
{
    if (GetGameObjectPtr() == nullptr || !IsActiveInHierarchy())
        return;
    if (m_State.isSubEmitter)
    {
        // A sub-emitter emits on its parent's requests only.
        if (!m_State.playing)
        {
            m_State.playing = true;
            m_State.stopped = true;
            AddToManager();
        }
        return;
    }
    m_State.stopEmitting = false;
    m_State.playing = true;
    m_State.firstUpdate = true;
    // Only a stopped system starts over; otherwise Play resumes with its cycle time, accumulator
    // and random sequences kept.
    if (m_State.stopped)
    {
        // Prewarm takes the place of the start delay: with it set no delay is drawn, even when the
        // system does not loop and so is not simulated ahead.
        if (!m_Settings.prewarm)
            m_State.startDelayLeft = EvaluateStartDelay();
        else if (autoPrewarm && m_Settings.looping)
            Simulate(0.0f, true);
        // The prewarmed particles stay; the cycle starts over.
        m_State.playing = true;
        m_State.cycleTime = 0.0f;
        m_State.loopCount = 0;
        m_State.settingsDirty = false;
        m_State.proceduralAllowed = CanSimulateProcedurally();
        m_State.pendingTime = 0.0f;
        m_State.emissionAccumulator = EmissionAccumulator();
        // Restarted after the prewarm, so the new cycle does not depend on how many random values
        // that simulation drew.
        ResetModuleRandoms();
    }
    // IsCullable reads proceduralAllowed and settingsDirty, so this test comes after the fresh
    // start has updated both. A system still marked culled goes back to being culled and is not
    // listed.
    if (m_State.culled && IsCullable())
        Cull();
    else
        AddToManager();
}

void ParticleSystem::Clear(uint32_t flags)
{
    // The staging container is emptied as well, or its particles would join the cleared system at
    // the next merge, which with kClearRefreshBounds happens inside this very call.
    for (ParticleSystemParticles* particles : {m_Particles, &m_StagingParticles})
    {
        particles->Resize(0);
        particles->ClearTriggerLists();
        particles->ClearTriggerBits();
    }
    m_State.proceduralRecords.clear();
    // A system that still emits stays listed and playing, and kClearStopPlaying has no effect on
    // it.
    if (m_State.stopEmitting)
    {
        if (flags & kClearStopPlaying)
            m_State.playing = false;
        RemoveFromManager();
    }
    if (flags & kClearRefreshBounds)
    {
        // The bounds come first because PostUpdate hands them on to the renderer.
        ComputeBounds();
        PostUpdate();
    }
}

void ParticleSystem::AddToManager()
{
    // The index doubles as the membership flag: negative means not listed. This makes repeated
    // calls harmless, here and in RemoveFromManager.
    if (m_ManagerIndex >= 0)
        return;
    ParticleSystemManager* manager = GetParticleSystemManager();
    if (manager == nullptr)
        return;
    manager->Add(*this);
    constexpr size_t kEstimateCap = 50000;
    // The smallest of the user's maximum (negative counts as 0), the estimate and the cap. A
    // maximum of 1000 with an estimate of 110 gives 110, reserved as 128.
    const size_t limit = std::min<size_t>(static_cast<size_t>(std::max(m_InitialModule.maxNumParticles, 0)),
                                          std::min(EstimateMaxParticles(), kEstimateCap));
    m_Particles->Reserve(RoundUp64(limit));
}

void ParticleSystem::RemoveFromManager()
{
    if (m_ManagerIndex < 0)
        return;
    if (ParticleSystemManager* manager = GetParticleSystemManager())
        manager->Remove(*this);
    // Set outside the manager check, so the system counts as unlisted even when the manager no
    // longer exists.
    m_ManagerIndex = -1;
}

// Estimates the most particles alive at once: emission over one lifetime plus the heaviest run of
// bursts within one lifetime. With rate 10, lifetime 5 and bursts of 30 at times 0, 3 and 7, the
// rate gives 50, the runs give 60, 60 and 30, and the result is 110.
size_t ParticleSystem::EstimateMaxParticles() const
{
    const float lifetime = m_InitialModule.startLifetime.ValueRange().second;
    const float rate = m_EmissionModule.GetRate().ValueRange().second;
    // The product is taken in double and rounded up, so a fraction of a particle still counts as
    // one.
    const double fromRate = std::ceil(static_cast<double>(std::max(rate, 0.0f)) * std::max(lifetime, 0.0f));

    // The bursts in time order; the largest sum over those within one lifetime of any burst.
    std::pair<float, int32_t> bursts[EmissionModule::kMaxBursts];
    const int burstCount = m_EmissionModule.GetBurstCount();
    for (int i = 0; i < burstCount; ++i)
        bursts[i] = {m_EmissionModule.GetBurstTime(i), std::max(m_EmissionModule.GetBurstParticleCount(i), m_EmissionModule.GetBurstMaxCount(i))};
    // An insertion sort by time. The sum below stops at the first burst outside the window, which
    // is correct only in time order.
    for (int i = 1; i < burstCount; ++i)
        for (int j = i; j > 0 && bursts[j].first < bursts[j - 1].first; --j)
            std::swap(bursts[j], bursts[j - 1]);
    int64_t largestBurstSum = 0;
    for (int i = 0; i < burstCount; ++i)
    {
        // 64 bits wide, because several large 32-bit burst counts could overflow an int32_t sum.
        int64_t sum = 0;
        // The bound is inclusive: with a lifetime of 5, a burst at 5 still counts with one at 0.
        for (int j = i; j < burstCount && bursts[j].first <= bursts[i].first + lifetime; ++j)
            sum += std::max(bursts[j].second, 0);
        largestBurstSum = std::max(largestBurstSum, sum);
    }
    // Capped before the conversion, since casting a double too large for the integer type is
    // undefined. NaN fails the comparison in the next line and gives 0.
    const double estimate = std::min(fromRate + static_cast<double>(largestBurstSum), 1e9);
    return estimate > 0.0 ? static_cast<size_t>(estimate) : 0;
}

// Only the modules of this build take part: the procedural path needs a local simulation and
// emission over time.
bool ParticleSystem::CanSimulateProcedurally() const
{
    // The closed forms need eight-segment curves and, for the force, a blend fixed per particle;
    // modules that read the particles' present state have none.
    const auto fits = [](const MinMaxCurve& curve) { return curve.FitsEightSegments(); };
    // A disabled module passes whatever its curves look like; the same holds for velocity and
    // rotation below.
    const bool forceHasClosedForm = !m_ForceModule.GetEnabled() ||
                                    (!m_ForceModule.randomizePerFrame && fits(m_ForceModule.x) && fits(m_ForceModule.y) && fits(m_ForceModule.z));
    const bool velocityHasClosedForm = !m_VelocityModule.GetEnabled() || (fits(m_VelocityModule.x) && fits(m_VelocityModule.y) && fits(m_VelocityModule.z));
    // The x and y curves matter only with separate axes; otherwise just the main curve has to fit.
    const bool rotationHasClosedForm = !m_RotationModule.GetEnabled() ||
                                       (fits(m_RotationModule.curve) && (!m_RotationModule.separateAxes || (fits(m_RotationModule.x) && fits(m_RotationModule.y))));
    const bool readsPresentState = m_ExternalForcesModule.GetEnabled() || m_ClampVelocityModule.GetEnabled() || m_RotationBySpeedModule.GetEnabled() ||
                                   m_CollisionModule.GetEnabled() || m_TriggerModule.GetEnabled() || m_SubModule.GetEnabled();
    return m_Settings.moveWithTransform && m_EmissionModule.GetType() != EmissionModule::kRateOverDistance && forceHasClosedForm &&
           velocityHasClosedForm && rotationHasClosedForm && !readsPresentState;
}

// No renderer of this build draws stretched billboards, which would forbid culling.
void ParticleSystem::HandleMeshChanged(bool deleted)
{
    // The shape's mesh data is about to change, so a job that may be reading it has to finish
    // first.
    SyncParticleJobs(true);
    if (deleted)
        m_ShapeModule.ForgetMesh();
    else
        m_ShapeModule.BuildTriangleTable();
}

void ParticleSystem::GetTextureSheetTiles(int32_t& x, int32_t& y) const
{
    const UVModule& uv = m_RenderModules->uv;
    // With the module off the sheet counts as 1 by 1, so the whole texture is a single tile.
    x = uv.GetEnabled() ? uv.tilesX : 1;
    y = uv.GetEnabled() ? uv.tilesY : 1;
}

// Stretched quads depend on the particles' present velocities, which a culled system does not have.
bool ParticleSystem::IsCullable() const
{
    const ParticleSystemRenderer* renderer = FindRenderer();
    if (renderer != nullptr && renderer->settings.renderMode == kParticleRenderStretched)
        return false;
    // proceduralAllowed describes the settings as they were when it was last computed, so dirty
    // settings rule out culling whatever it says.
    return m_State.proceduralAllowed && !m_State.settingsDirty;
}

// A shape emitting from a mesh renderer places the emitter where that renderer draws, from a
// skinned one at its root bone.
void ParticleSystem::UpdateTransformState(const Transform& ownTransform, Matrix4x4f& matrix)
{
    // A disabled shape, or one without a source Transform, falls back to the system's own.
    const Transform* source = m_ShapeModule.GetEnabled() ? m_ShapeModule.GetSourceTransform() : nullptr;
    const Transform& transform = source != nullptr ? *source : ownTransform;
    // The modes differ in which scale goes where. For an unrotated object of scale 3 under a
    // parent of scale 2, hierarchy mode gives an emitter scale of 6 and local mode 3, both
    // contained in the matrix. The default keeps the matrix unscaled and puts the 6 into the shape
    // scale alone.
    switch (m_Settings.scalingMode)
    {
    case ParticleSystemMainSettings::kScalingHierarchy:
        matrix = transform.GetLocalToWorldMatrix();
        m_State.emitterScale = Vector3f(Magnitude(matrix.GetAxis(0)), Magnitude(matrix.GetAxis(1)), Magnitude(matrix.GetAxis(2)));
        m_State.shapeScale = Vector3f(1.0f, 1.0f, 1.0f);
        break;
    case ParticleSystemMainSettings::kScalingLocal:
        m_State.shapeScale = Vector3f(1.0f, 1.0f, 1.0f);
        m_State.emitterScale = transform.GetLocalScale();
        matrix = transform.GetLocalToWorldMatrixNoScale();
        matrix.Scale(m_State.emitterScale);
        break;
    default:
        matrix = transform.GetLocalToWorldMatrixNoScale();
        m_State.emitterScale = Vector3f(1.0f, 1.0f, 1.0f);
        m_State.shapeScale = transform.GetWorldScaleLossy();
        break;
    }
}

void ParticleSystem::SetPlayOnAwakeRecursive(bool value)
{
    m_Settings.playOnAwake = value;
    Transform* transform = GetTransform();
    if (transform == nullptr)
        return;
    // The recursion goes on only through children that have a particle system, so a plain object
    // in between cuts off the systems below it.
    for (int i = 0; i < transform->GetChildCount(); ++i)
        if (ParticleSystem* child = FindParticleSystem(transform->GetChild(i)))
            child->SetPlayOnAwakeRecursive(value);
}

void ParticleSystem::HandleTransformChanged(uint32_t mask)
{
    Transform* transform = GetTransform();
    if (transform == nullptr)
        return;
    // Reacts only on the object that was itself given a new parent, not on descendants that are
    // told because an ancestor moved.
    if ((mask & kTransformParentChanged) && !(mask & kTransformChangedThroughParent))
    {
        // Climbs to the top of the unbroken chain of systems and spreads that one's playOnAwake
        // downwards. If C is put under B, itself under A, and all have systems, A's value reaches
        // B and C.
        ParticleSystem* top = this;
        for (Transform* parent = transform->GetParent(); parent != nullptr; parent = parent->GetParent())
        {
            ParticleSystem* system = FindParticleSystem(*parent);
            if (system == nullptr)
                break;
            top = system;
        }
        top->SetPlayOnAwakeRecursive(top->m_Settings.playOnAwake);
    }
    if (m_State.culled)
    {
        // A culled system's bounds follow its Transform; its simulation state does not.
        const ParticleSystemRuntimeState saved = m_State;
        // Besides the matrix this overwrites the emitter and shape scales, so the whole state is
        // saved first and restored afterwards, with only the new bounds carried over.
        UpdateTransformState(*transform, m_State.localToWorld);
        ComputeBounds();
        const Vector3f boundsMin = m_State.boundsMin, boundsMax = m_State.boundsMax;
        m_State = saved;
        m_State.boundsMin = boundsMin;
        m_State.boundsMax = boundsMax;
    }
}

ParticleSystemRenderer* ParticleSystem::FindRenderer() const
{
    const GameObject* gameObject = GetGameObjectPtr();
    Component* renderer = gameObject != nullptr ? gameObject->FindComponentByExactClassID(ParticleSystemRenderer::kClassID) : nullptr;
    return static_cast<ParticleSystemRenderer*>(renderer);
}

void ParticleSystem::ReportBoundsToRenderer() const
{
    ParticleSystemRenderer* renderer = FindRenderer();
    if (renderer == nullptr)
        return;
    // AABB takes a centre and half extents: bounds from -1 to 3 on an axis become centre 1 and
    // extent 2.
    const AABB local((m_State.boundsMin + m_State.boundsMax) * 0.5f, (m_State.boundsMax - m_State.boundsMin) * 0.5f);
    AABB world = local;
    // Bounds of a system that moves with its Transform are in local space and need the matrix;
    // otherwise they are already in world space.
    if (m_Settings.moveWithTransform)
        TransformAABBSlow(local, m_State.localToWorld, world);
    renderer->SetParticleBounds(world);
}

// The main-thread end of an update. Events are delivered before the merge, so the staged particles
// join the container only after this update's collisions, triggers and sub-emitter requests have
// been dealt with.
void ParticleSystem::PostUpdate()
{
    ParticleSystemParticles& particles = *m_Particles;
    if (m_CollisionModule.GetEnabled() && m_CollisionModule.collisionMessages)
        m_CollisionModule.SendCollisionMessages(*this, particles);
    if (m_TriggerModule.GetEnabled())
        TriggerModule::DeliverAndKill(*this, particles);
    // Runs after the delivery above and also with the module off, so no trigger entries carry over
    // into the next update.
    particles.ClearTriggerLists();
    if (!m_State.subEmitterRequests.empty())
        ProcessSubEmitterRequests();
    ReleaseSubEmitterFrame();
    MergeStaging();
    ReportBoundsToRenderer();
    // Planes, mesh snapshot and force zones are held for one update and given back only once its
    // events have been handled.
    m_CollisionModule.ReleasePlanes();
    m_ShapeModule.ReleaseMeshSnapshot();
    ExternalForcesModule::ReleaseZones(m_State);
    if (m_State.scalingChanged)
    {
        // Cleared before the message goes out, so anything the message sets off finds the change
        // already handled and does not announce it again.
        m_State.scalingChanged = false;
        if (Transform* transform = GetTransform())
            transform->SendTransformChanged(kTransformScaleChanged);
    }
}
