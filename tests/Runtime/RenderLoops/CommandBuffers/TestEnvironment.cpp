#include <gtest/gtest.h>

#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Player/Startup/RegisterAllClasses.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/ShaderKeywordMap.h"
#include "Runtime/Shaders/ShaderPassContext.h"

namespace
{
// The runtime's modules and the build's classes, so command buffers can draw with shaders and
// materials made in the test; the property names, keywords and the global pass context.
class CommandBufferDrawsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RunInitCallbacks();
        RegisterAllClasses();
        ClassRegistry::InitializeAllClasses();
        CreateGlobalShaderPassContext();
        ShaderKeywordMap::Create();
        FastPropertyNameTable::Create();
    }
    void TearDown() override
    {
        FastPropertyNameTable::Destroy();
        ShaderKeywordMap::Destroy();
        DestroyGlobalShaderPassContext();
        ClassRegistry::CleanupAllClasses();
        RunCleanupCallbacks();
    }
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new CommandBufferDrawsEnvironment);
}
