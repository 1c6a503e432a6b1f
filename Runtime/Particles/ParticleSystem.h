#pragma once
#include <cstdint>
#include <utility>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Particles/Modules/ClampVelocityModule.h"
#include "Runtime/Particles/Modules/CollisionModule.h"
#include "Runtime/Particles/Modules/EmissionModule.h"
#include "Runtime/Particles/Modules/ExternalForcesModule.h"
#include "Runtime/Particles/Modules/ForceModule.h"
#include "Runtime/Particles/Modules/InheritVelocityModule.h"
#include "Runtime/Particles/Modules/InitialModule.h"
#include "Runtime/Particles/Modules/RotationModules.h"
#include "Runtime/Particles/Modules/ShapeModule.h"
#include "Runtime/Particles/Modules/SubModule.h"
#include "Runtime/Particles/Modules/TriggerModule.h"
#include "Runtime/Particles/Modules/VelocityModule.h"
#include "Runtime/Particles/ParticleRenderModules.h"
#include "Runtime/Particles/ParticleSystemMainSettings.h"
#include "Runtime/Particles/ParticleSystemParticles.h"
#include "Runtime/Particles/ParticleSystemRuntimeState.h"

class ParticleSystemRenderer;
class Transform;

// The modular particle effect: main settings, the initial, shape and emission modules, and the
// particles, simulated by the particle system manager once per frame while it plays.
class ParticleSystem : public Component
{
    QUORL_DECLARE_OBJECT_CLASS(ParticleSystem, Component, 198)
    QUORL_DECLARE_TRANSFER()

public:
    enum ClearFlags : uint32_t
    {
        kClearRefreshBounds = 1,
        kClearStopPlaying = 2,
    };
    // The per-frame world-collision query budget (AssignCollisionRaycastBudgets).
    struct CollisionBudget
    {
        int32_t lastQuality = 0;
        int32_t skipFrames = 0;
        int32_t countdown = 0;
        int32_t raycastBudget = 0;
    };
    // The randomSeed every reset system gets.
    static constexpr uint32_t kResetRandomSeed = 0x5EED1234u;

    explicit ParticleSystem(MemoryLabel label);
    ~ParticleSystem() override;

    // Class callbacks: the manager, the message handlers and the player-loop hooks.
    static void InitializeClass();
    static void CleanupClass();

    void CleanupBeforeDelete() override;
    void OnPostLoad(int mode) override;
    void Reset() override;
    void Deactivate(int mode) override;

    void Play(bool autoPrewarm = true);
    void Clear(uint32_t flags);
    void AddToManager();
    void RemoveFromManager();
    void UpdateTransformState(const Transform& ownTransform, Matrix4x4f& matrix);
    void SetPlayOnAwakeRecursive(bool value);
    size_t EstimateMaxParticles() const;
    bool CanSimulateProcedurally() const;
    bool IsCullable() const;

    // Visibility, as the particle renderer reports it: an invisible system that can be rebuilt in
    // closed form stops updating; when seen again it fast-forwards over the time it was culled.
    void Cull();
    void OnBecameInvisible();
    void OnBecameVisible();

    // Runs the update synchronously over time in fixed steps; with restart from the cycle's start
    // (only the last lifetime's worth is simulated). Leaves the system paused.
    void Simulate(float time, bool restart);
    // The longest chain of sub-emitter lifetimes after a particle of lifetime x; a system met
    // again on the same chain is not followed again.
    float MaxSubEmitterLifetime(float x) const;

    // The frame: the main-thread preparation, the job and the main-thread completion. The job
    // queries the world within the frame's raycast budget; procedurally (in Simulate only) it
    // records the emissions and rebuilds the particles from them in closed form.
    void PreUpdate(bool fixedStep, float dt);
    void UpdateJob(bool fixedStep, float dt, bool procedural = false);
    void PostUpdate();

