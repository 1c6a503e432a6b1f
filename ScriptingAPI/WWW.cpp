#include "ScriptingAPI/WWW.h"

#include <cstddef>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoCoreLibrary.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/AssetBundle.h"
#include "ScriptingAPI/NativeBackedFinalizer.h"
#include "ScriptingAPI/Texture.h"
#include "ScriptingAPI/WWWEscaper.h"
#include "ScriptingAPI/WWWPostForm.h"

namespace QuorlEngine
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(WWW, m_Ptr) == sizeof(VObject), "the engine keeps the native WWW in the first field");
#pragma GCC diagnostic pop

namespace
{
Vaxo::InternalCall<void (*)(WWW*, VString*, VArrayOf<uint8_t>*, VArrayOf<VString*>*)> s_InitWWW(
    "QuorlEngine.WWW::InitWWW(System.String,System.Byte[],System.String[])");
Vaxo::InternalCall<void (*)(WWW*, VString*, Hash128*, uint32_t)> s_InitCachedWWW(
    "QuorlEngine.WWW::INTERNAL_CALL_InitCachedWWW(QuorlEngine.WWW,System.String,QuorlEngine.Hash128&,System.UInt32)");
Vaxo::InternalCall<Texture2D* (*)(WWW*, bool)> s_WWWGetTexture("QuorlEngine.WWW::GetTexture(System.Boolean)");
Vaxo::InternalCall<void (*)(WWW*, bool)> s_DestroyWWW("QuorlEngine.WWW::DestroyWWW(System.Boolean)");
Vaxo::InternalCall<bool (*)(WWW*)> s_WWWGetIsDone("QuorlEngine.WWW::get_isDone()");
Vaxo::InternalCall<float (*)(WWW*)> s_WWWGetProgress("QuorlEngine.WWW::get_progress()");
Vaxo::InternalCall<VString* (*)(WWW*)> s_WWWGetError("QuorlEngine.WWW::get_error()");
Vaxo::InternalCall<VString* (*)(WWW*)> s_WWWGetUrl("QuorlEngine.WWW::get_url()");
Vaxo::InternalCall<VArrayOf<uint8_t>* (*)(WWW*)> s_GetBytes("QuorlEngine.WWW::get_bytes()");
Vaxo::InternalCall<AssetBundle* (*)(WWW*)> s_GetWWWAssetBundle("QuorlEngine.WWW::get_assetBundle()");
Vaxo::InternalCall<AudioClip* (*)(WWW*, bool, bool, bool, int32_t)> s_GetWWWAudioClip(
    "QuorlEngine.WWW::GetAudioClipInternal(System.Boolean,System.Boolean,System.Boolean,QuorlEngine.AudioType)");

WWW* NewUnstarted() { return static_cast<WWW*>(Vaxo::NewObject(VClassOf<WWW>::Get())); }
}

WWW* WWW::New(VString* url)
{
    WWW* www = NewUnstarted();
    www->InitWWW(url, nullptr, nullptr);
    return www;
}

WWW* WWW::New(VString* url, WWWPostForm* form)
{
    Vaxo::CheckNotNull(form);
    VDictionary<VString*, VString*>* headers = form->get_headers();
    VArrayOf<VString*>* pairs = Vaxo::NewArrayOf<VString*>(headers->get_Count() * 2);
    int32_t next = 0;
    for (const VKeyValuePair<VString*, VString*>& header : *headers)
    {
        VArrayElements<VString*>(pairs)[next++] = header.key;
        VArrayElements<VString*>(pairs)[next++] = header.value;
    }
    WWW* www = NewUnstarted();
    www->InitWWW(url, form->get_data(), pairs);
    return www;
}

WWW* WWW::LoadFromCacheOrDownload(VString* url, int32_t version) { return LoadFromCacheOrDownload(url, version, 0); }

WWW* WWW::LoadFromCacheOrDownload(VString* url, int32_t version, uint32_t crc)
{
    return LoadFromCacheOrDownload(url, Hash128 { 0, 0, 0, static_cast<uint32_t>(version) }, crc);
}

WWW* WWW::LoadFromCacheOrDownload(VString* url, Hash128 hash) { return LoadFromCacheOrDownload(url, hash, 0); }

WWW* WWW::LoadFromCacheOrDownload(VString* url, Hash128 hash, uint32_t crc)
{
    WWW* www = NewUnstarted();
    INTERNAL_CALL_InitCachedWWW(www, url, &hash, crc);
    return www;
}

void WWW::INTERNAL_CALL_InitCachedWWW(WWW* self, VString* url, Hash128* hash, uint32_t crc) { s_InitCachedWWW.Get()(self, url, hash, crc); }

