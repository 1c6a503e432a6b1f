#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "Platform/GIKit/DataObjects.h"
#include "Platform/GIKit/Interfaces.h"
#include "Platform/GIKit/Materials.h"

namespace GIKit
{
class CpuWorker;
class MultithreadCpuUpdateManager;

// The host's tuning of the solve, sent whole with the send-worker-properties command.
struct UpdateManagerWorkerProperties
{
    int32_t m_State = 1;
    float m_IndirectOutputScale = 1.0f;
    float m_BounceScale = 0.9f;
    float m_TemporalCoherenceThreshold = 1.0f;
    float m_ConvergenceThreshold = 0.0625f;
    float m_EmissiveScale = 1.0f;
    int32_t m_Reserved = 0;
    uint8_t m_Flags[5] = { 0, 0, 1, 1, 1 };
    uint8_t m_ForceResend = 0;
};

// How an update manager is built; the manager copies it.
struct UpdateManagerProperties
{
    uint64_t m_Reserved0 = 0;
    uint64_t m_Reserved1 = 0;
    int32_t m_IrradianceOutputFormat = 6;
    int32_t m_CubemapOutputFormat = 6;
    int32_t m_OutputFormatByteOrder = 1;
    int32_t m_SolveType = 1;
    // Jacobi bounces per solve.
    int32_t m_BounceIterations = 4;
    // Non-zero: no worker thread; every command runs at once on the caller.
    int32_t m_RunSynchronously = 0;
    void* m_StatsProfile = nullptr;
    IThreadGroup* m_ThreadGroup = nullptr;
    ILimiter* m_Limiter = nullptr;
    void* m_ThreadCreationCommand = nullptr;
    uint64_t m_WorkerThreadAffinity = ~0ull;
    int32_t m_InputLightingPrecisionHint = 0;
    bool m_UseEntireProbeSetSolver = false;
};

// Which object a removal names.
struct RemoveInfo
{
    GeoGuid m_Guid;
    int32_t m_Flags = 0;
};

// The environment as six face colours, averaged from the host's cube when the command is made.
struct UpdateEnvironmentInfo
{
    GeoGuid m_Guid;
    int32_t m_Resolution = 0;
    // resolution x resolution float4 texels per face, faces +X, -X, +Y, -Y, +Z, -Z.
    const float* m_Texels = nullptr;
};

// The environment as the worker keeps it: each cube face's average colour.
struct EnvironmentFaces
{
    GeoGuid m_Guid;
    Colour4 m_Faces[kCubeFaces] = {};
};

// Attenuation by distance over a light's range: entry i holds the attenuation at the distance
// SampleDistance(i) (a fraction of the range), from the range itself at entry 0 down to the light's
// own position at entry 15. The kit fills a smooth default; a host may overwrite entries with its
// own attenuation at those distances.
class LightFalloffTable
{
public:
    static constexpr int kSize = 16;
    LightFalloffTable();
    static float SampleDistance(int index);
    float Evaluate(float distanceOverRange) const;
    float* GetValues() { return m_Values; }
    const float* GetValues() const { return m_Values; }

private:
    float m_Values[kSize];
};

// A light as the kit solves it: linear colour, no shadows.
struct InputLight
{
    enum Type : int32_t
    {
        kSpot = 0,
        kDirectional = 1,
        kPoint = 2,
    };
    GeoGuid m_Guid;
    int32_t m_Type = kPoint;
    float m_Colour[4] = {};
    float m_Position[3] = {};
    // Where the light shines (directional and spot lights).
    float m_Direction[3] = { 0, 0, 1 };
    float m_Range = 10.0f;
    // Full cone angles in radians: no light outside the outer cone, full light inside the inner.
    float m_OuterAngle = 3.14159265f;
    float m_InnerAngle = 0.0f;
    // Distance attenuation of point and spot lights; the host's table.
    LightFalloffTable m_Falloff;
};

// A command for the worker thread.
class Command
{
public:
    virtual ~Command() = default;
    virtual void Execute(CpuWorker& worker) = 0;
};

// Calls a worker function with one parameter.
template<class Parameter>
class WorkerFunctionParameterCommand : public Command
{
public:
    using Function = void (CpuWorker::*)(const Parameter&);
    WorkerFunctionParameterCommand(Function function, const Parameter& parameter) : m_Function(function), m_Parameter(parameter) {}
    void Execute(CpuWorker& worker) override { (worker.*m_Function)(m_Parameter); }

private:
    Function m_Function;
    Parameter m_Parameter;
};

// Calls a worker function without parameters.
class WorkerFunctionCommand : public Command
{
public:
    using Function = void (CpuWorker::*)();
    explicit WorkerFunctionCommand(Function function) : m_Function(function) {}
    void Execute(CpuWorker& worker) override { (worker.*m_Function)(); }

private:
    Function m_Function;
};

class BaseSystem;
class BaseProbeSet;

// Calls a setter on the worker's system or probe set of the GUID; nothing when it has none.
template<class Object, class Value>
class SetParameterCommand : public Command
{
public:
    using Setter = void (Object::*)(const Value&);
    SetParameterCommand(const GeoGuid& guid, Setter setter, const Value& value) : m_Guid(guid), m_Setter(setter), m_Value(value) {}
    void Execute(CpuWorker& worker) override;

private:
    GeoGuid m_Guid;
    Setter m_Setter;
    Value m_Value;
};

// Adds or replaces a light on the worker.
class UpdateLightCommandGeneric : public Command
{
public:
    explicit UpdateLightCommandGeneric(const InputLight& light) : m_Light(light) {}
    void Execute(CpuWorker& worker) override;

private:
    InputLight m_Light;
};

// The solved output of one system: the worker writes its own buffers, the owner's thread
// publishes them into the output textures.
class CpuSystemSolutionSpace
{
public:
    static constexpr int kOutputCount = 2;

