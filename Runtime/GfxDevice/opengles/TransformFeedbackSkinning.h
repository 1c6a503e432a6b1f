#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GPUSkinPoseBuffer.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class DataBufferGLES;
class GfxBuffer;
class GfxDevice;
class Matrix4x4f;

// How the bone matrices reach the skinning shader.
enum TFMethodKind : int32_t
{
    kTFMethodUniform = 0,
    kTFMethodUniformBuffer = 1,
    kTFMethodTexture = 2,
};

// Channel bits of a skinning request: position, normal, tangent.
constexpr uint32_t kSkinChannelPosition = 1u << 0;
constexpr uint32_t kSkinChannelNormal = 1u << 1;
constexpr uint32_t kSkinChannelTangent = 1u << 7;

// Twelve floats per bone: the first three rows of its matrix.
class TFMethod
{
public:
    explicit TFMethod(TFMethodKind kind) : m_Kind(kind) {}
    virtual ~TFMethod() = default;
    TFMethod(const TFMethod&) = delete;
    TFMethod& operator=(const TFMethod&) = delete;

    virtual float* BeginUpdate(uint32_t floatCount) = 0;
    virtual void EndUpdate() = 0;
    // Attaches the data to the current skinning program (location: what the program cache keeps).
    virtual void Bind(int32_t location) = 0;
    virtual void AfterDraw() = 0;
    virtual bool CanHold(int32_t boneCapacity) const = 0;

    TFMethodKind GetKind() const { return m_Kind; }

private:
    TFMethodKind m_Kind;
};

// The preferred method that can hold the capacity on the current device; also its CanHold rules.
std::unique_ptr<TFMethod> CreateTFMethod(int32_t boneCapacity);

class TransformFeedbackSkinPoseBuffer : public GPUSkinPoseBuffer
{
public:
    int32_t GetBoneCapacity() const override { return m_BoneCapacity; }
    // Stores the bones (column-major matrices), re-choosing the method when the capacity it
    // needs (the count rounded up to 8) outgrows the current one.
    void Update(const Matrix4x4f* bones, int32_t boneCount);
    TFMethod* GetMethod() const { return m_Method.get(); }

private:
    int32_t m_BoneCapacity = 0;
    std::unique_ptr<TFMethod> m_Method;
};

// The generated skinning shaders (exposed for their outside check).
std::string GenerateTFSkinVertexShader(int32_t boneCapacity, int32_t bonesPerVertex, uint32_t channelMask,
                                       TFMethodKind kind, bool esLevel);
std::string GenerateTFSkinFragmentShader(bool esLevel);
// The key of the program cache.
uint64_t TFSkinProgramKey(uint32_t channelMask, int32_t bonesPerVertex, TFMethodKind kind, int32_t boneCapacity);

// Queues one skinning job (building its program on first use); runs the queue when `flush`.
void SkinOnGPUWithTransformFeedback(GfxDevice& device, const VertexStreamSource& source, GfxBuffer* skinBuffer,
                                    TransformFeedbackSkinPoseBuffer& poseBuffer, GfxBuffer* destination,
                                    int32_t vertexCount, int32_t bonesPerVertex, uint32_t channelMask, bool flush);
// Deletes every cached skinning program and the shared fragment shader.
void ReleaseTFSkinPrograms();
size_t GetTFSkinProgramCount();
size_t GetTFSkinQueuedJobCount();
