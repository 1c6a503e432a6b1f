#include <gtest/gtest.h>

#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/ShaderKeywordMap.h"
#include "Runtime/Shaders/ShaderPassContext.h"

namespace
{
// The property names with the built-in parameter names, the keywords and the global pass context
// the render loops copy.
class RenderLoopsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RunInitCallbacks();
        CreateGlobalShaderPassContext();
        ShaderKeywordMap::Create();
        FastPropertyNameTable::Create();
    }
    void TearDown() override
    {
        FastPropertyNameTable::Destroy();
        ShaderKeywordMap::Destroy();
        DestroyGlobalShaderPassContext();
        RunCleanupCallbacks();
    }
};

const ::testing::Environment* const kRenderLoopsEnvironment = ::testing::AddGlobalTestEnvironment(new RenderLoopsEnvironment);
}
