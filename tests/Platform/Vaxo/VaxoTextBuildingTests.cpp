/*
 * Checks the managed string builder, string reader and character tests. The builder tests follow
 * one object through chains of edits, so a step's expected text depends on the steps before it.
 * Failed edits must leave the text as it was, which is checked by reading it again after the
 * exception.
 */
#include <string>
#include <vector>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoCharMembers.h"
#include "Platform/Vaxo/VaxoStringBuilder.h"
#include "Platform/Vaxo/VaxoStringReader.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"
#include "VaxoTestRuntime.h"

namespace
{
std::string TextOf(VStringBuilder* builder) { return Vaxo::StringToUtf8(builder->ToString()); }
}

TEST_F(VaxoTest, StringBuilderEditsItsTextInPlaceAndGrowsPastItsCapacity)
{
    VStringBuilder* builder = VStringBuilder::New();
    EXPECT_EQ(TextOf(builder), "");
    EXPECT_EQ(builder->get_Capacity(), 16);
    // Null strings and null objects append nothing, and neither breaks the chain.
    builder->Append(Utf8("score"))->AppendChar(u':')->AppendObject(BoxedInt(7))->Append(nullptr)->AppendObject(nullptr)->AppendLine();
    EXPECT_EQ(TextOf(builder), "score:7\n");
    // Appending past the first capacity keeps what was there.
    const std::string longText(100, 'x');
    builder->Append(Utf8(longText.c_str()));
    // The 8 units of "score:7" and its line end plus 100 make 108, well past the first capacity of
    // 16.
    EXPECT_EQ(builder->get_Length(), 108);
    EXPECT_GE(builder->get_Capacity(), 108);
    EXPECT_EQ(TextOf(builder), "score:7\n" + longText);

    // Positions refer to the text after the earlier inserts. Once the comma and the ">" are in,
    // the text has 13 units, so 13 is its end, where inserting is still allowed.
    builder->Clear()->Append(Utf8("hello world"))->Insert(5, Utf8(","))->Insert(0, Utf8(">"))->Insert(13, Utf8("!"));
    EXPECT_EQ(TextOf(builder), ">hello, world!");
    // The second removal sees the text already shortened by the first, so position 5 is the comma.
    builder->Remove(0, 1)->Remove(5, 1);
    EXPECT_EQ(TextOf(builder), "hello world!");
    builder->set_Chars(0, u'H');
    EXPECT_EQ(builder->get_Chars(6), u'w');
    builder->set_Length(5);
    EXPECT_EQ(TextOf(builder), "Hello");
    // Growing the length fills with zeros. The old "w" at index 6, cut off by the shorter length,
    // must not come back.
    builder->set_Length(7);
    EXPECT_EQ(Vaxo::StringLength(builder->ToString()), 7);
    EXPECT_EQ(builder->get_Chars(6), u'\0');
}

TEST_F(VaxoTest, StringBuilderAppendFormatSharesCompositeFormattingAndKeepsItsTextOnABadFormat)
{
    VStringBuilder* builder = VStringBuilder::New();
    double half = 1.5;
    builder->AppendFormat(Utf8("[{0,4}|{1:F2}|{0:D3}]"), ObjectArray({ BoxedInt(7), Vaxo::Box(Vaxo::ClassOfType<double>(), &half) }));
    EXPECT_EQ(TextOf(builder), "[   7|1.50|007]");
    // The format has a literal space before its bad placeholder, so an append made piece by piece
    // would leave that space behind. Searching backwards from position 0 can match only at the
    // start, which makes this a test for a prefix.
    EXPECT_EQ(Raised([&] { builder->AppendFormat(Utf8(" {1}"), ObjectArray({ BoxedInt(1) })); }).rfind("System.FormatException", 0), 0u);
    EXPECT_EQ(TextOf(builder), "[   7|1.50|007]");
}

TEST_F(VaxoTest, StringBuilderRaisesForPositionsOutsideItsText)
{
    VStringBuilder* builder = VStringBuilder::New();
    builder->Append(Utf8("abc"));
    // The text has 3 units: inserting at 4 is one past the allowed end, and removing 2 from index
    // 2 would end at 4. Reading a bad index raises a different exception type from the editing
    // calls.
    const struct
    {
        const char* name;
        void (*call)(VStringBuilder*);
        const char* raised;
    } cases[] = {
        { "insert past the end", [](VStringBuilder* b) { b->Insert(4, Vaxo::NewStringUtf8("x")); }, "System.ArgumentOutOfRangeException" },
        { "insert before the start", [](VStringBuilder* b) { b->Insert(-1, Vaxo::NewStringUtf8("x")); }, "System.ArgumentOutOfRangeException" },
        { "remove past the end", [](VStringBuilder* b) { b->Remove(2, 2); }, "System.ArgumentOutOfRangeException" },
        { "remove a negative count", [](VStringBuilder* b) { b->Remove(0, -1); }, "System.ArgumentOutOfRangeException" },
        { "read past the end", [](VStringBuilder* b) { b->get_Chars(3); }, "System.IndexOutOfRangeException" },
        { "negative length", [](VStringBuilder* b) { b->set_Length(-1); }, "System.ArgumentOutOfRangeException" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Raised([&] { c.call(builder); }).rfind(c.raised, 0), 0u) << c.name;
        // The cases share one builder, so an edit that half succeeded would also disturb the cases
        // after it.
        EXPECT_EQ(TextOf(builder), "abc") << c.name;
    }
}

