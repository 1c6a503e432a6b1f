#include <GLES3/gl3.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "ConsoleTextSearch.h"
#include "MesaGfxDevice.h"
#include "Platform/GLES/GlesContext.h"
#include "Platform/GLES/GlesShellBridge.h"
#include "Runtime/Core/Utilities/FloatToHalf.h"
#include "Runtime/GfxDevice/GfxDeviceCreation.h"
#include "Runtime/GfxDevice/NativePlugins.h"
#include "Runtime/GfxDevice/opengles/GlRenderSurface.h"
#include "Runtime/GfxDevice/opengles/GlesBlitResources.h"
#include "Runtime/Image/PixelImageView.h"
#include "TestSupport/ConsoleCapture.h"
#include "TestSupport/ScopedCommandLine.h"

namespace
{
using Pixel = std::array<uint8_t, 4>;

Pixel ReadPixel(GfxDevice& device, int x, int y)
{
    Pixel pixel{};
    EXPECT_TRUE(device.CaptureScreenshot(x, y, 1, 1, pixel.data()));
    return pixel;
}

constexpr Pixel kOpaqueBlack{0, 0, 0, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};

RenderTargetSetup TargetOf(RenderSurfaceRef* color, RenderSurfaceRef* depth)
{
    RenderTargetSetup setup;
    setup.color[0] = color;
    setup.colorCount = 1;
    setup.depth = depth;
    return setup;
}

// A render texture of 32 x 16 pixels with a depth-stencil buffer.
struct RenderTexture
{
    explicit RenderTexture(GfxDevice& owner, int samples = 1, RenderTextureFormat format = 0) : device(owner)
    {
        color = device.CreateRenderColorSurface(samples > 1 ? 0 : device.CreateTextureId(), 32, 16, samples, 1, kTexDim2D,
                                                format, 0);
        depth = device.CreateRenderDepthSurface(0, 32, 16, samples, kTexDim2D, kDepthFormat24, 0);
    }
    ~RenderTexture()
    {
        device.DestroyRenderSurface(&color);
        device.DestroyRenderSurface(&depth);
    }
    void Bind() { device.SetRenderTargets(TargetOf(color, depth)); }

    GfxDevice& device;
    RenderSurfaceRef* color = nullptr;
    RenderSurfaceRef* depth = nullptr;
};

void BindBackBuffer(GfxDevice& device)
{
    device.SetRenderTargets(TargetOf(device.GetBackBufferColorSurface(), device.GetBackBufferDepthSurface()));
}
} // namespace

TEST(GfxDeviceGLESMesa, InitAtLevel2PrintsTheCreationLineAndTakesRendererKind11)
{
    ConsoleCapture console;
    GetDeviceCapabilities().Reset();
    GfxDeviceGLES* device = QUORL_NEW(GfxDeviceGLES, kMemGfxDevice);
    ASSERT_TRUE(device->Init(kGlContextLevelES30));
    const std::vector<std::string> texts = console.Texts();
    // GoogleTest's own regular expressions (POSIX, compiled into its library): std::regex's
    // templates would cost this file's unity batch about 6 s of compile time.
    EXPECT_THAT(texts, ::testing::Contains(::testing::MatchesRegex(
                           "OPENGL LOG: Creating OpenGL ES 3\\.2 graphics device ; Context level  <OpenGL ES 3\\.0> ; "
                           "Context handle [0-9]+\n")));
    EXPECT_EQ(device->GetRenderer(), kGfxRendererOpenGLES3x);
    EXPECT_EQ(device->GetContextLevel(), kGlContextLevelES30);
    EXPECT_EQ(device->GetBackBufferColorSurface()->width, kGlesHeadlessScreenWidth);
    EXPECT_EQ(device->GetBackBufferColorSurface()->height, kGlesHeadlessScreenHeight);
    QUORL_DELETE(device, kMemGfxDevice);
}

TEST(GfxDeviceGLESMesa, LevelNamesOfTheStartUpLine)
{
    EXPECT_STREQ(GlContextLevelName(kGlContextLevelES20, false), " <OpenGL ES 2.0>");
    EXPECT_STREQ(GlContextLevelName(kGlContextLevelES30, false), " <OpenGL ES 3.0>");
    EXPECT_STREQ(GlContextLevelName(kGlContextLevelES31, false), " <OpenGL ES 3.1>");
    EXPECT_STREQ(GlContextLevelName(kGlContextLevelES31AEP, false), " <OpenGL ES 3.1 AEP>");
    EXPECT_STREQ(GlContextLevelName(kGlContextLevelGL21, false), " <OpenGL 2.1 (deprecated)>");
    EXPECT_STREQ(GlContextLevelName(kGlContextLevelGL45, false), " <OpenGL 4.5>");
    EXPECT_STREQ(GlContextLevelName(kGlContextLevelES30, true), " <OpenGL ES 3.0 (no extensions)>");
    EXPECT_STREQ(GlContextLevelName(kGlContextLevelNone, true), " <OpenGL>");
}

