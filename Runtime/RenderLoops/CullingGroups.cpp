/*
 * Evaluates the spheres of all registered culling groups when a camera culls and reports state
 * changes to scripts. UpdateCullingGroups makes one job record per group, cuts the spheres into
 * pieces, waits for the jobs, then compares current with previous states and sends the
 * differences. Groups enter the registry in their constructor and leave it in their destructor.
 * Jobs write straight into the groups' state arrays, so no group may change or go away until they
 * finish; reports go out only after that.
 */
#include "Runtime/RenderLoops/CullingGroups.h"

#include <algorithm>

#include "Runtime/Camera/Cameras/CullingParameters.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Core/Jobs/JobPartition.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Objects/Transform/Transform.h"

// Reads a group's fields for the evaluation and reporting below.
struct CullingGroupAccess
{
    static void SetRegistryIndex(CullingGroup& group, int32_t index) { group.m_RegistryIndex = index; }
    static const CullingGroupSphere* Spheres(const CullingGroup& group) { return group.m_Spheres; }
    static uint8_t* CurrentStates(CullingGroup& group) { return group.m_CurrentStates.data(); }
    static uint8_t* PreviousStates(CullingGroup& group) { return group.m_PreviousStates.data(); }
    static const dynamic_array<float>& Thresholds(const CullingGroup& group) { return group.m_BandThresholds; }
    static bool KeepsBeyondBands(const CullingGroup& group) { return group.m_KeepBeyondBands; }
    static Vector3f ReferencePoint(const CullingGroup& group)
    {
        const Transform* transform = group.m_ReferenceTransform.Get();
        return transform != nullptr ? transform->GetWorldPosition() : group.m_ReferencePoint;
    }
};

