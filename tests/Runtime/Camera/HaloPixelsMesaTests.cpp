/*
 * Draws halos through a real OpenGL ES device and reads pixels back to check brightness, falloff
 * and layer filtering. The fixture creates the device, parses the halo shader, hands it to the
 * rendering code through the graphics settings in the manager slot, and supplies a generated
 * falloff texture through the pass context. Each test then fills a local halo manager, renders one
 * frame and compares red values. Without an OpenGL ES context the tests are skipped.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "Runtime/Camera/Settings/GraphicsSettings.h"
#include "Runtime/Camera/Effects/HaloManager.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPassContext.h"
#include "TestSupport/ConsoleCapture.h"

namespace
{
constexpr int kFalloffSize = 64;

std::string ReadDemoShader(const char* file)
{
    // A file that can't be opened gives an empty string and no error here.
    std::ifstream in(std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/" + file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The halos of the built-in light-halo shader drawn by the OpenGL ES device on Mesa, in front of an
// orthographic view four units wide and high, on black.
class HaloPixelsMesaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before the reset below, because the capabilities are global and the new device
        // works on them.
        m_SavedCaps = GetDeviceCapabilities();
        ConsoleCapture quiet;
        GetDeviceCapabilities().Reset();
        m_Device = QUORL_NEW(GfxDeviceGLES, kMemGfxDevice);
        if (!m_Device->Init(kGlContextLevelES30))
        {
            QUORL_DELETE(m_Device, kMemGfxDevice);
            // The null pointer tells TearDown, which still runs after a skip, that there is
            // nothing to take apart.
            m_Device = nullptr;
            GTEST_SKIP() << "no OpenGL ES context";
        }
        SetMainGfxDevice(m_Device);
        Matrix4x4f projection;
        projection.SetOrtho(-2.0f, 2.0f, -2.0f, 2.0f, 0.1f, 100.0f);
        m_Device->SetProjectionMatrix(projection);

        m_Shader = Make<Shader>();
        ASSERT_TRUE(m_Shader->SetScriptAndParse(EngineString(ReadDemoShader("Internal-Halo.shader").c_str())));
        m_Settings = Make<GraphicsSettings>();
        // The settings refer to the shader by instance id, so the shader has to stay alive while
        // halos are drawn.
        m_Settings->GetBuiltinShaderSetting(kBuiltinShaderLightHalo).shader = ShaderReference(m_Shader->GetInstanceID());
        GetManagerTable().Set(GraphicsSettings::kManagerTableSlot, m_Settings);
        m_Context.properties.SetTexture(FastPropertyName::GetOrCreateID("_HaloFalloff"), &MakeFalloff());
    }

    void TearDown() override
    {
        if (m_Device == nullptr)
            return;
        // Cleared before the settings object is freed, so the slot never points at a dead object.
        GetManagerTable().Set(GraphicsSettings::kManagerTableSlot, nullptr);
        // Newest first, and while the device still exists, since textures and shaders may hold
        // device resources.
        for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it)
            Object::DestroyAndFree(*it);
        DestroyMainGfxDevice();
        GetDeviceCapabilities() = m_SavedCaps;
    }

    template<class T>
    T* Make()
    {
        T* object = static_cast<T*>(Object::Produce(T::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        // Everything made here belongs to the fixture and is freed in TearDown; tests must not
        // destroy it themselves.
        m_Made.push_back(object);
        return object;
    }

    // Opaque at the centre, fading to nothing at the edge, in alpha.
    Texture2D& MakeFalloff()
    {
        Texture2D& texture = *Make<Texture2D>();
        EXPECT_TRUE(texture.InitTexture(kFalloffSize, kFalloffSize, kTexFormatRGBA32, 0));
        PixelImageView level;
        EXPECT_TRUE(texture.GetImageView(level, 0, 0));
        for (int y = 0; y < kFalloffSize; ++y)
            for (int x = 0; x < kFalloffSize; ++x)
            {
                // Maps texel centres to the range -1 to 1: column 0 gives 0.5 / 32 - 1 = -0.984
                // and column 31 gives -0.016.
                const float u = (x + 0.5f) / (kFalloffSize / 2) - 1.0f, v = (y + 0.5f) / (kFalloffSize / 2) - 1.0f;
                // The squared distance reaches about 1.94 in the corners. Without the limit of 1
                // the alpha would go negative, and converting that to a byte is undefined.
                const float d = std::min(1.0f, u * u + v * v);
                uint8_t* texel = level.Row(y) + x * 4;
                texel[0] = texel[1] = texel[2] = 255;
                texel[3] = static_cast<uint8_t>((1.0f - d) * 255.0f);
            }
        texture.UploadTexture(false);
        return texture;
    }

    // The red channel along the screen's middle row, at the centre and at 60, 120 and 300 pixels
    // to its right.
    std::array<int, 4> DrawAndReadRow(HaloManager& halos)
    {
        m_Device->BeginFrame();
        m_Device->Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf(0, 0, 0, 1), 1, 0);
        halos.Render(Matrix4x4f::Identity(), 0xFFFFFFFFu, m_Context, false);
        std::array<int, 4> reds{};
        // The view is 4 units wide and pixel 480 is its middle, so one unit is 240 pixels. The
        // offsets are 0, 0.25, 0.5 and 1.25 units.
        const int offsets[4] = {0, 60, 120, 300};
        for (int i = 0; i < 4; ++i)
        {
            std::array<uint8_t, 4> pixel{};
            // Read before EndFrame, while the drawn image is still the current target.
            m_Device->CaptureScreenshot(480 + offsets[i], 320, 1, 1, pixel.data());
            reds[i] = pixel[0];
        }
        m_Device->EndFrame();
        return reds;
    }

    GfxDeviceGLES* m_Device = nullptr;
    ShaderPassContext m_Context{kMemTempAlloc};

private:
    std::vector<Object*> m_Made;
    Shader* m_Shader = nullptr;
    GraphicsSettings* m_Settings = nullptr;
    DeviceCapabilities m_SavedCaps;
};
}

TEST_F(HaloPixelsMesaTest, AHaloIsBrightAtItsCentreAndFadesOutwards)
{
    HaloManager halos;
    const int32_t handle = halos.AddHalo();
    // Ten units away with size 1 is far beyond the distance at which near halos fade, so only the
    // falloff texture shapes the brightness.
    halos.UpdateHalo(handle, Vector3f(0.0f, 0.0f, -10.0f), ColorRGBA32(255, 255, 255, 255), 1, 1.0f);
    const std::array<int, 4> reds = DrawAndReadRow(halos);
    EXPECT_GT(reds[0], 200);
    EXPECT_LT(reds[1], reds[0]);
    EXPECT_LT(reds[2], reds[1]);
    // 300 pixels is 1.25 units, past the halo's radius of 1, so exactly the black of the clear
    // remains.
    EXPECT_EQ(reds[3], 0);
}

TEST_F(HaloPixelsMesaTest, AHaloOnALayerTheCameraDoesNotSeeLeavesTheScreenBlack)
{
    HaloManager halos;
    const int32_t handle = halos.AddHalo();
    halos.UpdateHalo(handle, Vector3f(0.0f, 0.0f, -10.0f), ColorRGBA32(255, 255, 255, 255), 1 << 8, 1.0f);
    m_Device->BeginFrame();
    m_Device->Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf(0, 0, 0, 1), 1, 0);
    halos.Render(Matrix4x4f::Identity(), ~(1u << 8), m_Context, false);
    std::array<uint8_t, 4> pixel{};
    m_Device->CaptureScreenshot(480, 320, 1, 1, pixel.data());
    m_Device->EndFrame();
    // The centre is where a visible halo reads above 200, so 0 here means nothing was drawn.
    EXPECT_EQ(pixel[0], 0);
}
