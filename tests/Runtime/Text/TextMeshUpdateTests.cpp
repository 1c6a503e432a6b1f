/*
 * Runs UpdateTextMesh directly on a TextMeshFields value, with no component or scene node, and
 * checks where the vertices and bounds end up. The fields are both input and output: the layout is
 * written to their mesh member.
 */
#include <gtest/gtest.h>

#include "GlyphTextureSupport.h"
#include "Runtime/Text/TextMeshGeneratorCache.h"
#include "Runtime/Text/TextMeshUpdate.h"

namespace
{
class TextMeshUpdateTest : public texttest::GlyphTextureTest
{
protected:
    void TearDown() override
    {
        TextMeshGeneratorCache::Flush();
        texttest::GlyphTextureTest::TearDown();
    }

    // Fields not set here keep the defaults of TextMeshFields, so a test only states what it
    // depends on.
    TextMeshFields Fields(Font& font, const char* text)
    {
        TextMeshFields fields;
        fields.text = text;
        fields.font = PPtr<Font>(font.GetInstanceID());
        return fields;
    }
};
}

TEST_F(TextMeshUpdateTest, MiddleCentreTextIsCentredOnTheOriginWithYUp)
{
    Font& font = MakeTexturedFont(16);
    font.m_PixelScale = 0.1f;
    TextMeshFields fields = Fields(font, "Hello");
    fields.anchor = 4;
    fields.alignment = 1;
    fields.offsetZ = 2.0f;
    UpdateTextMesh(fields);
    ASSERT_FALSE(fields.mesh.vertices.empty());
    EXPECT_NEAR(fields.mesh.boundsCenter.x, 0.0f, 1e-4f);
    EXPECT_NEAR(fields.mesh.boundsCenter.y, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(fields.mesh.boundsCenter.z, 2.0f);
    // Lays out the same text with the same anchor and alignment to get its height in font units,
    // from which the expected extent is worked out.
    const TextMeshGenerator& laidOut = *TextMeshGeneratorCache::Get([&] {
        TextGenerationSettings settings;
        settings.text = u"Hello";
        settings.font = font.GetInstanceID();
        settings.anchor = 4;
        settings.alignment = 1;
        settings.richText = true;
        return settings;
    }());
    // The extent is half the height times the pixel scale: a text 20 units high would give 20 / 2
    // * 0.1 = 1.
    EXPECT_NEAR(fields.mesh.boundsExtent.y, laidOut.GetTextRect().height / 2.0f * 0.1f, 1e-4f)
        << "a font unit is a tenth of a world unit";
    const TextVertex& topLeft = fields.mesh.vertices[0];
    const TextVertex& bottomLeft = fields.mesh.vertices[3];
    EXPECT_GT(topLeft.position.y, bottomLeft.position.y) << "y points up";
}

TEST_F(TextMeshUpdateTest, UpperLeftTextHangsBelowAndRightOfTheOrigin)
{
    Font& font = MakeTexturedFont(16);
    font.m_PixelScale = 1.0f;
    TextMeshFields fields = Fields(font, "Hi");
    UpdateTextMesh(fields);
    for (const TextVertex& vertex : fields.mesh.vertices)
    {
        // With a pixel scale of 1, the bounds leave one font unit of slack past the origin on
        // either axis.
        EXPECT_GE(vertex.position.x, -1.0f);
        EXPECT_LE(vertex.position.y, 1.0f);
    }
}
