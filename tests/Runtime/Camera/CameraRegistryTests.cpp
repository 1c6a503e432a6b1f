/*
 * Exercises the camera registry: the order cameras render in, the on-screen and offscreen lists,
 * the current camera, and what happens when a target texture goes away. The cameras enter the
 * registry through MakeCamera, and most checks compare the whole list, so a lost or doubled camera
 * shows up too. The later tests go through the device, covering the projection flip, the resolving
 * of anti-aliased textures and a full frame. Those that change the global device capabilities save
 * them first and put them back at the end.
 */
#include <gtest/gtest.h>

#include "CameraFixture.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Player/Loop/PlayerLoop.h"

using cameratest::CameraTest;

namespace
{
std::vector<Camera*> RenderOrder()
{
    return GetCameraRegistry().GetAllCameras();
}
}

TEST_F(CameraTest, CamerasAreOrderedByDepthAndEqualDepthGoesBehind)
{
    Camera& first = MakeCamera(0.0f);
    Camera& back = MakeCamera(-1.0f);
    Camera& second = MakeCamera(0.0f);
    EXPECT_EQ(RenderOrder(), (std::vector<Camera*>{&back, &first, &second}));
    // Back now ties with the other two at depth 0. A camera that changes depth is placed behind
    // its equals, so it moves from first to last.
    back.SetDepth(0.0f);
    EXPECT_EQ(RenderOrder(), (std::vector<Camera*>{&first, &second, &back}));
}

TEST_F(CameraTest, ATargetTextureMovesACameraToTheOffscreenList)
{
    Camera& onscreen = MakeCamera(5.0f);
    Camera& moved = MakeCamera(0.0f);
    RenderTexture& texture = cameratest::Produce<RenderTexture>();
    // The depths are 5 and 0, so by depth alone the moved camera would come first. It is listed
    // last because offscreen cameras follow the on-screen ones.
    moved.SetTargetTexture(&texture);
    EXPECT_EQ(RenderOrder(), (std::vector<Camera*>{&onscreen, &moved})) << "on-screen cameras are listed first";
    moved.SetTargetTexture(&texture);
    EXPECT_EQ(GetCameraRegistry().GetCameraCount(), 2) << "the same texture again changes nothing";
    // Destroying the texture releases it, which clears the camera's target and returns the camera
    // to the on-screen list. There depth counts again, and 0 goes before 5.
    Object::DestroyAndFree(&texture);
    EXPECT_TRUE(Logged("Releasing render texture that is set as Camera.targetTexture!"));
    EXPECT_EQ(moved.GetTargetTexture(), nullptr);
    EXPECT_EQ(RenderOrder(), (std::vector<Camera*>{&moved, &onscreen})) << "back on screen by its depth";
}

