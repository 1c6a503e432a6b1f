/*
 * Draws a light's shadow map through a collector material into a temporary mask and leaves the
 * shadow keywords set for the passes that sample it. The keywords are changed twice: first for the
 * collector's own draw, then for the receivers. The light's command buffers run before and after
 * the draw, and their resources are released last. The shadow map goes back to the pool on every
 * path, so callers must not use it afterwards.
 */
#include "Runtime/RenderLoops/ScreenSpaceShadows.h"

#include "Runtime/Camera/Effects/BuiltinShaderMaterial.h"
#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Settings/GraphicsSettings.h"
#include "Runtime/Graphics/QualitySettings.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Graphics/Texture/TempRenderTexturePool.h"
#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/RenderLoops/CommandBufferExecution.h"
#include "Runtime/RenderLoops/DeferredLighting.h"
#include "Runtime/RenderLoops/RenderingCommandBuffer.h"
#include "Runtime/RenderLoops/ShadowCameraValues.h"
#include "Runtime/RenderLoops/ShadowSupport.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Glazework/ParsedShader.h"
#include "Runtime/Shaders/Glazework/Pass.h"
#include "Runtime/Shaders/Glazework/ShaderTagNames.h"
#include "Runtime/Shaders/Glazework/SubShader.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPassContext.h"

namespace
{
constexpr int kMinFilterShaderLevel = 30;
const Rectf kWholeScreen{0.0f, 0.0f, 1.0f, 1.0f};

Material* GetCollectorMaterial()
{
    // Static so that later calls pass in the same material reference again.
    static PPtr<Material> material;
    GraphicsSettings* settings = GraphicsSettings::GetIfExists();
    if (settings == nullptr || settings->GetBuiltinShaderSetting(kBuiltinShaderScreenSpaceShadows).mode == 0)
        return nullptr;
    return GetBuiltinShaderMaterial(kBuiltinShaderScreenSpaceShadows, material, 1, Object::kHideAndDontSave);
}

void ReturnShadowMap(const Camera&, RenderTexture* shadowMap)
{
    // Stereo cameras draw the map once and keep it for both eyes; there are none on this player.
    GetRenderBufferManager().ReleaseTempBuffer(shadowMap);
}

// Changes one bit of the first keyword word and keeps the others, so the keyword number must be
// below 64. Keyword 3, for example, sets or clears the value 8.
void SetCollectorKeyword(ShaderPassContext& passContext, int keyword, bool on)
{
    const uint64_t bit = uint64_t(1) << keyword;
    passContext.keywords.words[0] = on ? passContext.keywords.words[0] | bit : passContext.keywords.words[0] & ~bit;
}

int32_t FindFilterPass(const Shader& shader)
{
    const Glazework::ParsedShader* parsed = shader.GetParsedForm();
    const int32_t subShaderIndex = shader.GetActiveSubShaderIndex();
    if (parsed == nullptr || subShaderIndex < 0 || size_t(subShaderIndex) >= parsed->subShaders.size())
        return -1;
    const ShaderTagNameId tag = ShaderTagNames::GetOrAddID("ShadowmapFilter");
    const ShaderTagNameId value = ShaderTagNames::GetOrAddID("PCF_5x5");
    const Glazework::SubShader& subShader = *parsed->subShaders[size_t(subShaderIndex)];
    for (size_t i = 0; i < subShader.passes.size(); ++i)
    {
        // The first pass with the matching tag value wins; -1 tells the caller that none has it.
        if (FindTagValue(subShader.passes[i]->tags, tag) == value)
            return static_cast<int32_t>(i);
    }
    return -1;
}
}

int32_t ChooseScreenSpaceShadowPass(const Material& material, int32_t shadowType)
{
    const QualitySetting* quality = QualitySettings::CurrentLevel();
    // The filter pass needs all of these at once: a quality level with shadows above 1 and a
    // positive shadow distance, a soft-shadowed light, and a device that is capable enough.
    // Failing one of them selects pass 0.
    const bool filtered = quality != nullptr && quality->shadows > 1 && !IsOpenGLES2ClassDevice() && shadowType == kShadowTypeSoft &&
                          quality->shadowDistance > 0.0f && GetDeviceCapabilities().shaderLevel >= kMinFilterShaderLevel;
    if (!filtered || material.GetShader() == nullptr)
        return 0;
    const int32_t pass = FindFilterPass(*material.GetShader());
    // Folds the "not found" result of -1 into pass 0.
    return pass > 0 ? pass : 0;
}

