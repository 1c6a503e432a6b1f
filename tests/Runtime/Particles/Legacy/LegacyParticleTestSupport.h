#pragma once
#include <string>

#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Scene/Fixtures/SceneFixtures.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/LegacyParticleRandom.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "TestSupport/StoredObjects.h"

// Scene tests of the legacy components: an emitter (with an animator or renderer when asked) on an
// active root, stepped frame by frame as the player loop steps it, with the generators freshly
// seeded as after a scene load.
class LegacyParticleTest : public scenetest::SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        ResetLegacyEmitterRandom();
        ResetEllipsoidEmitterRandom();
        ResetParticleAnimatorRandom();
    }

    // An emitter at the origin that emits nothing until a test sets its rate; particles start at
    // the emitter with no velocity.
    EllipsoidParticleEmitter& MakeEmitter(const char* name = "Effect")
    {
        GameObject& node = MakeNode(name);
        EllipsoidParticleEmitter& emitter = Attach<EllipsoidParticleEmitter>(node);
        emitter.minEmission = emitter.maxEmission = 0.0f;
        emitter.ellipsoid = Vector3f();
        return emitter;
    }

    template<class T>
    T& AttachTo(ParticleEmitter& emitter)
    {
        return Attach<T>(emitter.GetGameObject());
    }

    static void Activate(ParticleEmitter& emitter) { emitter.GetGameObject().Activate(); }

    static Transform& TransformOf(Component& component)
    {
        return *static_cast<Transform*>(component.GetGameObject().FindTransformComponent());
    }

    static LegacyParticle MakeParticle(const Vector3f& position, float energy = 1.0f, float size = 1.0f)
    {
        LegacyParticle particle{};
        particle.position = position;
        particle.size = size;
        particle.energy = particle.startEnergy = energy;
        particle.color = ColorRGBA32(255, 255, 255, 255);
        return particle;
    }

    // Emission counts of consecutive frames.
    static std::vector<int> EmittedPerFrame(ParticleEmitter& emitter, int frames, float dt)
    {
        std::vector<int> emitted;
        for (int i = 0; i < frames; ++i)
        {
            const size_t before = emitter.GetParticles().size();
            emitter.UpdateParticles(dt);
            emitted.push_back(static_cast<int>(emitter.GetParticles().size() - before));
        }
        return emitted;
    }
};
