/*
 * Creates and ends the single SDK object, which in turn makes scenes, actors and materials.
 * CreatePhysics needs the current foundation and publishes the object through g_Physics, where
 * GetPhysics finds it until release. Scenes and actors are handed out without being recorded here,
 * while materials are listed and deleted with the SDK object.
 */
#include "Platform/PhysicsKit/Physics.h"

#include <algorithm>

#include "Platform/PhysicsKit/Foundation.h"
#include "Platform/PhysicsKit/KitMemory.h"
#include "Platform/PhysicsKit/Material.h"
#include "Platform/PhysicsKit/RigidActor.h"
#include "Platform/PhysicsKit/Scene.h"

namespace PhysicsKit
{
namespace
{
Physics* g_Physics = nullptr;
}

Physics* CreatePhysics(uint32_t version, Foundation& foundation, const TolerancesScale& scale, bool /*trackOutstandingAllocations*/)
{
    // A requested failure answers null before the arguments are looked at, and without a report
    // from here.
    if (TakePhysicsCreationFailure())
        return nullptr;
    if (version != kVersion || g_Physics != nullptr || GetFoundation() != &foundation)
    {
        PHYSICSKIT_REPORT(kErrorInvalidParameter, "CreatePhysics: wrong version, foreign foundation or an SDK object exists already");
        return nullptr;
    }
    g_Physics = KitNew<Physics>(scale);
    return g_Physics;
}

Physics* GetPhysics() { return g_Physics; }

Physics::~Physics()
{
    // Materials still listed die here, so nothing may use them after the SDK object is released.
    for (Material* material : m_Materials)
        KitDelete(material);
}

void Physics::release()
{
    // Cleared before the deletion so that GetPhysics never returns a destroyed object and
    // CreatePhysics can succeed again.
    if (g_Physics == this)
        g_Physics = nullptr;
    KitDelete(this);
}

Scene* Physics::createScene(const SceneDesc& desc)
{
    if (!desc.IsValid())
    {
        PHYSICSKIT_REPORT(kErrorInvalidParameter, "Physics::createScene: the scene descriptor is not valid");
        return nullptr;
    }
    return KitNew<Scene>(desc);
}

RigidStatic* Physics::createRigidStatic(const Transform& pose)
{
    if (!pose.IsValid())
    {
        PHYSICSKIT_REPORT(kErrorInvalidParameter, "Physics::createRigidStatic: pose is not valid.");
        return nullptr;
    }
    return KitNew<RigidStatic>(pose);
}

RigidDynamic* Physics::createRigidDynamic(const Transform& pose)
{
    if (!pose.IsValid())
    {
        PHYSICSKIT_REPORT(kErrorInvalidParameter, "Physics::createRigidDynamic: pose is not valid.");
        return nullptr;
    }
    return KitNew<RigidDynamic>(pose);
}

Material* Physics::createMaterial(float staticFriction, float dynamicFriction, float restitution)
{
    Material* material = KitNew<Material>(staticFriction, dynamicFriction, restitution);
    m_Materials.push_back(material);
    return material;
}

void Physics::releaseMaterial(Material& material)
{
    auto found = std::find(m_Materials.begin(), m_Materials.end(), &material);
    // A material that is not listed is left alone.
    if (found == m_Materials.end())
        return;
    // Erasing moves later materials down one index, so releasing the first makes the second the
    // default.
    m_Materials.erase(found);
    KitDelete(&material);
}

// The extension and vehicle libraries keep no state of their own in this kit.
bool InitExtensions(Physics& /*physics*/) { return true; }
void CloseExtensions() {}
bool InitVehicleSDK(Physics& /*physics*/) { return true; }
void CloseVehicleSDK() {}
}