    CpuSystemSolutionSpace(const RadSystemCore* core, IGpuTexture* irradiance, IGpuTexture* direction, int32_t format);
    ~CpuSystemSolutionSpace();
    void Release();

    bool HasPendingOutput();
    // Copies pending output into the textures' memory and tells their updaters.
    void Publish();

    const RadSystemCore* GetCore() const { return m_Core; }
    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    // Worker side: the solved texels of both outputs.
    void StoreSolution(const std::vector<uint8_t>& irradiance, const std::vector<uint8_t>& direction);

private:
    const RadSystemCore* m_Core;
    IGpuTexture* m_Outputs[kOutputCount];
    int32_t m_Format;
    int32_t m_Width;
    int32_t m_Height;
    std::mutex m_Lock;
    std::vector<uint8_t> m_Solved[kOutputCount];
    bool m_Pending[kOutputCount] = { false, false };
};

// What systems and probe sets share: a GUID, an environment and a changed mark.
class BaseSystem
{
public:
    static constexpr uint8_t kInputChanged = 1u << 1;

    explicit BaseSystem(const GeoGuid& guid) : m_Guid(guid) {}
    virtual ~BaseSystem() = default;
    virtual void Release();
    // Run by the update manager's per-frame update on its caller's thread.
    virtual void OnAfterOutput() {}

    const GeoGuid& GetGuid() const { return m_Guid; }
    void SetEnvironmentId(const GeoGuid& environment);
    const GeoGuid& GetEnvironmentId() const { return m_Environment; }
    void MarkInputChanged() { m_Flags.fetch_or(kInputChanged); }
    bool TakeInputChanged() { return (m_Flags.fetch_and(static_cast<uint8_t>(~kInputChanged)) & kInputChanged) != 0; }
    uint8_t GetFlags() const { return m_Flags.load(); }

private:
    GeoGuid m_Guid;
    GeoGuid m_Environment;
    std::atomic<uint8_t> m_Flags { kInputChanged };
};

// A system solved on the CPU: clusters with albedo and emission, and its solution space.
class CpuSystem : public BaseSystem
{
public:
    CpuSystem(const InputWorkspace* workspace, const void* visibility);
    ~CpuSystem() override;
    void OnAfterOutput() override;

    void SetSolutionSpace(CpuSystemSolutionSpace* space) { m_SolutionSpace.store(space); }
    CpuSystemSolutionSpace* GetSolutionSpace() const { return m_SolutionSpace.load(); }
    // Takes the albedo and emission of the data and marks the input changed.
    void SetAlbedoData(const SystemAlbedoData& data);

