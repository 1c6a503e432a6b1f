/*
 * Prepares, once for the whole test program, the probe classes, file system, read manager and
 * scalar converters that the tests rely on.
 */
#include <gtest/gtest.h>

#include "Runtime/Core/Files/AsyncReadManager.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Serialize/Fixtures/FileProbeDefinitions.h"
#include "Runtime/Serialize/TypeTree/ScalarConverterRegistry.h"

namespace
{
class SerializedFileEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        fileprobes::RegisterFileProbes();
        CreateVirtualFileSystem();
        CreateAsyncReadManager();
        GetScalarConverterRegistry().RegisterStandardConverters();
    }
    void TearDown() override
    {
        // Taken down in the reverse order of creation.
        DestroyAsyncReadManager();
        DestroyVirtualFileSystem();
    }
};

// Runs during static initialization, before the tests start; googletest owns the environment and
// deletes it.
const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new SerializedFileEnvironment);
}
