/*
 * Runs sound opens on a background thread and, between them, decodes ahead for the registered
 * stream sources. An open is a heap-allocated request that goes from Queued through Running to
 * Opened, is reported to its sound and then retired, by the thread itself or, when results are
 * held, by the caller. m_Mutex guards the jobs and wake flags, m_SourcesMutex the source list and
 * the source being refilled; neither is held while a sound is decoded.
 */
#include "Platform/AudioKit/StreamThread.h"

#include <algorithm>
#include <chrono>

#include "Platform/AudioKit/FrameSource.h"
#include "Platform/AudioKit/Sound.h"

namespace AudioKit
{
namespace
{
// How often a stream is topped up when nothing wakes the thread earlier.
constexpr auto kRefillInterval = std::chrono::milliseconds(5);
}

StreamThread::StreamThread() = default;

StreamThread::~StreamThread()
{
    {
        // Set under the lock, so Run cannot test the flag, miss the notify and then go to sleep.
        std::lock_guard<std::mutex> guard(m_Mutex);
        m_Quit = true;
    }
    m_Wake.notify_all();
    m_Thread.WaitForExit(false);
    // With the thread gone, held results and opens it never began are finished and reported here.
    RunJobsHere();
}

void StreamThread::Start(bool holdResults)
{
    // Both flags are written before the thread starts, as it reads m_HoldResults from its first
    // job on.
    m_Threaded = true;
    m_HoldResults = holdResults;
    m_Thread.SetName("AudioKitStream");
    m_Thread.Run(&StreamThread::Entry, this);
}

void StreamThread::AddSource(DecoderFrameSource* source)
{
    {
        std::lock_guard<std::mutex> guard(m_SourcesMutex);
        m_Sources.push_back(source);
    }
    m_Wake.notify_all();
}

void StreamThread::RemoveSource(DecoderFrameSource* source)
{
    std::unique_lock<std::mutex> lock(m_SourcesMutex);
    // Erased before the wait, so RefillSources cannot pick the source again once its current
    // decode ends.
    m_Sources.erase(std::remove(m_Sources.begin(), m_Sources.end(), source), m_Sources.end());
    m_SourceRefilled.wait(lock, [this, source] { return m_Refilling != source; });
}

// One source at a time, outside the list's lock: adding or removing a stream waits for no other
// stream's decoding.
void StreamThread::RefillSources()
{
    std::unique_lock<std::mutex> lock(m_SourcesMutex);
    // Indexed because the list can change while unlocked. With sources A, B and C, removing A
    // during B's decode moves C to index 1, so C waits for the next pass.
    for (size_t next = 0; next < m_Sources.size(); ++next)
    {
        DecoderFrameSource* source = m_Sources[next];
        m_Refilling = source;
        lock.unlock();
        source->DecodeAhead();
        lock.lock();
        m_Refilling = nullptr;
        m_SourceRefilled.notify_all();
    }
}

void StreamThread::WakeToRefill()
{
    {
        std::lock_guard<std::mutex> guard(m_Mutex);
        // The wait in Run tests this flag, so a notify without it would not start a pass.
        m_RefillWanted = true;
    }
    m_Wake.notify_all();
}

void StreamThread::QueueOpen(Sound* sound, const char* nameOrData, const CreateSoundExInfo* info)
{
    OpenRequest* request = new OpenRequest();
    request->sound = sound;
    request->callerName = nullptr;
    request->info = {};
    request->info.cbSize = sizeof(request->info);
    if (info != nullptr)
        request->info = *info;
    Mode mode = MODE_DEFAULT;
    sound->getMode(&mode);
    // Memory is copied by length, as it may contain zero bytes; a plain name is copied up to its
    // terminator.
    if ((mode & MODE_OPENMEMORY) != 0)
        request->bytes.assign(nameOrData, request->info.length);
    else if (request->info.userOpen != nullptr)
        request->callerName = nameOrData;
    else if (nameOrData != nullptr)
        request->bytes.assign(nameOrData);
    {
        std::lock_guard<std::mutex> guard(m_Mutex);
        m_Jobs.push_back(request);
    }
    m_Wake.notify_all();
}

void StreamThread::Open(OpenRequest& request)
{
    const char* source = request.callerName != nullptr ? request.callerName : request.bytes.data();
    request.result = request.sound->Open(source, &request.info);
}

void StreamThread::Report(OpenRequest& request)
{
    // The state is set first, so the callback already sees the sound as ready or failed.
    request.sound->SetOpenResult(request.result);
    if (request.info.nonBlockCallback != nullptr)
        request.info.nonBlockCallback(request.sound, request.result);
}

StreamThread::Jobs::iterator StreamThread::FindJob(Sound* sound)
{
    return std::find_if(m_Jobs.begin(), m_Jobs.end(), [sound](const OpenRequest* request) { return request->sound == sound; });
}

void StreamThread::Retire(Jobs::iterator job)
{
    // Needs m_Mutex held. The request is freed here, so no reference to it may be used afterwards.
    delete *job;
    m_Jobs.erase(job);
    m_JobsDone.notify_all();
}

// Not holding results, the sound is told while the job still runs, so a release that waits for the
// job never frees a sound in the middle of being told.
void StreamThread::OpenUnlocked(std::unique_lock<std::mutex>& lock, OpenRequest& request, bool report)
{
    // Marked before unlocking, so no other thread starts the same job and ForgetOpen knows to wait
    // for it.
    request.state = JobState::Running;
    lock.unlock();
    Open(request);
    if (report)
        Report(request);
    lock.lock();
    request.state = JobState::Opened;
    m_JobsDone.notify_all();
}

bool StreamThread::RunFirstQueuedJob(std::unique_lock<std::mutex>& lock)
{
    const auto queued = std::find_if(m_Jobs.begin(), m_Jobs.end(), [](const OpenRequest* request) { return request->state == JobState::Queued; });
    if (queued == m_Jobs.end())
        return false;
    OpenRequest& request = **queued;
    OpenUnlocked(lock, request, !m_HoldResults);
    // Looked up again, because jobs may have been added or dropped while the lock was released.
    if (!m_HoldResults)
        Retire(FindJob(request.sound));
    return true;
}

void StreamThread::RunJobsHere()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    while (!m_Jobs.empty())
    {
        OpenRequest& request = *m_Jobs.front();
        if (request.state == JobState::Queued)
            OpenUnlocked(lock, request, false);
        Report(request);
        Retire(m_Jobs.begin());
    }
}

