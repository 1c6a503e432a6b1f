#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "Platform/Metal/MTLDescriptors.h"
#include "Platform/Metal/MTLObject.h"
#include "Platform/Metal/MTLTypes.h"

class MTLBlitCommandEncoder;
class MTLCommandBuffer;
class MTLDevice;
class MTLDrawable;
class MTLRenderCommandEncoder;

using MTLCommandBufferHandler = std::function<void(MTLCommandBuffer*)>;

// Encoders issue their OpenGL ES commands at once; commit flushes them and sets a fence, and the
// device's completion thread waits for the fences in commit order and then runs the buffer's
// completed handlers on its own thread.
class MTLCommandBuffer : public MTLObject
{
public:
    // New encoders are autoreleased, as the platform's are.
    MTLRenderCommandEncoder* renderCommandEncoderWithDescriptor(const MTLRenderPassDescriptor* descriptor);
    MTLBlitCommandEncoder* blitCommandEncoder();
    void addCompletedHandler(MTLCommandBufferHandler handler);
    void presentDrawable(MTLDrawable* drawable);
    void commit();
    void waitUntilCompleted();
    MTLCommandBufferStatus status() const;
    MTLDevice* device() const { return m_Device; }

    // Called by the completion thread once the fence signalled.
    void Complete();

private:
    friend class MTLCommandQueue;
    explicit MTLCommandBuffer(MTLDevice* device);

    MTLDevice* m_Device;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Completed;
    MTLCommandBufferStatus m_Status = MTLCommandBufferStatusNotEnqueued;
    std::vector<MTLCommandBufferHandler> m_Handlers;
    std::vector<MTLRef<MTLDrawable>> m_Drawables;
};

class MTLCommandQueue : public MTLObject
{
public:
    // Autoreleased.
    MTLCommandBuffer* commandBuffer();
    MTLDevice* device() const { return m_Device; }

private:
    friend class MTLDevice;
    explicit MTLCommandQueue(MTLDevice* device) : m_Device(device) {}

    MTLDevice* m_Device;
};

// What presentDrawable shows when its command buffer is committed: the drawable's texture; the
// layer a drawable comes from decides where it is shown (CAMetalLayer).
class MTLDrawable : public MTLObject
{
public:
    explicit MTLDrawable(MTLTexture* texture) : m_Texture(texture) {}
    MTLTexture* texture() const { return m_Texture.get(); }
    int32_t PresentedCount() const { return m_Presented; }
    // Called on the device's thread at the commit of the command buffer it was scheduled on.
    virtual void Present(MTLDevice* device);

private:
    MTLRef<MTLTexture> m_Texture;
    int32_t m_Presented = 0;
};
