#pragma once
// What one computation on the worker shares with the kit's callbacks: the images produced so far
// and the outputs being computed.
#include <cstdint>
#include <functional>
#include <map>

#include "Platform/ProceduralKit/Engine.h"
#include "Runtime/Graphics/Substance/SubstanceTextureDesc.h"
#include "Runtime/Objects/ObjectTypes.h"

class ImageBuffer;
class ProceduralMaterialData;
class SubstanceLinkedData;

// Generated images by the InstanceID of the texture that receives them.
using SubstanceProducedOutputs = std::map<InstanceID, ProceduralKit::OutputImage>;

void ReleaseSubstanceOutputImage(ProceduralKit::OutputImage& image);
void ReleaseSubstanceOutputImages(SubstanceProducedOutputs& images);
// 16-byte aligned pixels, released with ReleaseSubstanceOutputImage.
void* AllocateSubstancePixels(size_t bytes);

struct SubstanceWorkState
{
    SubstanceProducedOutputs produced;
    // Outputs pushed to the engine, by their linked UID.
    std::map<uint32_t, SubstanceTextureDesc> outputsInProgress;
    // Reports a failure with the record's owner and the kit's status.
    std::function<void(const char* message, InstanceID owner, int status)> postError;
    // Gives the engine handle of the linked data the large memory budget before it computes.
    std::function<void(SubstanceLinkedData* linked)> setCurrentHandle;
    // The record being computed, whose image inputs the engine may ask for.
    ProceduralMaterialData* current = nullptr;
    // Fills the destination with the input texture's pixels (RGBA8, top row first) and returns once
    // they are there.
    std::function<void(InstanceID material, InstanceID texture, ImageBuffer& destination)> requestTextureInput;

    // The engine context's output callback (userData is the state).
    static void ReceiveOutput(ProceduralKit::EngineHandle* handle, uint32_t uid, const ProceduralKit::OutputImage& image, void* userData);
    static void* Allocate(size_t bytes, size_t alignment, void* userData);
    // The engine context's image-input callback: the current record's image for the input.
    static void ProvideImageInput(ProceduralKit::EngineHandle* handle, uint32_t inputUid, ProceduralKit::ImageInputDesc& image,
                                  void* userData);
    ProceduralKit::EngineCallbacks MakeEngineCallbacks();
};