bool StreamThread::HandOverOneResult()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    if (m_Jobs.empty())
        return false;
    OpenRequest& request = *m_Jobs.front();
    if (request.state == JobState::Queued)
        OpenUnlocked(lock, request, false);
    m_JobsDone.wait(lock, [&request] { return request.state == JobState::Opened; });
    // Unlocked, so the sound's callback can queue another open.
    lock.unlock();
    Report(request);
    lock.lock();
    Retire(FindJob(request.sound));
    return true;
}

void StreamThread::ForgetOpen(Sound* sound)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    // The job is searched for on each wake, since other jobs leaving the vector make an iterator
    // stale.
    m_JobsDone.wait(lock, [this, sound] {
        const auto job = FindJob(sound);
        return job == m_Jobs.end() || (*job)->state != JobState::Running;
    });
    const auto job = FindJob(sound);
    // Opened or not, a held result is never told: the sound is going.
    if (job != m_Jobs.end() && (m_HoldResults || (*job)->state == JobState::Queued))
        Retire(job);
}

void StreamThread::WaitForJobs()
{
    if (!m_Threaded)
    {
        RunJobsHere();
        return;
    }
    if (m_HoldResults)
    {
        while (HandOverOneResult())
        {
        }
        return;
    }
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_JobsDone.wait(lock, [this] { return m_Jobs.empty(); });
}

void* StreamThread::Entry(void* self)
{
    static_cast<StreamThread*>(self)->Run();
    return nullptr;
}

void StreamThread::Run()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    while (!m_Quit)
    {
        while (RunFirstQueuedJob(lock))
        {
        }
        // Cleared before the pass, not after it, so a wake that arrives during decoding causes
        // another pass.
        m_RefillWanted = false;
        lock.unlock();
        RefillSources();
        lock.lock();
        // Only Queued jobs count: held results that are already Opened would otherwise keep the
        // thread from sleeping.
        m_Wake.wait_for(lock, kRefillInterval, [this] { return m_Quit || m_RefillWanted || std::any_of(m_Jobs.begin(), m_Jobs.end(), [](const OpenRequest* request) { return request->state == JobState::Queued; }); });
    }
}
}
