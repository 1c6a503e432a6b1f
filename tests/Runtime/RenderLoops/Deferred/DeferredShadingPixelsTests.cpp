#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Camera/Cameras/ScreenSize.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/DeviceStateObjects.h"
#include "Runtime/GfxDevice/GfxDeviceCreation.h"
#include "Runtime/GfxDevice/GfxDeviceHostFacts.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCallbacks.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Mono/ScriptImageRegistry.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/Time/MonotonicClock.h"
#include "Runtime/Objects/PlayerLoopCallbacks.h"
#include "ScriptingAPI/QuorlEngineImage.h"
#include "TestSupport/ScriptWorldBundle.h"
#include "TestSupport/TemporaryHome.h"
#include "tests/Runtime/RenderLoops/Fixtures/PassShaders.h"
#include "Runtime/RenderLoops/DeferredLightStencil.h"
#include "tests/Runtime/RenderLoops/RenderLoopScenes.h"

// No graphics device of this system offers deferred shading, so the camera would fall back to
// forward rendering: this player, started in the test's process, is told the device does.
namespace deferredshadingpixels
{
using namespace renderloopscenes;

constexpr int kDeferredShading = 3;
constexpr int kShaderPathID = 749;
constexpr int kReflectionsShaderPathID = 748;
// The camera at z = -5 sees half a height of 5 tan 30 degrees at z = 0.
const float kHalfHeightAtQuads = 5.0f * std::tan(30.0f * 3.14159265f / 180.0f);

Frame s_Frame;

void CaptureFrame(int displayIndex)
{
    const ScreenSize screen = GetScreenSize();
    if (displayIndex != 0 || screen.width <= 0)
        return;
    std::vector<unsigned char> rgba(size_t(screen.width) * screen.height * 4);
    RenderTexture::SetActive(nullptr);
    if (!GetMainGfxDevice().CaptureScreenshot(0, 0, screen.width, screen.height, rgba.data()))
        return;
    s_Frame.width = screen.width;
    s_Frame.height = screen.height;
    s_Frame.pixels.clear();
    // Rows top to bottom, as Frame reads them; the device reads the bottom row first.
    for (int row = screen.height - 1; row >= 0; --row)
        for (int column = 0; column < screen.width; ++column)
            for (int channel = 0; channel < 3; ++channel)
                s_Frame.pixels.push_back(rgba[(size_t(row) * screen.width + column) * 4 + channel]);
}

void OfferDeferredShading()
{
    GetDeviceCapabilities().hasDeferredShading = true;
}

void IgnoreStop() {}

// Which built-in shader settings the bundle names.
enum class Materials
{
    kNone,
    kShading,
    kShadingAndReflections,
};

// A shader of the fixtures in the default resources, named by the graphics settings' record.
void AddBuiltinShader(scriptworld::BundleFiles& files, const char* setting, int pathID, const char* fixture)
{
    const std::string shader = std::string(QUORL_TEST_SOURCE_DIR) + "/tests/Runtime/RenderLoops/Fixtures/" + fixture;
    for (auto& [name, json] : files)
    {
        if (name == "globalgamemanagers")
        {
            const std::string flare = R"("m_LensFlare": )";
            json.insert(json.find(flare), "\"" + std::string(setting) + R"(": {"m_Mode": 1, "m_Shader": {"m_FileID": 1, "m_PathID": )" +
                                              std::to_string(pathID) + "}}, ");
        }
        if (name == "quorl default resources")
        {
            const std::string objects = R"("objects": [)";
            json.insert(json.find(objects) + objects.size(), R"({"pathID": )" + std::to_string(pathID) + R"(, "class": "Shader", "fields": {"m_Name": ")" +
                                                                 fixture + R"(", "m_Script": {"file": ")" + shader + R"("}}}, )");
        }
    }
}

