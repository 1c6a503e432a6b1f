/*
 * Runs AddShaderVariantLists on small descriptions and reads the result back from the same
 * document, which the call changes in place. One test follows well-formed variants into the
 * m_Shaders map, the other compares the error text for malformed ones. Both wrap their variants in
 * the same single collection object.
 */
#include <gtest/gtest.h>

#include <string>

#include "Tools/DataBuilder/ShaderVariantLists.h"
#include "tests/Tools/DataBuilder/ParsedDescription.h"

namespace
{
// Takes the variants as JSON objects separated by commas, without the enclosing brackets. The
// m_Name field is there so that a test can see existing fields survive.
std::string CollectionWith(const std::string& variants)
{
    return R"({"objects": [{"pathID": 1, "class": "ShaderVariantCollection", "fields": {"m_Name": "Warm"}, "variants": [)" + variants + "]}]}";
}

// Two shaders, the first named again after the second: one map entry per shader in order of first
// appearance, each with its variants in the order given, light modes by number, keywords joined.
TEST(ShaderVariantLists, VariantsAreGroupedByShaderWithTheirLightModesNumbered)
{
    rapidjson::Document document = ParsedDescription(CollectionWith(
        R"({"shader": {"m_FileID": 1, "m_PathID": 7}, "lightMode": "ForwardBase", "keywords": ["SHADOWS_SCREEN", "FOG_EXP2"]},
           {"shader": {"m_FileID": 0, "m_PathID": 3}, "lightMode": "shadowcaster"},
           {"shader": {"m_FileID": 1, "m_PathID": 7}, "lightMode": "PrePassFinal", "keywords": ["FOG_LINEAR"]})"));
    std::string error;
    // Stops the test on failure, since the lookups below need members that only a successful call
    // adds.
    ASSERT_TRUE(AddShaderVariantLists(document, error)) << error;
    const rapidjson::Value& shaders = document["objects"][0]["fields"]["m_Shaders"];
    ASSERT_EQ(shaders.Size(), 2u);
    EXPECT_EQ(shaders[0]["first"]["m_PathID"].GetInt(), 7);
    EXPECT_EQ(shaders[1]["first"]["m_PathID"].GetInt(), 3);
    const rapidjson::Value& first = shaders[0]["second"]["variants"];
    // The first and third variants given both refer to file 1, path 7, so they share this entry
    // although another shader stands between them.
    ASSERT_EQ(first.Size(), 2u);
    EXPECT_STREQ(first[0]["keywords"].GetString(), "SHADOWS_SCREEN FOG_EXP2");
    // ForwardBase is stored as 4, and PrePassFinal below as 7.
    EXPECT_EQ(first[0]["passType"].GetInt(), 4);
    EXPECT_STREQ(first[1]["keywords"].GetString(), "FOG_LINEAR");
    EXPECT_EQ(first[1]["passType"].GetInt(), 7);
    const rapidjson::Value& second = shaders[1]["second"]["variants"];
    ASSERT_EQ(second.Size(), 1u);
    EXPECT_STREQ(second[0]["keywords"].GetString(), "") << "no keywords when none are given";
    EXPECT_EQ(second[0]["passType"].GetInt(), 8) << "light mode names ignore case";
    EXPECT_STREQ(document["objects"][0]["fields"]["m_Name"].GetString(), "Warm") << "the other fields stay";
}

TEST(ShaderVariantLists, AMalformedVariantFailsNamingItsPlace)
{
    struct Case
    {
        const char* variant;
        const char* message;
    };
    // In order: no shader, a reference without its m_PathID, no light mode, an unknown light mode,
    // keywords that are not a list, and a keyword holding a space. The last is refused because
    // keywords are stored joined by spaces, so one such name would read back as two.
    const Case cases[] = {
        {R"({"lightMode": "ForwardBase"})", "object 0: variant 1: needs a \"shader\" reference"},
        {R"({"shader": {"m_FileID": 0}, "lightMode": "ForwardBase"})", "object 0: variant 1: needs a \"shader\" reference"},
        {R"({"shader": {"m_FileID": 0, "m_PathID": 3}})", "object 0: variant 1: needs the \"lightMode\" name of a pass"},
        {R"({"shader": {"m_FileID": 0, "m_PathID": 3}, "lightMode": "Sideways"})", "object 0: variant 1: needs the \"lightMode\" name of a pass"},
        {R"({"shader": {"m_FileID": 0, "m_PathID": 3}, "lightMode": "Always", "keywords": "FOG_EXP"})",
         "object 0: variant 1: \"keywords\" must be a list of names without spaces"},
        {R"({"shader": {"m_FileID": 0, "m_PathID": 3}, "lightMode": "Always", "keywords": ["FOG_EXP SHADOWS_SCREEN"]})",
         "object 0: variant 1: \"keywords\" must be a list of names without spaces"},
    };
    for (const Case& c : cases)
    {
        // A valid variant goes first, so the malformed one has index 1 and the message must give
        // its real place, counted from zero.
        rapidjson::Document document =
            ParsedDescription(CollectionWith(R"({"shader": {"m_FileID": 0, "m_PathID": 3}, "lightMode": "Always"}, )" + std::string(c.variant)));
        std::string error;
        EXPECT_FALSE(AddShaderVariantLists(document, error)) << c.variant;
        EXPECT_EQ(error, c.message) << c.variant;
    }
}
}
