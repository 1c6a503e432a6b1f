/*
 * Checks which size a pooled temporary render texture gets when a requested width or height is
 * zero or negative.
 */
#include <gtest/gtest.h>

#include "CameraFixture.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Graphics/Texture/TempRenderTexturePool.h"

using cameratest::CameraTest;

TEST_F(CameraTest, PooledTexturesWithoutASizeFollowTheCurrentCamera)
{
    Camera& camera = MakeCamera();
    GetCameraRegistry().SetCurrentCamera(&camera);
    TempRenderTexturePool pool;
    struct Case
    {
        int32_t width, height, expectedWidth, expectedHeight;
    };
    // Zero takes the camera's 1024x768 and a negative value divides it: -2 gives 1024 / 2 = 512.
    // One zero side also overrules a positive other side, so 100 becomes 1024.
    for (const Case& c : {Case{-2, 0, 512, 768}, Case{100, 0, 1024, 768}, Case{0, -4, 1024, 192}})
    {
        RenderTexture* texture = pool.GetTempBuffer(c.width, c.height, 0, 0, TempRenderTexturePool::kFlagNoSurfacesNow, 0, 0, 1);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetDataWidth(), c.expectedWidth) << c.width;
        EXPECT_EQ(texture->GetDataHeight(), c.expectedHeight) << c.height;
    }
    pool.Cleanup();
    GetCameraRegistry().SetCurrentCamera(nullptr);
}
