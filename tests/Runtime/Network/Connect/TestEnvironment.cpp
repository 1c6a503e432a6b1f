/*
 * Sets up the virtual file system and the object classes once for the whole test program, and
 * takes the file system down at the end.
 */
#include <gtest/gtest.h>

#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Network/CloudServices/CloudWebServicesManager.h"
#include "Runtime/Network/Connect/QuorlConnectSettings.h"
#include "Runtime/Objects/Settings/PlayerSettings.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Mono/RegisterMonoClasses.h"
#include "Runtime/Objects/RegisterObjectClasses.h"

namespace
{
class ConnectEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        CreateVirtualFileSystem();
        RegisterObjectClasses();
        RegisterMonoClasses();
        // Queued before InitializeAllClasses runs, so a further class needed by a test goes above
        // that call.
        QueueClassRegistrationOf<QuorlConnectSettings>();
        QueueClassRegistrationOf<CloudWebServicesManager>();
        QueueClassRegistrationOf<PlayerSettings>();
        ClassRegistry::InitializeAllClasses();
    }
    void TearDown() override { DestroyVirtualFileSystem(); }
};

// This initializer runs before the tests start; googletest then owns the environment and deletes
// it.
const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new ConnectEnvironment);
} // namespace