scriptworld::BundleFiles DeferredBundle(const std::string& level0, Materials materials)
{
    scriptworld::BundleFiles files = scriptworld::DemoBundleWith(R"(["QuorlEngine.dll"])", level0);
    if (materials != Materials::kNone)
        AddBuiltinShader(files, "m_Deferred", kShaderPathID, "DeferredShading.shader");
    if (materials == Materials::kShadingAndReflections)
        AddBuiltinShader(files, "m_DeferredReflections", kReflectionsShaderPathID, "DeferredReflections.shader");
    return files;
}

class DeferredShadingPixelsTest : public ::testing::Test
{
protected:
    void RenderOneFrame(const std::string& level0, Materials materials = Materials::kShading)
    {
        RenderOneFrameOf(DeferredBundle(level0, materials));
    }

    void RenderOneFrameOf(const scriptworld::BundleFiles& files, int renderingApi = kShellRenderingAPIGLES3)
    {
        const auto bundle = scriptworld::WriteBundle("DeferredShadingBundle", files);
        m_Home = std::make_unique<TemporaryHome>();
        AddScriptImageRegistration(&RegisterQuorlEngineImage);
        SetMonotonicClockSource(&scriptworld::InjectedClock);
        GraphicsCallbacks::Get().capabilitiesReady.Register(&OfferDeferredShading);
        GetPlayerLoopCallbacks().DisplayRenderedHook = &CaptureFrame;
        scriptworld::StartPlayerInProcess(bundle, "Runtime_RenderLoops_Deferred_tests", &IgnoreStop, renderingApi);
        scriptworld::StepPlayerFrames(1, 1.0 / 30.0);
        m_Started = true;
    }

    void TearDown() override
    {
        if (m_Started)
            scriptworld::StopPlayerInProcess();
    }

    std::unique_ptr<TemporaryHome> m_Home;
    bool m_Started = false;
};

// How many render textures of each name exist: the pool keeps the targets of the frame.
std::map<std::string, int> RenderTextureNames()
{
    std::vector<Object*> textures;
    Object::FindAllObjectsOfClass(RenderTexture::kClassID, textures, false);
    std::map<std::string, int> names;
    for (const Object* texture : textures)
        ++names[texture->GetName()];
    return names;
}

// The pixel showing the world point (x, y, 0) of the scene.
Rgb At(float x, float y)
{
    const float aspect = float(s_Frame.width) / float(s_Frame.height);
    const int column = int(s_Frame.width * 0.5f * (1.0f + x / (kHalfHeightAtQuads * aspect)));
    const int row = int(s_Frame.height * 0.5f * (1.0f + y / kHalfHeightAtQuads));
    return s_Frame.At(column, row);
}

TEST_F(DeferredShadingPixelsTest, TheGBufferIsLitPerLayerAndTheForwardOnlyObjectIsDrawnByTheFallBack)
{
    RenderOneFrame(DeferredLightsScene(kDeferredShading, "DeferredColour.shader", true));
    ASSERT_GT(s_Frame.width, 0);
    ExpectNearRgb(At(-1.2f, 0.0f), {128, 128, 255}, "layer 0: both lights");
    ExpectNearRgb(At(1.2f, 0.0f), {128, 255, 255}, "layer 8: only the light of every layer");
    ExpectNearRgb(At(0.0f, 2.0f), {255, 0, 0}, "the forward-only object, drawn by the forward loop");
    EXPECT_EQ(At(0.0f, -2.5f), (Rgb{0, 0, 0})) << "the background";
    const std::map<std::string, int> names = RenderTextureNames();
    EXPECT_EQ(names.count("Deferred GBuffer") != 0 ? names.at("Deferred GBuffer") : 0, 4) << "an LDR camera's four G-buffer targets";
    EXPECT_EQ(names.count("Deferred Depth") != 0 ? names.at("Deferred Depth") : 0, 1) << "the depth copy OpenGL ES 3 needs";
}

