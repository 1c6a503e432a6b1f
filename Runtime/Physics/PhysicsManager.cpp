#include "Runtime/Physics/PhysicsManager.h"

#include <algorithm>
#include <cstdio>

#include "Platform/PhysicsKit/Material.h"
#include "Platform/PhysicsKit/Physics.h"
#include "Platform/PhysicsKit/Scene.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Objects/ObjectFieldFlags.h"
#include "Runtime/Objects/Transform/TransformFieldTypes.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"
#include "Runtime/Objects/Transform/TransformWatcher.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsTransformQueue.h"
#include "Runtime/Physics/PhysicsWorld.h"
#include "Runtime/Physics/PhysXRaycast.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
#include "Runtime/Serialize/TypeTree/RenamedFieldRegistry.h"

QUORL_IMPLEMENT_OBJECT_CLASS(PhysicsManager)

namespace
{
constexpr ClassID kColliderClassID = 56;
constexpr ClassID kRigidbodyClassID = 54;
constexpr TransferMetaFlags kVector3fFlags = static_cast<TransferMetaFlags>(0x800 | 0x200000);
constexpr int32_t kMaxSolverIterations = 255;
const Vector3f kDefaultGravity(0.0f, -9.81f, 0.0f);
constexpr float kDefaultBounceThreshold = 2.0f;
constexpr int32_t kDefaultSolverIterations = 6;
constexpr int32_t kDefaultSolverVelocityIterations = 1;
constexpr size_t kQueryBatchSize = 128;

int32_t ClampSolverCount(int32_t count) { return std::clamp(count, 1, kMaxSolverIterations); }

bool IsLayer(int layer) { return layer >= 0 && layer < PhysicsManager::kLayerCount; }

void ReportLayerOutOfRange()
{
    char message[64];
    std::snprintf(message, sizeof(message), "layer numbers must be between 0 and %d", PhysicsManager::kLayerCount - 1);
    ErrorString(message);
}
}

PhysicsManager::PhysicsManager(MemoryLabel label)
    : GlobalGameManager(label)
    , m_Gravity(kDefaultGravity)
    , m_SleepThreshold(0.005f)
    , m_DefaultContactOffset(0.01f)
    , m_BounceThreshold(kDefaultBounceThreshold)
    , m_QueriesHitTriggers(true)
    , m_EnableAdaptiveForce(false)
    , m_CollidersReceiveTransformChanged(true)
    , m_ResolvedDefaultMaterial(nullptr)
    , m_SolverIterationCount(kDefaultSolverIterations)
    , m_SolverVelocityIterations(kDefaultSolverVelocityIterations)
    , m_ColliderClasses(kMemPhysics)
    , m_LayerCollisionMatrix(kMemPhysics)
    , m_RigidbodyClassPresent(false)
    , m_KitRaycastHits(kQueryBatchSize, PhysicsKit::RaycastHit(), kMemPhysics)
    , m_KitOverlapHits(kQueryBatchSize, PhysicsKit::OverlapHit(), kMemPhysics)
    , m_ColliderResults(kMemPhysics)
    , m_RaycastResults(kMemPhysics)
{
    m_ColliderResults.reserve(kQueryBatchSize);
    m_RaycastResults.reserve(kQueryBatchSize);
    BringMatrixToFullSize();
    if (GetPhysicsSDK() == nullptr)
        return;
    ApplyDefaultMaterial();
    AttachToScene();
    std::vector<int32_t> colliders;
    ClassRegistry::FindDerivedClasses(kColliderClassID, colliders, true);
    m_ColliderClasses.assign(colliders.begin(), colliders.end());
    m_RigidbodyClassPresent = ClassRegistry::FindClassRecord(kRigidbodyClassID) != nullptr;
}

void PhysicsManager::InitializeClass()
{
    RegisterFormerFieldNames();
    SetPhysicsRaycastInterface(QUORL_NEW(PhysXRaycast, kMemPhysics));
    StartupPhysics();
}

void PhysicsManager::CleanupClass()
{
    QUORL_DELETE(static_cast<PhysXRaycast*>(GetPhysicsRaycastInterface()), kMemPhysics);
    SetPhysicsRaycastInterface(nullptr);
    ShutdownPhysics();
}

void PhysicsManager::RegisterFormerFieldNames()
{
    GetRenamedFieldRegistry().RegisterRenamedField("PhysicsManager", "m_BounceTreshold", "m_BounceThreshold");
}

