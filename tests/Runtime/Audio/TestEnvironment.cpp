#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "LowPassFilterFixture.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Player/Startup/RegisterAllClasses.h"

QUORL_IMPLEMENT_OBJECT_CLASS(audiotest::LowPassFilter)

namespace
{
// The build's classes (the audio ones and the rigid body among them) with their message handlers,
// a stand-in low-pass filter, and the file system the kit's file callbacks read through.
class AudioEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterAllClasses();
        ClassRegistry::InitializeAllClasses();
        audiotest::LowPassFilter::InitClassRecord();
        ClassRegistry::InitializeAllClasses();
        CreateMessageDispatchTable();
        ClassRegistry::CallStaticInitializers();
        BuildMessageDispatchTable();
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
