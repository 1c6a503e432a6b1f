/*
 * Moves values between a material's saved maps and a shader's property sheet, and lists the maps
 * in name order. ApplySavedProperties pushes saved values into the sheet, and
 * AddMissingSavedProperties fills gaps in the maps from it. Textures are saved as instance IDs, so
 * binding one depends on the resolver installed beforehand.
 */
#include "Runtime/Shaders/SavedMaterialProperties.h"

#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/Properties/FastPropertyName.h"

namespace
{
ShaderTextureResolver s_Resolver = nullptr;

template<class Value>
std::vector<std::pair<int32_t, Value>> SortedByNameText(const std::map<int32_t, Value>& map)
{
    // The map is ordered by numeric ID, which says nothing about the text, so the entries are
    // copied and sorted again. The comparison is bytewise: "_B" comes before "_a".
    std::vector<std::pair<int32_t, Value>> sorted(map.begin(), map.end());
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return std::strcmp(FastPropertyName::GetName(a.first), FastPropertyName::GetName(b.first)) < 0;
    });
    return sorted;
}

Vector4f ToVector(const ColorRGBAf& color)
{
    return Vector4f(color.r, color.g, color.b, color.a);
}
}

void SetShaderTextureResolver(ShaderTextureResolver resolver)
{
    s_Resolver = resolver;
}

void ApplySavedProperties(const SavedMaterialProperties& saved, ShaderPropertySheet& sheet)
{
    for (const auto& [name, value] : saved.m_Floats)
        if (sheet.FindPropertyInRange(name, ShaderPropertySheet::kRangeFloat) >= 0)
            sheet.SetFloat(name, value, 0);
    // The sheet's vector range takes its values from m_Colors, so plain vectors are saved as
    // colours too.
    for (const auto& [name, color] : saved.m_Colors)
        if (sheet.FindPropertyInRange(name, ShaderPropertySheet::kRangeVector) >= 0)
            sheet.SetVector(name, ToVector(color), 0);
    for (const auto& [name, texEnv] : saved.m_TexEnvs)
    {
        if (sheet.FindPropertyInRange(name, ShaderPropertySheet::kRangeTexture) < 0)
            continue;
        ShaderTextureInfo info;
        // info is passed on only when the resolver filled it. An unresolved texture is set as
        // null, but its scale and offset still apply.
        bool resolved = texEnv.m_Texture != 0 && s_Resolver != nullptr && s_Resolver(texEnv.m_Texture, info);
        sheet.SetTextureFromInfoWithScaleOffset(name, resolved ? &info : nullptr, texEnv.m_Scale, texEnv.m_Offset);
    }
}

bool AddMissingSavedProperties(SavedMaterialProperties& saved, const ShaderPropertySheet& sheet)
{
    bool added = false;
    using Sheet = ShaderPropertySheet;
    // try_emplace reports whether it inserted, and |= does not short-circuit, so each property is
    // tried even after added is true.
    for (int32_t i = sheet.GetRangeBegin(Sheet::kRangeFloat); i < sheet.GetRangeEnd(Sheet::kRangeFloat); ++i)
        added |= saved.m_Floats.try_emplace(sheet.GetNameAt(i), sheet.GetFloatByIndex(i)).second;
    for (int32_t i = sheet.GetRangeBegin(Sheet::kRangeVector); i < sheet.GetRangeEnd(Sheet::kRangeVector); ++i)
    {
        if ((sheet.GetDescriptorAt(i) & Sheet::kCompanionMark) != 0)
            continue;
        Vector4f v = sheet.GetVectorByIndex(i);
        added |= saved.m_Colors.try_emplace(sheet.GetNameAt(i), ColorRGBAf(v.x, v.y, v.z, v.w)).second;
    }
    for (int32_t i = sheet.GetRangeBegin(Sheet::kRangeTexture); i < sheet.GetRangeEnd(Sheet::kRangeTexture); ++i)
    {
        const auto& slot = sheet.ValueAt<TexturePropertySlot>(sheet.GetValueOffsetAt(i));
        Vector4f st = sheet.GetTextureScaleOffset(slot.scaleOffsetIndex);
        // The tiling vector holds scale in x and y, offset in z and w: (2, 2, 0.5, 0) becomes
        // scale (2, 2) and offset (0.5, 0). The new entry names no texture.
        SavedTexEnv texEnv { 0, Vector2f(st.x, st.y), Vector2f(st.z, st.w) };
        added |= saved.m_TexEnvs.try_emplace(sheet.GetNameAt(i), texEnv).second;
    }
    return added;
}

std::vector<std::pair<int32_t, SavedTexEnv>> GetSortedTexEnvs(const std::map<int32_t, SavedTexEnv>& map)
{
    return SortedByNameText(map);
}

std::vector<std::pair<int32_t, float>> GetSortedFloats(const std::map<int32_t, float>& map)
{
    return SortedByNameText(map);
}

std::vector<std::pair<int32_t, ColorRGBAf>> GetSortedColors(const std::map<int32_t, ColorRGBAf>& map)
{
    return SortedByNameText(map);
}
