#pragma once
#include <cstdint>
#include <functional>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// The engine's side of one running camera: the record the shell's capture controller carries as
// its user data and hands back with every frame.
struct CameraCaptureTextureRecord
{
    // The engine texture the frames show through (0: none yet).
    GpuTextureId engineTexture = 0;
    intptr_t nativeTexture = 0;
    bool hasNewFrame = false;
    uint64_t framesReceived = 0;
    // Told after each frame is kept (the frame's size may have changed).
    std::function<void()> frameArrived;
};

// A captured frame arrived as the native texture: the record keeps it, is marked as having a new
// frame, and the main graphics device shows it through the record's engine texture.
void CameraCaptureFrameReceived(intptr_t nativeTexture, void* userData);
