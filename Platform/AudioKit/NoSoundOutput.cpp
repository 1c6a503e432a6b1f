// Real-time mixing with nowhere to play: a thread mixes one block every block's duration.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "Platform/AudioKit/Output.h"
#include "Platform/AudioKit/System.h"
#include "Runtime/Core/Threads/Thread.h"

namespace AudioKit
{
namespace
{
class NoSoundOutput : public Output
{
public:
    ~NoSoundOutput() override { Stop(); }

    Result Start(System& system, int) override
    {
        m_System = &system;
        // Everything the thread uses is set before it runs. The block holds frames times channels:
        // 1024 frames of stereo take 2048 floats.
        m_Block.assign(static_cast<size_t>(system.BlockLength()) * system.OutputChannels(), 0.0f);
        m_Quit = false;
        m_Stopping.store(false);
        m_Thread.SetName("AudioKitMixer");
        m_Thread.Run(&NoSoundOutput::Entry, this);
        return OK;
    }

    void Stop() override
    {
        {
            // Set under the mutex so that the thread cannot test m_Quit, miss the change and then
            // sleep through the notification.
            std::lock_guard<std::mutex> guard(m_Mutex);
            m_Quit = true;
        }
        // Reaches a mix already under way, which runs without the mutex and so cannot look at
        // m_Quit.
        m_Stopping.store(true);
        m_Wake.notify_all();
        m_Thread.WaitForExit(false);
    }

private:
    static void* Entry(void* self)
    {
        static_cast<NoSoundOutput*>(self)->Run();
        return nullptr;
    }

    void Run()
    {
        using Clock = std::chrono::steady_clock;
        auto blockDuration = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(static_cast<double>(m_System->BlockLength()) / m_System->OutputRate()));
        auto next = Clock::now();
        std::unique_lock<std::mutex> lock(m_Mutex);
        while (!m_Quit)
        {
            // The mix runs unlocked, so Stop can set its flags without waiting for the block to
            // finish.
            lock.unlock();
            m_System->MixBlock(m_Block.data(), &m_Stopping);
            lock.lock();
            // The deadline advances from the previous one, not from now, so mixing time does not
            // add up as drift. With blocks of 20 ms, a mix of 5 ms leaves a wait of 15; after a
            // late block the wait returns at once until the thread has caught up.
            next += blockDuration;
            m_Wake.wait_until(lock, next, [this] { return m_Quit; });
        }
    }

    System* m_System = nullptr;
    Thread m_Thread;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_Quit = false;
    std::atomic<bool> m_Stopping { false };
    MixBuffer m_Block;
};
}

std::unique_ptr<Output> MakeNoSoundOutput()
{
    return std::make_unique<NoSoundOutput>();
}
}
