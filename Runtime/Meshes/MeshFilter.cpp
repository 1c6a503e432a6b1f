/*
 * Holds a mesh by instance ID and hands that ID to the MeshRenderer on the same game object.
 * Loading and the component-added message both go through PushMeshToRenderer, which skips a
 * renderer that already has the ID, while SetSharedMesh passes it on unconditionally. Asking for
 * the filter's own mesh can replace the reference, and the replacement travels through
 * SetSharedMesh so the renderer follows.
 */
#include "Runtime/Meshes/MeshFilter.h"

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
#include "Runtime/Serialize/TypeTree/RenamedFieldRegistry.h"

QUORL_IMPLEMENT_OBJECT_CLASS(MeshFilter)

namespace
{
// Matches the exact class, so a component of a derived renderer class is not found. Null without a
// game object.
MeshRenderer* FindMeshRenderer(const Component& component)
{
    GameObject* gameObject = component.GetGameObjectPtr();
    return gameObject != nullptr ? static_cast<MeshRenderer*>(gameObject->FindComponentByExactClassID(MeshRenderer::kClassID)) : nullptr;
}
}

void MeshFilter::InitializeClass()
{
    // Data saved with the field name m_LodMesh is read into m_Mesh.
    GetRenamedFieldRegistry().RegisterRenamedField("MeshFilter", "m_LodMesh", "m_Mesh");
    MessageDispatchTable* table = GetMessageDispatchTable();
    if (table == nullptr)
        return;
    table->RegisterHandler(kClassID, kOnDidAddComponent,
                           [](Object* receiver, int, MessageData*) { static_cast<MeshFilter*>(receiver)->PushMeshToRenderer(); },
                           kOnDidAddComponent.parameterType);
}

template<class TransferVisitor>
void MeshFilter::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh", 0x800);
}

QUORL_IMPLEMENT_TRANSFER(MeshFilter)

void MeshFilter::OnPostLoad(int mode)
{
    Super::OnPostLoad(mode);
    PushMeshToRenderer();
}

// The stored ID may name nothing or an object of another class; both give null, so the cast below
// is reached only for a real mesh.
Mesh* MeshFilter::GetSharedMesh() const
{
    Object* object = PPtrBase::Dereference(m_Mesh.GetInstanceID());
    return object != nullptr && object->IsDerivedFromClass(Mesh::kClassID) ? static_cast<Mesh*>(object) : nullptr;
}

void MeshFilter::SetSharedMesh(InstanceID mesh)
{
    m_Mesh = PPtr<Mesh>(mesh);
    if (MeshRenderer* renderer = FindMeshRenderer(*this))
        renderer->SetMesh(mesh);
}

Mesh* MeshFilter::GetInstantiatedMesh()
{
    Mesh* mesh = Mesh::GetInstanceForOwner(GetSharedMesh(), *this);
    const InstanceID id = mesh != nullptr ? mesh->GetInstanceID() : kInstanceIDNone;
    // A mesh the filter already owns comes back with the same ID, and the renderer is left alone.
    if (id != m_Mesh.GetInstanceID())
        SetSharedMesh(id);
    return mesh;
}

void MeshFilter::PushMeshToRenderer()
{
    MeshRenderer* renderer = FindMeshRenderer(*this);
    if (renderer != nullptr && renderer->GetMeshID() != m_Mesh.GetInstanceID())
        renderer->SetMesh(m_Mesh.GetInstanceID());
}
