#pragma once
#include <gtest/gtest.h>

#include "Runtime/Core/Files/AsyncReadManager.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Serialize/Fixtures/FileProbeDefinitions.h"
#include "Runtime/Serialize/TypeTree/ScalarConverterRegistry.h"

// What the serialized-file and persistent-manager suites need for their whole run: the probe
// classes, the file system, the read manager and the standard scalar conversions.
class SerializedFileTestEnvironment : public ::testing::Environment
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
        DestroyAsyncReadManager();
        DestroyVirtualFileSystem();
    }
};
