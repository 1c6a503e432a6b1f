#include "Runtime/Graphics/Substance/SubstanceWorkState.h"

#include <cstdlib>
#include <string>

#include "Runtime/Core/Logging/LogAssert.h"

void* AllocateSubstancePixels(size_t bytes)
{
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
        ProceduralKit::OutputImage unwanted = image;
        ReleaseSubstanceOutputImage(unwanted);
        return;
    }
    auto [slot, inserted] = state->produced.emplace(output->second.textureId, image);
    if (!inserted)
    {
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

ProceduralKit::EngineCallbacks SubstanceWorkState::MakeEngineCallbacks()
{
    ProceduralKit::EngineCallbacks callbacks;
    callbacks.output = ReceiveOutput;
    callbacks.allocate = Allocate;
    callbacks.userData = this;
    return callbacks;
}
