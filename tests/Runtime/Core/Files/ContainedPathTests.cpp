#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Runtime/Core/Files/ContainedPath.h"
#include "tests/Runtime/Core/Files/TemporaryFolderFixture.h"

namespace
{
class ContainedPathTests : public TemporaryFolderFixture
{
};

// The file system opens a name with its backslashes turned into slashes, so they separate folders
// for the check too: "..\.." climbs out of the folder as "../.." does.
TEST_F(ContainedPathTests, ANameIsJudgedAsTheFileSystemOpensIt)
{
    const std::string documents = PathOf("home/Documents");
    std::filesystem::create_directories(documents + "/shots");
    const struct
    {
        const char* name;
        std::string landsAt; // empty: refused
        PathRefusal refusal;
    } cases[] = {
        {"v.png", documents + "/v.png", PathRefusal::kNone},
        {"shots\\v.png", documents + "/shots/v.png", PathRefusal::kNone},
        {"..\\..\\bs.png", "", PathRefusal::kLeavesFolder},
        {"shots\\..\\..\\bs.png", "", PathRefusal::kLeavesFolder},
        {"..\\Documents\\v.png", documents + "/v.png", PathRefusal::kNone},
        {"../bs.png", "", PathRefusal::kLeavesFolder},
        {"", "", PathRefusal::kLeavesFolder},
    };
    for (const auto& c : cases)
    {
        PathRefusal refusal = PathRefusal::kTooLong;
        EXPECT_EQ(ResolvePathInsideFolder(documents, c.name, &refusal), c.landsAt) << c.name;
        EXPECT_EQ(refusal, c.refusal) << c.name;
    }
}

// More folders deep than a path the file system takes can hold.
std::string DeeperThanAPathHolds()
{
    std::string deep;
    for (int i = 0; i < 110; ++i)
        deep += "folder-ten/";
    return deep + "f.png";
}

// A name no file system can hold is refused as too long, not as one that leaves the folder.
TEST_F(ContainedPathTests, ANameTooLongForTheFileSystemIsRefusedAsTooLong)
{
    const std::string documents = PathOf("home/Documents");
    std::filesystem::create_directories(documents);
    for (const std::string& name : {std::string(300, 'a') + ".png", std::string(256, 'b') + "/c.png",
                                    "d/" + std::string(300, 'e'), DeeperThanAPathHolds()})
    {
        PathRefusal refusal = PathRefusal::kNone;
        EXPECT_EQ(ResolvePathInsideFolder(documents, name, &refusal), "") << name.size();
        EXPECT_EQ(refusal, PathRefusal::kTooLong) << name.size();
    }
    PathRefusal refusal = PathRefusal::kTooLong;
    const std::string longest(255, 'g');
    EXPECT_EQ(ResolvePathInsideFolder(documents, longest, &refusal), documents + "/" + longest);
    EXPECT_EQ(refusal, PathRefusal::kNone);
}
}