TEST(GfxDeviceGLESMesa, ForceClampedNamesTheLevelWithoutExtensions)
{
    ScopedCommandLine commandLine({"force-clamped"});
    ConsoleCapture console;
    MesaGfxDevice device;
    ASSERT_TRUE(device.ready);
    EXPECT_TRUE(AnyContains(console.Texts(), "Context level  <OpenGL ES 3.0 (no extensions)>"));
}

TEST(GfxDeviceGLESMesa, ContextLevelsForRendererKinds)
{
    EXPECT_EQ(ContextLevelForRenderer(kGfxRendererOpenGLES3x, 3), kGlContextLevelES30);
    EXPECT_EQ(ContextLevelForRenderer(kGfxRendererOpenGLES3x, 5), kGlContextLevelES31AEP);
    EXPECT_EQ(ContextLevelForRenderer(kGfxRendererOpenGLES3x, 1), kGlContextLevelES31AEP);
    EXPECT_EQ(ContextLevelForRenderer(kGfxRendererOpenGLES3x, 6), kGlContextLevelES31AEP);
    EXPECT_EQ(ContextLevelForRenderer(kGfxRendererOpenGLCore, 3), kGlContextLevelGL45);
    EXPECT_EQ(ContextLevelForRenderer(kGfxRendererOpenGLES20, 3), kGlContextLevelES20);
    EXPECT_EQ(ContextLevelForRenderer(kGfxRendererMetal, 3), kGlContextLevelNone);
}

TEST(GfxDeviceGLESMesa, WithoutAContextNoDeviceIsCreated)
{
    static const GlesShellBridge noContext{[](GlesRenderingApi, int*, int*) { return 0; }, nullptr, nullptr, nullptr};
    InstallGlesShellBridge(&noContext);
    ConsoleCapture console;
    EXPECT_EQ(CreateGfxDeviceGLES(kGfxRendererOpenGLES3x), nullptr);
    InstallGlesShellBridge(nullptr);
    EXPECT_TRUE(AnyContains(console.Texts(), "no graphics context"));
}

namespace
{
std::vector<std::pair<int32_t, int32_t>> s_DeviceEvents;
void RecordDeviceEvent(void*, int32_t rendererKind, int32_t eventType)
{
    s_DeviceEvents.emplace_back(rendererKind, eventType);
}
} // namespace

TEST(GfxDeviceGLESMesa, PlugInsSeeTheDeviceCreatedAndThenGoing)
{
    s_DeviceEvents.clear();
    RegisterNativePlugin(NativePlugin{&RecordDeviceEvent, nullptr});
    {
        MesaGfxDevice device;
        ASSERT_TRUE(device.ready);
        ASSERT_EQ(s_DeviceEvents.size(), 1u);
        EXPECT_EQ(s_DeviceEvents[0], std::make_pair(int32_t(kGfxRendererOpenGLES3x), int32_t(kGfxDeviceEventInitialize)));
    }
    UnregisterAllNativePlugins();
    ASSERT_EQ(s_DeviceEvents.size(), 2u);
    EXPECT_EQ(s_DeviceEvents[1], std::make_pair(int32_t(kGfxRendererOpenGLES3x), int32_t(kGfxDeviceEventShutdown)));
}

TEST(GfxDeviceGLESMesa, AClearReadsBackEverywhereAndAnUndrawnFrameReadsOpaqueBlack)
{
    MesaGfxDevice device;
    ASSERT_TRUE(device.ready);
    device->BeginFrame();
    device->Clear(kGfxClearAll, ColorRGBAf(0.2f, 0.4f, 0.6f, 1.0f), 1.0f, 0);
    const Pixel expected{51, 102, 153, 255};
    for (auto [x, y] : {std::pair{0, 0}, {959, 0}, {0, 639}, {959, 639}, {480, 320}})
        EXPECT_EQ(ReadPixel(*device, x, y), expected) << x << "," << y;
    device->EndFrame();
    device->PresentToScreen();

    device->BeginFrame();
    EXPECT_EQ(ReadPixel(*device, 480, 320), kOpaqueBlack);
    device->EndFrame();
    device->PresentToScreen();
    EXPECT_EQ(device->GetPresentedFrameCount(), 2u);
}

TEST(GfxDeviceGLESMesa, RenderTextureAndBackBufferKeepTheirOwnClears)
{
    MesaGfxDevice device;
    ASSERT_TRUE(device.ready);
    RenderTexture texture(*device);
    texture.Bind();
    device->Clear(kGfxClearAll, ColorRGBAf(1, 0, 0, 1), 1.0f, 0);
    EXPECT_EQ(ReadPixel(*device, 31, 15), kRed);
    BindBackBuffer(*device);
    device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 1, 1), 1.0f, 0);
    EXPECT_EQ(ReadPixel(*device, 100, 100), kBlue);
    texture.Bind();
    EXPECT_EQ(ReadPixel(*device, 0, 0), kRed);
    EXPECT_EQ(device->GetActiveRenderColorSurface(0), texture.color);
    // Binding the same attachments again reuses the framebuffer.
    const size_t framebuffers = device->GetFramebufferCache().GetCount();
    BindBackBuffer(*device);
    texture.Bind();
    device->BeforeDrawCall();
    EXPECT_EQ(device->GetFramebufferCache().GetCount(), framebuffers);
}

