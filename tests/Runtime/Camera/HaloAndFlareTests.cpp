/*
 * Checks the bookkeeping and geometry of halos and lens flares: handles, visibility, fading,
 * vertices and texture cells. Halo tests and several flare tests work on local managers or free
 * functions and need no scene. The last two use the shared flare manager with real cameras, where
 * brightness is kept per camera and exists only while that camera is registered or has an enabled
 * flare layer. A fake raycast stands in for physics, so occlusion can be switched on and off and
 * the ray inspected.
 */
#include <gtest/gtest.h>

#include "LightTestSupport.h"
#include "Runtime/Camera/Effects/FlareLayer.h"
#include "Runtime/Camera/Effects/FlareManager.h"
#include "Runtime/Camera/Effects/HaloManager.h"
#include "Runtime/Objects/IRaycast.h"
#include "Runtime/Shaders/ShaderPassContext.h"

using lighttest::LightTest;

namespace
{
// A raycast that answers one fixed result and records the last ray.
class FakeRaycast : public IRaycast
{
public:
    int QueryParticleCollisions(const dynamic_array<ParticleCollisionRay>&, dynamic_array<ParticleCollisionHit>&, uint32_t, bool, int, int,
                                bool) const override
    {
        return 0;
    }
    void QueryParticleTriggers(dynamic_array<ParticleTriggerTest>&, Collider* const*, int) const override {}
    // Leaves the hit record unwritten, so a caller under test can rely on nothing but the returned
    // flag. The recorded members are mutable because the interface method is const.
    bool Raycast(const Ray& ray, RaycastHit&, uint32_t layerMask, int, float maximumDistance) const override
    {
        lastRay = ray;
        lastMask = layerMask;
        lastDistance = maximumDistance;
        return hits;
    }
    void RaycastAllInto(const Ray&, dynamic_array<RaycastHit>&, uint32_t, int, float) const override {}
    GameObject* GetHitGameObject(const RaycastHit&) const override { return nullptr; }

    bool hits = false;
    mutable Ray lastRay;
    mutable uint32_t lastMask = 0;
    mutable float lastDistance = 0.0f;
};

class HaloManagerTest : public ::testing::Test
{
protected:
    HaloManager halos;
};
}

TEST_F(HaloManagerTest, HandlesGrowFromTheLastHalo)
{
    EXPECT_EQ(halos.AddHalo(), 1);
    EXPECT_EQ(halos.AddHalo(), 2);
    EXPECT_EQ(halos.AddHalo(), 3);
    halos.DeleteHalo(3);
    // A new handle is the last halo's handle plus one, so once 3 is deleted from the end it is
    // given out again.
    EXPECT_EQ(halos.AddHalo(), 3);
    halos.DeleteHalo(2);
    // Deleting from the middle keeps the order and the other handles: index 1 now holds handle 3,
    // so a handle is not an index.
    EXPECT_EQ(halos.GetHalos()[1].handle, 3);
    // Handle 42 was never given out; updating or deleting it changes nothing and the two halos
    // remain.
    halos.UpdateHalo(42, Vector3f(), ColorRGBA32(), 1, 1.0f);
    halos.DeleteHalo(42);
    EXPECT_EQ(halos.GetHalos().size(), 2u);
}

