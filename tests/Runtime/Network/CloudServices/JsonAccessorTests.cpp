#include <cstdint>
#include <gtest/gtest.h>
#include <string>

#include "Runtime/Core/Utilities/DepthLimitedJson.h"
#include "Runtime/Network/CloudServices/JsonAccessor.h"

namespace
{
JsonAccessor& Parsed(JsonAccessor& accessor, const char* text)
{
    EXPECT_TRUE(accessor.Parse(text)) << text;
    return accessor;
}

struct GetterCase
{
    const char* text;
    const char* name;
    bool accepted;
    int32_t intValue;
};

TEST(JsonAccessorTest, GettersFallBackToTheDefaultOnMissingOrMistypedMembers)
{
    const GetterCase cases[] = {
        { R"({"n":30})", "n", true, 30 },
        { R"({"n":-7})", "n", true, -7 },
        { R"({"n":"30"})", "n", false, 99 },
        { R"({"n":true})", "n", false, 99 },
        { R"({"m":1})", "n", false, 99 },
        { R"({"N":1})", "n", false, 99 },
        { R"({"n":null})", "n", false, 99 },
        { R"({"n":1e300})", "n", false, 99 },
        { R"({"n":-1e19})", "n", false, 99 },
    };
    for (const GetterCase& c : cases)
    {
        JsonAccessor accessor;
        int32_t out = -1;
        EXPECT_EQ(Parsed(accessor, c.text).GetInt(c.name, 99, out), c.accepted) << c.text;
        EXPECT_EQ(out, c.intValue) << c.text;
    }
}

TEST(JsonAccessorTest, BoolsAndStringsAcceptOnlyTheirOwnType)
{
    JsonAccessor accessor;
    Parsed(accessor, R"({"flag":1,"on":false,"type":"start","count":3})");
    bool flag = false;
    EXPECT_FALSE(accessor.GetBool("flag", true, flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(accessor.GetBool("on", true, flag));
    EXPECT_FALSE(flag);
    std::string text;
    EXPECT_TRUE(accessor.GetString("type", "x", text));
    EXPECT_EQ(text, "start");
    EXPECT_FALSE(accessor.GetString("count", "x", text));
    EXPECT_EQ(text, "x");
    EXPECT_FALSE(accessor.GetString("Type", "x", text));
}

TEST(JsonAccessorTest, UnsignedAndSixtyFourBitValuesRoundTripInFull)
{
    JsonAccessor writer;
    writer.SetEmptyObject();
    EXPECT_TRUE(writer.SetUInt64("big", UINT64_MAX));
    EXPECT_TRUE(writer.SetUInt64("ms", 1700000000123ull));
    EXPECT_TRUE(writer.SetUInt("u", 4294967295u));
    std::string text;
    writer.Serialize(text);
    EXPECT_EQ(text, R"({"big":18446744073709551615,"ms":1700000000123,"u":4294967295})");

    JsonAccessor reader;
    Parsed(reader, text.c_str());
    uint64_t value = 0;
    EXPECT_TRUE(reader.GetUInt64("big", 0, value));
    EXPECT_EQ(value, UINT64_MAX);
    EXPECT_TRUE(reader.GetUInt64("ms", 0, value));
    EXPECT_EQ(value, 1700000000123ull);
    EXPECT_TRUE(reader.GetUInt64("u", 0, value));
    EXPECT_EQ(value, 4294967295u);
}

TEST(JsonAccessorTest, AFractionReadsBackAsTheNumberItWasWrittenFrom)
{
    // The shortest text of a double must read back as that double, or every re-save drifts it.
    JsonAccessor accessor;
    std::string text;
    Parsed(accessor, R"({"u":18446744.737095518})").Serialize(text);
    EXPECT_EQ(text, R"({"u":18446744.737095518})");
}

TEST(JsonAccessorTest, SettersNeverReplaceAndSerializeCompactly)
{
    JsonAccessor accessor;
    accessor.SetEmptyObject();
    EXPECT_TRUE(accessor.SetString("type", "first"));
    EXPECT_FALSE(accessor.SetString("type", "second"));
    EXPECT_FALSE(accessor.SetBool("type", true));
    EXPECT_TRUE(accessor.SetString("Type", "other case"));
    EXPECT_TRUE(accessor.SetBool("flag", true));
    JsonAccessor inner(accessor, JsonAccessor::SubObject {});
    inner.SetEmptyObject();
    inner.SetUInt("a", 1);
    EXPECT_TRUE(accessor.SetObject("inner", inner));
    std::string text;
    accessor.Serialize(text);
    EXPECT_EQ(text, R"({"type":"first","Type":"other case","flag":true,"inner":{"a":1}})");
}

TEST(JsonAccessorTest, GetObjectMovesTheMemberOutAndLeavesNull)
{
    JsonAccessor accessor;
    Parsed(accessor, R"({"connect":{"limit":5},"list":[1,"x",3]})");
    JsonAccessor connect(accessor, JsonAccessor::SubObject {});
    ASSERT_TRUE(accessor.GetObject("connect", connect));
    int32_t limit = 0;
    EXPECT_TRUE(connect.GetInt("limit", 0, limit));
    EXPECT_EQ(limit, 5);
    EXPECT_TRUE(accessor.HasMember("connect"));

    JsonAccessor again(accessor, JsonAccessor::SubObject {});
    EXPECT_TRUE(accessor.GetObject("connect", again));
    EXPECT_TRUE(again.IsEmpty());
    EXPECT_FALSE(again.GetInt("limit", 0, limit));
    EXPECT_FALSE(accessor.GetObject("absent", again));

    JsonAccessor list(accessor, JsonAccessor::SubObject {});
    ASSERT_TRUE(accessor.GetObject("list", list));
    EXPECT_EQ(list.ArraySize(), 3u);
    int32_t element = 0;
    EXPECT_TRUE(list.GetArrayInt(2, -1, element));
    EXPECT_EQ(element, 3);
    EXPECT_FALSE(list.GetArrayInt(1, -1, element));
    EXPECT_EQ(element, -1);
    EXPECT_FALSE(list.GetArrayInt(3, -1, element));
    EXPECT_EQ(connect.ArraySize(), 0u);
}

TEST(JsonAccessorTest, EmptinessAndParseErrors)
{
    const std::pair<const char*, bool> emptiness[] = { { "{}", true }, { "[]", true }, { "5", true }, { R"("s")", true },
                                                       { R"({"a":1})", false }, { "[0]", false } };
    for (const auto& [text, empty] : emptiness)
    {
        JsonAccessor accessor;
        EXPECT_EQ(Parsed(accessor, text).IsEmpty(), empty) << text;
    }
    for (const char* bad : { "{", R"({"a":})", "{} {}", "nul", R"({"a":1,})" })
    {
        JsonAccessor accessor;
        EXPECT_FALSE(accessor.Parse(bad)) << bad;
    }
}

// A downloaded text nested without end would exhaust the stack of the writer and of every copy;
// nesting up to the limit still parses and writes back.
TEST(JsonAccessorTest, NestingDeeperThanTheLimitIsAParseError)
{
    JsonAccessor deep;
    EXPECT_FALSE(deep.Parse(std::string(1000000, '[') + std::string(1000000, ']')));
    EXPECT_TRUE(deep.IsEmpty());

    const std::string limit = std::string(kJsonDepthLimit, '[') + std::string(kJsonDepthLimit, ']');
    JsonAccessor accessor;
    std::string written;
    Parsed(accessor, limit.c_str()).Serialize(written);
    EXPECT_EQ(written, limit);
}
} // namespace
