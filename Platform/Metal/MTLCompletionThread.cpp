/*
 * Finishes command buffers in the background, one at a time and in the order they were queued.
 * Enqueue stores a buffer with its fence and starts the thread on first use; Run waits for the
 * fence, completes the buffer and drops its reference. The destructor lets the queue drain, joins
 * the thread and only then destroys the context.
 */
#include "Platform/Metal/MTLCompletionThread.h"

#include <GLES3/gl32.h>

#include "Platform/GLES/GlesContext.h"
#include "Platform/Metal/MTLCommandBuffer.h"

namespace
{
constexpr GLuint64 kMetalFenceWaitNanoseconds = 100000000;
}

MTLCompletionThread::~MTLCompletionThread()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Quit = true;
    }
    m_Wake.notify_all();
    if (m_Thread.joinable())
        m_Thread.join();
    if (m_Context != 0)
        DestroyGlesContext(m_Context);
}

void MTLCompletionThread::Start()
{
    // Runs with m_Mutex held by Enqueue. The context is created before the thread because Run
    // reads m_Context as soon as it starts.
    m_Context = CreateGlesContext(kGlesRenderingApiES32);
    m_Started = true;
    m_Thread = std::thread([this] { Run(); });
}

void MTLCompletionThread::Enqueue(MTLCommandBuffer* buffer, void* fence)
{
    buffer->retain();
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_Started)
            Start();
        m_Entries.push_back(Entry{buffer, fence});
    }
    m_Wake.notify_all();
}

void MTLCompletionThread::Run()
{
    MakeGlesContextCurrent(m_Context);
    for (;;)
    {
        Entry entry{};
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            m_Wake.wait(lock, [this] { return m_Quit || !m_Entries.empty(); });
            // Quitting alone does not end the loop: entries still queued are completed first.
            if (m_Entries.empty())
                break;
            entry = m_Entries.front();
            m_Entries.pop_front();
        }
        GLsync fence = static_cast<GLsync>(entry.fence);
        if (fence != nullptr)
        {
            // Each wait lasts up to 100 ms and is repeated on a timeout; any other result, a
            // failed wait included, ends the loop.
            while (glClientWaitSync(fence, 0, kMetalFenceWaitNanoseconds) == GL_TIMEOUT_EXPIRED)
            {
            }
            glDeleteSync(fence);
        }
        entry.buffer->Complete();
        // May drop the last reference, in which case the buffer is destroyed on this thread.
        entry.buffer->release();
    }
    MakeGlesContextCurrent(0);
}
