#pragma once
#include <cstdint>

#include "Runtime/Mono/ManagedStringArg.h"
#include "Runtime/Objects/ScriptingTypes.h"

class DownloadHandler;
class UploadHandler;

// Native bodies of the internal calls of QuorlEngine.Networking.UploadHandler, UploadHandlerRaw and
// DownloadHandler. A wrapper's first field holds one reference to its native handler; the handler
// pins the wrapper from creation until the wrapper's destroy call, which unbinds it, clears the
// field and drops the reference.
namespace WebRequestHandlerBindings
{
// A null array makes an empty handler; an empty one raises System.ArgumentException.
void UploadCreateRaw(ManagedObjectPtr self, ManagedArrayPtr data);
void UploadDestroy(ManagedObjectPtr self);
void UploadRawSetContentType(ManagedObjectPtr self, ManagedStringArg contentType);

void DownloadCreateBuffer(ManagedObjectPtr self);
void DownloadCreateTexture(ManagedObjectPtr self, bool readable);
void DownloadCreateAudioClip(ManagedObjectPtr self, ManagedStringArg url, int32_t audioType);
// The downloaded texture's wrapper; null until the download has completed with data.
ManagedObjectPtr DownloadGetTexture(ManagedObjectPtr self);
// The clip made of the downloaded sound; null until the download has completed, or when no clip
// could be made.
ManagedObjectPtr DownloadGetAudioClip(ManagedObjectPtr self);
void DownloadCreateAssetBundle(ManagedObjectPtr self, ManagedStringArg url, uint32_t crc);
// The hash is the bundle's version: with it the bundle is cached.
void DownloadCreateCachedAssetBundle(ManagedObjectPtr self, ManagedStringArg url, const void* hash, uint32_t crc);
// The loaded bundle's wrapper; null until the download has completed and loaded.
ManagedObjectPtr DownloadGetAssetBundle(ManagedObjectPtr self);
void DownloadDestroy(ManagedObjectPtr self);
// A copy of the received body once the download has completed; null before, or when empty.
ManagedArrayPtr DownloadGetData(ManagedObjectPtr self);

// The native handler of a wrapper handed to a request: null for a null wrapper; a destroyed
// wrapper raises System.NullReferenceException.
UploadHandler* UploadHandlerOfWrapper(ManagedObjectPtr wrapper);
DownloadHandler* DownloadHandlerOfWrapper(ManagedObjectPtr wrapper);
// The wrapper a request's handler is bound to: null for no handler; a handler whose wrapper was
// destroyed raises System.NullReferenceException "<Kind> has already been destroyed".
ManagedObjectPtr WrapperOfUploadHandler(UploadHandler* handler);
ManagedObjectPtr WrapperOfDownloadHandler(DownloadHandler* handler);
}
