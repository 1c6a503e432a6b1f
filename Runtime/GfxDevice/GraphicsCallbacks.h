#pragma once
#include <cstdint>

#include "Runtime/Core/Callbacks/CallbackArray.h"

// The engine-wide callback lists of the graphics device module; empty from static
// initialisation on.
struct GraphicsCallbacks
{
    // Graphics device events (0 created, 1 going away), registered through the plug-in
    // graphics interface among others.
    CallbackArray<int32_t> deviceEvent;
    // Lists the text rendering (the first two) and the camera registry (the third) register into.
    CallbackArray<> textRenderingFirst;
    CallbackArray<> textRenderingSecond;
    CallbackArray<> cameraRegistry;
    // After the device capabilities were finished.
    CallbackArray<> capabilitiesReady;
    // Graphics resources after a context loss: every texture but render textures is uploaded
    // again; every render texture is released so that it is created again on its next use
    // (which also makes the back buffer the active target).
    CallbackArray<> reloadAllTextures;
    CallbackArray<> releaseAllRenderTextures;

    static GraphicsCallbacks& Get();
};