TEST_F(HaloManagerTest, NearHalosFadeAndTooNearOrHiddenOnesAreNotDrawn)
{
    const ColorRGBA32 white(255, 255, 255, 255);
    const int32_t oneSize = halos.AddHalo();
    const int32_t twoSizes = halos.AddHalo();
    const int32_t tooNear = halos.AddHalo();
    const int32_t otherLayer = halos.AddHalo();
    // All sizes are 2 and the view looks along negative z, so the distances 2, 4 and 1 are one
    // size, two sizes and half a size. The half-size one is dropped, and the fourth halo is
    // dropped for its layer.
    halos.UpdateHalo(oneSize, Vector3f(0.0f, 0.0f, -2.0f), white, 1, 2.0f);
    halos.UpdateHalo(twoSizes, Vector3f(0.0f, 0.0f, -4.0f), white, 1, 2.0f);
    halos.UpdateHalo(tooNear, Vector3f(0.0f, 0.0f, -1.0f), white, 1, 2.0f);
    halos.UpdateHalo(otherLayer, Vector3f(0.0f, 0.0f, -4.0f), white, 1 << 8, 2.0f);
    std::vector<const Halo*> visible;
    halos.CollectVisible(Matrix4x4f::Identity(), ~(1u << 8), visible);
    ASSERT_EQ(visible.size(), 2u);

    EffectVertex vertices[HaloManager::kVerticesPerHalo];
    BuildHaloVertices(*visible[0], vertices);
    // At exactly one size away the halo is still collected but has faded to 0; at two sizes,
    // below, it has its full 255.
    EXPECT_EQ(vertices[0].color.r, 0);
    // The centre vertex is pulled towards the viewer by 0.333 of the size: -2 + 0.666 = -1.334.
    // The outer vertex 2 stays at the halo's own depth, one size to the left.
    EXPECT_FLOAT_EQ(vertices[0].position.z, -2.0f + 0.333f * 2.0f);
    EXPECT_EQ(vertices[2].position, Vector3f(-2.0f, 0.0f, -2.0f));
    EXPECT_EQ(vertices[20].position, vertices[0].position);
    BuildHaloVertices(*visible[1], vertices);
    EXPECT_EQ(vertices[0].color.r, 255);
    EXPECT_EQ(vertices[4].uv, Vector2f(0.0f, 0.0f));
}

TEST(FlareManagerTest, FreedSlotsAreReusedFirst)
{
    FlareManager flares;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(flares.AddFlare(), i);
    flares.DeleteFlare(2);
    // Flare handles start at 0 and a freed slot is filled before the list grows: 2 comes back
    // first, then 5 is appended.
    EXPECT_EQ(flares.AddFlare(), 2);
    EXPECT_EQ(flares.AddFlare(), 5);
}

TEST(FlareManagerTest, BrightnessFadesInAtTheSpeedAndOutAtHalfOfIt)
{
    float brightness = 0.0f;
    int frames = 0;
    while (brightness < 1.0f)
    {
        // Speed 3 at 60 frames a second adds 0.05 a frame, so full brightness takes 20 frames,
        // about 0.33 seconds. The loop ends only because the step reaches the target instead of
        // just approaching it.
        brightness = FadeFlareBrightness(brightness, 1.0f, 3.0f, 1.0f / 60.0f);
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0f, 0.33f, 0.02f);
    frames = 0;
    while (brightness > 0.0f)
    {
        brightness = FadeFlareBrightness(brightness, 0.0f, 3.0f, 1.0f / 60.0f);
        ++frames;
    }
    // Fading out runs at 1.5, or 0.025 a frame: 40 frames, about 0.67 seconds. The tolerance
    // leaves room for one extra frame caused by rounding.
    EXPECT_NEAR(frames / 60.0f, 0.67f, 0.02f);
}

TEST(FlareManagerTest, AFlareCountsAsVisibleInsideTheScreenAndUnhidden)
{
    FlareSlot slot;
    FlareViewPoint point;
    point.farClip = 100.0f;
    point.viewport = Vector3f(0.5f, 0.5f, 10.0f);
    EXPECT_TRUE(IsFlareVisible(slot, point, nullptr));
    // A point exactly on the screen's edge already counts as outside.
    point.viewport.x = 0.0f;
    EXPECT_FALSE(IsFlareVisible(slot, point, nullptr));
    point.viewport = Vector3f(0.5f, 0.5f, 200.0f);
    EXPECT_FALSE(IsFlareVisible(slot, point, nullptr));

    FakeRaycast raycast;
    slot.directional = true;
    slot.position = Vector3f(0.0f, 0.0f, 1.0f);
    slot.ignoreLayers = 6;
    // The point is still at depth 200, beyond the far clip of 100, yet the directional flare is
    // visible: the far clip doesn't apply to it. Its position acts as a direction, and the ray
    // runs the opposite way.
    EXPECT_TRUE(IsFlareVisible(slot, point, &raycast));
    EXPECT_EQ(raycast.lastDistance, 10000.0f);
    EXPECT_EQ(raycast.lastRay.direction, Vector3f(0.0f, 0.0f, -1.0f));
    // The ignored layers are inverted into the ray's mask, so bits 1 and 2 are cleared and all
    // others stay set.
    EXPECT_EQ(raycast.lastMask, ~6u);
    raycast.hits = true;
    EXPECT_FALSE(IsFlareVisible(slot, point, &raycast));
}

