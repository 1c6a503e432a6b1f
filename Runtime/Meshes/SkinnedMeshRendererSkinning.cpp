// Skinning of SkinnedMeshRenderers: the job each renderer describes, its dispatch to the GPU or to
// job workers through the device's asynchronous commands, and the per-frame pass.
#include <algorithm>
#include <optional>

#include "Runtime/Graphics/QualitySettings.h"
#include "Runtime/Core/Hash/VersionedIdPool.h"
#include "Runtime/Core/Jobs/JobBatchDispatcher.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxBuffer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/SharedGfxBuffer.h"
#include "Runtime/Meshes/SkinJob.h"
#include "Runtime/Meshes/SkinnedMeshRenderer.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Settings/PlayerSettings.h"

namespace
{
constexpr float kSmallestSkinnedBlendShapeWeight = 0.0001f;
// Asynchronous command records for up to this many renderers live on the stack.
constexpr int kStackSkinCommands = 24;

// Buffer modes of the skinned vertex buffer.
constexpr int32_t kSkinnedBufferModeDynamic = 1;
constexpr int32_t kSkinnedBufferModeStream = 2;
constexpr int32_t kSkinnedBufferModeGPUSkinning = 3;

int32_t WantedSkinnedBufferMode(const GfxDevice& device, bool gpuSkinning)
{
    if (gpuSkinning)
        return kSkinnedBufferModeGPUSkinning;
    switch (static_cast<int32_t>(device.GetRenderer()))
    {
        case 0: return kSkinnedBufferModeStream;
        case kGfxRendererOpenGLES20:
        case kGfxRendererOpenGLES3x:
        case kGfxRendererOpenGLCore:
            return GetDeviceCapabilities().usesDynamicVBORing ? kSkinnedBufferModeStream : kSkinnedBufferModeDynamic;
        default: return kSkinnedBufferModeDynamic;
    }
}

// A channel the CPU loops deform in place: present, and in the first stream with the positions.
bool DeformableChannel(const VertexData& vertices, VertexChannel channel)
{
    // The skinned buffer replaces the first stream alone, so a normal or tangent in another stream
    // counts as absent here and the CPU loops leave it untouched.
    const ChannelInfo& info = vertices.GetChannel(channel);
    return info.dimension != 0 && info.stream == 0;
}

// Records what the CPU loops need of the mesh's first stream.
void DescribeSourceVertices(SkinJob& job, Mesh& mesh)
{
    const VertexData& vertices = mesh.GetVertexData();
    const VertexStreamInfo& stream = vertices.GetStream(0);
    job.source = vertices.GetData() + stream.offset;
    job.inputStride = stream.stride;
    // Input and output share one stride because the result stands in for the mesh's first stream
    // with the same layout.
    job.outputStride = stream.stride;
}

void DescribeChannels(SkinJob& job, Mesh& mesh)
{
    const VertexData& vertices = mesh.GetVertexData();
    job.hasNormals = DeformableChannel(vertices, kVertexChannelNormal);
    job.normalOffset = vertices.GetChannel(kVertexChannelNormal).offset;
    job.hasTangents = DeformableChannel(vertices, kVertexChannelTangent);
    job.tangentOffset = vertices.GetChannel(kVertexChannelTangent).offset;
}
}

// Returns one more than the highest active index, not how many shapes are active, because the
// weights are copied as a prefix: weights 0, 50, 0, 0 give 2. Channels and stored weights may
// differ in number, and the smaller number limits the search.
int SkinnedMeshRenderer::CountActiveBlendShapes() const
{
    const int count = std::min<int>(m_BlendShapeChannelCount, int(m_BlendShapeWeights.size()));
    for (int i = count - 1; i >= 0; --i)
        if (m_BlendShapeWeights[i] > kSmallestSkinnedBlendShapeWeight)
            return i + 1;
    return 0;
}

bool SkinnedMeshRenderer::CanUseGPUSkinning() const
{
    const PlayerSettings* settings = PlayerSettings::GetIfExists();
    return m_SkinPoseBuffer != nullptr && settings != nullptr && settings->gpuSkinning &&
           GetDeviceCapabilities().hasTransformFeedback;
}