static void RunScreenSpaceMaskEvent(const ScreenSpaceShadowInput& input, LightEvent event, ShaderPassContext& passContext)
{
    if (input.lightEvents == nullptr)
        return;
    // The buffers run against an empty node queue, as no scene nodes belong to this event.
    RenderNodeQueue noNodes(kMemTempAlloc);
    RunEventCommandBuffers(*input.lightEvents, event, passContext, &noNodes, nullptr);
}

RenderTexture* CollectScreenSpaceShadows(Camera& camera, const ScreenSpaceShadowInput& input, ShaderPassContext& passContext)
{
    Material* material = GetCollectorMaterial();
    if (material == nullptr)
    {
        PostLogMessageOnce("Screenspace cascaded shadow map support is disabled in graphics settings", kLogModeWarning);
        // The caller gave up the map with this call, so it is returned even though nothing was
        // drawn. The keywords are still untouched at this point.
        ReturnShadowMap(camera, input.shadowMap);
        return nullptr;
    }
    const bool splitSpheres = input.projectionMode == kShadowProjectionStableFit && input.shadowType != kShadowTypeNone;
    // Relies on the keyword numbers between these two being consecutive. Clearing the whole range
    // first keeps a previous light's settings out of the collector's variant.
    for (int keyword = kKeywordShadowsDepth; keyword <= kKeywordShadowsSplitSpheres; ++keyword)
        SetCollectorKeyword(passContext, keyword, false);
    SetCollectorKeyword(passContext, kKeywordShadowsDepth, true);
    SetCollectorKeyword(passContext, kKeywordShadowsSplitSpheres, splitSpheres);

    // Linear read/write keeps the stored shadow values free of sRGB conversion.
    RenderTexture* mask = GetRenderBufferManager().GetTempBuffer(-1, -1, kDepthFormatNone, kRTFormatARGB32, 0,
                                                                TempRenderTexturePool::kReadWriteLinear, 0, 1);
    // Without a mask the draw is skipped, but the map is still returned and the receiver keywords
    // are still set.
    if (mask != nullptr)
    {
        mask->SetName("Screenspace ShadowMap");
        GfxDevice& device = GetMainGfxDevice();
        // Lit passes read the mask at their own pixel positions, so its rows must lie in the order
        // of the camera's target: flipped only when that target is.
        const RenderTexture* target = camera.GetCurrentTargetTexture();
        mask->SetFlippedRendering(target != nullptr && target->GetFlippedRendering());
        RenderTexture::SetActive(mask);
        // The mask starts white and stays so when ApplyPass returns null and no quad is drawn.
        device.Clear(kGfxClearColor, ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f), 1.0f, 0);
        static const int32_t shadowMapTexture = FastPropertyName::GetOrCreateID("_ShadowMapTexture");
        material->SetTexture(shadowMapTexture, input.shadowMap);
        // Runs after the mask is bound and cleared, so the light's buffers start with it as the
        // active target.
        RunScreenSpaceMaskEvent(input, kLightEventBeforeScreenspaceMask, passContext);
        if (const VertexChannelBinding* pass = material->ApplyPass(ChooseScreenSpaceShadowPass(*material, input.shadowType), passContext))
            DrawLightQuad(camera, *pass, kWholeScreen, camera.GetFar());
        mask->SetFlippedRendering(true);
    }
    ReturnShadowMap(camera, input.shadowMap);
    SetCollectorKeyword(passContext, kKeywordShadowsSoft, input.shadowType == kShadowTypeSoft);
    SetCollectorKeyword(passContext, kKeywordShadowsSplitSpheres, splitSpheres);
    // Of this range only the screen keyword stays on, which replaces the depth keyword the
    // collector needed: receivers now sample the mask.
    for (int keyword = kKeywordShadowsDepth; keyword <= kKeywordShadowsCube; ++keyword)
        SetCollectorKeyword(passContext, keyword, keyword == kKeywordShadowsScreen);
    if (mask != nullptr)
        RunScreenSpaceMaskEvent(input, kLightEventAfterScreenspaceMask, passContext);
    // Waits until after the second event, whose buffers may still use these resources.
    if (input.lightEvents != nullptr)
        ReleaseCommandBufferResources(*input.lightEvents);
    return mask;
}
