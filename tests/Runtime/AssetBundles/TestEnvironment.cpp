#include <gtest/gtest.h>

#include <cstdlib>

#include "Runtime/Core/Files/AsyncReadManager.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Serialize/Loading/PreloadOperationQueue.h"
#include "Runtime/Serialize/Fixtures/FileFixtures.h"
#include "BundleLoadingServices.h"

namespace
{
// The build's classes (the bundle object among them), the file system, the read manager and the
// loading queue the bundle loads run on; the application home (and so the bundle cache) in a
// temporary folder.
class AssetBundleEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        setenv("QUORL_HOME", m_Home.path.c_str(), 1);
        bundletest::StartBundleLoadingServices();
    }
    void TearDown() override
    {
        PreloadOperationQueue::Destroy();
        RunCleanupCallbacks();
        DestroyAsyncReadManager();
        DestroyVirtualFileSystem();
        ClassRegistry::CleanupAllClasses();
    }

private:
    fileprobes::TemporaryFolder m_Home;
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new AssetBundleEnvironment);
}
