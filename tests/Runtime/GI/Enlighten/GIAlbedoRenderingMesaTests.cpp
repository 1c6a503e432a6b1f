#include "GIDataTestSupport.h"
#include "GIMesaTestSupport.h"

#include <array>

#include "Runtime/GI/Enlighten/GIAlbedoRendering.h"

namespace
{
// Albedo and emission drawn by the OpenGL ES device on Mesa with the demo's solid-colour meta pass:
// one quad whose UVs cover the unit square, placed by its scale-offset.
class GIAlbedoRenderingMesaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!m_Mesa.Available())
            GTEST_SKIP() << "no OpenGL ES context";
        m_Material = m_Mesa.SolidColourMaterial(ColorRGBAf(1, 0, 0, 1));
        m_Renderer = m_Mesa.QuadRenderer(m_Material);
    }

    dynamic_array<GIRendererEntry> Entries(const Vector4f& scaleOffset) const
    {
        dynamic_array<GIRendererEntry> entries(kMemTempAlloc);
        GIRendererEntry entry;
        entry.instanceID = m_Renderer->GetInstanceID();
        entry.lightmapScaleOffset = scaleOffset;
        entries.push_back(entry);
        return entries;
    }

    GIMesaTest::MesaDeviceAndObjects m_Mesa;
    Material* m_Material = nullptr;
    MeshRenderer* m_Renderer = nullptr;
};
}

TEST_F(GIAlbedoRenderingMesaTest, AQuadRendersRedIntoItsUVRectangle)
{
    // The left half of a 16 x 16 image, halved to 8 x 8 after one dilation pass.
    std::array<uint8_t, 8 * 8 * 4> albedo {};
    ASSERT_TRUE(RenderAlbedo(16, 16, Entries(Vector4f(0.5f, 1.0f, 0.0f, 0.0f)), albedo.data(), 1, 1, kGIMetaFlagAlbedo, true, nullptr));
    auto texel = [&](int x, int y) { return std::array<int, 4> { albedo[(y * 8 + x) * 4], albedo[(y * 8 + x) * 4 + 1], albedo[(y * 8 + x) * 4 + 2], albedo[(y * 8 + x) * 4 + 3] }; };
    EXPECT_EQ(texel(1, 3), (std::array<int, 4> { 247, 0, 0, 255 })) << "red, clamped to the meta output maximum 0.97";
    EXPECT_EQ(texel(6, 3)[3], 0) << "the right half stays empty";

    // Emission draws only realtime-emissive materials: flags 1, not 2 or 5.
    for (const auto& [flags, drawn] : { std::pair<uint32_t, bool> { 1, true }, { 2, false }, { 5, false } })
    {
        m_Material->SetLightmapFlags(flags);
        std::array<uint8_t, 8 * 8 * 4> emission {};
        ASSERT_TRUE(RenderEmission(16, 16, Entries(Vector4f(0.5f, 1.0f, 0.0f, 0.0f)), emission.data(), 1, 1, kGIMetaFlagEmission, true, nullptr));
        EXPECT_EQ(emission[(3 * 8 + 1) * 4 + 3] != 0, drawn) << "flags " << flags;
    }
}

TEST(GIAlbedoRenderingTest, TheNullDeviceCannotRenderAlbedo)
{
    GIDataTest::EngineLog log;
    uint8_t destination[4] = { 7, 7, 7, 7 };
    dynamic_array<GIRendererEntry> none(kMemTempAlloc);
    EXPECT_FALSE(RenderAlbedo(2, 2, none, destination, 1, 1, kGIMetaFlagAlbedo, true, nullptr));
    ASSERT_EQ(log.Texts().size(), 1u);
    EXPECT_EQ(log.Texts()[0], "Error: Global Illumination requires a graphics device to render albedo.");
    EXPECT_EQ(destination[0], 7) << "the destination is untouched";
}
