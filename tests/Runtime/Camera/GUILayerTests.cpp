/*
 * GUI textures are placed in front of a camera with a GUI layer, and the tests check hit testing,
 * screen rectangles, border grids and texture padding. An element that is switched on or off does
 * not enter or leave the global GUIElementSet at once: the change waits until ApplyPendingChanges
 * or a layer's Render picks it up. Tests that call HitTest therefore apply the changes first.
 */
#include <gtest/gtest.h>

#include "CameraFixture.h"
#include "Runtime/Camera/GUI/GUIElement.h"
#include "Runtime/Camera/GUI/GUILayer.h"
#include "Runtime/Camera/GUI/GUITexture.h"
#include "Runtime/Camera/GUI/GUITextureDrawing.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Graphics/Texture/Texture2D.h"

namespace
{
// GUI textures over a full-screen camera (1024 x 768) carrying a GUI layer.
class GUILayerTest : public cameratest::CameraTest
{
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        m_Camera = &MakeCamera();
        m_Layer = &cameratest::Produce<GUILayer>();
        m_Camera->GetGameObject().AddComponentInternal(m_Layer);
        // The set is shared by the whole process, so it is emptied on both sides of a test;
        // elements left over from another test would upset the member counts and the hits.
        GUIElementSet::Get().Clear();
    }
    void TearDown() override
    {
        GUIElementSet::Get().Clear();
        CameraTest::TearDown();
    }

    // An active game object with a GUI texture placed by its transform.
    GUITexture& MakeElement(const Vector3f& position, const Vector3f& scale, uint32_t layer = 0)
    {
        GameObject& owner = cameratest::Produce<GameObject>();
        auto& transform = cameratest::Produce<Transform>();
        owner.AddComponentInternal(&transform);
        auto& element = cameratest::Produce<GUITexture>();
        owner.AddComponentInternal(&element);
        owner.SetLayer(layer);
        transform.SetLocalPosition(position);
        transform.SetLocalScale(scale);
        // Activation comes last, so the element starts with its layer, position and scale already
        // in place.
        owner.Activate();
        return element;
    }

    Camera* m_Camera = nullptr;
    GUILayer* m_Layer = nullptr;
};
}

TEST_F(GUILayerTest, TheHitTestFindsTheElementWithTheLargestZ)
{
    GUITexture& back = MakeElement(Vector3f(0.5f, 0.5f, 1.0f), Vector3f(0.5f, 0.5f, 1.0f));
    GUITexture& front = MakeElement(Vector3f(0.5f, 0.5f, 2.0f), Vector3f(0.5f, 0.5f, 1.0f));
    GUIElementSet::Get().ApplyPendingChanges();
    // Position and scale are fractions of the 1024 x 768 view. Both elements cover x 256 to 768
    // and y 192 to 576, so the centre lies in both and only z decides, with 2 winning over 1.
    EXPECT_EQ(m_Layer->HitTest(Vector3f(512.0f, 384.0f, 0.0f)), &front);
    // Outside both rectangles.
    EXPECT_EQ(m_Layer->HitTest(Vector3f(10.0f, 10.0f, 0.0f)), nullptr);
    back.SetEnabled(false);
    front.SetEnabled(false);
}

TEST_F(GUILayerTest, AnElementOnTheIgnoreRaycastLayerIsNeverHit)
{
    MakeElement(Vector3f(0.5f, 0.5f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f), 2);
    GUIElementSet::Get().ApplyPendingChanges();
    // Shows that the element did join the set, so the missed hit below comes from its layer.
    EXPECT_EQ(GUIElementSet::Get().GetMembers().size(), 1u);
    EXPECT_EQ(m_Layer->HitTest(Vector3f(512.0f, 384.0f, 0.0f)), nullptr);
}

TEST_F(GUILayerTest, APointOutsideTheCameraViewportHitsNothing)
{
    m_Camera->SetNormalizedViewportRect(Rectf{0.0f, 0.0f, 0.5f, 1.0f});
    // A scale of 4 covers far more than the screen. The camera rectangle ends at x = 512, so 800
    // misses and 200 hits because of the viewport alone.
    MakeElement(Vector3f(0.5f, 0.5f, 0.0f), Vector3f(4.0f, 4.0f, 1.0f));
    GUIElementSet::Get().ApplyPendingChanges();
    EXPECT_EQ(m_Layer->HitTest(Vector3f(800.0f, 384.0f, 0.0f)), nullptr);
    EXPECT_NE(m_Layer->HitTest(Vector3f(200.0f, 384.0f, 0.0f)), nullptr);
}

