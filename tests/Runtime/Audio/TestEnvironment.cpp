#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Player/RegisterAllClasses.h"

namespace
{
// The build's classes (the audio ones and the rigid body among them) and the file system the kit's
// file callbacks read through.
class AudioEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterAllClasses();
        ClassRegistry::InitializeAllClasses();
        ClassRegistry::CallStaticInitializers();
        CreateVirtualFileSystem();
    }
    void TearDown() override
    {
        DestroyVirtualFileSystem();
        ClassRegistry::CleanupAllClasses();
    }
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new AudioEnvironment);
}