namespace
{
constexpr int kMinimumSpheresPerJob = 256;
constexpr uint32_t kEvaluateVisibility = 1;
constexpr uint32_t kEvaluateDistance = 2;

// Exists only between the registration's init and cleanup callbacks. A group constructed while it
// is null stays unregistered with index -1 and is never evaluated.
dynamic_array<CullingGroup*>* s_CullingGroups = nullptr;
CullingGroupEventSender s_EventSender = nullptr;

const InitCleanupRegistration s_CullingGroupRegistry(
    [](void*) { s_CullingGroups = QUORL_NEW(dynamic_array<CullingGroup*>, kMemCulling, kMemDynamicArray); },
    [](void*) {
        QUORL_DELETE(s_CullingGroups, kMemCulling);
        s_CullingGroups = nullptr;
    });

void RegisterCullingGroup(CullingGroup& group)
{
    if (s_CullingGroups == nullptr)
        return;
    CullingGroupAccess::SetRegistryIndex(group, int32_t(s_CullingGroups->size()));
    s_CullingGroups->push_back(&group);
}

// Removes in constant time by moving the last group into the freed place: taking A out of A, B, C
// leaves C, B, and C's index becomes 0.
void UnregisterCullingGroup(CullingGroup& group)
{
    const int32_t index = group.GetRegistryIndex();
    if (s_CullingGroups == nullptr || index < 0)
        return;
    CullingGroup* last = s_CullingGroups->back();
    (*s_CullingGroups)[size_t(index)] = last;
    CullingGroupAccess::SetRegistryIndex(*last, index);
    s_CullingGroups->pop_back();
    // Must come after the last group's index is set: when the group is itself the last one, that
    // write has just given it a valid index again.
    CullingGroupAccess::SetRegistryIndex(group, -1);
}

// What the jobs read of one group.
struct CullingGroupJobRecord
{
    const CullingGroupSphere* spheres;
    // Points into the group's current states, which the jobs overwrite in place.
    uint8_t* states;
    uint32_t mode;
    Vector3f referencePoint;
    const float* thresholds;
    int32_t bandCount;
    bool keepBeyondBands;
};

struct CullingGroupPiece
{
    // Index into the records, which is also the group's position in the registry.
    int32_t record;
    int32_t first;
    int32_t count;
};

struct CullingGroupJobData
{
    const Plane* planes;
    int32_t planeCount;
    dynamic_array<CullingGroupJobRecord> records {kMemTempJobAlloc};
    dynamic_array<CullingGroupPiece> pieces {kMemTempJobAlloc};
    // Pieces of job j: [jobStarts[j], jobStarts[j + 1]).
    dynamic_array<int32_t> jobStarts = dynamic_array<int32_t>(kMemTempJobAlloc);
};

// Rejects a sphere only when it lies wholly behind one plane: with radius 2, a centre at distance
// -1.5 passes and one at -2.5 fails. A sphere near a corner can pass while outside all the same,
// and with no planes every sphere passes.
bool SphereInsidePlanes(const CullingGroupSphere& sphere, const Plane* planes, int32_t planeCount)
{
    for (int32_t i = 0; i < planeCount; ++i)
    {
        if (planes[i].GetDistanceToPoint(sphere.center) < -sphere.radius)
            return false;
    }
    return true;
}

uint8_t DistanceBand(const CullingGroupSphere& sphere, const CullingGroupJobRecord& record)
{
    // Squared values avoid a square root. With thresholds 100 and 400, a centre 15 away and radius
    // 5 give 225 - 25 = 200, which is band 1; anything above 400 gives band 2, equal to the band
    // count and so beyond the last band.
    const float distance = SqrMagnitude(sphere.center - record.referencePoint) - sphere.radius * sphere.radius;
    uint8_t band = 0;
    for (int32_t i = 0; i < record.bandCount; ++i)
        band = uint8_t(band + (distance > record.thresholds[i] ? 1 : 0));
    return band;
}

void EvaluatePiece(const CullingGroupJobData& data, const CullingGroupPiece& piece)
{
    const CullingGroupJobRecord& record = data.records[size_t(piece.record)];
    for (int32_t i = piece.first; i < piece.first + piece.count; ++i)
    {
        const CullingGroupSphere& sphere = record.spheres[i];
        // Starting from the stored state keeps the band bits when the group has no distance
        // evaluation.
        uint8_t state = record.states[i];
        if ((record.mode & kEvaluateDistance) != 0)
            state = DistanceBand(sphere, record);
        // A group that targets another camera loses its visible bit here, but nothing is reported
        // for it now. Its own camera's update computes the bit anew before comparing with the
        // previous state.
        if ((record.mode & kEvaluateVisibility) != 0 && SphereInsidePlanes(sphere, data.planes, data.planeCount))
            state = uint8_t(state | kCullingGroupVisibleBit);
        else
            state = uint8_t(state & ~kCullingGroupVisibleBit);
        // Beyond the last band counts as out of sight unless the group keeps it.
        if (record.bandCount > 0 && !record.keepBeyondBands && (state & kCullingGroupBandMask) >= record.bandCount)
            state = uint8_t(state & ~kCullingGroupVisibleBit);
        record.states[i] = state;
    }
}

// Jobs need no lock: their pieces cover separate sphere ranges, and everything else they use is
// only read.
void EvaluateCullingGroupJob(void* userData, unsigned job)
{
    const auto& data = *static_cast<const CullingGroupJobData*>(userData);
    for (int32_t piece = data.jobStarts[job]; piece < data.jobStarts[job + 1]; ++piece)
        EvaluatePiece(data, data.pieces[size_t(piece)]);
}

CullingGroupJobRecord MakeJobRecord(CullingGroup& group, InstanceID camera)
{
    const dynamic_array<float>& thresholds = CullingGroupAccess::Thresholds(group);
    uint32_t mode = group.GetTargetCamera() == camera ? kEvaluateVisibility : 0;
    if (!thresholds.empty())
        mode |= kEvaluateDistance;
    // The reference point is resolved here, before any job starts, so jobs never touch a
    // Transform. The sphere, state and threshold pointers are borrowed from the group.
    return {CullingGroupAccess::Spheres(group), CullingGroupAccess::CurrentStates(group), mode,
            mode & kEvaluateDistance ? CullingGroupAccess::ReferencePoint(group) : Vector3f(), thresholds.data(),
            int32_t(thresholds.size()), CullingGroupAccess::KeepsBeyondBands(group)};
}

// Every job gets about total / jobs spheres, cut from the groups in order.
void CutIntoPieces(CullingGroupJobData& data, const dynamic_array<CullingGroup*>& groups, int32_t total, int32_t jobCount)
{
    // Rounded up so that the jobs cover every sphere. Two groups of 500 over 3 jobs give 334 per
    // job: the first takes 334 of group 0, the second the other 166 and 168 of group 1, the third
    // the remaining 332.
    const int32_t perJob = (total + jobCount - 1) / jobCount;
    int32_t roomInJob = perJob;
    data.jobStarts.push_back(0);
    for (size_t g = 0; g < groups.size(); ++g)
    {
        for (int32_t first = 0; first < groups[g]->GetSphereCount();)
        {
            const int32_t count = std::min(roomInJob, groups[g]->GetSphereCount() - first);
            data.pieces.push_back({int32_t(g), first, count});
            first += count;
            roomInJob -= count;
            if (roomInJob == 0)
            {
                data.jobStarts.push_back(int32_t(data.pieces.size()));
                roomInJob = perJob;
            }
        }
    }
    // Closes a last job that was not filled. When the spheres ran out exactly at a job's end, the
    // closing entry is already there and another would add an empty job.
    if (data.jobStarts.back() != int32_t(data.pieces.size()))
        data.jobStarts.push_back(int32_t(data.pieces.size()));
}

void EvaluateCullingGroups(const SceneCullingParameters& parameters, InstanceID camera)
{
    const dynamic_array<CullingGroup*>& groups = *s_CullingGroups;
    CullingGroupJobData data;
    data.planes = parameters.cullingPlanes;
    data.planeCount = parameters.cullingPlaneCount;
    int32_t total = 0;
    for (CullingGroup* group : groups)
    {
        // Groups without spheres get a record too, which keeps record indices in step with the
        // group positions that CutIntoPieces stores.
        data.records.push_back(MakeJobRecord(*group, camera));
        total += group->GetSphereCount();
    }
    if (total == 0)
        return;
    const int32_t jobCount = HasWorkerJobQueue() ? ComputeJobCountForRange(total, kMinimumSpheresPerJob) : 1;
    CutIntoPieces(data, groups, total, jobCount);
    // Counted from the cut, as rounding up can need fewer jobs than planned: 5 spheres over 4 jobs
    // make 2 each and fill only 3.
    const int32_t jobs = int32_t(data.jobStarts.size()) - 1;
    if (!HasWorkerJobQueue())
    {
        for (int32_t job = 0; job < jobs; ++job)
            EvaluateCullingGroupJob(&data, unsigned(job));
        return;
    }
    JobSetHandle handle;
    SubmitJobForEach(handle, &EvaluateCullingGroupJob, &data, jobs);
    // The job data lives on this stack frame, and the reports read the states next, so the jobs
    // must be done before returning.
    WaitForJobSet(handle);
}

// The changed spheres the filter picks, their current state copied to the previous one.
template<class Filter>
void ReportChangedSpheres(CullingGroup& group, dynamic_array<CullingGroupEventRecord>& events, Filter picks)
{
    events.clear();
    uint8_t* current = CullingGroupAccess::CurrentStates(group);
    uint8_t* previous = CullingGroupAccess::PreviousStates(group);
    for (int32_t i = 0; i < group.GetSphereCount(); ++i)
    {
        if (current[i] == previous[i] || !picks(current[i]))
            continue;
        events.push_back({i, previous[i], current[i], {0, 0}});
        // Marks the change as reported, so a second pass with a wider filter skips this sphere.
        previous[i] = current[i];
    }
    // Comes last because the receiver may destroy the group, which must not be touched afterwards.
    // The call is made even when no sphere was picked, with a count of zero.
    SendCullingGroupEvents(group, events.data(), int32_t(events.size()));
}

void SendToManagedCullingGroup(CullingGroup& group, const CullingGroupEventRecord* events, int32_t count)
{
    const ScriptingClassTable* table = ScriptingClassTable::GetIfBuilt();
    VObject* managed = Vaxo::GetGCHandleTarget(group.GetManagedHandle());
    if (table == nullptr || managed == nullptr)
        return;
    ScriptingInvocation invocation(table->cullingGroup_SendEvents);
    if (!invocation.method)
        return;
    invocation.arguments.AddObject(managed);
    // Passed as a raw address into the caller's array, which the next report clears, so the
    // records are good only during the call.
    invocation.arguments.AddIntPtr(reinterpret_cast<intptr_t>(events));
    invocation.arguments.AddInt(count);
    invocation.Invoke();
}
}

