#include "GIDataTestSupport.h"

#include <array>
#include <fstream>
#include <iterator>
#include <string>

#include "Runtime/GI/Enlighten/GIAlbedoRendering.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/Graphics/Image/ImageBuffer.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "TestSupport/ConsoleCapture.h"
#include "TestSupport/GfxDeviceNull.h"

namespace
{
std::string ReadDemoSolidColourShader()
{
    std::ifstream in(std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/Demo-SolidColor.shader");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Albedo and emission drawn by the OpenGL ES device on Mesa with the demo's solid-colour meta pass:
// one quad whose UVs cover the unit square, placed by its scale-offset.
class GIAlbedoRenderingMesaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedCaps = GetDeviceCapabilities();
        ConsoleCapture quiet;
        GetDeviceCapabilities().Reset();
        auto* device = QUORL_NEW(GfxDeviceGLES, kMemGfxDevice);
        if (!device->Init(kGlContextLevelES30))
        {
            QUORL_DELETE(device, kMemGfxDevice);
            GTEST_SKIP() << "no OpenGL ES context";
        }
        DestroyMainGfxDevice();
        SetMainGfxDevice(device);
        m_HasDevice = true;

        Shader* shader = Make<Shader>();
        ASSERT_TRUE(shader->SetScriptAndParse(EngineString(ReadDemoSolidColourShader().c_str())));
        m_Material = Material::CreateForShader(shader, 0);
        m_Made.push_back(m_Material);
        m_Material->SetColor(FastPropertyName::GetOrCreateID("_Color"), ColorRGBAf(1, 0, 0, 1));

        Mesh* mesh = Make<Mesh>();
        const Vector3f positions[4] = { Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0) };
        const float uvs[8] = { 0, 0, 1, 0, 0, 1, 1, 1 };
        const uint16_t indices[6] = { 0, 1, 2, 2, 1, 3 };
        mesh->AssignPositions(positions, 4);
        mesh->AssignTexCoords(0, uvs, 2, 4);
        mesh->AssignSubMeshIndices(indices, 6, 0, kPrimitiveTriangles, Mesh::kIndices16Bit);
        m_Renderer = Make<MeshRenderer>();
        m_Renderer->SetMesh(mesh->GetInstanceID());
        m_Renderer->SetMaterialCount(1);
        m_Renderer->SetMaterial(0, m_Material->GetInstanceID());
    }

    void TearDown() override
    {
        for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it)
            Object::DestroyAndFree(*it);
        if (!m_HasDevice)
            return;
        DestroyMainGfxDevice();
        SetMainGfxDevice(QUORL_NEW(GfxDeviceNull, kMemGfxDevice));
        GetDeviceCapabilities() = m_SavedCaps;
    }

    template<class T>
    T* Make()
    {
        T* object = static_cast<T*>(Object::Produce(T::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        m_Made.push_back(object);
        return object;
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

    DeviceCapabilities m_SavedCaps;
    bool m_HasDevice = false;
    Material* m_Material = nullptr;
    MeshRenderer* m_Renderer = nullptr;
    std::vector<Object*> m_Made;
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
