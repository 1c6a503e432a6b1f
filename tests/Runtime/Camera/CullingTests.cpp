/*
 * Compares scene culling with a simple reference loop over random boxes, with and without worker
 * threads, and checks job splitting and single box visibility separately. Each random case seeds a
 * generator, sets up a camera, fills the global renderer scene, culls it and then runs the loop on
 * the parameters culling produced. The scene and the worker queue outlive a test, so the fixture's
 * teardown empties them.
 */
#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "BoxRenderer.h"
#include "CameraFixture.h"
#include "Runtime/Camera/Cameras/CullResults.h"
#include "Runtime/Camera/Cameras/SceneCulling.h"
#include "Runtime/Core/Jobs/JobPartition.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Math/PlaneCulling.h"
#include "Runtime/RenderLoops/CameraCulling.h"

using cameratest::CameraTest;

namespace
{
// Selects what SetUpView changes. Perspective leaves the camera as it is, and ExplicitMatrices
// sets both matrices directly instead of deriving them from the transform and lens.
enum class CullingView
{
    Perspective,
    Orthographic,
    ExplicitMatrices,
};

// A worker count of 0 means that no job queue is created for the case.
struct CullingCase
{
    int boxCount;
    CullingView view;
    bool spherical;
    uint32_t workers;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the same namespace
// as CullingCase.
void PrintTo(const CullingCase& testCase, std::ostream* out)
{
    *out << testCase.boxCount << " boxes, view " << static_cast<int>(testCase.view) << (testCase.spherical ? ", spherical" : ", planar")
         << ", " << testCase.workers << " workers";
}

// The plain loop culling must agree with: layer mask, the six planes and the layer distance.
bool IsVisibleByPlainLoop(const SceneCullingParameters& parameters, const AABB& box, int layer)
{
    if ((parameters.cullingMask & (1u << layer)) == 0 || !IntersectAABBPlanes(box, parameters.cullingPlanes, 6))
        return false;
    const float distance = parameters.layerCullDistances[layer];
    // Spherical mode measures to the box centre only and ignores its extents. A distance of 0
    // means no limit, and comparing squares avoids the root.
    if (parameters.layerCullMode == kLayerCullSpherical)
        return distance == 0.0f || SqrMagnitude(box.m_Center - parameters.cameraPosition) <= distance * distance;
    // Planar mode moves the sixth culling plane to the layer's own distance, keeping its normal,
    // and tests the whole box against it.
    const Plane limit(parameters.cullingPlanes[5].normal, distance);
    return IntersectAABBPlanes(box, &limit, 1);
}

class RandomSceneCullingTest : public CameraTest, public ::testing::WithParamInterface<CullingCase>
{
protected:
    void TearDown() override
    {
        RendererScene& scene = GetRendererScene();
        // The scene refers to boxes owned by this fixture, so they are taken out before the
        // fixture is destroyed. Removing from the end leaves the indices of the others alone.
        while (scene.GetRendererCount() > 0)
            scene.RemoveRenderer(scene.GetRendererCount() - 1);
        if (HasWorkerJobQueue())
            DestroyWorkerJobQueue();
        CameraTest::TearDown();
    }

