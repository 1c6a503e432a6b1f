#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Graphics/Texture/Texture.h"
#include "Runtime/Graphics/Texture/TextureSettings.h"

// A texture the GPU draws into. Settings are chosen first; Create makes the device surfaces (a
// colour surface, a resolve surface for multisampled targets and a depth surface), which are
// entered in a surface-to-texture map so that the active target can be traced back to its texture.
// Most settings cannot change once the surfaces exist.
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
    ~RenderTexture() override;

    void CleanupBeforeDelete() override;
    void OnPostLoad(int mode) override;
    size_t GetMemoryFootprint() const override { return static_cast<size_t>(m_MemorySize); }

    void ApplySettings() override;
    int GetSamplerCompareMode() const override { return m_SamplerCompareMode; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    int GetImageCount() const override;
    TextureDimension GetDimension() const override { return m_Dimension; }
    void UnloadFromDevice(bool) override {}
    void ReloadToDevice() override {}
    bool ExtractImage(ImageBuffer&, int, bool, int) const override { return false; }

    // True when the texture has surfaces afterwards.
    bool Create();
    // Drops the surfaces; the settings stay and the texture can be created again.
    void Release();
    bool IsCreated() const { return m_ColorSurface != nullptr || m_DepthSurface != nullptr; }

    // Lets the device drop the contents of the chosen surfaces; null means the back buffer.
    static void DiscardContents(RenderTexture* texture, bool color, bool depth);
    // Copies a rectangle of the active target into the texture, creating it first.
    void GrabFromActiveTarget(int32_t x, int32_t y, int32_t width, int32_t height);
    // Copies a rectangle of the active target into a colour or resolve surface at (0, 0).
    static void CopyActiveToSurface(RenderSurfaceRef* destination, int32_t x, int32_t y, int32_t width, int32_t height);
    // Clips a copy rectangle to the origin and the texture's size.
    void ClampCopyRect(int32_t& x, int32_t& y, int32_t& width, int32_t& height) const;
    // Makes the stored texel height positive or negative (a zero stays), unless targets never flip.
    static void SetTexelSizeYSign(RenderTexture& texture, bool positive);

    // Each setter refuses (with an error) what cannot change once the surfaces exist.
    void SetWidth(int32_t width);
    void SetHeight(int32_t height);
    // 1, 2, 4 or 8.
    void SetAntiAliasing(int32_t samples);
    void SetMipMap(bool mipMap);
    void SetGenerateMips(bool generate);
    void SetColorFormat(RenderTextureFormat format);
    void SetDepthFormat(int32_t format);
    void SetSRGB(bool sRGB);
    void SetDimension(int32_t dimension);
    void SetVRUsage(int32_t usage);
    void SetSamplerCompareMode(int32_t mode);
    void SetVolumeDepth(int32_t depth) { m_VolumeDepth = depth; }
    void SetRandomWrite(bool randomWrite) { m_RandomWrite = randomWrite; }
    void SetDiscardHint(bool discard) { m_DiscardHint = discard; }
    void SetDepthSurfaceHint(bool hint) { m_DepthSurfaceHint = hint; }
    void SetFlippedRendering(bool flipped) { m_FlipWhenRenderedInto = flipped; }

    int32_t GetAntiAliasing() const { return m_AntiAliasing; }
    RenderTextureFormat GetColorFormat() const { return m_ColorFormat; }
    int32_t GetDepthFormat() const { return m_DepthFormat; }
    bool GetMipMap() const { return m_MipMap; }
    bool GetGenerateMips() const { return m_GenerateMips; }
    bool GetSRGB() const { return m_SRGB; }
    int32_t GetVRUsage() const { return m_VRUsage; }
    bool GetDepthSurfaceHint() const { return m_DepthSurfaceHint; }
    bool GetDiscardHint() const { return m_DiscardHint; }
    bool IsDepthTextureBound() const { return m_DepthTextureBound; }
    GpuTextureId GetDepthTextureID() const { return m_DepthTextureID; }
    int64_t GetMemorySize() const;
    bool GetFlippedRendering() const { return m_FlipWhenRenderedInto; }
    RenderSurfaceRef* GetColorSurface() const { return m_ColorSurface; }
    RenderSurfaceRef* GetResolveSurface() const { return m_ResolveSurface; }
    RenderSurfaceRef* GetDepthSurface() const { return m_DepthSurface; }

    // The texture whose colour or depth surface this is; null for the back buffer and unknown surfaces.
    static RenderTexture* FindBySurface(const RenderSurfaceRef* surface);

    // Who hears of a texture's surfaces being released, each before it goes, and of the texture's
    // end: the cameras, which stop targeting them. One listener at a time; null for none.
    struct TargetListener
    {
        void (*surfaceReleased)(const RenderSurfaceRef* surface, const RenderTexture& texture);
        void (*textureDestroyed)(const RenderTexture& texture);
    };
    static void SetTargetListener(const TargetListener* listener);

    // The pixel viewport of the camera rendering now, whole pixels, which a bound back buffer takes;
    // false while none renders. The camera registry installs it while it exists.
    using RenderingViewportSource = bool (*)(GfxRectInt& pixels);
    static void SetRenderingViewportSource(RenderingViewportSource source);

    // The active render target (ActiveRenderTarget.cpp).
    static bool SetActive(RenderTexture* texture, int mipLevel = 0, int face = -1, int slice = 0, uint32_t flags = 0);
    static bool SetActiveSurfaces(int count, RenderSurfaceRef* const* colors, RenderSurfaceRef* depth,
                                  RenderTexture* const* textures, int mipLevel, int face, int slice, uint32_t flags);
    static RenderTexture* GetActive(int index = 0);
    static RenderTexture* GetCreatedOrNull(RenderTexture* texture);
    static void ResolveAntiAliasing(RenderTexture& texture);
    static bool WantsSRGBSurface(const RenderTexture& texture, bool requested);

private:
    struct SurfacePlan;
    bool ValidateForCreate();
    const char* FindShapeFailure() const;
    const char* FindDeviceSupportFailure() const;
    bool FitSizeToDevice();
    bool IsNativeDepth() const;
    int32_t ChooseSampleCount(RenderTextureFormat resolvedFormat) const;
    bool WantsMipmaps(int32_t samples) const;
    bool CreateSurfaces(const SurfacePlan& plan);
    void FinishCreate(bool mipmapped);
    void DestroySurfaces();
    void UpdateTexelSizeAndMipCount(bool mipmapped);
    bool RefuseWhenCreated(bool changes, const char* message) const;

    int32_t m_Width = 256;
    int32_t m_Height = 256;
    int32_t m_AntiAliasing = 1;
    int32_t m_VolumeDepth = 1;
    RenderTextureFormat m_ColorFormat = kRTFormatARGB32;
    int32_t m_DepthFormat = kDepthFormat24;
    TextureDimension m_Dimension = kTexDim2D;
    int32_t m_SamplerCompareMode = 2;
    int32_t m_VRUsage = 0;
    bool m_MipMap = false;
    bool m_GenerateMips = true;
    bool m_SRGB = false;
    bool m_RandomWrite = false;
    bool m_DiscardHint = false;
    bool m_DepthSurfaceHint = false;
    bool m_FlipWhenRenderedInto = true;
    bool m_DepthTextureBound = false;
    GpuTextureId m_DepthTextureID;
    RenderSurfaceRef* m_ColorSurface = nullptr;
    RenderSurfaceRef* m_ResolveSurface = nullptr;
    RenderSurfaceRef* m_DepthSurface = nullptr;
    int64_t m_MemorySize = 0;
};

// Bytes the surfaces of a render texture take with one sample, in 64 bits: a large float cube
// passes 32 bits.
int64_t GetRenderTextureMemorySize(int32_t width, int32_t height, int32_t slices, RenderTextureFormat colorFormat,
                                   int32_t depthFormat, TextureDimension dimension, bool mipmapped);

// Makes the back buffer the active target, then releases every render texture (device resets).
void ReleaseAllRenderTextures();
