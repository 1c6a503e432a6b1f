#include <gtest/gtest.h>

#include "Runtime/Objects/Scene/Fixtures/SceneTestClassDefinitions.h"

namespace
{
class SceneClassEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { scenetest::SetUpSceneTestClasses(); }
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new SceneClassEnvironment);
}
