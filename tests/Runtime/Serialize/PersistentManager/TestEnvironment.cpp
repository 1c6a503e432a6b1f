/*
 * Registers the serialized-file environment with GoogleTest during static initialization, so its
 * set-up runs before the first test.
 */
#include "Runtime/Serialize/Fixtures/SerializedFileTestEnvironment.h"

namespace
{
const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new SerializedFileTestEnvironment);
}
