#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "ScriptingAPI/Texture.h"

namespace QuorlEngine
{
// QuorlEngine.WebCamDevice: a camera of the device.
struct WebCamDevice
{
    VString* m_Name;
    int32_t m_Flags; // bit 0: faces the user

    VString* get_name() { return m_Name; }
    bool get_isFrontFacing() { return (m_Flags & 1) != 0; }
};

// QuorlEngine.WebCamTexture: what a camera sees, as a texture. Without a device name it shows the
// first camera; the size and rate are wishes the camera comes as near to as it can (0: its choice).
struct WebCamTexture : Texture
{
    static WebCamTexture* New() { return New(nullptr, 0, 0, 0.0f); }
    static WebCamTexture* New(VString* deviceName) { return New(deviceName, 0, 0, 0.0f); }
    static WebCamTexture* New(VString* deviceName, int32_t requestedWidth, int32_t requestedHeight) { return New(deviceName, requestedWidth, requestedHeight, 0.0f); }
    static WebCamTexture* New(VString* deviceName, int32_t requestedWidth, int32_t requestedHeight, float requestedFPS);
    static void Internal_CreateWebCamTexture(WebCamTexture* self, VString* device, int32_t requestedWidth, int32_t requestedHeight,
                                             float requestedFPS);
    static VArrayOf<WebCamDevice>* get_devices();

    void Play();
    void Pause();
    void Stop();
    bool get_isPlaying();
    bool get_didUpdateThisFrame();
    VString* get_deviceName();
};

void RegisterWebCamTextureClasses(const char* image);
}