TEST(GfxDeviceGLESMesa, DestroyingThePendingTargetSwitchesToTheBackBuffer)
{
    MesaGfxDevice device;
    ASSERT_TRUE(device.ready);
    auto texture = std::make_unique<RenderTexture>(*device);
    texture->Bind();
    device->Clear(kGfxClearAll, ColorRGBAf(1, 0, 0, 1), 1.0f, 0);
    ConsoleCapture console;
    texture.reset();
    EXPECT_TRUE(AnyContains(console.Texts(), "RenderTexture warning: Destroying active render texture. Switching to main context."));
    EXPECT_EQ(device->GetActiveRenderColorSurface(0), device->GetBackBufferColorSurface());
    EXPECT_EQ(device->GetFramebufferCache().GetCount(), 0u);
    device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 1, 1), 1.0f, 0);
    EXPECT_EQ(ReadPixel(*device, 900, 600), kBlue);
}

TEST(GfxDeviceGLESMesa, APlaceholderDepthSurfaceIsSkippedByTheClear)
{
    MesaGfxDevice device;
    ASSERT_TRUE(device.ready);
    RenderSurfaceRef* color = device->CreateRenderColorSurface(device->CreateTextureId(), 8, 8, 1, 1, kTexDim2D, 0, 0);
    RenderSurfaceRef* depth = device->CreateRenderDepthSurface(0, 8, 8, 1, kTexDim2D, kDepthFormatNone, 0);
    EXPECT_NE(depth->flags & kSurfaceCreateNoStorage, 0u);
    device->SetRenderTargets(TargetOf(color, depth));
    device->Clear(kGfxClearAll, ColorRGBAf(1, 0, 0, 1), 1.0f, 0);
    EXPECT_EQ(ReadPixel(*device, 7, 7), kRed);
    BindBackBuffer(*device);
    device->DestroyRenderSurface(&color);
    device->DestroyRenderSurface(&depth);
    EXPECT_EQ(color, nullptr);
}

TEST(GfxDeviceGLESMesa, AMultisampledSurfaceResolvesToItsColour)
{
    MesaGfxDevice device;
    ASSERT_TRUE(device.ready);
    RenderTexture multisampled(*device, 4);
    RenderTexture resolved(*device);
    multisampled.Bind();
    device->Clear(kGfxClearAll, ColorRGBAf(1, 0, 0, 1), 1.0f, 0);
    ConsoleCapture console;
    device->ResolveColorSurface(multisampled.color, resolved.color);
    EXPECT_FALSE(AnyContains(console.Texts(), "RenderTexture: Resolving"));
    resolved.Bind();
    EXPECT_EQ(ReadPixel(*device, 16, 8), kRed);
}

// A resolve needs a colour source with a multisampled renderbuffer and a colour destination with
// a texture; anything else is refused with a warning and leaves the destination as it was.
TEST(GfxDeviceGLESMesa, AResolveBetweenUnfitSurfacesWarnsAndLeavesTheDestination)
{
    MesaGfxDevice device;
    ASSERT_TRUE(device.ready);
    RenderTexture multisampled(*device, 4);
    RenderTexture otherMultisampled(*device, 4);
    RenderTexture plain(*device);
    RenderTexture destination(*device);
    multisampled.Bind();
    device->Clear(kGfxClearAll, ColorRGBAf(1, 0, 0, 1), 1.0f, 0);
    plain.Bind();
    device->Clear(kGfxClearAll, ColorRGBAf(1, 0, 0, 1), 1.0f, 0);
    destination.Bind();
    device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 1, 1), 1.0f, 0);
    struct Case
    {
        RenderSurfaceRef* source;
        RenderSurfaceRef* destination;
        const char* warning;
    };
    const Case cases[] = {
        {multisampled.color, destination.depth, "RenderTexture: Resolving non-color surfaces."},
        {multisampled.depth, destination.color, "RenderTexture: Resolving non-color surfaces."},
        {plain.color, destination.color, "RenderTexture: Resolving NULL buffers."},
        {multisampled.color, otherMultisampled.color, "RenderTexture: Resolving NULL buffers."},
    };
    for (const Case& unfit : cases)
    {
        ConsoleCapture console;
        device->ResolveColorSurface(unfit.source, unfit.destination);
        EXPECT_TRUE(AnyContains(console.Texts(), unfit.warning)) << unfit.warning;
    }
    destination.Bind();
    EXPECT_EQ(ReadPixel(*device, 16, 8), kBlue);
}

TEST(GfxDeviceGLESMesa, AGrabCopiesTheBackBufferIntoARenderTexture)
{
    MesaGfxDevice device;
    ASSERT_TRUE(device.ready);
    RenderTexture texture(*device);
    BindBackBuffer(*device);
    device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 1, 1), 1.0f, 0);
    device->GrabIntoRenderTexture(texture.color, 0, 0, 32, 16);
    device->GrabIntoRenderTexture(nullptr, 0, 0, 32, 16);
    device->GrabIntoRenderTexture(device->GetBackBufferColorSurface(), 0, 0, 32, 16);
    texture.Bind();
    EXPECT_EQ(ReadPixel(*device, 31, 15), kBlue);
}

