// GPU skinning slots of the OpenGL ES device: transform feedback.
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/TransformFeedbackSkinning.h"

// Skins vertices on the GPU by transform feedback, and only where the device reports that
// capability: elsewhere creating a pose buffer returns null. The pose buffers made here have one
// concrete type, which the update and skinning calls cast to without a check, so they must be
// given buffers that came from this creator. Bone matrices go into the pose buffer through the
// update, and the skinning call then hands that buffer on together with the vertex streams and the
// destination.
GPUSkinPoseBuffer* GfxDeviceGLES::CreateGPUSkinPoseBuffer()
{
    if (!GetDeviceCapabilities().hasTransformFeedback)
        return nullptr;
    return QUORL_NEW(TransformFeedbackSkinPoseBuffer, kMemGfxDevice);
}

void GfxDeviceGLES::DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* buffer)
{
    // Freed under the same memory label that the buffer was allocated with.
    QUORL_DELETE(buffer, kMemGfxDevice);
}

void GfxDeviceGLES::UpdateSkinPoseBuffer(GPUSkinPoseBuffer* buffer, const Matrix4x4f* boneMatrices, int32_t boneCount)
{
    static_cast<TransformFeedbackSkinPoseBuffer*>(buffer)->Update(boneMatrices, boneCount);
}

void GfxDeviceGLES::SkinOnGPU(const VertexStreamSource& source, GfxBuffer* skinBuffer, GPUSkinPoseBuffer* poseBuffer,
                              GfxBuffer* destination, int32_t vertexCount, int32_t bonesPerVertex, uint32_t channelMask,
                              bool flush)
{
    SkinOnGPUWithTransformFeedback(*this, source, skinBuffer, *static_cast<TransformFeedbackSkinPoseBuffer*>(poseBuffer),
                                   destination, vertexCount, bonesPerVertex, channelMask, flush);
}
