#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Graphics/Texture/Texture.h"

// A texture the GPU draws into. Settings are chosen first; Create makes the device surfaces (a
// colour surface, a resolve surface for multisampled targets and a depth surface), which are
// entered in a surface-to-texture map so that the active target can be traced back to its texture.
// The statics that make a texture or the back buffer the active target live with the cameras.
class RenderTexture : public Texture
{
    QUORL_DECLARE_OBJECT_CLASS(RenderTexture, Texture, 84)
    QUORL_DECLARE_TRANSFER()

public:
    // Binding flags of SetActive and SetActiveSurfaces.
    enum ActiveFlags : uint32_t
    {
        kActiveKeepViewport = 1,
        kActiveResolveAll = 2,
        kActiveDontCareColor = 4,
        kActiveDontCareDepth = 8,
        kActivePassToDevice = 16,
        kActiveSkipResolve = 32,
    };

    explicit RenderTexture(MemoryLabel label);

    void CleanupBeforeDelete() override;
    void OnPostLoad(int mode) override;

    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    TextureDimension GetDimension() const override { return m_Dimension; }
    void UnloadFromDevice(bool) override {}
    void ReloadToDevice() override {}
    bool ExtractImage(ImageBuffer&, int, bool, int) const override { return false; }

    // True when the texture has surfaces afterwards.
    bool Create();
    // Drops the surfaces; the settings stay and the texture can be created again.
    void Release();
    bool IsCreated() const { return m_ColorSurface != nullptr || m_DepthSurface != nullptr; }

    void SetWidth(int32_t width);
    void SetHeight(int32_t height);
    // 1, 2, 4 or 8.
    void SetAntiAliasing(int32_t samples);
    void SetMipMap(bool mipMap);
    void SetColorFormat(int32_t format) { m_ColorFormat = format; }
    void SetDepthFormat(int32_t format) { m_DepthFormat = format; }
    void SetFlippedRendering(bool flipped) { m_FlipWhenRenderedInto = flipped; }

    int32_t GetAntiAliasing() const { return m_AntiAliasing; }
    bool GetMipMap() const { return m_MipMap; }
    bool GetFlippedRendering() const { return m_FlipWhenRenderedInto; }
    RenderSurfaceRef* GetColorSurface() const { return m_ColorSurface; }
    RenderSurfaceRef* GetResolveSurface() const { return m_ResolveSurface; }
    RenderSurfaceRef* GetDepthSurface() const { return m_DepthSurface; }

    // The texture whose colour or depth surface this is; null for the back buffer and unknown surfaces.
    static RenderTexture* FindBySurface(const RenderSurfaceRef* surface);

    // The active render target (defined with the cameras, which decide its viewport).
    static bool SetActive(RenderTexture* texture, int mipLevel = 0, int face = -1, int slice = 0, uint32_t flags = 0);
    static bool SetActiveSurfaces(int count, RenderSurfaceRef* const* colors, RenderSurfaceRef* depth,
                                  RenderTexture* const* textures, int mipLevel, int face, int slice, uint32_t flags);
    static RenderTexture* GetActive(int index = 0);
    static RenderTexture* GetCreatedOrNull(RenderTexture* texture);
    static void ResolveAntiAliasing(RenderTexture& texture);
    static bool WantsSRGBSurface(const RenderTexture& texture, bool requested);

private:
    void DestroySurfaces();
    void UpdateTexelSizeAndMipCount();
    bool IsMipmapped() const;

    int32_t m_Width = 256;
    int32_t m_Height = 256;
    int32_t m_AntiAliasing = 1;
    int32_t m_ColorFormat = 0;
    int32_t m_DepthFormat = 2;
    TextureDimension m_Dimension = kTexDim2D;
    bool m_MipMap = false;
    bool m_GenerateMips = true;
    bool m_SRGB = false;
    bool m_FlipWhenRenderedInto = true;
    RenderSurfaceRef* m_ColorSurface = nullptr;
    RenderSurfaceRef* m_ResolveSurface = nullptr;
    RenderSurfaceRef* m_DepthSurface = nullptr;
};

// A texture that renders: the depth formats (1 depth, 3 shadow map) have no colour data.
inline bool IsDepthRenderTextureFormat(int32_t format)
{
    return format == 1 || format == 3;
}