bool SkinnedMeshRenderer::PrepareSkinnedVertexBuffer(GfxDevice& device, bool gpuSkinning)
{
    // A buffer still held by a render node must not be overwritten, so a fresh one may be needed
    // here even though the renderer already had one.
    if (m_SkinnedVertexBuffer != nullptr)
        m_SkinnedVertexBuffer = SharedGfxBuffer::MakeUnique(m_SkinnedVertexBuffer);
    if (m_SkinnedVertexBuffer == nullptr)
    {
        GfxBuffer* buffer = device.CreateVertexBuffer();
        if (buffer == nullptr)
            return false;
        m_SkinnedVertexBuffer = SharedGfxBuffer::Create(device, buffer);
        // No mode equals -1, so the comparison below is sure to set up the new buffer's storage.
        m_SkinnedBufferMode = -1;
    }
    const int32_t mode = WantedSkinnedBufferMode(device, gpuSkinning);
    const uint32_t size = m_CachedMesh->GetVertexCount() * m_CachedMesh->GetVertexData().GetStream(0).stride;
    GfxBuffer* buffer = m_SkinnedVertexBuffer->GetBuffer();
    // The storage is set up again only when the mode or the size changes; 1000 vertices of 32
    // bytes need 32000. No data is passed, since skinning writes the contents.
    if (mode != m_SkinnedBufferMode || size != buffer->GetBufferSize())
    {
        device.UpdateBuffer(buffer, mode, mode, size, nullptr, 0);
        m_SkinnedBufferMode = mode;
    }
    return true;
}

// Gathers on the calling thread what skinning needs and leaves the deforming to DispatchSkinJob.
// Null means that there is nothing to skin or that a step failed; past the allocation, each
// failing path frees the job first. A returned job is the caller's to dispatch.
SkinJob* SkinnedMeshRenderer::PrepareSkinJob(uint32_t flags, JobBatchDispatcher* batch)
{
    m_NeedsSkinning = false;
    if (m_CachedMesh == nullptr || m_CachedMesh->GetSubMeshCount() == 0 || m_CachedMesh->GetVertexCount() == 0)
        return nullptr;
    Mesh& mesh = *m_CachedMesh;
    int32_t boneCount = mesh.GetBindPoseCount();
    const int32_t activeShapes = CountActiveBlendShapes();
    bool boneSkinning = false;
    bool gpu = false;
    if (boneCount >= 1)
    {
        // The bone indices in the influences select entries of the job's matrix array, which is
        // allocated for boneCount bones, so an index out of range would read past its end.
        if (!mesh.BoneIndicesInRange(boneCount))
        {
            ErrorStringObject("Bone influences do not match bones.", GetInstanceID());
            return nullptr;
        }
        // Without bones the skeleton of an animator above may hold them; with neither the bind
        // pose is drawn.
        if (mesh.HasBoneWeights() && m_Bones.empty() && m_SkeletonBoneIndices.empty())
            BuildSkeletonBoneIndices();
        boneSkinning = mesh.HasBoneWeights() && (!m_Bones.empty() || !m_SkeletonBoneIndices.empty());
        // The GPU path covers bones alone; a single active blend shape sends the renderer to the
        // CPU.
        if (boneSkinning && (flags & kSkinAllowGPU) != 0 && activeShapes == 0)
            gpu = CanUseGPUSkinning();
    }
    if (!boneSkinning)
        boneCount = 0;
    const int32_t shapeCount = boneSkinning ? activeShapes : (mesh.GetBlendShapes().channels.empty() ? 0 : activeShapes);
    SkinJob* job = AllocateSkinJob(boneCount, shapeCount);
    job->boneCount = boneCount;
    job->blendShapeCount = shapeCount;
    job->vertexCount = int32_t(mesh.GetVertexCount());
    job->gpuSkinning = gpu;
    if (boneSkinning)
    {
        job->bonesPerVertex = GetBonesPerVertex();
        job->influences = mesh.GetBoneInfluences(job->bonesPerVertex);
        // A skeleton's matrices are scheduled last, once nothing can fail and free the job.
        if (!m_Bones.empty() && !CalculateSkinMatrices(GetActualRootBone().GetWorldToLocalMatrixNoScale(), job->skinMatrices, boneCount))
        {
            FreeSkinJob(job);
            return nullptr;
        }
    }
    else
        job->skinMatrices = nullptr;
    if (shapeCount > 0)
    {
        std::copy_n(m_BlendShapeWeights.data(), shapeCount, job->blendShapeWeights);
        job->blendShapes = &mesh.GetBlendShapes();
    }
    DescribeSourceVertices(*job, mesh);
    DescribeChannels(*job, mesh);
    if (job->gpuSkinning)
    {
        // The GPU writes packed skinned channels only, and needs the influences on the device.
        job->gpuInfluences = IsPackedSkinLayout(*job) ? mesh.GetBoneInfluenceBuffer(job->bonesPerVertex) : nullptr;
        // Without packed channels or an influence buffer the job turns into a CPU one. This must
        // be settled before the output buffer is prepared, because the buffer's mode follows from
        // it.
        job->gpuSkinning = job->gpuInfluences != nullptr;
    }
    if ((flags & kSkinNoOutputBuffer) == 0 &&
        (!HasMainGfxDevice() || !PrepareSkinnedVertexBuffer(GetMainGfxDevice(), job->gpuSkinning)))
    {
        FreeSkinJob(job);
        return nullptr;
    }
    if (!job->gpuSkinning && (flags & kSkinIntoMemory) != 0)
    {
        m_SkinnedVertices.resize_uninitialized(size_t(job->vertexCount) * size_t(job->outputStride));
        job->output = m_SkinnedVertices.data();
    }
    if (boneSkinning && m_Bones.empty() && !ScheduleSkeletonSkinMatrices(*job, batch))
    {
        FreeSkinJob(job);
        return nullptr;
    }
    return job;
}

