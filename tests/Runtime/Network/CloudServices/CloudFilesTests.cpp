#include <gtest/gtest.h>

#include <string>

#include "Runtime/Network/CloudServices/CloudFiles.h"
#include "TestSupport/PlantedLink.h"
#include "TestSupport/TemporaryHome.h"

// A link planted at a cloud file's temporary name is replaced, not written through: the file it
// leads to keeps its bytes and the cloud file gets the new ones.
TEST(CloudFilesTest, AReplacementDoesNotWriteThroughALinkAtItsTemporaryName)
{
    TemporaryFolder folder;
    const std::string path = folder.Path() + "/values";
    const PlantedLink link(path + ".tmp", folder.Path() + "/outside");
    ASSERT_TRUE(ReplaceFileContent(path, "{}", 2, true));
    EXPECT_TRUE(link.VictimIsUntouched());
    EXPECT_TRUE(link.IsGone());
    std::string text;
    ASSERT_TRUE(ReadWholeFile(path, text));
    EXPECT_EQ(text, "{}");
}
