#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/ScriptingTypes.h"
#include "Runtime/Objects/ObjectTypes.h"
#include "Runtime/Objects/PPtr.h"

class Transform;
struct SceneCullingParameters;

// A script's culling group: bounding spheres whose visibility from a target camera, and distance
// band from a reference point, are evaluated every time a camera culls. Changed states are
// reported to the managed group. One state byte per sphere: bit 7 visible, bits 0-6 the band.
constexpr uint8_t kCullingGroupVisibleBit = 0x80;
constexpr uint8_t kCullingGroupBandMask = 0x7F;

struct CullingGroupSphere
{
    Vector3f center;
    float radius;
};
static_assert(sizeof(CullingGroupSphere) == 16);

// One changed sphere as the managed side reads it: 8 bytes apart.
struct CullingGroupEventRecord
{
    int32_t index;
    uint8_t previousState;
    uint8_t currentState;
    uint8_t padding[2];
};
static_assert(sizeof(CullingGroupEventRecord) == 8);

class CullingGroup
{
public:
    // Registered from the start; the handles are released with the group.
    CullingGroup(GCHandleId managedObject, GCHandleId spheresHandle);
    ~CullingGroup();
    CullingGroup(const CullingGroup&) = delete;
    CullingGroup& operator=(const CullingGroup&) = delete;

    void SetTargetCamera(InstanceID camera) { m_TargetCamera = camera; }
    InstanceID GetTargetCamera() const { return m_TargetCamera; }
    // The spheres stay the caller's; the states of the first `count` start at zero.
    void SetSpheres(const CullingGroupSphere* spheres, int32_t count);
    int32_t GetSphereCount() const { return m_SphereCount; }
    // Squared distances, ascending: a sphere's band is the number of them its squared distance
    // (minus its squared radius) exceeds. None: no distance evaluation.
    void SetBandThresholds(const float* squaredDistances, int32_t count);
    int32_t GetBandCount() const { return static_cast<int32_t>(m_BandThresholds.size()); }
    void SetReferencePoint(const Vector3f& point) { m_ReferencePoint = point; }
    // When it resolves, its world position is the reference point.
    void SetReferenceTransform(PPtr<Transform> transform) { m_ReferenceTransform = transform; }
    // Off: a sphere beyond the last band counts as invisible.
    void SetKeepBeyondBands(bool keep) { m_KeepBeyondBands = keep; }

    uint8_t GetCurrentState(int32_t index) const { return m_CurrentStates[size_t(index)]; }
    uint8_t GetPreviousState(int32_t index) const { return m_PreviousStates[size_t(index)]; }
    int32_t GetRegistryIndex() const { return m_RegistryIndex; }
    GCHandleId GetManagedHandle() const { return m_ManagedHandle; }

private:
    friend struct CullingGroupAccess;

    GCHandleId m_ManagedHandle;
    int32_t m_RegistryIndex = -1;
    InstanceID m_TargetCamera = kInstanceIDNone;
    const CullingGroupSphere* m_Spheres = nullptr;
    int32_t m_SphereCount = 0;
    dynamic_array<uint8_t> m_CurrentStates;
    dynamic_array<uint8_t> m_PreviousStates;
    Vector3f m_ReferencePoint;
    PPtr<Transform> m_ReferenceTransform;
    dynamic_array<float> m_BandThresholds;
    bool m_KeepBeyondBands = false;
    GCHandleId m_SpheresHandle;
};

// The registered groups, in registration order until one leaves (the last takes its place).
const dynamic_array<CullingGroup*>& GetCullingGroups();

// After a camera's culling jobs are set up: evaluates every group on jobs (visibility only for
// groups targeting this camera), then reports the changes of those groups.
void UpdateCullingGroups(const SceneCullingParameters& parameters, InstanceID camera);

// Hands `count` records to the group's managed "SendEvents".
void SendCullingGroupEvents(CullingGroup& group, const CullingGroupEventRecord* events, int32_t count);
// Replaces where events go (a recorder in tests); null restores the managed "SendEvents".
using CullingGroupEventSender = void (*)(CullingGroup& group, const CullingGroupEventRecord* events, int32_t count);
void SetCullingGroupEventSender(CullingGroupEventSender sender);

// Unregisters and frees the group (null does nothing). The finalizer path logs first that the
// group was not disposed.
void DestroyCullingGroup(CullingGroup* group);
void DestroyUndisposedCullingGroup(CullingGroup* group);
