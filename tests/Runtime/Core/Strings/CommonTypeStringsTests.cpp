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

// The table's bucket of a name: the ELF hash of its bytes, modulo the 19 buckets.
uint32_t CommonStringBucket(const char* name)
{
    uint32_t hash = 0;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(name); *c != 0; ++c)
    {
        const uint32_t t = hash * 16 + *c;
        hash = t ^ ((t >> 28) * 0x10000010u);
    }
    return hash % 19;
}

TEST_P(CommonTypeStringLookup, NamesSharingABucketAreEachFoundByTheirText)
{
    const char* firstOfBucket[19] = {};
    int shared = 0;
    for (const char* name = CommonTypeStrings; *name != '\0'; name += std::strlen(name) + 1)
    {
        const char*& first = firstOfBucket[CommonStringBucket(name)];
        if (first == nullptr)
        {
            first = name;
            continue;
        }
        ++shared;
        EXPECT_EQ(first, FindCommonString(std::string(first).c_str())) << first << " beside " << name;
        EXPECT_EQ(name, FindCommonString(std::string(name).c_str())) << name << " beside " << first;
    }
    EXPECT_GT(shared, 0);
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
