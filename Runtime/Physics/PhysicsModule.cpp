#include "Runtime/Physics/PhysicsModule.h"

#include "Platform/PhysicsKit/Cooking.h"
#include "Platform/PhysicsKit/Physics.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Callbacks/ModuleLifecycleCallbacks.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Physics/PhysicsBindings.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Objects/ComponentMessage.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/CollisionMeshData.h"
#include "Runtime/Physics/MemoryStream.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsScriptClasses.h"
#include "Runtime/Physics/PhysicsWorld.h"

namespace
{
constexpr uint32_t kMirroringScale = 4;
constexpr uint16_t kConvexVertexLimit = 256;

PhysicsKit::KitObject* CreateFromStream(bool convex, MemoryStream& stream)
{
    PhysicsKit::Physics* sdk = GetPhysicsSDK();
    if (sdk == nullptr)
        return nullptr;
    if (convex)
        return sdk->createConvexMesh(stream);
    return sdk->createTriangleMesh(stream);
}

ManagedObjectPtr ConvertCollisionArgument(const MessageData& data)
{
    IPhysics* physics = GetPhysicsModule();
    return physics != nullptr ? physics->ConvertCollision(*static_cast<const CollisionRecord*>(data.scriptObject)) : nullptr;
}

void CreatePhysicsModule()
{
    SetPhysicsModule(QUORL_NEW(PhysicsModule, kMemPhysics));
    SetScriptMessageArgumentConverter(kMessageParameterCollision, &ConvertCollisionArgument);
}

void SecondInitializePhysicsModule()
{
}

void DestroyPhysicsModule()
{
    SetScriptMessageArgumentConverter(kMessageParameterCollision, nullptr);
    QUORL_DELETE(static_cast<PhysicsModule*>(GetPhysicsModule()), kMemPhysics);
    SetPhysicsModule(nullptr);
}
}

bool CookMesh(Mesh& mesh, bool convex, const Matrix4x4f& transform, uint32_t transformOptions, MemoryStream& stream)
{
    PhysicsKit::Cooking* cooking = GetPhysicsCooking();
    dynamic_array<Vector3f> vertices(kMemTempAlloc);
    dynamic_array<uint16_t> triangles(kMemTempAlloc);
    dynamic_array<uint16_t> remap(kMemTempAlloc);
    if (cooking == nullptr || !ExtractCollisionMesh(mesh, vertices, triangles, remap))
        return false;
    if (transformOptions != 0)
    {
        for (Vector3f& vertex : vertices)
            vertex = transform.MultiplyPoint3(vertex);
    }
    const PhysicsKit::BoundedData points{static_cast<uint32_t>(vertices.size()), sizeof(Vector3f), vertices.data()};
    if (convex)
    {
        PhysicsKit::ConvexMeshDesc desc;
        desc.points = points;
        desc.flags = PhysicsKit::kConvexComputeHull;
        desc.vertexLimit = kConvexVertexLimit;
        return cooking->cookConvexMesh(desc, stream);
    }
    if (triangles.empty())
        return false;
    PhysicsKit::TriangleMeshDesc desc;
    desc.points = points;
    desc.triangles = {static_cast<uint32_t>(triangles.size() / 3), 3 * sizeof(uint16_t), triangles.data()};
    desc.flags = PhysicsKit::kMesh16BitIndices | ((transformOptions & kMirroringScale) != 0 ? PhysicsKit::kMeshFlipNormals : 0u);
    return cooking->cookTriangleMesh(desc, stream);
}

void PhysicsModule::SetRigidbodyState(Rigidbody& body, const RigidbodyState& state)
{
    body.SetPosition(state.position);
    body.SetRotation(state.rotation);
    body.SetVelocity(state.velocity);
    body.SetAngularVelocity(state.angularVelocity);
}

void PhysicsModule::GetRigidbodyState(Rigidbody& body, RigidbodyState& state)
{
    state.position = body.GetPosition();
    state.rotation = body.GetRotation();
    state.velocity = body.GetVelocity();
    state.angularVelocity = body.GetAngularVelocity();
}

