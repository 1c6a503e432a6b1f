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
struct WWWPostForm;

// QuorlEngine.WWW: the script's handle of a self-starting download. The first field owns one
// reference to the native WWW; Dispose cancels the transfer and drops it, the finalizer only
// drops it. Either may run any number of times; other members of a disposed WWW raise
// System.NullReferenceException.
struct WWW : VObject
{
    void* m_Ptr;

    // A GET of the URL, started at once.
    static WWW* New(VString* url);
    // A POST of the form's body with its content type.
    static WWW* New(VString* url, WWWPostForm* form);

    // A GET of an asset bundle kept in the bundle cache under the URL and version (the version v
    // stands for the hash (0, 0, 0, v)): when that version is cached it loads from there without a
    // transfer. A non-zero CRC must match the downloaded bundle.
    static WWW* LoadFromCacheOrDownload(VString* url, int32_t version);
    static WWW* LoadFromCacheOrDownload(VString* url, int32_t version, uint32_t crc);
    static WWW* LoadFromCacheOrDownload(VString* url, Hash128 hash);
    static WWW* LoadFromCacheOrDownload(VString* url, Hash128 hash, uint32_t crc);

    void InitWWW(VString* url, VArrayOf<uint8_t>* body, VArrayOf<VString*>* headers);
    static void INTERNAL_CALL_InitCachedWWW(WWW* self, VString* url, Hash128* hash, uint32_t crc);
    void DestroyWWW(bool cancel);
    void Dispose();
    void Finalize();

    bool get_isDone();
    float get_progress();
    // Null while there is no error.
    VString* get_error();
    VString* get_url();
    // The body once the transfer is done; null before.
    VArrayOf<uint8_t>* get_bytes();
    // The body read as UTF-8; null before the transfer is done.
    VString* get_text();
    // A new texture of the body (PNG or JPEG; anything else the 8x8 placeholder) once the
    // transfer is done; null before. The non-readable one keeps no pixels after its upload.
    Texture2D* get_texture();
    Texture2D* get_textureNonReadable();
    Texture2D* GetTexture(bool readable);
    // The WWW's sound as an audio clip (one clip per WWW: later calls give the same clip). A
    // streamed clip plays while the body arrives; the others decode once the download is done. The
    // type 0 takes the format from the URL's extension. Null when the format cannot be played.
    // The 3D flag is accepted for older scripts: sources place their sound themselves.
    AudioClip* get_audioClip();
    AudioClip* GetAudioClip(bool threeD);
    AudioClip* GetAudioClip(bool threeD, bool stream);
    AudioClip* GetAudioClip(bool threeD, bool stream, int32_t audioType);
    // As GetAudioClip, keeping the sound compressed in memory.
    AudioClip* GetAudioClipCompressed(bool threeD, int32_t audioType);
    AudioClip* GetAudioClipInternal(bool threeD, bool stream, bool compressed, int32_t audioType);
    // The asset bundle the body loaded as once the download is done; null before, and when the
    // body is none or did not load.
    AssetBundle* get_assetBundle();
};

void RegisterWWWClass(const char* image);
}
