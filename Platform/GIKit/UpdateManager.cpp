/*
 * Carries work from the host's thread to a single CpuWorker and hands solved output back. The
 * Enqueue methods wrap their arguments in heap-allocated commands, which the worker thread runs in
 * queue order, or which the caller runs at once when there is no thread. Results return through
 * StoreSolution into locked buffers, and Update copies them to the host's textures and probe
 * arrays before it asks for another frame. The maps of added systems and probe sets are the
 * caller's side of this and have no lock, so calls that use them must not overlap.
 */
#include "Platform/GIKit/UpdateManager.h"

#include <algorithm>
#include <cstring>

namespace GIKit
{
namespace
{
// Runs one worker frame, then gives its in-flight slot back.
class FrameCommand : public Command
{
public:
    explicit FrameCommand(std::atomic<int>& framesInFlight) : m_FramesInFlight(framesInFlight) {}
    void Execute(CpuWorker& worker) override
    {
        worker.SolveFrame();
        // Given back only after the solve, so a frame still running counts as in flight just like
        // a queued one.
        m_FramesInFlight.fetch_sub(1);
    }

private:
    // The manager's own counter; it outlives the command because the manager joins the worker and
    // empties the queue before its members go.
    std::atomic<int>& m_FramesInFlight;
};

// Only its place in the queue matters: FlushCommands waits until the executed count has reached
// it.
class FlushCommand : public Command
{
public:
    void Execute(CpuWorker&) override {}
};

// WorkerLoop recognises this command by its type and leaves the loop after running it.
class CpuWorkerQuitCommand : public Command
{
public:
    void Execute(CpuWorker&) override {}
};

// The command stores a copy of the parameter, so the caller's value may go out of scope at once.
// For a pointer only the pointer is copied, and its object must live until the command has run.
template<class Parameter>
Command* MakeWorkerCommand(void (CpuWorker::*function)(const Parameter&), const Parameter& parameter)
{
    return new WorkerFunctionParameterCommand<Parameter>(function, parameter);
}

// Averages red, green and blue over float4 texels; the fourth float is ignored and alpha stays 1.
// At resolution 2, red values 1, 0, 0, 1 sum to 2 and give 0.5.
Colour4 FaceAverage(const float* texels, int32_t resolution)
{
    Colour4 sum { 0, 0, 0, 1 };
    const int32_t count = resolution * resolution;
    for (int32_t i = 0; i < count; ++i)
    {
        sum.r += texels[i * 4 + 0];
        sum.g += texels[i * 4 + 1];
        sum.b += texels[i * 4 + 2];
    }
    // A resolution of zero yields black instead of a division by zero.
    if (count > 0)
    {
        sum.r /= count;
        sum.g /= count;
        sum.b /= count;
    }
    return sum;
}
}

void UpdateLightCommandGeneric::Execute(CpuWorker& worker)
{
    worker.UpdateLight(m_Light);
}

// ---- Solution spaces ----

CpuSystemSolutionSpace::CpuSystemSolutionSpace(const RadSystemCore* core, IGpuTexture* irradiance, IGpuTexture* direction, int32_t format)
    : m_Core(core), m_Outputs { irradiance, direction }, m_Format(format),
      m_Width(static_cast<int32_t>(core->GetOutputWidth())), m_Height(static_cast<int32_t>(core->GetOutputHeight()))
{
}

CpuSystemSolutionSpace::~CpuSystemSolutionSpace()
{
    for (IGpuTexture* output : m_Outputs)
    {
        if (output != nullptr)
            output->Release();
    }
}

// Pairs with the KitNew in AllocateSystemSolutionSpace; the object is gone on return.
void CpuSystemSolutionSpace::Release()
{
    KitDelete(this);
}

bool CpuSystemSolutionSpace::HasPendingOutput()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Pending[0] || m_Pending[1];
}

void CpuSystemSolutionSpace::Publish()
{
    // Held for the whole copy, so the worker cannot replace m_Solved halfway through a texture.
    std::lock_guard<std::mutex> lock(m_Lock);
    // Solved rows are packed at four bytes a texel, while texture rows lie GetRowBytes apart. At
    // width 10 and 64 bytes a row, row 2 is read from byte 80 and written at byte 128.
    const size_t rowLength = static_cast<size_t>(m_Width) * 4;
    for (int i = 0; i < kOutputCount; ++i)
    {
        if (!m_Pending[i] || m_Outputs[i] == nullptr)
            continue;
        m_Pending[i] = false;
        IGpuTextureUpdater* updater = m_Outputs[i]->GetUpdater();
        uint8_t* target = updater != nullptr ? static_cast<uint8_t*>(updater->GetTexelPointer()) : nullptr;
        if (target == nullptr)
            continue;
        updater->OnBeginUpdate();
        for (int32_t y = 0; y < m_Height; ++y)
            std::memcpy(target + static_cast<size_t>(y) * updater->GetRowBytes(), m_Solved[i].data() + y * rowLength, rowLength);
        updater->OnRowsUpdated();
        updater->OnEndUpdate();
    }
}