    // The only way particles die during an update: the death sub-emitters fire first.
    void KillParticle(ParticleSystemParticles& particles, size_t index, size_t& end);
    // Requests for every sub-emitter of the kind (collision or death) for one particle.
    void EmitSubEmitters(SubEmitterKind kind, ParticleSystemParticles& particles, size_t particle);
    // One request of sub-emitter index of the kind for one particle: buffered inside the frame's
    // job, carried out at once in a direct simulation.
    void EmitSubEmitter(EmissionAccumulator& remainder, SubEmitterKind kind, int index, ParticleSystemParticles& particles,
                        size_t particle, float time, float dt, float duration);
    // Emits one request's particles into this system (its staging container while jobs may run).
    void EmitFromRequest(const SubEmitterEmitRequest& request, bool toStaging);

    bool IsPlaying() const { return m_State.playing; }
    int32_t GetManagerIndex() const { return m_ManagerIndex; }
    void SetManagerIndex(int32_t index) { m_ManagerIndex = index; }
    float GetFrameDeltaTime() const { return m_FrameDeltaTime; }
    void SetFrameDeltaTime(float dt) { m_FrameDeltaTime = dt; }

    ParticleSystemParticles& GetParticles() { return *m_Particles; }
    const ParticleSystemParticles& GetParticles() const { return *m_Particles; }
    ParticleSystemParticles& GetStagingParticles() { return m_StagingParticles; }
    ParticleSystemMainSettings& GetSettings() { return m_Settings; }
    const ParticleSystemMainSettings& GetSettings() const { return m_Settings; }
    ParticleSystemRuntimeState& GetState() { return m_State; }
    const ParticleSystemRuntimeState& GetState() const { return m_State; }
    InitialModule& GetInitialModule() { return m_InitialModule; }
    ShapeModule& GetShapeModule() { return m_ShapeModule; }
    EmissionModule& GetEmissionModule() { return m_EmissionModule; }
    VelocityModule& GetVelocityModule() { return m_VelocityModule; }
    ForceModule& GetForceModule() { return m_ForceModule; }
    ClampVelocityModule& GetClampVelocityModule() { return m_ClampVelocityModule; }
    RotationModule& GetRotationModule() { return m_RotationModule; }
    RotationBySpeedModule& GetRotationBySpeedModule() { return m_RotationBySpeedModule; }
    InheritVelocityModule& GetInheritVelocityModule() { return m_InheritVelocityModule; }
    ExternalForcesModule& GetExternalForcesModule() { return m_ExternalForcesModule; }
    CollisionModule& GetCollisionModule() { return m_CollisionModule; }
    const CollisionModule& GetCollisionModule() const { return m_CollisionModule; }
    TriggerModule& GetTriggerModule() { return m_TriggerModule; }
    SubModule& GetSubModule() { return m_SubModule; }
    ColorModule& GetColorModule() { return m_RenderModules->color; }
    ColorBySpeedModule& GetColorBySpeedModule() { return m_RenderModules->colorBySpeed; }
    SizeModule& GetSizeModule() { return m_RenderModules->size; }
    SizeBySpeedModule& GetSizeBySpeedModule() { return m_RenderModules->sizeBySpeed; }
    UVModule& GetUVModule() { return m_RenderModules->uv; }
    // Shared with the geometry jobs under the particle container's render references.
    ParticleRenderModules* GetRenderModules() { return m_RenderModules; }
    // The texture sheet's tile counts while its module is enabled, else 1 and 1.
    void GetTextureSheetTiles(int32_t& x, int32_t& y) const;
    const SubModule& GetSubModule() const { return m_SubModule; }
    CollisionBudget& GetCollisionBudget() { return m_CollisionBudget; }

    // The simulation step for a time t: equal steps of at most 0.03 s, or the fixed step.
    static float SimulationStep(bool fixedStep, float t);

private:
    void HandleTransformChanged(uint32_t mask);
    // The shape's mesh changed or is going: running jobs may emit from it, so they complete first.
    void HandleMeshChanged(bool deleted);
    void ResetModuleRandoms();
    float EvaluateStartDelay() const;
    // Older files kept the inherited velocity as one initial-module float.
    void AdoptLegacyInheritVelocity();
    Transform* GetTransform() const;

    // Where one emission writes: new particles go from a four-aligned start and move down to base.
    struct EmissionSlots
    {
        size_t base = 0;
        size_t start = 0;
        size_t size = 0;
        size_t added = 0;
    };

