#pragma once
#include <cstdint>
#include <vector>

#include "Platform/PhysicsKit/Meshes.h"
#include "Platform/PhysicsKit/PhysicsKitTypes.h"

namespace PhysicsKit
{
class Foundation;
class Material;
class RigidDynamic;
class RigidStatic;
class Scene;
struct SceneDesc;

// The SDK object: makes scenes, actors and materials. One may exist at a time.
class Physics
{
public:
    const TolerancesScale& getTolerancesScale() const { return m_Scale; }
    // Null, with an invalid-parameter report, for a descriptor without dispatcher or shader.
    Scene* createScene(const SceneDesc& desc);
    RigidStatic* createRigidStatic(const Transform& pose);
    RigidDynamic* createRigidDynamic(const Transform& pose);
    Material* createMaterial(float staticFriction, float dynamicFriction, float restitution);
    // Meshes from cooked bytes; null for bytes of another kind or damaged ones.
    ConvexMesh* createConvexMesh(InputStream& stream) { return ReadConvexMesh(stream); }
    TriangleMesh* createTriangleMesh(InputStream& stream) { return ReadTriangleMesh(stream); }
    HeightField* createHeightField(const HeightFieldDesc& desc) { return CreateHeightField(desc); }
    uint32_t getNbMaterials() const { return static_cast<uint32_t>(m_Materials.size()); }
    // Materials in creation order; the first is the default of every shape without its own.
    Material* getMaterial(uint32_t index) const { return index < m_Materials.size() ? m_Materials[index] : nullptr; }
    void releaseMaterial(Material& material);
    // Visual-debugger flags; the kit has no debugger transport, so they are only kept.
    void setVisualDebuggerFlag(uint32_t flag, bool value) { m_DebuggerFlags = value ? (m_DebuggerFlags | flag) : (m_DebuggerFlags & ~flag); }
    uint32_t getVisualDebuggerFlags() const { return m_DebuggerFlags; }
    void release();

    explicit Physics(const TolerancesScale& scale) : m_Scale(scale) {}
    ~Physics();

private:
    TolerancesScale m_Scale;
    std::vector<Material*> m_Materials;
    uint32_t m_DebuggerFlags = 0;
};

// Null when the version is wrong, no foundation is given or a test asked for a failure.
Physics* CreatePhysics(uint32_t version, Foundation& foundation, const TolerancesScale& scale,
                       bool trackOutstandingAllocations = false);
Physics* GetPhysics();

// The extension and vehicle libraries: they need an SDK and hold nothing of their own.
bool InitExtensions(Physics& physics);
void CloseExtensions();
bool InitVehicleSDK(Physics& physics);
void CloseVehicleSDK();
}
