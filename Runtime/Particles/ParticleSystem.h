#pragma once
#include <cstdint>
#include <utility>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Particles/Modules/ClampVelocityModule.h"
#include "Runtime/Particles/Modules/EmissionModule.h"
#include "Runtime/Particles/Modules/ExternalForcesModule.h"
#include "Runtime/Particles/Modules/ForceModule.h"
#include "Runtime/Particles/Modules/InheritVelocityModule.h"
#include "Runtime/Particles/Modules/InitialModule.h"
#include "Runtime/Particles/Modules/RotationModules.h"
#include "Runtime/Particles/Modules/ShapeModule.h"
#include "Runtime/Particles/Modules/VelocityModule.h"
#include "Runtime/Particles/ParticleSystemMainSettings.h"
#include "Runtime/Particles/ParticleSystemParticles.h"
#include "Runtime/Particles/ParticleSystemRuntimeState.h"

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
    void UpdateTransformState(const Transform& transform, Matrix4x4f& matrix);
    void SetPlayOnAwakeRecursive(bool value);
    size_t EstimateMaxParticles() const;
    bool CanSimulateProcedurally() const;
    bool IsCullable() const;

    // The frame: the main-thread preparation, the job and the main-thread completion.
    void PreUpdate(bool fixedStep, float dt);
    void UpdateJob(bool fixedStep, float dt);
    void PostUpdate();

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

    // The simulation step for a time t: equal steps of at most 0.03 s, or the fixed step.
    static float SimulationStep(bool fixedStep, float t);

private:
    void HandleTransformChanged(uint32_t mask);
    void ResetModuleRandoms();
    float EvaluateStartDelay() const;
    // Older files kept the inherited velocity as one initial-module float.
    void AdoptLegacyInheritVelocity();
    Transform* GetTransform() const;

    // The update's parts (ParticleSystemUpdate.cpp).
    void StepSimulation(float step);
    void ConsumeStartDelay();
    void AdvanceTime(float step);
    void Emit(uint32_t spread, uint32_t count, float cycleTime, float step, float stepsRemaining);
    uint32_t InitNewParticles(const Matrix4x4f& matrix, size_t start, size_t end, float step, float cycleTime,
                              float stepsRemaining, uint32_t spread);
    void ApplyStartSpeedAndInheritVelocity(size_t start, size_t end, float cycleTime);
    bool RotationModulesActive() const { return m_RotationModule.GetEnabled() || m_RotationBySpeedModule.GetEnabled(); }
    void UpdateParticles(size_t first, float step);
    void UpdateModules(size_t first, size_t end, float step);
    void Integrate(size_t first, float step);
    void Kill(size_t index, size_t& end);
    void MergeStaging();
    void EnsureOptionalArrays();
    void ComputeBounds();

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
    ParticleSystemParticles* m_Particles;
    float m_FrameDeltaTime = 1.0f;
    int32_t m_ManagerIndex = -1;
};
