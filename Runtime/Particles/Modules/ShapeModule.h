#pragma once
#include <cstdint>
#include <utility>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Containers/IntrusiveList.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Meshes/SkinnedMeshRenderer.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Particles/Modules/ShapeMeshSource.h"
#include "Runtime/Particles/XorShift128.h"

class ParticleSystemParticles;

// Where on the emitter a new particle starts and in which direction it leaves.
class ShapeModule : public ParticleSystemModule
{
public:
    enum Type : int32_t
    {
        kSphereVolume = 0,
        kSphereShell = 1,
        kHemisphereVolume = 2,
        kHemisphereShell = 3,
        kConeBase = 4,
        kBox = 5,
        kMesh = 6,
        kConeBaseShell = 7,
        kConeVolume = 8,
        kConeVolumeShell = 9,
        kCircle = 10,
        kCircleEdge = 11,
        kEdge = 12,
        kMeshRenderer = 13,
        kSkinnedMeshRenderer = 14,
    };

    ShapeModule();

    void ResetRandom(uint32_t seed) { m_Random.SetSeed(seed); }
    void Validate();
    // Places the particles [first, count) on the shape and turns their velocity into the
    // shape's direction, keeping its magnitude.
    void Emit(ParticleSystemParticles& particles, const Matrix4x4f& emissionMatrix, const Vector3f& shapeScale, size_t first);
    // The mesh of the Mesh type or of the (skinned) mesh renderer, followed through its users'
    // messages on the given node, and its triangle table.
    void RefreshMeshSource(IntrusiveListNode<Object>& userNode);
    void BuildTriangleTable();
    void ForgetMesh()
    {
        m_MeshSource.Forget();
        m_UserListMesh = nullptr;
    }
    // Brackets one update: emission reads the mesh only through the snapshot taken here. A skinned
    // source's pose is taken with it, its vertices brought into the emitter's space by worldToLocal.
    void PrepareMeshSnapshot(IntrusiveListNode<Object>& userNode, const Matrix4x4f& worldToLocal);
    void ReleaseMeshSnapshot() { m_MeshSource.ReleaseSnapshot(); }
    // The (skinned) mesh renderer the shape emits from while it exists.
    Renderer* GetSourceRenderer() const;
    // The Transform that places the emitter instead of the system's own: the mesh renderer's, or the
    // skinned renderer's root bone; null for the other types or a source that is gone.
    Transform* GetSourceTransform() const;
    bool EmitsFromMesh() const { return type == kMesh || type == kMeshRenderer || type == kSkinnedMeshRenderer; }
    const ShapeMeshSource& GetMeshSource() const { return m_MeshSource; }
    // The box that particles placed by the shape and moved by distances in (near, far) reach.
    void ComputeBounds(Vector3f& boundsMin, Vector3f& boundsMax, const Vector3f& shapeScale, std::pair<float, float> distance) const;

    int32_t type = kConeBase;
    float radius = 1.0f;
    float angle = 25.0f;
    float length = 5.0f;
    float boxX = 1.0f;
    float boxY = 1.0f;
    float boxZ = 1.0f;
    float arc = 360.0f;
    int32_t placementMode = 0;
    PPtr<Mesh> mesh;
    PPtr<MeshRenderer> meshRenderer;
    PPtr<SkinnedMeshRenderer> skinnedMeshRenderer;
    int32_t meshMaterialIndex = 0;
    float meshNormalOffset = 0.0f;
    bool randomDirection = false;
    bool useMeshMaterialIndex = false;
    bool useMeshColors = true;

    static const char* GetTypeString() { return "ShapeModule"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer);

private:
    // One draw of the shape: position offset p and direction d. False for the types it does not place.
    bool Sample(Vector3f& p, Vector3f& d, ColorRGBA32& tint);
    bool SampleMesh(Vector3f& p, Vector3f& d, ColorRGBA32& tint);
    // Per sub-mesh: the colour of the source renderer's material ("_Color", else "_TintColor"),
    // white without one; empty unless mesh colours are asked of a renderer source.
    dynamic_array<ColorRGBA32> SubMeshColors(int subMeshCount) const;
    void BuildTable(Mesh* source);
    Vector3f RandomConeDirection(float sinAngle, float cosAngle);

    XorShift128 m_Random;
    ShapeMeshSource m_MeshSource;
    Mesh* m_UserListMesh = nullptr; // the mesh whose user list holds the system's node
};

template<class TransferVisitor>
void ShapeModule::TransferFields(TransferVisitor& transfer)
{
    transfer.SetVersion(2);
    TransferBase(transfer);
    transfer.Transfer(type, "type");
    transfer.Transfer(radius, "radius");
    transfer.Transfer(angle, "angle");
    transfer.Transfer(length, "length");
    transfer.Transfer(boxX, "boxX");
    transfer.Transfer(boxY, "boxY");
    transfer.Transfer(boxZ, "boxZ");
    transfer.Transfer(arc, "arc");
    transfer.Transfer(placementMode, "placementMode");
    transfer.Transfer(mesh, "m_Mesh");
    transfer.Transfer(meshRenderer, "m_MeshRenderer");
    transfer.Transfer(skinnedMeshRenderer, "m_SkinnedMeshRenderer");
    transfer.Transfer(meshMaterialIndex, "m_MeshMaterialIndex");
    transfer.Transfer(meshNormalOffset, "m_MeshNormalOffset");
    transfer.Transfer(useMeshMaterialIndex, "m_UseMeshMaterialIndex");
    transfer.Transfer(useMeshColors, "m_UseMeshColors");
    transfer.Transfer(randomDirection, "randomDirection");
    transfer.Align();
    // The old cone base always emitted in random directions inside the cone.
    if (transfer.IsOldVersion(1) && type == kConeBase)
        randomDirection = true;
}
