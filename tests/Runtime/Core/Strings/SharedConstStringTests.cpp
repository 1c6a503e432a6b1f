/*
 * Checks where a shared string keeps its text by comparing addresses as well as characters. Text
 * from the common table resolves to one static address, other text goes into a counted block, and
 * an empty string points at one fixed static address. The counted tests read the words in front of
 * the characters directly, so they depend on that header layout.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "Runtime/Core/Strings/CommonTypeStrings.h"
#include "Runtime/Core/Strings/SharedConstString.h"

namespace
{
// Reads the 32-bit count 8 bytes before the characters; the label lies 4 bytes before them. It is
// meant for counted strings only.
int32_t ReferenceCount(const SharedConstString& s)
{
    int32_t count;
    std::memcpy(&count, s.c_str() - 8, sizeof(count));
    return count;
}
}

TEST(SharedConstString, CommonNamesPointIntoTheStaticBlock)
{
    SharedConstString s;
    std::string name = "float"; // a heap copy: equal text, different address
    s.Assign(name.c_str(), kMemBaseObject);
    EXPECT_TRUE(s.IsStatic());
    EXPECT_EQ(FindCommonString("float"), s.c_str());

    s.Assign("m_GameObject", kMemBaseObject);
    EXPECT_TRUE(IsCommonTypeString(s.c_str()));
    EXPECT_STREQ("m_GameObject", s.c_str());

    SharedConstString copy = s;
    EXPECT_EQ(s.c_str(), copy.c_str());
}

TEST(SharedConstString, CountedNameLivesUntilTheLastReleases)
{
    SharedConstString a;
    a.Assign("Player Camera", kMemBaseObject);
    EXPECT_FALSE(a.IsStatic());
    EXPECT_EQ(1, ReferenceCount(a));
    int32_t label;
    std::memcpy(&label, a.c_str() - 4, sizeof(label));
    EXPECT_EQ(kMemBaseObject, label);

    SharedConstString b;
    b.AssignShared(a);
    EXPECT_EQ(a.c_str(), b.c_str());
    EXPECT_EQ(2, ReferenceCount(a));

    a.Release();
    EXPECT_STREQ("", a.c_str());
    EXPECT_EQ(1, ReferenceCount(b));
    EXPECT_STREQ("Player Camera", b.c_str());
}

TEST(SharedConstString, AssigningItsOwnTextOrItselfKeepsTheString)
{
    SharedConstString s;
    s.Assign("Main Light", kMemBaseObject);
    // The source is the string's own buffer, so the text must stay readable until the assignment
    // is done, and the count must end at 1.
    s.Assign(s.c_str(), kMemBaseObject);
    EXPECT_STREQ("Main Light", s.c_str());
    EXPECT_EQ(1, ReferenceCount(s));

    SharedConstString& alias = s;
    s = alias;
    EXPECT_STREQ("Main Light", s.c_str());
    EXPECT_EQ(1, ReferenceCount(s));
}

TEST(SharedConstString, EmptyIsTheStaticEmptyString)
{
    SharedConstString s;
    EXPECT_EQ(kCommonEmptyString, s.c_str());
    s.Assign("Some Name", kMemBaseObject);
    s.SetEmpty();
    EXPECT_EQ(kCommonEmptyString, s.c_str());
    s.Assign("", kMemBaseObject);
    EXPECT_EQ(kCommonEmptyString, s.c_str());
}