// Both outputs are replaced under one lock, so Publish sees a matching pair. A solution not yet
// published is overwritten, and only the latest reaches the textures. Each vector must hold at
// least width * height * 4 bytes, since Publish reads that many.
void CpuSystemSolutionSpace::StoreSolution(const std::vector<uint8_t>& irradiance, const std::vector<uint8_t>& direction)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Solved[0] = irradiance;
    m_Solved[1] = direction;
    m_Pending[0] = m_Pending[1] = true;
}

// ---- Systems and probe sets ----

void BaseSystem::Release()
{
    KitDelete(this);
}

void BaseSystem::SetEnvironmentId(const GeoGuid& environment)
{
    // Setting the same environment again leaves the changed mark alone and so does not ask for a
    // new solve.
    if (environment == m_Environment)
        return;
    m_Environment = environment;
    MarkInputChanged();
}

// Colours are copied, but the workspace and the visibility data are kept as pointers and must
// outlive the system.
CpuSystem::CpuSystem(const InputWorkspace* workspace, const void* visibility)
    : BaseSystem(workspace->GetGuid()), m_Workspace(workspace), m_ClusterCount(GIKit::GetClusterCount(*workspace))
{
    m_Albedo.assign(m_ClusterCount, Colour4 { 0, 0, 0, 1 });
    m_Emission.assign(m_ClusterCount, Colour4 { 0, 0, 0, 1 });
    // Clusters beyond the end of a colour block keep the black set above.
    for (uint32_t i = 0; i < m_ClusterCount; ++i)
    {
        if (i < workspace->m_Blocks[3].CountOf<Colour4>())
            m_Albedo[i] = workspace->m_Blocks[3].As<Colour4>()[i];
        if (i < workspace->m_Blocks[1].CountOf<Colour4>())
            m_Emission[i] = workspace->m_Blocks[1].As<Colour4>()[i];
    }
    // Visibility data: u32 cluster count, then six floats a cluster.
    if (visibility != nullptr)
    {
        uint32_t count = 0;
        std::memcpy(&count, visibility, sizeof(count));
        // The floats start at byte 16, not directly after the count: at 24 bytes a cluster,
        // cluster 2 begins at 16 + 2 * 24 = 64. When the counts differ the pointer stays null, and
        // the system counts as having no visibility data.
        if (count == m_ClusterCount)
            m_SkyVisibility = reinterpret_cast<const float*>(static_cast<const uint8_t*>(visibility) + 16);
    }
}

CpuSystem::~CpuSystem()
{
    // A space still attached belongs to the system and goes with it; one that was detached earlier
    // is left alone.
    if (CpuSystemSolutionSpace* space = m_SolutionSpace.exchange(nullptr))
        space->Release();
}

void CpuSystem::OnAfterOutput()
{
    PublishPendingOutput();
}

// The check and Publish lock separately. A solution stored in between is simply published in place
// of the one that was seen.
bool CpuSystem::PublishPendingOutput()
{
    CpuSystemSolutionSpace* space = GetSolutionSpace();
    if (space == nullptr || !space->HasPendingOutput())
        return false;
    space->Publish();
    return true;
}

void CpuSystem::SetAlbedoData(const SystemAlbedoData& data)
{
    auto copy = [](std::vector<Colour4>& target, const ClusterColourBuffer* buffer) {
        if (buffer == nullptr)
            return;
        // Copies the shorter of the two lengths: with 100 clusters and a buffer of 60, clusters 60
        // to 99 keep their colours. A null buffer leaves its whole property as it was.
        const uint32_t count = std::min<uint32_t>(buffer->m_ClusterCount, static_cast<uint32_t>(target.size()));
        std::copy(buffer->Values(), buffer->Values() + count, target.begin());
    };
    copy(m_Albedo, data.m_AlbedoBuffer);
    copy(m_Emission, data.m_EmissiveBuffer);
    MarkInputChanged();
}