TEST_F(VaxoTest, StringReaderReadsLinesOverEveryLineEnd)
{
    VStringReader* reader = VStringReader::New(Utf8("one\r\ntwo\rthree\n\nlast"));
    std::vector<std::string> lines;
    // ReadLine returns null at the end of the text, and an empty string for an empty line; only
    // null ends the loop. The CR LF pair counts as one line end, while the two LFs in a row
    // enclose an empty line.
    while (VString* line = reader->ReadLine())
        lines.push_back(Vaxo::StringToUtf8(line));
    EXPECT_EQ(lines, (std::vector<std::string> { "one", "two", "three", "", "last" }));
    EXPECT_EQ(reader->Peek(), -1);
    EXPECT_EQ(reader->Read(), -1);

    // A final line end ends the last line; no empty line follows it.
    reader = VStringReader::New(Utf8("a\n"));
    EXPECT_EQ(Vaxo::StringToUtf8(reader->ReadLine()), "a");
    EXPECT_EQ(reader->ReadLine(), nullptr);

    reader = VStringReader::New(Utf8("xy\nz"));
    // Peek leaves the position alone, so Read returns the same character and then moves on.
    EXPECT_EQ(reader->Peek(), 'x');
    EXPECT_EQ(reader->Read(), 'x');
    // The rest comes back with its line ends unchanged. At the end ReadToEnd gives empty text,
    // where ReadLine gives null.
    EXPECT_EQ(Vaxo::StringToUtf8(reader->ReadToEnd()), "y\nz");
    EXPECT_EQ(Vaxo::StringToUtf8(reader->ReadToEnd()), "");
    EXPECT_EQ(VStringReader::New(Vaxo::GetEmptyString())->ReadLine(), nullptr);
    EXPECT_EQ(Raised([] { VStringReader::New(nullptr); }), "System.ArgumentNullException: Value cannot be null.\nParameter name: s");
}

TEST_F(VaxoTest, CharTestsFollowTheInvariantCulture)
{
    // Beyond ASCII, the table has the no-break space U+00A0 and the ideographic space U+3000 as
    // white space, and an accented letter in both cases. U+00D7, the multiplication sign, lies
    // among the Latin-1 capitals but is no letter.
    const struct
    {
        char16_t c;
        bool digit, letter, white, upper, lower;
    } cases[] = {
        { u'7', true, false, false, false, false },   { u'a', false, true, false, false, true },   { u'Z', false, true, false, true, false },
        { u' ', false, false, true, false, false },   { u'\t', false, false, true, false, false }, { 0x00A0, false, false, true, false, false },
        { 0x3000, false, false, true, false, false }, { 0x00E9, false, true, false, false, true }, { 0x00C9, false, true, false, true, false },
        { 0x00D7, false, false, false, false, false }, { u'_', false, false, false, false, false }, { 0x0660, false, false, false, false, false },
    };
    for (const auto& c : cases)
    {
        // The failure message prints the code as a number, since several of these characters would
        // be invisible or unreadable.
        EXPECT_EQ(VCharMembers::IsDigit(c.c), c.digit) << static_cast<int>(c.c);
        EXPECT_EQ(VCharMembers::IsLetter(c.c), c.letter) << static_cast<int>(c.c);
        EXPECT_EQ(VCharMembers::IsLetterOrDigit(c.c), c.letter || c.digit) << static_cast<int>(c.c);
        EXPECT_EQ(VCharMembers::IsWhiteSpace(c.c), c.white) << static_cast<int>(c.c);
        EXPECT_EQ(VCharMembers::IsUpper(c.c), c.upper) << static_cast<int>(c.c);
        EXPECT_EQ(VCharMembers::IsLower(c.c), c.lower) << static_cast<int>(c.c);
    }
    EXPECT_EQ(VCharMembers::ToUpper(u'q'), u'Q');
    EXPECT_EQ(VCharMembers::ToLower(u'Q'), u'q');
    // A character without case comes back unchanged.
    EXPECT_EQ(VCharMembers::ToUpper(u'1'), u'1');
}
