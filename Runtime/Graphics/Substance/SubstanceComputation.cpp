/*
 * Takes one work record through the kit's engine unless the cache files already hold all its
 * textured outputs. Inputs and outputs are pushed twice, first as values and then as hints; then
 * the engine is started and flushed, and new images go to the cache. The input step collects the
 * package ids of affected outputs in `altered`, the output step turns them into engine ids, and
 * `changed` tells whether a start is needed. Values must come first, because the hint pass clears
 * the input flags they depend on. Failed kit calls are reported but do not stop the sequence.
 */
#include "Runtime/Graphics/Substance/SubstanceComputation.h"

#include <vector>

#include "Platform/ProceduralKit/Engine.h"
#include "Runtime/Graphics/Substance/SubstanceCacheFiles.h"
#include "Runtime/Graphics/Substance/SubstanceLinkedData.h"

using namespace ProceduralKit;

namespace
{
constexpr int kPassValues = 0;
constexpr int kPassHints = 1;

EngineHandle* EngineHandleOf(const ProceduralMaterialData& record)
{
    return record.GetLinkedData() ? record.GetLinkedData()->engineHandle : nullptr;
}

void ReportComputation(SubstanceWorkState& state, const char* message, const ProceduralMaterialData& record, int status)
{
    if (state.postError)
        state.postError(message, record.owner, status);
}

void PushInputValue(ProceduralMaterialData& record, const SubstanceInput& input, size_t imageIndex, SubstanceWorkState& state)
{
    EngineHandle* handle = EngineHandleOf(record);
    const uint32_t type = static_cast<uint32_t>(input.internalType);
    int status = kStatusOk;
    if (IsFloatInput(type))
    {
        status = substanceHandlePushSetInput(handle, kPushValue, input.internalIndex, type, input.value.scalar, nullptr);
    }
    else if (IsIntegerInput(type))
    {
        // Integer inputs are stored as floats too and lose their fraction here: 2.7 is pushed as
        // 2.
        int32_t integers[4];
        for (int i = 0; i < 4; ++i)
            integers[i] = static_cast<int32_t>(input.value.scalar[i]);
        status = substanceHandlePushSetInput(handle, kPushValue, input.internalIndex, type, integers, nullptr);
    }
    else if (type == kInputImage)
    {
        if (imageIndex >= record.inputImages.size())
        {
            ReportComputation(state, "Failed to apply substance input image", record, 0);
            return;
        }
        status = substanceHandlePushSetInput(handle, kPushValue, input.internalIndex, type, &record.inputImages[imageIndex].kitImage, nullptr);
    }
    else
    {
        ReportComputation(state, "Unsupported substance input type", record, 0);
        return;
    }
    if (status != kStatusOk)
        ReportComputation(state, "Failed to apply substance input", record, status);
}
}

void ApplySubstanceInputs(ProceduralMaterialData& record, bool& changed, int pass, std::set<uint32_t>& altered, SubstanceWorkState& state)
{
    // Position in `inputImages`, which follows the order of the image inputs. It advances for
    // skipped image inputs as well, or later ones would get the wrong picture.
    size_t imageIndex = 0;
    for (SubstanceInput& input : record.m_Inputs)
    {
        // A value fixed when the material was linked is passed over unless the input is marked
        // push-next.
        const bool fixed = (record.m_Flags & kProceduralFixedAtLink) != 0 && input.IsLinkTimeFixable();
        const bool isImage = input.internalType == kInputImage;
        const bool pushNext = (input.flags & kSubstanceInputPushNext) != 0;
        if (pushNext)
            changed = true;
        if (pushNext || !fixed)
        {
            if (pass == kPassHints)
            {
                if ((input.flags & (kSubstanceInputChanged | kSubstanceInputHintRequested)) != 0)
                {
                    if ((input.flags & kSubstanceInputNeverHint) == 0)
                    {
                        const int status = substanceHandlePushSetInput(EngineHandleOf(record), kPushHint, input.internalIndex,
                                                                       static_cast<uint32_t>(input.internalType), nullptr, nullptr);
                        if (status != kStatusOk)
                            ReportComputation(state, "Failed to apply substance input as hint", record, status);
                    }
                    changed = true;
                    // Cleared even when the input may not be hinted. An input with just the
                    // changed flag has its value pushed in the first pass, but sets `changed` only
                    // here.
                    input.flags &= ~kSubstanceInputChanged;
                }
                if (pushNext)
                {
                    changed = true;
                    input.flags &= ~kSubstanceInputPushNext;
                }
            }
            else if (pushNext || (input.flags & kSubstanceInputChanged) != 0 || isImage)
            {
                // A fixed input marked push-next is not sent to the engine, yet its outputs still
                // count as altered.
                if (!fixed)
                    PushInputValue(record, input, imageIndex, state);
                altered.insert(input.alteredTexturesUID.begin(), input.alteredTexturesUID.end());
            }
        }
        if (isImage)
            ++imageIndex;
    }
}