void WWW::InitWWW(VString* url, VArrayOf<uint8_t>* body, VArrayOf<VString*>* headers) { s_InitWWW.Get()(this, url, body, headers); }
void WWW::DestroyWWW(bool cancel) { s_DestroyWWW.Get()(this, cancel); }
void WWW::Dispose() { DestroyWWW(true); }

void WWW::Finalize()
{
    FinalizeNativeBacked(this, [this] { DestroyWWW(false); });
}

bool WWW::get_isDone() { return s_WWWGetIsDone.Get()(this); }
float WWW::get_progress() { return s_WWWGetProgress.Get()(this); }
VString* WWW::get_error() { return s_WWWGetError.Get()(this); }
VString* WWW::get_url() { return s_WWWGetUrl.Get()(this); }
VArrayOf<uint8_t>* WWW::get_bytes() { return s_GetBytes.Get()(this); }
Texture2D* WWW::get_texture() { return GetTexture(true); }
Texture2D* WWW::get_textureNonReadable() { return GetTexture(false); }
Texture2D* WWW::GetTexture(bool readable) { return s_WWWGetTexture.Get()(this, readable); }
AssetBundle* WWW::get_assetBundle() { return s_GetWWWAssetBundle.Get()(this); }
AudioClip* WWW::get_audioClip() { return GetAudioClip(true); }
AudioClip* WWW::GetAudioClip(bool threeD) { return GetAudioClip(threeD, false); }
AudioClip* WWW::GetAudioClip(bool threeD, bool stream) { return GetAudioClip(threeD, stream, 0); }
AudioClip* WWW::GetAudioClip(bool threeD, bool stream, int32_t audioType) { return GetAudioClipInternal(threeD, stream, false, audioType); }
AudioClip* WWW::GetAudioClipCompressed(bool threeD, int32_t audioType) { return GetAudioClipInternal(threeD, false, true, audioType); }

AudioClip* WWW::GetAudioClipInternal(bool threeD, bool stream, bool compressed, int32_t audioType)
{
    return s_GetWWWAudioClip.Get()(this, threeD, stream, compressed, audioType);
}

VString* WWW::get_text() { return Utf8Text(get_bytes()); }

void RegisterWWWClass(const char* image)
{
    using LoadVersioned = WWW* (*)(VString*, int32_t);
    using LoadVersionedChecked = WWW* (*)(VString*, int32_t, uint32_t);
    using LoadHashed = WWW* (*)(VString*, Hash128);
    using LoadHashedChecked = WWW* (*)(VString*, Hash128, uint32_t);
    Vaxo::Class<WWW>(image, "QuorlEngine", "WWW")
        .Implements<VIDisposable>()
        .Field<&WWW::m_Ptr>("m_Ptr", kVFieldAttrPrivate)
        .Method<static_cast<LoadVersioned>(&WWW::LoadFromCacheOrDownload)>("LoadFromCacheOrDownload")
        .Method<static_cast<LoadVersionedChecked>(&WWW::LoadFromCacheOrDownload)>("LoadFromCacheOrDownload")
        .Method<static_cast<LoadHashed>(&WWW::LoadFromCacheOrDownload)>("LoadFromCacheOrDownload")
        .Method<static_cast<LoadHashedChecked>(&WWW::LoadFromCacheOrDownload)>("LoadFromCacheOrDownload")
        .Method<&WWW::InitWWW>("InitWWW")
        .Method<&WWW::INTERNAL_CALL_InitCachedWWW>("INTERNAL_CALL_InitCachedWWW")
        .Method<&WWW::DestroyWWW>("DestroyWWW")
        .Virtual<&WWW::Dispose>("Dispose")
        .Override<&WWW::Finalize>("Finalize")
        .Method<&WWW::get_isDone>("get_isDone")
        .Method<&WWW::get_progress>("get_progress")
        .Method<&WWW::get_error>("get_error")
        .Method<&WWW::get_url>("get_url")
        .Method<&WWW::get_bytes>("get_bytes")
        .Method<&WWW::get_texture>("get_texture")
        .Method<&WWW::get_textureNonReadable>("get_textureNonReadable")
        .Method<&WWW::GetTexture>("GetTexture")
        .Method<&WWW::get_assetBundle>("get_assetBundle")
        .Method<&WWW::get_audioClip>("get_audioClip")
        .Method<static_cast<AudioClip* (WWW::*)(bool)>(&WWW::GetAudioClip)>("GetAudioClip")
        .Method<static_cast<AudioClip* (WWW::*)(bool, bool)>(&WWW::GetAudioClip)>("GetAudioClip")
        .Method<static_cast<AudioClip* (WWW::*)(bool, bool, int32_t)>(&WWW::GetAudioClip)>("GetAudioClip")
        .Method<&WWW::GetAudioClipCompressed>("GetAudioClipCompressed")
        .Method<&WWW::GetAudioClipInternal>("GetAudioClipInternal")
        .Method<&WWW::get_text>("get_text");
}
}