    // The update's parts (ParticleSystemUpdate.cpp).
    void StepSimulation(bool procedural, float step);
    static void ConsumeStartDelay(float& delayLeft, float& time);
    void AdvanceTime(float step);
    void Emit(uint32_t spread, uint32_t count, float cycleTime, float step, float stepsRemaining);
    EmissionSlots ReserveForEmission(ParticleSystemParticles& particles, uint32_t count) const;
    static void CompactEmitted(ParticleSystemParticles& particles, const EmissionSlots& slots, size_t born);
    uint32_t InitNewParticles(ParticleSystemParticles& particles, const EmissionAccumulator& spacing, const Vector3f& emitterVelocity,
                              const Matrix4x4f& matrix, size_t start, size_t end, float step, float cycleTime, float stepsRemaining,
                              uint32_t spread);
    void ApplyStartSpeedAndInheritVelocity(ParticleSystemParticles& particles, const Vector3f& emitterVelocity, size_t start,
                                           size_t end, float cycleTime);
    bool RotationModulesActive() const { return m_RotationModule.GetEnabled() || m_RotationBySpeedModule.GetEnabled(); }
    // Answers how many particles died.
    size_t UpdateParticles(ParticleSystemParticles& particles, size_t first, float step);
    void UpdateModules(ParticleSystemParticles& particles, size_t first, size_t end, float step);
    void Integrate(ParticleSystemParticles& particles, size_t first, float step);
    void PostModules(ParticleSystemParticles& particles, size_t first, float step);
    void MergeStaging();

    // Sub-emitters (ParticleSystemSubEmitters.cpp).
    void BuildSubEmitterSnapshots();
    void PrepareSubEmitterRequests(bool fixedStep, float dt);
    size_t EstimateSubEmitterEvents(bool fixedStep, float dt) const;
    void ProcessSubEmitterRequests();
    void ReleaseSubEmitterFrame();

    // The procedural mode (ParticleSystemProcedural.cpp).
    void RecordProceduralEmission(uint32_t spread, uint32_t count, float cycleTime, float step);
    void RebuildProcedural();

    // Simulate's positioning (ParticleSystemSimulate.cpp).
    bool PositionForSimulate(float time, float& simulated);
    float MaxSubEmitterLifetimeOnPath(float x, dynamic_array<const ParticleSystem*>& path) const;
    bool IsRendererInScene() const;
    // The particle renderer on the same game object, if any.
    ParticleSystemRenderer* FindRenderer() const;
    // The bounds' growth past the particle centres: the drawn size and the renderer's pivot.
    float BoundsMargin(const ParticleSystemRenderer* renderer) const;
    // Stretched billboards reach back from each particle along its velocity.
    void IncludeStretchedTails(const ParticleSystemRenderer& renderer);
    void EnsureOptionalArrays();
    void ComputeBounds();
    // Hands the bounds, in world space, to the renderer on the same game object.
    void ReportBoundsToRenderer() const;

    ParticleSystemParticles m_StagingParticles;
    ParticleSystemMainSettings m_Settings;
    ParticleSystemRuntimeState m_State;
    InitialModule m_InitialModule;
    ShapeModule m_ShapeModule;
    EmissionModule m_EmissionModule;
    VelocityModule m_VelocityModule;
    ForceModule m_ForceModule;
    ClampVelocityModule m_ClampVelocityModule;
    RotationModule m_RotationModule;
    RotationBySpeedModule m_RotationBySpeedModule;
    InheritVelocityModule m_InheritVelocityModule;
    ExternalForcesModule m_ExternalForcesModule;
    CollisionModule m_CollisionModule;
    TriggerModule m_TriggerModule;
    SubModule m_SubModule;
    ParticleRenderModules* m_RenderModules;
    ParticleSystemParticles* m_Particles;
    // The system's link in the user list of the mesh its shape emits from.
    IntrusiveListNode<Object> m_MeshUserNode {this};
    CollisionBudget m_CollisionBudget;
    float m_FrameDeltaTime = 1.0f;
    int32_t m_ManagerIndex = -1;
};
