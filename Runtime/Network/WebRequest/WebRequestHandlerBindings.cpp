#include "Runtime/Network/WebRequest/WebRequestHandlerBindings.h"

#include <cstdint>
#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Mono/Bindings/BindingConventions.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Network/WebRequest/DownloadHandler.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Network/WebRequest/DownloadHandlerAssetBundle.h"
#include "Runtime/Network/WebRequest/DownloadHandlerAudioClip.h"
#include "Runtime/Network/WebRequest/DownloadHandlerTexture.h"
#include "Runtime/Network/WebRequest/UploadHandler.h"

namespace
{
constexpr const char* kUploadDestroyed = "UploadHandler has already been destroyed";
constexpr const char* kUploadRawDestroyed = "UploadHandlerRaw has already been destroyed";
constexpr const char* kDownloadDestroyed = "DownloadHandler has already been destroyed";

// Replaces the handler's wrapper binding: the old one is noticed and its handle freed, then a new
// wrapper (none for null) is pinned.
void BindWrapper(ScriptBindableHandler& handler, ManagedObjectPtr wrapper)
{
    if (handler.GetWrapperHandle() != 0)
    {
        handler.OnUnbind();
        FreeGCHandle(handler.GetWrapperHandle());
        handler.SetWrapperHandle(0);
    }
    if (wrapper == nullptr)
        return;
    handler.SetWrapperHandle(NewPinnedGCHandle(wrapper));
    handler.OnBind();
}

// Takes the handler's first reference into the wrapper's field and binds the wrapper.
template<class Handler>
void AttachToWrapper(ManagedObjectPtr self, Handler* handler)
{
    NativeRecordField<Handler>(self) = handler;
    BindWrapper(*handler, self);
}

template<class Handler>
void DestroyWrapper(ManagedObjectPtr self)
{
    if (self == nullptr)
        return;
    Handler*& field = NativeRecordField<Handler>(self);
    Handler* handler = field;
    if (handler == nullptr)
        return;
    BindWrapper(*handler, nullptr);
    field = nullptr;
    handler->Release();
}

template<class Handler>
Handler* HandlerOf(ManagedObjectPtr wrapper, const char* destroyedMessage)
{
    Handler* handler = wrapper != nullptr ? NativeRecordField<Handler>(wrapper) : nullptr;
    if (handler == nullptr)
        ThrowManagedNullReference("%s", destroyedMessage);
    return handler;
}

ManagedObjectPtr BoundWrapper(ScriptBindableHandler* handler, const char* destroyedMessage)
{
    if (handler == nullptr)
        return nullptr;
    if (handler->GetWrapperHandle() == 0)
        ThrowManagedNullReference("%s", destroyedMessage);
    return GetGCHandleTarget(handler->GetWrapperHandle());
}
}

