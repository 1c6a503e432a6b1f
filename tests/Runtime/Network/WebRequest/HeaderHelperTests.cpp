/*
 * Checks how headers are validated, stored and parsed, how statuses and redirects are judged, and
 * which error codes have a message. The checked setter and the block parser follow different
 * rules: the parser keeps an empty name, which the setter refuses with 32. No server or running
 * request system is needed.
 */
#include <gtest/gtest.h>

#include "Runtime/Network/WebRequest/HeaderHelper.h"
#include "Runtime/Network/WebRequest/StatusHelper.h"
#include "Runtime/Network/WebRequest/WebRequestError.h"

namespace
{
TEST(HeaderHelperTest, SetHeaderChecksNameValueAndSystemNamesInThatOrder)
{
    struct Case
    {
        const char* name;
        const char* value;
        int32_t expected;
    };
    // The last row pairs an empty name with a bad value and expects 32, the name's code, so the
    // name is judged first. The reserved-name match is case-sensitive: X-Quorl-Version gives 34,
    // while its lower-case form is stored.
    const Case cases[] = {
        { "X-Custom", "plain", 0 },
        { "X-Quorl-Version", "1", 34 },
        { "x-quorl-version", "1", 0 },
        { "Content-Length", "5", 34 },
        { "X-Comment", "a (comment)", 33 },
        { "X-Quoted", "\"say \\\"hi\\\"\"", 0 },
        { "X-Folded", "first\r\n second", 0 },
        { "X-Folded-Tab", "first\r\n\tsecond", 0 },
        { "X-Bad-Fold", "first\r\nsecond", 33 },
        { "X-Lone-CR", "first\rsecond", 33 },
        { "X-High", "caf\xc3\xa9", 33 },
        { "X-Delete", "a\x7f", 33 },
        { "X-Open-Quote", "\"open", 33 },
        { "X-Backslash", "a\\b", 33 },
        { "X-Empty", "", 0 },
        { "Bad Name", "v", 32 },
        { "Bad:Name", "v", 32 },
        { "", "(", 32 },
    };
    for (const Case& c : cases)
    {
        HeaderHelper headers;
        EXPECT_EQ(headers.SetHeader(c.name, c.value), c.expected) << c.name << " = " << c.value;
        EXPECT_EQ(headers.Get(c.name) != nullptr, c.expected == 0) << c.name;
    }
    // With true, parentheses pass if they balance; SetHeader refuses even the balanced "a
    // (comment)" above.
    EXPECT_TRUE(IsValidHeaderValue("a (nested (comment))", true));
    EXPECT_FALSE(IsValidHeaderValue("a (open", true));
    EXPECT_FALSE(IsValidHeaderValue("a )", true));
}

TEST(HeaderHelperTest, NamesDifferingInCaseAreOneKeyKeepingTheFirstSpelling)
{
    HeaderHelper headers;
    EXPECT_EQ(headers.SetHeader("content-type", "text/plain"), 0);
    // The second call finds the existing key and replaces its value alone, so the formatted text
    // keeps the lower-case name.
    EXPECT_EQ(headers.SetHeader("Content-Type", "application/json"), 0);
    ASSERT_EQ(headers.GetMap().size(), 1u);
    EXPECT_EQ(headers.GetMap().begin()->first, "content-type");
    EXPECT_EQ(*headers.Get("CONTENT-TYPE"), "application/json");
    EXPECT_EQ(headers.FormatHeaderText(), "content-type: application/json\r\n");
}

TEST(HeaderHelperTest, BlockParsingKeepsStatusAndSkipsLinesWithoutAColon)
{
    HeaderHelper headers;
    // White space before the first name and blanks after a colon are skipped, but the two blanks
    // behind text/html stay in the value.
    headers.ParseHeaderText("\r\n Status: HTTP/1.1 200 OK\nno colon here\nContent-Type:   text/html  \nX-Empty:   \n:odd\n");
    std::vector<std::pair<std::string, std::string>> entries(headers.GetMap().begin(), headers.GetMap().end());
    const std::vector<std::pair<std::string, std::string>> expected {
        { "", "odd" },
        { "Content-Type", "text/html  " },
        { "Status", "HTTP/1.1 200 OK" },
        { "X-Empty", "" },
    };
    EXPECT_EQ(entries, expected);
}

TEST(StatusHelperTest, StatusClassesAndRedirectLimits)
{
    const int64_t redirects[] = { 300, 301, 302, 303, 305, 307 };
    for (int64_t status : redirects)
        EXPECT_TRUE(IsRedirectStatus(status)) << status;
    const int64_t others[] = { 200, 304, 306, 308, 404, -1004 };
    for (int64_t status : others)
        EXPECT_FALSE(IsRedirectStatus(status)) << status;
    StatusHelper record;
    record.SetStatus(101);
    EXPECT_FALSE(record.IsFinal());
    record.SetStatus(404);
    EXPECT_TRUE(record.IsFinal());
    EXPECT_TRUE(record.IsError());

    RedirectHelper limits;
    EXPECT_EQ(limits.SetLimit(128), 0);
    EXPECT_EQ(limits.SetLimit(129), kWebErrorRedirectLimitInvalid);
    // A negative limit is no error: -5 reads back as -1.
    EXPECT_EQ(limits.SetLimit(-5), 0);
    EXPECT_EQ(limits.GetLimit(), -1);

    RedirectHelper two;
    two.SetLimit(2);
    EXPECT_EQ(two.OnResponse(200), 0);
    // The 200 is not counted; 302 and 301 use up the limit of 2, so the 307 is one too many. A
    // limit of 1 is then below the redirects already counted and is refused.
    EXPECT_EQ(two.OnResponse(302), 0);
    EXPECT_EQ(two.OnResponse(301), 0);
    EXPECT_EQ(two.OnResponse(307), kWebErrorRedirectLimitExceeded);
    EXPECT_EQ(two.SetLimit(1), kWebErrorRedirectLimitInvalid);

    RedirectHelper none;
    none.SetLimit(0);
    EXPECT_EQ(none.OnResponse(302), kWebErrorRedirectLimitExceeded);
}

TEST(WebRequestErrorTest, MessagesCoverCodesTwoToThirtySeven)
{
    // Codes just outside the range give null, not the Unknown Error text, so callers must check
    // the result.
    EXPECT_EQ(GetWebRequestErrorString(1), nullptr);
    EXPECT_STREQ(GetWebRequestErrorString(2), "Unknown Error");
    EXPECT_STREQ(GetWebRequestErrorString(17), "Request aborted");
    EXPECT_STREQ(GetWebRequestErrorString(30), "Encountered invalid redirect (missing Location header?)");
    EXPECT_STREQ(GetWebRequestErrorString(37), "Not implemented");
    EXPECT_EQ(GetWebRequestErrorString(38), nullptr);
}
}
