#include "ScriptingAPI/WebCamTexture.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "ScriptingAPI/BoxedValueMethod.h"

namespace QuorlEngine
{
namespace
{
using WebCamQuery = Vaxo::InternalCall<int32_t (*)(WebCamTexture*)>;
using WebCamCommand = Vaxo::InternalCall<void (*)(WebCamTexture*)>;
Vaxo::InternalCall<void (*)(WebCamTexture*, VString*, int32_t, int32_t, float)> s_CreateWebCamTexture(
    "QuorlEngine.WebCamTexture::Internal_CreateWebCamTexture(QuorlEngine.WebCamTexture,System.String,System.Int32,System.Int32,"
    "System.Single)");
Vaxo::InternalCall<VArrayOf<WebCamDevice>* (*)()> s_GetDevices("QuorlEngine.WebCamTexture::get_devices()");
WebCamQuery s_WebCamPlay("QuorlEngine.WebCamTexture::Play()");
WebCamCommand s_WebCamPause("QuorlEngine.WebCamTexture::Pause()");
WebCamCommand s_WebCamStop("QuorlEngine.WebCamTexture::Stop()");
WebCamQuery s_IsPlaying("QuorlEngine.WebCamTexture::get_isPlaying()");
WebCamQuery s_DidUpdateThisFrame("QuorlEngine.WebCamTexture::get_didUpdateThisFrame()");
Vaxo::InternalCall<VString* (*)(WebCamTexture*)> s_GetDeviceName("QuorlEngine.WebCamTexture::get_deviceName()");
}

WebCamTexture* WebCamTexture::New(VString* deviceName, int32_t requestedWidth, int32_t requestedHeight, float requestedFPS)
{
    auto* texture = static_cast<WebCamTexture*>(Vaxo::NewObject(VClassOf<WebCamTexture>::Get()));
    Internal_CreateWebCamTexture(texture, deviceName, requestedWidth, requestedHeight, requestedFPS);
    return texture;
}

void WebCamTexture::Internal_CreateWebCamTexture(WebCamTexture* self, VString* device, int32_t requestedWidth, int32_t requestedHeight,
                                                 float requestedFPS)
{
    s_CreateWebCamTexture.Get()(self, device, requestedWidth, requestedHeight, requestedFPS);
}

VArrayOf<WebCamDevice>* WebCamTexture::get_devices() { return s_GetDevices.Get()(); }
void WebCamTexture::Play() { s_WebCamPlay.Get()(this); }
void WebCamTexture::Pause() { s_WebCamPause.Get()(this); }
void WebCamTexture::Stop() { s_WebCamStop.Get()(this); }
bool WebCamTexture::get_isPlaying() { return s_IsPlaying.Get()(this) != 0; }
bool WebCamTexture::get_didUpdateThisFrame() { return s_DidUpdateThisFrame.Get()(this) != 0; }
VString* WebCamTexture::get_deviceName() { return s_GetDeviceName.Get()(this); }

void RegisterWebCamTextureClasses(const char* image)
{
    using NoArguments = WebCamTexture* (*)();
    using DeviceOnly = WebCamTexture* (*)(VString*);
    using DeviceAndSize = WebCamTexture* (*)(VString*, int32_t, int32_t);
    using Everything = WebCamTexture* (*)(VString*, int32_t, int32_t, float);
    Vaxo::ValueType<WebCamDevice>(image, "QuorlEngine", "WebCamDevice")
        .Field<&WebCamDevice::m_Name>("m_Name", kVFieldAttrPrivate)
        .Field<&WebCamDevice::m_Flags>("m_Flags", kVFieldAttrPrivate)
        .Method<kBoxed<&WebCamDevice::get_name>>("get_name")
        .Method<kBoxed<&WebCamDevice::get_isFrontFacing>>("get_isFrontFacing");
    Vaxo::Class<WebCamTexture, Texture>(image, "QuorlEngine", "WebCamTexture")
        .Method<static_cast<NoArguments>(&WebCamTexture::New)>("New")
        .Method<static_cast<DeviceOnly>(&WebCamTexture::New)>("New")
        .Method<static_cast<DeviceAndSize>(&WebCamTexture::New)>("New")
        .Method<static_cast<Everything>(&WebCamTexture::New)>("New")
        .Method<&WebCamTexture::Internal_CreateWebCamTexture>("Internal_CreateWebCamTexture")
        .Method<&WebCamTexture::get_devices>("get_devices")
        .Method<&WebCamTexture::Play>("Play")
        .Method<&WebCamTexture::Pause>("Pause")
        .Method<&WebCamTexture::Stop>("Stop")
        .Method<&WebCamTexture::get_isPlaying>("get_isPlaying")
        .Method<&WebCamTexture::get_didUpdateThisFrame>("get_didUpdateThisFrame")
        .Method<&WebCamTexture::get_deviceName>("get_deviceName");
}
}
