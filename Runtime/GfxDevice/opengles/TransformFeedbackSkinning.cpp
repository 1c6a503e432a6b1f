/*
 * Skins vertices on the GPU by drawing them as points and capturing the vertex shader's outputs in
 * a buffer. A pose update chooses a way to hold the bones for the needed capacity and fills it; a
 * skinning request then finds or builds the matching program and queues a job. Running the queue
 * binds each job's output, program, bones and streams before its draw. The program cache, the
 * queue and one fragment shader are process-wide, and queued jobs point into the cache. A pose has
 * to be updated before it is used in a request.
 */
#include "Runtime/GfxDevice/opengles/TransformFeedbackSkinning.h"

#include <map>

#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles/DataBufferGLES.h"
#include "Runtime/GfxDevice/opengles/DrawBufferGLES.h"
#include "Runtime/GfxDevice/opengles/GlApi.h"
#include "Runtime/GfxDevice/opengles/GlHeaders.h"
#include "Runtime/GfxDevice/opengles/VertexDeclarationGLES.h"

namespace
{
// Three vec4 rows, 48 bytes; the shaders index bones as idx*3 + row, so the packing in Update and
// the generated GLSL must agree.
constexpr uint32_t kFloatsPerBone = 12;
constexpr GlFormat kBoneTextureFormat = 25;  // RGBA, 32-bit float per channel
constexpr uint32_t kUniformBufferMapAccess = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT;

// 9 gives 16, 8 stays 8 and 0 stays 0. Since the capacity is part of the program key, poses of 1
// to 8 bones can share a program.
int32_t RoundUpToEight(int32_t count)
{
    return (count + 7) & ~7;
}

bool FitsUniforms(int32_t capacity)
{
    // Components become vec4s, ten are left for other uses, and each bone takes three. With 1024
    // components that is (256 - 10) / 3 = 82, and as the comparison is strict, the largest
    // multiple of eight that passes is 80.
    return capacity < (GetDeviceCapabilities().gles.maxVertexUniformComponents / 4 - 10) / 3;
}

bool FitsUniformBuffer(int32_t capacity)
{
    const GlesCaps& gles = GetDeviceCapabilities().gles;
    // 48 is the size of one bone in bytes. A 16384-byte block holds 341 bones, so a capacity of
    // 336 fits and 344 does not.
    return gles.hasUniformBuffer && gles.maxUniformBlockSize / 48 >= capacity;
}

// Keeps the bones in CPU memory, because glUniform4fv writes to the current program and that is
// known only when a job runs.
class UniformTFMethod : public TFMethod
{
public:
    UniformTFMethod() : TFMethod(kTFMethodUniform) {}
    float* BeginUpdate(uint32_t floatCount) override
    {
        // Resizing to the exact count matters: Bind derives the number of vec4s from the vector's
        // size. 8 bones are 96 floats, hence 24 vec4s, the length of the shader's array.
        m_Floats.resize(floatCount, 0.0f);
        return m_Floats.data();
    }
    void EndUpdate() override {}
    void Bind(int32_t location) override
    {
        CurrentGlApi->glUniform4fv(location, GLsizei(m_Floats.size() / 4), m_Floats.data());
    }
    void AfterDraw() override {}
    bool CanHold(int32_t capacity) const override { return FitsUniforms(capacity); }

private:
    std::vector<float> m_Floats;
};

class UniformBufferTFMethod : public TFMethod
{
public:
    UniformBufferTFMethod() : TFMethod(kTFMethodUniformBuffer) {}
    ~UniformBufferTFMethod() override { ReleaseBuffer(); }
    float* BeginUpdate(uint32_t floatCount) override
    {
        // The held buffer goes back to the pool and another is requested for each update, so the
        // bones are never written through the buffer kept from the previous one.
        ReleaseBuffer();
        const int32_t bytes = int32_t(floatCount * sizeof(float));
        m_Buffer = GetBufferPool().AcquireBuffer(bytes, kDataBufferUsageConstant, false);
        return static_cast<float*>(m_Buffer->Map(0, bytes, kUniformBufferMapAccess));
    }
    void EndUpdate() override
    {
        m_Buffer->Unmap();
        m_Buffer->MarkWritten();
    }
    // The location is not needed: BuildProgram ties MtxBlock to binding point 0, the one used
    // here.
    void Bind(int32_t) override
    {
        if (m_Buffer != nullptr)
            CurrentGlApi->glBindBufferBase(GL_UNIFORM_BUFFER, 0, m_Buffer->GetName());
    }
    void AfterDraw() override
    {
        if (m_Buffer != nullptr)
            m_Buffer->RecordUse();
    }
    bool CanHold(int32_t capacity) const override { return FitsUniformBuffer(capacity); }

private:
    void ReleaseBuffer()
    {
        if (m_Buffer != nullptr)
            m_Buffer->Release();
        m_Buffer = nullptr;
    }
    DataBufferGLES* m_Buffer = nullptr;
};

// One bone per texel row of three RGBA float texels. Three textures take turns, so an update
// never overwrites a texture the GPU may still be reading.
class TextureTFMethod : public TFMethod
{
public:
    TextureTFMethod() : TFMethod(kTFMethodTexture)
    {
        for (uint32_t& texture : m_Textures)
            texture = CurrentGlApi->GenTexture();
    }
    ~TextureTFMethod() override
    {
        // The textures can be deleted only while a GL api is current; otherwise the names are
        // simply dropped.
        if (CurrentGlApi != nullptr)
            for (uint32_t& texture : m_Textures)
                CurrentGlApi->DeleteTexture(texture);
    }
    float* BeginUpdate(uint32_t floatCount) override
    {
        m_Rows = int32_t(floatCount / kFloatsPerBone);
        // The staging vector only grows. EndUpdate uploads just the first m_Rows rows, for 8 bones
        // 8 * 12 * 4 = 384 bytes, so a longer vector does no harm.
        if (m_Floats.size() < floatCount)
            m_Floats.resize(floatCount, 0.0f);
        return m_Floats.data();
    }
    void EndUpdate() override
    {
        GlApi& api = *CurrentGlApi;
        if (m_Heights[m_Current] < m_Rows)
        {
            api.DeleteTexture(m_Textures[m_Current]);
            m_Textures[m_Current] = api.CreateTexture(kTexDim2D, kBoneTextureFormat, 1, 3, m_Rows, 1);
        }
        api.UploadTextureLevel(m_Textures[m_Current], kTexDim2D, 0, kBoneTextureFormat, 0, 3, m_Rows, 1,
                               int32_t(m_Rows * kFloatsPerBone * sizeof(float)), m_Floats.data());
        m_Heights[m_Current] = m_Rows;
    }
    void Bind(int32_t) override
    {
        GlApi& api = *CurrentGlApi;
        // Unit 0 is the value BuildProgram stores in the sampler uniform.
        api.SetActiveTextureUnit(0);
        // A sampler object left on the unit would override the texture's own filtering and
        // wrapping.
        if (GetDeviceCapabilities().gles.hasSamplerObjects)
            api.BindSampler(0, 0);
        api.BindTexture(m_Textures[m_Current], kTexDim2D);
    }
    void AfterDraw() override
    {
        CurrentGlApi->BindTexture(0, kTexDim2D);
        m_Current = (m_Current + 1) % 3;
    }
    // Each bone takes one texel row, so the texture's height is what limits the capacity.
    bool CanHold(int32_t capacity) const override { return GetDeviceCapabilities().maxTextureSize >= capacity; }

private:
    std::vector<float> m_Floats;
    uint32_t m_Textures[3] = {};
    int32_t m_Current = 0;
    int32_t m_Rows = 0;
    int64_t m_Heights[3] = {};
};

struct TFProgram
{
    uint32_t program;
    uint32_t vertexShader;
    // For the uniform buffer kind this is the index of the uniform block, for the others the
    // location of "bones".
    int32_t bonesLocation;
};

// Everything a queued draw needs, held by plain pointers: the buffers and the pose must stay alive
// until the queue has run. The bones are read at that time, not when the job is queued.
struct TFSkinJob
{
    VertexStreamSource source;
    const TFProgram* program;
    GfxBuffer* destination;
    TransformFeedbackSkinPoseBuffer* poseBuffer;
    GfxBuffer* skinBuffer;
    int32_t vertexCount;
    int32_t bonesPerVertex;
    uint32_t channelMask;
};

// Process-wide, used only on the device thread.
std::map<uint64_t, TFProgram> s_Programs;
std::multimap<uint32_t, TFSkinJob> s_Queue;  // by program name; equal names keep queue order
// 0 until the first successful compile; afterwards shared by every skinning program.
uint32_t s_FragmentShader = 0;

bool IsEsContext()
{
    return IsEsLevel(GetDeviceCapabilities().gles.level);
}

bool EnsureFragmentShader()
{
    // A failed compile leaves the name at 0, so the next program build tries again.
    if (s_FragmentShader != 0)
        return true;
    GlApi& api = *CurrentGlApi;
    uint32_t shader = api.CompileShader(kGlShaderFragment, GenerateTFSkinFragmentShader(IsEsContext()).c_str());
    if (!api.CheckShader(shader))
    {
        PrintConsole("ERROR: Unable to compile Transform Feedback fragment shader!\n");
        return false;
    }
    s_FragmentShader = shader;
    return true;
}

// Compiles, links and caches one program. Returns null after printing an error when a step fails,
// and then adds nothing to the cache.
const TFProgram* BuildProgram(uint64_t key, int32_t capacity, int32_t bonesPerVertex, uint32_t channelMask,
                              TFMethodKind kind)
{
    if (!EnsureFragmentShader())
        return nullptr;
    GlApi& api = *CurrentGlApi;
    const std::string text = GenerateTFSkinVertexShader(capacity, bonesPerVertex, channelMask, kind, IsEsContext());
    uint32_t vertexShader = api.CompileShader(kGlShaderVertex, text.c_str());
    if (!api.CheckShader(vertexShader))
    {
        PrintConsole("ERROR: Unable to compile Transform Feedback vertex shader!\n");
        return nullptr;
    }
    uint32_t program = api.CreateGraphicsProgram(vertexShader, 0, 0, 0, s_FragmentShader);
    const char* varyings[3];
    GLsizei varyingCount = 0;
    // The list's order is the order of the captured vertex. Interleaved position, normal and
    // tangent take 12 + 12 + 16 = 40 bytes, without padding.
    for (auto [bit, name] : { std::pair { kSkinChannelPosition, "out_pos" }, std::pair { kSkinChannelNormal, "out_normal" },
                              std::pair { kSkinChannelTangent, "out_tangent" } })
        if (channelMask & bit)
            varyings[varyingCount++] = name;
    // GL applies the varyings at the next link, so they must be set before LinkProgram; locations
    // and block indices exist only after it.
    api.glTransformFeedbackVaryings(program, varyingCount, varyings, GL_INTERLEAVED_ATTRIBS);
    api.LinkProgram(program);
    if (!api.CheckProgram(program))
    {
        PrintConsole("ERROR: Unable to link Transform Feedback shader!\n");
        api.DeleteShader(vertexShader);
        return nullptr;
    }
    int32_t location = -1;
    if (kind == kTFMethodUniformBuffer)
    {
        location = int32_t(api.glGetUniformBlockIndex(program, "MtxBlock"));
        api.glUniformBlockBinding(program, GLuint(location), 0);
    }
    else
    {
        location = api.glGetUniformLocation(program, "bones");
        if (kind == kTFMethodTexture)
        {
            // glUniform1i writes to the current program, so it must be made current first. The
            // value stays with the program and needs no repeat per draw.
            api.UseProgram(program, false);
            api.glUniform1i(location, 0);
        }
    }
    // Map nodes do not move on later insertions, so the returned pointer stays valid for queued
    // jobs until the cache is cleared.
    return &s_Programs.emplace(key, TFProgram { program, vertexShader, location }).first->second;
}

// The layout of the job's two streams: the packed source vertex, then the bone weights (floats)
// followed by the bone indices (32-bit integers).
VertexChannelLayout SkinningLayout(const TFSkinJob& job)
{
    VertexChannelLayout layout {};
    const bool normal = (job.channelMask & kSkinChannelNormal) != 0;
    // Each entry is stream, offset, format, dimension. Channels left at dimension 0 are skipped
    // when the attributes are set up.
    layout.channels[kVertexChannelPosition] = { 0, 0, 0, 3 };
    if (normal)
        layout.channels[kVertexChannelNormal] = { 0, 12, 0, 3 };
    if (job.channelMask & kSkinChannelTangent)
        layout.channels[kVertexChannelTangent] = { 0, uint8_t(normal ? 24 : 12), 0, 4 };
    if (job.bonesPerVertex == 4)
    {
        // Four float weights fill bytes 0 to 15, so the indices start at 16. Format 4 makes them
        // integer attributes, as the shader's ivec4 requires.
        layout.channels[kVertexChannelTexCoord1] = { 1, 16, 4, 4 };
        layout.channels[kVertexChannelTexCoord2] = { 1, 0, 0, 4 };
    }
    else if (job.bonesPerVertex == 2)
    {
        layout.channels[kVertexChannelTexCoord1] = { 1, 8, 4, 2 };
        layout.channels[kVertexChannelTexCoord2] = { 1, 0, 0, 2 };
    }
    else
        layout.channels[kVertexChannelTexCoord1] = { 1, 0, 4, 1 };
    return layout;
}

// Slots are not locations: from slot 4 on, the location is the slot minus one. Slots 4, 5 and 6
// therefore reach the shader's locations 3, 4 and 5, for tangent, bone indices and bone weights.
VertexChannelBinding SkinningBinding(const TFSkinJob& job)
{
    VertexChannelBinding binding;
    binding.Clear();
    binding.Bind(kVertexChannelPosition, 0);
    if (job.channelMask & kSkinChannelNormal)
        binding.Bind(kVertexChannelNormal, 2);
    if (job.channelMask & kSkinChannelTangent)
        binding.Bind(kVertexChannelTangent, 4);
    binding.Bind(kVertexChannelTexCoord1, 5);
    if (job.bonesPerVertex > 1)
        binding.Bind(kVertexChannelTexCoord2, 6);
    return binding;
}

// Must match the offsets in SkinningLayout: one bone is a lone 4-byte index, two are 8 + 8 bytes,
// four are 16 + 16.
uint32_t SkinStride(int32_t bonesPerVertex)
{
    switch (bonesPerVertex)
    {
        case 1: return 4;
        case 2: return 16;
        case 3: return 1;
        case 4: return 32;
        default: return 1;
    }
}

void RunJob(GfxDevice& device, const TFSkinJob& job)
{
    GlApi& api = *CurrentGlApi;
    DrawBufferGLES& destination = *static_cast<DrawBufferGLES*>(job.destination);
    DataBufferGLES& output = destination.EnsureDataBuffer(destination.GetBufferSize());
    // Capturing cannot enlarge a buffer, so its storage has to exist before the draw.
    output.Reserve(int32_t(destination.GetBufferSize()));
    api.glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, output.GetName());
    api.UseProgram(job.program->program, false);
    TFMethod& method = *job.poseBuffer->GetMethod();
    // Must follow UseProgram, since the uniform method uploads into the current program.
    method.Bind(job.program->bonesLocation);
    const VertexStreamSource streams[2] = { job.source, { job.skinBuffer, SkinStride(job.bonesPerVertex) } };
    // Two streams and a default vertex count of 0: a channel without data gets no constant stream.
    SetupVertexAttributes(device, SkinningBinding(job), SkinningLayout(job), streams, 0, 2, 0);
    // Points map one input vertex to one captured vertex, in order, with no index buffer or shared
    // corners to consider.
    api.DrawTransformFeedback(kPrimitivePoints, job.vertexCount);
    method.AfterDraw();
    output.MarkWritten();
}