BaseProbeSet::BaseProbeSet(const RadProbeSetCore* core, const void* positions, uint32_t positionCount, float* output)
    : BaseSystem(core->GetGuid()), m_Core(core), m_Positions(positions), m_ProbeCount(positionCount), m_Output(output)
{
}

void BaseProbeSet::StoreSolution(const std::vector<float>& coefficients)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Solved = coefficients;
    m_Pending = true;
}

void BaseProbeSet::WriteOutput()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (!m_Pending || m_Output == nullptr)
        return;
    // The length comes from the stored vector, not from m_ProbeCount, so the solver must store no
    // more than the output holds: 54 floats for two probes.
    std::copy(m_Solved.begin(), m_Solved.end(), m_Output);
    m_Pending = false;
}

// ---- The update manager ----

MultithreadCpuUpdateManager::MultithreadCpuUpdateManager(const UpdateManagerProperties& properties)
    : m_Properties(properties), m_Worker(properties)
{
    // Without a thread m_Thread stays unjoinable, which is how Enqueue, FlushCommands and
    // StopWorkerThread tell the two modes apart. In a constructor the virtual call resolves to
    // this class's version, so an override has no say here.
    if (!IsThreaded())
        return;
    // Started here rather than on the worker: the group's start prints its lines, and they belong
    // inside the manager's creation, not in whatever the console prints after it returns.
    if (m_Properties.m_ThreadGroup != nullptr)
        m_Properties.m_ThreadGroup->Start();
    m_Thread = std::thread([this] { WorkerLoop(); });
}

void MultithreadCpuUpdateManager::Release()
{
    KitDelete(this);
}

MultithreadCpuUpdateManager::~MultithreadCpuUpdateManager()
{
    // Must come first: the worker thread uses m_Worker and the thread group until it is joined.
    StopWorkerThread();
    m_Worker.ReleaseAll();
    if (m_Properties.m_ThreadGroup != nullptr)
        m_Properties.m_ThreadGroup->Release();
}

// The point where a derived manager can supply its own system type; AllocateSystem calls it after
// ruling out a null or empty workspace.
CpuSystem* MultithreadCpuUpdateManager::CreateCpuSystem(const InputWorkspace* workspace, const void* visibility)
{
    return KitNew<CpuSystem>("CpuSystem", workspace, visibility);
}

void MultithreadCpuUpdateManager::WorkerLoop()
{
    for (;;)
    {
        QueuedCommand queued {};
        {
            std::unique_lock<std::mutex> lock(m_QueueLock);
            m_QueueSignal.wait(lock, [this] { return !m_Queue.empty(); });
            // Taken out under the lock but run outside it, so callers can go on queueing during a
            // long solve.
            queued = m_Queue.front();
            m_Queue.pop_front();
        }
        // Asked before RunCommand, which deletes the command.
        const bool quit = dynamic_cast<CpuWorkerQuitCommand*>(queued.command) != nullptr;
        RunCommand(queued);
        {
            std::lock_guard<std::mutex> lock(m_QueueLock);
            // Counted after the command has run, and under the lock, so FlushCommands cannot miss
            // the wake-up between its test and its sleep.
            ++m_Executed;
        }
        m_DoneSignal.notify_all();
        if (quit)
            break;
    }
    if (m_Properties.m_ThreadGroup != nullptr)
        m_Properties.m_ThreadGroup->Stop();
}

// Ends the command's life: it is run, deleted and only then recorded.
void MultithreadCpuUpdateManager::RunCommand(const QueuedCommand& queued)
{
    queued.command->Execute(m_Worker);
    delete queued.command;
    std::lock_guard<std::mutex> lock(m_QueueLock);
    if (m_Recorder != nullptr)
        m_Recorder->push_back(ExecutedCommand { queued.kind, queued.guid });
}

// The vector remains the caller's and must live until recording is turned off with null. The
// worker appends to it, so call FlushCommands before reading it.
void MultithreadCpuUpdateManager::SetCommandRecorder(std::vector<ExecutedCommand>* recorder)
{
    std::lock_guard<std::mutex> lock(m_QueueLock);
    m_Recorder = recorder;
}

// Takes ownership of the command. The kind is kept as a bare pointer, in recorded entries too, so
// pass a string literal.
void MultithreadCpuUpdateManager::Enqueue(Command* command, const char* kind, const GeoGuid& guid)
{
    // Also the path taken after StopWorkerThread: the command has finished by the time this
    // returns.
    if (!m_Thread.joinable())
    {
        RunCommand(QueuedCommand { command, kind, guid });
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_QueueLock);
        m_Queue.push_back(QueuedCommand { command, kind, guid });
        ++m_Enqueued;
    }
    m_QueueSignal.notify_one();
}

