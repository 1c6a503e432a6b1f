/*
 * Checks the camera's own state and arithmetic without rendering a frame: default and repaired
 * settings, reading of stored data, viewport, point conversion, projection and targets. Most tests
 * change a camera through its setters or through ReadStored and compare what the getters derive
 * from that. Expected pixel values assume the fixture's screen of 1024 by 768. Tests that pass
 * false to MakeCamera apply their data or target display before any activation.
 */
#include <gtest/gtest.h>

#include <random>

#include "CameraFixture.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"

using cameratest::CameraTest;

// Writes the defaults out as literal numbers, so a changed default fails here even if the constant
// behind it changes too.
TEST_F(CameraTest, ResetGivesTheDefaultSettings)
{
    Camera& camera = MakeCamera();
    EXPECT_EQ(camera.GetClearFlags(), 1u);
    // Exact comparison works because the default is the same division of a byte value by 255.
    EXPECT_EQ(camera.GetBackgroundColor().r, 49.0f / 255.0f);
    EXPECT_EQ(camera.GetBackgroundColor().b, 121.0f / 255.0f);
    EXPECT_EQ(camera.GetBackgroundColor().a, 0.0f);
    EXPECT_EQ(camera.GetNormalizedViewportRect(), (Rectf{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(camera.GetNear(), 0.3f);
    EXPECT_EQ(camera.GetFar(), 1000.0f);
    EXPECT_EQ(camera.GetFieldOfView(), 60.0f);
    EXPECT_EQ(camera.GetOrthographicSize(), 5.0f);
    EXPECT_FALSE(camera.GetOrthographic());
    EXPECT_EQ(camera.GetDepth(), 0.0f);
    EXPECT_EQ(camera.GetRenderingPathField(), -1);
    EXPECT_FALSE(camera.GetHDR());
    EXPECT_EQ(camera.GetTargetDisplay(), 0);
    EXPECT_EQ(camera.GetTargetEye(), 3);
    EXPECT_EQ(camera.GetCullingMask(), 0xFFFFFFFFu);
    EXPECT_EQ(camera.GetEventMask(), 0xFFFFFFFFu);
    EXPECT_TRUE(camera.GetOcclusionCulling());
    EXPECT_EQ(camera.GetStereoSeparation(), 0.022f);
    EXPECT_EQ(camera.GetStereoConvergence(), 10.0f);
}

TEST_F(CameraTest, TheConsistencyCheckRepairsClipPlanesAndPath)
{
    Camera& camera = MakeCamera();
    struct Case
    {
        bool orthographic;
        float nearPlane, farPlane, expectedNear, expectedFar;
    };
    // With both planes at 0, a perspective near plane is raised to 0.01, while an orthographic one
    // may stay at 0. In both cases far ends up 0.01 beyond near, giving 0.02 and 0.01.
    for (const Case& test : {Case{false, 0.0f, 0.0f, 0.01f, 0.02f}, Case{true, 0.0f, 0.0f, 0.0f, 0.01f}})
    {
        camera.SetOrthographic(test.orthographic);
        camera.SetNear(test.nearPlane);
        camera.SetFar(test.farPlane);
        camera.CheckConsistency();
        EXPECT_FLOAT_EQ(camera.GetNear(), test.expectedNear) << test.orthographic;
        EXPECT_FLOAT_EQ(camera.GetFar(), test.expectedFar) << test.orthographic;
    }
    // The stored path is clamped to the range -1 to 3: 7 becomes 3, -5 becomes -1, and 2 is kept.
    for (const auto& [stored, expected] : {std::pair{7, 3}, std::pair{-5, -1}, std::pair{2, 2}})
    {
        camera.SetRenderingPath(stored);
        camera.CheckConsistency();
        EXPECT_EQ(camera.GetRenderingPathField(), expected) << stored;
    }
}

TEST_F(CameraTest, AVersion1CullingMaskWithLayer5MeansEveryUpperLayerToo)
{
    // 0x20 is bit 5, so layers 16 to 31 are added: 0x20 | 0xFFFF0000 = 0xFFFF0020. 0x10 is layer 4
    // and stays unchanged.
    for (const auto& [stored, expected] : {std::pair{0x20u, 0xFFFF0020u}, std::pair{0x10u, 0x10u}})
    {
        StoredObject data = DescribeStored("Camera", "{\"m_CullingMask\": {\"m_Bits\": " + std::to_string(stored) + "}}");
        // The upgrade depends on the version stored with the mask field, so it is set to 1 in the
        // type tree before the data is read.
        data.tree.GetNode(FindStoredField(data.tree, "m_CullingMask")).m_Version = 1;
        Camera& camera = MakeCamera(0.0f, false);
        ASSERT_TRUE(ReadStored(camera, data));
        EXPECT_EQ(camera.GetCullingMask(), expected) << stored;
    }
}

TEST_F(CameraTest, StoredSettingsRoundTripAndTheOldOrthographicNameIsRead)
{
    StoredObject data = DescribeStored("Camera", R"({"orthographic": true, "orthographic size": 7.5, "m_Depth": 2,
        "m_TargetDisplay": 0, "m_HDR": true, "m_StereoSeparation": 0.5, "m_StereoMirrorMode": true,
        "m_NormalizedViewPortRect": {"x": 0.25, "y": 0, "width": 0.5, "height": 1}})");
    // The field is described under its present name and then renamed in the tree, so the reader
    // has to match the older name to find the value.
    RenameStoredField(data.tree, "orthographic", "is ortho graphic");
    Camera& camera = MakeCamera(0.0f, false);
    ASSERT_TRUE(ReadStored(camera, data));
    EXPECT_TRUE(camera.GetOrthographic());
    EXPECT_EQ(camera.GetOrthographicSize(), 7.5f);
    EXPECT_EQ(camera.GetDepth(), 2.0f);
    EXPECT_TRUE(camera.GetHDR());
    EXPECT_EQ(camera.GetStereoSeparation(), 0.5f);
    EXPECT_TRUE(camera.GetStereoMirrorMode());
    EXPECT_EQ(camera.GetNormalizedViewportRect().x, 0.25f);
}

TEST_F(CameraTest, ThePixelViewportIsTheNormalizedRectOnTheScreenClippedToIt)
{
    Camera& camera = MakeCamera();
    camera.SetNormalizedViewportRect(Rectf{0.5f, 0.5f, 1.0f, 1.0f});
    // The rect reaches to 1.5 on both axes, or 1536 by 1152 pixels. Clipping to the screen leaves
    // 512 by 384, starting at (512, 384).
    EXPECT_EQ(camera.GetPixelViewportRect(), (Rectf{512.0f, 384.0f, 512.0f, 384.0f}));
    const GfxRectInt pixels = camera.GetScreenViewportRect();
    EXPECT_EQ(pixels.x, 512);
    EXPECT_EQ(pixels.height, 384);
    EXPECT_TRUE(camera.IsValidToRender());
    // A rect that starts at the right edge has no width left after clipping, so the camera cannot
    // render.
    camera.SetNormalizedViewportRect(Rectf{1.0f, 0.0f, 0.5f, 1.0f});
    EXPECT_FALSE(camera.IsValidToRender());
}

TEST_F(CameraTest, AnEmptyPixelViewportGivesAspectOne)
{
    Camera& camera = MakeCamera();
    EXPECT_FLOAT_EQ(camera.GetAspect(), 1024.0f / 768.0f);
    // A height of 0 would make width / height a division by zero; the aspect falls back to 1.
    camera.SetNormalizedViewportRect(Rectf{0.0f, 0.0f, 1.0f, 0.0f});
    EXPECT_EQ(camera.GetAspect(), 1.0f);
}

TEST_F(CameraTest, APointInTheCameraPlaneHasNoScreenPosition)
{
    Camera& camera = MakeCamera();
    // Starts with nonzero values to show that a failed conversion also writes zero to the output.
    Vector3f screen(9.0f, 9.0f, 9.0f);
    EXPECT_FALSE(camera.WorldToScreenPoint(Vector3f(3.0f, 1.0f, 0.0f), screen));
    EXPECT_EQ(screen, Vector3f(0.0f, 0.0f, 0.0f));
}

TEST_F(CameraTest, ScreenAndWorldConversionsAreInverses)
{
    Camera& camera = MakeCamera();
    Transform& transform = TransformOf(camera);
    transform.SetWorldPosition(Vector3f(1.0f, 2.0f, -3.0f));
    // A fixed seed makes a failing point reproducible.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> lateral(-4.0f, 4.0f);
    // Offsets are added to the camera's position. Starting at 1 keeps every point beyond the
    // default near plane of 0.3 and out of the camera plane, where the conversion fails.
    std::uniform_real_distribution<float> ahead(1.0f, 50.0f);
    for (bool orthographic : {false, true})
    {
        camera.SetOrthographic(orthographic);
        for (int i = 0; i < 200; ++i)
        {
            const Vector3f world(1.0f + lateral(random), 2.0f + lateral(random), -3.0f + ahead(random));
            Vector3f screen, back;
            ASSERT_TRUE(camera.WorldToScreenPoint(world, screen));
            ASSERT_TRUE(camera.ScreenToWorldPoint(screen, back));
            // The tolerance grows with the coordinate but never drops below 1e-4, so values near
            // zero are not held to an unreachable precision. A z of 40 may differ by 0.004.
            EXPECT_NEAR(back.x, world.x, 1e-4f * std::max(1.0f, std::fabs(world.x)));
            EXPECT_NEAR(back.y, world.y, 1e-4f * std::max(1.0f, std::fabs(world.y)));
            EXPECT_NEAR(back.z, world.z, 1e-4f * std::max(1.0f, std::fabs(world.z)));
        }
    }
}

TEST_F(CameraTest, AnExplicitProjectionSurvivesSettersUntilReset)
{
    Camera& camera = MakeCamera();
    Matrix4x4f explicitProjection;
    explicitProjection.SetPerspective(90.0f, 1.0f, 2.0f, 50.0f);
    camera.SetProjectionMatrix(explicitProjection);
    // The setters still store their values but leave the explicit matrix alone. The near plane set
    // to 0.5 here takes effect only after the reset.
    camera.SetFieldOfView(30.0f);
    camera.SetNear(0.5f);
    EXPECT_TRUE(CompareApproximately(camera.GetProjectionMatrix(), explicitProjection, 1e-6f));
    EXPECT_NEAR(camera.GetProjectionNear(), 2.0f, 1e-4f);
    // The planes are recovered from the matrix, so they carry rounding error. Far gets the wider
    // tolerance, as it is the more sensitive of the two.
    EXPECT_NEAR(camera.GetProjectionFar(), 50.0f, 1e-2f);
    camera.ResetProjectionMatrix();
    EXPECT_EQ(camera.GetProjectionNear(), 0.5f);
    EXPECT_FALSE(CompareApproximately(camera.GetProjectionMatrix(), explicitProjection, 1e-6f));
}

TEST_F(CameraTest, AnObliqueProjectionKeepsTheNonObliqueOneAndForcesForward)
{
    Camera& camera = MakeCamera();
    camera.SetRenderingPath(Camera::kRenderPathForward);
    // Taken before the oblique matrix is set, as this is the matrix the camera has to keep
    // alongside it.
    const Matrix4x4f before = camera.GetNonObliqueProjectionMatrix();
    Matrix4x4f oblique = camera.GetProjectionMatrix();
    // A nonzero term off the diagonal in the depth row is what makes the projection oblique.
    oblique.Get(2, 0) = 0.25f;
    camera.SetProjectionMatrix(oblique);
    EXPECT_TRUE(CompareApproximately(camera.GetNonObliqueProjectionMatrix(), before, 1e-6f));
    // The setter accepts the deferred path, but the path in use stays forward while the oblique
    // projection is set.
    camera.SetRenderingPath(Camera::kRenderPathDeferredShading);
    EXPECT_EQ(camera.GetRenderingPath(), Camera::kRenderPathForward);
}

TEST_F(CameraTest, ATargetDisplayThatIsNotConnectedDisablesTheCamera)
{
    Camera& camera = MakeCamera(0.0f, false);
    // Set while the game object is still inactive, so that activation finds the missing display,
    // disables the camera and leaves it out of the registry.
    camera.SetTargetDisplay(1);
    camera.GetGameObject().Activate();
    EXPECT_FALSE(camera.GetEnabled());
    EXPECT_EQ(GetCameraRegistry().GetCameraCount(), 0);
}

TEST_F(CameraTest, TargetBufferCountsFromScriptsAreClampedToTheEightSlots)
{
    Camera& camera = MakeCamera();
    RenderSurfaceRef surfaces[10] = {};
    RenderSurfaceRef* colors[10];
    for (int i = 0; i < 10; ++i)
        colors[i] = &surfaces[i];
    // Of the ten surfaces offered, the first eight are kept, so index 7 is the last one filled.
    camera.SetTargetBuffers(nullptr, 10, colors, nullptr, nullptr);
    EXPECT_EQ(camera.GetTargetColorSurfaceCount(), 8);
    EXPECT_EQ(camera.GetTargetColorSurface(7), &surfaces[7]);
    // A negative count is raised to 1. Slot 1 held a surface from the previous call and now has to
    // read as null.
    camera.SetTargetBuffers(nullptr, -3, colors, nullptr, nullptr);
    EXPECT_EQ(camera.GetTargetColorSurfaceCount(), 1);
    EXPECT_EQ(camera.GetTargetColorSurface(1), nullptr);
}
