/*
 * Runs skin jobs over small generated meshes and checks the deformed vertices. PackedSkinCase
 * builds vertices, matrices and influences, wires them into a job and deforms into a buffer filled
 * with -99, so floats left unwritten stand out. Results are compared with the core kernels called
 * directly, with the general loop, or between two vertex layouts. The blend shape test fills a job
 * by hand instead and uses no bones.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "Runtime/Core/Math/SkinningKernels.h"
#include "Runtime/Meshes/BlendShapeData.h"
#include "Runtime/Meshes/SkinJob.h"

namespace
{
constexpr int kDeformBones = 6;

// Packed vertices (position, normal when asked, tangent when asked), random influences and skin
// matrices, and a job reading them.
struct PackedSkinCase
{
    PackedSkinCase(int bonesPerVertex, bool normals, bool tangents, int vertexCount, uint32_t seed)
        : stride(12 + (normals ? 12 : 0) + (tangents ? 16 : 0))
    {
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        // The stride is in bytes and the buffer in floats: with normals and tangents, 37 vertices
        // take 37 * 40 / 4 = 370 floats.
        source.resize(size_t(vertexCount) * stride / 4);
        for (float& value : source)
            value = unit(random);
        for (Matrix4x4f& matrix : matrices)
        {
            for (float& value : matrix.m_Data)
                value = unit(random);
            // A bottom row of 0, 0, 0, 1 makes the matrix affine.
            matrix.Get(3, 0) = matrix.Get(3, 1) = matrix.Get(3, 2) = 0.0f;
            matrix.Get(3, 3) = 1.0f;
        }
        influences4.resize(size_t(vertexCount));
        influences2.resize(size_t(vertexCount));
        influences1.resize(size_t(vertexCount));
        for (int i = 0; i < vertexCount; ++i)
        {
            for (int k = 0; k < 4; ++k)
            {
                // Weights lie around 0.25, from 0.15 to 0.35, and need not add up to 1; the paths
                // compared share them, so the results still agree.
                influences4[i].weight[k] = 0.25f + 0.1f * unit(random);
                influences4[i].boneIndex[k] = int32_t(random() % kDeformBones);
            }
            influences2[i] = {{0.6f, 0.4f}, {influences4[i].boneIndex[0], influences4[i].boneIndex[1]}};
            influences1[i] = influences4[i].boneIndex[2];
        }
        job = AllocateSkinJob(kDeformBones, 0);
        std::memcpy(job->skinMatrices, matrices, sizeof(matrices));
        job->boneCount = kDeformBones;
        job->bonesPerVertex = bonesPerVertex;
        // The pointer loses its type, so the array has to fit bonesPerVertex. Counts other than 4
        // and 2 get the one-bone array, including the unsupported 3.
        job->influences = bonesPerVertex == 4 ? static_cast<const void*>(influences4.data())
                          : bonesPerVertex == 2 ? static_cast<const void*>(influences2.data())
                                                : static_cast<const void*>(influences1.data());
        // Points into the vector, so replacing source means setting this again.
        job->source = reinterpret_cast<const uint8_t*>(source.data());
        job->inputStride = job->outputStride = stride;
        job->hasNormals = normals;
        job->hasTangents = tangents;
        job->normalOffset = 12;
        job->tangentOffset = normals ? 24 : 12;
        job->vertexCount = vertexCount;
        // The case keeps the job: tests read it after a run, and the destructor frees it.
        job->freeAfterRun = false;
    }
    ~PackedSkinCase() { FreeSkinJob(job); }

    std::vector<float> Deform()
    {
        std::vector<float> out(source.size(), -99.0f);
        // Set anew on each call, since the buffer goes to the caller. Code that runs the job by
        // itself has to point output at its own buffer first.
        job->output = out.data();
        DeformSkinnedMesh(*job);
        return out;
    }

    int stride;
    std::vector<float> source;
    Matrix4x4f matrices[kDeformBones];
    std::vector<BoneInfluence> influences4;
    std::vector<BoneWeights2> influences2;
    std::vector<int32_t> influences1;
    SkinJob* job;
};

struct KernelCase
{
    int bones;
    bool normals;
    bool tangents;
};

// Tangents without normals are left out because the kernels do not take that layout; a separate
// test covers it.
const KernelCase kKernelCases[] = {{1, false, false}, {1, true, false}, {1, true, true}, {2, false, false}, {2, true, false},
                                   {2, true, true},   {4, false, false}, {4, true, false}, {4, true, true}};

TEST(SkinDeformationTest, MeshesSkinLikeTheCoreKernels)
{
    for (const KernelCase& c : kKernelCases)
    {
        SCOPED_TRACE(testing::Message() << c.bones << " bones, normals " << c.normals << ", tangents " << c.tangents);
        PackedSkinCase skin(c.bones, c.normals, c.tangents, 37, 11u + uint32_t(c.bones));
        const std::vector<float> deformed = skin.Deform();
        // Starts as zeros while Deform starts from -99, so a float that neither path wrote would
        // also make them differ. The comparison is exact, so the job has to do the same arithmetic
        // as the kernel.
        std::vector<float> direct(skin.source.size());
        SelectSkinVerticesKernel(c.bones, c.normals, c.tangents)(skin.matrices, skin.source.data(),
                                                                   skin.source.data() + skin.source.size(), skin.job->influences,
                                                                   direct.data());
        EXPECT_EQ(deformed, direct);
        // The general loops reach the same result up to rounding.
        std::vector<float> generic(skin.source.size(), -99.0f);
        skin.job->output = generic.data();
        SkinVerticesGeneric(*skin.job, skin.job->source);
        for (size_t i = 0; i < generic.size(); ++i)
            ASSERT_NEAR(generic[i], direct[i], 1e-5f) << "float " << i;
    }
}

TEST(SkinDeformationTest, TangentsWithoutNormalsSkinPositionsOnly)
{
    // Position then tangent: the kernels cannot take it, the general loop moves positions only.
    PackedSkinCase skin(4, false, false, 5, 3);
    const std::vector<float> expected = skin.Deform();
    PackedSkinCase withTangents(4, false, true, 5, 3);
    // Seven floats per vertex: three of position from the first case, then 1 to 4 as a tangent.
    std::vector<float> layout(size_t(5) * 7);
    for (int i = 0; i < 5; ++i)
    {
        std::memcpy(&layout[size_t(i) * 7], &skin.source[size_t(i) * 3], 12);
        for (int k = 0; k < 4; ++k)
            layout[size_t(i) * 7 + 3 + k] = float(k + 1);
    }
    // From here both cases share positions, matrices and influences, so only the layout differs.
    // The influences stay owned by skin, which has to outlive the run.
    withTangents.source = layout;
    withTangents.job->source = reinterpret_cast<const uint8_t*>(withTangents.source.data());
    std::memcpy(withTangents.job->skinMatrices, skin.matrices, sizeof(skin.matrices));
    withTangents.job->influences = skin.job->influences;
    EXPECT_FALSE(SkinVerticesFast(*withTangents.job, withTangents.job->source));
    const std::vector<float> deformed = withTangents.Deform();
    for (int i = 0; i < 5; ++i)
    {
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(deformed[size_t(i) * 7 + axis], expected[size_t(i) * 3 + axis], 1e-5f);
        // The source holds 1 here, so the filler shows that the tangent was neither skinned nor
        // copied.
        EXPECT_EQ(deformed[size_t(i) * 7 + 3], -99.0f);
    }
}

TEST(SkinDeformationTest, UnsupportedBoneCountWritesNothing)
{
    PackedSkinCase skin(3, true, false, 4, 5);
    // With three bones per vertex, positions and normals both keep the filler.
    const std::vector<float> deformed = skin.Deform();
    for (float value : deformed)
        EXPECT_EQ(value, -99.0f);
}

// One vertex at the origin, one blend-shape channel whose frames move it along x by 1, 2, ...
struct BlendShapeCase
{
    const char* name;
    std::vector<float> fullWeights;
    float weight;
    float expectedX;
};

TEST(SkinDeformationTest, BlendShapeFramesByWeight)
{
    // Below the first frame its offset scales by weight / full weight: 25 / 50 = 0.5. Between
    // frames the two are mixed: 75 is halfway from 50 to 100, giving 1.5. Past the last frame its
    // offset is used unscaled, so 200 gives 2 and not 4.
    const BlendShapeCase cases[] = {
        {"one frame at half weight", {100.0f}, 50.0f, 0.5f},
        {"one frame past its full weight", {100.0f}, 150.0f, 1.0f},
        {"one frame at full weight", {100.0f}, 100.0f, 1.0f},
        {"two frames between them", {50.0f, 100.0f}, 75.0f, 0.5f * 1.0f + 0.5f * 2.0f},
        {"two frames below the first", {50.0f, 100.0f}, 25.0f, 0.5f},
        {"two frames past the last", {50.0f, 100.0f}, 200.0f, 2.0f},
        {"weight at the threshold", {100.0f}, 0.0001f, 0.0f},
    };
    for (const BlendShapeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        BlendShapeData shapes;
        MeshBlendShapeChannel channel;
        channel.frameIndex = 0;
        channel.frameCount = int32_t(c.fullWeights.size());
        shapes.channels.push_back(channel);
        for (size_t frame = 0; frame < c.fullWeights.size(); ++frame)
        {
            BlendShapeVertex moved;
            moved.vertex = Vector3f(float(frame + 1), 0, 0);
            moved.index = 0;
            shapes.vertices.push_back(moved);
            MeshBlendShape shape;
            // Frame n owns the single vertex record at n, and shapes and fullWeights run side by
            // side, one entry per frame.
            shape.firstVertex = uint32_t(frame);
            shape.vertexCount = 1;
            shapes.shapes.push_back(shape);
            shapes.fullWeights.push_back(c.fullWeights[frame]);
        }
        const float source[3] = {0, 0, 0};
        float output[3] = {-1, -1, -1};
        // Room for no bones and one blend weight. With no matrices the vertex is blended but not
        // skinned, so the output is the weighted offset itself.
        SkinJob* job = AllocateSkinJob(0, 1);
        job->blendShapeCount = 1;
        job->blendShapeWeights[0] = c.weight;
        job->blendShapes = &shapes;
        job->skinMatrices = nullptr;
        job->source = reinterpret_cast<const uint8_t*>(source);
        job->output = output;
        job->inputStride = job->outputStride = 12;
        job->vertexCount = 1;
        DeformSkinnedMesh(*job);
        FreeSkinJob(job);
        EXPECT_NEAR(output[0], c.expectedX, 1e-6f);
    }
}
}
