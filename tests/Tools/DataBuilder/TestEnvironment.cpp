#include <gtest/gtest.h>

#include "Runtime/Meshes/RegisterMeshClasses.h"
#include "Runtime/Serialize/Fixtures/TransferProbeDefinitions.h"

namespace
{
class TransferProbeEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // Meshes, which the builder stores compressed through the engine's own writer.
        RegisterMeshClasses();
        probes::RegisterTransferProbes();
    }
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new TransferProbeEnvironment);
}
