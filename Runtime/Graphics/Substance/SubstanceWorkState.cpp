/*
 * Serves the kit's engine callbacks while one record is computed on the worker.
 * MakeEngineCallbacks hands the engine three static functions with this state as their user data.
 * Allocate supplies pixel memory, ProvideImageInput supplies the current record's input images,
 * and ReceiveOutput files finished images under the receiving texture's id. Images left in the
 * produced map own their pixels until ReleaseSubstanceOutputImages frees them.
 */
#include "Runtime/Graphics/Substance/SubstanceWorkState.h"

#include <cstdlib>
#include <string>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Image/ImageBuffer.h"
#include "Runtime/Graphics/Substance/ProceduralMaterialData.h"

void* AllocateSubstancePixels(size_t bytes)
{
    // The size is rounded up because aligned_alloc expects a multiple of the alignment: 20 bytes
    // become 32.
    return std::aligned_alloc(16, (bytes + 15) / 16 * 16);
}

void ReleaseSubstanceOutputImage(ProceduralKit::OutputImage& image)
{
    std::free(image.pixels);
    image.pixels = nullptr;
}

void ReleaseSubstanceOutputImages(SubstanceProducedOutputs& images)
{
    for (auto& entry : images)
        ReleaseSubstanceOutputImage(entry.second);
    images.clear();
}

void SubstanceWorkState::ReceiveOutput(ProceduralKit::EngineHandle*, uint32_t uid, const ProceduralKit::OutputImage& image, void* userData)
{
    auto* state = static_cast<SubstanceWorkState*>(userData);
    auto output = state->outputsInProgress.find(uid);
    if (output == state->outputsInProgress.end())
    {
        // An output nobody pushed still arrives with pixels to free, so it is released here
        // instead of leaking.
        ProceduralKit::OutputImage unwanted = image;
        ReleaseSubstanceOutputImage(unwanted);
        return;
    }
    auto [slot, inserted] = state->produced.emplace(output->second.textureId, image);
    if (!inserted)
    {
        // The emplace leaves an existing entry untouched, so the earlier pixels are freed before
        // the newer image replaces them.
        ReleaseSubstanceOutputImage(slot->second);
        slot->second = image;
    }
}

void* SubstanceWorkState::Allocate(size_t bytes, size_t, void*)
{
    void* pixels = AllocateSubstancePixels(bytes);
    if (pixels == nullptr)
        ErrorString(("Could not allocate " + std::to_string(bytes) + " bytes in OnMalloc (SubstanceSystem)").c_str());
    return pixels;
}

namespace
{
// The input image record of the image input with the linked UID (image inputs count in input order).
SubstanceInputImage* FindSubstanceInputImage(ProceduralMaterialData& record, uint32_t linkedUid)
{
    size_t imageIndex = 0;
    for (const SubstanceInput& input : record.m_Inputs)
    {
        if (input.internalType != ProceduralKit::kInputImage)
            continue;
        if (input.linkedUid == linkedUid)
            return imageIndex < record.inputImages.size() ? &record.inputImages[imageIndex] : nullptr;
        // Only image inputs advance the index: in the list float, image, image, the last one uses
        // inputImages[1].
        ++imageIndex;
    }
    return nullptr;
}
}

void SubstanceWorkState::ProvideImageInput(ProceduralKit::EngineHandle*, uint32_t inputUid, ProceduralKit::ImageInputDesc& image,
                                           void* userData)
{
    auto* state = static_cast<SubstanceWorkState*>(userData);
    if (state->current == nullptr)
        return;
    SubstanceInputImage* input = FindSubstanceInputImage(*state->current, inputUid);
    if (input == nullptr)
        return;
    if (input->decoded == nullptr)
    {
        // The buffer is stored before it is filled, so the texture is requested at most once while
        // the record keeps it.
        input->decoded = std::make_shared<ImageBuffer>();
        if (state->requestTextureInput)
            state->requestTextureInput(state->current->owner, input->texture, *input->decoded);
    }
    const ImageBuffer& decoded = *input->decoded;
    input->kitImage.width = uint32_t(decoded.GetWidth());
    input->kitImage.height = uint32_t(decoded.GetHeight());
    // The kit gets a pointer into the decoded buffer, not a copy, so that buffer must outlive the
    // engine's use of it.
    input->kitImage.pixels = decoded.GetData();
    image = input->kitImage;
}

ProceduralKit::EngineCallbacks SubstanceWorkState::MakeEngineCallbacks()
{
    ProceduralKit::EngineCallbacks callbacks;
    callbacks.output = ReceiveOutput;
    callbacks.allocate = Allocate;
    callbacks.imageInput = ProvideImageInput;
    callbacks.userData = this;
    return callbacks;
}
