#include "Runtime/Shaders/Material.h"

QUORL_IMPLEMENT_OBJECT_CLASS(Material)

InstanceID Material::GetSavedTexture(int32_t nameId) const
{
    const auto found = m_SavedProperties.m_TexEnvs.find(nameId);
    return found != m_SavedProperties.m_TexEnvs.end() ? found->second.m_Texture : kInstanceIDNone;
}
