/*
 * Manages the passes of a sub-shader: sharing them by reference count, dropping those the device
 * cannot run, and summing up the rest for the renderer. RemoveUnsupportedPasses sets up each
 * pass's light mode as it goes, and SummarizePasses relies on those modes being known. Pass
 * indices shift on removal, so the stored shadow caster index has to be found again afterwards.
 */
#include "Runtime/Shaders/Glazework/SubShader.h"

#include <cstring>

#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Shaders/Glazework/ParserGlobals.h"
#include "Runtime/Shaders/Glazework/Pass.h"
#include "Runtime/Shaders/Glazework/RenderQueue.h"

namespace Glazework
{
namespace
{
// Render-path groups of the vertex, forward and pre-pass paths.
constexpr uint32_t kClassicPathMask = (1u << kRenderPathVertexLit) | (1u << kRenderPathForward) | (1u << kRenderPathPrePass);
// What a sub-shader of only ALWAYS passes serves: the vertex-lit and forward paths.
constexpr uint32_t kAlwaysPassMask = (1u << kRenderPathVertexLit) | (1u << kRenderPathForward);

// A pass failing whose light mode is missing or vertex-lit leaves the sub-shader unusable.
bool MakesSubShaderUnusable(const Pass& pass)
{
    // FindTagValue gives -1 for a pass without the tag, which the first test below catches.
    const ShaderTagNameId lightMode = FindTagValue(pass.tags, ShaderTagNames::kLightMode);
    return lightMode < 0 || lightMode == ShaderTagNames::kVertex || lightMode == ShaderTagNames::kVertexLM ||
           lightMode == ShaderTagNames::kVertexLMRGBM;
}
}

// The pass list is copied as pointers, so each pass needs a reference of its own to balance the
// Release in the destructor. The shadow caster index stays valid because the order is the same.
SubShader::SubShader(const SubShader& source)
    : passes(source.passes), tags(source.tags), lod(source.lod), castsShadows(source.castsShadows),
      shadowCasterPass(source.shadowCasterPass)
{
    for (Pass* pass : passes)
        pass->AddRef();
}

SubShader::~SubShader()
{
    for (Pass* pass : passes)
        pass->Release();
}

void SubShader::CollectPassesByName(const dynamic_array<Pass*>& source, const char* name, SubShader& out)
{
    for (Pass* pass : source)
    {
        if (pass->name != name)
            continue;
        // AddPass takes over a reference without adding one, so this one is made for it; the
        // source list keeps its own.
        pass->AddRef();
        out.AddPass(pass);
    }
}

// Later passes move down by one, so a loop that removes at i must look at i again instead of
// advancing.
void SubShader::RemovePassAt(size_t index)
{
    passes[index]->Release();
    passes.erase(passes.begin() + index);
}

// Works in two sweeps. The first removes failing passes and notes their light modes and
// render-path groups; the second removes working passes that share one of these, so that no path
// is left half served. A second sweep is needed because a working pass may stand before the
// failing one.
bool SubShader::RemoveUnsupportedPasses()
{
    bool removedLightModes[kPassLightModeCount] = {};
    bool removedGroups[kRenderPathGroupCount + 1] = {};
    bool removedAny = false;
    for (size_t i = 0; i < passes.size();)
    {
        Pass& pass = *passes[i];
        pass.SetupLightMode();
        if (pass.IsSupported())
        {
            ++i;
            continue;
        }
        // This return leaves earlier removals in place and later passes unvisited, so the
        // sub-shader is not fit for use after it.
        if (MakesSubShaderUnusable(pass))
            return false;
        // Read before RemovePassAt, which may release the last reference to the pass.
        const PassLightMode mode = pass.GetLightMode();
        removedLightModes[mode] = true;
        if (IsPathBearingLightMode(mode))
            removedGroups[GetRenderPathGroup(mode)] = true;
        removedAny = true;
        RemovePassAt(i);
    }
    if (removedAny)
    {
        for (size_t i = 0; i < passes.size();)
        {
            const PassLightMode mode = passes[i]->GetLightMode();
            if (removedLightModes[mode] || (IsPathBearingLightMode(mode) && removedGroups[GetRenderPathGroup(mode)]))
                RemovePassAt(i);
            else
                ++i;
        }
        // Removals may have shifted or dropped the shadow caster: at index 2, with pass 0 removed,
        // it is now at 1. An index of -1 is left alone.
        if (shadowCasterPass >= 0)
            shadowCasterPass = FindShadowCasterPass();
    }
    if (!passes.empty())
        return true;
    PrintConsole("WARNING: Shader ");
    PrintConsole("Unsupported: '%s' - All passes removed\n", GetCurrentShaderName().c_str());
    return false;
}

int32_t SubShader::FindShadowCasterPass() const
{
    for (size_t i = 0; i < passes.size(); ++i)
    {
        const ShaderTagNameId lightMode = FindTagValue(passes[i]->tags, ShaderTagNames::kLightMode);
        if (lightMode >= 0 && CompareIgnoreCase(ShaderTagNames::GetName(lightMode), "SHADOWCASTER") == 0)
            return int32_t(i);
    }
    return -1;
}

// Derives the summary from the current passes and tags, so it has to run after the last change to
// the pass list.
void SubShader::SummarizePasses()
{
    renderPathMask = 0;
    forwardAddShadows = false;
    usesClassicPaths = false;
    bool hasAlwaysPass = false;
    for (Pass* pass : passes)
    {
        const PassLightMode mode = pass->GetLightMode();
        // Each group sets its own bit: passes serving groups 0 and 2 give a mask of 5.
        if (IsPathBearingLightMode(mode))
            renderPathMask |= 1u << GetRenderPathGroup(mode);
        usesClassicPaths = usesClassicPaths || (renderPathMask & kClassicPathMask) != 0;
        if (mode == kPassLightModeAlways)
            hasAlwaysPass = true;
        if (mode == kPassLightModeForwardBase && (pass->GetPassFlags() & kPassFlagOnlyDirectional) != 0)
            forwardBaseOnlyDirectional = true;
        if (mode == kPassLightModeForwardAdd)
        {
            hasForwardAdd = true;
            // The presence of the SHADOWSUPPORT tag is enough here; its value is not looked at.
            if (pass->state.UsesShadowKeywords() || FindTagValue(pass->tags, ShaderTagNames::kShadowSupport) >= 0)
                forwardAddShadows = true;
        }
    }
    // Applies only when no pass serves a path of its own. usesClassicPaths was settled in the
    // loop, so it stays false for such a sub-shader even though the mask now names classic paths.
    if (renderPathMask == 0 && hasAlwaysPass)
        renderPathMask = kAlwaysPassMask;
    shadowCasterPass = FindShadowCasterPass();
    // Tag values share the case-ignoring registry, so "True" and "true" both match. This only ever
    // turns shadow casting off.
    if (FindTagValue(tags, ShaderTagNames::kForceNoShadowCasting) == ShaderTagNames::kTrue)
        castsShadows = false;
    renderQueue = -1;
    const ShaderTagNameId queue = FindTagValue(tags, ShaderTagNames::kQueue);
    if (queue >= 0)
    {
        const char* text = ShaderTagNames::GetName(queue);
        if (!ParseRenderQueue(text, renderQueue))
            LogUndefinedRenderQueue(text);
    }
}
}
