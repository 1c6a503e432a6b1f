#pragma once
// The kit's engine: evaluates linked data into RGBA8 images with full mip chains.
#include <cstddef>
#include <cstdint>

#include "Platform/ProceduralKit/ProceduralKitTypes.h"

namespace ProceduralKit
{
struct EngineContext;
struct EngineHandle;

struct EngineCallbacks
{
    // Receives each generated image; the pixels come from allocate and belong to the host.
    void (*output)(EngineHandle* handle, uint32_t outputUid, const OutputImage& image, void* userData) = nullptr;
    // Aligned allocation for image pixels; null falls back to the C library.
    void* (*allocate)(size_t bytes, size_t alignment, void* userData) = nullptr;
    // Lets the host fill an image input the moment the engine reads it.
    void (*imageInput)(EngineHandle* handle, uint32_t inputUid, ImageInputDesc& image, void* userData) = nullptr;
    void* userData = nullptr;
};

int substanceContextInit(EngineContext** context, const EngineCallbacks& callbacks);
int substanceContextRelease(EngineContext* context);

int substanceHandleInit(EngineHandle** handle, EngineContext* context, const void* linkedData, size_t byteCount,
                        void* reserved);
int substanceHandleGetInputDesc(EngineHandle* handle, uint32_t index, InputDesc* desc);
// Value: four floats, four integers, or for image inputs an ImageInputDesc.
int substanceHandlePushSetInput(EngineHandle* handle, uint32_t flags, uint32_t index, uint32_t type, const void* value,
                                void* reserved);
int substanceHandlePushOutputs(EngineHandle* handle, uint32_t flags, const uint32_t* uids, uint32_t count, uint32_t reserved);
int substanceHandlePushMemoryBudget(EngineHandle* handle, uint32_t flags, const uint8_t* record, void* reserved,
                                    uint32_t reservedCount);
int substanceHandleStart(EngineHandle* handle, uint32_t flags);
int substanceHandleFlush(EngineHandle* handle);
int substanceHandleRelease(EngineHandle* handle);

// The last budget record pushed to the handle (all zero before any).
const BudgetRecord* substanceHandleBudgetRecord(const EngineHandle* handle);
}
