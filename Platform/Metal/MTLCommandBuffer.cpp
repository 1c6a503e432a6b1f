/*
 * Hands out encoders and carries a command buffer from commit to completion. The committing thread
 * presents the drawables, sets a fence and queues the buffer; the completion thread later calls
 * Complete, which runs the handlers and wakes the waiters. m_Mutex guards the status and the
 * handler list, which both threads touch.
 */
#include "Platform/Metal/MTLCommandBuffer.h"

#include <GLES3/gl32.h>

#include "Platform/Metal/MTLBlitCommandEncoder.h"
#include "Platform/Metal/MTLCompletionThread.h"
#include "Platform/Metal/MTLDevice.h"
#include "Platform/Metal/MTLRenderCommandEncoder.h"

MTLCommandBuffer* MTLCommandQueue::commandBuffer()
{
    return static_cast<MTLCommandBuffer*>((new MTLCommandBuffer(m_Device))->autorelease());
}

MTLCommandBuffer::MTLCommandBuffer(MTLDevice* device) : m_Device(device)
{
}

MTLRenderCommandEncoder* MTLCommandBuffer::renderCommandEncoderWithDescriptor(const MTLRenderPassDescriptor* descriptor)
{
    if (descriptor == nullptr)
        return nullptr;
    return static_cast<MTLRenderCommandEncoder*>((new MTLRenderCommandEncoder(this, *descriptor))->autorelease());
}

MTLBlitCommandEncoder* MTLCommandBuffer::blitCommandEncoder()
{
    return static_cast<MTLBlitCommandEncoder*>((new MTLBlitCommandEncoder(this))->autorelease());
}

void MTLCommandBuffer::addCompletedHandler(MTLCommandBufferHandler handler)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Handlers.push_back(std::move(handler));
}

void MTLCommandBuffer::presentDrawable(MTLDrawable* drawable)
{
    if (drawable != nullptr)
        m_Drawables.emplace_back(drawable);
}

void MTLCommandBuffer::commit()
{
    {
        // Only the first commit gets past this check, so a buffer is not presented or queued
        // twice.
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Status != MTLCommandBufferStatusNotEnqueued)
            return;
        m_Status = MTLCommandBufferStatusCommitted;
    }
    m_Device->DeletePendingGlObjects();
    // Presenting comes before the fence, so the fence also covers commands that a drawable issues.
    for (const MTLRef<MTLDrawable>& drawable : m_Drawables)
        drawable->Present(m_Device);
    m_Drawables.clear();
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // The completion thread's context only sees the fence once this context flushed it.
    glFlush();
    m_Device->CompletionThread().Enqueue(this, fence);
}

void MTLCommandBuffer::Complete()
{
    std::vector<MTLCommandBufferHandler> handlers;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Taken out under the lock but run without it, because a handler may call status or
        // addCompletedHandler, which lock the same mutex.
        handlers.swap(m_Handlers);
    }
    for (MTLCommandBufferHandler& handler : handlers)
        handler(this);
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Set after the handlers, so waitUntilCompleted returns only once they have run. A handler
        // must not wait on its own buffer: it would block the thread that has to set this.
        m_Status = MTLCommandBufferStatusCompleted;
    }
    m_Completed.notify_all();
}

void MTLCommandBuffer::waitUntilCompleted()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    // Returns at once for a buffer that was not committed, as no completion is due that could wake
    // the wait.
    if (m_Status == MTLCommandBufferStatusNotEnqueued)
        return;
    m_Completed.wait(lock, [this] { return m_Status == MTLCommandBufferStatusCompleted; });
}

MTLCommandBufferStatus MTLCommandBuffer::status() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Status;
}

void MTLDrawable::Present(MTLDevice*)
{
    // The base class only counts; a drawable that shows something has to override this.
    ++m_Presented;
}
