/*
 * Holds a shader's sub-shader list and works out which entry draws, both overall and per render
 * path group. SetFallback appends copies of another shader's sub-shaders, ResolveDependencies
 * drops the unsupported ones and gathers render-state properties, and PostLoad summarises what is
 * left and makes the choices. The choices are stored as positions in subShaders, so a change to
 * that list calls for a new PostLoad. The parsed shader owns the sub-shaders in both of its lists
 * and holds one reference to its default property sheet.
 */
#include "Runtime/Shaders/Glazework/ParsedShader.h"

#include <algorithm>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Shaders/Glazework/ParserGlobals.h"
#include "Runtime/Shaders/Glazework/Pass.h"
#include "Runtime/Shaders/Glazework/RenderQueue.h"
#include "Runtime/Shaders/Glazework/SubShader.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"

namespace Glazework
{
namespace
{
// Clears the list after deleting, so a list already emptied by RemoveUnsupportedSubShaders can be
// passed again by the destructor without a second delete.
void DestroySubShaders(dynamic_array<SubShader*>& list)
{
    for (SubShader* subShader : list)
        QUORL_DELETE(subShader, kMemShader);
    list.clear();
}

// The render path groups below this one are not cleared: nothing comes before them.
constexpr int kFirstClearableGroup = 2;
}

ParsedShader::ParsedShader()
{
    // The array has no initialiser in the class, and -1 is the mark for a group that no sub-shader
    // serves.
    std::fill(std::begin(renderPathSubShader), std::end(renderPathSubShader), -1);
}

ParsedShader::~ParsedShader()
{
    if (defaultProperties != nullptr)
        defaultProperties->Release();
    DestroySubShaders(removedSubShaders);
    DestroySubShaders(subShaders);
}

// The destructor releases the sheet stored here, so the caller must not release the reference it
// passed in; null leaves the shader without defaults.
void ParsedShader::SetDefaultProperties(ShaderPropertySheet* sheet)
{
    if (defaultProperties != nullptr)
        defaultProperties->Release();
    defaultProperties = sheet;
}

void ParsedShader::PostLoad()
{
    usesClassicPaths = false;
    for (SubShader* subShader : subShaders)
    {
        // Must run before usesClassicPaths is read and before ChooseSubShaders looks at pass
        // counts and render path masks.
        subShader->SummarizePasses();
        usesClassicPaths = usesClassicPaths || subShader->usesClassicPaths;
    }
    ChooseSubShaders();
    ReadActiveTags();
}

void ParsedShader::ChooseSubShaders()
{
    const int32_t limit = maximumLOD == -1 ? GetGlobalMaximumShaderLOD() : maximumLOD;
    auto isEligible = [&](const SubShader* subShader) { return subShader->GetPassCount() >= 1 && subShader->lod <= limit; };
    const auto firstEligible = std::find_if(subShaders.begin(), subShaders.end(), isEligible);
    // With a limit of 300 and LODs 600, 300 and 100, position 1 is chosen. Position 0 also stands
    // for "none eligible", even in an empty list, so readers must check for emptiness before
    // indexing.
    activeSubShader = firstEligible == subShaders.end() ? 0 : int32_t(firstEligible - subShaders.begin());
    for (int group = 0; group < kRenderPathGroupCount; ++group)
    {
        const auto serving = std::find_if(subShaders.begin(), subShaders.end(), [&](const SubShader* subShader) {
            return isEligible(subShader) && (subShader->renderPathMask & (1u << group)) != 0;
        });
        renderPathSubShader[group] = serving == subShaders.end() ? -1 : int32_t(serving - subShaders.begin());
    }
    // A sub-shader chosen for a lower group keeps later sub-shaders from serving higher groups.
    for (int group = kFirstClearableGroup; group < kRenderPathGroupCount; ++group)
    {
        // A strictly smaller position is needed to clear a group, so one sub-shader may serve
        // several. With 1, 1, 2 in the first three groups the third is cleared, since 1 < 2; with
        // 1, 1, 0 it keeps 0.
        const int32_t chosen = renderPathSubShader[group];
        if (chosen != -1 && std::any_of(renderPathSubShader, renderPathSubShader + group,
                                        [&](int32_t earlier) { return earlier != -1 && earlier < chosen; }))
            renderPathSubShader[group] = -1;
    }
}

void ParsedShader::ReadActiveTags()
{
    // The defaults are set first so that a repeated load drops the previous active sub-shader's
    // values and an empty list returns with them in place.
    renderQueue = kGeometryRenderQueue;
    ignoreProjector = false;
    batchingMode = kBatchingAllowed;
    if (subShaders.empty())
        return;
    const ShaderTagMap& tags = subShaders[size_t(activeSubShader)]->tags;
    const ShaderTagNameId queue = FindTagValue(tags, ShaderTagNames::kQueue);
    if (queue >= 0)
    {
        const char* text = ShaderTagNames::GetName(queue);
        // Parsing goes into a local, so text that is not a queue is logged and leaves the geometry
        // queue in force.
        int32_t parsed = kGeometryRenderQueue;
        if (ParseRenderQueue(text, parsed))
            renderQueue = parsed;
        else
            LogUndefinedRenderQueue(text);
    }
    ignoreProjector = FindTagValue(tags, ShaderTagNames::kIgnoreProjector) == ShaderTagNames::kTrue;
    // An absent tag gives a negative id, which matches neither value below and leaves batching
    // allowed.
    const ShaderTagNameId batching = FindTagValue(tags, ShaderTagNames::GetOrAddID("DisableBatching"));
    if (batching == ShaderTagNames::kTrue)
        batchingMode = kBatchingDisabled;
    else if (batching >= 0 && batching == ShaderTagNames::GetOrAddID("LodFading"))
        batchingMode = kBatchingDisabledWhileLodFading;
}

ShaderTagNameId ParsedShader::GetTag(ShaderTagNameId tag, bool activeOnly) const
{
    if (activeOnly)
        return subShaders.empty() ? -1 : FindTagValue(subShaders[size_t(activeSubShader)]->tags, tag);
    // The search runs in list order, so a shader's own value wins over one from the fallback
    // copies behind it.
    for (const SubShader* subShader : subShaders)
    {
        const ShaderTagNameId value = FindTagValue(subShader->tags, tag);
        if (value >= 0)
            return value;
    }
    return -1;
}

int32_t ParsedShader::GetRenderQueue(int32_t subShaderIndex) const
{
    // The index is not checked and must be a valid position. A sub-shader's -1 defers to the queue
    // ReadActiveTags took from the active one.
    const int32_t own = subShaders[size_t(subShaderIndex)]->renderQueue;
    return own != -1 ? own : renderQueue;
}

ShaderPropertySheet* ParsedShader::CreatePropertySheet(MemoryLabel label) const
{
    if (defaultProperties == nullptr)
        return QUORL_NEW(ShaderPropertySheet, label, label);
    return QUORL_NEW(ShaderPropertySheet, label, label, *defaultProperties);
}

void ParsedShader::SetFallback(dynamic_array<int32_t>& dependencyList, bool baked)
{
    if (fallbackName.empty())
        return;
    const Shader* fallback = FindShaderForParse(fallbackName.c_str(), dependencyList, baked);
    if (fallback == nullptr)
    {
        PrintConsole("Shader '%s': fallback shader '%s' not found\n", GetCurrentShaderName().c_str(), fallbackName.c_str());
        return;
    }
    const ParsedShader* fallbackForm = fallback->GetParsedForm();
    if (fallbackForm == nullptr)
    {
        PrintConsole("Shader '%s': failed to set fallback shader '%s'\n", GetCurrentShaderName().c_str(),
                     fallbackName.c_str());
        return;
    }
    subShaders.reserve(subShaders.size() + fallbackForm->subShaders.size());
    // Each parsed shader deletes its own sub-shaders, so sharing the pointers would delete them
    // twice. Appending at the end keeps the shader's own ones preferred.
    for (const SubShader* subShader : fallbackForm->subShaders)
        subShaders.push_back(QUORL_NEW(SubShader, kMemShader, *subShader));
}

void ParsedShader::ResolveDependencies(dynamic_array<int32_t>& dependencyList, bool baked)
{
    // A dependency that cannot be found is reported and nothing more; the steps below still run.
    for (const ShaderDependency& dependency : dependencies)
        if (FindShaderForParse(dependency.shaderName.c_str(), dependencyList, baked) == nullptr)
            PrintConsole("Shader '%s': dependency '%s' shader '%s' not found\n", GetCurrentShaderName().c_str(),
                         dependency.name.c_str(), dependency.shaderName.c_str());
    // Removal comes first so that properties read solely by dropped passes stay out of
    // stateProperties.
    RemoveUnsupportedSubShaders();
    for (SubShader* subShader : subShaders)
        for (Pass* pass : subShader->passes)
            pass->state.CollectStateProperties(defaultProperties, stateProperties);
}

void ParsedShader::MoveUnsupportedSubShaders()
{
    // Walks backwards because an erase shifts only entries already checked: dropping position 1 of
    // three moves the old 2 to 1, and the walk goes on with 0.
    for (size_t i = subShaders.size(); i-- > 0;)
    {
        if (subShaders[i]->RemoveUnsupportedPasses())
            continue;
        // Ownership passes to removedSubShaders; the erase then drops the pointer without deleting
        // the object.
        removedSubShaders.push_back(subShaders[i]);
        subShaders.erase(subShaders.begin() + i);
    }
}

void ParsedShader::RemoveUnsupportedSubShaders()
{
    MoveUnsupportedSubShaders();
    // This also destroys what earlier MoveUnsupportedSubShaders calls set aside, so no pointer to
    // those may be used afterwards.
    DestroySubShaders(removedSubShaders);
}

void ParsedShader::PrepareStateObjects(uint32_t stateKey, const ShaderPropertySheet* materialSheet,
                                       const ShaderPropertySheet* globalSheet)
{
    // Covers the passes of every listed sub-shader, not just those of the active one.
    for (SubShader* subShader : subShaders)
        for (Pass* pass : subShader->passes)
            pass->state.EnsureStateObjects(stateKey, materialSheet, globalSheet);
}
}
