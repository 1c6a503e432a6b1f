/*
 * Starts the runtime once before the tests of this program and shuts it down after the last one,
 * with the file system closed before the classes and the modules they rely on.
 */
#include <gtest/gtest.h>

#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Player/Startup/RegisterAllClasses.h"

namespace
{
// The runtime's modules and the build's classes; the font class's set-up starts FreeType.
class TextEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RunInitCallbacks();
        RegisterAllClasses();
        ClassRegistry::InitializeAllClasses();
        ClassRegistry::CallStaticInitializers();
        CreateVirtualFileSystem();
    }
    void TearDown() override
    {
        DestroyVirtualFileSystem();
        ClassRegistry::CleanupAllClasses();
        RunCleanupCallbacks();
    }
};

// Registration happens during static initialisation, before the tests run. GoogleTest takes
// ownership of the environment and deletes it.
const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new TextEnvironment);
}
