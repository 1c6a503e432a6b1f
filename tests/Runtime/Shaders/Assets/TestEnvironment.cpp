#include <gtest/gtest.h>

#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Player/Startup/RegisterAllClasses.h"

namespace
{
// The runtime's modules (the built-in resource table among them), the file system and the build's
// classes, so shaders, materials and the script mapper can be produced and stored.
class ShaderAssetsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RunInitCallbacks();
        RegisterAllClasses();
        ClassRegistry::InitializeAllClasses();
        CreateVirtualFileSystem();
    }
    void TearDown() override
    {
        DestroyVirtualFileSystem();
        ClassRegistry::CleanupAllClasses();
        RunCleanupCallbacks();
    }
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new ShaderAssetsEnvironment);
}