void PhysicsManager::BringMatrixToFullSize()
{
    m_LayerCollisionMatrix.resize_initialized(kLayerCount, 0xFFFFFFFFu);
}

template<class TransferVisitor>
void PhysicsManager::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.SetVersion(kTransferVersion);
    StoredVector3 gravity{m_Gravity};
    transfer.Transfer(gravity, "m_Gravity", kVector3fFlags);
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial", kTransferSimpleField);
    transfer.Transfer(m_BounceThreshold, "m_BounceThreshold", kTransferSimpleField);

    float sleepThreshold = m_SleepThreshold;
    float contactOffset = m_DefaultContactOffset;
    int32_t solverIterations = m_SolverIterationCount;
    int32_t solverVelocityIterations = m_SolverVelocityIterations;
    transfer.Transfer(sleepThreshold, "m_SleepThreshold");
    transfer.Transfer(contactOffset, "m_DefaultContactOffset");
    transfer.Transfer(solverIterations, "m_SolverIterationCount");
    transfer.Transfer(solverVelocityIterations, "m_SolverVelocityIterations");
    if (transfer.IsOldVersion(1))
        transfer.Transfer(m_QueriesHitTriggers, "m_RaycastsHitTriggers");
    else
        transfer.Transfer(m_QueriesHitTriggers, "m_QueriesHitTriggers");
    transfer.Transfer(m_EnableAdaptiveForce, "m_EnableAdaptiveForce");
    transfer.Align();
    transfer.Transfer(m_LayerCollisionMatrix, "m_LayerCollisionMatrix", 1);

    if constexpr (kTransferReads<TransferVisitor>)
    {
        // Read values pass through the manager's rules, and only reach it while the SDK exists.
        m_Gravity = gravity.value;
        if (GetPhysicsSDK() != nullptr)
        {
            m_SleepThreshold = sleepThreshold;
            m_SolverIterationCount = ClampSolverCount(solverIterations);
            m_SolverVelocityIterations = ClampSolverCount(solverVelocityIterations);
        }
        if (contactOffset != m_DefaultContactOffset)
            SetDefaultContactOffset(contactOffset);
        BringMatrixToFullSize();
    }
}

QUORL_IMPLEMENT_TRANSFER(PhysicsManager)

bool PhysicsManager::GetIgnoreLayerCollision(int a, int b) const
{
    if (!IsLayer(a) || !IsLayer(b))
    {
        ReportLayerOutOfRange();
        return false;
    }
    return (m_LayerCollisionMatrix[a] & (1u << b)) == 0;
}

void PhysicsManager::IgnoreLayerCollision(int a, int b, bool ignore)
{
    if (!IsLayer(a) || !IsLayer(b))
    {
        ReportLayerOutOfRange();
        return;
    }
    for (auto [row, bit] : {std::pair{a, b}, std::pair{b, a}})
    {
        if (ignore)
            m_LayerCollisionMatrix[row] &= ~(1u << bit);
        else
            m_LayerCollisionMatrix[row] |= 1u << bit;
    }
}

void PhysicsManager::SetDefaultContactOffset(float offset)
{
    if (GetPhysicsSDK() == nullptr)
        return;
    if (!(offset > 0.0f))
    {
        ErrorString("The default contact offset must be greater than zero");
        return;
    }
    m_DefaultContactOffset = offset;
}

// No physics-material asset class exists, so the reference never resolves to one and the SDK's
// default material takes the built-in values.
void PhysicsManager::ApplyDefaultMaterial()
{
    PhysicsKit::Physics* sdk = GetPhysicsSDK();
    if (sdk == nullptr)
        return;
    m_ResolvedDefaultMaterial = PPtrBase::Dereference(m_DefaultMaterial.GetInstanceID());
    PhysicsKit::Material* material = sdk->getMaterial(0);
    if (material == nullptr)
        return;
    material->setDynamicFriction(0.6f);
    material->setStaticFriction(0.6f);
    material->setRestitution(0.0f);
}

void PhysicsManager::AttachToScene()
{
    if (PhysicsKit::Scene* scene = GetPhysicsScene())
    {
        scene->setSimulationEventCallback(nullptr, 0);
        scene->setSimulationEventCallback(this, 0);
    }
}

