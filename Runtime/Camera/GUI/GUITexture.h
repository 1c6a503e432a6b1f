#pragma once
#include <cstdint>

#include "Runtime/Camera/GUI/GUIElement.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Objects/PPtr.h"

class ShaderPropertySheet;
class Texture;

// A textured rectangle of the legacy GUI: its transform's position and scale in viewport units,
// grown by a pixel inset, drawn as a nine-slice grid (borders in texels) tinted by its colour.
class GUITexture : public GUIElement
{
    QUORL_DECLARE_OBJECT_CLASS(GUITexture, GUIElement, 131)
    QUORL_DECLARE_TRANSFER()

public:
    explicit GUITexture(MemoryLabel label);
    ~GUITexture() override;

    void Reset() override;
    void OnPostLoad(int mode) override;

    void Draw(const Rectf& cameraRect) override;
    Rectf GetScreenRect(const Rectf& cameraRect) override;

    Texture* GetTexture() const;
    void SetTexture(Texture* texture);
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color);
    const Rectf& GetPixelInset() const { return m_PixelInset; }
    void SetPixelInset(const Rectf& inset) { m_PixelInset = inset; }
    void SetBorders(int32_t left, int32_t right, int32_t top, int32_t bottom);
    // Pixel columns and rows of the nine-slice grid over the screen rectangle, with the texture
    // coordinates the borders give them; rows run from the bottom edge up.
    struct Grid
    {
        float xs[4], us[4], ys[4], vs[4];
    };
    Grid BuildGrid(const Rectf& screenRect, const Texture& texture) const;
    // The per-draw values: "_MainTex" with the share of a padded GPU texture the image fills.
    const ShaderPropertySheet* GetPropertySheet() const { return m_PropertySheet; }

private:
    void RebuildPropertySheet();
    void ReleasePropertySheet();

    int32_t m_LeftBorder = 0;
    int32_t m_RightBorder = 0;
    int32_t m_TopBorder = 0;
    int32_t m_BottomBorder = 0;
    PPtr<Texture> m_Texture;
    ColorRGBAf m_Color{0.5f, 0.5f, 0.5f, 0.5f};
    Rectf m_PixelInset{0.0f, 0.0f, 0.0f, 0.0f};
    ShaderPropertySheet* m_PropertySheet = nullptr;
    int32_t m_CachedImageWidth = 0;
    int32_t m_CachedImageHeight = 0;
    int32_t m_CachedMipSkip = 0;
};