// The device's own back buffer is of the screen's size even before anything drew into it: copied
// from while a render texture is the target, its far corner reads as the cleared storage it holds,
// not as the texture's own colour left there.
TEST(GfxDeviceGLESMesa, TheBackBufferCopiedFromBeforeItsFirstDrawHoldsTheWholeScreen)
{
    MesaGfxDevice device;
    ASSERT_TRUE(device.ready);
    RenderTexture texture(*device);
    texture.Bind();
    device->Clear(kGfxClearAll, ColorRGBAf(1, 0, 0, 1), 1.0f, 0);
    device->ResolveColorSurface(device->GetBackBufferColorSurface(), texture.color);
    EXPECT_EQ(ReadPixel(*device, 31, 15), (Pixel{0, 0, 0, 0}));
}

// The first grab into a texture makes the texture's framebuffer; drawing afterwards must still land
// in the target, not in the grab (which a player's first frame showed as a missing window).
TEST(GfxDeviceGLESMesa, AFirstGrabIntoATextureKeepsDrawingIntoTheTarget)
{
    MesaGfxDevice device;
    ASSERT_TRUE(device.ready);
    RenderTexture target(*device);
    RenderTexture grabbed(*device);
    target.Bind();
    device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 1, 1), 1.0f, 0);
    device->GrabIntoRenderTexture(grabbed.color, 0, 0, 32, 16);
    device->Clear(kGfxClearColor, ColorRGBAf(1, 0, 0, 1), 1.0f, 0);
    EXPECT_EQ(ReadPixel(*device, 5, 5), kRed);
    grabbed.Bind();
    EXPECT_EQ(ReadPixel(*device, 5, 5), kBlue);
}

TEST(GfxDeviceGLESMesa, ReadbackFillsHalfFloatImagesAndRefusesRectanglesOutsideTheImage)
{
    MesaGfxDevice device;
    ASSERT_TRUE(device.ready);
    device->Clear(kGfxClearAll, ColorRGBAf(1, 0, 0, 1), 1.0f, 0);
    std::vector<uint16_t> pixels(4 * 4 * 4, 0xFFFF);
    PixelImageView image(4, 4, 4 * 8, kTexFormatRGBAHalf, pixels.data());
    ASSERT_TRUE(device->ReadbackImage(image, 0, 0, 2, 2, 1, 1));
    EXPECT_EQ(pixels[(1 * 4 + 1) * 4 + 0], FloatToHalf(1.0f));
    EXPECT_EQ(pixels[(1 * 4 + 1) * 4 + 1], FloatToHalf(0.0f));
    EXPECT_EQ(pixels[(2 * 4 + 2) * 4 + 3], FloatToHalf(1.0f));
    EXPECT_EQ(pixels[0], 0xFFFF) << "outside the rectangle nothing is written";

    std::vector<uint16_t> before = pixels;
    EXPECT_FALSE(device->ReadbackImage(image, 0, 0, 2, 2, 3, 0));
    EXPECT_FALSE(device->ReadbackImage(image, 0, 0, 2, 2, 0, -1));
    EXPECT_FALSE(device->ReadbackImage(image, 0, 0, 5, 1, 0, 0));
    EXPECT_EQ(pixels, before);
}

TEST(GfxDeviceGLESMesa, EqualDescriptionsGiveOneStateObject)
{
    MesaGfxDevice device;
    ASSERT_TRUE(device.ready);
    BlendStateDescriptor additive;
    additive.dstColorFactor = 1;
    EXPECT_EQ(device->CreateBlendState(additive), device->CreateBlendState(additive));
    EXPECT_NE(device->CreateBlendState(additive), device->CreateBlendState(BlendStateDescriptor{}));
    EXPECT_EQ(device->CreateDepthState(DepthStateDescriptor{}), device->CreateDepthState(DepthStateDescriptor{}));
    EXPECT_EQ(device->CreateStencilState(StencilStateDescriptor{}), device->CreateStencilState(StencilStateDescriptor{}));
    EXPECT_EQ(device->CreateRasterState(RasterStateDescriptor{}), device->CreateRasterState(RasterStateDescriptor{}));
}

TEST(GfxDeviceGLESMesa, AColourWriteMaskOfNothingDoesNotStopAClear)
{
    MesaGfxDevice device;
    ASSERT_TRUE(device.ready);
    BlendStateDescriptor noColor;
    noColor.colorWriteMask = 0;
    device->SetBlendState(device->CreateBlendState(noColor));
    device->Clear(kGfxClearColor, ColorRGBAf(1, 0, 0, 1), 1.0f, 0);
    EXPECT_EQ(ReadPixel(*device, 1, 1), kRed);
}

TEST(GfxDeviceGLESMesa, AfterADeviceResetTheDeviceWorksOn)
{
    MesaGfxDevice device;
    ASSERT_TRUE(device.ready);
    ConsoleCapture console;
    device->RecreateDeviceResources();
    EXPECT_TRUE(AnyContains(console.Texts(), "Cannot reload shaders on this platform"));
    device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 1, 1), 1.0f, 0);
    EXPECT_EQ(ReadPixel(*device, 10, 10), kBlue);
}

