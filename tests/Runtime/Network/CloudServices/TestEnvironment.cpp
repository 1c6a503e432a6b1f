#include <gtest/gtest.h>

#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Network/CloudServices/CloudWebServicesManager.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Mono/RegisterMonoClasses.h"
#include "Runtime/Objects/RegisterObjectClasses.h"

namespace
{
// The file system the cloud files go through and the manager's class.
class CloudServicesEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        CreateVirtualFileSystem();
        RegisterObjectClasses();
        RegisterMonoClasses();
        QueueClassRegistrationOf<CloudWebServicesManager>();
        ClassRegistry::InitializeAllClasses();
    }
    void TearDown() override { DestroyVirtualFileSystem(); }
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new CloudServicesEnvironment);
} // namespace
