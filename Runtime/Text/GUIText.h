#pragma once
#include <cstdint>
#include <string_view>

#include "Runtime/Camera/GUI/GUIElement.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Objects/PPtr.h"

class Font;
class Material;
class TextMeshGenerator;

namespace TextRenderingPrivate
{
// The legacy screen-space text: its game object's position, in viewport units, places one text
// that every camera with a GUI layer draws over its image. The text is laid out by the text
// generator each time it is drawn or measured.
class GUIText : public GUIElement
{
    QUORL_DECLARE_OBJECT_CLASS(GUIText, GUIElement, 132)
    QUORL_DECLARE_TRANSFER()

public:
    static constexpr const char* kMissingDefaultFont = "Couldn't load default font!";
    static constexpr const char* kMissingDefaultFontMaterial = "Couldn't load default font material!";

    explicit GUIText(MemoryLabel label) : GUIElement(label) {}

    void Reset() override;

    void Draw(const Rectf& cameraRect) override;
    Rectf GetScreenRect(const Rectf& cameraRect) override;

    std::string_view GetText() const { return m_Text.view(); }
    void SetText(std::string_view text) { m_Text = text; }
    void SetFont(Font* font);
    void SetMaterial(Material* material);
    // The font and material the text is drawn with: its own, else the font's default material,
    // else the built-in "Arial.ttf" font and its material. False (both null) when none exists.
    bool GetEffectiveFontAndMaterial(Font*& font, Material*& material) const;
    // The element's own copy of its effective material (the built-in "Font.mat" without one),
    // stored as its material from then on: what scripts colour.
    Material* GetMaterialInstance();

    int16_t m_Anchor = 0;
    int16_t m_Alignment = 0;
    Vector2f m_PixelOffset;
    float m_LineSpacing = 1.0f;
    float m_TabSize = 4.0f;
    int32_t m_FontSize = 0;
    int32_t m_FontStyle = 0;
    ColorRGBA32 m_Color{255, 255, 255, 255};
    bool m_PixelCorrect = true;
    bool m_RichText = true;

private:
    // The laid-out text and its anchor offset; null when there is nothing to draw.
    TextMeshGenerator* LayOut(Font& font, Vector2f& anchorOffset) const;

    EngineString m_Text;
    PPtr<Font> m_Font;
    PPtr<Material> m_Material;
};
}