TEST(FlareManagerTest, VisibilityFadesEachCamerasBrightness)
{
    FlareManager flares;
    flares.AddFlare();
    flares.AddFlare();
    std::vector<float> brightness(2, 0.5f);
    FlareViewPoint points[2];
    points[0].viewport = Vector3f(0.5f, 0.5f, 1.0f);
    points[0].farClip = points[1].farClip = 10.0f;
    points[1].viewport = Vector3f(1.5f, 0.5f, 1.0f);
    flares.UpdateVisibility(brightness, points, 0.1f, nullptr);
    // The first point is on screen and gains 3 * 0.1, giving 0.8. The second, at x 1.5, is off
    // screen and loses half as much, giving 0.35.
    EXPECT_FLOAT_EQ(brightness[0], 0.8f);
    EXPECT_FLOAT_EQ(brightness[1], 0.35f);
}

TEST(FlareManagerTest, ImagesMapToTheCellsOfTheTextureLayout)
{
    float rect[4];
    GetFlareImageRect(3, 3, Vector2f(), rect);
    EXPECT_EQ(rect[0], 0.5f);
    EXPECT_EQ(rect[1], 0.5f);
    EXPECT_EQ(rect[2], 1.0f);
    EXPECT_EQ(rect[3], 1.0f);
    GetFlareImageRect(0, 2, Vector2f(0.01f, 0.02f), rect);
    EXPECT_FLOAT_EQ(rect[0], 0.51f);
    EXPECT_FLOAT_EQ(rect[1], 0.52f);
    GetFlareImageRect(1, 1, Vector2f(0.01f, 0.02f), rect);
    // The inset moves the inner edge from 0.5 to 0.49 but leaves the edge on the texture's border
    // at 0.
    EXPECT_EQ(rect[0], 0.0f);
    EXPECT_FLOAT_EQ(rect[2], 0.49f);

    FlareElement element;
    element.size = 10.0f;
    element.color = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    EffectVertex quad[4];
    BuildFlareElementQuad(element, 1.0f, ColorRGBAf(), 3, Vector3f(2.0f, 0.0f, -10.0f), Vector2f(), quad);
    // Corner 0 lies one unit right of and one above the centre at (2, 0), at the same depth.
    EXPECT_EQ(quad[0].position, Vector3f(3.0f, 1.0f, -10.0f));
    EXPECT_EQ(quad[0].uv, Vector2f(0.5f, 1.0f));
    EXPECT_EQ(quad[0].color.r, 255);
}

TEST_F(LightTest, TheFlareManagerKeepsABrightnessPerSlotForEachFlareCamera)
{
    Camera& camera = MakeCamera();
    FlareManager::Get().AddFlare();
    EXPECT_EQ(FlareManager::Get().GetCameraBrightness(camera), nullptr);
    FlareManager::Get().AddCamera(camera);
    ASSERT_NE(FlareManager::Get().GetCameraBrightness(camera), nullptr);
    // Compared with the slot count and not with 1, as the manager is shared and may hold other
    // slots.
    EXPECT_EQ(FlareManager::Get().GetCameraBrightness(camera)->size(), FlareManager::Get().GetSlots().size());
    FlareManager::Get().RemoveCamera(camera);
    EXPECT_EQ(FlareManager::Get().GetCameraBrightness(camera), nullptr);
}

TEST_F(LightTest, OnlyACameraWithAnEnabledFlareLayerHasFlareBrightness)
{
    Camera& plain = MakeCamera();
    Camera& withLayer = MakeCamera(1.0f, false);
    auto& layer = *static_cast<FlareLayer*>(Keep(Object::Produce(FlareLayer::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault)));
    withLayer.GetGameObject().AddComponentInternal(&layer);
    // Activated once the layer is attached, so the layer is present when the object comes to life.
    withLayer.GetGameObject().Activate();
    FlareManager& flares = FlareManager::Get();
    EXPECT_EQ(flares.GetCameraBrightness(plain), nullptr);
    EXPECT_NE(flares.GetCameraBrightness(withLayer), nullptr);
    // A camera without a flare layer leaves the flares alone.
    ShaderPassContext context(kMemTempAlloc);
    // Has no expectation of its own: the call just has to return for a camera that has no
    // brightness list.
    flares.RenderFlares(plain, context);
    layer.SetEnabled(false);
    EXPECT_EQ(flares.GetCameraBrightness(withLayer), nullptr);
}
