#include "GIDataTestSupport.h"
#include "GIMesaTestSupport.h"

#include <array>
#include <vector>

#include "Runtime/GI/Enlighten/GIAlbedoRendering.h"
#include "Runtime/Image/ImageBuffer.h"

namespace
{
dynamic_array<GIRendererEntry> EntriesOf(const MeshRenderer& renderer, const Vector4f& scaleOffset)
{
    dynamic_array<GIRendererEntry> entries(kMemTempAlloc);
    GIRendererEntry entry;
    entry.instanceID = renderer.GetInstanceID();
    entry.lightmapScaleOffset = scaleOffset;
    entries.push_back(entry);
    return entries;
}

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

    dynamic_array<GIRendererEntry> Entries(const Vector4f& scaleOffset) const { return EntriesOf(*m_Renderer, scaleOffset); }

    GIMesaTest::MesaDeviceAndObjects m_Mesa;
    Material* m_Material = nullptr;
    MeshRenderer* m_Renderer = nullptr;
};

constexpr int kDeviceImageSize = 8;

// The RGBA image (bottom row first) that the device draws for a red quad laid out over the upper
// half of the system's texture; empty without a context.
std::vector<uint8_t> UpperHalfAlbedoDrawnBy(GfxRendererKind renderer)
{
    GIMesaTest::MesaDeviceAndObjects mesa(renderer);
    if (!mesa.Available())
        return {};
    const MeshRenderer* quad = mesa.QuadRenderer(mesa.SolidColourMaterial(ColorRGBAf(1, 0, 0, 1)));
    ImageBuffer image;
    EXPECT_TRUE(RenderMetaPassToImage(kGIMetaAlbedo, kDeviceImageSize, kDeviceImageSize, EntriesOf(*quad, Vector4f(1.0f, 0.5f, 0.0f, 0.5f)),
                                      kGIMetaFlagAlbedo, image));
    std::vector<uint8_t> pixels;
    for (int y = 0; y < image.GetHeight(); ++y)
        pixels.insert(pixels.end(), image.View().Row(y), image.View().Row(y) + image.GetWidth() * 4);
    return pixels;
}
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

// The GI reads the albedo image by its lightmap UVs, bottom row first, whichever device drew it:
// the Metal device's render textures, drawn with the projection flipped, read back as OpenGL ES's.
TEST(GIAlbedoRenderingDevicesTest, TheMetalDeviceGivesTheSameAlbedoImageAsOpenGLES)
{
    const std::vector<uint8_t> gles = UpperHalfAlbedoDrawnBy(kGfxRendererOpenGLES3x);
    if (gles.empty())
        GTEST_SKIP() << "no OpenGL ES context";
    ASSERT_EQ(gles.size(), size_t(kDeviceImageSize * kDeviceImageSize * 4));
    const auto texel = [](const std::vector<uint8_t>& image, int x, int y) {
        const size_t at = size_t(y * kDeviceImageSize + x) * 4;
        return std::array<int, 4> { image[at], image[at + 1], image[at + 2], image[at + 3] };
    };
    EXPECT_EQ(texel(gles, 3, kDeviceImageSize - 1), (std::array<int, 4> { 247, 0, 0, 255 })) << "the top row is the quad's";
    EXPECT_EQ(texel(gles, 3, 0)[3], 0) << "the bottom row stays empty";
    const std::vector<uint8_t> metal = UpperHalfAlbedoDrawnBy(kGfxRendererMetal);
    ASSERT_EQ(metal.size(), gles.size());
    EXPECT_EQ(texel(metal, 3, kDeviceImageSize - 1), texel(gles, 3, kDeviceImageSize - 1));
    EXPECT_EQ(texel(metal, 3, 0), texel(gles, 3, 0));
    EXPECT_EQ(metal, gles);
}