TEST_F(GUILayerTest, TheScreenRectangleIsRelativeToTheCameraRectangle)
{
    struct Case
    {
        Rectf inset;
        Rectf expected;
    };
    // The size is 0.5 * 800 by 0.5 * 600, centred on (400, 300), which puts the corner at (200,
    // 150); the camera's own origin (50, 60) is not added. The inset then adds to position and
    // size: 200 + 10, 150 - 5, 400 + 20, 300 + 4.
    const Case cases[] = {
        {Rectf{0.0f, 0.0f, 0.0f, 0.0f}, Rectf{200.0f, 150.0f, 400.0f, 300.0f}},
        {Rectf{10.0f, -5.0f, 20.0f, 4.0f}, Rectf{210.0f, 145.0f, 420.0f, 304.0f}},
    };
    GUITexture& element = MakeElement(Vector3f(0.5f, 0.5f, 0.0f), Vector3f(0.5f, 0.5f, 1.0f));
    for (const Case& c : cases)
    {
        element.SetPixelInset(c.inset);
        const Rectf rect = element.GetScreenRect(Rectf{50.0f, 60.0f, 800.0f, 600.0f});
        EXPECT_FLOAT_EQ(rect.x, c.expected.x);
        EXPECT_FLOAT_EQ(rect.y, c.expected.y);
        EXPECT_FLOAT_EQ(rect.width, c.expected.width);
        EXPECT_FLOAT_EQ(rect.height, c.expected.height);
    }
}

TEST_F(GUILayerTest, EnabledAndDisabledWithinOneFrameStaysOut)
{
    GUITexture& element = MakeElement(Vector3f(0.5f, 0.5f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));
    // Activation and this call fall between two updates, so they cancel out and the element never
    // becomes a member.
    element.SetEnabled(false);
    m_Layer->Render(*m_Camera);
    EXPECT_TRUE(GUIElementSet::Get().GetMembers().empty());
    element.SetEnabled(true);
    m_Layer->Render(*m_Camera);
    EXPECT_EQ(GUIElementSet::Get().GetMembers().size(), 1u);
}

TEST_F(GUILayerTest, BordersGiveTheGridItsTextureCoordinates)
{
    GUITexture& element = MakeElement(Vector3f(0.5f, 0.5f, 0.0f), Vector3f(0.5f, 0.5f, 1.0f));
    Texture2D& texture = cameratest::Produce<Texture2D>();
    ASSERT_TRUE(texture.InitTexture(100, 50, kTexFormatRGBA32, 0));
    element.SetBorders(10, 20, 5, 5);
    const GUITexture::Grid grid = element.BuildGrid(Rectf{200.4f, 150.6f, 400.0f, 300.0f}, texture);
    // The outer edges are rounded to whole pixels: 200.4 to 200, 600.4 to 600, 150.6 to 151 and
    // 450.6 to 451. The borders are then taken inwards in pixels, 200 + 10 and 600 - 20.
    const float xs[4] = {200.0f, 210.0f, 580.0f, 600.0f}, ys[4] = {151.0f, 156.0f, 446.0f, 451.0f};
    // Texture coordinates divide the borders by the image size: 10 / 100 = 0.1, 1 - 20 / 100 = 0.8
    // and 5 / 50 = 0.1.
    const float us[4] = {0.0f, 0.1f, 0.8f, 1.0f}, vs[4] = {0.0f, 0.1f, 0.9f, 1.0f};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(grid.xs[i], xs[i]) << i;
        EXPECT_FLOAT_EQ(grid.ys[i], ys[i]) << i;
        EXPECT_FLOAT_EQ(grid.us[i], us[i]) << i;
        EXPECT_FLOAT_EQ(grid.vs[i], vs[i]) << i;
    }
    Object::DestroyAndFree(&texture);
}

TEST_F(GUILayerTest, APaddedNonPowerOfTwoImageSamplesItsShareOfTheGPUTexture)
{
    DeviceCapabilities& caps = GetDeviceCapabilities();
    const int32_t savedNpot = caps.npotSupport;
    // Padding is decided while the texture is initialised, so the capability is switched off only
    // around that call and the saved value is put back right after it.
    caps.npotSupport = 0;
    Texture2D& padded = cameratest::Produce<Texture2D>();
    ASSERT_TRUE(padded.InitTexture(100, 50, kTexFormatRGBA32, 0));
    caps.npotSupport = savedNpot;
    ASSERT_EQ(padded.GetGPUWidth(), 128);
    ASSERT_EQ(padded.GetGPUHeight(), 64);
    const Vector2f scale = GetPaddedImageScale(padded, 0);
    // The image fills 100 of 128 columns and 50 of 64 rows, which is 0.78125 both ways.
    EXPECT_FLOAT_EQ(scale.x, 0.78125f);
    EXPECT_FLOAT_EQ(scale.y, 0.78125f);

    Texture2D& powerOfTwo = cameratest::Produce<Texture2D>();
    ASSERT_TRUE(powerOfTwo.InitTexture(64, 32, kTexFormatRGBA32, 0));
    EXPECT_EQ(GetPaddedImageScale(powerOfTwo, 0), Vector2f(1.0f, 1.0f));
    Object::DestroyAndFree(&padded);
    Object::DestroyAndFree(&powerOfTwo);
}

TEST_F(GUILayerTest, DrawingANullTextureIsLogged)
{
    DrawGUITexture(Rectf{0.0f, 0.0f, 10.0f, 10.0f}, nullptr, ColorRGBA32(255, 255, 255, 255), nullptr);
    EXPECT_TRUE(Logged("DrawGUITexture: texture is null"));
}