// Id 0 means that no command is pending, so a second call does nothing. The id goes back to the
// pool only after the wait, or another renderer could receive it while this command is still
// running.
void SkinnedMeshRenderer::WaitForPendingSkinCommand()
{
    if (m_PendingSkinCommand == 0)
        return;
    if (HasMainGfxDevice())
        GetMainGfxDevice().WaitOnAsyncCommand(uint32_t(m_PendingSkinCommand));
    GetAsyncFillCommandIds().Free(uint32_t(m_PendingSkinCommand));
    m_PendingSkinCommand = 0;
}

void SkinnedMeshRenderer::DispatchSkinJob(SkinJob* job, bool lastGPU, GfxDevice& device, AsyncFillCommand* records, int& recordCount)
{
    // The previous command may still be writing this renderer's vertices, and its id would be lost
    // when a new one is stored below.
    WaitForPendingSkinCommand();
    if (job->gpuSkinning)
    {
        // The pose upload that follows reads the matrices on this thread, so a skeleton's job must
        // have finished writing them.
        if (!job->skinMatricesJob.IsEmpty())
            WaitForJobSet(job->skinMatricesJob);
        device.UpdateSkinPoseBuffer(m_SkinPoseBuffer, job->skinMatrices, job->boneCount);
        MeshBuffers buffers;
        const uint32_t streamChannels = m_CachedMesh->GetVertexData().GetStream(0).channelMask;
        if (m_CachedMesh->FillDrawBuffers(buffers, streamChannels) && buffers.streamCount > 0)
        {
            device.SkinOnGPU(buffers.streams[0], job->gpuInfluences, m_SkinPoseBuffer, m_SkinnedVertexBuffer->GetBuffer(),
                             job->vertexCount, job->bonesPerVertex, streamChannels, lastGPU);
            device.GetFrameStats().AddDrawRange(kPrimitivePoints, uint32_t(job->vertexCount), uint32_t(job->vertexCount), 1);
        }
        FreeSkinJob(job);
        return;
    }
    job->meshData = m_CachedMesh->AcquireSharedData();
    m_PendingSkinCommand = int32_t(GetAsyncFillCommandIds().Allocate());
    AsyncFillCommand& record = records[recordCount++];
    record = AsyncFillCommand {};
    record.id = uint32_t(m_PendingSkinCommand);
    // The command's output lands in the job itself, so a CPU job has to stay allocated until its
    // command has run, while a GPU job is freed above.
    record.output = &job->mapped;
    record.vertexBuffer = m_SkinnedVertexBuffer != nullptr ? m_SkinnedVertexBuffer->GetBuffer() : nullptr;
    record.vertexOffset = 0;
    record.vertexSize = record.vertexBuffer != nullptr ? record.vertexBuffer->GetBufferSize() : 0;
}