void MultithreadCpuUpdateManager::FlushCommands()
{
    if (!m_Thread.joinable())
        return;
    Enqueue(new FlushCommand(), "Flush");
    std::unique_lock<std::mutex> lock(m_QueueLock);
    // Includes the flush itself: with five commands queued before it, the target is 6, and the
    // wait ends once six have run.
    const uint64_t target = m_Enqueued;
    m_DoneSignal.wait(lock, [this, target] { return m_Executed >= target; });
}

// Can be called again, as the destructor does after a host's own call: the thread is then no
// longer joinable and the containers are empty.
void MultithreadCpuUpdateManager::StopWorkerThread()
{
    if (m_Thread.joinable())
    {
        // Goes to the back of the queue, so everything queued earlier still runs.
        Enqueue(new CpuWorkerQuitCommand(), "Quit");
        m_Thread.join();
    }
    // Commands queued after the quit never run.
    for (const QueuedCommand& queued : m_Queue)
        delete queued.command;
    m_Queue.clear();
    m_Worker.ReleaseAll();
    // The maps hold bare pointers to objects the worker has just let go, so they are emptied along
    // with it.
    m_AddedSystems.clear();
    m_AddedProbeSets.clear();
}

void MultithreadCpuUpdateManager::Update()
{
    for (const auto& entry : m_AddedSystems)
        entry.second->OnAfterOutput();
    for (const auto& entry : m_AddedProbeSets)
        entry.second->WriteOutput();
    // With two frames in flight no third is queued, but finished output has already been handed
    // over above.
    if (IsWorkerBusy())
        return;
    // Raised before queueing, because the command may run and lower the count before Enqueue
    // returns; without a thread it always does.
    m_FramesInFlight.fetch_add(1);
    Enqueue(new FrameCommand(m_FramesInFlight), "Frame");
}

CpuSystem* MultithreadCpuUpdateManager::AllocateSystem(const InputWorkspace* workspace, const void* visibility, int32_t)
{
    if (workspace == nullptr || GetClusterCount(*workspace) == 0)
        return nullptr;
    return CreateCpuSystem(workspace, visibility);
}

CpuSystemSolutionSpace* MultithreadCpuUpdateManager::AllocateSystemSolutionSpace(const RadSystemCore* core, IGpuTexture* irradiance,
                                                                                 IGpuTexture* direction, int32_t format)
{
    if (core == nullptr || irradiance == nullptr || direction == nullptr)
        return nullptr;
    const uint64_t texels = static_cast<uint64_t>(core->GetOutputWidth()) * core->GetOutputHeight();
    // The core's block needs exactly one entry per output texel: a 256 x 128 output requires
    // 32768.
    if (texels == 0 || core->m_Blocks[1].CountOf<int32_t>() != texels)
        return nullptr;
    for (IGpuTexture* output : { irradiance, direction })
    {
        IGpuTextureUpdater* updater = output->GetUpdater();
        // Publish copies width * 4 bytes a row without comparing that with the row size, so
        // narrower textures are refused here.
        if (updater == nullptr || updater->GetTexelPointer() == nullptr ||
            static_cast<uint64_t>(updater->GetRowBytes()) < static_cast<uint64_t>(core->GetOutputWidth()) * 4)
            return nullptr;
    }
    return KitNew<CpuSystemSolutionSpace>("CpuSystemSolutionSpace", core, irradiance, direction, format);
}

BaseProbeSet* MultithreadCpuUpdateManager::AllocateProbeSet(const RadProbeSetCore* core, int32_t, const void* positions,
                                                            uint32_t positionCount, int32_t coefficientCount, float* output)
{
    // Nine coefficients for each of three colour channels make the 27 floats a probe. A null
    // output is accepted only for an empty set.
    if (core == nullptr || coefficientCount != 9 || positionCount != core->GetProbeCount() || (positionCount > 0 && output == nullptr))
        return nullptr;
    return KitNew<BaseProbeSet>("BaseProbeSet", core, positions, positionCount, output);
}

