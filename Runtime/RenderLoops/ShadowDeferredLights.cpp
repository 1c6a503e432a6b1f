/*
 * Renders and binds the shadow map of one light at a time for deferred lighting.
 * ComputeDeferredShadowReceivers first gathers the bounds of the objects that receive shadows;
 * Setup then renders the light's map for those bounds and sets the shader values, keywords and
 * material texture that sample it. It depends on the records made by shadow culling and does
 * nothing for a light without one. The texture stays held in m_Texture until Release or the next
 * Setup.
 */
#include "Runtime/RenderLoops/ShadowDeferredLights.h"

#include "Runtime/Camera/Lights/ActiveLights.h"
#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Cameras/CullResults.h"
#include "Runtime/Camera/Cameras/DeviceMatrixUtilities.h"
#include "Runtime/Camera/Lights/LightSetup.h"
#include "Runtime/Graphics/QualitySettings.h"
#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/Camera/Lights/SharedLightData.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Graphics/Texture/TempRenderTexturePool.h"
#include "Runtime/RenderLoops/LightCommandBuffers.h"
#include "Runtime/RenderLoops/RenderLoopContext.h"
#include "Runtime/RenderLoops/ScreenSpaceShadows.h"
#include "Runtime/RenderLoops/ShadowMapJob.h"
#include "Runtime/RenderLoops/ShadowMapRendering.h"
#include "Runtime/RenderLoops/ShadowSupport.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderPassContext.h"

namespace
{
constexpr float kDeferredReceiverMargin = 0.01f;

bool ReceivesDeferredShadows(const RenderNode& node)
{
    return (node.rendererData.flags.Get() & RendererFlags::kReceiveShadows) != 0;
}

void SetShadowMapOffsets(BuiltinShaderState& builtins, const RenderTexture& map)
{
    // Half a texel towards each of the four diagonals. A map 2048 wide and 1024 high gives u of
    // about 0.00024 and v of about 0.00049.
    const float u = 0.5f / float(map.GetDataWidth()), v = 0.5f / float(map.GetDataHeight());
    SetBuiltinShadowVector(builtins, "_ShadowOffsets0", Vector4f(-u, -v, 0.0f, 0.0f));
    SetBuiltinShadowVector(builtins, "_ShadowOffsets1", Vector4f(u, -v, 0.0f, 0.0f));
    SetBuiltinShadowVector(builtins, "_ShadowOffsets2", Vector4f(-u, v, 0.0f, 0.0f));
    SetBuiltinShadowVector(builtins, "_ShadowOffsets3", Vector4f(u, v, 0.0f, 0.0f));
}
}

MinMaxAABB ComputeDeferredShadowReceivers(const RenderLoopContext& context, const RenderObjectList& objects)
{
    // Stays as constructed when no object in the list receives shadows, so callers get that box
    // and not an error.
    MinMaxAABB receivers;
    const RenderNodeQueue& nodes = context.GetNodes();
    for (const RenderObjectEntry& object : objects)
    {
        const RenderNode& node = nodes.GetNode(static_cast<int>(object.nodeIndex));
        if (!ReceivesDeferredShadows(node))
            continue;
        receivers.Encapsulate(node.rendererData.worldBounds.GetMin());
        receivers.Encapsulate(node.rendererData.worldBounds.GetMax());
    }
    return receivers;
}

