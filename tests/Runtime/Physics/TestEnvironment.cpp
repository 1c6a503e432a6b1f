#include <gtest/gtest.h>

#include "Runtime/Objects/Scene/Fixtures/SceneTestClassDefinitions.h"
#include "Runtime/Player/RegisterPlayerClasses.h"

namespace
{
// The player's classes with the scene test classes (Collider and Rigidbody among them); the
// static initializers start physics.
class PhysicsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterPlayerClasses();
        scenetest::SetUpSceneTestClasses();
    }
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new PhysicsEnvironment);
}