// Takes one renderer through the same steps as the frame pass, with a skeleton's matrices
// submitted at once for lack of a batch. CPU work may still be running on return;
// WaitForPendingSkinCommand waits for it.
bool SkinnedMeshRenderer::SkinImmediately()
{
    SkinJob* job = PrepareSkinJob(kSkinAllowGPU);
    if (job == nullptr)
        return false;
    // The device exists at this point: without kSkinNoOutputBuffer, PrepareSkinJob returns null
    // when there is none.
    GfxDevice& device = GetMainGfxDevice();
    AsyncFillCommand record;
    int recordCount = 0;
    DispatchSkinJob(job, true, device, &record, recordCount);
    if (recordCount > 0)
        device.ExecuteAsync(&SkinJobCallback, &record, recordCount);
    return true;
}

// Works in three steps: prepare the visible renderers, kick the skeleton matrix jobs, then
// dispatch. GPU jobs are issued during the dispatch loop, while CPU jobs only add records that one
// ExecuteAsync starts at the end.
void SkinVisibleRenderers(bool forRendering, dynamic_array<SkinnedMeshRenderer*>* participants)
{
    IntrusiveList<SkinnedMeshRenderer>& visible = SkinnedMeshRenderer::GetVisibleRenderers();
    if (visible.IsEmpty() || (forRendering && !HasMainGfxDevice()))
        return;
    dynamic_array<SkinnedMeshRenderer*> renderers(kMemTempAlloc);
    dynamic_array<SkinJob*> jobs(kMemTempAlloc);
    // The skeletons' matrix jobs start together once every renderer has been prepared.
    std::optional<JobBatchDispatcher> batch;
    if (HasWorkerJobQueue())
        batch.emplace();
    int lastGPU = -1;
    visible.ForEach([&](SkinnedMeshRenderer& renderer) {
        // Cloth renderers are skinned by the physics step, which this build does not have.
        if (!forRendering)
            return false;
        SkinJob* job = renderer.PrepareSkinJob(SkinnedMeshRenderer::kSkinAllowGPU, batch ? &*batch : nullptr);
        if (job == nullptr)
            return true;
        job->freeAfterRun = true;
        // Taken before the push, the size is this job's index. For jobs on CPU, GPU, CPU, GPU it
        // ends as 3, and the dispatch loop uses it to tell the device which GPU job is the last.
        if (job->gpuSkinning)
            lastGPU = int(jobs.size());
        renderers.push_back(&renderer);
        jobs.push_back(job);
        return true;
    });
    // The kick has to come before the dispatch loop, since a GPU job waits there for its matrices
    // and a batched job does not run until it is kicked.
    if (batch)
        batch->Kick();
    // The list is replaced even when no job was prepared, so the caller then gets an empty one.
    if (participants != nullptr)
        *participants = renderers;
    if (jobs.empty())
        return;
    GfxDevice& device = GetMainGfxDevice();
    AsyncFillCommand stackRecords[kStackSkinCommands];
    dynamic_array<AsyncFillCommand> heapRecords(kMemTempAlloc);
    AsyncFillCommand* records = stackRecords;
    // Room is made for all jobs although GPU ones use no record: 24 jobs still fit the stack
    // array, 25 go to the heap.
    if (jobs.size() > size_t(kStackSkinCommands))
    {
        heapRecords.resize_initialized(jobs.size(), AsyncFillCommand {});
        records = heapRecords.data();
    }
    int recordCount = 0;
    for (size_t i = 0; i < jobs.size(); ++i)
        renderers[i]->DispatchSkinJob(jobs[i], int(i) == lastGPU, device, records, recordCount);
    if (recordCount > 0)
        device.ExecuteAsync(&SkinJobCallback, records, recordCount);
}
