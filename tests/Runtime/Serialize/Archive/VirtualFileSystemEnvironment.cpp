#include <gtest/gtest.h>

#include "Runtime/Core/Files/VirtualFileSystem.h"

namespace
{
// Archives read their files through the virtual file system.
class VirtualFileSystemEnvironment : public testing::Environment
{
public:
    void SetUp() override { CreateVirtualFileSystem(); }
    void TearDown() override { DestroyVirtualFileSystem(); }
};

testing::Environment* const gEnvironment = testing::AddGlobalTestEnvironment(new VirtualFileSystemEnvironment);
}
