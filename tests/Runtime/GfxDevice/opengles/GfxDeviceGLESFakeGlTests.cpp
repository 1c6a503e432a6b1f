#include <gtest/gtest.h>

#include "Platform/GLES/GlesShellBridge.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/SparseTextureTable.h"
#include "TestSupport/ConsoleCapture.h"
#include "FakeGl.h"

namespace
{
constexpr int kScreenWidth = 64;
constexpr int kScreenHeight = 32;

int FakeMainContext(GlesRenderingApi, int* width, int* height)
{
    *width = kScreenWidth;
    *height = kScreenHeight;
    return 1;
}
void NoPresent(uint32_t, int, int) {}
bool NeverLost()
{
    return false;
}
void NoRelease() {}
const GlesShellBridge kFakeBridge{&FakeMainContext, &NoPresent, &NeverLost, &NoRelease};

// The OpenGL ES device on the recording GL; the calls of its start-up are forgotten.
class GfxDeviceGLESFakeGl : public testing::Test
{
protected:
    void SetUp() override
    {
        fake.integers[GL_MAJOR_VERSION] = 3;
        fake.integers[GL_MINOR_VERSION] = 2;
        fake.integers[GL_MAX_SAMPLES] = 4;
        fake.integers[GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS] = 2;
        fake.integers[GL_MAX_VERTEX_ATTRIBS] = 2;
        fake.integers[GL_MAX_COLOR_ATTACHMENTS] = 4;
        InstallGlesShellBridge(&kFakeBridge);
        ConsoleCapture quiet;
        device = QUORL_NEW(GfxDeviceGLES, kMemGfxDevice);
        ASSERT_TRUE(device->Init(kGlContextLevelES30));
        fake.calls.clear();
    }
    void TearDown() override
    {
        QUORL_DELETE(device, kMemGfxDevice);
        InstallGlesShellBridge(nullptr);
    }
    std::vector<int64_t> FrontFaces() const
    {
        std::vector<int64_t> modes;
        for (const FakeGl::Call& call : fake.CallsNamed("glFrontFace"))
            modes.push_back(call.args[0]);
        return modes;
    }
    size_t CountWithFirstArgument(const std::string& name, int64_t value) const
    {
        size_t count = 0;
        for (const FakeGl::Call& call : fake.CallsNamed(name))
            count += call.args.size() > 0 && call.args[0] == value ? 1 : 0;
        return count;
    }

    FakeGl fake;
    GfxDeviceGLES* device = nullptr;
};
} // namespace

TEST_F(GfxDeviceGLESFakeGl, WindingIsClockwiseWhenTheTwoFlagsAgree)
{
    device->SetUserBackfaceMode(true);
    device->SetInvertWinding(true);
    device->SetUserBackfaceMode(false);
    EXPECT_EQ(FrontFaces(), (std::vector<int64_t>{GL_CCW, GL_CW, GL_CCW}));
    fake.calls.clear();
    device->ResetCachedState();
    EXPECT_EQ(FrontFaces().back(), GL_CCW) << "the reset restores the winding from the stored flags";
}

TEST_F(GfxDeviceGLESFakeGl, TheScissorTestIsEnabledAndDisabledOnce)
{
    device->SetScissorRect(GfxRectInt{1, 2, 3, 4});
    device->SetScissorRect(GfxRectInt{2, 2, 3, 4});
    EXPECT_EQ(CountWithFirstArgument("glEnable", GL_SCISSOR_TEST), 1u);
    EXPECT_TRUE(device->IsScissorEnabled());
    device->DisableScissor();
    device->DisableScissor();
    EXPECT_EQ(CountWithFirstArgument("glDisable", GL_SCISSOR_TEST), 1u);
    EXPECT_FALSE(device->IsScissorEnabled());
}

TEST_F(GfxDeviceGLESFakeGl, AClearOfTheWholeTargetIssuesOneClear)
{
    device->BeginFrame();
    device->SetViewport(GfxRectInt{0, 0, kScreenWidth, kScreenHeight});
    device->Clear(kGfxClearAll, ColorRGBAf(1, 0, 0, 1), 1.0f, 0);
    EXPECT_EQ(fake.CountOf("glClear"), 1u);
}

TEST_F(GfxDeviceGLESFakeGl, AFrameThatClearsPartOfTheTargetFirstClearsTheDiscardedContents)
{
    device->BeginFrame();
    device->SetViewport(GfxRectInt{0, 0, 8, 8});
    device->Clear(kGfxClearColor, ColorRGBAf(1, 0, 0, 1), 1.0f, 0);
    EXPECT_EQ(fake.CountOf("glClear"), 2u);
}

TEST_F(GfxDeviceGLESFakeGl, SettingTheCurrentStateObjectsAgainReachesNoGl)
{
    BlendStateDescriptor additive;
    additive.dstColorFactor = 1;
    DepthStateDescriptor noWrite;
    noWrite.depthWrite = 0;
    StencilStateDescriptor stencilOn;
    stencilOn.enabled = 1;
    RasterStateDescriptor noCull;
    noCull.cullMode = kCullOff;
    const auto setAll = [&](int32_t reference) {
        device->SetBlendState(device->CreateBlendState(additive));
        device->SetDepthState(device->CreateDepthState(noWrite));
        device->SetStencilState(device->CreateStencilState(stencilOn), reference);
        device->SetRasterState(device->CreateRasterState(noCull));
    };
    setAll(3);
    EXPECT_FALSE(fake.calls.empty());
    fake.calls.clear();
    setAll(3);
    EXPECT_TRUE(fake.calls.empty()) << fake.calls.front().name;
    setAll(4);
    EXPECT_EQ(fake.CountOf("glStencilFuncSeparate"), 2u) << "a new reference reaches GL";
}