TEST(GfxDeviceGLESMesa, TheDeviceRunsOnTheThreadThatInitialisedIt)
{
    // A context is current on one thread at a time: earlier tests may have left it on this one.
    GLESReleaseMainContext();
    GfxDeviceGLES* device = nullptr;
    bool ready = false;
    Pixel onWorker{};
    std::thread worker([&] {
        ConsoleCapture quiet;
        GetDeviceCapabilities().Reset();
        device = QUORL_NEW(GfxDeviceGLES, kMemGfxDevice);
        ready = device->Init(kGlContextLevelES30);
        if (!ready)
            return;
        device->Clear(kGfxClearAll, ColorRGBAf(1, 0, 0, 1), 1.0f, 0);
        onWorker = ReadPixel(*device, 5, 5);
    });
    worker.join();
    ASSERT_TRUE(ready);
    EXPECT_EQ(onWorker, kRed);
    // The worker's end released the context; this thread takes it over.
    device->AcquireThreadOwnership();
    EXPECT_EQ(ReadPixel(*device, 5, 5), kRed);
    QUORL_DELETE(device, kMemGfxDevice);
}

TEST(GfxDeviceGLESMesa, AnOpenGLES2DeviceClearsItsBackBuffer)
{
    MesaGfxDevice device(kGlContextLevelES20);
    ASSERT_TRUE(device.ready);
    EXPECT_EQ(device->GetRenderer(), kGfxRendererOpenGLES20);
    device->Clear(kGfxClearAll, ColorRGBAf(1, 0, 0, 1), 1.0f, 0);
    EXPECT_EQ(ReadPixel(*device, 3, 3), kRed);
}

TEST(GfxDeviceGLESMesa, RenderSurfacesCarryTheirNamesAsDebugLabels)
{
    MesaGfxDevice device;
    ASSERT_TRUE(device.ready);
    RenderTexture texture(*device);
    device->SetRenderSurfaceName(texture.color, "Shadow Target");
    device->SetRenderSurfaceName(texture.depth, "Shadow Depth");
    char label[32] = {};
    int32_t length = 0;
    const uint32_t textureName = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(device->GetNativeTexturePointer(texture.color->textureId)));
    device->GetGlApi().GetObjectLabel(kGlObjectTexture, textureName, sizeof(label), &length, label);
    EXPECT_STREQ(label, "Shadow Target");
    device->GetGlApi().GetObjectLabel(kGlObjectRenderbuffer, AsGlSurface(texture.depth)->renderbuffer, sizeof(label), &length, label);
    EXPECT_STREQ(label, "Shadow Depth");
}

class GfxDeviceGLESKinds : public testing::TestWithParam<std::pair<GfxRendererKind, GlContextLevel>>
{
};

TEST_P(GfxDeviceGLESKinds, TheFactoryCreatesTheOpenGLESDeviceForTheKind)
{
    ConsoleCapture quiet;
    GetDeviceCapabilities().Reset();
    GfxDevice* device = CreateRealGfxDevice(GetParam().first);
    ASSERT_NE(device, nullptr);
    EXPECT_NE(dynamic_cast<GfxDeviceGLES*>(device), nullptr);
    EXPECT_EQ(device->GetRenderer(), GetParam().first);
    EXPECT_EQ(device->GetContextLevel(), GetParam().second);
    QUORL_DELETE(device, kMemGfxDevice);
}

// Without a shell the selected rendering API is none, which asks OpenGL ES 3 for its highest level.
INSTANTIATE_TEST_SUITE_P(Kinds, GfxDeviceGLESKinds,
                         testing::Values(std::pair{kGfxRendererOpenGLES3x, kGlContextLevelES31AEP},
                                         std::pair{kGfxRendererOpenGLES20, kGlContextLevelES20},
                                         std::pair{kGfxRendererOpenGLCore, kGlContextLevelGL45}));

TEST(GfxDeviceGLESMesa, CubeFacesOutsideTheRangeAttachTheNearestFace)
{
    MesaGfxDevice device;
    ASSERT_TRUE(device.ready);
    RenderSurfaceRef* cube = device->CreateRenderColorSurface(device->CreateTextureId(), 8, 8, 1, 1, kTexDimCube, 0, 0);
    const auto bindFace = [&](int face) {
        RenderTargetSetup setup = TargetOf(cube, nullptr);
        setup.cubeFace = face;
        device->SetRenderTargets(setup);
    };
    bindFace(-1);
    device->Clear(kGfxClearColor, ColorRGBAf(0, 0, 1, 1), 1.0f, 0);
    bindFace(7);
    device->Clear(kGfxClearColor, ColorRGBAf(1, 0, 0, 1), 1.0f, 0);
    bindFace(0);
    EXPECT_EQ(ReadPixel(*device, 4, 4), kBlue);
    bindFace(5);
    EXPECT_EQ(ReadPixel(*device, 4, 4), kRed);
    EXPECT_EQ(device->GetFramebufferCache().GetCount(), 4u) << "each face setup has its own framebuffer";
    BindBackBuffer(*device);
    device->DestroyRenderSurface(&cube);
}

