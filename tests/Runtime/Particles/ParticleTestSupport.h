#pragma once
#include <string>
#include <vector>

#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Scene/Fixtures/SceneFixtures.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "TestSupport/StoredObjects.h"

// Scene tests of particle systems: a system on an active game object, stepped frame by frame
// through the update's three parts as the manager runs them.
class ParticleSystemTest : public scenetest::SceneTest
{
protected:
    // An active root with a system that does not play on awake and emits nothing by default.
    ParticleSystem& MakeSystem(const char* name = "Sparks", GameObject* parent = nullptr)
    {
        GameObject& node = MakeNode(name, parent);
        ParticleSystem& system = Attach<ParticleSystem>(node);
        system.GetSettings().playOnAwake = false;
        system.GetEmissionModule().GetRate().SetScalar(0.0f);
        node.Activate();
        return system;
    }

    static void StepFrame(ParticleSystem& system, float dt)
    {
        system.PreUpdate(false, dt);
        system.UpdateJob(false, dt);
        system.PostUpdate();
    }

    // Reads stored fields into a system as a scene load does (fields not named keep the
    // defaults the data builder wrote).
    static void ReadStoredFields(ParticleSystem& system, const std::string& fieldsJson)
    {
        EXPECT_TRUE(ReadStored(system, DescribeStored("ParticleSystem", fieldsJson)));
    }

    static int CountLoggedContaining(const std::string& text)
    {
        int count = 0;
        for (const std::string& message : scenetest::LoggedMessages())
            count += message.find(text) != std::string::npos ? 1 : 0;
        return count;
    }
};
