/*
 * Chooses the GPU programs of a pass for a draw and binds them together with its render state.
 * Apply asks ChooseSubPrograms for one variant per stage, sends those to the device, then binds
 * either cached or freshly made state objects. Variants the device rejects have their keyword sets
 * excluded and the choice starts over; if that fails, the error shader's variants take their
 * place. The pass's lock guards its merged list of excluded sets, and it is taken before any lock
 * inside a Program.
 */
#include <algorithm>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Shaders/Glazework/Pass.h"
#include "Runtime/Shaders/Glazework/ParsedShader.h"
#include "Runtime/Shaders/Glazework/PassState.h"
#include "Runtime/Shaders/Glazework/Program.h"
#include "Runtime/Shaders/Glazework/SubProgram.h"
#include "Runtime/Shaders/Glazework/SubShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPassContext.h"

namespace Glazework
{
namespace
{
// How often one choice may meet a rejected variant before the draw takes the error shader's.
constexpr int kMaxChoiceAttempts = 10;

const Pass* FindErrorShaderPass()
{
    // The error shader may be absent or have no passes, so callers must cope with null.
    const ParsedShader* errorForm = Shader::GetSharedErrorForm();
    if (errorForm == nullptr || errorForm->subShaders.empty())
        return nullptr;
    const SubShader* active = errorForm->subShaders[size_t(errorForm->activeSubShader)];
    return active->passes.empty() ? nullptr : active->passes[0];
}
}

PassState::PassState()
{
    stencil[kStencilReadMask] = FloatVal::Constant(255.0f);
    stencil[kStencilWriteMask] = FloatVal::Constant(255.0f);
    // Compare 8 is what ResolveStencil looks for in a default group, so a pass that sets no
    // stencil values can leave the test disabled.
    for (int faces = 0; faces < 3; ++faces)
        stencil[kStencilGroups + faces * kStencilGroupSize + kStencilCompare] = FloatVal::Constant(8.0f);
}

PassState::~PassState()
{
    for (Program* program : programs)
        if (program != nullptr)
            program->Release();
}

void PassState::SetProgram(int32_t stage, Program* program)
{
    // Null leaves the slot as it was; it does not clear it.
    if (program == nullptr)
        return;
    if (!program->IsUsable())
    {
        // The slot keeps its earlier program, if any, and no reference is taken on the rejected
        // one.
        unsupported = true;
        return;
    }
    {
        WriteLockScope write(lock);
        program->CopyUnsupportedSetsTo(unsupportedKeywordSets);
    }
    // Retaining before releasing matters when the same program is set again: the other order could
    // drop its last reference and delete it.
    program->Retain();
    if (programs[stage] != nullptr)
        programs[stage]->Release();
    programs[stage] = program;
    program->UpdateShadowKeywordFlag();
}

bool PassState::HasUnsupportedVariant()
{
    // The scope ends on return, so RemoveUnsupportedVariants takes the lock anew rather than
    // nesting it.
    ReadLockScope read(lock);
    return std::any_of(std::begin(programs), std::end(programs), [&](Program* program) {
        return program != nullptr && program->HasUnsupportedVariant(unsupportedKeywordSets);
    });
}

void PassState::RemoveUnsupportedVariants()
{
    if (!HasUnsupportedVariant())
        return;
    ReadLockScope read(lock);
    for (Program* program : programs)
    {
        if (program == nullptr)
            continue;
        program->RemoveVariants(unsupportedKeywordSets);
        // A stage left without variants can't draw, so the entire pass becomes unsupported.
        if (program->GetVariantCount() == 0)
            unsupported = true;
    }
}

bool PassState::UsesShadowKeywords() const
{
    return std::any_of(std::begin(programs), std::end(programs),
                       [](const Program* program) { return program != nullptr && program->UsesShadowKeywords(); });
}

void PassState::CollectUnsupportedSets()
{
    WriteLockScope write(lock);
    for (Program* program : programs)
        if (program != nullptr)
            program->CopyUnsupportedSetsTo(unsupportedKeywordSets);
}

void PassState::UseErrorShaderVariants(StageVariants& out) const
{
    // Each slot of the output is written, with null where the error pass has no program or does
    // not exist. Keywords play no part: the first variant is taken.
    const Pass* errorPass = FindErrorShaderPass();
    for (int stage = 0; stage < kProgramStageCount; ++stage)
    {
        Program* program = errorPass != nullptr ? errorPass->state.programs[stage] : nullptr;
        out[stage] = program != nullptr ? program->GetFirstVariantCreated() : nullptr;
    }
}

void PassState::ChooseSubPrograms(const Shader* shader, StageVariants& out, const ShaderPassContext& context)
{
    const ShaderKeywordSet& keywords = context.keywords;
    int attempts = 0;
    bool retried = false;
    bool failed = false;
    for (int stage = 0; stage < kProgramStageCount;)
    {
        Program::ChoiceStatus status = Program::kChoiceOk;
        ShaderKeywordSet found;
        // A slot without a program yields null with an accepted status, so unused stages pass
        // straight through.
        out[stage] = programs[stage] != nullptr ? programs[stage]->GetSubProgram(keywords, found, status) : nullptr;
        if (status != Program::kChoiceRejected)
        {
            ++stage;
            continue;
        }
        // Both the requested set and the rejected variant's own set are marked in every stage, so
        // later searches in the other stages pass over them too.
        for (Program* program : programs)
        {
            if (program == nullptr)
                continue;
            program->MarkKeywordsUnsupported(keywords);
            program->MarkKeywordsUnsupported(found);
        }
        // Choices from the abandoned round are dropped, so a failure at a late stage can't leave a
        // mix of old and new variants.
        std::fill(std::begin(out), std::end(out), nullptr);
        retried = true;
        // The count runs across stages and restarts: the tenth rejection in one call ends the
        // search, whichever stage it came from.
        if (++attempts >= kMaxChoiceAttempts)
        {
            failed = true;
            break;
        }
        stage = 0;
    }

    if (retried)
    {
        // The programs recorded the exclusions themselves; they have to be merged into the pass's
        // list before the check below can see them.
        CollectUnsupportedSets();
        if (HasUnsupportedVariant())
        {
            // Removal deletes variants, which rendering jobs may still be using, so in this mode
            // they stay and only a warning is posted.
            if (context.flagB)
                PostLogMessage("ShaderProgram is unsupported, but because jobified rendering is enabled the ShaderProgram "
                               "can not be removed.", 0, __FILE__, __LINE__, kLogModeWarning);
            else
                RemoveUnsupportedVariants();
        }
        // Removal may have just emptied a stage, in which case even a successful choice is given
        // up.
        failed = failed || unsupported;
    }
    // A linked GLSL program needs its vertex variant.
    const SubProgram* fragment = out[kProgramStageFragment];
    if (!failed && out[kProgramStageVertex] == nullptr && fragment != nullptr && fragment->GetGpuProgram() != nullptr &&
        fragment->GetGpuProgram()->GetObjectKind() == kGpuProgramObjectGlsl)
        failed = true;
    if (!failed)
        return;
    UseErrorShaderVariants(out);
    // A rejection may leave another sub-shader usable, so the shader is rechecked; a failure
    // without any rejection goes to error replacement.
    if (retried)
        Shader::ScheduleSubShaderRecheck(shader);
    else
        Shader::ScheduleErrorReplacement(shader);
}

void PassState::SetDevicePrograms(GfxDevice& device, const StageVariants& variants, const ShaderPropertySheet* materialSheet,
                                  const ShaderPassContext& context) const
{
    PassProgramSet stages;
    for (int stage = 0; stage < kProgramStageCount; ++stage)
    {
        // Skipped stages keep the initial values of PassProgramSet.
        if (variants[stage] == nullptr)
            continue;
        stages.programs[stage] = variants[stage]->GetGpuProgram();
        stages.parameters[stage] = &variants[stage]->GetParameters();
    }
    if (!device.PacksParameterValues())
    {
        // This kind of device takes the material sheet as it is; the other gets parameter values
        // already gathered from the sheets and the built-in state.
        device.SetShaders(stages, materialSheet);
        return;
    }
    dynamic_array<uint8_t> values(kMemTempAlloc);
    PackedPassPrograms packed;
    PackGpuProgramParameters(values, packed, stages, materialSheet, &context.properties, device.GetBuiltinState());
    device.SetShadersPacked(packed);
}

const VertexChannelBinding* PassState::Apply(uint32_t stateKey, const ShaderPropertySheet* materialSheet,
                                             const ShaderPassContext& context, const Shader* shader,
                                             StageVariants* outVariants)
{
    StageVariants variants;
    ChooseSubPrograms(shader, variants, context);
    // Copied after the choice is final, so the caller sees the error shader's variants when those
    // are drawn.
    if (outVariants != nullptr)
        std::copy(std::begin(variants), std::end(variants), std::begin(*outVariants));
    GfxDevice& device = GetMainGfxDevice();
    SetDevicePrograms(device, variants, materialSheet, context);
    const SubProgram* vertex = variants[kProgramStageVertex];
    // An empty list has to come this way, because FindStateObjects falls back to element 0. The
    // state is still this pass's own when the error shader's programs were chosen.
    if (perDraw || stateObjects.empty())
    {
        StateObjectSet drawSet;
        CreateStateObjects(device, materialSheet, &context.properties, drawSet);
        ApplyStateObjects(device, context, materialSheet, drawSet, stencilRef);
    }
    else
        ApplyStateObjects(device, context, materialSheet, FindStateObjects(stateKey), stencilRef);
    return vertex != nullptr ? &vertex->GetChannelBinding() : nullptr;
}
}