CullingGroup::CullingGroup(GCHandleId managedObject, GCHandleId spheresHandle)
    : m_ManagedHandle(managedObject), m_CurrentStates(kMemCulling), m_PreviousStates(kMemCulling), m_BandThresholds(kMemCulling),
      m_SpheresHandle(spheresHandle)
{
    RegisterCullingGroup(*this);
}

CullingGroup::~CullingGroup()
{
    UnregisterCullingGroup(*this);
    for (GCHandleId handle : {m_ManagedHandle, m_SpheresHandle})
    {
        // A zero handle means there is nothing to release.
        if (handle != 0)
            Vaxo::FreeGCHandle(handle);
    }
}

// Clearing before resizing resets the old states as well, so every sphere restarts as invisible in
// band 0. The next report for the target camera then lists those that are visible or in another
// band. The sphere array is not copied and must outlive its use here.
void CullingGroup::SetSpheres(const CullingGroupSphere* spheres, int32_t count)
{
    m_Spheres = spheres;
    m_SphereCount = spheres != nullptr ? std::max(count, 0) : 0;
    m_CurrentStates.clear();
    m_CurrentStates.resize_initialized(size_t(m_SphereCount), 0);
    m_PreviousStates.clear();
    m_PreviousStates.resize_initialized(size_t(m_SphereCount), 0);
}

