#include <gtest/gtest.h>

#include "Runtime/RenderNodes/RendererScene.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Player/Startup/RegisterAllClasses.h"

namespace
{
// The build's classes with their class callbacks (the legacy components reseed their generators at
// scene-load ends) and the renderer scene the legacy renderer joins and leaves.
class LegacyParticleEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterAllClasses();
        ClassRegistry::InitializeAllClasses();
        CreateMessageDispatchTable();
        ClassRegistry::CallStaticInitializers();
        BuildMessageDispatchTable();
        CreateRendererScene();
    }
};

const auto* const s_LegacyParticleEnvironment = ::testing::AddGlobalTestEnvironment(new LegacyParticleEnvironment);
}