TEST(GfxDeviceGLESMesa, ADepthOnlyTargetKeysWithoutItsPlaceholderColour)
{
    MesaGfxDevice device;
    ASSERT_TRUE(device.ready);
    // A colour format without GL storage makes the placeholder (and reports the format).
    RenderSurfaceRef* placeholder = nullptr;
    {
        ConsoleCapture quiet;
        placeholder = device->CreateRenderColorSurface(0, 16, 16, 1, 1, kTexDim2D, -1, 0);
    }
    RenderSurfaceRef* depth = device->CreateRenderDepthSurface(device->CreateTextureId(), 16, 16, 1, kTexDim2D, kDepthFormat24, 0);
    ASSERT_NE(placeholder->flags & kSurfaceCreateNoStorage, 0u);
    device->SetRenderTargets(TargetOf(placeholder, depth));
    device->Clear(kGfxClearDepth, ColorRGBAf(), 1.0f, 0);
    RenderTargetSetup depthOnly;
    depthOnly.depth = depth;
    device->SetRenderTargets(depthOnly);
    device->BeforeDrawCall();
    EXPECT_EQ(device->GetFramebufferCache().GetCount(), 1u);
    BindBackBuffer(*device);
    device->DestroyRenderSurface(&placeholder);
    device->DestroyRenderSurface(&depth);
}

TEST(GfxDeviceGLESMesa, AGrabFromAMultisampledTargetResolvesASubRectangle)
{
    MesaGfxDevice device;
    ASSERT_TRUE(device.ready);
    RenderTexture multisampled(*device, 4);
    RenderTexture grabbed(*device);
    grabbed.Bind();
    device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 1, 1), 1.0f, 0);
    multisampled.Bind();
    device->Clear(kGfxClearAll, ColorRGBAf(1, 0, 0, 1), 1.0f, 0);
    device->GrabIntoRenderTexture(grabbed.color, 4, 4, 8, 8);
    grabbed.Bind();
    EXPECT_EQ(ReadPixel(*device, 7, 7), kRed);
    EXPECT_EQ(ReadPixel(*device, 8, 8), kBlue) << "outside the grabbed rectangle";
}

// A grab out of a render texture draws the rectangle from the source's texture into the
// destination's corner, and leaves the device's viewport and scissor as they were.
TEST(GfxDeviceGLESMesa, AGrabFromARenderTextureDrawsItsRectangleIntoTheCornerAndKeepsViewportAndScissor)
{
    MesaGfxDevice device;
    ASSERT_TRUE(device.ready);
    RenderTexture source(*device);
    RenderTexture grabbed(*device);
    grabbed.Bind();
    device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 1, 1), 1.0f, 0);
    source.Bind();
    device->Clear(kGfxClearAll, ColorRGBAf(1, 0, 0, 1), 1.0f, 0);
    device->SetScissorRect(GfxRectInt{16, 0, 16, 16});
    device->Clear(kGfxClearColor, ColorRGBAf(0, 1, 0, 1), 1.0f, 0);
    device->SetViewport(GfxRectInt{0, 0, 32, 16});
    device->SetScissorRect(GfxRectInt{1, 2, 3, 4});
    device->GrabIntoRenderTexture(grabbed.color, 12, 4, 8, 8);
    EXPECT_EQ(device->GetViewport(), (GfxRectInt{0, 0, 32, 16}));
    EXPECT_TRUE(device->IsScissorEnabled());
    EXPECT_EQ(device->GetScissorRect(), (GfxRectInt{1, 2, 3, 4}));
    device->DisableScissor();
    EXPECT_EQ(ReadPixel(*device, 20, 8), (Pixel{0, 255, 0, 255})) << "the source is still the target";
    grabbed.Bind();
    EXPECT_EQ(ReadPixel(*device, 3, 3), kRed) << "the rectangle's left part";
    EXPECT_EQ(ReadPixel(*device, 4, 7), (Pixel{0, 255, 0, 255})) << "its right part, from the source's right half";
    EXPECT_EQ(ReadPixel(*device, 8, 8), kBlue) << "outside the rectangle";
}

// Grabs draw with one set of blit resources, kept from grab to grab. After a reset of the device's
// resources (a lost context took them) the next grab makes them anew and draws as before, and the
// device deletes them when it goes.
TEST(GfxDeviceGLESMesa, GrabsKeepTheirBlitResourcesUntilAResetAndTheDeviceDeletesThem)
{
    uint32_t firstProgram = 0;
    uint32_t programAfterReset = 0;
    {
        MesaGfxDevice device;
        ASSERT_TRUE(device.ready);
        RenderTexture source(*device);
        RenderTexture grabbed(*device);
        const auto grabRed = [&] {
            grabbed.Bind();
            device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 1, 1), 1.0f, 0);
            source.Bind();
            device->Clear(kGfxClearAll, ColorRGBAf(1, 0, 0, 1), 1.0f, 0);
            device->GrabIntoRenderTexture(grabbed.color, 12, 4, 8, 8);
            grabbed.Bind();
            return ReadPixel(*device, 3, 3);
        };
        EXPECT_EQ(grabRed(), kRed);
        firstProgram = GLESGetBlitResources().Program();
        EXPECT_EQ(grabRed(), kRed);
        EXPECT_EQ(GLESGetBlitResources().Program(), firstProgram) << "kept";
        ConsoleCapture quiet;
        device->RecreateDeviceResources();
        EXPECT_EQ(grabRed(), kRed) << "drawn with resources made after the reset";
        programAfterReset = GLESGetBlitResources().Program();
        EXPECT_NE(programAfterReset, firstProgram);
    }
    EXPECT_NE(firstProgram, 0u);
    EXPECT_EQ(glIsProgram(programAfterReset), GL_FALSE) << "deleted with the device";
}

