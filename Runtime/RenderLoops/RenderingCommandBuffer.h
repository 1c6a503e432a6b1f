#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Core/Threads/ThreadSharedObject.h"
#include "Runtime/RenderLoops/RenderLoopContext.h"

class RenderTexture;
class SharedMaterialData;

// The commands a buffer holds, by the int32 type that starts each one in its data.
enum class RenderCommandType : int32_t
{
    kDrawRenderer = 0,
    kDrawMesh = 1,
    kDrawProcedural = 2,
    kDrawProceduralIndirect = 3,
    kSetRenderTarget = 4,
    kSetRenderTargetMultiple = 5,
    kBlit = 6,
    kClearRenderTarget = 7,
    kGetTemporaryRT = 8,
    kReleaseTemporaryRT = 9,
    kSetGlobalFloat = 10,
    kSetGlobalVector = 11,
    kSetGlobalMatrix = 12,
    kSetGlobalTexture = 13,
    kSetGlobalFloatArray = 14,
    kSetGlobalVectorArray = 15,
    kSetGlobalMatrixArray = 16,
    kSetShadowSamplingMode = 17,
    kIssuePluginEvent = 18,
    kCount = 19,
};

// Where a camera's render loops run the buffers of each of its event lists.
enum CameraEvent : int32_t
{
    kCameraEventBeforeDepthTexture = 0,
    kCameraEventAfterDepthTexture = 1,
    kCameraEventBeforeDepthNormalsTexture = 2,
    kCameraEventAfterDepthNormalsTexture = 3,
    kCameraEventBeforeGBuffer = 4,
    kCameraEventAfterGBuffer = 5,
    kCameraEventBeforeLighting = 6,
    kCameraEventAfterLighting = 7,
    kCameraEventBeforeFinalPass = 8,
    kCameraEventAfterFinalPass = 9,
    kCameraEventBeforeForwardOpaque = 10,
    kCameraEventAfterForwardOpaque = 11,
    kCameraEventBeforeImageEffectsOpaque = 12,
    kCameraEventAfterImageEffectsOpaque = 13,
    kCameraEventBeforeSkybox = 14,
    kCameraEventAfterSkybox = 15,
    kCameraEventBeforeForwardAlpha = 16,
    kCameraEventAfterForwardAlpha = 17,
    kCameraEventBeforeImageEffects = 18,
    kCameraEventAfterImageEffects = 19,
    kCameraEventAfterEverything = 20,
    kCameraEventBeforeReflections = 21,
    kCameraEventAfterReflections = 22,
    kCameraEventCount = 23,
};

enum LightEvent : int32_t
{
    kLightEventBeforeShadowMap = 0,
    kLightEventAfterShadowMap = 1,
    kLightEventBeforeScreenspaceMask = 2,
    kLightEventAfterScreenspaceMask = 3,
    kLightEventCount = 4,
};

// A recorded list of rendering commands in the packed format the executors read (see
// CommandBufferExecution.h). Cameras and lights hold counted references; job copies hold copies.
class RenderingCommandBuffer : public ThreadSharedObject
{
public:
    struct Temporary
    {
        int32_t nameID;
        RenderTexture* texture;
    };

    RenderingCommandBuffer() = default;
    // Copies the data, node count, shadow-pass flag, temporaries and name; a copy has acquired no material.
    RenderingCommandBuffer(const RenderingCommandBuffer& other);
    ~RenderingCommandBuffer() override;
    // Buffers are made with QUORL_NEW under the Renderer label.
    void Release() override;
    RenderingCommandBuffer& operator=(const RenderingCommandBuffer&) = delete;

    // The data is copied into a 64-byte aligned block.
    void SetData(const void* data, size_t size);
    uint8_t* GetData() const { return m_Data; }
    size_t GetSize() const { return m_Size; }

    uint32_t nodeCount = 0;
    // When clear, the shadow-pass walk leaves the buffer alone.
    uint8_t shadowPassFlag = 0;
    dynamic_array<Temporary> temporaries {kMemDynamicArray};
    dynamic_array<SharedMaterialData*> acquiredMaterials {kMemDynamicArray};
    EngineString name;
    // The camera's built-in render textures at preparation, for render-target ids of types 2 to 15.
    RenderTexture* builtinTextures[kBuiltinRenderTextureSlotCount] = {};

private:
    uint8_t* m_Data = nullptr;
    size_t m_Size = 0;
    size_t m_Capacity = 0;
};

// A fixed number of lists of counted buffer references: 23 for cameras, 4 for lights.
class CommandBufferEventLists
{
public:
    using List = dynamic_array<RenderingCommandBuffer*>;

    explicit CommandBufferEventLists(int eventCount);
    // The copy shares no buffer with the original: each buffer is duplicated.
    CommandBufferEventLists(const CommandBufferEventLists& other);
    ~CommandBufferEventLists();
    CommandBufferEventLists& operator=(const CommandBufferEventLists&) = delete;

    int GetEventCount() const { return m_EventCount; }
    // The list takes a reference of its own.
    void AddCommandBuffer(int event, RenderingCommandBuffer& buffer);
    const List& GetList(int event) const { return m_Lists[event]; }
    // Releases every buffer of every list.
    void Clear();

private:
    int m_EventCount;
    List* m_Lists;
};
