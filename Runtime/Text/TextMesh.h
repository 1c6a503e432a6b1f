#pragma once
#include <string_view>

#include "Runtime/Objects/Component.h"
#include "Runtime/Text/TextMeshUpdate.h"

class Font;
class Mesh;

// 3D text: shows its text in the world through its game object's MeshRenderer. Its mesh, made on
// first need and owned by the component, is laid out again whenever the text's fields are loaded
// or changed and whenever a font texture is rebuilt (glyph coordinates move then).
class TextMesh : public Quorl::Component
{
    QUORL_DECLARE_OBJECT_CLASS(TextMesh, Quorl::Component, 102)
    QUORL_DECLARE_TRANSFER()

public:
    explicit TextMesh(MemoryLabel label) : Component(label) {}

    void OnPostLoad(int mode) override;
    void CleanupBeforeDelete() override;

    const TextMeshFields& GetFields() const { return m_Fields; }
    // Change the text or its font (null: the built-in font) and lay it out again.
    void SetText(std::string_view text);
    void SetFont(Font* font);
    // Lays the text out into the component's mesh and hands the mesh to the MeshRenderer; a
    // renderer without materials gets the font's.
    void ApplyToMesh();
    Mesh* GetMesh();

private:
    void HandMeshToRenderer();

    TextMeshFields m_Fields;
    Mesh* m_Mesh = nullptr;
};