void ApplySubstanceOutputs(ProceduralMaterialData& record, bool& changed, int pass, std::set<uint32_t>& altered,
                           const std::set<uint32_t>& fromCache, SubstanceWorkState& state)
{
    // Textured outputs without data are generated even if no input changed.
    if (pass == kPassValues)
        for (const SubstanceTextureDesc& output : record.outputs)
            if (output.textureId != 0 && !output.hasData)
            {
                altered.insert(output.PackageUid());
                changed = true;
            }
    state.outputsInProgress.clear();
    std::vector<uint32_t> uids;
    for (const SubstanceTextureDesc& output : record.outputs)
        if (output.textureId != 0 && altered.count(output.PackageUid()) != 0 && fromCache.count(output.PackageUid()) == 0)
        {
            // Keyed by the linked id, which is also what the engine is given; `altered` and
            // `fromCache` hold package ids instead.
            state.outputsInProgress[output.LinkedUid()] = output;
            uids.push_back(output.LinkedUid());
        }
    if (uids.empty())
    {
        // With no output to generate, the reset keeps changed inputs from causing a start. After
        // an empty value pass, the hint pass finds `altered` empty too and resets `changed` again.
        altered.clear();
        changed = false;
        return;
    }
    const int status = substanceHandlePushOutputs(EngineHandleOf(record), pass == kPassValues ? kPushOutputUids : kPushOutputHints,
                                                  uids.data(), static_cast<uint32_t>(uids.size()), 0);
    if (status != kStatusOk)
        ReportComputation(state, "Failed to apply substance texture outputs", record, status);
}

bool StartSubstanceComputation(ProceduralMaterialData& record, SubstanceWorkState& state)
{
    if (record.IsBroken())
        return true;
    std::set<uint32_t> fromCache;
    if (ReadSubstanceCaches(record, fromCache, state))
    {
        // The hint pass, which normally clears this flag, does not run when everything came from
        // the cache.
        for (SubstanceInput& input : record.m_Inputs)
            input.flags &= ~kSubstanceInputPushNext;
        record.m_Flags &= ~kProceduralAllDirty;
        return true;
    }
    if (state.setCurrentHandle)
        state.setCurrentHandle(record.GetLinkedData());
    std::set<uint32_t> altered;
    bool changed = false;
    // Remembered before the flag is cleared, since it is needed again after the inputs are
    // applied.
    const bool allDirty = (record.m_Flags & kProceduralAllDirty) != 0;
    record.m_Flags &= ~kProceduralAllDirty;
    ApplySubstanceInputs(record, changed, kPassValues, altered, state);
    // Readable materials regenerate all their textured outputs each time, apart from those just
    // read from the cache.
    const bool forced = allDirty || (record.m_Flags & kProceduralReadable) != 0;
    if (forced)
        for (const SubstanceTextureDesc& output : record.outputs)
            altered.insert(output.PackageUid());
    ApplySubstanceOutputs(record, changed, kPassValues, altered, fromCache, state);
    ApplySubstanceInputs(record, changed, kPassHints, altered, state);
    ApplySubstanceOutputs(record, changed, kPassHints, altered, fromCache, state);
    EngineHandle* handle = EngineHandleOf(record);
    if (!forced && !changed)
    {
        // Both passes may already have pushed to the handle, so it is flushed even though nothing
        // starts.
        substanceHandleFlush(handle);
        return false;
    }
    const int status = substanceHandleStart(handle, 0);
    if (status != kStatusOk)
        ReportComputation(state, "Failed to start substance computation", record, status);
    substanceHandleFlush(handle);
    WriteSubstanceCaches(record, state.produced, fromCache);
    return true;
}
