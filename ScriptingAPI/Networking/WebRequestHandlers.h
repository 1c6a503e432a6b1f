#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/SmallRecords.h"

namespace QuorlEngine
{
struct AssetBundle;
struct AudioClip;
struct Texture2D;
}

namespace QuorlEngine::Networking
{
// QuorlEngine.Networking.UploadHandler: the script's handle of a request body source. The first
// field holds a reference to the native handler, which keeps this wrapper alive until Dispose.
struct UploadHandler : VObject
{
    void* m_NativePtr;

    void InternalCreateRaw(VArrayOf<uint8_t>* data);
    void InternalDestroy();
    void Dispose();
    void Finalize();
};

// QuorlEngine.Networking.UploadHandlerRaw: a copy of a byte array as the body.
struct UploadHandlerRaw : UploadHandler
{
    // Null data makes an empty body; an empty array raises System.ArgumentException.
    static UploadHandlerRaw* New(VArrayOf<uint8_t>* data);
    void set_contentType(VString* contentType);
};

// QuorlEngine.Networking.DownloadHandler: the script's handle of a response body sink.
struct DownloadHandler : VObject
{
    void* m_NativePtr;

    void InternalCreateBuffer();
    void InternalCreateTexture(bool readable);
    void InternalCreateAudioClip(VString* url, int32_t audioType);
    void InternalCreateAssetBundle(VString* url, uint32_t crc);
    static void INTERNAL_CALL_InternalCreateAssetBundle(DownloadHandler* self, VString* url, QuorlEngine::Hash128* hash, uint32_t crc);
    void InternalDestroy();
    void Dispose();
    void Finalize();
    // The body once the download has completed; null before, or when it was empty.
    VArrayOf<uint8_t>* get_data();
    // The body read as UTF-8; null when there is no data.
    VString* get_text();
};

// QuorlEngine.Networking.DownloadHandlerBuffer: keeps the body in memory.
struct DownloadHandlerBuffer : DownloadHandler
{
    static DownloadHandlerBuffer* New();
};

// QuorlEngine.Networking.DownloadHandlerTexture: decodes a PNG or JPEG body into a texture (data
// that is neither becomes the 8x8 placeholder). A non-readable texture keeps no pixels once
// uploaded.
struct DownloadHandlerTexture : DownloadHandler
{
    static DownloadHandlerTexture* New();
    static DownloadHandlerTexture* New(bool readable);
    // Null until the download has completed with data.
    QuorlEngine::Texture2D* get_texture();
};

// QuorlEngine.Networking.DownloadHandlerAudioClip: a sound file's body, kept with its URL and
// AudioType for the clip made of it.
struct DownloadHandlerAudioClip : DownloadHandler
{
    static DownloadHandlerAudioClip* New(VString* url, int32_t audioType);
    // Null until the download has completed, or when no clip could be made of the data.
    QuorlEngine::AudioClip* get_audioClip();
};

// QuorlEngine.Networking.DownloadHandlerAssetBundle: streams the body into an asset bundle load.
// With a version (or a version hash) the bundle is cached, and the next request for the same URL
// and version is served from the cache without a transfer.
struct DownloadHandlerAssetBundle : DownloadHandler
{
    static DownloadHandlerAssetBundle* New(VString* url, uint32_t crc);
    static DownloadHandlerAssetBundle* New(VString* url, uint32_t version, uint32_t crc);
    static DownloadHandlerAssetBundle* New(VString* url, QuorlEngine::Hash128 hash, uint32_t crc);
    // Null until the download has completed and loaded.
    QuorlEngine::AssetBundle* get_assetBundle();
};

void RegisterWebRequestHandlerClasses(const char* image);
}
