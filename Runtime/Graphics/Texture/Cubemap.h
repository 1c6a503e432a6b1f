#pragma once
#include <vector>

#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Objects/PPtr.h"

// A 2D texture whose CPU data holds six square power-of-two faces (image i is face i), uploaded
// together as one cube texture. It keeps the textures its faces came from.
class Cubemap : public Texture2D
{
    QUORL_DECLARE_OBJECT_CLASS(Cubemap, Texture2D, 89)
    QUORL_DECLARE_TRANSFER()

    explicit Cubemap(MemoryLabel label);

    int GetImageCount() const override { return kFaceCount; }
    TextureDimension GetDimension() const override { return kTexDimCube; }
    void UploadTexture(bool forceCreate) override;
    // Square power-of-two faces only; the image count is always six.
    bool InitTexture(int width, int height, TextureFormat format, int flags, int imageCount = kFaceCount, int mipCount = -1,
                     void* nativeTexture = nullptr) override;
    void RebuildMipMap() override;
    // Streamed faces upload as one cube image, clamped, never converted.
    void FillAsyncUploadRequest(AsyncUploadRequest& request) override;

    std::vector<PPtr<Texture2D>>& GetSourceTextures() { return m_SourceTextures; }

    static constexpr int kFaceCount = 6;

private:
    std::vector<PPtr<Texture2D>> m_SourceTextures;
};
