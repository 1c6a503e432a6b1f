#include "ScriptingAPI/Networking/WebRequestHandlers.h"

#include <cstddef>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoCoreLibrary.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "ScriptingAPI/AssetBundle.h"
#include "ScriptingAPI/AudioClip.h"
#include "ScriptingAPI/Texture.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/NativeBackedFinalizer.h"
#include "ScriptingAPI/WWWEscaper.h"

namespace QuorlEngine::Networking
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(UploadHandler, m_NativePtr) == sizeof(VObject), "the engine keeps the handler in the first field");
static_assert(offsetof(DownloadHandler, m_NativePtr) == sizeof(VObject), "the engine keeps the handler in the first field");
#pragma GCC diagnostic pop

namespace
{
Vaxo::InternalCall<void (*)(UploadHandler*, VArrayOf<uint8_t>*)> s_CreateRaw("QuorlEngine.Networking.UploadHandler::InternalCreateRaw(System.Byte[])");
Vaxo::InternalCall<void (*)(UploadHandler*)> s_DestroyUpload("QuorlEngine.Networking.UploadHandler::InternalDestroy()");
Vaxo::InternalCall<void (*)(UploadHandler*, VString*)> s_SetContentType("QuorlEngine.Networking.UploadHandlerRaw::InternalSetContentType(System.String)");
Vaxo::InternalCall<void (*)(DownloadHandler*)> s_CreateBuffer("QuorlEngine.Networking.DownloadHandler::InternalCreateBuffer()");
Vaxo::InternalCall<void (*)(DownloadHandler*)> s_DestroyDownload("QuorlEngine.Networking.DownloadHandler::InternalDestroy()");
Vaxo::InternalCall<VArrayOf<uint8_t>* (*)(DownloadHandler*)> s_GetData("QuorlEngine.Networking.DownloadHandler::InternalGetData()");
Vaxo::InternalCall<void (*)(DownloadHandler*, bool)> s_CreateTexture("QuorlEngine.Networking.DownloadHandler::InternalCreateTexture(System.Boolean)");
Vaxo::InternalCall<void (*)(DownloadHandler*, VString*, int32_t)> s_CreateAudioClip(
    "QuorlEngine.Networking.DownloadHandler::InternalCreateAudioClip(System.String,QuorlEngine.AudioType)");
Vaxo::InternalCall<QuorlEngine::Texture2D* (*)(DownloadHandlerTexture*)> s_GetDownloadedTexture("QuorlEngine.Networking.DownloadHandlerTexture::get_texture()");
Vaxo::InternalCall<QuorlEngine::AudioClip* (*)(DownloadHandlerAudioClip*)> s_GetDownloadedAudioClip(
    "QuorlEngine.Networking.DownloadHandlerAudioClip::get_audioClip()");
Vaxo::InternalCall<void (*)(DownloadHandler*, VString*, uint32_t)> s_CreateAssetBundle(
    "QuorlEngine.Networking.DownloadHandler::InternalCreateAssetBundle(System.String,System.UInt32)");
Vaxo::InternalCall<void (*)(DownloadHandler*, VString*, QuorlEngine::Hash128*, uint32_t)> s_CreateCachedAssetBundle(
    "QuorlEngine.Networking.DownloadHandler::INTERNAL_CALL_InternalCreateAssetBundle(QuorlEngine.Networking.DownloadHandler,System.String,QuorlEngine.Hash128&,System.UInt32)");
Vaxo::InternalCall<QuorlEngine::AssetBundle* (*)(DownloadHandlerAssetBundle*)> s_GetDownloadedAssetBundle(
    "QuorlEngine.Networking.DownloadHandlerAssetBundle::get_assetBundle()");

template<class T>
T* NewWrapper()
{
    return static_cast<T*>(Vaxo::NewObject(VClassOf<T>::Get()));
}
}

void UploadHandler::InternalCreateRaw(VArrayOf<uint8_t>* data) { s_CreateRaw.Get()(this, data); }
void UploadHandler::InternalDestroy() { s_DestroyUpload.Get()(this); }
void UploadHandler::Dispose() { InternalDestroy(); }
void UploadHandler::Finalize()
{
    FinalizeNativeBacked(this, [this] { InternalDestroy(); });
}

UploadHandlerRaw* UploadHandlerRaw::New(VArrayOf<uint8_t>* data)
{
    UploadHandlerRaw* handler = NewWrapper<UploadHandlerRaw>();
    handler->InternalCreateRaw(data);
    return handler;
}

void UploadHandlerRaw::set_contentType(VString* contentType) { s_SetContentType.Get()(this, contentType); }

void DownloadHandler::InternalCreateBuffer() { s_CreateBuffer.Get()(this); }
void DownloadHandler::InternalDestroy() { s_DestroyDownload.Get()(this); }
void DownloadHandler::Dispose() { InternalDestroy(); }
void DownloadHandler::Finalize()
{
    FinalizeNativeBacked(this, [this] { InternalDestroy(); });
}

VArrayOf<uint8_t>* DownloadHandler::get_data() { return s_GetData.Get()(this); }

VString* DownloadHandler::get_text() { return Utf8Text(get_data()); }

DownloadHandlerBuffer* DownloadHandlerBuffer::New()
{
    DownloadHandlerBuffer* handler = NewWrapper<DownloadHandlerBuffer>();
    handler->InternalCreateBuffer();
    return handler;
}

