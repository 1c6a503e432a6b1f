#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Runtime/Core/Strings/CommonTypeStrings.h"

namespace
{
// Every lookup runs twice: through the hash table that start-up builds, and without it (the block
// is searched before start-up and after shutdown).
class CommonTypeStringLookup : public testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        if (GetParam())
            CreateCommonStringTable();
    }
    void TearDown() override { DestroyCommonStringTable(); }
};

INSTANTIATE_TEST_SUITE_P(Block, CommonTypeStringLookup, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "WithTable" : "WithoutTable"; });

TEST_P(CommonTypeStringLookup, NamesSitAtTheirStoredOffsets)
{
    struct Case
    {
        const char* name;
        size_t offset;
    } cases[] = {
        {"AABB", 0}, {"Array", 49}, {"Base", 55}, {"data", 106}, {"first", 155}, {"int", 222},
        {"map", 241}, {"pair", 543}, {"PPtr<Object>", 633}, {"second", 778}, {"size", 795},
        {"SInt64", 814}, {"string", 840}, {"TypelessData", 894}, {"UInt8", 928},
        {"unsigned int", 934}, {"vector", 981}, {"m_ScriptingClassIdentifier", 1015},
    };
    for (const Case& c : cases)
    {
        EXPECT_STREQ(c.name, CommonTypeStrings + c.offset);
        std::string copy = c.name;
        EXPECT_EQ(CommonTypeStrings + c.offset, FindCommonString(copy.c_str())) << c.name;
    }
    EXPECT_EQ(1042u, static_cast<size_t>(kCommonEmptyString - CommonTypeStrings));
    EXPECT_EQ('\0', CommonTypeStrings[1041]);
    EXPECT_EQ('\0', CommonTypeStrings[1042]);
}

TEST_P(CommonTypeStringLookup, EveryNameInTheBlockIsFound)
{
    size_t count = 0;
    for (const char* name = CommonTypeStrings; *name != '\0'; name += std::strlen(name) + 1, ++count)
        EXPECT_EQ(name, FindCommonString(std::string(name).c_str()));
    EXPECT_EQ(99u, count);
}

TEST_P(CommonTypeStringLookup, LookupEdges)
{
    EXPECT_EQ(nullptr, FindCommonString(nullptr));
    EXPECT_EQ(nullptr, FindCommonString("Floaty"));
    EXPECT_EQ(nullptr, FindCommonString("FLOAT"));
    EXPECT_EQ(kCommonEmptyString, FindCommonString(std::string().c_str()));
    // A pointer into the block is its own answer, even in the middle of a name.
    EXPECT_EQ(CommonTypeStrings + 2, FindCommonString(CommonTypeStrings + 2));
}
}
