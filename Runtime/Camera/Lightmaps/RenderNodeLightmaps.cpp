/*
 * Turns a node's lightmap indices into shader state for the draw. SetupNodeLightmaps writes both
 * halves of each ON/OFF keyword pair on every call, so a keyword set reused from another node
 * keeps no stale lightmap choice, and it binds textures just for the kinds of lightmap the node
 * has. The decode vectors go through a property sheet instead, and NodeUsesLightProbes answers
 * from the node's own renderer data, without the lightmap tables.
 */
#include "Runtime/Camera/Lightmaps/RenderNodeLightmaps.h"

#include "Runtime/Camera/Cameras/BuiltinStateValues.h"
#include "Runtime/RenderNodes/RenderNode.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/BuiltinShaderState.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/ShaderKeywordMap.h"
#include "Runtime/Shaders/ShaderKeywordSet.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"

namespace
{
template<class Entry>
const Entry* EntryAt(const Entry* entries, int32_t count, uint16_t index)
{
    // A count of 0 gives null for every index, so the table pointer may itself be null.
    return index < count ? &entries[index] : nullptr;
}
}

void SetupNodeLightmaps(const NodeLightmapData& data, uint16_t lightmapIndex, uint16_t dynamicLightmapIndex,
                        ShaderKeywordSet& keywords, BuiltinShaderState& builtins)
{
    const bool baked = lightmapIndex < kLightmapIndexNotBaked;
    const bool realtime = dynamicLightmapIndex != kLightmapIndexNone;
    const bool directional = baked || realtime;
    // At most one of the two directional keywords is on; mode 0, or a node with neither kind of
    // lightmap, turns both off.
    SetShaderKeyword(keywords, "DIRLIGHTMAP_SEPARATE", directional && data.lightmapsMode == 2);
    SetShaderKeyword(keywords, "DIRLIGHTMAP_COMBINED", directional && data.lightmapsMode == 1);

    SetShaderKeyword(keywords, "LIGHTMAP_OFF", !baked);
    SetShaderKeyword(keywords, "LIGHTMAP_ON", baked);
    if (baked)
    {
        // An index past the table still leaves LIGHTMAP_ON set but binds texture 0: index 5 with 3
        // lightmaps finds no entry, so both textures become 0 rather than those of an earlier
        // node.
        const LightmapTextures* entry = EntryAt(data.lightmaps, data.lightmapCount, lightmapIndex);
        SetBuiltinTexture(builtins, "quorl_Lightmap", entry != nullptr ? entry->lightmap : 0, kTexDim2D);
        SetBuiltinTexture(builtins, "quorl_LightmapInd", entry != nullptr ? entry->directional : 0, kTexDim2D);
    }

    SetShaderKeyword(keywords, "DYNAMICLIGHTMAP_OFF", !realtime);
    SetShaderKeyword(keywords, "DYNAMICLIGHTMAP_ON", realtime);
    // The keywords above must be written before this return, since DYNAMICLIGHTMAP_OFF has to
    // reach nodes without a realtime lightmap too.
    if (!realtime)
        return;
    const DynamicLightmapTextures* entry = EntryAt(data.dynamicLightmaps, data.dynamicLightmapCount, dynamicLightmapIndex);
    SetBuiltinTexture(builtins, "quorl_DynamicLightmap", entry != nullptr ? entry->lightmap : 0, kTexDim2D);
    // Mode 1 adds the directionality texture and mode 2 adds the normal texture as well; in mode 0
    // these slots keep whatever was bound before.
    if (data.lightmapsMode != 0)
        SetBuiltinTexture(builtins, "quorl_DynamicDirectionality", entry != nullptr ? entry->directionality : 0, kTexDim2D);
    if (data.lightmapsMode == 2)
        SetBuiltinTexture(builtins, "quorl_DynamicNormal", entry != nullptr ? entry->normal : 0, kTexDim2D);
}

void SetLightmapDecodeValues(const Vector4f& lightmap, const Vector4f& dynamicLightmap, ShaderPropertySheet& sheet)
{
    // Function statics look each name up on the first call and reuse the ID afterwards.
    static const int32_t lightmapName = FastPropertyName::GetOrCreateID("quorl_Lightmap_HDR");
    static const int32_t dynamicLightmapName = FastPropertyName::GetOrCreateID("quorl_DynamicLightmap_HDR");
    sheet.SetVector(lightmapName, lightmap);
    sheet.SetVector(dynamicLightmapName, dynamicLightmap);
}

bool NodeUsesLightProbes(const RenderNode& node, bool probesUsable, bool probesPresent)
{
    const RendererData& data = node.rendererData;
    if (data.lightmapIndex < kLightmapIndexNotBaked || data.dynamicLightmapIndex < kLightmapIndexNotBaked)
        return false;
    // Fixed coordinates need the probes to be present, not usable: with probesUsable false and
    // probesPresent true, a node with the flag still samples them and one without it does not.
    const bool fixedCoordinates = (data.flags.Get() & RendererFlags::kFixedLightProbeCoords) != 0;
    return (data.flags.GetLightProbeUsage() != 0 && probesUsable) || (fixedCoordinates && probesPresent);
}