void RunQueue(GfxDevice& device)
{
    GlApi& api = *CurrentGlApi;
    // Only the captured outputs matter; without the discard the points would also reach the bound
    // render target. It must be switched off again for normal drawing.
    api.Enable(kGlCapRasterizerDiscard);
    for (const auto& [program, job] : s_Queue)
        RunJob(device, job);
    s_Queue.clear();
    api.Disable(kGlCapRasterizerDiscard);
    // Detaches the last job's bones, but only where uniform buffer bindings exist, as the call is
    // an error elsewhere.
    if (GetDeviceCapabilities().gles.maxUniformBufferBindings > 0)
        api.glBindBufferBase(GL_UNIFORM_BUFFER, 0, 0);
    api.glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
}
} // namespace

// Tries plain uniforms, then a uniform buffer, then the texture. With 1024 uniform components and
// 16384-byte blocks, 80 bones go to uniforms, 88 to a uniform buffer and 344 to a texture.
std::unique_ptr<TFMethod> CreateTFMethod(int32_t capacity)
{
    if (FitsUniforms(capacity))
        return std::make_unique<UniformTFMethod>();
    if (FitsUniformBuffer(capacity))
        return std::make_unique<UniformBufferTFMethod>();
    return std::make_unique<TextureTFMethod>();
}