// On an OpenGL ES 2 device (Mesa gives one when asked for it) there is no depth copy, so the light
// prepass draws the base passes a second time into "Deferred BasePassDepth", the lights test
// against that depth, and the sums are those of OpenGL ES 3.
TEST_F(DeferredShadingPixelsTest, OnAnOpenGLES2DeviceThePrePassDrawsTheBasePassesAgainIntoTheirOwnDepth)
{
    constexpr int kDeferredLighting = 2;
    RenderOneFrameOf(DeferredBundle(DeferredLightsScene(kDeferredLighting, "PrePassColour.shader", true), Materials::kNone),
                     kShellRenderingAPIGLES2);
    ASSERT_GT(s_Frame.width, 0);
    EXPECT_EQ(GetMainGfxDevice().GetRenderer(), kGfxRendererOpenGLES20);
    ExpectNearRgb(At(-1.2f, 0.0f), PrePassLitLayerQuad(-1.2f, 0.0f, true), "layer 0: both lights");
    ExpectNearRgb(At(1.2f, 0.0f), PrePassLitLayerQuad(1.2f, 0.0f, false), "layer 8: only the light of every layer");
    ExpectNearRgb(At(0.0f, 2.0f), {255, 0, 0}, "the forward-only object, drawn by the forward loop");
    EXPECT_EQ(At(0.0f, -2.5f), (Rgb{0, 0, 0})) << "the background";
    const std::map<std::string, int> names = RenderTextureNames();
    EXPECT_EQ(names.count("Deferred BasePassDepth") != 0 ? names.at("Deferred BasePassDepth") : 0, 1);
    EXPECT_EQ(names.count("Deferred Depth"), 0u) << "OpenGL ES 2 cannot copy depth";
}

// An HDR camera's own target is the lighting target: three G-buffer targets come from the pool,
// the lights sum there as for an LDR camera, and no final copy is needed.
TEST_F(DeferredShadingPixelsTest, AnHdrCameraLightsIntoItsOwnTargetWithThreePooledGBufferTargets)
{
    std::string scene = DeferredLightsScene(kDeferredShading, "DeferredColour.shader", true);
    const std::string path = R"("m_RenderingPath": )";
    scene.insert(scene.find(path), R"("m_HDR": true, )");
    RenderOneFrame(scene);
    ASSERT_GT(s_Frame.width, 0);
    ExpectNearRgb(At(-1.2f, 0.0f), {128, 128, 255}, "layer 0: both lights");
    ExpectNearRgb(At(1.2f, 0.0f), {128, 255, 255}, "layer 8: only the light of every layer");
    ExpectNearRgb(At(0.0f, 2.0f), {255, 0, 0}, "the forward-only object, drawn by the forward loop");
    const std::map<std::string, int> names = RenderTextureNames();
    EXPECT_EQ(names.count("Deferred GBuffer") != 0 ? names.at("Deferred GBuffer") : 0, 3) << "target 3 is the camera's own";
}

TEST_F(DeferredShadingPixelsTest, WithoutTheDeferredShadingMaterialNothingOpaqueIsDrawn)
{
    RenderOneFrame(DeferredLightsScene(kDeferredShading, "DeferredColour.shader", true), Materials::kNone);
    ASSERT_GT(s_Frame.width, 0);
    for (const auto& [x, y] : {std::pair{-1.2f, 0.0f}, {1.2f, 0.0f}, {0.0f, 2.0f}})
        EXPECT_EQ(At(x, y), (Rgb{0, 0, 0})) << "neither the G-buffer nor the forward fall-back draws: " << x << ", " << y;
}