TEST_F(GfxDeviceGLESFakeGl, ForcingACullModeReappliesTheRasterState)
{
    device->SetRasterState(device->CreateRasterState(RasterStateDescriptor{}));
    fake.calls.clear();
    device->SetForceCullMode(kCullFront);
    EXPECT_EQ(CountWithFirstArgument("glCullFace", GL_FRONT), 1u);
}

// Shadow casters often share one raster state object with the draw before them: the global bias set
// between the two must still reach GL, and clearing it must switch the offset off again.
TEST_F(GfxDeviceGLESFakeGl, TheGlobalDepthBiasReachesGlWhileTheRasterStateStaysTheSame)
{
    RasterStateDescriptor noCull;
    noCull.cullMode = kCullOff;
    const DeviceRasterState* state = device->CreateRasterState(noCull);
    device->SetRasterState(state);
    fake.calls.clear();
    device->SetGlobalDepthBias(1.0f, 2.0f);
    device->SetRasterState(state);
    EXPECT_EQ(CountWithFirstArgument("glEnable", GL_POLYGON_OFFSET_FILL), 1u);
    const std::vector<FakeGl::Call> offsets = fake.CallsNamed("glPolygonOffset");
    ASSERT_EQ(offsets.size(), 1u);
    EXPECT_EQ(offsets[0].args, (std::vector<int64_t>{2, 1})) << "slope factor first, then units";
    device->SetGlobalDepthBias(0.0f, 0.0f);
    EXPECT_EQ(CountWithFirstArgument("glDisable", GL_POLYGON_OFFSET_FILL), 1u);
}

TEST_F(GfxDeviceGLESFakeGl, LogicalBlendOperationsBlendWithAddAndAreReportedOnce)
{
    ConsoleCapture console;
    BlendStateDescriptor logical;
    logical.srcColorFactor = 5;
    logical.colorBlendOp = 5;
    logical.alphaBlendOp = 7;
    device->SetBlendState(device->CreateBlendState(logical));
    logical.colorBlendOp = 9;
    device->CreateBlendState(logical);
    const std::vector<FakeGl::Call> equations = fake.CallsNamed("glBlendEquationSeparate");
    ASSERT_EQ(equations.size(), 1u);
    EXPECT_EQ(equations[0].args, (std::vector<int64_t>{GL_FUNC_ADD, GL_FUNC_ADD}));
    EXPECT_EQ(console.Texts().size(), 1u);
}

TEST_F(GfxDeviceGLESFakeGl, TheSameTargetAgainSwitchesOnlyWhenForced)
{
    RenderTargetSetup backBuffer;
    backBuffer.color[0] = device->GetBackBufferColorSurface();
    backBuffer.colorCount = 1;
    backBuffer.depth = device->GetBackBufferDepthSurface();
    device->SetRenderTargets(backBuffer);
    device->BeforeDrawCall();
    fake.calls.clear();
    device->SetRenderTargets(backBuffer);
    device->BeforeDrawCall();
    EXPECT_EQ(fake.CountOf("glViewport"), 0u);
    backBuffer.flags = kRenderTargetForceSwitch;
    device->SetRenderTargets(backBuffer);
    device->BeforeDrawCall();
    EXPECT_EQ(fake.CountOf("glViewport"), 1u);
}

TEST_F(GfxDeviceGLESFakeGl, ABlendBarrierIsIssuedOnlyWithoutCoherentAdvancedBlending)
{
    // The entry point comes with GL_KHR_blend_equation_advanced, which the fake does not list.
    device->GetGlApi().glBlendBarrier = [] { FakeGl::Current().Record("glBlendBarrier"); };
    DeviceCapabilities& caps = GetDeviceCapabilities();
    caps.hasBlendAdvanced = true;
    caps.hasBlendAdvancedCoherent = true;
    device->BlendBarrier();
    EXPECT_EQ(fake.CountOf("glBlendBarrier"), 0u);
    caps.hasBlendAdvancedCoherent = false;
    device->BlendBarrier();
    EXPECT_EQ(fake.CountOf("glBlendBarrier"), 1u);
}

TEST_F(GfxDeviceGLESFakeGl, WithoutSparseTexturesTheTileIsOneByOneAndNothingIsKept)
{
    const GpuTextureId id = device->CreateTextureId();
    const GfxRectInt tile = device->CreateSparseTexture(id, 64, 64, kTexFormatRGBA32, 1);
    EXPECT_EQ(tile.width, 1);
    EXPECT_EQ(tile.height, 1);
    EXPECT_EQ(FindSparseTexture(id), nullptr);
}

namespace
{
class GfxDeviceGLESSparseFakeGl : public GfxDeviceGLESFakeGl
{
protected:
    void SetUp() override
    {
        fake.extensions = {"GL_ARB_sparse_texture"};
        fake.internalFormatParameter = 16;
        GfxDeviceGLESFakeGl::SetUp();
    }
};
} // namespace

TEST_F(GfxDeviceGLESSparseFakeGl, DeletingASparseTextureForgetsItsEntry)
{
    const GpuTextureId id = device->CreateTextureId();
    EXPECT_EQ(device->CreateSparseTexture(id, 64, 64, kTexFormatRGBA32, 1).width, 16);
    ASSERT_NE(FindSparseTexture(id), nullptr);
    device->DeleteTexture(id);
    EXPECT_EQ(FindSparseTexture(id), nullptr);
}