TEST_F(CameraTest, RemovingTheCurrentCameraMakesTheFirstOnscreenOneCurrent)
{
    Camera& first = MakeCamera(0.0f);
    Camera& second = MakeCamera(1.0f);
    GetCameraRegistry().SetCurrentCamera(&second);
    // Disabling takes a camera out of the registry. The current one is replaced by the first
    // on-screen camera left, or by null when none is, as the second half shows.
    second.SetEnabled(false);
    EXPECT_EQ(GetCameraRegistry().GetCurrentCamera(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(GetCameraRegistry().GetCurrentCamera(), nullptr);
}

TEST_F(CameraTest, AScreenSizeChangeResetsImplicitAspectsOnly)
{
    Camera& implicit = MakeCamera();
    Camera& explicitAspect = MakeCamera();
    explicitAspect.SetAspect(2.0f);
    // This changes only the device; the registry has to be told separately. The implicit aspect
    // then goes from 1024 / 768 to 800 / 800 = 1, while the one set by hand stays at 2.
    SetScreenSize(800, 800);
    GetCameraRegistry().OnScreenSizeChanged();
    EXPECT_EQ(implicit.GetAspect(), 1.0f);
    EXPECT_EQ(explicitAspect.GetAspect(), 2.0f);
}

TEST_F(CameraTest, ReleasingASurfaceACameraTargetsClearsItsBuffersWithTheMessage)
{
    Camera& camera = MakeCamera();
    RenderTexture& texture = cameratest::Produce<RenderTexture>();
    RenderSurfaceRef color{};
    RenderSurfaceRef* colors[] = {&color};
    RenderTexture* textures[] = {&texture};
    camera.SetTargetBuffers(nullptr, 1, colors, nullptr, textures);
    // Calls the registry's handler directly, with the surface the camera was given, so no real
    // surface has to be created for the test.
    GetCameraRegistry().OnTargetSurfaceReleased(&color, texture);
    EXPECT_EQ(camera.GetTargetColorSurface(0), nullptr);
    EXPECT_TRUE(Logged("Releasing render texture whose render buffer is set as Camera's target buffer with Camera.SetTargetBuffers!"));
    Object::DestroyAndFree(&texture);
}

TEST_F(CameraTest, RenderingAFrameWithoutCamerasDoesNothing)
{
    // Both passes run over empty lists here and must leave the current camera null.
    CameraRegistry& registry = GetCameraRegistry();
    registry.RenderOffscreenCameras();
    registry.RenderOnscreenCameras(0);
    EXPECT_EQ(registry.GetCameraCount(), 0);
    EXPECT_EQ(registry.GetCurrentCamera(), nullptr);
}

TEST_F(CameraTest, OnlyDisplayZeroCamerasRenderAndBecomeCurrent)
{
    Camera& shown = MakeCamera(0.0f);
    GetCameraRegistry().RenderOnscreenCameras(0);
    EXPECT_EQ(GetCameraRegistry().GetCurrentCamera(), &shown);
    // Cleared between the two calls. Otherwise the camera left current by display 0 would hide
    // whether the call for display 1 rendered anything.
    GetCameraRegistry().SetCurrentCamera(nullptr);
    GetCameraRegistry().RenderOnscreenCameras(1);
    EXPECT_EQ(GetCameraRegistry().GetCurrentCamera(), nullptr);
}

// The flip is the device's to honour (OpenGL ES renders textures upright and ignores it).
TEST_F(CameraTest, TheProjectionFlipIsAskedForTexturesOnly)
{
    const DeviceCapabilities saved = GetDeviceCapabilities();
    GetDeviceCapabilities().hasRenderToTexture = true;
    GetDeviceCapabilities().renderTextureFormatSupported[kRTFormatARGB32] = true;
    RenderTexture& texture = cameratest::Produce<RenderTexture>();
    ASSERT_TRUE(RenderTexture::SetActive(&texture));
    EXPECT_TRUE(GetMainGfxDevice().GetInvertProjectionMatrix());
    // Unbinding checks that the flip is taken back, and it also means the texture is not active
    // when it is destroyed below.
    RenderTexture::SetActive(nullptr);
    EXPECT_FALSE(GetMainGfxDevice().GetInvertProjectionMatrix());
    Object::DestroyAndFree(&texture);
    GetDeviceCapabilities() = saved;
}

namespace
{
// A device that remembers the colour targets bound last and counts resolves.
class TargetTrackingDevice : public GfxDeviceNull
{
public:
    // Keeps the whole setup, so that the active surface and count reported below match the last
    // binding. A setup without colors stands for the back buffer, which still counts as one
    // surface.
    void SetRenderTargets(const RenderTargetSetup& setup) override { bound = setup; }
    RenderSurfaceRef* GetActiveRenderColorSurface(int32_t index) override
    {
        return bound.colorCount > 0 ? bound.color[index] : GetBackBufferColorSurface();
    }
    int32_t GetActiveRenderSurfaceCount() override { return std::max(bound.colorCount, 1); }
    void ResolveColorSurface(RenderSurfaceRef*, RenderSurfaceRef*) override { ++resolves; }

    RenderTargetSetup bound;
    int resolves = 0;
};
}

TEST_F(CameraTest, LeavingAnAntiAliasedTextureResolvesItOnce)
{
    auto* device = QUORL_NEW(TargetTrackingDevice, kMemGfxDevice);
    // The fixture's device is replaced before the texture is made, so that the binds and resolves
    // below reach the counting device. TearDown then destroys this one as the main device.
    DestroyMainGfxDevice();
    SetMainGfxDevice(device);
    const DeviceCapabilities saved = GetDeviceCapabilities();
    GetDeviceCapabilities().hasRenderToTexture = true;
    GetDeviceCapabilities().hasMultisampledRenderbuffers = true;
    GetDeviceCapabilities().renderTextureFormatSupported[kRTFormatARGB32] = true;
    RenderTexture& texture = cameratest::Produce<RenderTexture>();
    // Set before the first binding creates the surfaces. With 4 samples the texture gets a
    // separate resolve surface, which is asserted below because without it there would be nothing
    // to count.
    texture.SetAntiAliasing(4);
    RenderTexture::SetActive(&texture);
    ASSERT_NE(texture.GetResolveSurface(), nullptr);
    RenderTexture::SetActive(&texture);
    EXPECT_EQ(device->resolves, 0) << "binding it again keeps it";
    RenderTexture::SetActive(&texture, 0, -1, 0, RenderTexture::kActiveResolveAll);
    EXPECT_EQ(device->resolves, 1) << "unless every target is resolved";
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(device->resolves, 2) << "leaving it";
    // The back buffer is already bound, so no texture is being left and the count stays at 2.
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(device->resolves, 2);
    Object::DestroyAndFree(&texture);
    GetDeviceCapabilities() = saved;
}

TEST_F(CameraTest, TheFrameRendersTheRegisteredCamerasAndEndsOnTheBackBuffer)
{
    Camera& camera = MakeCamera();
    // Cleared first, so that the camera can be current afterwards only because the frame rendered
    // it.
    GetCameraRegistry().SetCurrentCamera(nullptr);
    RenderMainFrame(false);
    EXPECT_EQ(GetCameraRegistry().GetCurrentCamera(), &camera);
    const GfxRectInt viewport = GetMainGfxDevice().GetViewport();
    EXPECT_EQ(viewport.width, kScreenWidth);
    EXPECT_EQ(viewport.height, kScreenHeight);
}
