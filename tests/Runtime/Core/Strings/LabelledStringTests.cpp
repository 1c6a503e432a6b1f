#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Runtime/Core/Strings/FormatToLabelledString.h"
#include "Runtime/Core/Strings/LabelledString.h"

TEST(LabelledString, AssignPlacesShortTextInPlaceAndLongTextOnTheHeap)
{
    LabelledString s(kMemLog);
    s.Assign("1234567", 7);
    EXPECT_EQ(7u, s.capacity());
    EXPECT_STREQ("1234567", s.c_str());

    s.Assign("12345678", 8);
    EXPECT_EQ(8u, s.capacity());
    s.Assign("abc", 3); // fits the heap buffer: reused
    EXPECT_EQ(8u, s.capacity());
    EXPECT_STREQ("abc", s.c_str());
    EXPECT_EQ(kMemLog, s.GetLabel());
}

TEST(LabelledString, AssignFromInsideItselfKeepsOnlyWhatFollowsAndTerminates)
{
    struct Case
    {
        const char* start;
        size_t offset;
        size_t length;
        const char* expected;
    } cases[] = {
        {"abcdefghijkl", 8, 10, "ijkl"}, // heap: asks past the end
        {"abcdefghijkl", 2, 3, "cde"},   // heap: inside, shorter
        {"abcdef", 2, 2, "cd"},          // in place: shorter, needs a new NUL
        {"abcdef", 4, 7, "ef"},          // in place: asks past the end
        {"abcdef", 6, 3, ""},            // at the NUL
    };
    for (const Case& c : cases)
    {
        LabelledString s;
        s.Assign(c.start, std::strlen(c.start));
        s.Assign(s.c_str() + c.offset, c.length);
        EXPECT_STREQ(c.expected, s.c_str()) << c.start << " +" << c.offset;
        EXPECT_EQ(std::strlen(c.expected), s.size());
    }
}

TEST(LabelledString, BorrowedTextIsNeverWritten)
{
    char external[] = "borrowed text";
    LabelledString s;
    s.Borrow(external, std::strlen(external));
    EXPECT_FALSE(s.OwnsText());
    EXPECT_EQ(external, s.c_str());

    s.Assign("x", 1);
    EXPECT_TRUE(s.OwnsText());
    EXPECT_STREQ("x", s.c_str());
    EXPECT_STREQ("borrowed text", external);

    s.Borrow(external, std::strlen(external));
    s.Assign(external + 9, 4); // inside the borrowed text: copied, not moved
    EXPECT_STREQ("text", s.c_str());
    EXPECT_STREQ("borrowed text", external);
}

TEST(LabelledString, ReserveMovesBetweenPlaces)
{
    LabelledString s;
    s.Assign("abc", 3);
    s.Reserve(7);
    EXPECT_EQ(7u, s.capacity());
    s.Reserve(20);
    EXPECT_EQ(20u, s.capacity());
    EXPECT_STREQ("abc", s.c_str());

    const char external[] = "borrowed";
    LabelledString borrowed;
    borrowed.Borrow(external, 8);
    borrowed.Reserve(3); // below the borrowed length: nothing
    EXPECT_FALSE(borrowed.OwnsText());
    borrowed.Reserve(8);
    EXPECT_TRUE(borrowed.OwnsText());
    EXPECT_EQ(8u, borrowed.capacity());
    EXPECT_STREQ("borrowed", borrowed.c_str());
}

TEST(LabelledString, AppendGrowsToTwiceTheCapacity)
{
    LabelledString s;
    s.Append("abcde", 5);
    EXPECT_EQ(7u, s.capacity());
    s.Append("fgh", 3);
    EXPECT_EQ(14u, s.capacity());
    s.Append(s.c_str(), s.size()); // its own text, moved by the growth
    EXPECT_STREQ("abcdefghabcdefgh", s.c_str());
    EXPECT_EQ(16u, s.size());
}

TEST(LabelledString, CopyAndMove)
{
    LabelledString shortText;
    shortText.Assign("abc", 3);
    LabelledString longText;
    longText.Assign("a longer text", 13);

    LabelledString movedShort = std::move(shortText);
    LabelledString movedLong = std::move(longText);
    EXPECT_STREQ("abc", movedShort.c_str());
    EXPECT_STREQ("a longer text", movedLong.c_str());
    EXPECT_TRUE(shortText.empty());
    EXPECT_TRUE(longText.empty());

    LabelledString copy = movedLong;
    EXPECT_NE(copy.c_str(), movedLong.c_str());
    copy = movedShort;
    EXPECT_STREQ("abc", copy.c_str());
}

TEST(FormatToLabelledString, FormatsOnTheTemporaryLabel)
{
    LabelledString s = FormatToLabelledString("%d-%s", 42, "ok");
    EXPECT_STREQ("42-ok", s.c_str());
    EXPECT_EQ(7u, s.capacity()); // in place: no allocation
    EXPECT_EQ(kMemTempAlloc, s.GetLabel());
}

TEST(FormatToLabelledString, CutsLongOutputAt10239Characters)
{
    std::string expansion(20000, 'q');
    LabelledString s = FormatToLabelledString("%s", expansion.c_str());
    EXPECT_EQ(10239u, s.size());
    EXPECT_EQ(10239u, std::strlen(s.c_str()));
}