namespace WebRequestHandlerBindings
{
void UploadCreateRaw(ManagedObjectPtr self, ManagedArrayPtr data)
{
    UploadHandlerRaw* handler;
    if (data == nullptr)
        handler = QUORL_NEW(UploadHandlerRaw, kMemWebRequest);
    else
    {
        const int32_t length = GetManagedArrayLength(data);
        if (length <= 0)
            ThrowManagedArgumentError("Cannot create a data handler without payload data");
        handler = QUORL_NEW(UploadHandlerRaw, kMemWebRequest, ManagedArrayElementAddress(data, 0, 1), static_cast<size_t>(length));
    }
    AttachToWrapper<UploadHandler>(self, handler);
}

void UploadDestroy(ManagedObjectPtr self) { DestroyWrapper<UploadHandler>(self); }

void UploadRawSetContentType(ManagedObjectPtr self, ManagedStringArg contentType)
{
    HandlerOf<UploadHandler>(self, kUploadRawDestroyed)->SetContentType(contentType.ToUtf8());
}

void DownloadCreateBuffer(ManagedObjectPtr self)
{
    AttachToWrapper<DownloadHandler>(self, QUORL_NEW(DownloadHandlerBuffer, kMemWebRequest));
}

void DownloadCreateTexture(ManagedObjectPtr self, bool readable)
{
    AttachToWrapper<DownloadHandler>(self, QUORL_NEW(DownloadHandlerTexture, kMemWebRequest, readable));
}

void DownloadCreateAudioClip(ManagedObjectPtr self, ManagedStringArg url, int32_t audioType)
{
    AttachToWrapper<DownloadHandler>(self, QUORL_NEW(DownloadHandlerAudioClip, kMemWebRequest, url.ToUtf8(), audioType));
}

ManagedObjectPtr DownloadGetTexture(ManagedObjectPtr self)
{
    auto* handler = static_cast<DownloadHandlerTexture*>(HandlerOf<DownloadHandler>(self, kDownloadDestroyed));
    Texture2D* texture = handler->GetTexture();
    return texture != nullptr ? GetOrCreateManagedWrapper(texture) : nullptr;
}

ManagedObjectPtr DownloadGetAudioClip(ManagedObjectPtr self)
{
    auto* handler = static_cast<DownloadHandlerAudioClip*>(HandlerOf<DownloadHandler>(self, kDownloadDestroyed));
    Object* clip = handler->GetAudioClip();
    return clip != nullptr ? GetOrCreateManagedWrapper(clip) : nullptr;
}

void DownloadCreateAssetBundle(ManagedObjectPtr self, ManagedStringArg url, uint32_t crc)
{
    AttachToWrapper<DownloadHandler>(self, QUORL_NEW(DownloadHandlerAssetBundle, kMemWebRequest, url.ToUtf8(), crc));
}

void DownloadCreateCachedAssetBundle(ManagedObjectPtr self, ManagedStringArg url, const void* hash, uint32_t crc)
{
    Hash128 version;
    std::memcpy(&version, RequireManagedArgument(hash), sizeof(version));
    AttachToWrapper<DownloadHandler>(self, QUORL_NEW(DownloadHandlerAssetBundle, kMemWebRequest, url.ToUtf8(), version, crc));
}

ManagedObjectPtr DownloadGetAssetBundle(ManagedObjectPtr self)
{
    auto* handler = static_cast<DownloadHandlerAssetBundle*>(HandlerOf<DownloadHandler>(self, kDownloadDestroyed));
    AssetBundle* bundle = handler->GetAssetBundle();
    return bundle != nullptr ? GetOrCreateManagedWrapper(bundle) : nullptr;
}

void DownloadDestroy(ManagedObjectPtr self) { DestroyWrapper<DownloadHandler>(self); }

ManagedArrayPtr DownloadGetData(ManagedObjectPtr self)
{
    const DownloadHandler* handler = HandlerOf<DownloadHandler>(self, kDownloadDestroyed);
    // The buffer is written by the request's worker until the download completes.
    if (!handler->IsDone())
        return nullptr;
    const uint64_t size = handler->GetDataSize();
    if (handler->GetData() == nullptr || size == 0)
        return nullptr;
    if (size > static_cast<uint64_t>(INT32_MAX))
        ThrowManagedInvalidOperation("The downloaded data is too large for a byte array");
    ManagedArrayPtr bytes = NewManagedArray(ScriptingManager::Get()->GetCommonClasses().byteClass, static_cast<int32_t>(size));
    std::memcpy(ManagedArrayElementAddress(bytes, 0, 1), handler->GetData(), static_cast<size_t>(size));
    return bytes;
}

UploadHandler* UploadHandlerOfWrapper(ManagedObjectPtr wrapper)
{
    return wrapper == nullptr ? nullptr : HandlerOf<UploadHandler>(wrapper, kUploadDestroyed);
}

DownloadHandler* DownloadHandlerOfWrapper(ManagedObjectPtr wrapper)
{
    return wrapper == nullptr ? nullptr : HandlerOf<DownloadHandler>(wrapper, kDownloadDestroyed);
}

ManagedObjectPtr WrapperOfUploadHandler(UploadHandler* handler) { return BoundWrapper(handler, kUploadDestroyed); }
ManagedObjectPtr WrapperOfDownloadHandler(DownloadHandler* handler) { return BoundWrapper(handler, kDownloadDestroyed); }
}