void TransformFeedbackSkinPoseBuffer::Update(const Matrix4x4f* bones, int32_t boneCount)
{
    const int32_t capacity = RoundUpToEight(boneCount);
    // A method that still fits is kept, even if a fresh choice would now prefer another, so a
    // shrinking pose does not recreate its GL objects.
    if (capacity != m_BoneCapacity && m_Method != nullptr && !m_Method->CanHold(capacity))
        m_Method.reset();
    m_BoneCapacity = capacity;
    if (m_Method == nullptr)
        m_Method = CreateTFMethod(capacity);
    float* out = m_Method->BeginUpdate(uint32_t(capacity) * kFloatsPerBone);
    for (int32_t bone = 0; bone < std::min(capacity, boneCount); ++bone)
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column)
                out[bone * kFloatsPerBone + row * 4 + column] = bones[bone].Get(row, column);
    m_Method->EndUpdate();
}

// The fields are added, so each must stay below the next one's shift: mask under bit 16, bones per
// vertex in three bits, kind in six. Mask 3, 4 bones, kind 1 and capacity 64 give 0x800C0003.
uint64_t TFSkinProgramKey(uint32_t channelMask, int32_t bonesPerVertex, TFMethodKind kind, int32_t boneCapacity)
{
    return uint64_t(channelMask) + (uint64_t(bonesPerVertex) << 16) + (uint64_t(kind) << 19) +
           (uint64_t(boneCapacity) << 25);
}

