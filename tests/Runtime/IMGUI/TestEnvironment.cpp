#include <gtest/gtest.h>

#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Player/Startup/RegisterAllClasses.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Glazework/ShaderTagNames.h"
#include "Runtime/Shaders/ShaderKeywordMap.h"
#include "Runtime/Shaders/ShaderPassContext.h"

namespace
{
// The runtime's modules and the build's classes (the font class starts FreeType), the global
// shader properties the clip texture joins, and the shader names materials need.
class IMGUIEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RunInitCallbacks();
        RegisterAllClasses();
        ClassRegistry::InitializeAllClasses();
        ClassRegistry::CallStaticInitializers();
        CreateVirtualFileSystem();
        CreateGlobalShaderPassContext();
        ShaderKeywordMap::Create();
        FastPropertyNameTable::Create();
        ShaderTagNames::RegisterBuiltins();
    }
    void TearDown() override
    {
        ShaderTagNames::Destroy();
        FastPropertyNameTable::Destroy();
        ShaderKeywordMap::Destroy();
        DestroyGlobalShaderPassContext();
        DestroyVirtualFileSystem();
        ClassRegistry::CleanupAllClasses();
        RunCleanupCallbacks();
    }
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new IMGUIEnvironment);
}
