/*
 * Builds TextMesh components from stored fields, puts them on scene nodes and checks the mesh they
 * generate and what they hand to a MeshRenderer on the same node. MakeText prepares the node for
 * the tests, which then compare the component's own fields with the resulting Mesh. The fixture
 * keeps the renderer so that a test can look at it again after the text has changed.
 */
#include <gtest/gtest.h>

#include "GlyphTextureSupport.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/FontTextureRebuild.h"
#include "Runtime/Text/TextMesh.h"
#include "Runtime/Text/TextMeshGeneratorCache.h"
#include "TestSupport/StoredObjects.h"

namespace
{
class TextMeshComponent : public texttest::GlyphTextureTest
{
protected:
    void TearDown() override
    {
        // The generator cache is reached through static calls and not owned by the fixture, so it
        // is emptied by hand, ahead of the base teardown.
        TextMeshGeneratorCache::Flush();
        texttest::GlyphTextureTest::TearDown();
    }

    // A 3D text read from its stored form, on a node with or without a MeshRenderer.
    TextMesh& MakeText(const std::string& storedFields, bool withRenderer)
    {
        GameObject& node = MakeNode("Sign");
        // The renderer goes on first, so it is already on the node when the text component joins
        // it. Without one, the renderer field stays null.
        if (withRenderer)
            renderer = &Attach<MeshRenderer>(node);
        TextMesh& text = *Make<TextMesh>();
        EXPECT_TRUE(ReadStored(text, DescribeStored("TextMesh", storedFields)));
        node.AddComponentInternal(&text);
        return text;
    }

    MeshRenderer* renderer = nullptr;
};

TEST_F(TextMeshComponent, TheStoredFieldsAreReadUnderTheirNames)
{
    // The packed colour 4278190335 is 0xFF0000FF: its outer bytes are red and alpha, both 255, and
    // the two zero bytes between them are green and blue.
    TextMesh& text = MakeText(R"({"m_Text": "Hi", "m_OffsetZ": 0.5, "m_CharacterSize": 2, "m_LineSpacing": 1.5, "m_Anchor": 4, "m_Alignment": 1,
        "m_TabSize": 2, "m_FontSize": 20, "m_FontStyle": 1, "m_RichText": false, "m_Color": {"rgba": 4278190335}})",
                              false);
    const TextMeshFields& fields = text.GetFields();
    EXPECT_EQ(fields.text, "Hi");
    EXPECT_FLOAT_EQ(fields.offsetZ, 0.5f);
    EXPECT_FLOAT_EQ(fields.characterSize, 2.0f);
    EXPECT_FLOAT_EQ(fields.lineSpacing, 1.5f);
    EXPECT_EQ(fields.anchor, 4);
    EXPECT_EQ(fields.alignment, 1);
    EXPECT_FLOAT_EQ(fields.tabSize, 2.0f);
    EXPECT_EQ(fields.fontSize, 20);
    EXPECT_EQ(fields.fontStyle, 1);
    EXPECT_FALSE(fields.richText);
    EXPECT_EQ(fields.color, ColorRGBA32(255, 0, 0, 255));
}

TEST_F(TextMeshComponent, TheRendererGetsTheTextsOwnMeshAndTheFontsMaterialWhenItHasNone)
{
    Font& font = MakeTexturedFont(16);
    font.m_PixelScale = 0.1f;
    Material& fontMaterial = *Make<Material>();
    font.m_DefaultMaterial = PPtr<Material>(fontMaterial.GetInstanceID());
    TextMesh& text = MakeText(R"({"m_Text": "Hi", "m_Anchor": 4, "m_Alignment": 1})", true);
    text.SetFont(&font);
    Mesh& mesh = *text.GetMesh();
    EXPECT_EQ(renderer->GetMeshID(), mesh.GetInstanceID());
    EXPECT_EQ(mesh.GetHideFlags(), 61) << "hidden and never saved";
    EXPECT_EQ(mesh.GetVertexCount(), text.GetFields().mesh.vertices.size());
    // Saved as a number because SetText below changes the count: going from "Hi" to "Hello" adds
    // three characters, and three times four corners is 12.
    const uint32_t twoLetters = mesh.GetVertexCount();
    EXPECT_NEAR(mesh.GetLocalAABB().m_Center.x, 0.0f, 1e-4f) << "centred on its object";
    EXPECT_EQ(mesh.GetLocalAABB().m_Extent, text.GetFields().mesh.boundsExtent);
    ASSERT_EQ(renderer->GetMaterialCount(), 1);
    EXPECT_EQ(renderer->GetMaterialID(0), fontMaterial.GetInstanceID());

    Material& own = *Make<Material>();
    renderer->SetMaterial(0, own.GetInstanceID());
    // The mesh reference was taken before this call and is read after it, so the new layout has to
    // land in the same Mesh object.
    text.SetText("Hello");
    EXPECT_EQ(renderer->GetMaterialID(0), own.GetInstanceID()) << "a renderer's own material stays";
    EXPECT_EQ(mesh.GetVertexCount(), twoLetters + 12u) << "four corners per character";
}

TEST_F(TextMeshComponent, WithoutARendererTheMeshIsStillMade)
{
    Font& font = MakeTexturedFont(16);
    TextMesh& text = MakeText(R"({"m_Text": "abc"})", false);
    text.SetFont(&font);
    // Rules out an empty mesh first, since two counts of zero would also compare equal.
    ASSERT_GT(text.GetMesh()->GetVertexCount(), 0u);
    EXPECT_EQ(text.GetMesh()->GetVertexCount(), text.GetFields().mesh.vertices.size());
}

// Glyph coordinates move when a font texture is rebuilt: every 3D text is laid out again then.
TEST_F(TextMeshComponent, AFontTextureRebuildLaysEveryTextOutAgain)
{
    Font& font = MakeTexturedFont(16);
    font.m_PixelScale = 0.1f;
    TextMesh& text = MakeText(R"({"m_Text": "Hi", "m_CharacterSize": 1})", true);
    text.SetFont(&font);
    const float extentBefore = text.GetMesh()->GetLocalAABB().m_Extent.x;
    ASSERT_GT(extentBefore, 0.0f);
    // Changing the scale alone doesn't go through the text; the notification has to bring the new
    // layout. Twice the scale gives twice the extent, so 0.8 would become 1.6.
    font.m_PixelScale = 0.2f;
    NotifyFontTextureRebuilt();
    EXPECT_NEAR(text.GetMesh()->GetLocalAABB().m_Extent.x, 2.0f * extentBefore, 1e-4f);
}
}