void SkinOnGPUWithTransformFeedback(GfxDevice& device, const VertexStreamSource& source, GfxBuffer* skinBuffer,
                                    TransformFeedbackSkinPoseBuffer& poseBuffer, GfxBuffer* destination,
                                    int32_t vertexCount, int32_t bonesPerVertex, uint32_t channelMask, bool flush)
{
    // A pose that was never updated has no method, and so no kind to build the key from.
    if (poseBuffer.GetMethod() == nullptr)
        return;
    const TFMethodKind kind = poseBuffer.GetMethod()->GetKind();
    const int32_t capacity = poseBuffer.GetBoneCapacity();
    const uint64_t key = TFSkinProgramKey(channelMask, bonesPerVertex, kind, capacity);
    const auto cached = s_Programs.find(key);
    const TFProgram* program = cached != s_Programs.end() ? &cached->second
                                                          : BuildProgram(key, capacity, bonesPerVertex, channelMask, kind);
    // A failed build queues nothing; the next request with the key tries again.
    if (program != nullptr)
        s_Queue.emplace(program->program, TFSkinJob { source, program, destination, &poseBuffer, skinBuffer, vertexCount,
                                                       bonesPerVertex, channelMask });
    // Independent of this request's success: earlier jobs may be waiting even if its program
    // failed to build.
    if (flush && !s_Queue.empty())
        RunQueue(device);
}

void ReleaseTFSkinPrograms()
{
    GlApi* api = CurrentGlApi;
    // Without a current api nothing can be deleted in GL, but the names are still forgotten below.
    if (api != nullptr)
    {
        if (s_FragmentShader != 0)
            api->DeleteShader(s_FragmentShader);
        for (auto& [key, program] : s_Programs)
        {
            api->DeleteProgram(program.program);
            api->DeleteShader(program.vertexShader);
        }
    }
    s_FragmentShader = 0;
    s_Programs.clear();
    // Queued jobs point into s_Programs, so they are dropped unrun together with it.
    s_Queue.clear();
}

size_t GetTFSkinProgramCount()
{
    return s_Programs.size();
}

size_t GetTFSkinQueuedJobCount()
{
    return s_Queue.size();
}
