/*
 * Exercises camera rendering from the outside, through the script messages a camera sends and the
 * state it leaves on the main graphics device. Some tests draw a whole frame with RenderMainFrame,
 * while others call one step, such as SetupCameraRender, ClearCamera or RenderToCubemap, and read
 * the result at once. The device, its capabilities, the render buffer manager and the manager
 * table are global, so what one step writes there is what the next one reads.
 */
#include <gtest/gtest.h>

#include "CameraFixture.h"
#include "VisibilityRecorder.h"
#include "Runtime/Camera/Cameras/CameraRegistry.h"
#include "Runtime/Camera/Cameras/DeviceMatrixUtilities.h"
#include "Runtime/Camera/Settings/RenderSettings.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture/Cubemap.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Graphics/Texture/TempRenderTexturePool.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Player/Loop/PlayerLoop.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderPassContext.h"
#include "Runtime/GfxDevice/null/GfxDeviceNull.h"
#include "Runtime/RenderLoops/CameraRender.h"

namespace cameratest
{
namespace
{
using Messages = std::vector<std::string>;

// Reads the value the latest setup left on the main device, so call it right after the step under
// test. The lookup uses EXPECT_TRUE because the ASSERT macros only compile in functions that
// return void.
Vector4f BuiltinVector(const char* name)
{
    int32_t index = 0;
    EXPECT_TRUE(FindVectorParam(name, index)) << name;
    return GetMainGfxDevice().GetBuiltinState().vectors[index];
}

// Remembers the buffers and colour of the last clear.
class ClearRecordingDevice : public GfxDeviceNull
{
public:
    // Only records the call and does not forward it to the null device. The two unnamed arguments
    // are dropped, so tests can check buffers and colour but not those values.
    void Clear(uint32_t flags, const ColorRGBAf& color, float, uint32_t) override
    {
        ++clears;
        lastFlags = flags;
        lastColor = color;
    }

    // Tests set the count and flags back to zero before each clear they measure; otherwise a
    // camera that clears nothing would show the previous result.
    int clears = 0;
    uint32_t lastFlags = 0;
    ColorRGBAf lastColor;
};

// Applies one absolute tolerance to all four components, so it has to suit the largest of them,
// such as -3332.33 in _ZBufferParams.
void ExpectVectorNear(const Vector4f& expected, const Vector4f& actual, float tolerance)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(expected[i], actual[i], tolerance) << "component " << i;
}
}

