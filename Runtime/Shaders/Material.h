#pragma once
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Shaders/SavedMaterialProperties.h"

// A material: a shader with its saved property values. So far it holds the saved values that
// other assets read (a font's glyph texture); its shader and stored form come with the material
// assets.
class Material : public NamedObject
{
    QUORL_DECLARE_OBJECT_CLASS(Material, NamedObject, 21)

public:
    explicit Material(MemoryLabel label) : NamedObject(label) {}

    SavedMaterialProperties& GetSavedProperties() { return m_SavedProperties; }
    const SavedMaterialProperties& GetSavedProperties() const { return m_SavedProperties; }
    // The saved texture of the property, or none.
    InstanceID GetSavedTexture(int32_t nameId) const;

private:
    SavedMaterialProperties m_SavedProperties;
};
