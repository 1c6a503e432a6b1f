#pragma once
#include "Runtime/Graphics/Texture/Texture.h"

// The texture through which the off-screen colour surface of lower-resolution rendering is bound
// like any texture: the screen code makes the device use the surface's native texture for this
// texture's id. No CPU data, never uploaded by itself, not serialized, not in the class registry
// (it reports the Texture class).
class LowerResBlitTexture : public Texture
{
public:
    explicit LowerResBlitTexture(MemoryLabel label) : Texture(label) {}

    // Made on first request and kept: registered, reset, after-load, hidden and not saved.
    static LowerResBlitTexture& Get();

    void ApplySettings() override {}
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    TextureDimension GetDimension() const override { return kTexDim2D; }
    void UnloadFromDevice(bool) override {}
    void ReloadToDevice() override {}
    bool ExtractImage(ImageBuffer&, int, bool, int) const override { return false; }
    void CleanupBeforeDelete() override;

    // Takes the surface's size and binds its native texture under this texture's id.
    void SetSurface(int width, int height, void* nativeTexture);

private:
    int32_t m_Width = 0;
    int32_t m_Height = 0;
};