    // A deque keeps existing elements in place when it grows at the end; a vector could move them
    // and break the references the scene was given.
    std::deque<BoxRenderer> m_Boxes;
};

float Uniform(std::mt19937& random, float low, float high)
{
    return std::uniform_real_distribution<float>(low, high)(random);
}

void SetUpView(Camera& camera, CullingView view, std::mt19937& random)
{
    if (view == CullingView::Orthographic)
    {
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(Uniform(random, 5.0f, 30.0f));
    }
    if (view == CullingView::ExplicitMatrices)
    {
        Matrix4x4f worldToCamera;
        worldToCamera.SetTranslate(Vector3f(Uniform(random, -5.0f, 5.0f), 0.0f, -20.0f));
        Matrix4x4f projection;
        projection.SetPerspective(Uniform(random, 30.0f, 90.0f), 1.5f, 0.5f, 80.0f);
        camera.SetWorldToCameraMatrix(worldToCamera);
        camera.SetProjectionMatrix(projection);
    }
}
}

TEST_P(RandomSceneCullingTest, VisibleListsEqualAPlainLoopInIndexOrder)
{
    const CullingCase& testCase = GetParam();
    // The seed comes from the case itself, so each case builds the same scene on every run: 500
    // boxes, view 0 and no workers give 15500.
    std::mt19937 random(static_cast<uint32_t>(testCase.boxCount * 31 + static_cast<int>(testCase.view) * 7 + testCase.workers));
    if (testCase.workers > 0)
        CreateWorkerJobQueue(testCase.workers);
    Camera& camera = MakeCamera();
    TransformOf(camera).SetLocalPosition(Vector3f(Uniform(random, -5.0f, 5.0f), 0.0f, Uniform(random, -5.0f, 5.0f)));
    camera.SetFar(120.0f);
    // Bit 0 is forced on so that the random mask always lets at least layer 0 through.
    camera.SetCullingMask(static_cast<uint32_t>(random()) | 1u);
    float distances[32];
    // About one layer in four gets 0, which covers layers without a distance of their own.
    for (float& distance : distances)
        distance = random() % 4 == 0 ? 0.0f : Uniform(random, 5.0f, 60.0f);
    camera.SetLayerCullDistances(distances);
    camera.SetLayerCullSpherical(testCase.spherical);
    SetUpView(camera, testCase.view, random);

    RendererScene& scene = GetRendererScene();
    for (int i = 0; i < testCase.boxCount; ++i)
    {
        const AABB box(Vector3f(Uniform(random, -80.0f, 80.0f), Uniform(random, -40.0f, 40.0f), Uniform(random, -80.0f, 120.0f)),
                       Vector3f(Uniform(random, 0.1f, 4.0f), Uniform(random, 0.1f, 4.0f), Uniform(random, 0.1f, 4.0f)));
        scene.AddRenderer(m_Boxes.emplace_back(box, static_cast<int>(random() % 32)));
    }

    CullResults results;
    scene.BeginCamera();
    CullCameraForRegistry(camera, results, false);
    scene.EndCamera();
    ASSERT_TRUE(results.culled);
    std::vector<int32_t> expected;
    for (int i = 0; i < testCase.boxCount; ++i)
    {
        // Uses the parameters and bounds that culling itself worked with, so a difference can only
        // come from the visibility decision.
        if (IsVisibleByPlainLoop(results.parameters, scene.GetBounds(i), scene.GetNode(i).layer))
            expected.push_back(i);
    }
    const VisibleNodeList visible = results.GetVisible(kSourceDynamicScene);
    // The expected list ascends by index, so results from several jobs also have to be joined in
    // that order.
    EXPECT_EQ(std::vector<int32_t>(visible.indices, visible.indices + visible.count), expected);
    // Without this, a scene with nothing in view would pass by comparing two empty lists.
    EXPECT_GT(expected.size(), 0u) << "the scene must test something";
}

// Each view runs once planar and once spherical, and once without workers and once with three.
INSTANTIATE_TEST_SUITE_P(Scenes, RandomSceneCullingTest,
                         ::testing::Values(CullingCase{500, CullingView::Perspective, false, 0}, CullingCase{5000, CullingView::Perspective, true, 3},
                                           CullingCase{1200, CullingView::Orthographic, false, 3}, CullingCase{3000, CullingView::Orthographic, true, 0},
                                           CullingCase{2500, CullingView::ExplicitMatrices, false, 3}, CullingCase{800, CullingView::ExplicitMatrices, true, 0}));

TEST(CullingRanges, RangeCountsFollowTheWorkerCount)
{
    EXPECT_EQ(ComputeJobCountForRange(100, kMinimumNodesPerCullingJob, 0), 1);
    JobIndexRange ranges[16];
    // Three workers give four ranges, one more than the workers, and 1000 / 4 = 250 nodes each.
    // With no workers the count above is 1.
    const int count = SplitIndexRange(ranges, 1000, ComputeJobCountForRange(1000, kMinimumNodesPerCullingJob, 3));
    ASSERT_EQ(count, 4);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(ranges[i].count, 250);
}

TEST(CullingPlanes, ABoxStraddlingAPlaneIsVisibleAndLayer31NeedsItsMaskBit)
{
    SceneCullingParameters parameters;
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.0f, 1.0f, 100.0f);
    ExtractCullingPlanes(projection, parameters.cullingPlanes);
    parameters.optimizedPlaneCount = PrepareOptimizedPlanes(parameters.cullingPlanes, 6, parameters.optimizedPlanes);
    BoxRenderer renderer;
    SceneNode node;
    node.renderer = &renderer;
    // The view looks along -z with its near plane at z = -1. The box spans z from -1.5 to 0.5, so
    // its centre lies before the plane while part of it is inside.
    const AABB straddling(Vector3f(0.0f, 0.0f, -0.5f), Vector3f(1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(IsSceneNodeVisible(parameters, node, straddling)) << "centre before the near plane, extents past it";
    node.layer = 31;
    // Every bit but 31 is set, so only the mask can hide this box, which was visible a moment ago.
    // The next mask has bit 31 alone.
    parameters.cullingMask = 0x7fffffffu;
    EXPECT_FALSE(IsSceneNodeVisible(parameters, node, straddling));
    parameters.cullingMask = 0x80000000u;
    EXPECT_TRUE(IsSceneNodeVisible(parameters, node, straddling));
}
