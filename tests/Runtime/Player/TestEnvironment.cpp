/*
 * Registers the player and scene test classes once, before the program's first test.
 */
#include <gtest/gtest.h>

#include "Runtime/Objects/Scene/Fixtures/SceneTestClassDefinitions.h"
#include "Runtime/Player/Startup/RegisterPlayerClasses.h"

namespace
{
class SceneClassEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterPlayerClasses();
        scenetest::SetUpSceneTestClasses();
    }
};

// Runs during static initialization, ahead of RUN_ALL_TESTS; googletest owns the environment and
// deletes it.
const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new SceneClassEnvironment);
}
