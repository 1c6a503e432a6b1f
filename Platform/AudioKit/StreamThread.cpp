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
        std::lock_guard<std::mutex> guard(m_Mutex);
        m_Quit = true;
    }
    m_Wake.notify_all();
    m_Thread.WaitForExit(false);
    RunJobsHere();
}

void StreamThread::Start()
{
    m_Threaded = true;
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
    std::lock_guard<std::mutex> guard(m_SourcesMutex);
    m_Sources.erase(std::remove(m_Sources.begin(), m_Sources.end(), source), m_Sources.end());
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
    Result result = request.sound->Open(source, &request.info);
    request.sound->SetOpenResult(result);
    if (request.info.nonBlockCallback != nullptr)
        request.info.nonBlockCallback(request.sound, result);
}

bool StreamThread::RunOneJob(std::unique_lock<std::mutex>& lock)
{
    if (m_Jobs.empty())
        return false;
    OpenRequest* request = m_Jobs.front();
    m_Jobs.erase(m_Jobs.begin());
    ++m_RunningJobs;
    lock.unlock();
    Open(*request);
    delete request;
    lock.lock();
    --m_RunningJobs;
    m_JobsDone.notify_all();
    return true;
}

void StreamThread::RunJobsHere()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    while (RunOneJob(lock))
    {
    }
}

void StreamThread::RunOneJobHere()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    RunOneJob(lock);
}

void StreamThread::ForgetOpen(Sound* sound)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    const auto queued = std::find_if(m_Jobs.begin(), m_Jobs.end(), [sound](const OpenRequest* request) { return request->sound == sound; });
    if (queued != m_Jobs.end())
    {
        delete *queued;
        m_Jobs.erase(queued);
        return;
    }
    if (m_Threaded)
        m_JobsDone.wait(lock, [this] { return m_RunningJobs == 0; });
}

void StreamThread::WaitForJobs()
{
    if (!m_Threaded)
    {
        RunJobsHere();
        return;
    }
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_JobsDone.wait(lock, [this] { return m_Jobs.empty() && m_RunningJobs == 0; });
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
        while (RunOneJob(lock))
        {
        }
        lock.unlock();
        {
            std::lock_guard<std::mutex> guard(m_SourcesMutex);
            for (DecoderFrameSource* source : m_Sources)
                source->DecodeAhead();
        }
        lock.lock();
        m_Wake.wait_for(lock, kRefillInterval, [this] { return m_Quit || !m_Jobs.empty(); });
    }
}
}
