/*
 * Converts a material's saved properties between maps keyed by property ID and maps keyed by name
 * text, the form a transfer visits. FillFromSaved runs before the maps are transferred unless the
 * visitor reads; StoreIntoSaved runs after a read or a reference-only visit. Each one empties its
 * destination first.
 */
#include "Runtime/Shaders/MaterialFieldTypes.h"

namespace
{
StoredPropertyName NameOf(int32_t id)
{
    return { EngineString(FastPropertyName::GetName(id)) };
}

int32_t IdOf(const StoredPropertyName& name)
{
    // Interned here because IDs are not stored: a name not met before gets a new ID.
    return FastPropertyName::GetOrCreateID(name.name.c_str());
}
}

void StoredMaterialProperties::FillFromSaved()
{
    texEnvs.clear();
    floats.clear();
    colors.clear();
    for (const auto& [id, texEnv] : saved.m_TexEnvs)
        texEnvs.emplace(NameOf(id), StoredTexEnv { PPtr<Texture>(texEnv.m_Texture), { texEnv.m_Scale.x, texEnv.m_Scale.y },
                                                   { texEnv.m_Offset.x, texEnv.m_Offset.y } });
    for (const auto& [id, value] : saved.m_Floats)
        floats.emplace(NameOf(id), value);
    for (const auto& [id, value] : saved.m_Colors)
        colors.emplace(NameOf(id), StoredColor { value });
}

void StoredMaterialProperties::StoreIntoSaved() const
{
    // saved is a reference member, so this const method can still change the material's maps.
    saved.m_TexEnvs.clear();
    saved.m_Floats.clear();
    saved.m_Colors.clear();
    for (const auto& [name, texEnv] : texEnvs)
        saved.m_TexEnvs.emplace(IdOf(name), SavedTexEnv { texEnv.texture.GetInstanceID(), Vector2f(texEnv.scale.x, texEnv.scale.y),
                                                          Vector2f(texEnv.offset.x, texEnv.offset.y) });
    for (const auto& [name, value] : floats)
        saved.m_Floats.emplace(IdOf(name), value);
    for (const auto& [name, color] : colors)
        saved.m_Colors.emplace(IdOf(name), color.value);
}
