/*
 * Keeps a mesh in step with the component's text. Loading and the setters all end in ApplyToMesh,
 * which lays the fields out, copies the result into the mesh and passes it to the renderer.
 * GetMesh creates the mesh when it is first asked for, and CleanupBeforeDelete destroys it.
 */
#include "Runtime/Text/TextMesh.h"

#include <vector>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ObjectLookup.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/Font.h"

QUORL_IMPLEMENT_OBJECT_CLASS(TextMesh)

namespace
{
// Hidden, never saved: the mesh belongs to the component alone.
constexpr int kOwnedMeshHideFlags = 61;
constexpr int kPostLoadCreated = 4;

// Splits the interleaved vertices into one array per attribute, the form in which the mesh takes
// them.
void CopyIntoMesh(const TextMeshData& laidOut, Mesh& mesh)
{
    const uint32_t count = static_cast<uint32_t>(laidOut.vertices.size());
    std::vector<Vector3f> positions(count);
    std::vector<ColorRGBA32> colors(count);
    std::vector<Vector2f> uvs(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        positions[i] = laidOut.vertices[i].position;
        colors[i] = laidOut.vertices[i].color;
        uvs[i] = laidOut.vertices[i].uv;
    }
    // The old triangles go first, as they could point past the end of a shorter text's vertices.
    mesh.ClearGeometry(false);
    mesh.AssignPositions(positions.data(), count);
    mesh.AssignColors32(colors.data(), count);
    // Passed as plain floats, two per vertex, which relies on x and y lying next to each other in
    // Vector2f.
    mesh.AssignTexCoords(0, &uvs.data()->x, 2, count);
    // One submesh per material list, in the same order, so a tag's material index selects the
    // renderer's material slot.
    mesh.ChangeSubMeshCount(static_cast<int>(laidOut.subMeshes.size()), false);
    for (size_t subMesh = 0; subMesh < laidOut.subMeshes.size(); ++subMesh)
        mesh.AssignSubMeshIndices(laidOut.subMeshes[subMesh].data(), static_cast<uint32_t>(laidOut.subMeshes[subMesh].size()), static_cast<int>(subMesh),
                                  kPrimitiveTriangles, Mesh::kIndices16Bit);
    mesh.AssignBounds(AABB(laidOut.boundsCenter, laidOut.boundsExtent));
}
}

template<class TransferVisitor>
void TextMesh::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.Transfer(m_Fields.text, "m_Text");
    transfer.Transfer(m_Fields.offsetZ, "m_OffsetZ");
    transfer.Transfer(m_Fields.characterSize, "m_CharacterSize");
    transfer.Transfer(m_Fields.lineSpacing, "m_LineSpacing");
    transfer.Transfer(m_Fields.anchor, "m_Anchor");
    transfer.Transfer(m_Fields.alignment, "m_Alignment");
    transfer.Transfer(m_Fields.tabSize, "m_TabSize");
    transfer.Transfer(m_Fields.fontSize, "m_FontSize");
    transfer.Transfer(m_Fields.fontStyle, "m_FontStyle");
    transfer.Transfer(m_Fields.richText, "m_RichText");
    // Realigns the stream after the bool, before the font reference follows.
    transfer.Align();
    transfer.Transfer(m_Fields.font, "m_Font");
    transfer.Transfer(m_Fields.color, "m_Color");
}

QUORL_IMPLEMENT_TRANSFER(TextMesh)

void TextMesh::OnPostLoad(int mode)
{
    // The base class finishes loading before the mesh is built.
    Super::OnPostLoad(mode);
    ApplyToMesh();
}

void TextMesh::CleanupBeforeDelete()
{
    // The mesh belongs to this component, so it has to go with it. Clearing the pointer keeps
    // GetMesh from returning a destroyed mesh.
    if (m_Mesh != nullptr)
        DestroyObjectByInstanceID(m_Mesh->GetInstanceID());
    m_Mesh = nullptr;
    Super::CleanupBeforeDelete();
}

void TextMesh::SetText(std::string_view text)
{
    m_Fields.text = text;
    ApplyToMesh();
}

void TextMesh::SetFont(Font* font)
{
    // The font is held by instance ID, so the fields keep no raw pointer to it.
    m_Fields.font = PPtr<Font>(font != nullptr ? font->GetInstanceID() : kInstanceIDNone);
    ApplyToMesh();
}

Mesh* TextMesh::GetMesh()
{
    if (m_Mesh == nullptr)
    {
        m_Mesh = static_cast<Mesh*>(Object::Produce(kClassIDMesh, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        m_Mesh->Reset();
        m_Mesh->OnPostLoad(kPostLoadCreated);
        m_Mesh->SetHideFlags(kOwnedMeshHideFlags);
    }
    return m_Mesh;
}

void TextMesh::ApplyToMesh()
{
    // Fetched first, since this also sets m_Mesh, which HandMeshToRenderer uses without a check.
    Mesh& mesh = *GetMesh();
    UpdateTextMesh(m_Fields);
    CopyIntoMesh(m_Fields.mesh, mesh);
    HandMeshToRenderer();
}

void TextMesh::HandMeshToRenderer()
{
    GameObject* gameObject = GetGameObjectPtr();
    auto* renderer = gameObject != nullptr ? static_cast<MeshRenderer*>(gameObject->FindComponentDerivedFrom(MeshRenderer::kClassID)) : nullptr;
    // Without a renderer the mesh is still up to date and can be read through GetMesh.
    if (renderer == nullptr)
        return;
    renderer->SetMesh(m_Mesh->GetInstanceID());
    // Materials already set are kept, so changing the font later doesn't replace them.
    if (renderer->GetMaterialCount() != 0)
        return;
    // A reference that no longer resolves falls back to the built-in font, just like an unset one.
    const Font* font = m_Fields.font.Get() != nullptr ? m_Fields.font.Get() : GetBuiltinFont();
    if (font == nullptr || font->m_DefaultMaterial.Get() == nullptr)
        return;
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(0, font->m_DefaultMaterial.GetInstanceID());
}
