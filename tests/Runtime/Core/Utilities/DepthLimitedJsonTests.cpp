/*
 * Checks a JSON parser that stops at a nesting limit and reports the byte offset and the reason.
 * Accepted text must yield the expected values, while refused text must leave the document null.
 */
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Core/Utilities/DepthLimitedJson.h"

namespace
{
// Nested(2, "7") gives [[7]].
std::string Nested(size_t depth, const std::string& inside = "")
{
    return std::string(depth, '[') + inside + std::string(depth, ']');
}

TEST(DepthLimitedJson, ParsesAsTheDocumentWouldUpToTheLimit)
{
    rapidjson::Document document;
    std::string error;
    ASSERT_TRUE(ParseDepthLimitedJson(document, std::string(R"({"a": [1, -2, 3.5, "x", true, null, {"b": {}}], "c": 18446744073709551615})"), error)) << error;
    ASSERT_TRUE(document.IsObject());
    EXPECT_EQ(document["a"].Size(), 7u);
    EXPECT_EQ(document["a"][1].GetInt(), -2);
    EXPECT_STREQ(document["a"][3].GetString(), "x");
    EXPECT_TRUE(document["a"][6]["b"].IsObject());
    // The largest 64-bit value must arrive as an integer, since a double could not hold it
    // exactly.
    EXPECT_EQ(document["c"].GetUint64(), UINT64_MAX);

    ASSERT_TRUE(ParseDepthLimitedJson(document, Nested(kJsonDepthLimit, "7"), error)) << error;
    const rapidjson::Value* innermost = &document;
    // The document is itself the first array, so 127 steps reach the 128th, which holds the 7.
    for (unsigned level = 1; level < kJsonDepthLimit; ++level)
        innermost = &(*innermost)[0];
    EXPECT_EQ((*innermost)[0].GetInt(), 7);
}

TEST(DepthLimitedJson, RefusesDeeperNestingAndBrokenTextWithWhereAndWhy)
{
    struct Case
    {
        std::string text;
        std::string message;
    };
    // The 129th bracket lies at offset 128. In the third case the object takes one level and five
    // characters, so the 128th bracket, at 5 + 127 = 132, is the one refused.
    const Case cases[] = {
        {Nested(kJsonDepthLimit + 1), "nested deeper than 128 levels at offset 128"},
        {std::string(10'000'000, '['), "nested deeper than 128 levels at offset 128"},
        {"{\"a\":" + Nested(200), "nested deeper than 128 levels at offset 132"},
        {"[1, 2", "JSON error at offset 5: "},
        {"", "JSON error at offset 0: The document is empty."},
        {"{} x", "JSON error at offset 3: "},
    };
    for (const Case& c : cases)
    {
        rapidjson::Document document;
        // Filled beforehand so that the null check proves the failure cleared it.
        document.SetObject();
        std::string error;
        EXPECT_FALSE(ParseDepthLimitedJson(document, c.text, error)) << c.text.substr(0, 40);
        // Searching backwards from position 0 tests for a prefix, because the parser's own wording
        // follows some of these messages.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
        EXPECT_TRUE(document.IsNull());
    }
}

TEST(DepthLimitedJson, TakesTheCallersFlagsAndLimit)
{
    rapidjson::Document document;
    std::string error;
    EXPECT_FALSE(ParseDepthLimitedJson(document, std::string("[[1]]"), error, 1));
    EXPECT_EQ(error, "nested deeper than 1 levels at offset 1");
    // The same text fails under the default flags and passes with the trailing-comma flag.
    EXPECT_FALSE(ParseDepthLimitedJson(document, std::string("[1,]"), error));
    EXPECT_TRUE(ParseDepthLimitedJson<rapidjson::kParseTrailingCommasFlag>(document, std::string("[1,]"), error)) << error;
}
}
