/*
 * Keeps each arriving camera frame in its record, then points the engine texture at it.
 */
#include "Runtime/Graphics/Texture/CameraCaptureFrames.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"

void CameraCaptureFrameReceived(intptr_t nativeTexture, void* userData)
{
    auto* record = static_cast<CameraCaptureTextureRecord*>(userData);
    if (record == nullptr)
        return;
    record->nativeTexture = nativeTexture;
    record->hasNewFrame = true;
    ++record->framesReceived;
    if (record->engineTexture != 0 && HasMainGfxDevice())
        GetMainGfxDevice().RegisterNativeTexture(record->engineTexture, reinterpret_cast<void*>(nativeTexture));
    // Called last, so the listener sees the new native texture and frame count already in place.
    if (record->frameArrived)
        record->frameArrived();
}