void PhysicsManager::OnPostLoad(int /*mode*/)
{
    PhysicsKit::Scene* scene = GetPhysicsScene();
    if (GetPhysicsSDK() == nullptr || scene == nullptr)
        return;
    scene->setGravity(ToKit(m_Gravity));
    scene->setBounceThresholdVelocity(m_BounceThreshold);
    if (GetManagerTable().Get(kManagerTableSlot) == this)
        ApplyDefaultMaterial();
}

void PhysicsManager::ResetToDefaults()
{
    if (GetPhysicsSDK() == nullptr)
        return;
    m_Gravity = kDefaultGravity;
    m_BounceThreshold = kDefaultBounceThreshold;
    m_SolverIterationCount = kDefaultSolverIterations;
    m_SolverVelocityIterations = kDefaultSolverVelocityIterations;
    BringMatrixToFullSize();
}

void PhysicsManager::CleanupBeforeDelete()
{
    m_Reports.Clear();
    PhysicsKit::Scene* scene = GetPhysicsScene();
    if (scene != nullptr && scene->getSimulationEventCallback(0) == this)
        scene->setSimulationEventCallback(nullptr, 0);
    Super::CleanupBeforeDelete();
}

void PhysicsManager::onContact(const PhysicsKit::ContactPair* pairs, uint32_t count) { m_Reports.RecordContacts(pairs, count); }
void PhysicsManager::onTrigger(const PhysicsKit::TriggerPair* pairs, uint32_t count) { m_Reports.RecordTriggers(pairs, count); }

void PhysicsManager::SetRigidbodyDepth(int depth, IntrusiveListNode<Rigidbody>& node)
{
    if (depth >= kDepthListCount - 1)
    {
        ErrorString("Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange");
        depth = kDepthListCount - 1;
    }
    m_DepthLists[depth].PushBack(node);
}

namespace
{
// Made at its first use, out of the way of the sync, which asks for it on every frame.
[[gnu::noinline]] TransformWatcherQueue* MadeTransformQueue()
{
    static TransformWatcherQueue queue;
    return &queue;
}

TransformWatcherQueue* s_TransformQueue = nullptr;

[[gnu::always_inline]] inline TransformWatcherQueue& TheTransformQueue()
{
    if (s_TransformQueue == nullptr) [[unlikely]]
        s_TransformQueue = MadeTransformQueue();
    return *s_TransformQueue;
}
}

TransformWatcherQueue& PhysicsTransformQueue()
{
    return TheTransformQueue();
}

void PhysicsManager::SyncTransforms()
{
    SyncPhysicsTransforms();
}

// A body leaves the queue as it is placed; placing one can only queue bodies again at the end. The
// queue is applied with or without a manager: bodies and colliders queue without one too.
void SyncPhysicsTransforms()
{
    TheTransformQueue().Apply();
}

void PhysicsManager::AddInterpolation(RigidbodyInterpolation& record)
{
    if (IntrusiveListNode<RigidbodyInterpolation>* first = m_Interpolations.First())
        m_Interpolations.InsertBefore(*first, record.node);
    else
        m_Interpolations.PushBack(record.node);
}

void DeferredPhysicsWarning::Queue(const char* text, InstanceID owner, bool warning)
{
    Unqueue();
    message = text;
    object = owner;
    isWarning = warning;
    if (PhysicsManagerExists())
        GetPhysicsManager().GetDeferredWarnings().PushBack(node);
}

PhysicsManager& GetPhysicsManager()
{
    return *static_cast<PhysicsManager*>(GetManagerTable().Get(PhysicsManager::kManagerTableSlot));
}

bool PhysicsManagerExists()
{
    return GetManagerTable().HasManager(PhysicsManager::kManagerTableSlot);
}

void ResetSceneIfEmpty()
{
    PhysicsKit::Scene* scene = GetPhysicsScene();
    if (GetPhysicsSDK() == nullptr || scene == nullptr)
        return;
    scene->fetchResults(true);
    if (scene->getNbActors(PhysicsKit::kActorSelectRigidStatic | PhysicsKit::kActorSelectRigidDynamic) != 0)
        return;
    const bool adaptiveForce = PhysicsManagerExists() && GetPhysicsManager().GetEnableAdaptiveForce();
    DestroyPhysicsScene();
    CreatePhysicsScene(adaptiveForce);
    if (!PhysicsManagerExists())
        return;
    PhysicsManager& manager = GetPhysicsManager();
    manager.AttachToScene();
    manager.OnPostLoad(0);
}
