/*
 * Checks GPU skinning through transform feedback against the CPU kernels on a Mesa context. The
 * free helpers make the bones, vertices and influences that Skin uploads and Reference runs on the
 * CPU, so both sides work from equal bytes. Force lowers the device's limits to steer new pose
 * buffers to a given method. Further tests follow the choice of method, the job queue up to a
 * flush and a failed program build. The last one needs no device and hands generated shaders to
 * the reference compiler.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "GlslValidator.h"
#include "MesaProgramDevice.h"
#include "Runtime/Core/Math/BoneInfluence.h"
#include "Runtime/Core/Math/SkinningKernels.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/opengles/DataBufferGLES.h"
#include "Runtime/GfxDevice/opengles/DrawBufferGLES.h"
#include "Runtime/GfxDevice/opengles/GlHeaders.h"
#include "Runtime/GfxDevice/opengles/TransformFeedbackSkinning.h"
#include "TestSupport/ConsoleCapture.h"
#include "TestSupport/TemporaryHome.h"

namespace skintest
{
constexpr int kVertexCount = 16;
constexpr int kBoneCount = 5;

// Rigid bones: a turn about z and one about x, then a small shift.
std::vector<Matrix4x4f> MakeBones()
{
    std::vector<Matrix4x4f> bones(kBoneCount);
    for (int b = 0; b < kBoneCount; ++b)
    {
        // Angles run 0.3, 0.7, 1.1, 1.5 and 1.9, so no two bones turn alike and a mixed-up index
        // shows in the result.
        const float a = 0.3f + 0.4f * float(b);
        const float c = std::cos(a), s = std::sin(a), c2 = std::cos(a * 0.5f), s2 = std::sin(a * 0.5f);
        Matrix4x4f& m = bones[size_t(b)];
        m.SetIdentity();
        // Rz(a) * Rx(a / 2)
        m.Get(0, 0) = c;
        // The product is written out by hand. Element (2, 0) is 0 in it and stays as SetIdentity
        // left it, as does the bottom row.
        m.Get(0, 1) = -s * c2;
        m.Get(0, 2) = s * s2;
        m.Get(1, 0) = s;
        m.Get(1, 1) = c * c2;
        m.Get(1, 2) = -c * s2;
        m.Get(2, 1) = s2;
        m.Get(2, 2) = c2;
        m.Get(0, 3) = 0.1f * float(b);
        m.Get(1, 3) = -0.05f * float(b);
        m.Get(2, 3) = 0.2f;
    }
    return bones;
}

int FloatsPerVertex(uint32_t mask)
{
    // The position's 3 floats are counted whatever the mask says. With normal and tangent the sum
    // is 3 + 3 + 4 = 10 floats, a stride of 40 bytes.
    return 3 + ((mask & kSkinChannelNormal) ? 3 : 0) + ((mask & kSkinChannelTangent) ? 4 : 0);
}

std::vector<float> MakeVertices(uint32_t mask)
{
    std::vector<float> vertices;
    for (int v = 0; v < kVertexCount; ++v)
    {
        const float t = float(v) / kVertexCount;
        vertices.insert(vertices.end(), { t - 0.5f, 0.7f - t, 0.25f * t });
        if (mask & kSkinChannelNormal)
            vertices.insert(vertices.end(), { 0.0f, 0.6f, 0.8f });
        // Normal and tangent both have length 1. The sign of w alternates, -1 for even vertices,
        // so a w that is dropped or taken from a neighbour shows.
        if (mask & kSkinChannelTangent)
            vertices.insert(vertices.end(), { 0.8f, 0.0f, -0.6f, v % 2 ? 1.0f : -1.0f });
    }
    return vertices;
}

std::vector<uint8_t> MakeInfluences(int bonesPerVertex)
{
    std::vector<uint8_t> bytes;
    // Copies a record's bytes as they lie in memory, so the stream's stride is the record's size,
    // 4 bytes for a single bone index.
    auto append = [&](const auto& record) {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&record);
        bytes.insert(bytes.end(), p, p + sizeof(record));
    };
    for (int v = 0; v < kVertexCount; ++v)
    {
        // The weights of a vertex add up to 1. With four bones the last index is fixed at 4, so
        // vertex 4 gets bones 4, 0, 2 and 4, which also covers a bone named twice.
        if (bonesPerVertex == 1)
            append(int32_t(v % kBoneCount));
        else if (bonesPerVertex == 2)
            append(BoneWeights2 { { 0.75f, 0.25f }, { v % kBoneCount, (v + 2) % kBoneCount } });
        else
            append(BoneInfluence { { 0.4f, 0.3f, 0.2f, 0.1f }, { v % kBoneCount, (v + 1) % kBoneCount, (v + 3) % kBoneCount, 4 } });
    }
    return bytes;
}

// The CPU kernels' results with directions normalised, as the skinning shader gives them.
std::vector<float> Reference(const std::vector<Matrix4x4f>& bones, const std::vector<float>& vertices,
                             const std::vector<uint8_t>& influences, int bonesPerVertex, uint32_t mask)
{
    std::vector<float> out(vertices.size());
    const SkinVerticesKernel kernel =
        SelectSkinVerticesKernel(bonesPerVertex, (mask & kSkinChannelNormal) != 0, (mask & kSkinChannelTangent) != 0);
    kernel(bones.data(), vertices.data(), vertices.data() + vertices.size(), influences.data(), out.data());
    const int floats = FloatsPerVertex(mask);
    // A weighted sum of rotated directions is shorter than 1 when the bones disagree, so the
    // kernels' output needs this before it can match the shader's.
    auto normalise = [](float* d) {
        const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        d[0] /= length, d[1] /= length, d[2] /= length;
    };
    const bool normal = (mask & kSkinChannelNormal) != 0;
    for (int v = 0; v < kVertexCount; ++v)
    {
        if (normal)
            normalise(&out[size_t(v * floats + 3)]);
        // The tangent follows the normal at float 6, or the position at float 3 in a mask without
        // normals.
        if (mask & kSkinChannelTangent)
            normalise(&out[size_t(v * floats + (normal ? 6 : 3))]);  // the tangent's w stays
    }
    return out;
}

void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected, const std::string& what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i)
        ASSERT_NEAR(actual[i], expected[i], 1e-5f) << what << " float " << i;
}

enum class ForcedMethod { Uniform, UniformBuffer, Texture };

class SkinningMesa : public programtest::MesaProgramTest
{
protected:
    void TearDown() override
    {
        // The skinning programs are kept outside the fixture and belong to the context, so they go
        // while the device still exists. The next test's program counts then start from none.
        ReleaseTFSkinPrograms();
        programtest::MesaProgramTest::TearDown();
    }
    // Limits are lowered and not put back, so calls must go from Uniform to UniformBuffer to
    // Texture. Uniform changes nothing, and Texture relies on both limits: too few uniform
    // components for kBoneCount and no uniform buffers.
    void Force(ForcedMethod method)
    {
        GlesCaps& gles = GetDeviceCapabilities().gles;
        if (method != ForcedMethod::Uniform)
            gles.maxVertexUniformComponents = 64;  // (64 / 4 - 10) / 3 = 2 bones
        if (method == ForcedMethod::Texture)
            gles.hasUniformBuffer = false;
    }
    // Null data gives the buffer just its size, as for a skinning destination. The buffer is
    // remembered for DeleteBuffers, which a test calls itself because TearDown does not.
    GfxBuffer* Buffer(const void* data, size_t size)
    {
        GfxBuffer* buffer = Device().CreateVertexBuffer();
        Device().UpdateBuffer(buffer, 0, 0, uint32_t(size), data, 0);
        m_Buffers.push_back(buffer);
        return buffer;
    }
    std::vector<float> ReadBack(GfxBuffer* buffer, size_t floats)
    {
        GlApi& api = Device().GetGlApi();
        std::vector<float> values(floats);
        // The copy-read target takes no part in drawing, so the vertex and transform feedback
        // bindings stay as they were. Mapping for reading makes GL finish earlier writes to the
        // buffer first.
        api.BindBuffer(kGlBufferCopyRead, static_cast<DrawBufferGLES*>(buffer)->GetDataBuffer()->GetName());
        const void* mapped = api.glMapBufferRange(GL_COPY_READ_BUFFER, 0, GLsizeiptr(floats * 4), GL_MAP_READ_BIT);
        if (mapped != nullptr)
            std::memcpy(values.data(), mapped, floats * 4);
        api.glUnmapBuffer(GL_COPY_READ_BUFFER);
        return values;
    }
    // Skins on the GPU into a new buffer; its contents after the flush.
    std::vector<float> Skin(GPUSkinPoseBuffer* pose, int bonesPerVertex, uint32_t mask)
    {
        const std::vector<float> vertices = MakeVertices(mask);
        const std::vector<uint8_t> influences = MakeInfluences(bonesPerVertex);
        GfxBuffer* source = Buffer(vertices.data(), vertices.size() * 4);
        GfxBuffer* skin = Buffer(influences.data(), influences.size());
        // The output repeats the input's layout, so it has the same size. The final true below
        // flushes, which also runs jobs queued by earlier calls.
        GfxBuffer* destination = Buffer(nullptr, vertices.size() * 4);
        Device().SkinOnGPU({ source, uint32_t(FloatsPerVertex(mask) * 4) }, skin, pose, destination, kVertexCount,
                           bonesPerVertex, mask, true);
        return ReadBack(destination, vertices.size());
    }
    void CheckEveryCombination(ForcedMethod method, TFMethodKind expectedKind)
    {
        GfxDeviceGLES& device = Device();
        const std::vector<Matrix4x4f> bones = MakeBones();
        for (int bonesPerVertex : { 1, 2, 4 })
            for (uint32_t mask : { kSkinChannelPosition, kSkinChannelPosition | kSkinChannelNormal,
                                   kSkinChannelPosition | kSkinChannelNormal | kSkinChannelTangent })
            {
                // A new pose for each pair: a pose keeps its method while its capacity is
                // unchanged, so an old one could carry the method chosen under earlier limits.
                GPUSkinPoseBuffer* pose = device.CreateGPUSkinPoseBuffer();
                ASSERT_NE(pose, nullptr);
                device.UpdateSkinPoseBuffer(pose, bones.data(), kBoneCount);
                EXPECT_EQ(static_cast<TransformFeedbackSkinPoseBuffer*>(pose)->GetMethod()->GetKind(), expectedKind);
                const std::string what = "method " + std::to_string(int(method)) + ", " + std::to_string(bonesPerVertex) +
                                         " bones, mask " + std::to_string(mask);
                ExpectNear(Skin(pose, bonesPerVertex, mask),
                           Reference(bones, MakeVertices(mask), MakeInfluences(bonesPerVertex), bonesPerVertex, mask), what);
                device.DeleteGPUSkinPoseBuffer(pose);
            }
    }

    void DeleteBuffers()
    {
        for (GfxBuffer* buffer : m_Buffers)
            Device().DeleteBuffer(buffer);
        m_Buffers.clear();
    }

private:
    std::vector<GfxBuffer*> m_Buffers;
};

class SkinningMesaAtLevel : public SkinningMesa, public ::testing::WithParamInterface<GlContextLevel>
{
};

TEST_P(SkinningMesaAtLevel, EveryMethodMatchesTheCpuKernels)
{
    Start(GetParam());
    const struct
    {
        ForcedMethod method;
        TFMethodKind kind;
    } methods[] = { { ForcedMethod::Uniform, kTFMethodUniform },
                    { ForcedMethod::UniformBuffer, kTFMethodUniformBuffer },
                    { ForcedMethod::Texture, kTFMethodTexture } };
    for (const auto& entry : methods)
    {
        Force(entry.method);
        CheckEveryCombination(entry.method, entry.kind);
        DeleteBuffers();
    }
}

INSTANTIATE_TEST_SUITE_P(EsAndDesktop, SkinningMesaAtLevel, ::testing::Values(kGlContextLevelES30, kGlContextLevelGL45));

TEST_F(SkinningMesa, MethodFollowsTheCapacityAndTheLimits)
{
    Start(kGlContextLevelES30);
    GlesCaps& gles = GetDeviceCapabilities().gles;
    // Fixed limits make the choice independent of the driver. By the sum in Force, 1024 components
    // hold (1024 / 4 - 10) / 3 = 82 bones, so a capacity of 32 goes to uniforms and 96 does not.
    gles.maxVertexUniformComponents = 1024;
    gles.maxUniformBlockSize = 16384;
    gles.hasUniformBuffer = true;
    GetDeviceCapabilities().maxTextureSize = 4096;
    const std::vector<Matrix4x4f> bones(400, Matrix4x4f::Identity());
    TransformFeedbackSkinPoseBuffer pose;
    struct Step
    {
        int boneCount;
        int capacity;
        TFMethodKind kind;
    };
    // Capacities are counts rounded up to a multiple of 8: 20 and 23 give 24, 25 gives 32, and 400
    // stays. At three vec4s a bone, 400 bones take 19200 bytes, more than the 16384 of a block.
    const Step steps[] = { { 20, 24, kTFMethodUniform },  { 23, 24, kTFMethodUniform },  { 25, 32, kTFMethodUniform },
                           { 90, 96, kTFMethodUniformBuffer }, { 400, 400, kTFMethodTexture } };
    const TFMethod* method = nullptr;
    for (const Step& step : steps)
    {
        pose.Update(bones.data(), step.boneCount);
        EXPECT_EQ(pose.GetBoneCapacity(), step.capacity) << step.boneCount;
        EXPECT_EQ(pose.GetMethod()->GetKind(), step.kind) << step.boneCount;
        // One pose goes through all the steps, so method still holds the pointer from the step
        // with 20 bones.
        if (step.boneCount == 23)
        {
            EXPECT_EQ(pose.GetMethod(), method) << "the same capacity keeps its method";
        }
        method = pose.GetMethod();
    }
    // 8 and 136 differ by 128, so they share their low 7 bits; a key that kept just those would
    // hand one capacity the other's program.
    EXPECT_NE(TFSkinProgramKey(kSkinChannelPosition, 4, kTFMethodUniform, 8),
              TFSkinProgramKey(kSkinChannelPosition, 4, kTFMethodUniform, 136));
}

TEST_F(SkinningMesa, QueuedJobsRunAtTheNextFlush)
{
    Start(kGlContextLevelES30);
    const std::vector<Matrix4x4f> bones = MakeBones();
    GPUSkinPoseBuffer* pose = Device().CreateGPUSkinPoseBuffer();
    Device().UpdateSkinPoseBuffer(pose, bones.data(), kBoneCount);
    const uint32_t mask = kSkinChannelPosition;
    const std::vector<float> vertices = MakeVertices(mask);
    const std::vector<uint8_t> influences = MakeInfluences(2);
    GfxBuffer* source = Buffer(vertices.data(), vertices.size() * 4);
    GfxBuffer* skin = Buffer(influences.data(), influences.size());
    const std::vector<float> zeros(vertices.size(), 0.0f);
    GfxBuffer* waiting = Buffer(zeros.data(), zeros.size() * 4);
    // 12 is the stride of three position floats. The final false leaves the job in the queue.
    Device().SkinOnGPU({ source, 12 }, skin, pose, waiting, kVertexCount, 2, mask, false);
    EXPECT_EQ(GetTFSkinQueuedJobCount(), 1u);
    EXPECT_EQ(ReadBack(waiting, zeros.size()), zeros) << "not drawn before a flush";

    // Skin flushes, and that runs the waiting job along with its own. The two jobs differ in bone
    // count and mask, hence two programs.
    const std::vector<float> flushed = Skin(pose, 4, kSkinChannelPosition | kSkinChannelNormal);
    EXPECT_EQ(GetTFSkinQueuedJobCount(), 0u);
    ExpectNear(ReadBack(waiting, zeros.size()), Reference(bones, vertices, influences, 2, mask), "queued job");
    EXPECT_EQ(GetTFSkinProgramCount(), 2u);
    Device().DeleteGPUSkinPoseBuffer(pose);
    DeleteBuffers();
}

TEST_F(SkinningMesa, FailedBuildQueuesNothingAndIsTriedAgain)
{
    Start(kGlContextLevelES30);
    const std::vector<Matrix4x4f> bones = MakeBones();
    GPUSkinPoseBuffer* pose = Device().CreateGPUSkinPoseBuffer();
    Device().UpdateSkinPoseBuffer(pose, bones.data(), kBoneCount);
    Skin(pose, 4, kSkinChannelPosition);  // the shared fragment shader now exists
    ASSERT_EQ(GetTFSkinProgramCount(), 1u);
    {
        // Desktop shader text on an ES context does not build.
        ConsoleCapture console;
        // The shader text follows the level in the capabilities, so this gives desktop text while
        // the context stays ES. The level is put back at once, before the checks and the retry.
        GetDeviceCapabilities().gles.level = kGlContextLevelGL45;
        Skin(pose, 1, kSkinChannelPosition);
        GetDeviceCapabilities().gles.level = kGlContextLevelES30;
        const std::vector<std::string> texts = console.Texts();
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
            return text == "ERROR: Unable to compile Transform Feedback vertex shader!\n" ||
                   text == "ERROR: Unable to link Transform Feedback shader!\n";
        }));
    }
    EXPECT_EQ(GetTFSkinQueuedJobCount(), 0u);
    EXPECT_EQ(GetTFSkinProgramCount(), 1u);
    // The same call as the failed one. It can build now because the failure left no program entry
    // behind, as the count of 1 above shows.
    const std::vector<float> skinned = Skin(pose, 1, kSkinChannelPosition);
    EXPECT_EQ(GetTFSkinProgramCount(), 2u);
    ExpectNear(skinned, Reference(bones, MakeVertices(kSkinChannelPosition), MakeInfluences(1), 1, kSkinChannelPosition),
               "after the retry");
    Device().DeleteGPUSkinPoseBuffer(pose);
    DeleteBuffers();
}
} // namespace skintest

namespace skintest
{
// Every generated skinning shader passes the reference compiler, at ES levels and desktop.
TEST(TransformFeedbackShaderSource, EveryVariantPassesTheReferenceCompiler)
{
    TemporaryFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    glsltest::ShaderFiles files(folder.Path());
    for (bool es : { true, false })
    {
        const std::string level = es ? "es" : "core";
        // The fragment shader does not depend on the variant, so one per level is enough: 2 * (1 +
        // 27) = 56 files in all. The extension tells the compiler the stage.
        files.Add("skin_" + level + ".frag", GenerateTFSkinFragmentShader(es));
        for (TFMethodKind kind : { kTFMethodUniform, kTFMethodUniformBuffer, kTFMethodTexture })
            for (int bones : { 1, 2, 4 })
                for (uint32_t mask : { kSkinChannelPosition, kSkinChannelPosition | kSkinChannelNormal,
                                       kSkinChannelPosition | kSkinChannelNormal | kSkinChannelTangent })
                    files.Add("skin_" + level + "_" + std::to_string(kind) + "_" + std::to_string(bones) + "_" +
                                  std::to_string(mask) + ".vert",
                              GenerateTFSkinVertexShader(24, bones, mask, kind, es));
    }
    EXPECT_EQ(files.Complaints(), "");
}
} // namespace skintest
