#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "MetalDeviceFixture.h"
#include "Platform/GLES/GlesShellBridge.h"
#include "Runtime/GfxDevice/GfxDeviceCreation.h"
#include "Runtime/GfxDevice/opengles/MesaProgramDevice.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"

// Edges running exactly through pixel centres, as a GUI drawn at half scale puts them: the Metal
// device gives those pixels to the rows OpenGL ES gives them, on the screen and on render
// textures, so the two devices draw the same picture.
namespace
{
constexpr int32_t kTextureWidth = 8;
constexpr int32_t kTargetHeight = kGlesHeadlessScreenHeight;
constexpr int32_t kReadRows = 24;

// A band between two pixel rows counted from the bottom of the target.
struct Band
{
    float bottom, top;
    ColorRGBAf color;
};

// Thick bands and half-pixel ones next to each other, every edge through a row's centre: the
// half-pixel bands hold a row only by the rule that breaks the tie.
const Band kBands[] = {
    {2.5f, 6.5f, ColorRGBAf(1, 0, 0, 1)},  {6.5f, 7.0f, ColorRGBAf(0, 1, 0, 1)},    {7.0f, 7.5f, ColorRGBAf(0, 0, 1, 1)},
    {10.5f, 11.0f, ColorRGBAf(1, 1, 0, 1)}, {11.0f, 15.5f, ColorRGBAf(0, 1, 1, 1)}, {15.5f, 16.0f, ColorRGBAf(1, 0, 1, 1)},
};

float ClipY(float row)
{
    return row / float(kTargetHeight) * 2.0f - 1.0f;
}

// What a device needs to draw the bands: its colour program and the packing of a colour for it.
struct BandProgram
{
    GpuProgram* program = nullptr;
    GpuProgramParameters parameters;
    std::function<std::vector<uint8_t>(GfxDevice&, const ColorRGBAf&)> pack;
};

void MakeOpenGLESBandProgram(GfxDevice& device, BandProgram& band)
{
    const char* text = programtest::kTriangleText;
    band.program = device.CreateGpuProgram(kGpuProgramGlslES3, reinterpret_cast<const uint8_t*>(text), std::strlen(text), band.parameters);
    band.pack = [&band](GfxDevice& drawing, const ColorRGBAf& color) {
        ShaderPropertySheet sheet;
        sheet.SetVector(FastPropertyName::GetOrCreateID("_Color"), Vector4f(color.r, color.g, color.b, color.a));
        dynamic_array<uint8_t> packed(kMemTempAlloc);
        band.parameters.GetLayout()->PackValues(&sheet, nullptr, drawing.GetBuiltinState(), packed, 0, nullptr, nullptr);
        return std::vector<uint8_t>(packed.begin(), packed.end());
    };
}

void MakeMetalBandProgram(GfxDevice& device, BandProgram& band)
{
    band.program = CreateMetalColorProgram(device, band.parameters);
    band.pack = [](GfxDevice&, const ColorRGBAf& color) { return PackedMetalColor(color); };
}

void DrawWithoutTestsOrBlending(GfxDevice& device)
{
    device.SetBlendState(device.CreateBlendState(BlendStateDescriptor {}));
    device.SetDepthState(device.CreateDepthState(DepthStateDescriptor {0, 0}));
    RasterStateDescriptor noCulling;
    noCulling.cullMode = kCullOff;
    device.SetRasterState(device.CreateRasterState(noCulling));
}

// The bands drawn into the screen or a render texture (with the projection flipped when asked,
// as the engine flips it on the devices that store row 0 at the top); the lowest rows read back.
std::vector<uint8_t> DrawBands(GfxDevice& device, const BandProgram& band, bool intoTexture, bool flipForTexture)
{
    device.BeginFrame();
    RenderSurfaceRef* texture = nullptr;
    if (intoTexture)
    {
        texture = device.CreateRenderColorSurface(device.CreateTextureId(), kTextureWidth, kTargetHeight, 1, 1, kTexDim2D, 0, 0);
        RenderTargetSetup setup;
        setup.color[0] = texture;
        setup.colorCount = 1;
        device.SetRenderTargets(setup);
        device.SetViewport(GfxRectInt {0, 0, kTextureWidth, kTargetHeight});
        device.SetProjectionFlip(flipForTexture);
    }
    SetMetalIdentityTransforms(device);
    DrawWithoutTestsOrBlending(device);
    device.Clear(kGfxClearColor, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
    MetalQuadGeometry geometry;
    for (const Band& b : kBands)
    {
        const std::vector<uint8_t> values = band.pack(device, b.color);
        DrawClipSpaceBand(device, geometry, band.program, band.parameters, values.data(), ClipY(b.bottom), ClipY(b.top));
    }
    std::vector<uint8_t> pixels(size_t(kTextureWidth) * kReadRows * 4);
    PixelImageView image(kTextureWidth, kReadRows, kTextureWidth * 4, kTexFormatRGBA32, pixels.data());
    EXPECT_TRUE(device.ReadbackImage(image, 0, 0, kTextureWidth, kReadRows, 0, 0));
    device.SetProjectionFlip(false);
    device.SetRenderTargets(RenderTargetSetup {{device.GetBackBufferColorSurface()}, device.GetBackBufferDepthSurface(), 1});
    if (texture != nullptr)
        device.DestroyRenderSurface(&texture);
    geometry.Release(device);
    device.EndFrame();
    device.PresentDeviceFrame();
    device.WaitOnCPUFence(device.InsertCPUFence());
    return pixels;
}

// Row by row from the bottom, 'r', 'g', ... for the colour of the row's first pixel ('.' black).
std::string RowColors(const std::vector<uint8_t>& pixels)
{
    std::string rows;
    for (int32_t row = 0; row < kReadRows; ++row)
    {
        const uint8_t* p = &pixels[size_t(row) * kTextureWidth * 4];
        static const char kNames[] = ".rgybmcw";
        rows += kNames[(p[0] > 127 ? 1 : 0) | (p[1] > 127 ? 2 : 0) | (p[2] > 127 ? 4 : 0)];
    }
    return rows;
}

class MetalEdgeTiesTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override { FastPropertyNameTable::Create(); }
    void TearDown() override { FastPropertyNameTable::Destroy(); }

    std::vector<uint8_t> DrawOn(GfxDevice& device, void (*makeProgram)(GfxDevice&, BandProgram&), bool flipForTexture)
    {
        BandProgram band;
        makeProgram(device, band);
        EXPECT_NE(band.program, nullptr);
        if (band.program == nullptr)
            return {};
        std::vector<uint8_t> pixels = DrawBands(device, band, GetParam(), flipForTexture);
        device.DestroyGpuProgram(band.program);
        return pixels;
    }
};
}

