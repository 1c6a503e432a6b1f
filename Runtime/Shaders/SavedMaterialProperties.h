#pragma once
#include <map>
#include <utility>
#include <vector>

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Objects/ObjectTypes.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"

// A saved texture property of a material: the texture's instance ID (0 for none) and its tiling.
struct SavedTexEnv
{
    InstanceID m_Texture = 0;
    Vector2f m_Scale { 1.0f, 1.0f };
    Vector2f m_Offset { 0.0f, 0.0f };
};

// The property values a material stores, keyed by FastPropertyName id.
struct SavedMaterialProperties
{
    std::map<int32_t, SavedTexEnv> m_TexEnvs;
    std::map<int32_t, float> m_Floats;
    std::map<int32_t, ColorRGBAf> m_Colors;
};

// Describes the texture of an instance ID for binding; false when it does not resolve to a
// texture. The texture classes install theirs; without one every saved texture reads as none.
using ShaderTextureResolver = bool (*)(InstanceID texture, ShaderTextureInfo& out);
void SetShaderTextureResolver(ShaderTextureResolver resolver);

// Sets each saved value whose name the sheet already has with that kind; others are skipped.
void ApplySavedProperties(const SavedMaterialProperties& saved, ShaderPropertySheet& sheet);
// Adds the sheet's properties the saved maps lack (floats, non-companion vectors, textures with
// their "_ST" tiling); existing entries are never changed. True when anything was added.
bool AddMissingSavedProperties(SavedMaterialProperties& saved, const ShaderPropertySheet& sheet);

// The maps' entries ordered by the byte order of the names' texts, as files list them.
std::vector<std::pair<int32_t, SavedTexEnv>> GetSortedTexEnvs(const std::map<int32_t, SavedTexEnv>& map);
std::vector<std::pair<int32_t, float>> GetSortedFloats(const std::map<int32_t, float>& map);
std::vector<std::pair<int32_t, ColorRGBAf>> GetSortedColors(const std::map<int32_t, ColorRGBAf>& map);
