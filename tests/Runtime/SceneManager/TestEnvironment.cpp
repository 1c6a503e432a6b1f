/*
 * Registers the player and test classes and the manager class IDs once before the scene manager
 * tests run, and destroys the preload queue after the last of them.
 */
#include <gtest/gtest.h>

#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Scene/Fixtures/SceneTestClassDefinitions.h"
#include "Runtime/Player/Startup/RegisterPlayerClasses.h"
#include "Runtime/SceneManager/RuntimeSceneManager.h"
#include "Runtime/Serialize/Loading/PreloadOperationQueue.h"

namespace
{
class SceneManagerEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterPlayerClasses();
        scenetest::SetUpSceneTestClasses();
        InitializeManagerClassIDs();
    }
    void TearDown() override { PreloadOperationQueue::Destroy(); }
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new SceneManagerEnvironment);
}
