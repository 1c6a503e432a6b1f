/*
 * Checks which renderers the shadow caster search keeps for a light, from the culling planes up to
 * the callbacks that receive the result. The cases on planes and layer distances call those
 * functions directly on the camera data from MakeCullData. The others fill a CasterScene, whose
 * Cull builds the node list, starts the search, waits for it and returns indices in the order of
 * Add. The callbacks have no context argument, so they pass their findings to the tests through a
 * global pointer and a static vector.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Runtime/Camera/Lights/SharedLightData.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Math/FrustumGeometry.h"
#include "Runtime/Core/Math/PlaneCulling.h"
#include "Runtime/RenderNodes/RendererScene.h"
#include "Runtime/RenderLoops/ShadowCasterCulling.h"
#include "Runtime/RenderLoops/ShadowMapJob.h"
#include "tests/Runtime/Camera/BoxRenderer.h"

namespace shadowculling
{
// A perspective camera at the origin looking along +z, shadows up to 40.
ShadowCullData MakeCullData()
{
    ShadowCullCamera camera;
    // View space looks down -z, so z is negated to put world +z in front: a point at world z 10
    // gets view z -10. The flip is its own inverse, hence the same value in both matrices.
    camera.cameraToWorld.Get(2, 2) = -1.0f;
    camera.worldToCamera.Get(2, 2) = -1.0f;
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.0f, 0.3f, 100.0f);
    MultiplyMatrices4x4(&projection, &camera.worldToCamera, &camera.worldToClip);
    camera.nearClip = camera.projectionNear = 0.3f;
    camera.farClip = camera.projectionFar = 100.0f;
    camera.shadowDistance = 40.0f;
    ShadowCullData data;
    BuildShadowCullData(camera, data);
    return data;
}

ShadowCasterPlaneInput DirectionalInput(const ShadowCullData& data, const Vector3f& direction)
{
    ShadowCasterPlaneInput input;
    input.frustumPlanes = data.frustumPlanes;
    input.clipToWorld = data.clipToWorld;
    input.cameraPosition = data.cameraPosition;
    input.lightType = kLightDirectional;
    // The vector points the way the light travels: (0, -1, 0) shines down from above.
    input.lightVector = direction;
    input.farRatio = data.distanceRatio;
    return input;
}

TEST(ShadowCullingTest, ALightAlongAFrustumEdgeAddsNoPlaneThroughThatEdge)
{
    const ShadowCullData data = MakeCullData();
    Vector3f corners[8];
    GetFrustumPoints(data.clipToWorld, corners);
    // The edge between the left (0) and bottom (2) planes runs from near corner 0 to far corner 4.
    // Tilting the light off it against the left plane's normal and along the bottom one's makes the
    // left plane face the light and the bottom one face away: their edge is a silhouette edge.
    const Vector3f along = Normalize(corners[4] - corners[0]);
    const Vector3f left = data.frustumPlanes[0].normal, bottom = data.frustumPlanes[2].normal;
    const Vector3f away = left - bottom;
    // The edge lies in both planes, so along has no part along either normal and only the tilt
    // decides the signs. At 60 degrees and aspect 1 the two normals have a dot product of 0.25, so
    // before normalising a tilt of 0.05 gives -0.05 * 0.75 = -0.0375 against left and +0.0375
    // against bottom.
    const auto planesFor = [&](float tilt, Plane* out) {
        return ComputeShadowCasterPlanes(DirectionalInput(data, Normalize(along - away * tilt)), out);
    };
    // Planes through the edge other than the left and bottom planes themselves.
    const auto edgePlanes = [&](float tilt) {
        Plane planes[kMaxShadowCasterPlanes];
        const int count = planesFor(tilt, planes);
        int found = 0;
        for (int i = 0; i < count; ++i)
        {
            EXPECT_NEAR(Magnitude(planes[i].normal), 1.0f, 1e-4f) << "tilt " << tilt << ", plane " << i;
            // Two points of the edge on the plane put the whole line on it. The distances are in
            // world units only for unit normals, which is why the length is checked first.
            const bool onEdge = std::fabs(planes[i].GetDistanceToPoint(corners[0])) < 1e-3f &&
                                std::fabs(planes[i].GetDistanceToPoint(corners[0] + along)) < 1e-3f;
            const bool sidePlane = std::fabs(Dot(planes[i].normal, left)) > 0.999f || std::fabs(Dot(planes[i].normal, bottom)) > 0.999f;
            found += onEdge && !sidePlane ? 1 : 0;
        }
        return found;
    };
    // A plane through the edge is spanned by the edge and the light direction; with the two almost
    // parallel its normal is ill-defined.
    EXPECT_EQ(edgePlanes(1e-4f), 0) << "the light lies along the edge: no plane through it";
    EXPECT_EQ(edgePlanes(0.05f), 1) << "further off the edge, the edge's plane is added";
}

TEST(ShadowCullingTest, CasterPlanesKeepBoxesBetweenTheLightAndTheViewOnly)
{
    const ShadowCullData data = MakeCullData();
    Plane planes[kMaxShadowCasterPlanes];
    const int count = ComputeShadowCasterPlanes(DirectionalInput(data, Vector3f(0.0f, -1.0f, 0.0f)), planes);
    const auto passes = [&](const Vector3f& centre) { return IntersectAABBPlanes(AABB(centre, Vector3f(0.5f, 0.5f, 0.5f)), planes, count); };
    EXPECT_TRUE(passes(Vector3f(0.0f, 0.0f, 10.0f))) << "inside the view";
    EXPECT_TRUE(passes(Vector3f(0.0f, 60.0f, 10.0f))) << "above the view, where the light comes from";
    EXPECT_FALSE(passes(Vector3f(0.0f, -60.0f, 10.0f))) << "below the view";
    // The view's half width is z * tan(30 degrees): about 5.8 at z 10 and 23.1 at the shadow
    // distance of 40. A box starting at x 39.5 is therefore outside at every depth.
    EXPECT_FALSE(passes(Vector3f(40.0f, 30.0f, 10.0f))) << "above but beside the view";
    // z 80 lies within the camera's far plane at 100, so the shadow distance of 40 has to reject
    // this box.
    EXPECT_FALSE(passes(Vector3f(0.0f, 60.0f, 80.0f))) << "above the view beyond the shadow distance";
}

TEST(ShadowCullingTest, LayerCullDistanceZeroNeverRejects)
{
    ShadowCullData data = MakeCullData();
    const AABB far(Vector3f(0.0f, 0.0f, 500.0f), Vector3f(1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(PassesShadowLayerCullDistance(data, 3, far));
    // The nearest point of the box is at z 499, well past 50; with the distance at 0 the layer had
    // no limit.
    data.layerCullDistances[3] = 50.0f;
    EXPECT_FALSE(PassesShadowLayerCullDistance(data, 3, far));
    data.sphericalLayerCulling = true;
    EXPECT_FALSE(PassesShadowLayerCullDistance(data, 3, far));
    EXPECT_TRUE(PassesShadowLayerCullDistance(data, 3, AABB(Vector3f(0.0f, 0.0f, 49.0f), Vector3f(1.0f, 1.0f, 1.0f))));
}

// Renderers as culling sees them: a node and a world box each.
struct CasterScene
{
    void Add(const AABB& bounds, uint32_t castShadows)
    {
        renderers.push_back(std::make_unique<BoxRenderer>(bounds));
        renderers.back()->SetCastShadows(castShadows);
        boxes.push_back(bounds);
    }
    // Runs the search for the light over the scene; the surviving indices.
    std::vector<int32_t> Cull(SharedLightData& light, bool invokeCallbacks = false)
    {
        // Filled anew on each run, after the last Add: the source holds raw pointers into nodes
        // and boxes, and a later Add may reallocate boxes. nodes[i] and boxes[i] must describe the
        // same renderer.
        nodes.resize(renderers.size());
        for (size_t i = 0; i < renderers.size(); ++i)
            nodes[i].renderer = renderers[i].get();
        parameters.renderers[kSourceDynamicScene] = RendererSource{nodes.data(), boxes.data(), static_cast<int32_t>(nodes.size())};
        ShadowCasterCullRecord record;
        record.light = &light;
        // The record gets a reference besides the caller's, who still releases its own afterwards.
        light.Retain();
        CullShadowCastersOfLight(data, parameters, record);
        record.Wait();
        if (invokeCallbacks)
            InvokeShadowCasterCallbacks(parameters, record, light);
        const int32_t* found = record.casters[kSourceDynamicScene].data();
        // The count, not the size of the list, says how many entries are results.
        return std::vector<int32_t>(found, found + record.casterCounts[kSourceDynamicScene]);
    }

    ShadowCullData data = MakeCullData();
    SceneCullingParameters parameters;
    std::vector<std::unique_ptr<BoxRenderer>> renderers;
    std::vector<SceneNode> nodes;
    std::vector<AABB> boxes;
};

// The record is a local of Cull and gone when the test checks its results, so the count is copied
// during the call and the record pointer must not be followed later.
struct BeforeCastersCall
{
    const ShadowCasterCullRecord* record;
    const SceneCullingParameters* parameters;
    int32_t casterCount;
};
// Null outside the test that uses it. RecordBeforeCasters follows it unchecked, so it is set
// before registering and cleared after unregistering.
std::vector<BeforeCastersCall>* s_BeforeCastersCalls = nullptr;

void RecordBeforeCasters(const ShadowCasterCullRecord& record, const SceneCullingParameters& parameters)
{
    s_BeforeCastersCalls->push_back({&record, &parameters, record.casterCounts[kSourceDynamicScene]});
}

// The engine-wide array before shadow casters runs once per light with its culled caster lists and
// the scene, even when no renderer type has callbacks of its own.
TEST(ShadowCullingTest, TheCallbacksBeforeShadowCastersGetTheLightsCasterListsAndTheScene)
{
    std::vector<BeforeCastersCall> calls;
    s_BeforeCastersCalls = &calls;
    GlobalCallbacks::Get().beforeShadowCasters.Register(RecordBeforeCasters);
    CasterScene scene;
    scene.Add(AABB(Vector3f(0.0f, 0.0f, 10.0f), Vector3f(0.5f, 0.5f, 0.5f)), 1);
    scene.Add(AABB(Vector3f(0.5f, 0.0f, 10.0f), Vector3f(0.5f, 0.5f, 0.5f)), 0);
    SharedLightData* light = SharedLightData::Create(kMemTempAlloc);
    light->type = kLightDirectional;
    EXPECT_EQ(scene.Cull(*light, true), (std::vector<int32_t>{0}));
    GlobalCallbacks::Get().beforeShadowCasters.Unregister(RecordBeforeCasters);
    s_BeforeCastersCalls = nullptr;
    light->Release();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].parameters, &scene.parameters);
    EXPECT_EQ(calls[0].casterCount, 1);
}

TEST(ShadowCullingTest, RenderersThatCastNothingOrLieOutsideAPointLightsRangeAreNotCasters)
{
    CasterScene scene;
    scene.Add(AABB(Vector3f(0.0f, 0.0f, 10.0f), Vector3f(0.5f, 0.5f, 0.5f)), 1);   // in range, casting
    scene.Add(AABB(Vector3f(0.5f, 0.0f, 10.0f), Vector3f(0.5f, 0.5f, 0.5f)), 0);   // in range, casting off
    scene.Add(AABB(Vector3f(0.0f, 0.0f, 20.0f), Vector3f(0.5f, 0.5f, 0.5f)), 1);   // in view, outside the range
    scene.Add(AABB(Vector3f(0.0f, 1.0f, 11.0f), Vector3f(0.5f, 0.5f, 0.5f)), 2);   // two-sided
    SharedLightData* light = SharedLightData::Create(kMemTempAlloc);
    light->type = kLightPoint;
    light->range = 3.0f;
    Matrix4x4f localToWorld;
    // The light stands at (0, 2, 10) with range 3. The first box comes within 1.5 of it and the
    // two-sided one within about 0.7, but the third is about 9.6 away although it is in view.
    localToWorld.SetTranslate(Vector3f(0.0f, 2.0f, 10.0f));
    Matrix4x4f worldToLocal;
    localToWorld.InvertFull(worldToLocal);
    light->SetTransformMatrices(localToWorld, worldToLocal);
    EXPECT_EQ(scene.Cull(*light), (std::vector<int32_t>{0, 3}));
    light->Release();
}
}


namespace shadowculling
{
std::vector<BaseRenderer*>& CallbackRenderers()
{
    static std::vector<BaseRenderer*> renderers;
    return renderers;
}

void RecordCasterCallback(BaseRenderer* const* renderers, int count, Camera*, const Matrix4x4f&)
{
    // assign replaces the earlier content, so the vector shows the last call alone.
    CallbackRenderers().assign(renderers, renderers + count);
}

TEST(ShadowCullingTest, CastersReachTheCallbacksOfTheirRendererType)
{
    CasterScene scene;
    scene.Add(AABB(Vector3f(0.0f, 0.0f, 10.0f), Vector3f(0.5f, 0.5f, 0.5f)), 1);
    scene.Add(AABB(Vector3f(0.0f, 0.0f, 12.0f), Vector3f(0.5f, 0.5f, 0.5f)), 0);
    SharedLightData* light = SharedLightData::Create(kMemTempAlloc);
    light->type = kLightDirectional;
    // The static vector outlives a test, so leftovers from an earlier run could pass for a result.
    CallbackRenderers().clear();
    RendererTypeCallbacks& callbacks = RendererScene::GetRendererTypeCallbacks(BoxRenderer::kType);
    callbacks.Register(&RecordCasterCallback);
    scene.Cull(*light, true);
    callbacks.Unregister(&RecordCasterCallback);
    // The second box is in view too, so its shadow casting being off is what keeps it out.
    EXPECT_EQ(CallbackRenderers(), std::vector<BaseRenderer*>{scene.renderers[0].get()});
    light->Release();
}
}
