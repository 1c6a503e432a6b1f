/*
 * Brings the runtime up once for the whole test program, before its tests run, and takes it down
 * in exactly the reverse order afterwards.
 */
#include <gtest/gtest.h>

#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Player/Startup/RegisterAllClasses.h"
#include "Runtime/Shaders/ShaderPassContext.h"

namespace
{
// The runtime's modules, the file system, the build's classes and the global pass context a
// warm-up copies.
class ShaderVariantsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RunInitCallbacks();
        RegisterAllClasses();
        ClassRegistry::InitializeAllClasses();
        CreateVirtualFileSystem();
        CreateGlobalShaderPassContext();
    }
    void TearDown() override
    {
        DestroyGlobalShaderPassContext();
        DestroyVirtualFileSystem();
        ClassRegistry::CleanupAllClasses();
        RunCleanupCallbacks();
    }
};

// GoogleTest takes ownership of the environment and deletes it. Initializing this constant does
// the registration, ahead of RUN_ALL_TESTS.
const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new ShaderVariantsEnvironment);
}
