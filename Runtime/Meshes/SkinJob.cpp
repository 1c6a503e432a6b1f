/*
 * Allocates, runs and frees one CPU deformation of a mesh's vertices. DeformSkinnedMesh waits for
 * the skin matrices, then copies, blends shapes or skins depending on the counts in the job, with
 * a scratch buffer between blending and skinning when both are needed. SkinJobCallback wraps this
 * for the device: it redirects the output to mapped memory, deforms and then frees the job.
 */
#include "Runtime/Meshes/SkinJob.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Meshes/SharedMeshData.h"

namespace
{
constexpr size_t kSkinJobAlignment = 64;

size_t SkinJobHeaderBytes()
{
    // Rounds up to a multiple of 16 so that the matrices behind the header stay aligned: 200 bytes
    // would become 208.
    return (sizeof(SkinJob) + 15) & ~size_t(15);
}

// A cloth renderer without bones: positions follow the root's rotation and scale only.
void ApplyRootMatrixToPositions(const SkinJob& job)
{
    // MultiplyVector3 leaves out the translation, and only the first 12 bytes of each output
    // vertex are written.
    const Matrix4x4f& matrix = job.skinMatrices[0];
    auto* output = static_cast<uint8_t*>(job.output);
    for (int32_t i = 0; i < job.vertexCount; ++i)
    {
        Vector3f position;
        std::memcpy(&position, job.source + size_t(i) * job.inputStride, sizeof(Vector3f));
        position = matrix.MultiplyVector3(position);
        std::memcpy(output + size_t(i) * job.outputStride, &position, sizeof(Vector3f));
    }
}
}

SkinJob* AllocateSkinJob(int32_t boneCount, int32_t blendShapeCount)
{
    const size_t header = SkinJobHeaderBytes();
    // Without bones and shapes one matrix slot is still reserved, because that path reads
    // skinMatrices[0] as the root's matrix.
    const size_t matrices = size_t(std::max(boneCount, boneCount == 0 && blendShapeCount == 0 ? 1 : 0)) * sizeof(Matrix4x4f);
    const size_t bytes = header + matrices + size_t(blendShapeCount) * sizeof(float);
    auto* memory = static_cast<uint8_t*>(QUORL_MALLOC_ALIGNED(kMemTempJobAlloc, bytes, kSkinJobAlignment));
    // Only the header is cleared. The matrices and weights behind it hold no defined values until
    // the caller fills them.
    std::memset(memory, 0, header);
    auto* job = new (memory) SkinJob {};
    job->freeAfterRun = true;
    job->skinMatrices = reinterpret_cast<Matrix4x4f*>(memory + header);
    job->blendShapeWeights = reinterpret_cast<float*>(memory + header + matrices);
    return job;
}

void FreeSkinJob(SkinJob* job)
{
    if (job == nullptr)
        return;
    // The matrices live inside this allocation, so their job has to finish before the memory goes.
    if (!job->skinMatricesJob.IsEmpty())
        WaitForJobSet(job->skinMatricesJob);
    if (job->meshData != nullptr)
        job->meshData->Release();
    job->~SkinJob();
    QUORL_FREE(kMemTempJobAlloc, job);
}

void DeformSkinnedMesh(SkinJob& job)
{
    if (!job.skinMatricesJob.IsEmpty())
        WaitForJobSet(job.skinMatricesJob);
    if (job.output == nullptr || job.vertexCount <= 0)
        return;
    const size_t bytes = size_t(job.vertexCount) * size_t(job.inputStride);
    if (job.blendShapeCount == 0 && job.boneCount == 0)
    {
        // The whole vertices are copied first, so normals and other channels arrive unchanged; the
        // root matrix then overwrites the positions alone.
        std::memcpy(job.output, job.source, bytes);
        if (job.skinMatrices != nullptr)
            ApplyRootMatrixToPositions(job);
        return;
    }
    uint8_t* blended = nullptr;
    const uint8_t* source = job.source;
    if (job.blendShapeCount > 0 && job.blendShapes != nullptr)
    {
        // With bones the blended vertices become the input of skinning, so they need a buffer
        // apart from the output.
        blended = static_cast<uint8_t*>(QUORL_MALLOC_ALIGNED(kMemTempJobAlloc, bytes, 16));
        ApplyBlendShapes(job, blended);
        if (job.boneCount > 0)
            source = blended;
        else
            std::memcpy(job.output, blended, bytes);
    }
    // Channels the loops do not deform (colours, texture coordinates sharing the stream) are
    // carried over unchanged.
    if (job.boneCount > 0 && !IsPackedSkinLayout(job) && source != job.output)
        std::memcpy(job.output, source, bytes);
    // The fast path writes nothing when it returns false, so the general loops can start over from
    // the same source.
    if (job.boneCount > 0 && !SkinVerticesFast(job, source))
        SkinVerticesGeneric(job, source);
    // Freed only now, since source may have pointed into it during skinning.
    if (blended != nullptr)
        QUORL_FREE(kMemTempJobAlloc, blended);
}

void SkinJobCallback(void* mappedOutput)
{
    auto* job = reinterpret_cast<SkinJob*>(mappedOutput);
    // Memory mapped by the device takes the place of any output set earlier; without it the job's
    // own output stands.
    if (job->mapped.vertexData != nullptr)
        job->output = job->mapped.vertexData;
    DeformSkinnedMesh(*job);
    // The flag is read before freeing, and the job must not be touched afterwards.
    if (job->freeAfterRun)
        FreeSkinJob(job);
}