TEST_P(MetalEdgeTiesTest, EdgesThroughPixelCentresFallOnTheRowsOpenGLESGivesThem)
{
    const bool intoTexture = GetParam();
    std::vector<uint8_t> gles;
    {
        MesaGfxDevice device;
        ASSERT_TRUE(device.ready);
        gles = DrawOn(*device, &MakeOpenGLESBandProgram, false);
    }
    std::vector<uint8_t> metal;
    {
        ConsoleCapture quiet;
        GetDeviceCapabilities().Reset();
        GfxDevice* device = CreateGfxDeviceMetal();
        ASSERT_NE(device, nullptr);
        metal = DrawOn(*device, &MakeMetalBandProgram, intoTexture);
        QUORL_DELETE(device, kMemGfxDevice);
    }
    ASSERT_EQ(gles.size(), metal.size());
    EXPECT_EQ(RowColors(metal), RowColors(gles)) << (intoTexture ? "render texture" : "screen");
    EXPECT_EQ(metal, gles);
    // OpenGL ES gives a half-pixel band the row whose centre lies on its lower edge.
    EXPECT_EQ(RowColors(gles).substr(0, 17), "..rrrrg...yccccm.") << "the rule OpenGL ES breaks ties by";
}

INSTANTIATE_TEST_SUITE_P(ScreenAndRenderTexture, MetalEdgeTiesTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "RenderTexture" : "Screen"; });