void DownloadHandler::InternalCreateTexture(bool readable) { s_CreateTexture.Get()(this, readable); }
void DownloadHandler::InternalCreateAudioClip(VString* url, int32_t audioType) { s_CreateAudioClip.Get()(this, url, audioType); }

DownloadHandlerTexture* DownloadHandlerTexture::New() { return New(true); }

DownloadHandlerTexture* DownloadHandlerTexture::New(bool readable)
{
    DownloadHandlerTexture* handler = NewWrapper<DownloadHandlerTexture>();
    handler->InternalCreateTexture(readable);
    return handler;
}

QuorlEngine::Texture2D* DownloadHandlerTexture::get_texture() { return s_GetDownloadedTexture.Get()(this); }

DownloadHandlerAudioClip* DownloadHandlerAudioClip::New(VString* url, int32_t audioType)
{
    DownloadHandlerAudioClip* handler = NewWrapper<DownloadHandlerAudioClip>();
    handler->InternalCreateAudioClip(url, audioType);
    return handler;
}

QuorlEngine::AudioClip* DownloadHandlerAudioClip::get_audioClip() { return s_GetDownloadedAudioClip.Get()(this); }

DownloadHandlerAssetBundle* DownloadHandlerAssetBundle::New(VString* url, uint32_t crc)
{
    DownloadHandlerAssetBundle* handler = NewWrapper<DownloadHandlerAssetBundle>();
    handler->InternalCreateAssetBundle(url, crc);
    return handler;
}

DownloadHandlerAssetBundle* DownloadHandlerAssetBundle::New(VString* url, uint32_t version, uint32_t crc)
{
    return New(url, QuorlEngine::Hash128 { 0, 0, 0, version }, crc);
}

DownloadHandlerAssetBundle* DownloadHandlerAssetBundle::New(VString* url, QuorlEngine::Hash128 hash, uint32_t crc)
{
    DownloadHandlerAssetBundle* handler = NewWrapper<DownloadHandlerAssetBundle>();
    INTERNAL_CALL_InternalCreateAssetBundle(handler, url, &hash, crc);
    return handler;
}

void DownloadHandler::InternalCreateAssetBundle(VString* url, uint32_t crc) { s_CreateAssetBundle.Get()(this, url, crc); }

void DownloadHandler::INTERNAL_CALL_InternalCreateAssetBundle(DownloadHandler* self, VString* url, QuorlEngine::Hash128* hash, uint32_t crc)
{
    s_CreateCachedAssetBundle.Get()(self, url, hash, crc);
}

QuorlEngine::AssetBundle* DownloadHandlerAssetBundle::get_assetBundle() { return s_GetDownloadedAssetBundle.Get()(this); }

void RegisterWebRequestHandlerClasses(const char* image)
{
    constexpr const char* kNamespace = "QuorlEngine.Networking";
    Vaxo::Class<UploadHandler>(image, kNamespace, "UploadHandler")
        .Implements<VIDisposable>()
        .Field<&UploadHandler::m_NativePtr>("m_NativePtr", kVFieldAttrPrivate)
        .Method<&UploadHandler::InternalCreateRaw>("InternalCreateRaw")
        .Method<&UploadHandler::InternalDestroy>("InternalDestroy")
        .Virtual<&UploadHandler::Dispose>("Dispose")
        .Override<&UploadHandler::Finalize>("Finalize");
    Vaxo::Class<UploadHandlerRaw, UploadHandler>(image, kNamespace, "UploadHandlerRaw")
        .Method<&UploadHandlerRaw::set_contentType>("set_contentType");
    Vaxo::Class<DownloadHandler>(image, kNamespace, "DownloadHandler")
        .Implements<VIDisposable>()
        .Field<&DownloadHandler::m_NativePtr>("m_NativePtr", kVFieldAttrPrivate)
        .Method<&DownloadHandler::InternalCreateBuffer>("InternalCreateBuffer")
        .Method<&DownloadHandler::InternalCreateTexture>("InternalCreateTexture")
        .Method<&DownloadHandler::InternalCreateAudioClip>("InternalCreateAudioClip")
        .Method<&DownloadHandler::InternalCreateAssetBundle>("InternalCreateAssetBundle")
        .Method<&DownloadHandler::INTERNAL_CALL_InternalCreateAssetBundle>("INTERNAL_CALL_InternalCreateAssetBundle")
        .Method<&DownloadHandler::InternalDestroy>("InternalDestroy")
        .Virtual<&DownloadHandler::Dispose>("Dispose")
        .Override<&DownloadHandler::Finalize>("Finalize")
        .Method<&DownloadHandler::get_data>("get_data")
        .Method<&DownloadHandler::get_text>("get_text");
    Vaxo::Class<DownloadHandlerBuffer, DownloadHandler>(image, kNamespace, "DownloadHandlerBuffer");
    Vaxo::Class<DownloadHandlerTexture, DownloadHandler>(image, kNamespace, "DownloadHandlerTexture")
        .Method<&DownloadHandlerTexture::get_texture>("get_texture");
    Vaxo::Class<DownloadHandlerAudioClip, DownloadHandler>(image, kNamespace, "DownloadHandlerAudioClip")
        .Method<&DownloadHandlerAudioClip::get_audioClip>("get_audioClip");
    Vaxo::Class<DownloadHandlerAssetBundle, DownloadHandler>(image, kNamespace, "DownloadHandlerAssetBundle")
        .Method<&DownloadHandlerAssetBundle::get_assetBundle>("get_assetBundle");
}
}
