/*
 * Decodes on its own thread into a bounded queue that another thread empties. Decoding happens
 * outside m_Mutex, so a taker is never held up by slow input. The single condition variable serves
 * both directions: room in the queue for Deliver, and a frame or the end for WaitForFrame.
 */
#include "Platform/Media/BackgroundFrameReader.h"

BackgroundFrameReader::BackgroundFrameReader(std::shared_ptr<AVURLAsset> asset, uint32_t pixelFormat, size_t framesAhead)
    : m_FramesAhead(framesAhead)
{
    m_Thread = std::thread([this, asset = std::move(asset), pixelFormat]() mutable { Read(std::move(asset), pixelFormat); });
}

BackgroundFrameReader::~BackgroundFrameReader()
{
    {
        std::lock_guard lock(m_Mutex);
        // Set under the lock so that Deliver cannot miss the wake-up between testing its condition
        // and going to sleep. The flag is atomic as well because the callback given to the asset
        // reader polls it without the lock.
        m_Stopping = true;
    }
    m_Changed.notify_all();
    m_Thread.join();
}

void BackgroundFrameReader::Read(std::shared_ptr<AVURLAsset> asset, uint32_t pixelFormat)
{
    std::string error;
    std::unique_ptr<AVAssetReader> reader = AVAssetReader::Make(asset, &error, [this] { return m_Stopping.load(); });
    if (reader->CanAddVideoOutput(pixelFormat))
    {
        reader->AddVideoOutput(pixelFormat);
        if (reader->StartReading())
            while (Deliver(reader->CopyNextSampleBuffer()))
                continue;
    }
    std::lock_guard lock(m_Mutex);
    m_ReadingStopped = true;
    m_Changed.notify_all();
}

// Queues the frame once there is room; false when there was no frame or the reader is stopping.
bool BackgroundFrameReader::Deliver(CMSampleBufferRef frame)
{
    if (frame == nullptr)
        return false;
    std::unique_lock lock(m_Mutex);
    // With the default of 4, a fifth frame waits here until one is taken.
    m_Changed.wait(lock, [this] { return m_Stopping || m_Frames.size() < m_FramesAhead; });
    if (m_Stopping)
        return false;
    m_Frames.push_back(std::move(frame));
    m_Changed.notify_all();
    return true;
}

CMSampleBufferRef BackgroundFrameReader::TakeNextSampleBuffer()
{
    std::lock_guard lock(m_Mutex);
    if (m_Frames.empty())
        return nullptr;
    CMSampleBufferRef frame = std::move(m_Frames.front());
    m_Frames.pop_front();
    m_Changed.notify_all();
    return frame;
}

bool BackgroundFrameReader::HasEnded()
{
    std::lock_guard lock(m_Mutex);
    // Both tests are needed, as decoded frames can still be queued after the thread has finished.
    return m_ReadingStopped && m_Frames.empty();
}

bool BackgroundFrameReader::WaitForFrame(std::chrono::milliseconds bound)
{
    std::unique_lock lock(m_Mutex);
    return m_Changed.wait_for(lock, bound, [this] { return !m_Frames.empty() || m_ReadingStopped; });
}
