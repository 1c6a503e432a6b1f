/*
 * Turns hand-placed particles into sorted order, quad vertices and finally draw ranges, and
 * compares the numbers with values worked out by hand. The first tests call the sort or the
 * geometry job directly and read the result from a plain vector. The fixture tests build systems
 * with renderers and a camera, let PrepareGeometry fill each renderer's geometry record, and then
 * let DrawAsOneBatch pass those records to a device that keeps its draws for inspection.
 * Preparation has to come before drawing, because the batch only points at the records. Tests that
 * do both set up the device, the vertex formats and the worker queue first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/GfxDevice/ImmediateDrawingDevice.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshTestSupport.h"
#include "Runtime/RenderNodes/RenderNode.h"
#include "Runtime/Particles/ParticleGeometry.h"
#include "Runtime/Particles/ParticleRenderModules.h"
#include "Runtime/Particles/ParticleSorting.h"
#include "Runtime/Particles/ParticleSystemParticles.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"

namespace particlerendering
{
// Particles of size 1 (unless given), white, at progress 50, no rotation.
void FillParticles(ParticleSystemParticles& particles, const std::vector<Vector3f>& positions, float size = 1.0f)
{
    // The container is sized first because the loop writes by index. Just the z rotation and the
    // first size axis are filled, so a test that needs another axis must set it after this call.
    particles.Resize(positions.size());
    for (size_t i = 0; i < positions.size(); ++i)
    {
        particles.SetPosition(i, positions[i]);
        // Both velocity arrays are cleared, so a stretched particle has no direction to stretch
        // along unless a test gives it one.
        for (int axis = 0; axis < 3; ++axis)
            particles.velocity[axis][i] = particles.animatedVelocity[axis][i] = 0.0f;
        particles.rotation[2][i] = 0.0f;
        particles.size[0][i] = size;
        particles.color[i] = ColorRGBA32(255, 255, 255, 255);
        particles.lifetimeProgress[i] = 50.0f;
    }
}

// Sorting moves the particles inside their container, so a test gives them different z values and
// reads the new order from those.
std::vector<float> Depths(const ParticleSystemParticles& particles)
{
    std::vector<float> depths;
    for (size_t i = 0; i < particles.GetCount(); ++i)
        depths.push_back(particles.position[2][i]);
    return depths;
}

// The camera at the origin looking down -z (identity world-to-camera), orthographic size limits
// from the given viewport width, the draw-time modules off unless given; the job runs as the
// device would run it and frees itself.
std::vector<ParticleQuadVertex> RunJob(ParticleSystemParticles& particles, const ParticleRendererSettings& settings,
                                       float orthoMax = 1000.0f, ParticleRenderModules* modules = nullptr)
{
    // The defaults live on this stack frame. That is long enough, because the job runs to its end
    // before the function returns.
    ParticleRenderModules defaults;
    // Four vertices per particle, counted before the job runs: 3 particles give room for 12.
    std::vector<ParticleQuadVertex> vertices(particles.GetCount() * 4);
    ParticleGeometryJob* job = CreateParticleGeometryJob(settings, &particles, modules != nullptr ? modules : &defaults);
    job->params.orthoMax = orthoMax;
    // This is the third row of the identity matrix, so its product with (1, 2, -10, 1) is -10, the
    // particle's own z.
    job->params.depthRow = Vector4f(0.0f, 0.0f, 1.0f, 0.0f);
    job->output.vertexData = vertices.data();
    // The size is a number of vertices, not of bytes.
    job->output.vertexSize = static_cast<uint32_t>(vertices.size());
    // The job must not be touched after this call, so its parameters and output are filled in
    // beforehand.
    ParticleGeometryJobMain(job);
    return vertices;
}

TEST(ParticleSortingTest, DistanceSortDrawsTheFarthestFirstAndBehindTheCameraLast)
{
    ParticleSystemParticles particles;
    FillParticles(particles, {{0, 0, -10}, {0, 0, 3}, {0, 0, -2}, {0, 0, -5}});
    // With the identity matrix the camera depth is z itself. Ascending z gives -10, -5, -2 and
    // then 3, which lies behind a camera that looks down -z.
    SortParticles(Matrix4x4f::Identity(), particles, kParticleSortByDistance);
    EXPECT_EQ(Depths(particles), (std::vector<float>{-10, -5, -2, 3}));
}

TEST(ParticleSortingTest, LifeSortsAndModesWithoutARuleKeepTheOrder)
{
    struct Case
    {
        uint16_t mode;
        std::vector<float> progress;
    };
    // Starting from progress 10, 90, 50, the remaining-life sort puts the youngest first and the
    // age sort the oldest first. Mode 7 has no rule and must leave the order alone, as
    // kParticleSortNone does.
    for (const Case& c : {Case{kParticleSortByRemainingLife, {10, 50, 90}}, Case{kParticleSortByAge, {90, 50, 10}},
                          Case{kParticleSortNone, {10, 90, 50}}, Case{7, {10, 90, 50}}})
    {
        ParticleSystemParticles particles;
        // The z values fall with the index, so a distance sort run by mistake would give progress
        // 50, 90, 10, which matches none of the expected orders.
        FillParticles(particles, {{0, 0, -1}, {0, 0, -2}, {0, 0, -3}});
        particles.lifetimeProgress[0] = 10.0f;
        particles.lifetimeProgress[1] = 90.0f;
        particles.lifetimeProgress[2] = 50.0f;
        SortParticles(Matrix4x4f::Identity(), particles, c.mode);
        EXPECT_EQ(std::vector<float>(particles.lifetimeProgress.begin(), particles.lifetimeProgress.end()), c.progress) << c.mode;
    }
}

TEST(ParticleGeometryTest, BillboardCornersRunTopLeftClockwiseAndTheScreenLimitShrinksLargeParticles)
{
    struct Case
    {
        // The expected half side is half the size unless the limit is smaller. Size 2 would give 1
        // but is held at 0.5, while size 0.5 stays at 0.25 under the same limit.
        float size, orthoMax, half;
    };
    // Half the viewport limit is 0.5 for orthoMax 1: a particle of size 2 shrinks to it.
    for (const Case& c : {Case{1.0f, 1000.0f, 0.5f}, Case{2.0f, 1.0f, 0.5f}, Case{0.5f, 1.0f, 0.25f}})
    {
        ParticleSystemParticles particles;
        FillParticles(particles, {{1, 2, -10}}, c.size);
        const std::vector<ParticleQuadVertex> v = RunJob(particles, ParticleRendererSettings(), c.orthoMax);
        // Signs of the corner offsets in vertex order. For the particle at (1, 2) with half side
        // 0.5, corner 0 lands at (0.5, 2.5) and corner 2 at (1.5, 1.5).
        const float expected[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
        for (int corner = 0; corner < 4; ++corner)
        {
            EXPECT_NEAR(v[corner].position.x, 1.0f + expected[corner][0] * c.half, 1e-5f) << c.size << " corner " << corner;
            EXPECT_NEAR(v[corner].position.y, 2.0f + expected[corner][1] * c.half, 1e-5f) << c.size << " corner " << corner;
            EXPECT_NEAR(v[corner].position.z, -10.0f, 1e-5f);
        }
        // Full texture, no blend.
        EXPECT_EQ(v[0].uv.x, 0.0f);
        // v grows upwards: the top left corner has (0, 1) and the bottom right corner (1, 0).
        // Swapping them would show the texture upside down.
        EXPECT_EQ(v[0].uv.y, 1.0f);
        EXPECT_EQ(v[2].uv.x, 1.0f);
        EXPECT_EQ(v[2].uv.y, 0.0f);
        EXPECT_EQ(v[1].uvNextAndBlend.z, 0.0f);
    }
}

TEST(ParticleGeometryTest, HorizontalBillboardCornersSitAt45DegreesAndTurnWithTheParticle)
{
    // The second angle is 45 degrees in radians, which turns the corners onto the axes, so a
    // rotation that is ignored or applied backwards shows up.
    for (const float rotation : {0.0f, 0.7853982f})
    {
        ParticleSystemParticles particles;
        FillParticles(particles, {{0, 0, -10}});
        particles.rotation[2][0] = rotation;
        ParticleRendererSettings settings;
        settings.renderMode = kParticleRenderHorizontalBillboard;
        const std::vector<ParticleQuadVertex> v = RunJob(particles, settings);
        // axisX is world -x and axisY world +z for the identity camera.
        for (int corner = 0; corner < 4; ++corner)
        {
            const Vector3f offset = v[corner].position - Vector3f(0, 0, -10);
            // The corners lie at half the particle size from the centre. A square of side 1 would
            // have them at about 0.707, so these quads are smaller than a facing billboard's.
            EXPECT_NEAR(Magnitude(offset), 0.5f, 1e-5f);
            // x is negated because the quad's first axis points to world -x. At rotation 0, corner
            // 0 has the offset (-0.354, 0, 0.354) and so the angle 45 degrees.
            const float angle = std::atan2(offset.z, -offset.x);
            const float expected = rotation + 0.7853982f + corner * 1.5707964f;
            // atan2 stays within half a turn either side of zero while the expected angle grows to
            // a full turn: rotation 45 plus 45 plus 3 × 90 is 360 degrees. The remainder by 2 pi
            // treats both as the same direction.
            EXPECT_NEAR(std::remainder(angle - expected, 6.2831855f), 0.0f, 1e-4f) << rotation << " corner " << corner;
        }
    }
}

TEST(ParticleGeometryTest, StretchedParticleWithoutVelocityCollapsesToItsHead)
{
    ParticleSystemParticles particles;
    FillParticles(particles, {{1, 1, -4}});
    ParticleRendererSettings settings;
    settings.renderMode = kParticleRenderStretched;
    // FillParticles left the velocity at zero, so the tail has no direction. The four corners must
    // meet at the particle's position and not become NaN from a division by zero speed.
    const std::vector<ParticleQuadVertex> v = RunJob(particles, settings);
    for (int corner = 0; corner < 4; ++corner)
        EXPECT_NEAR(Magnitude(v[corner].position - Vector3f(1, 1, -4)), 0.0f, 1e-5f) << corner;
}

TEST(ParticleGeometryTest, IndexJobWritesTheSharedQuadPattern)
{
    // 13 slots hold two whole quads of six indices and one spare. 0xFFFF cannot come from the
    // pattern, whose largest index here is 7, so a write into the spare slot is seen.
    std::vector<uint16_t> indices(13, 0xFFFF);
    FillQuadIndices(indices.data(), 13);
    EXPECT_EQ(std::vector<uint16_t>(indices.begin(), indices.begin() + 12), (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(indices[12], 0xFFFF);
}

TEST(ParticleGeometryTest, ModesPastVerticalBillboardWriteNoQuads)
{
    ParticleSystemParticles particles;
    FillParticles(particles, {{0, 0, -1}});
    ParticleQuadVertex untouched;
    // The byte pattern makes a written vertex recognisable. The cast to void* tells the compiler
    // that overwriting the object's bytes is intended.
    std::memset(static_cast<void*>(&untouched), 0x5A, sizeof(untouched));
    std::vector<ParticleQuadVertex> v(4, untouched);
    ParticleRendererSettings settings;
    settings.renderMode = 9;
    // Called directly and not through RunJob, because RunJob makes its own vertices and could not
    // start from the marked ones.
    GenerateParticleQuads(ParticleRenderParams(), settings, particles, ParticleRenderCache(), v.data());
    EXPECT_EQ(std::memcmp(&v[0], &untouched, sizeof(untouched)), 0);
    EXPECT_FALSE(settings.DrawsAnything());
}
}

#include "ParticleTestSupport.h"
#include "Runtime/RenderNodes/RendererScene.h"
#include "Runtime/Objects/Services/DestroyObjectImmediate.h"

// Adds a camera and drawn systems to the particle system fixture and splits the work of a frame
// into two static steps. PrepareGeometry leaves its result in the renderers, and DrawAsOneBatch
// reads it from there, so the renderers have to stay alive between the two.
class ParticleSystemRendererTest : public ParticleSystemTest
{
protected:
    // A camera at the origin looking down -z, and one particle system per count with a renderer,
    // its particles 5 units in front of the camera.
    Camera& MakeCamera()
    {
        GameObject& eye = MakeNode("Eye");
        Camera& camera = Attach<Camera>(eye);
        // The node is activated after the camera is attached, so the activation finds the
        // component in place.
        eye.Activate();
        return camera;
    }

    std::vector<ParticleSystemRenderer*> MakeDrawnSystems(const std::vector<size_t>& counts)
    {
        std::vector<ParticleSystemRenderer*> renderers;
        for (const size_t count : counts)
        {
            ParticleSystem& system = MakeSystem();
            renderers.push_back(&Attach<ParticleSystemRenderer>(system.GetGameObject()));
            renderers.back()->SetMaterialCount(1);
            // Rounds the capacity up to a multiple of 64: 10 becomes 64, 64 stays 64 and 3000
            // becomes 3008. The particle count itself is set by FillParticles on the next line.
            system.GetParticles().Reserve((count + 63) & ~size_t(63));
            particlerendering::FillParticles(system.GetParticles(), std::vector<Vector3f>(count, Vector3f(0.0f, 0.0f, -5.0f)));
        }
        return renderers;
    }

    // The renderers' nodes (without materials) drawn as one batch of a pass of the quad channels.
    static void DrawAsOneBatch(const std::vector<ParticleSystemRenderer*>& renderers)
    {
        RenderNodeQueue queue(kMemTempJobAlloc);
        // The new nodes hold no defined values, so the loop assigns a fresh RenderNode to each one
        // before setting its field.
        queue.GetNodes().resize_uninitialized(renderers.size());
        std::vector<RenderNodeSubset> subsets;
        for (size_t i = 0; i < renderers.size(); ++i)
        {
            queue.GetNode(int(i)) = RenderNode {};
            // The node borrows the renderer's own geometry record without copying it. The cast is
            // needed because GetGeometry returns it as const.
            queue.GetNode(int(i)).customData = const_cast<ParticleRenderData*>(&renderers[i]->GetGeometry());
            // Each subset names its node by index, so the order of the renderers becomes the order
            // of the ranges that the tests check.
            subsets.push_back({int32_t(i), 0});
        }
        queue.SetCounts(uint32_t(renderers.size()), 0);
        VertexChannelBinding pass {};
        pass.sourceMask = kParticleQuadChannelMask;
        ParticleSystemRenderer::DrawParticleSystemNodes(queue, RenderNodeBatch {subsets.data(), uint32_t(subsets.size()), true, 0}, pass);
    }

    static void PrepareGeometry(const std::vector<ParticleSystemRenderer*>& renderers, Camera& camera)
    {
        // An array of pointers to the derived class does not convert to an array of base pointers,
        // so the pointers are converted one by one into a new vector.
        const std::vector<BaseRenderer*> seen(renderers.begin(), renderers.end());
        ParticleSystemRenderer::PrepareParticleGeometry(seen.data(), int(seen.size()), &camera, camera.GetWorldToCameraMatrix());
    }
};

TEST_F(ParticleSystemRendererTest, StoredSizeLimitsAndNormalDirectionAreMadeConsistentAndOtherValuesKept)
{
    ParticleSystemRenderer& renderer = *Make<ParticleSystemRenderer>();
    ASSERT_TRUE(ReadStored(renderer, DescribeStored("ParticleSystemRenderer", R"({"m_MinParticleSize": -1, "m_MaxParticleSize": -2,
        "m_NormalDirection": 3, "m_RenderMode": 9, "m_SortMode": 6, "m_Pivot": {"x": 1, "y": 2, "z": 3}})")));
    // The checks below describe the settings after this call: -1 and -2 become 0, the normal
    // direction 3 comes down to 1, and the pivot stays as it was.
    renderer.CheckConsistency();
    EXPECT_EQ(renderer.settings.minParticleSize, 0.0f);
    EXPECT_EQ(renderer.settings.maxParticleSize, 0.0f);
    EXPECT_EQ(renderer.settings.normalDirection, 1.0f);
    // Unknown modes are kept as stored: they draw nothing and sort as none.
    EXPECT_EQ(renderer.settings.renderMode, 9);
    EXPECT_EQ(renderer.settings.sortMode, 6);
    EXPECT_EQ(renderer.settings.pivot.z, 3.0f);
    EXPECT_EQ(renderer.GetRendererType(), kRendererTypeParticleSystem);
}

TEST_F(ParticleSystemRendererTest, OnlyARendererBesideAParticleSystemIsInTheSceneAndItTakesTheSystemsBounds)
{
    GameObject& lonely = MakeNode("Lonely");
    ParticleSystemRenderer& alone = Attach<ParticleSystemRenderer>(lonely);
    alone.SetMaterialCount(1);
    lonely.Activate();

    ParticleSystem& system = MakeSystem();
    // The object is switched off while the renderer is added, so the later activation meets the
    // system and its renderer together.
    system.GetGameObject().Deactivate(0);
    ParticleSystemRenderer& renderer = Attach<ParticleSystemRenderer>(system.GetGameObject());
    renderer.SetMaterialCount(1);
    system.GetGameObject().Activate();
    // Scene handles are read after this flush, because registrations may still be waiting until
    // then. A handle of -1 means the renderer is not in the scene.
    Renderer::FlushPendingRegistrations(true);
    EXPECT_EQ(alone.GetSceneHandle(), -1);
    ASSERT_NE(renderer.GetSceneHandle(), -1);

    // The box is set by hand, without a simulation step, and must come back unchanged as the world
    // bounds.
    renderer.SetParticleBounds(AABB(Vector3f(1, 2, 3), Vector3f(4, 5, 6)));
    AABB bounds;
    renderer.GetWorldAABB(bounds);
    EXPECT_EQ(bounds.m_Center, Vector3f(1, 2, 3));
    EXPECT_EQ(bounds.m_Extent, Vector3f(4, 5, 6));
}

// Stretched quads reach back along the velocity by size × lengthScale; every corner also moves
// out by the size margin (0.71 × start size, times the size module's largest factor) and the pivot.
// Such a system depends on its present velocities, so it is never culled.
TEST_F(ParticleSystemRendererTest, StretchedSystemsAreNeverCulledAndTheirBoundsReachTheTails)
{
    ParticleSystem& system = MakeSystem();
    ParticleSystemRenderer& renderer = Attach<ParticleSystemRenderer>(system.GetGameObject());
    renderer.settings.renderMode = kParticleRenderStretched;
    renderer.settings.pivot = Vector3f(0.0f, -0.25f, 0.0f);
    system.GetShapeModule().SetEnabled(false);
    system.GetInitialModule().startSpeed.SetScalar(4.0f);
    system.GetInitialModule().startSize.SetScalar(0.5f);
    system.GetSizeModule().SetEnabled(true);
    system.GetSizeModule().curve.SetScalar(2.0f);
    // 10 particles a second over the 0.1 s step below give the single particle that the expected
    // box is built around.
    system.GetEmissionModule().GetRate().SetScalar(10.0f);
    system.Play();
    StepFrame(system, 0.1f);
    EXPECT_FALSE(system.IsCullable());
    const ParticleSystemParticles& particles = system.GetParticles();
    ASSERT_EQ(particles.GetCount(), 1u);

    const Vector3f p = particles.GetPosition(0), v = particles.GetVelocity(0);
    // The tail lies behind the particle by 0.5 × lengthScale. Dividing by the speed makes the
    // offset independent of how fast it moves. The size module's factor of 2 is left out here and
    // enters through the margin.
    const Vector3f tail = p - v * (0.5f * renderer.settings.lengthScale / Magnitude(v));
    // 0.5 × 0.71 × 2 is 0.71, and the pivot adds its length of 0.25, so the box grows by 0.96 on
    // every side.
    const float margin = 0.5f * 0.71f * 2.0f + 0.25f;
    // The velocity may be negative on an axis, which puts the tail on the high side, so the head
    // and tail are ordered per axis before the margin is added.
    const Vector3f low = Min(p, tail) - Vector3f(margin, margin, margin), high = Max(p, tail) + Vector3f(margin, margin, margin);
    for (int axis = 0; axis < 3; ++axis)
    {
        EXPECT_NEAR(system.GetState().boundsMin[axis], low[axis], 1e-5f) << axis;
        EXPECT_NEAR(system.GetState().boundsMax[axis], high[axis], 1e-5f) << axis;
    }

    renderer.settings.renderMode = kParticleRenderBillboard;
    system.Play();
    EXPECT_TRUE(system.IsCullable());
}

// Three billboard systems of 10, 20 and 30 particles seen by one camera: one chunk holds their
// quads at byte offsets 0, 2080 and 6240 and the shared indices of 30 quads; one draw covers
// them with a range per system, each from index 0.
TEST_F(ParticleSystemRendererTest, QuadSystemsOfACameraShareOneChunkAndOneDraw)
{
    MainImmediateDrawingDevice device;
    meshtest::ScopedVertexFormats formats;
    CreateWorkerJobQueue(2);
    Camera& camera = MakeCamera();
    const std::vector<ParticleSystemRenderer*> renderers = MakeDrawnSystems({10, 20, 30});
    PrepareGeometry(renderers, camera);
    DrawAsOneBatch(renderers);

    // A vertex takes 52 bytes here: 10 × 4 × 52 is 2080, and the next 20 particles add 4160, which
    // gives 6240.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(renderers[i]->GetGeometry().vertexByteOffset, (std::vector<uint32_t>{0, 2080, 6240})[i]) << i;
    ASSERT_EQ(device->draws.size(), 1u);
    const std::vector<DrawBuffersRange>& ranges = device->draws[0].ranges;
    ASSERT_EQ(ranges.size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        // The sum is checked because a device may carry the start in either field. In vertices the
        // starts are 0, 40 and 120.
        EXPECT_EQ(ranges[i].baseVertex + ranges[i].firstVertex, (std::vector<uint32_t>{0, 2080 / 52, 6240 / 52})[i]) << i;
        EXPECT_EQ(ranges[i].indexByteOffset, 0u) << i;
        // Six indices per quad give 60, 120 and 180. The three ranges read the same indices from
        // byte 0 and differ in their first vertex.
        EXPECT_EQ(ranges[i].indexCount, 60u * (i + 1)) << i;
    }
    // The workers are stopped while the device and the vertex formats still exist, as those go at
    // the end of the scope.
    DestroyWorkerJobQueue();
}

// 40000 particles draw in runs of at most 16384 quads, each run from index 0 of the shared pattern.
TEST_F(ParticleSystemRendererTest, LargeSystemsDrawInRunsOfTheSharedIndexPattern)
{
    MainImmediateDrawingDevice device;
    meshtest::ScopedVertexFormats formats;
    CreateWorkerJobQueue(2);
    Camera& camera = MakeCamera();
    const std::vector<ParticleSystemRenderer*> renderers = MakeDrawnSystems({40000});
    PrepareGeometry(renderers, camera);
    DrawAsOneBatch(renderers);

    ASSERT_EQ(device->draws.size(), 1u);
    std::vector<uint32_t> quads, indexStarts;
    for (const DrawBuffersRange& range : device->draws[0].ranges)
    {
        quads.push_back(range.indexCount / 6);
        indexStarts.push_back(range.indexByteOffset);
    }
    // 16384 quads have 65536 vertices, the most that 16-bit indices can address. 40000 particles
    // therefore split into 16384, 16384 and the remaining 7232.
    EXPECT_EQ(quads, (std::vector<uint32_t>{16384, 16384, 7232}));
    EXPECT_EQ(indexStarts, (std::vector<uint32_t>{0, 0, 0}));
    DestroyWorkerJobQueue();
}

// A second render of the same camera state in the frame reuses the geometry: no job runs, so a
// particle added in between is not drawn until the camera moves.
TEST_F(ParticleSystemRendererTest, ASecondRenderOfTheSameCameraReusesItsGeometry)
{
    MainImmediateDrawingDevice device;
    meshtest::ScopedVertexFormats formats;
    CreateWorkerJobQueue(2);
    Camera& camera = MakeCamera();
    const std::vector<ParticleSystemRenderer*> renderers = MakeDrawnSystems({10});
    PrepareGeometry(renderers, camera);
    // A copy, not a reference, because later preparations overwrite the renderer's record and the
    // old chunk id is needed for comparison.
    const ParticleRenderData first = renderers[0]->GetGeometry();

    ParticleSystemParticles& particles = renderers[0]->FindParticleSystem()->GetParticles();
    // Eleven particles still fit the reserved 64, so the change is one of count alone.
    particlerendering::FillParticles(particles, std::vector<Vector3f>(11, Vector3f(0.0f, 0.0f, -5.0f)));
    PrepareGeometry(renderers, camera);
    EXPECT_EQ(renderers[0]->GetGeometry().particleCount, 10u);
    EXPECT_EQ(renderers[0]->GetGeometry().chunk.id, first.chunk.id);

    Matrix4x4f moved = camera.GetWorldToCameraMatrix();
    // Element (2, 3) is the z translation. Changing it makes the camera state differ from the
    // stored one, which forces new geometry in a new chunk.
    moved.Get(2, 3) += 1.0f;
    camera.SetWorldToCameraMatrix(moved);
    PrepareGeometry(renderers, camera);
    EXPECT_EQ(renderers[0]->GetGeometry().particleCount, 11u);
    EXPECT_NE(renderers[0]->GetGeometry().chunk.id, first.chunk.id);
    DestroyWorkerJobQueue();
}

// A geometry job holds a reference on its system's particles: destroying the system while the job
// waits leaves the (emptied) container to the job alone, which runs over it and then frees it (run
// under AddressSanitizer, a read after the free or a leak shows).
TEST_F(ParticleSystemRendererTest, AJobOutlivesItsDestroyedSystemAndFreesTheParticles)
{
    Camera& camera = MakeCamera();
    // The temporary vector dies at the end of this line, but it held just pointers, so the
    // renderer itself stays valid.
    ParticleSystemRenderer& renderer = *MakeDrawnSystems({3})[0];
    ParticleSystem& system = *renderer.FindParticleSystem();
    ParticleGeometryJob* job = CreateParticleGeometryJob(renderer.settings, &system.GetParticles(), system.GetRenderModules());
    PrepareParticleRenderParams(*job, system, camera, camera.GetWorldToCameraMatrix(), ViewportWorldWidthAtFar(camera));
    // One reference belongs to the system and one to the job. Destroying the system drops the
    // first, so the count below is 1 and the job is the last owner.
    EXPECT_EQ(job->particles->renderReferenceCount.load(), 2);

    DestroyObjectImmediate(&system);
    EXPECT_EQ(job->particles->renderReferenceCount.load(), 1);
    EXPECT_EQ(job->particles->GetCount(), 0u);
    std::vector<ParticleQuadVertex> vertices(12);
    // Filling the output with a pattern shows whether the job writes a quad although the container
    // was emptied.
    std::memset(static_cast<void*>(vertices.data()), 0x7F, vertices.size() * sizeof(ParticleQuadVertex));
    job->output.vertexData = vertices.data();
    job->output.vertexSize = uint32_t(vertices.size());
    // Run on this thread, with no worker queue. Afterwards both the job and the particles are
    // gone, so the checks that follow read just the vertices.
    ParticleGeometryJobMain(job);
    const std::vector<uint8_t> untouched(sizeof(ParticleQuadVertex), 0x7F);
    EXPECT_EQ(std::memcmp(vertices.data(), untouched.data(), untouched.size()), 0);
}

// A device that draws quads itself gets no index job: the chunk holds only the quads, and the
// ranges draw them as quads without indices.
TEST_F(ParticleSystemRendererTest, ADeviceWithNativeQuadsGetsNoSharedIndices)
{
    DeviceCapabilities& caps = GetDeviceCapabilities();
    const bool saved = caps.hasNativeQuads;
    // The capability is global. It is set before the device is created and put back after the
    // inner scope has destroyed the device, so both see one value throughout.
    caps.hasNativeQuads = true;
    {
        MainImmediateDrawingDevice device;
        meshtest::ScopedVertexFormats formats;
        CreateWorkerJobQueue(2);
        Camera& camera = MakeCamera();
        const std::vector<ParticleSystemRenderer*> renderers = MakeDrawnSystems({10, 20});
        PrepareGeometry(renderers, camera);
        DrawAsOneBatch(renderers);

        ASSERT_EQ(device->drawnRanges.size(), 2u);
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_EQ(device->drawnRanges[i].topology, kPrimitiveQuads) << i;
            EXPECT_FALSE(device->drawnRanges[i].indexed) << i;
            // Without indices a quad is its four vertices: 10 particles give 40 and 20 give 80.
            EXPECT_EQ(device->drawnRanges[i].vertices.size(), 40u * (i + 1)) << i;
        }
        DestroyWorkerJobQueue();
    }
    caps.hasNativeQuads = saved;
}

// A mesh system of 3000 copies of a 24-vertex mesh beside a billboard system: the mesh copies
// have their own chunk and draw first, in two ranges split before the 16-bit limit, the second
// from its own first vertex; the billboards still draw in one call.
TEST_F(ParticleSystemRendererTest, MeshSystemsDrawTheirChunksBeforeTheQuadBatch)
{
    MainImmediateDrawingDevice device;
    meshtest::ScopedVertexFormats formats;
    CreateWorkerJobQueue(2);
    Camera& camera = MakeCamera();
    const std::vector<ParticleSystemRenderer*> renderers = MakeDrawnSystems({3000, 10});
    Mesh& mesh = *Make<Mesh>();
    // The positions may coincide because the test looks at counts and offsets, not at the shape.
    const std::vector<Vector3f> positions(24, Vector3f(0.0f, 0.0f, 0.0f));
    mesh.AssignPositions(positions.data(), 24);
    std::vector<uint32_t> indices(36);
    // The indices run 0 to 23 and then 0 to 11, twelve triangles in which every vertex is used.
    for (uint32_t k = 0; k < 36; ++k)
        indices[k] = k % 24;
    ASSERT_TRUE(mesh.AssignSubMeshIndices(indices.data(), 36, 0, kPrimitiveTriangles, 0));
    renderers[0]->settings.renderMode = kParticleRenderMesh;
    renderers[0]->meshes[0] = PPtr<Mesh>(mesh.GetInstanceID());
    // The cache is refreshed after the mesh slot is set and before the geometry is prepared, so
    // the preparation works with the new mesh.
    renderers[0]->RefreshMeshCache();
    PrepareGeometry(renderers, camera);
    DrawAsOneBatch(renderers);

    ASSERT_EQ(device->draws.size(), 2u);
    const std::vector<DrawBuffersRange>& meshRanges = device->draws[0].ranges;
    ASSERT_EQ(meshRanges.size(), 2u);
    EXPECT_EQ(meshRanges[0].baseVertex + meshRanges[0].firstVertex, 0u);
    // 65536 / 24 is 2730.67, so 2730 whole copies (65520 vertices) fit the 16-bit range. The other
    // 270 go to the second range, and no copy is cut in two.
    EXPECT_EQ(meshRanges[0].indexCount, 2730u * 36);
    EXPECT_EQ(meshRanges[1].baseVertex + meshRanges[1].firstVertex, 2730u * 24);
    // The second range continues in the index buffer after 2730 × 36 indices of two bytes each.
    // Mesh copies do not restart at index 0 as the shared quad pattern does.
    EXPECT_EQ(meshRanges[1].indexByteOffset, 2730u * 36 * 2);
    EXPECT_EQ(meshRanges[1].indexCount, 270u * 36);
    ASSERT_EQ(device->draws[1].ranges.size(), 1u);
    EXPECT_EQ(device->draws[1].ranges[0].indexCount, 60u);
    DestroyWorkerJobQueue();
}
