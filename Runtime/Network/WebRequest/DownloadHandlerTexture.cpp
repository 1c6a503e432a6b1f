/*
 * Decodes the image on the completing thread and leaves the upload to the main thread. MakeTexture
 * publishes the texture's ID and queues RunMainThreadSetUp; that callback and GetTexture both go
 * through UploadOnce, so whichever comes first does the upload.
 */
#include "Runtime/Network/WebRequest/DownloadHandlerTexture.h"

#include "Runtime/Graphics/Texture/LoadImageIntoTexture.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Network/WebRequest/WebRequestSystem.h"
#include "Runtime/Objects/PPtr.h"

Texture2D* CreateUploadedTextureFromDownload(const uint8_t* bytes, size_t length, bool readable)
{
    Texture2D* texture = CreateTexture2DFromImageBytes(bytes, length, !readable, kCreateObjectDefault);
    if (texture != nullptr)
        texture->UploadTexture(true);
    return texture;
}

// The texture is made before the handler says done, so whoever sees done finds it.
void DownloadHandlerTexture::OnDownloadComplete()
{
    if (m_Texture.load(std::memory_order_acquire) == kInstanceIDNone && GetDataSize() != 0)
        MakeTexture();
    DownloadHandlerBuffer::OnDownloadComplete();
}

void DownloadHandlerTexture::MakeTexture()
{
    Texture2D* texture = CreateTexture2DFromImageBytes(GetData(), static_cast<size_t>(GetDataSize()), m_NotReadable, kCreateObjectFromNonMainThread);
    if (texture == nullptr)
        return;
    Object::HandOverToMainThread(texture);
    // Set before the release store of the ID, so a thread that acquires the ID also sees the
    // pending upload. In the other order GetTexture could skip the upload and return a texture
    // without its device copy.
    m_UploadPending.store(true, std::memory_order_relaxed);
    m_Texture.store(texture->GetInstanceID(), std::memory_order_release);
    // The queued set-up keeps the handler alive until it has run.
    Retain();
    WebRequestSystem::SubmitCompletion(&RunMainThreadSetUp, this);
}

void DownloadHandlerTexture::RunMainThreadSetUp(void* handler)
{
    auto* self = static_cast<DownloadHandlerTexture*>(handler);
    self->UploadOnce();
    // Balances the Retain in MakeTexture and may delete the handler, so nothing may touch self
    // after it.
    self->Release();
}

void DownloadHandlerTexture::UploadOnce()
{
    // The exchange claims the upload: a later caller reads false and returns.
    if (!m_UploadPending.exchange(false, std::memory_order_acq_rel))
        return;
    if (Texture2D* texture = PPtr<Texture2D>(m_Texture.load(std::memory_order_acquire)).Get())
        texture->UploadTexture(true);
}

Texture2D* DownloadHandlerTexture::GetTexture()
{
    const InstanceID id = m_Texture.load(std::memory_order_acquire);
    if (id == kInstanceIDNone)
        return nullptr;
    UploadOnce();
    return PPtr<Texture2D>(id).Get();
}
