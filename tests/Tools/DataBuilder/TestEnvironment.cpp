#include <gtest/gtest.h>

#include "Runtime/Meshes/RegisterMeshClasses.h"
#include "Runtime/Shaders/RegisterShaderClasses.h"
#include "Runtime/Serialize/Fixtures/TransferProbeDefinitions.h"

namespace
{
class TransferProbeEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // Meshes, which the builder stores compressed through the engine's own writer, and
        // shaders, whose binary programs it stores.
        RegisterMeshClasses();
        RegisterShaderClasses();
        probes::RegisterTransferProbes();
    }
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new TransferProbeEnvironment);
}
