#include <gtest/gtest.h>

#include "Runtime/Serialize/Fixtures/TransferProbeDefinitions.h"

namespace
{
class TransferProbeEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { probes::RegisterTransferProbes(); }
};

const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new TransferProbeEnvironment);
}
