/*
 * Captures a skybox environment through a real OpenGL ES device and compares the resulting cube
 * texels with the colours the sky shader outputs. UseSkybox builds the shader and material and
 * makes them the scene's ambient source, CaptureEnvironment fills m_Cube, and FaceCentre reads one
 * texel per face. The tests are skipped where no context can be created.
 */
#include "GIMesaTestSupport.h"
#include "GISceneTestSupport.h"

#include <vector>

#include "Runtime/GI/Enlighten/GIEnvironmentCapture.h"
#include "tests/Runtime/RenderLoops/Fixtures/SkyShaders.h"

namespace
{
constexpr int32_t kCaptureResolution = 8;
// Four floats per texel: 8 x 8 x 4 = 256 per face.
constexpr size_t kFaceFloats = kCaptureResolution * kCaptureResolution * 4;

// The skybox environment drawn by the OpenGL ES device on Mesa into the six cube faces.
class GIEnvironmentCaptureMesaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!m_Mesa.Available())
            GTEST_SKIP() << "no OpenGL ES context";
    }

    void UseSkybox(const std::vector<skyshaders::SkyPass>& passes)
    {
        Shader* shader = m_Mesa.Make<Shader>();
        ASSERT_TRUE(shader->SetScriptAndParse(EngineString(skyshaders::SkyShaderText("Test/Sky", passes).c_str())));
        Material* material = m_Mesa.Keep(Material::CreateForShader(shader, 0));
        RenderSettings& settings = m_Scene.Settings();
        settings.SetAmbient(RenderSettings::kAmbientSkybox, ColorRGBAf(0, 0, 0), ColorRGBAf(0, 0, 0), ColorRGBAf(0, 0, 0));
        settings.SetSkyboxMaterial(PPtr<Material>(material->GetInstanceID()));
    }

    // The r, g, b of the texel in the middle of the face.
    std::vector<float> FaceCentre(int face) const
    {
        // The middle texel is row 4, column 4, so its offset within the face is (4 x 8 + 4) x 4 =
        // 144; for face 2 the index is 512 + 144 = 656.
        const float* texel = &m_Cube[face * kFaceFloats + (kCaptureResolution / 2 * kCaptureResolution + kCaptureResolution / 2) * 4];
        return {texel[0], texel[1], texel[2]};
    }

    // Declared before the scene so that it is destroyed after it: the device, shader and material
    // outlive the settings that refer to them.
    GIMesaTest::MesaDeviceAndObjects m_Mesa;
    GISceneTest::GISceneObjects m_Scene;
    // Filled with -1, which no test expects, so a texel the capture did not write shows up.
    std::vector<float> m_Cube = std::vector<float>(6 * kFaceFloats, -1.0f);
};
}

TEST_F(GIEnvironmentCaptureMesaTest, ASixSidedSkyboxShowsThePassOfEachFace)
{
    UseSkybox(skyshaders::SixFaceColours());
    ASSERT_TRUE(CaptureEnvironment(m_Scene.Settings(), kCaptureResolution, m_Cube.data()));
    // Faces +X, -X, +Y, -Y, +Z, -Z see passes 2, 3, 4, 5, 0, 1.
    const std::vector<std::vector<float>> expected = {{0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 0, 0}, {0, 1, 0}};
    for (int face = 0; face < 6; ++face)
        EXPECT_EQ(FaceCentre(face), expected[size_t(face)]) << "face " << face;
}

TEST_F(GIEnvironmentCaptureMesaTest, OtherPassCountsDrawTheSphereScaledByTheAmbientIntensity)
{
    // The intensity has to be applied before the conversion to linear: converting 0.25 first and
    // then doubling would give about 0.10 instead of 0.214.
    UseSkybox({{"vec4(0.5, 0.25, 0.0, 1.0)", ""}});
    m_Scene.Settings().SetAmbientIntensity(2.0f);
    ASSERT_TRUE(CaptureEnvironment(m_Scene.Settings(), kCaptureResolution, m_Cube.data()));
    for (int face = 0; face < 6; ++face)
    {
        const std::vector<float> centre = FaceCentre(face);
        EXPECT_NEAR(centre[0], 1.0f, 0.01f) << "face " << face << ": 0.5 x 2, to linear";
        EXPECT_NEAR(centre[1], 0.214f, 0.01f) << "face " << face << ": 0.25 x 2, to linear";
        EXPECT_EQ(centre[2], 0.0f) << "face " << face;
    }
    // Visits the alpha of every texel on all faces; it stays 1 although the intensity is 2.
    for (size_t i = 3; i < m_Cube.size(); i += 4)
        ASSERT_EQ(m_Cube[i], 1.0f) << "alpha " << i;
}