TEST_F(DeferredShadingPixelsTest, TheDefaultReflectionIsCompositedIntoTheLightingTargetBeforeTheLights)
{
    RenderOneFrame(DeferredLightsScene(kDeferredShading, "DeferredColour.shader", true), Materials::kShadingAndReflections);
    ASSERT_GT(s_Frame.width, 0);
    // Without probes only the default quad fills the buffer; an LDR camera multiplies it in.
    ExpectNearRgb(At(-1.2f, 0.0f), {64, 128, 255}, "layer 0: the reflection, then both lights");
    ExpectNearRgb(At(1.2f, 0.0f), {64, 255, 255}, "layer 8: the reflection, then one light");
    EXPECT_EQ(At(0.0f, -2.5f), (Rgb{0, 0, 0})) << "the background";
}
TEST_F(DeferredShadingPixelsTest, AShadowedDirectionalLightLightsThePlaneOnlyOutsideTheCastersShadow)
{
    // The deferred test shader with a caster pass: the light's map sees the caster, and the light
    // pass multiplies the lighting by the collected screen-space mask.
    const std::string shaderPath = scriptworld::WriteSharedContentFile(
        "Deferred Shadowed.shader", WithDemoShadowCasterPass(ReadSourceFile("tests/Runtime/RenderLoops/Fixtures/DeferredColour.shader")));
    RenderOneFrame(CasterOnPlane(ShaderObject(11, "Deferred Shadowed", shaderPath), kDeferredShading,
                                 ShadowedLight(60, kLightTurned35DegreesAboutY)));
    ASSERT_GT(s_Frame.width, 0);
    ExpectNearRgb(At(0.1f, 0.0f), {0, 0, 0}, "the plane in the caster's shadow");
    ExpectNearRgb(At(1.2f, 0.0f), {255, 255, 255}, "the plane beside the shadow");
    ExpectNearRgb(At(0.1f, 1.2f), {255, 255, 255}, "the plane above the shadow");
}

// The deferred test shader with a caster pass on the plane and caster under a shadowed light of
// the type: the light pass finds each pixel's world position from the camera depth and looks it up
// in the spot light's map or the point light's cube.
class DeferredLocalLightShadowTest : public DeferredShadingPixelsTest
{
protected:
    void ExpectShadowWhereTheCasterBlocksTheLight(int lightType)
    {
        const std::string shaderPath = scriptworld::WriteSharedContentFile(
            "Deferred Shadowed.shader", WithDemoShadowCasterPass(ReadSourceFile("tests/Runtime/RenderLoops/Fixtures/DeferredColour.shader")));
        RenderOneFrame(LocalLightOverCasterAndPlane(ShaderObject(11, "Deferred Shadowed", shaderPath), kDeferredShading, lightType));
        ASSERT_GT(s_Frame.width, 0);
        const Rgb lit = At(1.2f, 0.0f);
        EXPECT_GT(lit[0], 100) << "the plane right of the shadow";
        EXPECT_EQ(At(-1.5f, 0.0f), lit) << "the plane left of the shadow";
        EXPECT_EQ(At(-1.1f, 0.95f), lit) << "the plane above the shadow";
        ExpectNearRgb(At(-1.1f, 0.0f), {0, 0, 0}, "the plane in the caster's shadow");
    }
};

TEST_F(DeferredLocalLightShadowTest, ASpotLightLightsThePlaneOnlyOutsideTheCastersShadow)
{
    ExpectShadowWhereTheCasterBlocksTheLight(0);
}

TEST_F(DeferredLocalLightShadowTest, APointLightLightsThePlaneOnlyOutsideTheCastersShadow)
{
    ExpectShadowWhereTheCasterBlocksTheLight(2);
}

