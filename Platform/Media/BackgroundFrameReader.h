#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "Platform/Media/AVAssetReader.h"

// Reads an asset's frames in presentation order on a thread of its own, a few frames ahead of the
// thread that takes them, so that a slow input (a movie coming over the network) never holds up
// the taker: the run loop, and the touch that cancels a movie, keep going while it waits.
class BackgroundFrameReader
{
public:
    BackgroundFrameReader(std::shared_ptr<AVURLAsset> asset, uint32_t pixelFormat, size_t framesAhead = 4);
    // Gives up a wait on the input in progress and joins the thread.
    ~BackgroundFrameReader();
    BackgroundFrameReader(const BackgroundFrameReader&) = delete;
    BackgroundFrameReader& operator=(const BackgroundFrameReader&) = delete;

    // The next decoded frame, or null when none is ready yet or none is left (then HasEnded).
    CMSampleBufferRef TakeNextSampleBuffer();
    // Every frame was taken and reading stopped (the end, or an error of the input).
    bool HasEnded();
    // Waits until a frame can be taken or reading stopped; false when `bound` passed first.
    bool WaitForFrame(std::chrono::milliseconds bound);

private:
    void Read(std::shared_ptr<AVURLAsset> asset, uint32_t pixelFormat);
    bool Deliver(CMSampleBufferRef frame);

    const size_t m_FramesAhead;
    std::atomic<bool> m_Stopping = false;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::deque<CMSampleBufferRef> m_Frames;
    bool m_ReadingStopped = false;
    std::thread m_Thread;
};
