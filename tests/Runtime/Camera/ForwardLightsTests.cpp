/*
 * Lists of hand-made lights run through AssignForwardLights, which splits them by importance into
 * a main light, per-pixel lights, vertex lights and a remainder added to the ambient harmonics. It
 * writes its result as a block into a byte buffer, and GetForwardLightsBlock reads it back at the
 * offset where the buffer ended before the call. The block points into the ActiveLights array, so
 * that array must stay alive and unmoved while the block is read. A last test checks the
 * importance values that normally order such a list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Camera/Lights/ForwardLights.h"
#include "Runtime/Camera/Lights/SharedLightData.h"

namespace
{
// One hand-made active light: type, render mode, bake class, cookie and where it sits in the
// renderer's list (its importance).
struct ForwardTestLight
{
    int32_t type;
    int32_t renderMode;
    float importance;
    int32_t bakeClass = kLightBakeRealtime;
    bool cookie = false;
};

struct ForwardCase
{
    const char* what;
    std::vector<ForwardTestLight> lights;
    bool firstIsMain;
    uint8_t flags;
    int32_t limit;
    // Expected: main light index (-1 none), per-pixel and vertex lights by index, the two fades,
    // and whether anything beyond the ambient term went into the harmonics.
    int mainLight;
    std::vector<int> pixelLights;
    std::vector<int> vertexLights;
    float lastPixelFade;
    float lastVertexFade;
    bool harmonicsGrew;
};

// The active lights in the order given, each point light at distance 1 on its own axis.
void MakeForwardTestLights(const ForwardCase& c, ActiveLights& lights, std::vector<ForwardLightEntry>& list)
{
    // Nothing here sorts: the list keeps the order of the case, so the cases write their lights
    // with falling importance.
    for (size_t i = 0; i < c.lights.size(); ++i)
    {
        const ForwardTestLight& made = c.lights[i];
        SharedLightData* data = SharedLightData::Create(kMemTempAlloc);
        data->type = made.type;
        data->renderMode = made.renderMode;
        // The axis follows the index modulo 3: light 0 sits at (1, 0, 0), light 1 at (0, 1, 0),
        // light 2 at (0, 0, 1), and light 3 is back at (1, 0, 0).
        data->localToWorld.SetTranslate(Vector3f(static_cast<float>(i % 3 == 0), static_cast<float>(i % 3 == 1), static_cast<float>(i % 3 == 2)));
        // Runs after the type and transform are set, so that the derived values belong to this
        // light.
        data->ComputeDerived();
        ActiveLight& active = lights.lights.emplace_back();
        active.light = data;
        active.type = made.type;
        active.renderMode = made.renderMode;
        active.bakeClass = made.bakeClass;
        active.hasCookie = made.cookie;
        active.cullingMask = 0xFFFFFFFFu;
        active.range = data->range;
        list.push_back({static_cast<uint32_t>(i), made.importance});
    }
    lights.hasMainLight = c.firstIsMain;
}

int IndexOf(const ActiveLights& lights, const ActiveLight* light)
{
    // Pointer subtraction gives the index, which is valid only for a pointer into this same array.
    return light == nullptr ? -1 : static_cast<int>(light - lights.lights.data());
}

constexpr ForwardTestLight Point(float importance, int32_t mode = 0) { return {kLightPoint, mode, importance}; }
}

TEST(ForwardLightsTest, EachScenarioGetsItsLightsAndFades)
{
    const ForwardTestLight mainDirectional{kLightDirectional, 1, 2000.0f, kLightBakeRealtime};
    const ForwardTestLight cookieDirectional{kLightDirectional, 0, 0.9f, kLightBakeRealtime, true};
    std::vector<ForwardTestLight> tenPoints;
    // Importances fall from 1.0 to 0.55, and ten lights are two more than the eight vertex lights
    // expected in the vertex-lit case.
    for (int i = 0; i < 10; ++i)
        tenPoints.push_back(Point(1.0f - 0.05f * i));
    // The expected fades follow (last - next) / (previous - next + 0.001), where last is the final
    // light that fitted and next the first one left out. First case: 0.2 / 0.301 = 0.6645. With an
    // important light in front: 0.2 / 999.901 = 0.0002. Five lights without pixel lights: 0.1 /
    // 0.201 = 0.4975. The fade is 1 where no light was left out. A pixel light that fades is
    // listed among the vertex lights too, which is why index 1 appears in both lists of the first
    // two cases.
    const ForwardCase cases[] = {
        {"limit 2, four automatic lights", {Point(0.9f), Point(0.8f), Point(0.6f), Point(0.2f)}, false, 0, 2,
         -1, {0, 1}, {1, 2, 3}, 0.6645f, 1.0f, false},
        {"important light first", {Point(1000.5f, 1), Point(0.8f), Point(0.6f), Point(0.2f)}, false, 0, 2,
         -1, {0, 1}, {1, 2, 3}, 0.0002f, 1.0f, false},
        {"limit 0, five lights", {Point(0.5f), Point(0.4f), Point(0.3f), Point(0.2f), Point(0.1f)}, false, 0, 0,
         -1, {}, {0, 1, 2, 3}, 1.0f, 0.4975f, true},
        {"lightmapped, limit 0", {Point(0.5f), Point(0.4f), Point(0.3f)}, false, kForwardLightsLightmapped, 0,
         -1, {}, {}, 1.0f, 1.0f, false},
        {"lightmapped realtime main light", {mainDirectional, Point(0.4f)}, true, kForwardLightsLightmapped, 2,
         0, {0, 1}, {}, 1.0f, 1.0f, false},
        {"vertex-lit, ten lights", tenPoints, false, kForwardLightsVertexLit, 4,
         -1, {}, {0, 1, 2, 3, 4, 5, 6, 7}, 1.0f, 1.0f, false},
        {"cookie directional within the limit", {cookieDirectional}, false, 0, 1, -1, {0}, {}, 1.0f, 1.0f, false},
        {"cookie directional beyond the limit", {cookieDirectional}, false, 0, 0, -1, {}, {}, 1.0f, 1.0f, true},
        {"no lights for the shader", {Point(0.9f)}, false, kForwardLightsNoLights, 2, -1, {}, {}, 1.0f, 1.0f, false},
    };
    // The harmonics grow in two cases only: the fifth light past the four vertex lights, and the
    // cookie directional light past the pixel limit, which does not become a vertex light.
    // Lightmapped cases drop what exceeds the limit, and the vertex-lit case drops its last two
    // lights.
    for (const ForwardCase& c : cases)
    {
        ActiveLights lights;
        std::vector<ForwardLightEntry> list;
        MakeForwardTestLights(c, lights, list);
        ForwardLightsSettings settings;
        settings.flags = c.flags;
        settings.pixelLightLimit = c.limit;
        settings.ambientHarmonics.AddAmbientLight(ColorRGBAf(0.1f, 0.1f, 0.1f, 1.0f));
        dynamic_array<uint8_t> blocks(kMemTempAlloc);
        // Eight bytes already in the buffer show that the new block is added behind them, at
        // offset 8.
        blocks.resize_initialized(8, 0);
        const AABB bounds(Vector3f(), Vector3f(0.1f, 0.1f, 0.1f));
        AssignForwardLights(blocks, list.data(), static_cast<int>(list.size()), lights, bounds, 0, false, settings);
        // Fetched after the call, because the buffer may have moved when it grew.
        const ForwardLightsBlock& block = GetForwardLightsBlock(blocks, 8);

        EXPECT_EQ(IndexOf(lights, block.mainLight), c.mainLight) << c.what;
        std::vector<int> pixel, vertex;
        for (int i = 0; i < block.pixelLightCount; ++i)
            pixel.push_back(IndexOf(lights, block.GetLights()[i]));
        for (int i = 0; i < block.vertexLightCount; ++i)
            vertex.push_back(IndexOf(lights, block.GetVertexLights()[i]));
        EXPECT_EQ(pixel, c.pixelLights) << c.what;
        EXPECT_EQ(vertex, c.vertexLights) << c.what;
        EXPECT_NEAR(block.lastPixelLightFade, c.lastPixelFade, 1e-4f) << c.what;
        EXPECT_NEAR(block.lastVertexLightFade, c.lastVertexFade, 1e-4f) << c.what;
        EXPECT_EQ(block.mainLightOcclusion, 1.0f) << c.what;
        const bool vertexLit = (c.flags & kForwardLightsVertexLit) != 0;
        // Vertex-lit blocks are expected to carry no ambient term, so their first coefficient is
        // compared with zero.
        const float ambient = vertexLit ? 0.0f : settings.ambientHarmonics.sh[0];
        EXPECT_EQ(block.harmonics.sh[0] != ambient, c.harmonicsGrew) << c.what;
    }
}

TEST(ForwardLightsTest, OffScreenLightsAreLeftOutWhenAsked)
{
    // Only the lights of this case are read; its expected values play no part here. The limit of 4
    // exceeds the two lights, so it cannot be the reason one is missing.
    const ForwardCase c{"", {Point(0.9f), Point(0.8f)}, false, 0, 4, -1, {}, {}, 1.0f, 1.0f, false};
    ActiveLights lights;
    std::vector<ForwardLightEntry> list;
    MakeForwardTestLights(c, lights, list);
    // The more important light is the one marked, so it would come first if the true argument
    // below did not leave it out.
    lights.lights[0].faded = true;
    dynamic_array<uint8_t> blocks(kMemTempAlloc);
    ForwardLightsSettings settings;
    settings.pixelLightLimit = 4;
    AssignForwardLights(blocks, list.data(), 2, lights, AABB(), 0, true, settings);
    const ForwardLightsBlock& block = GetForwardLightsBlock(blocks, 0);
    ASSERT_EQ(block.pixelLightCount, 1);
    EXPECT_EQ(block.GetLights()[0], &lights.lights[1]);
}

TEST(ForwardLightsTest, ImportanceFallsWithDistanceAndFollowsTheRenderMode)
{
    EXPECT_EQ(RenderModeImportanceBias(0), 0.0f);
    EXPECT_EQ(RenderModeImportanceBias(1), 1000.0f);
    EXPECT_EQ(RenderModeImportanceBias(2), -1000.0f);
    // 25 is the square of the range 5 used below, where a light at distance 1 again arrives at
    // 0.5.
    EXPECT_FLOAT_EQ(LightAttenuation(1.0f, 25.0f), 0.5f);
    SharedLightData* data = SharedLightData::Create(kMemTempAlloc);
    ActiveLights lights;
    ActiveLight& active = lights.lights.emplace_back();
    active.light = data;
    active.type = kLightPoint;
    active.luminance = 1.0f;
    active.range = 5.0f;
    active.position = Vector3f(0.0f, 0.0f, 1.0f);
    // Luminance 1 times attenuation 0.5, with no bias for the default mode.
    EXPECT_FLOAT_EQ(ForwardLightImportance(active, Vector3f()), 0.5f);
    active.renderMode = kLightRenderModeImportant;
    // The bias is added and not multiplied: 1000 + 0.5. An important light thus ranks above an
    // automatic one of ordinary brightness, while important lights still order by brightness and
    // distance among themselves.
    EXPECT_FLOAT_EQ(ForwardLightImportance(active, Vector3f()), 1000.5f);
}