// The deferred test shader with a forward base pass of plain green, under one directional main
// light of colour (0.5, 1, 1) of the lightmapping mode: 1 baked and still lit in real time, 4
// realtime only. The left quad is lightmapped.
class DeferredMixedLightTest : public DeferredShadingPixelsTest
{
protected:
    void RenderUnderDirectionalLight(int lightmapping)
    {
        const std::string program = passshaders::ColourPassProgram({"vec4(0.0, 1.0, 0.0, 1.0)", "", "", ""});
        const std::string forwardPass = " Pass {\n  Tags { \"LightMode\" = \"ForwardBase\" }\n  Program \"vp\" { SubProgram \"gles3 \" { Bind \"vertex\" Vertex \"" +
                                        program + "\" } }\n  Program \"fp\" { SubProgram \"gles3 \" { \"" + program + "\" } }\n }\n";
        std::string shader = ReadSourceFile("tests/Runtime/RenderLoops/Fixtures/DeferredColour.shader");
        shader.insert(shader.rfind("}\nFallback"), forwardPass);
        const std::string shaderPath = scriptworld::WriteSharedContentFile("Deferred And Forward.shader", shader);

        std::string scene = DeferredLightsScene(kDeferredShading, "DeferredColour.shader", false);
        const std::string fixture = std::string(QUORL_TEST_SOURCE_DIR) + "/tests/Runtime/RenderLoops/Fixtures/DeferredColour.shader";
        scene.replace(scene.find(fixture), fixture.size(), shaderPath);
        const std::string leftRenderer = R"("pathID": 23, "class": "MeshRenderer", "fields": {)";
        scene.insert(scene.find(leftRenderer) + leftRenderer.size(), R"("m_LightmapIndex": 0, )");
        scene.insert(scene.rfind("]}"), R"(, {"pathID": 60, "class": "GameObject", "fields": {"m_Name": "Sun", "m_IsActive": true,
            "m_Component": [{"first": 4, "second": )" + Reference(61) + R"(}, {"first": 108, "second": )" + Reference(62) + R"(}]}},
            {"pathID": 61, "class": "Transform", "fields": {"m_GameObject": )" + Reference(60) + R"(, "m_Children": [], "m_Father": )" +
                                             Reference(0) + R"(}},
            {"pathID": 62, "class": "Light", "fields": {"m_GameObject": )" + Reference(60) +
                                             R"(, "m_Enabled": 1, "m_Type": 1, "m_Color": {"r": 0.5, "g": 1, "b": 1, "a": 1}, "m_Intensity": 1,
             "m_BakedIndex": )" + std::string(lightmapping == 1 ? "0" : "-1") + R"(, "m_Lightmapping": )" + std::to_string(lightmapping) + "}}");
        RenderOneFrame(scene);
        ASSERT_GT(s_Frame.width, 0);
    }
};

TEST_F(DeferredMixedLightTest, UnderAMixedMainLightTheLightmappedObjectIsDrawnForward)
{
    RenderUnderDirectionalLight(1);
    ExpectNearRgb(At(-1.2f, 0.0f), {0, 255, 0}, "the lightmapped quad, by its forward pass");
    ExpectNearRgb(At(1.2f, 0.0f), {128, 255, 255}, "the other quad, in the G-buffer and lit");
}

TEST_F(DeferredMixedLightTest, UnderARealtimeMainLightTheLightmappedObjectStaysInTheGBufferAndIsLit)
{
    RenderUnderDirectionalLight(4);
    ExpectNearRgb(At(-1.2f, 0.0f), {128, 255, 255}, "the lightmapped quad, in the G-buffer and lit");
    ExpectNearRgb(At(1.2f, 0.0f), {128, 255, 255}, "the other quad");
}

// The render states each draw of the frame was made under.
struct RecordedDraw
{
    CullMode cull;
    uint8_t depthCompare;
    uint32_t colorWriteMask;
    uint8_t stencilReadMask;
};
std::vector<RecordedDraw> s_Draws;

