#pragma once
// The stream thread ("AudioKitStream"): runs non-blocking opens and keeps every playing stream
// decoded ahead of its voice.
#include <condition_variable>
#include <mutex>

#include "Platform/AudioKit/AudioKitMemory.h"
#include "Runtime/Core/Threads/Thread.h"

namespace AudioKit
{
class DecoderFrameSource;
class Sound;

class StreamThread : public KitObject
{
public:
    StreamThread();
    ~StreamThread();

    // Starts the thread (not in offline mode, where the caller runs the jobs in update).
    void Start();
    void AddSource(DecoderFrameSource* source);
    // Returns once the thread no longer touches the source.
    void RemoveSource(DecoderFrameSource* source);
    // Opens the sound later on this thread (then reports through the creation info's non-blocking
    // callback). Bytes and names are copied now; a name that is the caller's own object (user file
    // callbacks given) is passed on as it is.
    void QueueOpen(Sound* sound, const char* nameOrData, const CreateSoundExInfo* info);
    // Runs the queued jobs on the calling thread (offline mode, where no thread runs).
    void RunJobsHere();
    // Runs the first queued job on the calling thread: offline, each update completes one open, so
    // many sounds opened at once spread over that many frames, the same frames every run.
    void RunOneJobHere();
    // Waits until no queued or running job is left.
    void WaitForJobs();
    // Drops the sound's queued open, or waits for it when it is running: a sound released while
    // loading is not decoded only to be thrown away.
    void ForgetOpen(Sound* sound);

private:
    static void* Entry(void* self);
    void Run();
    struct OpenRequest : KitObject
    {
        Sound* sound;
        KitString bytes;
        const char* callerName;
        CreateSoundExInfo info;
    };
    bool RunOneJob(std::unique_lock<std::mutex>& lock);
    static void Open(OpenRequest& request);

    Thread m_Thread;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_JobsDone;
    KitVector<OpenRequest*> m_Jobs;
    int m_RunningJobs = 0;
    std::mutex m_SourcesMutex;
    KitVector<DecoderFrameSource*> m_Sources;
    bool m_Quit = false;
    bool m_Threaded = false;
};
}