void MultithreadCpuUpdateManager::ReleaseSystemSolutionSpaces(CpuSystemSolutionSpace* const* spaces, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
    {
        if (spaces[i] == nullptr)
            continue;
        // Detached on the caller's side before the release is queued, so Update no longer
        // publishes through the space and the system's destructor does not release it a second
        // time.
        for (const auto& entry : m_AddedSystems)
        {
            if (entry.second->GetSolutionSpace() == spaces[i])
                entry.second->SetSolutionSpace(nullptr);
        }
        Enqueue(MakeWorkerCommand(&CpuWorker::ReleaseSolutionSpace, spaces[i]), "ReleaseSolutionSpace");
    }
}

void MultithreadCpuUpdateManager::EnqueueWorkerProperties(const UpdateManagerWorkerProperties& properties)
{
    Enqueue(MakeWorkerCommand(&CpuWorker::SetWorkerProperties, properties), "WorkerProperties");
}

bool MultithreadCpuUpdateManager::EnqueueAddSystem(CpuSystem* system)
{
    // The GUID must be new: a second system with the same one is refused, the first stays, and the
    // worker hears nothing.
    if (system == nullptr || !m_AddedSystems.emplace(system->GetGuid(), system).second)
        return false;
    Enqueue(MakeWorkerCommand(&CpuWorker::AddSystem, system), "AddSystem", system->GetGuid());
    return true;
}

bool MultithreadCpuUpdateManager::EnqueueAddProbeSet(BaseProbeSet* probeSet)
{
    if (probeSet == nullptr || !m_AddedProbeSets.emplace(probeSet->GetGuid(), probeSet).second)
        return false;
    Enqueue(MakeWorkerCommand(&CpuWorker::AddProbeSet, probeSet), "AddProbeSet", probeSet->GetGuid());
    return true;
}

void MultithreadCpuUpdateManager::EnqueueRemoveSystem(const RemoveInfo& info)
{
    // Erased at once rather than when the worker gets to the removal, so Update stops using the
    // pointer from here on.
    m_AddedSystems.erase(info.m_Guid);
    Enqueue(MakeWorkerCommand(&CpuWorker::RemoveSystem, info), "RemoveSystem", info.m_Guid);
}

void MultithreadCpuUpdateManager::EnqueueRemoveProbeSet(const RemoveInfo& info)
{
    m_AddedProbeSets.erase(info.m_Guid);
    Enqueue(MakeWorkerCommand(&CpuWorker::RemoveProbeSet, info), "RemoveProbeSet", info.m_Guid);
}

void MultithreadCpuUpdateManager::EnqueueUpdateLight(const InputLight& light)
{
    Enqueue(new UpdateLightCommandGeneric(light), "UpdateLight", light.m_Guid);
}

void MultithreadCpuUpdateManager::EnqueueRemoveLight(const GeoGuid& guid)
{
    Enqueue(MakeWorkerCommand(&CpuWorker::RemoveLight, guid), "RemoveLight", guid);
}

void MultithreadCpuUpdateManager::EnqueueRemoveEnvironment(const GeoGuid& guid)
{
    Enqueue(MakeWorkerCommand(&CpuWorker::RemoveEnvironment, guid), "RemoveEnvironment", guid);
}

void MultithreadCpuUpdateManager::EnqueueSetEnvironment(const UpdateEnvironmentInfo& info)
{
    // The host reuses its cube buffer: the faces are averaged now, on the caller's thread.
    EnvironmentFaces environment;
    environment.m_Guid = info.m_Guid;
    // Floats in one face: resolution 4 gives 4 * 4 * 4 = 64, so face 2 starts at float 128.
    const size_t faceFloats = static_cast<size_t>(info.m_Resolution) * info.m_Resolution * 4;
    // Null texels skip the loop; the environment is still sent, with its faces at their initial
    // values.
    for (int face = 0; face < kCubeFaces && info.m_Texels != nullptr; ++face)
        environment.m_Faces[face] = FaceAverage(info.m_Texels + face * faceFloats, info.m_Resolution);
    Enqueue(MakeWorkerCommand(&CpuWorker::SetEnvironment, environment), "SetEnvironment", info.m_Guid);
}

void MultithreadCpuUpdateManager::EnqueueIntegerCommand(int32_t value)
{
    Enqueue(MakeWorkerCommand(&CpuWorker::SetSolveAll, value), "Integer");
}

void MultithreadCpuUpdateManager::EnqueueMarkAllChanged()
{
    Enqueue(new WorkerFunctionCommand(&CpuWorker::MarkAllChanged), "MarkAllChanged");
}

// RunCommand frees the command with delete, so it must come from new, and the host must not touch
// it after this call.
void MultithreadCpuUpdateManager::EnqueueCommand(Command* command)
{
    Enqueue(command, "Host");
}
}