// Cameras rendered by the frame, with a recorder of their script messages on their game objects.
class CameraRenderTest : public CameraTest
{
protected:
    // Attaches a new recorder to the camera's own game object, where it hears that camera's
    // messages. Call it before rendering, as messages sent earlier are not recorded.
    VisibilityRecorder& RecordMessagesOf(Camera& camera)
    {
        auto* recorder = static_cast<VisibilityRecorder*>(Object::Produce(VisibilityRecorder::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        camera.GetGameObject().AddComponentInternal(recorder);
        return *recorder;
    }

};

// Each camera has its own recorder, so a message sent twice or to the wrong camera shows up as a
// difference in one of the two lists.
TEST_F(CameraRenderTest, EveryRenderedCameraHearsPreCullPreRenderAndPostRenderOnceAFrame)
{
    Camera& first = MakeCamera(0.0f);
    Camera& second = MakeCamera(1.0f);
    VisibilityRecorder& firstMessages = RecordMessagesOf(first);
    VisibilityRecorder& secondMessages = RecordMessagesOf(second);
    RenderMainFrame(false);
    // Comparing the whole list checks the order, the count and the absence of other messages in
    // one step.
    const Messages once{"OnPreCull", "OnPreRender", "OnPostRender"};
    EXPECT_EQ(firstMessages.received, once);
    EXPECT_EQ(secondMessages.received, once);
    EXPECT_FALSE(first.IsRendering());
}

TEST_F(CameraRenderTest, ACameraDisabledInItsOwnPreCullIsNotRendered)
{
    Camera& camera = MakeCamera();
    VisibilityRecorder& messages = RecordMessagesOf(camera);
    // The callback runs inside RenderMainFrame while the message is being delivered. It holds the
    // camera by reference, which is valid because the frame ends before the test does.
    messages.onMessage = [&camera](const std::string& name) {
        if (name == "OnPreCull")
            camera.SetEnabled(false);
    };
    RenderMainFrame(false);
    // The list stops after the first message: a camera switched off during OnPreCull gets neither
    // OnPreRender nor OnPostRender in that frame.
    EXPECT_EQ(messages.received, Messages{"OnPreCull"});
}

TEST_F(CameraRenderTest, RenderingACameraFromItsOwnPreRenderWarnsAndTheOuterRenderCompletes)
{
    Camera& camera = MakeCamera();
    VisibilityRecorder& messages = RecordMessagesOf(camera);
    // The nested render starts while the outer one is still between OnPreRender and OnPostRender.
    // It has to be turned away with a warning, since a second full render could send OnPreRender
    // again and re-enter this callback.
    messages.onMessage = [&camera](const std::string& name) {
        if (name == "OnPreRender")
            camera.StandaloneRender(0, nullptr, "");
    };
    RenderMainFrame(false);
    EXPECT_TRUE(Logged("Attempting to render from a camera that is currently rendering. Create a copy of the camera "
                       "(Camera.CopyFrom) if you wish to do this."));
    // Must be an ASSERT, because calling back() on an empty vector is undefined.
    ASSERT_FALSE(messages.received.empty());
    EXPECT_EQ(messages.received.back(), "OnPostRender");
    // One OnPostRender means that the refused render sent none and the outer one still ran to its
    // end.
    EXPECT_EQ(std::count(messages.received.begin(), messages.received.end(), "OnPostRender"), 1);
}

TEST_F(CameraRenderTest, ZBufferAndProjectionParamsFollowThePlanesInForce)
{
    Camera& camera = MakeCamera();
    camera.SetNear(0.3f);
    camera.SetFar(1000.0f);
    SetupCameraRender(camera, GetGlobalShaderPassContext(), camera.GetRenderMatrices(), 0);
    // With near 0.3 and far 1000, far / near is 3333.33. The components are 1 - 3333.33 =
    // -3332.33, then 3333.33, then both divided by far: -3.33233 and 3.33333.
    ExpectVectorNear(Vector4f(-3332.33f, 3333.33f, -3.33233f, 3.33333f), BuiltinVector("_ZBufferParams"), 0.01f);
    // The last three components are near, far and 1 / far, here 1 / 1000 = 0.001.
    ExpectVectorNear(Vector4f(1.0f, 0.3f, 1000.0f, 0.001f), BuiltinVector("_ProjectionParams"), 1e-5f);

    // An explicit projection without off-diagonal terms gives its own planes.
    Matrix4x4f projection;
    projection.SetOrtho(-1.0f, 1.0f, -1.0f, 1.0f, 2.0f, 50.0f);
    camera.SetProjectionMatrix(projection);
    // Setup has to run again, since the shader parameters are written there and not by
    // SetProjectionMatrix. The planes now come from the matrix, 2 and 50 with 1 / 50 = 0.02,
    // although the camera was given 0.3 and 1000.
    SetupCameraRender(camera, GetGlobalShaderPassContext(), camera.GetRenderMatrices(), 0);
    ExpectVectorNear(Vector4f(1.0f, 2.0f, 50.0f, 0.02f), BuiltinVector("_ProjectionParams"), 1e-4f);
}

TEST_F(CameraRenderTest, AHalfViewportCameraSetsItsOwnHalfAndTheScreenParams)
{
    Camera& camera = MakeCamera();
    camera.SetNormalizedViewportRect(Rectf{0.5f, 0.0f, 0.5f, 1.0f});
    RenderMainFrame(false);
    // Setup is repeated after the frame so that the viewport and parameters read below are the
    // ones this call puts on the device.
    SetupCameraRender(camera, GetGlobalShaderPassContext(), camera.GetRenderMatrices(), Camera::kRenderFlagFromRegistry);
    const GfxRectInt viewport = GetMainGfxDevice().GetViewport();
    EXPECT_EQ(viewport.x, kScreenWidth / 2);
    EXPECT_EQ(viewport.width, kScreenWidth / 2);
    EXPECT_EQ(viewport.height, kScreenHeight);
    const float w = kScreenWidth / 2, h = kScreenHeight;
    // The last two components are one plus the size of a pixel. If the screen is 1024 by 768, w is
    // 512 and the third component is 1 + 1 / 512, about 1.00195.
    ExpectVectorNear(Vector4f(w, h, 1.0f + 1.0f / w, 1.0f + 1.0f / h), BuiltinVector("_ScreenParams"), 1e-5f);
}

TEST_F(CameraRenderTest, CubeRendersRefuseTargetsThatDoNotQualify)
{
    Camera& camera = MakeCamera();
    auto* cube = static_cast<Cubemap*>(Object::Produce(Cubemap::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    auto* flat = static_cast<RenderTexture*>(Object::Produce(RenderTexture::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    ASSERT_TRUE(cube->InitTexture(8, 8, kTexFormatRGBA32, 0));
    // The mask 63 is binary 111111, one bit for each of the six faces, so the refusal is due to
    // the RGBA32 format and not to an empty request.
    EXPECT_FALSE(camera.RenderToCubemap(cube, 63, nullptr, nullptr));
    EXPECT_TRUE(Logged("Unsupported cubemap format - needs to be ARGB32 or RGB24"));
    // The format is still the refused one, yet the message is now about readability, so that
    // complaint takes precedence over the format.
    cube->SetIsReadable(false);
    EXPECT_FALSE(camera.RenderToCubemap(cube, 63, nullptr, nullptr));
    EXPECT_TRUE(Logged("Unable to render to cubemap, make sure it's marked as'Readable'"));
    // This render texture was never set up as a cube, which is enough for it to be refused.
    EXPECT_FALSE(camera.RenderToCubemap(flat, 63, nullptr, nullptr));
    EXPECT_TRUE(Logged("Render texture must be a cubemap"));
    EXPECT_FALSE(camera.RenderToCubemap(nullptr, 63, nullptr, nullptr));
    EXPECT_TRUE(Logged("A valid Cubemap texture or render texture must be provided"));
    Object::DestroyAndFree(flat);
    Object::DestroyAndFree(cube);
}

TEST_F(CameraRenderTest, AnEmptyFaceMaskStillTakesAndReturnsTheFaceTexture)
{
    DeviceCapabilities& caps = GetDeviceCapabilities();
    // The capability is switched on for this test and the earlier value is put back at the end,
    // because the capabilities object is shared with other tests.
    const bool renderToTexture = caps.hasRenderToTexture;
    caps.hasRenderToTexture = true;
    Camera& camera = MakeCamera();
    auto* cube = static_cast<Cubemap*>(Object::Produce(Cubemap::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    ASSERT_TRUE(cube->InitTexture(8, 8, kTexFormatARGB32, 0));
    const float fieldOfView = camera.GetFieldOfView();
    // A mask of 0 selects no face, but the call still counts as a success.
    EXPECT_TRUE(camera.RenderToCubemap(cube, 0, nullptr, nullptr));
    // A count of zero after the call shows that no temporary texture is still held, even though no
    // face was drawn.
    EXPECT_EQ(GetRenderBufferManager().GetTakenCount(), 0u);
    // The capture works on the caller's own camera, so its field of view and target have to read
    // the same afterwards as before.
    EXPECT_EQ(camera.GetFieldOfView(), fieldOfView);
    EXPECT_EQ(camera.GetTargetTexture(), nullptr);
    Object::DestroyAndFree(cube);
    GetRenderBufferManager().Cleanup();
    caps.hasRenderToTexture = renderToTexture;
}

TEST_F(CameraRenderTest, DeviceMatricesComeBackAfterAScopeThatLoadedThePixelMatrix)
{
    GfxDevice& device = GetMainGfxDevice();
    Matrix4x4f view;
    view.SetTranslate(Vector3f(1.0f, 2.0f, 3.0f));
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.0f, 0.3f, 100.0f);
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(view);
    {
        // The inner block ends the scope object's life before the checks below it; its destructor
        // is what puts the matrices back.
        ScopedDeviceMatrices scope(device);
        LoadPixelMatrix(Rectf{0.0f, 0.0f, 200.0f, 100.0f}, device, true, false);
        const Matrix4x4f& pixels = device.GetProjectionMatrix();
        // Pixel (200, 100) lands on the top right corner of clip space.
        EXPECT_NEAR(pixels.Get(0, 0) * 200.0f + pixels.Get(0, 3), 1.0f, 1e-6f);
        // For y, an offset of -1 goes with a scale of 2 / 100 = 0.02, so 100 * 0.02 - 1 = 1.
        EXPECT_NEAR(pixels.Get(1, 1) * 100.0f + pixels.Get(1, 3), 1.0f, 1e-6f);
        // Loading the pixel matrix replaces the view as well as the projection, so the scope has
        // to restore both.
        EXPECT_TRUE(CompareApproximately(device.GetViewMatrix(), Matrix4x4f::Identity(), 0.0f));
    }
    // The tolerance is zero because the matrices must come back exactly, with no rounding from a
    // recomputation.
    EXPECT_TRUE(CompareApproximately(device.GetProjectionMatrix(), projection, 0.0f));
    EXPECT_TRUE(CompareApproximately(device.GetViewMatrix(), view, 0.0f));
}

TEST_F(CameraRenderTest, ClearFlagsChooseTheBuffersAndSkyboxClearsUseTheBackgroundOnlyWithoutASkybox)
{
    // The recording device is installed before the camera is made, so every clear in this test
    // reaches it.
    auto* device = QUORL_NEW(ClearRecordingDevice, kMemGfxDevice);
    DestroyMainGfxDevice();
    SetMainGfxDevice(device);
    SetScreenSize(kScreenWidth, kScreenHeight);
    Camera& camera = MakeCamera();
    camera.SetBackgroundColor(ColorRGBAf(0.5f, 0.25f, 1.0f, 0.5f));
    // Covers each clear mode, plus a colour-only request, which reduces the solid colour clear to
    // the colour buffer alone. No skybox is set yet, and the skybox mode still clears everything.
    const struct
    {
        uint32_t clearFlags;
        bool colorOnly;
        int clears;
        uint32_t buffers;
    } cases[] = {
        {Camera::kClearSkybox, false, 1, kGfxClearAll},       {Camera::kClearSolidColor, false, 1, kGfxClearAll},
        {Camera::kClearDepthOnly, false, 1, kGfxClearDepth | kGfxClearStencil}, {Camera::kClearNothing, false, 0, 0},
        {Camera::kClearSolidColor, true, 1, kGfxClearColor},
    };
    for (const auto& c : cases)
    {
        // Needed for the kClearNothing row: it expects 0 clears and 0 flags, and would otherwise
        // read what the depth-only row before it left.
        device->clears = 0;
        device->lastFlags = 0;
        camera.SetClearFlags(c.clearFlags);
        ClearCamera(camera, c.colorOnly);
        EXPECT_EQ(device->clears, c.clears) << c.clearFlags;
        EXPECT_EQ(device->lastFlags, c.buffers) << c.clearFlags;
    }
    // The last row of the table left the solid colour mode set, so the skybox mode is chosen again
    // before its colour is checked.
    camera.SetClearFlags(Camera::kClearSkybox);
    ClearCamera(camera, false);
    EXPECT_EQ(device->lastColor.r, 0.5f);
    EXPECT_EQ(device->lastColor.b, 1.0f);
    EXPECT_EQ(device->lastColor.a, 0.5f);

    // With a skybox material the sky covers the colour: cleared to transparent black.
    auto* settings = static_cast<RenderSettings*>(Object::Produce(RenderSettings::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    settings->Reset();
    auto* sky = static_cast<Material*>(Object::Produce(Material::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    // Set after Reset, so that the defaults cannot overwrite it. The settings refer to the
    // material by instance ID.
    settings->SetSkyboxMaterial(PPtr<Material>(sky->GetInstanceID()));
    // ClearCamera is not handed the settings; filling this slot is what makes the skybox visible
    // to it.
    GetManagerTable().Set(RenderSettings::kManagerTableSlot, settings);
    ClearCamera(camera, false);
    EXPECT_EQ(device->lastFlags, kGfxClearAll);
    EXPECT_EQ(device->lastColor.r, 0.0f);
    EXPECT_EQ(device->lastColor.b, 0.0f);
    EXPECT_EQ(device->lastColor.a, 0.0f);
    // The slot is emptied before the settings are destroyed, so the table does not keep a pointer
    // to a freed object.
    GetManagerTable().Set(RenderSettings::kManagerTableSlot, nullptr);
    Object::DestroyAndFree(sky);
    Object::DestroyAndFree(settings);
}
}
