#pragma once
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Objects/PPtr.h"

class Mesh;

// Names the mesh its game object's MeshRenderer draws. The filter pushes its mesh into the
// renderer whenever either side appears or the mesh changes, so wake order does not matter.
class MeshFilter : public Component
{
    QUORL_DECLARE_OBJECT_CLASS(MeshFilter, Component, 33)
    QUORL_DECLARE_TRANSFER()

public:
    explicit MeshFilter(MemoryLabel label) : Component(label) {}

    // The "OnDidAddComponent" handler and the former field name.
    static void InitializeClass();

    void OnPostLoad(int mode) override;

    InstanceID GetSharedMeshID() const { return m_Mesh.GetInstanceID(); }
    Mesh* GetSharedMesh() const;
    void SetSharedMesh(InstanceID mesh);
    // The filter's own mesh: a shared mesh is cloned for the filter first.
    Mesh* GetInstantiatedMesh();
    // Hands the mesh to the game object's MeshRenderer when it holds another.
    void PushMeshToRenderer();

private:
    PPtr<Mesh> m_Mesh;
};
