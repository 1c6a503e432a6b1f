#include <gtest/gtest.h>

#include "Runtime/Network/Legacy/RegisterNetworkClasses.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Mono/RegisterMonoClasses.h"
#include "Runtime/Objects/RegisterObjectClasses.h"

namespace
{
// The object core's classes and the network manager, for the data builder and the manager tests.
class NetworkEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterObjectClasses();
        RegisterMonoClasses();
        RegisterNetworkClasses();
        ClassRegistry::InitializeAllClasses();
    }
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new NetworkEnvironment);
}
