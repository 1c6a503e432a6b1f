/*
 * Checks three small pieces of shader loading that share no state: the registry that maps tag
 * texts to ids, the parser for render queue texts, and the ordered collection of shader errors.
 * The registry tests run in the common fixture, which registers the built-in tags first, while the
 * others need no fixture.
 */
#include "Runtime/Shaders/Glazework/RenderQueue.h"
#include "Runtime/Shaders/Glazework/ShaderErrors.h"
#include "tests/Runtime/Objects/Fixtures/LogCapture.h"
#include "tests/Runtime/Shaders/Glazework/GlazeworkTestSupport.h"

namespace glazeworktest
{
using TagRegistryTest = GlazeworkTest;

TEST_F(TagRegistryTest, BuiltinTextsHaveTheirFixedIdsAndCaseIsIgnored)
{
    // The position in this array is the expected id, so the order matters.
    const char* const builtins[] = { "LIGHTMODE", "SHADOWCASTER", "SHADOWCOLLECTOR", "Vertex", "VertexLM",
                                     "VertexLMRGBM", "true", "QUEUE", "REQUIREOPTIONS", "FORCENOSHADOWCASTING",
                                     "IGNOREPROJECTOR", "SHADOWSUPPORT", "PASSFLAGS" };
    for (int id = 0; id < ShaderTagNames::kBuiltinCount; ++id)
    {
        EXPECT_EQ(id, ShaderTagNames::GetOrAddID(builtins[id]));
        EXPECT_STREQ(builtins[id], ShaderTagNames::GetName(id));
    }
    EXPECT_EQ(ShaderTagNames::kQueue, ShaderTagNames::GetOrAddID("Queue"));
    EXPECT_EQ(ShaderTagNames::kTrue, ShaderTagNames::GetOrAddID("True"));
}

TEST_F(TagRegistryTest, NewTextsCountOnAndUnknownIdsHaveAPlaceholderName)
{
    // The built-ins occupy ids 0 to 12, so the first new text gets 13.
    EXPECT_EQ(13, ShaderTagNames::GetOrAddID("RenderType"));
    EXPECT_EQ(14, ShaderTagNames::GetOrAddID("Opaque"));
    // Another spelling finds the same id, and the name stays as it was first written.
    EXPECT_EQ(13, ShaderTagNames::GetOrAddID("RENDERTYPE"));
    EXPECT_STREQ("RenderType", ShaderTagNames::GetName(13));
    EXPECT_STREQ("<unknown tag>", ShaderTagNames::GetName(15));
    EXPECT_STREQ("<unknown tag>", ShaderTagNames::GetName(-1));
}

TEST(RenderQueueTest, QueueTextsParseToTheirNumbers)
{
    const struct
    {
        const char* text;
        bool parsed;
        int32_t queue;
    } cases[] = {
        { "Geometry+1", true, 2001 },  { "geometry +1", true, 2001 }, { "Transparent-100", true, 2900 },
        { "Overlay", true, 4000 },     { "Background", true, 1000 },  { "AlphaTest+50x", true, 2500 },
        { "GeometryX", false, -7 },    { "2000", false, -7 },         { "", false, -7 },
        { "Geometry+", false, -7 },    { "Geo", false, -7 },
    };
    for (const auto& c : cases)
    {
        // -7 is no valid result. Finding it afterwards shows that a failed parse leaves the output
        // untouched.
        int32_t queue = -7;
        EXPECT_EQ(c.parsed, ParseRenderQueue(c.text, queue)) << c.text;
        // Transparent-100 is 3000 - 100 = 2900, and AlphaTest+50x is 2450 + 50 with the trailing x
        // ignored. A sign without digits fails, as does a bare number.
        EXPECT_EQ(c.queue, queue) << c.text;
    }
}

TEST(ShaderErrorsTest, ErrorsComeBeforeWarningsThenByLineAndEqualEntriesAreStoredOnce)
{
    ShaderErrors errors;
    errors.AddError("late warning", 3, true);
    errors.AddError("second", 9, false);
    errors.AddError("first", 2, false);
    errors.AddError("first", 2, false);
    // Same message and line as before, but as a warning, so it is a separate entry and not a
    // duplicate.
    errors.AddError("first", 2, true);
    std::vector<std::pair<std::string, bool>> order;
    for (const ShaderError& error : errors.GetErrors())
        order.emplace_back(error.message, error.warning);
    EXPECT_EQ(order, (std::vector<std::pair<std::string, bool>> {
                         { "first", false }, { "second", false }, { "first", true }, { "late warning", true } }));
    EXPECT_TRUE(errors.HasErrors());
}

TEST(ShaderErrorsTest, ClearEmptiesWarningsTooButKeepsMarkedEntries)
{
    ShaderErrors errors;
    errors.AddError("warning", 1, true);
    EXPECT_FALSE(errors.HasErrors());
    errors.AddError("error", 1, false);
    // The fourth argument marks the entry to survive Clear; the unmarked error and warning both
    // go.
    errors.AddError("kept", 1, true, true);
    errors.Clear();
    ASSERT_EQ(1u, errors.GetErrors().size());
    EXPECT_EQ("kept", errors.GetErrors().begin()->message);
}
}