    const InputWorkspace* GetInputWorkspace() const { return m_Workspace; }
    uint32_t GetClusterCount() const { return m_ClusterCount; }
    // Each cluster's view of the sky per cube face, or null without visibility data.
    const float* GetSkyVisibility() const { return m_SkyVisibility; }
    const std::vector<Colour4>& GetAlbedo() const { return m_Albedo; }
    const std::vector<Colour4>& GetEmission() const { return m_Emission; }

    // Worker scratch: incident light per cluster and exitance.
    std::vector<Colour4> m_Incident;
    std::vector<Colour4> m_Exitance;

protected:
    // Publishes pending output; true when there was any.
    bool PublishPendingOutput();

private:
    const InputWorkspace* m_Workspace;
    uint32_t m_ClusterCount;
    const float* m_SkyVisibility = nullptr;
    std::vector<Colour4> m_Albedo;
    std::vector<Colour4> m_Emission;
    std::atomic<CpuSystemSolutionSpace*> m_SolutionSpace { nullptr };
};

// A probe set: L2 spherical harmonics (27 floats a probe) of the light each probe sees.
class BaseProbeSet : public BaseSystem
{
public:
    static constexpr int kFloatsPerProbe = 27;

    BaseProbeSet(const RadProbeSetCore* core, const void* positions, uint32_t positionCount, float* output);

    const RadProbeSetCore* GetCore() const { return m_Core; }
    uint32_t GetProbeCount() const { return m_ProbeCount; }
    // Worker side: the solved coefficients.
    void StoreSolution(const std::vector<float>& coefficients);
    // Owner side: copies solved coefficients to the output.
    void WriteOutput();

private:
    const RadProbeSetCore* m_Core;
    const void* m_Positions;
    uint32_t m_ProbeCount;
    float* m_Output;
    std::mutex m_Lock;
    std::vector<float> m_Solved;
    bool m_Pending = false;
};

// The worker's state: only the worker thread (or, synchronously, the caller) touches it.
class CpuWorker
{
public:
    explicit CpuWorker(const UpdateManagerProperties& properties);
    ~CpuWorker();

    void AddSystem(CpuSystem* const& system);
    void AddProbeSet(BaseProbeSet* const& probeSet);
    void RemoveSystem(const RemoveInfo& info);
    void RemoveProbeSet(const RemoveInfo& info);
    void ReleaseSolutionSpace(CpuSystemSolutionSpace* const& space);
    void SetWorkerProperties(const UpdateManagerWorkerProperties& properties);
    void UpdateLight(const InputLight& light);
    void RemoveLight(const GeoGuid& guid);
    void SetEnvironment(const EnvironmentFaces& environment);
    void RemoveEnvironment(const GeoGuid& guid);
    // -1 re-solves every system at the next frame.
    void SetSolveAll(const int32_t& value);
    void MarkAllChanged();
    // Solves the changed systems and every probe set.
    void SolveFrame();
    // Releases what the worker still holds.
    void ReleaseAll();

    BaseSystem* FindObject(const GeoGuid& guid);
    // The step a task runs: the next item of the current phase.
    bool RunTaskStep(int32_t threadIndex);

private:
    enum class Phase
    {
        kInputLighting,
        kSolvers,
        kProbes,
    };
    void RunPhase(Phase phase, size_t items, const char* label);
    void ComputeIncident(CpuSystem& system);
    void SolveSystem(CpuSystem& system);
    void SolveProbeSet(BaseProbeSet& probeSet);
    Colour4 SkyTerm(const float* visibility, const BaseSystem& object) const;

