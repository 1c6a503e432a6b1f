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

    // Starts the thread. Holding results (offline), an open is still decoded here, but the sound
    // reports it only when the caller's update hands it over: one a call, in the order queued,
    // so the same frames see the same sounds ready every run.
    void Start(bool holdResults);
    void AddSource(DecoderFrameSource* source);
    // Returns once the thread no longer touches the source.
    void RemoveSource(DecoderFrameSource* source);
    // Tops the streams up now rather than at the next interval (a mix read from them).
    void WakeToRefill();
    // Opens the sound later on this thread (then reports through the creation info's non-blocking
    // callback). Bytes and names are copied now; a name that is the caller's own object (user file
    // callbacks given) is passed on as it is.
    void QueueOpen(Sound* sound, const char* nameOrData, const CreateSoundExInfo* info);
    // Runs the queued jobs on the calling thread (once the thread is gone).
    void RunJobsHere();
    // Hands the first queued open's result to its sound (holding results): opened on the thread
    // already, it only waits when the thread is still at it, and runs it here when it has not begun;
    // false when none is queued.
    bool HandOverOneResult();
    // Waits until no queued or running job is left (holding results, hands every one over).
    void WaitForJobs();
    // Drops the sound's queued open, or waits for it when it is running: a sound released while
    // loading is not decoded only to be thrown away.
    void ForgetOpen(Sound* sound);

private:
    static void* Entry(void* self);
    void Run();
    void RefillSources();
    enum class JobState
    {
        Queued,
        Running,
        Opened
    };
    struct OpenRequest : KitObject
    {
        Sound* sound;
        KitString bytes;
        const char* callerName;
        CreateSoundExInfo info;
        JobState state = JobState::Queued;
        Result result = OK;
    };
    using Jobs = KitVector<OpenRequest*>;
    bool RunFirstQueuedJob(std::unique_lock<std::mutex>& lock);
    void OpenUnlocked(std::unique_lock<std::mutex>& lock, OpenRequest& request, bool report);
    void Retire(Jobs::iterator job);
    Jobs::iterator FindJob(Sound* sound);
    static void Open(OpenRequest& request);
    static void Report(OpenRequest& request);

    Thread m_Thread;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_JobsDone;
    // In the order queued; a job leaves once its sound has its result.
    Jobs m_Jobs;
    std::mutex m_SourcesMutex;
    std::condition_variable m_SourceRefilled;
    KitVector<DecoderFrameSource*> m_Sources;
    DecoderFrameSource* m_Refilling = nullptr; // the source the thread decodes now
    bool m_Quit = false;
    bool m_RefillWanted = false;
    bool m_Threaded = false;
    bool m_HoldResults = false;
};
}
