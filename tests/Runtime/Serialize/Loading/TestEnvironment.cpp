/*
 * Sets up the test classes before the first test and destroys the preload queue after the last,
 * through an environment googletest owns.
 */
#include <gtest/gtest.h>

#include "Runtime/Objects/Scene/Fixtures/SceneTestClassDefinitions.h"
#include "Runtime/Serialize/Loading/PreloadOperationQueue.h"

namespace
{
class LoadingEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { scenetest::SetUpSceneTestClasses(); }
    void TearDown() override { PreloadOperationQueue::Destroy(); }
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new LoadingEnvironment);
}