void CullingGroup::SetBandThresholds(const float* squaredDistances, int32_t count)
{
    // A count of zero or less leaves no thresholds, which turns distance evaluation off.
    m_BandThresholds.assign(squaredDistances, squaredDistances + std::max(count, 0));
}

const dynamic_array<CullingGroup*>& GetCullingGroups()
{
    static const dynamic_array<CullingGroup*> none(kMemDynamicArray);
    return s_CullingGroups != nullptr ? *s_CullingGroups : none;
}

void UpdateCullingGroups(const SceneCullingParameters& parameters, InstanceID camera)
{
    if (s_CullingGroups == nullptr || s_CullingGroups->empty())
        return;
    EvaluateCullingGroups(parameters, camera);
    dynamic_array<CullingGroupEventRecord> events(kMemTempAlloc);
    // Scripts may dispose groups while they hear of changes; walking from the end, a removal
    // only moves an already reported group into the freed place.
    for (size_t i = s_CullingGroups->size(); i-- > 0;)
    {
        // One callback may dispose several groups, so the list can now end before this index.
        if (i >= s_CullingGroups->size())
            continue;
        CullingGroup* group = (*s_CullingGroups)[i];
        if (group->GetTargetCamera() != camera)
            continue;
        // Spheres now visible are reported first. The second pass sends what is left: those that
        // went out of sight or changed band while invisible.
        ReportChangedSpheres(*group, events, [](uint8_t state) { return (state & kCullingGroupVisibleBit) != 0; });
        // The first report may have destroyed the group, so its slot is checked before the pointer
        // is used again.
        if (i < s_CullingGroups->size() && (*s_CullingGroups)[i] == group)
            ReportChangedSpheres(*group, events, [](uint8_t) { return true; });
    }
}

void SendCullingGroupEvents(CullingGroup& group, const CullingGroupEventRecord* events, int32_t count)
{
    (s_EventSender != nullptr ? s_EventSender : &SendToManagedCullingGroup)(group, events, count);
}

void SetCullingGroupEventSender(CullingGroupEventSender sender)
{
    s_EventSender = sender;
}

void DestroyCullingGroup(CullingGroup* group)
{
    if (group != nullptr)
        QUORL_DELETE(group, kMemCulling);
}

void DestroyUndisposedCullingGroup(CullingGroup* group)
{
    ErrorString("Culling group was not disposed. You have to call Dispose explicitly from the main thread. This will likely result in a crash.");
    DestroyCullingGroup(group);
}