void DeferredLightShadows::Setup(Camera& camera, const CullResults& results, const ActiveLight& light, const MinMaxAABB& receivers,
                                 Material& material, ShaderPassContext& passContext)
{
    // The previous light's texture and keywords go before any early return, so a light without
    // shadows does not inherit them.
    Release();
    const QualitySetting* quality = QualitySettings::CurrentLevel();
    ClearShadowKeywords(passContext.keywords);
    if (quality == nullptr || quality->shadows == 0 || results.shadowCulling == nullptr || GetShadowCulling(results)->Find(light) == nullptr)
        return;
    MinMaxAABB widened = receivers;
    // Gives flat receivers some thickness: a ground plane of zero height becomes 0.02 high.
    const Vector3f margin(kDeferredReceiverMargin, kDeferredReceiverMargin, kDeferredReceiverMargin);
    widened.m_Min = widened.m_Min - margin;
    widened.m_Max = widened.m_Max + margin;
    ShadowMapJobHeader* header = StartShadowMapJob(results, light, widened);
    if (header == nullptr)
        return;
    GfxDevice& device = GetMainGfxDevice();
    const SharedLightData& data = *light.light;
    // Quality level 1 forces hard shadows; higher levels use the light's own type.
    const int32_t shadowType = quality->shadows == 1 ? kShadowTypeHard : data.shadows.type;
    {
        ScopedViewProjection matrices(device);
        // Remembered here and put back at the end of the block, so later drawing uses the viewport
        // it had before the shadow map.
        const GfxRectInt viewport = device.GetViewport();
        SetLightTypeKeywords(data, passContext.keywords);
        SetShadowKeywords(passContext.keywords, data.type, shadowType, quality->shadowProjection, false, false);
        m_Texture = RenderShadowMap(*header, passContext);
        // The keywords set above served the caster pass. The receiver set follows further down,
        // once it is known whether screen-space shadows are in use.
        ClearShadowKeywords(passContext.keywords);
        if (m_Texture != nullptr)
        {
            BuiltinShaderState& builtins = device.GetBuiltinState();
            // Stores the light that remains in full shadow: strength 0.8 gives 0.2.
            SetBuiltinShadowVector(builtins, "_LightShadowData", Vector4f(1.0f - data.shadows.strength, 0.0f, 0.0f, 0.0f));
            SetBuiltinShadowMatrix(builtins, "quorl_WorldToShadow0", header->worldToShadow[0]);
            if (data.type == kLightPoint)
            {
                const Vector3f p = data.GetWorldPosition();
                // The inverse range lets a shader scale distances by multiplication: range 10
                // stores 0.1.
                SetBuiltinShadowVector(builtins, "_LightPositionRange", Vector4f(p.x, p.y, p.z, 1.0f / data.range));
            }
            // Must run while m_Texture is still the shadow map, because the collect step below can
            // replace it with a texture of another size.
            SetShadowMapOffsets(builtins, *m_Texture);
            bool screenSpace = false;
            if (data.type == kLightDirectional)
            {
                SetCascadedShadowParams(CascadedShadowParams{header->worldToShadow, header->cascadeCount, header->splitDistances,
                                                             header->splitSpheres},
                                        builtins, passContext.keywords);
                if (TierUsesCascadedShadowMaps() && CanUseScreenSpaceShadows(quality->shadows, quality->shadowDistance))
                {
                    // From here on m_Texture is the collected texture, and Release returns that
                    // one. If the result is null, the screen-space keyword stays off.
                    m_Texture = CollectScreenSpaceShadows(camera, ScreenSpaceShadowInput{m_Texture, shadowType, quality->shadowProjection,
                                                                                            &GetLightCommandBuffers(*header->light)},
                                                          passContext);
                    screenSpace = m_Texture != nullptr;
                }
            }
            static const int32_t shadowMapTexture = FastPropertyName::GetOrCreateID("_ShadowMapTexture");
            material.SetTexture(shadowMapTexture, m_Texture);
            SetShadowKeywords(passContext.keywords, data.type, shadowType, quality->shadowProjection, screenSpace,
                              quality->shadows > 1 && quality->shadowDistance > 0.0f);
        }
        device.SetViewport(viewport);
    }
    // Reached whether or not a map was rendered; a return added after StartShadowMapJob succeeds
    // would have to release the header too.
    header->Release();
}

void DeferredLightShadows::Release()
{
    // The null test and the reset below make repeated calls harmless, which Setup relies on when
    // it releases first.
    if (m_Texture != nullptr)
        GetRenderBufferManager().ReleaseTempBuffer(m_Texture);
    m_Texture = nullptr;
}
