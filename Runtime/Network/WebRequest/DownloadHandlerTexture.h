#pragma once
#include <atomic>

#include "Runtime/Network/WebRequest/DownloadHandler.h"
#include "Runtime/Objects/ObjectTypes.h"

class Texture2D;

// Collects an image body and, when the download completes, decodes it into a new Texture2D on
// the completing thread (JPEG when the data starts 0xFF, PNG when 0x89, else the 8x8 placeholder).
// The texture's upload to the device is queued for the main thread; asking for the texture there
// first runs it, so a caller never sees a texture without its device copy. A non-readable texture
// drops its pixels once uploaded.
// Main thread: a new texture of downloaded image bytes, decoded and uploaded at once; a
// non-readable one keeps no pixels. Null when no texture could be made.
Texture2D* CreateUploadedTextureFromDownload(const uint8_t* bytes, size_t length, bool readable);

class DownloadHandlerTexture : public DownloadHandlerBuffer
{
public:
    explicit DownloadHandlerTexture(bool readable) : m_NotReadable(!readable) {}

    void OnDownloadComplete() override;

    // Main thread: the texture once the download has completed with data; null before, or when
    // the body was empty.
    Texture2D* GetTexture();
    bool IsReadable() const { return !m_NotReadable; }

private:
    void MakeTexture();
    static void RunMainThreadSetUp(void* handler);
    void UploadOnce();

    const bool m_NotReadable;
    std::atomic<InstanceID> m_Texture { kInstanceIDNone };
    std::atomic<bool> m_UploadPending { false };
};
