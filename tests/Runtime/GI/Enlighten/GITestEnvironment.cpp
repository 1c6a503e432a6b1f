#include <gtest/gtest.h>

#include "Runtime/Core/Files/VirtualFileSystem.h"

namespace
{
// The GI files are read through the engine's file layer: one for the whole program.
class GIFileSystemEnvironment : public testing::Environment
{
public:
    void SetUp() override { CreateVirtualFileSystem(); }
    void TearDown() override { DestroyVirtualFileSystem(); }
};

const testing::Environment* const s_FileSystem = testing::AddGlobalTestEnvironment(new GIFileSystemEnvironment());
}