// The back buffer into a half-float render texture: no texture copy between them at ES levels,
// so a framebuffer blit; without blits only an RGBA 8-bit destination could take read pixels.
TEST(GfxDeviceGLESMesa, AGrabIntoAFormatNoCopyTakesBlitsOrIsRefused)
{
    const struct
    {
        bool blits;
        float red, blue;
        bool refused;
    } cases[] = {
        {true, 1.0f, 0.0f, false},
        {false, 0.0f, 1.0f, true},
    };
    for (const auto& c : cases)
    {
        MesaGfxDevice device;
        ASSERT_TRUE(device.ready);
        RenderTexture half(*device, 1, kRTFormatARGBHalf);
        half.Bind();
        device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 1, 1), 1.0f, 0);
        BindBackBuffer(*device);
        device->Clear(kGfxClearAll, ColorRGBAf(1, 0, 0, 1), 1.0f, 0);
        const bool hadBlits = GetDeviceCapabilities().gles.hasBlitFramebuffer;
        GetDeviceCapabilities().gles.hasBlitFramebuffer = c.blits;
        ConsoleCapture console;
        device->GrabIntoRenderTexture(half.color, 0, 0, 32, 16);
        GetDeviceCapabilities().gles.hasBlitFramebuffer = hadBlits;
        EXPECT_EQ(AnyContains(console.Texts(), "Unsupported render texture format :"), c.refused) << "blits " << c.blits;
        half.Bind();
        std::vector<uint16_t> pixel(4);
        PixelImageView image(1, 1, 8, kTexFormatRGBAHalf, pixel.data());
        ASSERT_TRUE(device->ReadbackImage(image, 16, 8, 1, 1, 0, 0));
        EXPECT_EQ(pixel[0], FloatToHalf(c.red)) << "blits " << c.blits;
        EXPECT_EQ(pixel[2], FloatToHalf(c.blue)) << "blits " << c.blits;
    }
}

TEST(GfxDeviceGLESMesa, TextureCopiesTakeTheWholeImageOrARectanglePlacedInTheDestination)
{
    MesaGfxDevice device;
    ASSERT_TRUE(device.ready);
    RenderTexture blue(*device);
    RenderTexture red(*device);
    const auto clearBoth = [&] {
        blue.Bind();
        device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 1, 1), 1.0f, 0);
        red.Bind();
        device->Clear(kGfxClearAll, ColorRGBAf(1, 0, 0, 1), 1.0f, 0);
    };

    clearBoth();
    device->CopyTexture(blue.color->textureId, red.color->textureId);
    red.Bind();
    EXPECT_EQ(ReadPixel(*device, 0, 0), kBlue);
    EXPECT_EQ(ReadPixel(*device, 31, 15), kBlue);

    clearBoth();
    device->CopyTextureRegion(blue.color->textureId, 0, 0, 4, 2, 8, 4, red.color->textureId, 0, 0, 20, 10);
    red.Bind();
    EXPECT_EQ(ReadPixel(*device, 20, 10), kBlue);
    EXPECT_EQ(ReadPixel(*device, 27, 13), kBlue);
    EXPECT_EQ(ReadPixel(*device, 28, 13), kRed) << "right of the rectangle";
    EXPECT_EQ(ReadPixel(*device, 20, 14), kRed) << "above the rectangle";
    EXPECT_EQ(ReadPixel(*device, 19, 10), kRed) << "left of the rectangle";
}

TEST(GfxDeviceGLESMesa, ATextureCopyWithoutItsDestinationNamesItAndCopiesNothing)
{
    MesaGfxDevice device;
    ASSERT_TRUE(device.ready);
    RenderTexture source(*device);
    ConsoleCapture console;
    device->CopyTexture(source.color->textureId, device->CreateTextureId());
    device->CopyTextureRegion(device->CreateTextureId(), 0, 0, 0, 0, 1, 1, source.color->textureId, 0, 0, 0, 0);
    EXPECT_TRUE(AnyContains(console.Texts(), "Graphics.CopyTexture could not find destination GL texture object."));
    EXPECT_TRUE(AnyContains(console.Texts(), "Graphics.CopyTexture could not find source GL texture object."));
}

namespace
{
// A second context of the master's share group, current while it lives; the master is current
// again afterwards (for the GL side and for the device).
class SecondContext
{
public:
    explicit SecondContext(GfxDeviceGLES& device) : m_Device(device), m_Master(GetCurrentGlesContext()), m_Handle(CreateGlesContext(kGlesRenderingApiES3))
    {
        if (m_Handle != 0 && MakeGlesContextCurrent(m_Handle))
            m_Device.SetActiveContext(HandleOf(m_Handle));
    }
    ~SecondContext()
    {
        MakeGlesContextCurrent(m_Master);
        m_Device.SetActiveContext(HandleOf(GlContextTable::kMasterHandle));
        DestroyGlesContext(m_Handle);
    }
    SecondContext(const SecondContext&) = delete;
    SecondContext& operator=(const SecondContext&) = delete;

