#include <gtest/gtest.h>

#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Player/Startup/RegisterAllClasses.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/ShaderKeywordMap.h"

namespace
{
// The runtime's modules and the build's classes. A program of its own: the test makes the built-in
// resource table serve every name, which would stay so for the tests after it.
class ClearQuadEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RunInitCallbacks();
        RegisterAllClasses();
        ClassRegistry::InitializeAllClasses();
        ShaderKeywordMap::Create();
        FastPropertyNameTable::Create();
    }
    void TearDown() override
    {
        FastPropertyNameTable::Destroy();
        ShaderKeywordMap::Destroy();
        ClassRegistry::CleanupAllClasses();
        RunCleanupCallbacks();
    }
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new ClearQuadEnvironment);
}