// The OpenGL ES device, noting the states it is given and the states of every draw.
class StateRecordingDeviceGLES : public GfxDeviceGLES
{
public:
    void SetBlendState(const DeviceBlendState* state) override
    {
        if (state != nullptr)
            m_Blend = state->descriptor;
        GfxDeviceGLES::SetBlendState(state);
    }
    void SetRasterState(const DeviceRasterState* state) override
    {
        if (state != nullptr)
            m_Raster = state->descriptor;
        GfxDeviceGLES::SetRasterState(state);
    }
    void SetDepthState(const DeviceDepthState* state) override
    {
        if (state != nullptr)
            m_Depth = state->descriptor;
        GfxDeviceGLES::SetDepthState(state);
    }
    void SetStencilState(const DeviceStencilState* state, int32_t reference) override
    {
        if (state != nullptr)
            m_Stencil = state->descriptor;
        GfxDeviceGLES::SetStencilState(state, reference);
    }
    void DrawBuffers(GfxBuffer* indexBuffer, const VertexStreamSource* streams, int32_t streamCount, const DrawBuffersRange* ranges,
                     int32_t rangeCount, VertexDeclaration* declaration, uint32_t channelMask) override
    {
        s_Draws.push_back({m_Raster.cullMode, m_Depth.compareFunction, m_Blend.colorWriteMask,
                           m_Stencil.enabled != 0 ? m_Stencil.readMask : uint8_t(0)});
        GfxDeviceGLES::DrawBuffers(indexBuffer, streams, streamCount, ranges, rangeCount, declaration, channelMask);
    }

private:
    BlendStateDescriptor m_Blend;
    RasterStateDescriptor m_Raster;
    DepthStateDescriptor m_Depth;
    StencilStateDescriptor m_Stencil;
};

GfxDevice* CreateStateRecordingDevice(GfxRendererKind kind, uint32_t)
{
    auto* device = QUORL_NEW(StateRecordingDeviceGLES, kMemGfxDevice);
    if (device->Init(ContextLevelForRenderer(kind, GetGfxDeviceHostFacts().GetSelectedRenderingApi())))
        return device;
    QUORL_DELETE(device, kMemGfxDevice);
    return nullptr;
}

class DeferredLightStatesTest : public DeferredShadingPixelsTest
{
protected:
    void SetUp() override { SetGfxDeviceFactory(&CreateStateRecordingDevice); }
    void TearDown() override
    {
        DeferredShadingPixelsTest::TearDown();
        SetGfxDeviceFactory(nullptr);
    }
};

// The light of range 10 holds the camera: its volume is drawn once, from inside (front faces
// culled, depth Greater) and without a marking pass (its stencil test leaves the inside bit out).
// The other light, shrunk to range 2 so that the cube bounding its volume stays clear of the near
// plane, is marked first (no colour, no culling) and then drawn from outside, testing the inside
// bit.
TEST_F(DeferredLightStatesTest, ALightHoldingTheCameraIsDrawnFromInsideWithoutMarking)
{
    constexpr uint8_t kDepthLessEqual = 4;
    constexpr uint8_t kDepthGreater = 5;
    std::string scene = DeferredLightsScene(kDeferredShading, "DeferredColour.shader", true);
    const std::string range3 = R"("m_Range": 3.000000)";
    ASSERT_NE(scene.find(range3), std::string::npos);
    scene.replace(scene.find(range3), range3.size(), R"("m_Range": 2.000000)");
    RenderOneFrame(scene);
    ASSERT_GT(s_Frame.width, 0);
    ExpectNearRgb(At(-1.2f, 0.0f), {128, 128, 255}, "layer 0: both lights");
    int fromInside = 0, marks = 0;
    for (size_t i = 0; i < s_Draws.size(); ++i)
    {
        const RecordedDraw& draw = s_Draws[i];
        if (draw.depthCompare == kDepthGreater)
        {
            ++fromInside;
            EXPECT_EQ(draw.cull, kCullFront);
            EXPECT_EQ(draw.stencilReadMask & kStencilInsideLightVolume, 0) << "no marking pass before it";
        }
        if (draw.colorWriteMask == 0 && draw.cull == kCullOff && draw.stencilReadMask != 0)
        {
            ++marks;
            ASSERT_LT(i + 1, s_Draws.size());
            const RecordedDraw& lit = s_Draws[i + 1];
            EXPECT_EQ(lit.cull, kCullBack);
            EXPECT_EQ(lit.depthCompare, kDepthLessEqual);
            EXPECT_NE(lit.stencilReadMask & kStencilInsideLightVolume, 0) << "the light pass after the mark tests its bit";
        }
    }
    EXPECT_EQ(fromInside, 1);
    EXPECT_EQ(marks, 1);
}
}