Vector3f PhysicsModule::GetRigidbodyVelocity(Rigidbody& body) { return body.GetVelocity(); }

Vector3f PhysicsModule::GetGravity()
{
    return PhysicsManagerExists() ? GetPhysicsManager().GetGravity() : Vector3f(0.0f, -9.81f, 0.0f);
}

void PhysicsModule::SetCapsuleHeight(CapsuleCollider& capsule, float height) { capsule.SetHeight(height); }

ManagedObjectPtr PhysicsModule::ConvertCollision(const CollisionRecord& record) { return ConvertCollisionToManaged(record); }

InstanceID PhysicsModule::GetColliderMaterialID(Collider& collider) { return collider.GetMaterialInstanceID(); }

InstanceID PhysicsModule::GetMeshColliderMeshID(MeshCollider& collider) { return collider.GetSharedMeshInstanceID(); }

IPhysics::CollisionMeshHandle PhysicsModule::CookAndCreateMesh(Mesh& mesh, bool convex, const Matrix4x4f& transform, uint32_t transformOptions)
{
    MemoryStream stream(nullptr, 0);
    if (!CookMesh(mesh, convex, transform, transformOptions, stream))
        return nullptr;
    return CreateFromStream(convex, stream);
}

void PhysicsModule::CookMeshToBytes(Mesh& mesh, bool convex, int32_t targetPlatform, dynamic_array<uint8_t>& bytes)
{
    PhysicsKit::Cooking* cooking = GetPhysicsCooking();
    if (cooking == nullptr)
    {
        bytes.clear_dealloc();
        return;
    }
    const PhysicsKit::CookingParams saved = cooking->getParams();
    PhysicsKit::CookingParams forTarget = saved;
    forTarget.targetPlatform = static_cast<PhysicsKit::CookingPlatform>(targetPlatform);
    cooking->setParams(forTarget);
    MemoryStream stream(nullptr, 0);
    if (CookMesh(mesh, convex, Matrix4x4f::Identity(), 0, stream))
        bytes.assign(stream.GetData(), stream.GetData() + stream.GetWrittenSize());
    else
        bytes.clear_dealloc();
    cooking->setParams(saved);
}

// No cloth component exists in this system, so no cloth object ever reaches this.
void PhysicsModule::UpdateCloth(void*, const void*, int32_t, bool) {}

void PhysicsModule::ReleaseKitObject(PhysicsKit::KitObject* object)
{
    if (object != nullptr)
        object->release();
}

PhysicsKit::KitObject* PhysicsModule::CreateHeightField(const PhysicsKit::HeightFieldDesc& desc)
{
    PhysicsKit::Physics* sdk = GetPhysicsSDK();
    return sdk != nullptr ? sdk->createHeightField(desc) : nullptr;
}

void PhysicsModule::ReleaseTriangleMesh(CollisionMeshHandle mesh) { ReleaseKitObject(mesh); }

void PhysicsModule::ReleaseConvexMesh(CollisionMeshHandle mesh) { ReleaseKitObject(mesh); }

IPhysics::CollisionMeshHandle PhysicsModule::CreateMeshFromCookedBytes(bool convex, const uint8_t* bytes, size_t size)
{
    if (bytes == nullptr || size == 0 || size > UINT32_MAX)
        return nullptr;
    MemoryStream stream(const_cast<uint8_t*>(bytes), static_cast<uint32_t>(size));
    return CreateFromStream(convex, stream);
}

void PhysicsModule::FreeBlock(void* block)
{
    if (block != nullptr)
        ::operator delete(block);
}

void RegisterPhysicsModule()
{
    ModuleLifecycleCallbacks& callbacks = ModuleLifecycleCallbacks::Get();
    callbacks.initialize.Register(&CreatePhysicsModule);
    callbacks.secondInitialize.Register(&SecondInitializePhysicsModule);
    callbacks.cleanup.Register(&DestroyPhysicsModule);
    AddInternalCallModule(GetPhysicsInternalCalls());
}