    bool IsCurrent() const { return m_Handle != 0 && GetCurrentGlesContext() == m_Handle; }
    int Handle() const { return m_Handle; }
    // Back to the master on the GL side only, as a caller does just before telling the device.
    void MakeMasterCurrentWithoutTheDevice() const { MakeGlesContextCurrent(m_Master); }
    void MakeCurrentAgain() const
    {
        MakeGlesContextCurrent(m_Handle);
        m_Device.SetActiveContext(HandleOf(m_Handle));
    }
    static void* HandleOf(int handle) { return reinterpret_cast<void*>(static_cast<intptr_t>(handle)); }

private:
    GfxDeviceGLES& m_Device;
    int m_Master;
    int m_Handle;
};

uint32_t BoundDrawFramebuffer()
{
    GLint framebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    return static_cast<uint32_t>(framebuffer);
}
} // namespace

// Framebuffer objects are a context's own: a render texture drawn into from a second context gets
// a framebuffer made there, so the clear reaches the texture, while the master's framebuffer of it
// stays the master's.
TEST(GfxDeviceGLESMesa, EachContextDrawsARenderTextureThroughAFramebufferOfItsOwn)
{
    MesaGfxDevice device;
    ASSERT_TRUE(device.ready);
    RenderTexture texture(*device);
    texture.Bind();
    device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 1, 1), 1.0f, 0);
    const int master = device->GetContextHandle();
    {
        SecondContext second(*device);
        ASSERT_TRUE(second.IsCurrent());
        EXPECT_EQ(device->GetContextHandle(), second.Handle());
        EXPECT_EQ(device->GetFramebufferCache().GetCount(), 0u) << "a new context starts without framebuffers";
        texture.Bind();
        device->Clear(kGfxClearAll, ColorRGBAf(1, 0, 0, 1), 1.0f, 0);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_TRUE(glIsFramebuffer(BoundDrawFramebuffer()));
        EXPECT_EQ(ReadPixel(*device, 5, 5), kRed);
        EXPECT_EQ(device->GetFramebufferCache().GetCount(), 1u);
    }
    EXPECT_EQ(device->GetContextHandle(), master) << "handle 1 names the master";
    texture.Bind();
    EXPECT_EQ(ReadPixel(*device, 5, 5), kRed) << "the texture is shared; the master reads the second context's clear";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A surface destroyed while the second context is current: its framebuffer there is deleted at
// once, the master's only once the master is current again, in the master. (Mesa shares
// framebuffer names in a share group, so a deletion in the wrong context shows at once; a driver
// that does not would delete another framebuffer of that name, or nothing.) A framebuffer of
// another surface in the second context keeps drawing.
TEST(GfxDeviceGLESMesa, ASurfaceDestroyedInOneContextLosesEachContextsFramebufferInThatContext)
{
    MesaGfxDevice device;
    ASSERT_TRUE(device.ready);
    auto texture = std::make_unique<RenderTexture>(*device);
    texture->Bind();
    device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 1, 1), 1.0f, 0);
    const uint32_t masterFramebuffer = BoundDrawFramebuffer();
    ASSERT_TRUE(glIsFramebuffer(masterFramebuffer));
    SecondContext second(*device);
    ASSERT_TRUE(second.IsCurrent());
    RenderTexture keeper(*device);
    keeper.Bind();
    device->Clear(kGfxClearAll, ColorRGBAf(0, 1, 0, 1), 1.0f, 0);
    texture->Bind();
    device->Clear(kGfxClearAll, ColorRGBAf(1, 0, 0, 1), 1.0f, 0);
    const uint32_t secondFramebuffer = BoundDrawFramebuffer();
    EXPECT_NE(secondFramebuffer, masterFramebuffer) << "the second context made its own framebuffer of the surface";
    keeper.Bind();
    device->BeforeDrawCall();

    texture.reset();
    EXPECT_FALSE(glIsFramebuffer(secondFramebuffer)) << "the current context's framebuffer of the surface goes at once";
    EXPECT_TRUE(glIsFramebuffer(masterFramebuffer)) << "the master's waits for the master";
    const GlContextTable::Context* masterContext = device->GetContextTable().Find(GlContextTable::kMasterHandle);
    ASSERT_NE(masterContext, nullptr);
    EXPECT_EQ(masterContext->orphanedFramebuffers, std::vector<uint32_t>{masterFramebuffer});

    second.MakeMasterCurrentWithoutTheDevice();
    EXPECT_TRUE(glIsFramebuffer(masterFramebuffer)) << "the device has not been told of the switch yet";
    device->SetActiveContext(SecondContext::HandleOf(GlContextTable::kMasterHandle));
    EXPECT_FALSE(glIsFramebuffer(masterFramebuffer)) << "deleted once its own context is current";
    EXPECT_TRUE(masterContext->orphanedFramebuffers.empty());

    second.MakeCurrentAgain();
    keeper.Bind();
    EXPECT_EQ(ReadPixel(*device, 5, 5), (Pixel{0, 255, 0, 255})) << "the second context's other framebuffer still draws";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
