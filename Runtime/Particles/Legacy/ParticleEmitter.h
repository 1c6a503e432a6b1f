#pragma once
#include "Runtime/Core/Containers/IntrusiveList.h"
#include "Runtime/Core/Math/Matrix3x3f.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Particles/Legacy/LegacyParticle.h"

class ParticleAnimator;
class Transform;
class XorShift128;

// The legacy emitter: owns the particle list of its game object and decides when and how many
// particles are born; a shape (the ellipsoid) decides where and with what start values. The
// animator and the renderer on the same game object read the list and the info each frame.
// Active emitters sit in one list that the player loop updates once per frame.
class ParticleEmitter : public Component
{
    QUORL_DECLARE_OBJECT_CLASS(ParticleEmitter, Component, 88)
    QUORL_DECLARE_TRANSFER()

public:
    explicit ParticleEmitter(MemoryLabel label);

    void OnPostLoad(int mode) override;
    void Deactivate(int mode) override;

    // One frame: emission, then the animator, then the renderer's scene registration.
    void UpdateParticles(float dt);
    void TimedEmit(float dt);
    void EmitParticles(int count, float invDt);
    void ResetEmitterPosition();
    void ClearParticles() { m_Particles.resize_uninitialized(0); }
    // Start energy from the generator's next float, and energy that survives this frame's ageing.
    void InitParticleEnergy(XorShift128& random, LegacyParticle& particle, float dt) const;

    LegacyParticleList& GetParticles() { return m_Particles; }
    const LegacyParticleList& GetParticles() const { return m_Particles; }
    LegacyParticleInfo& GetInfo() { return m_Info; }
    const LegacyParticleInfo& GetInfo() const { return m_Info; }
    const Vector3f& GetCurrentPosition() const { return m_CurrentPosition; }
    const Vector3f& GetPreviousPosition() const { return m_PreviousPosition; }
    bool IsInActiveList() const { return m_ActiveNode.IsInList(); }

    // Settings.
    float minSize = 0.1f, maxSize = 0.1f;
    float minEnergy = 3.0f, maxEnergy = 3.0f;
    float minEmission = 50.0f, maxEmission = 50.0f;
    float emitterVelocityScale = 0.05f;
    Vector3f worldVelocity;
    Vector3f localVelocity;
    Vector3f tangentVelocity;
    Vector3f rndVelocity;
    bool useWorldSpace = true;
    bool rndRotation = false;
    float rndAngularVelocity = 0.0f; // degrees per second
    float angularVelocity = 0.0f;    // degrees per second
    bool enabled = true;
    bool emit = true;
    bool oneShot = false;

protected:
    // Fills particles [first, count) of the list; R turns the shape's axes into the particles' space.
    virtual void InitParticles(LegacyParticleList& particles, const Vector3f& baseVelocity, const Matrix3x3f& rotation, int first) = 0;

private:
    Transform* GetTransform() const;
    bool IsActive() const;
    void RefreshInfo();
    void SetupEmissionFrame(float invDt, Vector3f& baseVelocity, Matrix3x3f& rotation);
    void UpdateActiveListMembership();

    Vector3f m_CurrentPosition;
    Vector3f m_PreviousPosition;
    LegacyParticleList m_Particles;
    LegacyParticleInfo m_Info;
    float m_EmissionCarry = 0.0f;
    bool m_FirstEmissionPending = true;
    // Unlinks itself when the emitter is destroyed, so the frame's walk never meets a freed emitter.
    IntrusiveListNode<ParticleEmitter> m_ActiveNode;
};

// The player-loop step of all active emitters (and through them their animators and renderers),
// with the frame's delta time; frames shorter than 0.0001 s skip it.
void UpdateLegacyParticleEmitters();
void UpdateLegacyParticleEmitters(float dt);