    UpdateManagerProperties m_Properties;
    UpdateManagerWorkerProperties m_WorkerProperties;
    std::vector<CpuSystem*> m_Systems;
    std::vector<BaseProbeSet*> m_ProbeSets;
    std::map<GeoGuid, InputLight> m_Lights;
    GeoGuid m_EnvironmentGuid;
    bool m_HasEnvironment = false;
    Colour4 m_EnvironmentFaces[kCubeFaces] = {};
    bool m_SolveAll = true;
    // The current phase's items: systems to solve or probe sets.
    Phase m_Phase = Phase::kInputLighting;
    std::vector<CpuSystem*> m_PhaseSystems;
    std::atomic<size_t> m_NextItem { 0 };
    size_t m_ItemCount = 0;
};

template<class Object, class Value>
void SetParameterCommand<Object, Value>::Execute(CpuWorker& worker)
{
    if (Object* object = dynamic_cast<Object*>(worker.FindObject(m_Guid)))
        (object->*m_Setter)(m_Value);
}

// The update manager: a command queue run by its worker thread (or at once, synchronously), the
// systems and probe sets it solves, and the per-frame hand-over of their output.
class MultithreadCpuUpdateManager
{
public:
    // At most this many frames are queued before the worker-busy query answers true.
    static constexpr int kMaxFramesInFlight = 2;

    explicit MultithreadCpuUpdateManager(const UpdateManagerProperties& properties);
    virtual void Release();
    virtual ~MultithreadCpuUpdateManager();
    // Publishes output through each system's after-output hook, writes probe output, then starts
    // a worker frame unless the worker is busy.
    virtual void Update();
    virtual bool IsThreaded() const { return m_Properties.m_RunSynchronously == 0; }
    virtual CpuSystem* CreateCpuSystem(const InputWorkspace* workspace, const void* visibility);

    // Waits until every earlier command has run.
    void FlushCommands();
    // Ends the worker thread and releases what it still holds.
    void StopWorkerThread();
    bool IsWorkerBusy() const { return m_FramesInFlight.load() >= kMaxFramesInFlight; }

    CpuSystem* AllocateSystem(const InputWorkspace* workspace, const void* visibility, int32_t flags);
    CpuSystemSolutionSpace* AllocateSystemSolutionSpace(const RadSystemCore* core, IGpuTexture* irradiance, IGpuTexture* direction,
                                                        int32_t format);
    BaseProbeSet* AllocateProbeSet(const RadProbeSetCore* core, int32_t flags, const void* positions, uint32_t positionCount,
                                   int32_t coefficientCount, float* output);
    // Detaches each space from its system and releases it on the worker.
    void ReleaseSystemSolutionSpaces(CpuSystemSolutionSpace* const* spaces, int32_t count);

    void EnqueueWorkerProperties(const UpdateManagerWorkerProperties& properties);
    bool EnqueueAddSystem(CpuSystem* system);
    bool EnqueueAddProbeSet(BaseProbeSet* probeSet);
    void EnqueueRemoveSystem(const RemoveInfo& info);
    void EnqueueRemoveProbeSet(const RemoveInfo& info);
    void EnqueueUpdateLight(const InputLight& light);
    void EnqueueRemoveLight(const GeoGuid& guid);
    void EnqueueRemoveEnvironment(const GeoGuid& guid);
    void EnqueueSetEnvironment(const UpdateEnvironmentInfo& info);
    void EnqueueIntegerCommand(int32_t value);
    void EnqueueMarkAllChanged();
    // Takes ownership of a command built by the host.
    void EnqueueCommand(Command* command);

    // Test mode: each executed command's kind and GUID, in order of execution.
    struct ExecutedCommand
    {
        const char* kind;
        GeoGuid guid;
    };
    void SetCommandRecorder(std::vector<ExecutedCommand>* recorder);

protected:
    UpdateManagerProperties m_Properties;

private:
    void WorkerLoop();
    struct QueuedCommand
    {
        Command* command;
        const char* kind;
        GeoGuid guid;
    };
    void Enqueue(Command* command, const char* kind, const GeoGuid& guid = GeoGuid());
    void RunCommand(const QueuedCommand& queued);

    CpuWorker m_Worker;
    std::map<GeoGuid, CpuSystem*> m_AddedSystems;
    std::map<GeoGuid, BaseProbeSet*> m_AddedProbeSets;
    std::mutex m_QueueLock;
    std::condition_variable m_QueueSignal;
    std::condition_variable m_DoneSignal;
    std::deque<QueuedCommand> m_Queue;
    uint64_t m_Enqueued = 0;
    uint64_t m_Executed = 0;
    bool m_Quit = false;
    std::thread m_Thread;
    std::atomic<int> m_FramesInFlight { 0 };
    std::vector<ExecutedCommand>* m_Recorder = nullptr;
};
}
