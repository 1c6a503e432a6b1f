/*
 * Bridges managed camera-texture calls to native WebCamTexture objects. InternalCreate produces
 * the native object and binds it to the managed wrapper; the other instance calls fetch it from
 * that wrapper with GetNativeObjectOrThrow and forward to it, so creation has to come first.
 * GetDevices needs no texture: it copies the capture service's list into a managed array.
 * GetInternalCalls pairs the bodies with the managed method names they serve.
 */
#include "Runtime/Graphics/Texture/WebCamTextureBindings.h"

#include "Runtime/Graphics/Texture/WebCamTexture.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingLookup.h"
#include "Runtime/Graphics/Texture/CameraCaptureService.h"

namespace WebCamTextureBindings
{
void InternalCreate(ManagedObjectPtr self, ManagedStringPtr device, int32_t requestedWidth, int32_t requestedHeight, float requestedFPS)
{
    auto* texture = static_cast<WebCamTexture*>(Object::Produce(WebCamTexture::kClassID, kInstanceIDNone, kMemWebCam, kCreateObjectDefault));
    if (device != nullptr)
        texture->SetDeviceName(ManagedStringToUtf8(device));
    texture->SetRequestedSize(requestedWidth, requestedHeight);
    texture->SetRequestedFPS(requestedFPS);
    // Binding comes last, so the wrapper is tied to a texture that already has its name, size and
    // rate.
    BindManagedWrapper(self, texture);
}

ManagedArrayPtr GetDevices()
{
    ManagedClassPtr deviceClass = FindManagedClassOrReport("QuorlEngine.dll", "QuorlEngine", "WebCamDevice");
    // Without the managed class there is no element type to build an array of, so the answer is
    // null, not an empty array.
    if (deviceClass == nullptr)
        return nullptr;
    CameraCaptureService* service = GetCameraCaptureService();
    // Without a capture service the list is empty, which gives an array of length 0.
    const std::vector<CameraDeviceDescription> devices = service != nullptr ? service->ListDevices() : std::vector<CameraDeviceDescription>();
    ManagedArrayPtr array = NewManagedArray(deviceClass, static_cast<int32_t>(devices.size()));
    for (size_t i = 0; i < devices.size(); ++i)
    {
        // The fields are written in place inside the array, so the size of the native struct is
        // the stride and has to match the managed element.
        auto& element = *static_cast<ManagedWebCamDevice*>(ManagedArrayElementAddress(array, static_cast<int32_t>(i), sizeof(ManagedWebCamDevice)));
        element.name = NewManagedStringUtf8(devices[i].name.c_str());
        element.flags = devices[i].isFrontFacing ? kWebCamDeviceFrontFacing : 0;
    }
    return array;
}

int32_t Play(ManagedObjectPtr self) { return GetNativeObjectOrThrow<WebCamTexture>(self)->Play() ? 1 : 0; }
void Pause(ManagedObjectPtr self) { GetNativeObjectOrThrow<WebCamTexture>(self)->Pause(); }
void Stop(ManagedObjectPtr self) { GetNativeObjectOrThrow<WebCamTexture>(self)->Stop(); }
int32_t IsPlaying(ManagedObjectPtr self) { return GetNativeObjectOrThrow<WebCamTexture>(self)->IsPlaying() ? 1 : 0; }
int32_t DidUpdateThisFrame(ManagedObjectPtr self) { return GetNativeObjectOrThrow<WebCamTexture>(self)->DidUpdateThisFrame() ? 1 : 0; }

ManagedStringPtr GetDeviceName(ManagedObjectPtr self)
{
    return NewManagedStringUtf8(GetNativeObjectOrThrow<WebCamTexture>(self)->GetDeviceName().c_str());
}

InternalCallModule GetInternalCalls()
{
    // Static, because the returned module is given this table's address and count and is used
    // after the call ends.
    static const InternalCallRegistration kCalls[] = {
        {"QuorlEngine.WebCamTexture::Internal_CreateWebCamTexture", Vaxo::BodyOf(&InternalCreate)},
        {"QuorlEngine.WebCamTexture::get_devices", Vaxo::BodyOf(&GetDevices)},
        {"QuorlEngine.WebCamTexture::Play", Vaxo::BodyOf(&Play)},
        {"QuorlEngine.WebCamTexture::Pause", Vaxo::BodyOf(&Pause)},
        {"QuorlEngine.WebCamTexture::Stop", Vaxo::BodyOf(&Stop)},
        {"QuorlEngine.WebCamTexture::get_isPlaying", Vaxo::BodyOf(&IsPlaying)},
        {"QuorlEngine.WebCamTexture::get_didUpdateThisFrame", Vaxo::BodyOf(&DidUpdateThisFrame)},
        {"QuorlEngine.WebCamTexture::get_deviceName", Vaxo::BodyOf(&GetDeviceName)},
    };
    return {"WebCamTexture", kCalls, sizeof(kCalls) / sizeof(kCalls[0])};
}
}
