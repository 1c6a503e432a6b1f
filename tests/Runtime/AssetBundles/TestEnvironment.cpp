#include <gtest/gtest.h>

#include "Runtime/Core/Files/AsyncReadManager.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Player/RegisterAllClasses.h"
#include "Runtime/Serialize/Loading/PreloadOperationQueue.h"
#include "Runtime/Serialize/TypeTree/ScalarConverterRegistry.h"

namespace
{
// The build's classes (the bundle object among them), the file system, the read manager and the
// loading queue the bundle loads run on.
class AssetBundleEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RunInitCallbacks();
        RegisterAllClasses();
        ClassRegistry::InitializeAllClasses();
        CreateVirtualFileSystem();
        CreateAsyncReadManager();
        GetScalarConverterRegistry().RegisterStandardConverters();
    }
    void TearDown() override
    {
        PreloadOperationQueue::Destroy();
        RunCleanupCallbacks();
        DestroyAsyncReadManager();
        DestroyVirtualFileSystem();
        ClassRegistry::CleanupAllClasses();
    }
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new AssetBundleEnvironment);
}
