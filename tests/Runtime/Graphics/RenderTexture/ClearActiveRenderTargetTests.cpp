#include <gtest/gtest.h>

#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/RenderLoops/ClearActiveRenderTarget.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Shaders/ShaderPassContext.h"
#include "tests/Runtime/Graphics/Texture/TextureFixture.h"

namespace clearactivetarget
{
// Counts device clears and immediate-mode draws, posing as the device of the given kind.
class ClearCountingDevice : public RecordingTestDevice
{
public:
    explicit ClearCountingDevice(GfxRendererKind kind) : RecordingTestDevice(kind) {}
    void Clear(uint32_t flags, const ColorRGBAf&, float, uint32_t) override
    {
        ++deviceClears;
        lastFlags = flags;
    }
    void ImmediateEnd() override
    {
        ++quads;
        RecordingTestDevice::ImmediateEnd();
    }

    int deviceClears = 0;
    int quads = 0;
    uint32_t lastFlags = 0;
};

struct ClearCase
{
    GfxRendererKind kind;
    GfxRectInt viewport;
    int deviceClears;
    const char* what;
};

// The engine's init callbacks make the built-in resource table the clear shader is looked up in;
// it holds no loaded shader here.
class ClearActiveRenderTargetTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { RunInitCallbacks(); }
    static void TearDownTestSuite() { RunCleanupCallbacks(); }
};

// The back buffer is 64 x 32. Without the internal clear shader the quad path draws nothing, so a
// case that takes it shows neither a device clear nor a quad.
TEST_F(ClearActiveRenderTargetTest, OnlyMetalWithAPartialViewportLeavesTheDeviceClear)
{
    const ClearCase cases[] = {
        {kGfxRendererOpenGLES3x, {0, 0, 64, 32}, 1, "OpenGL ES, whole target"},
        {kGfxRendererOpenGLES3x, {1, 0, 63, 32}, 1, "OpenGL ES, part of the target"},
        {kGfxRendererMetal, {0, 0, 64, 32}, 1, "Metal, whole target"},
        {kGfxRendererMetal, {1, 0, 64, 32}, 0, "Metal, one pixel off"},
        {kGfxRendererMetal, {0, 0, 63, 32}, 0, "Metal, one pixel smaller"},
        {kGfxRendererMetal, {0, 0, 64, 31}, 0, "Metal, one row smaller"},
    };
    for (const ClearCase& c : cases)
    {
        auto* device = QUORL_NEW(ClearCountingDevice, kMemGfxDevice, c.kind);
        SetMainGfxDevice(device);
        RenderSurfaceRef* backBuffer = device->GetBackBufferColorSurface();
        backBuffer->width = 64;
        backBuffer->height = 32;
        device->SetViewport(c.viewport);
        ShaderPassContext context;
        ClearActiveRenderTarget(5, ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0, context);
        EXPECT_EQ(device->deviceClears, c.deviceClears) << c.what;
        EXPECT_EQ(device->quads, 0) << c.what;
        if (c.deviceClears != 0)
        {
            EXPECT_EQ(device->lastFlags, 5u) << c.what;
        }
        DestroyMainGfxDevice();
    }
}
}
