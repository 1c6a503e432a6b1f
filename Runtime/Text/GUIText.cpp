/*
 * Places one text on the screen from its game object's transform, either on whole pixels or scaled
 * in viewport units, and reports the rectangle it covers. Draw and GetScreenRect take the same
 * path: they settle the font and material, let LayOut fetch a mesh and an anchor offset through
 * the generator cache, and combine these with the element's position. The element stores no
 * layout, and its fields are read afresh on each call. Both methods work out the placement
 * separately, so a change to one formula has to be matched in the other.
 */
#include "Runtime/Text/GUIText.h"

#include <cmath>

#include "Runtime/Camera/Cameras/DeviceMatrixUtilities.h"
#include "Runtime/Camera/Cameras/ScreenSize.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/UTF16String.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Serialize/Resources/BuiltinResourceTable.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMeshDrawing.h"
#include "Runtime/Text/TextMeshGeneratorCache.h"

namespace TextRenderingPrivate
{
QUORL_IMPLEMENT_OBJECT_CLASS(GUIText)

namespace
{
// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
float Round(float value)
{
    return std::floor(value + 0.5f);
}

Vector3f ElementPosition(const GUIElement& element)
{
    const GameObject* gameObject = element.GetGameObjectPtr();
    const auto* transform = gameObject != nullptr ? static_cast<const Transform*>(gameObject->FindTransformComponent()) : nullptr;
    return transform != nullptr ? transform->GetWorldPosition() : Vector3f();
}

// Without a transform the scale is one rather than zero, so UnitScale still gives the text a size.
Vector3f ElementScale(const GUIElement& element)
{
    const GameObject* gameObject = element.GetGameObjectPtr();
    const auto* transform = gameObject != nullptr ? static_cast<const Transform*>(gameObject->FindTransformComponent()) : nullptr;
    return transform != nullptr ? transform->GetWorldScaleLossy() : Vector3f(1.0f, 1.0f, 1.0f);
}

// Viewport units per text unit when the text is not pixel correct; y is negative because the
// laid-out text runs downwards.
Vector2f UnitScale(const GUIElement& element, const Font& font)
{
    const Vector3f scale = ElementScale(element);
    return Vector2f(scale.x * font.m_PixelScale * 0.05f, scale.y * font.m_PixelScale * -0.05f);
}
}

// Sets only the placement and layout fields; the text, font, material, font size, style, colour
// and rich text flag keep their values.
void GUIText::Reset()
{
    Super::Reset();
    m_Anchor = 0;
    m_Alignment = 0;
    m_PixelCorrect = true;
    m_LineSpacing = 1.0f;
    m_TabSize = 4.0f;
    m_PixelOffset = Vector2f();
}

void GUIText::SetFont(Font* font)
{
    m_Font = PPtr<Font>(font != nullptr ? font->GetInstanceID() : kInstanceIDNone);
}

void GUIText::SetMaterial(Material* material)
{
    m_Material = PPtr<Material>(material != nullptr ? material->GetInstanceID() : kInstanceIDNone);
}

bool GUIText::GetEffectiveFontAndMaterial(Font*& font, Material*& material) const
{
    font = m_Font.Get();
    material = m_Material.Get();
    if (material == nullptr && font != nullptr)
        material = font->m_DefaultMaterial.Get();
    // Font and material are replaced separately: a text with its own material but no font gets the
    // built-in font and keeps that material. The built-in font is needed as soon as either is
    // missing, so without it the call fails even if the other one was found.
    if (font == nullptr || material == nullptr)
    {
        Font* builtin = GetBuiltinFont();
        if (builtin == nullptr)
        {
            ErrorString(kMissingDefaultFont);
            font = nullptr, material = nullptr;
            return false;
        }
        if (font == nullptr)
            font = builtin;
        if (material == nullptr)
            material = builtin->m_DefaultMaterial.Get();
        if (material == nullptr)
        {
            ErrorString(kMissingDefaultFontMaterial);
            font = nullptr;
            return false;
        }
    }
    return true;
}

Material* GUIText::GetMaterialInstance()
{
    Font* font = nullptr;
    Material* material = nullptr;
    if (!GetEffectiveFontAndMaterial(font, material))
        material = static_cast<Material*>(GetBuiltinResourceTable().GetResource(kClassIDMaterial, "Font.mat"));
    // Once stored, the instance takes precedence over the default material of the font, so a later
    // SetFont no longer changes the material the text is drawn with.
    Material* instance = Material::GetInstanceForRenderer(material, GetInstanceID(), true);
    if (instance != material)
        SetMaterial(instance);
    return instance;
}

// Every field that shapes the text has to be copied into the settings, since they are all the
// generator cache is given. NotifyFontTextureRebuilt flushes that cache, so callers use the
// returned generator at once and do not keep the pointer.
TextMeshGenerator* GUIText::LayOut(Font& font, Vector2f& anchorOffset) const
{
    TextGenerationSettings settings;
    settings.text = ConvertUTF8ToU16String(std::string(m_Text.view()));
    settings.font = font.GetInstanceID();
    settings.anchor = m_Anchor;
    settings.alignment = m_Alignment;
    settings.richText = m_RichText;
    settings.pixelCorrect = m_PixelCorrect;
    settings.color = m_Color;
    settings.fontSize = m_FontSize;
    settings.fontStyle = m_FontStyle;
    settings.tabSize = m_TabSize;
    settings.lineSpacing = m_LineSpacing;
    TextMeshGenerator* generator = TextMeshGeneratorCache::Get(settings);
    if (generator == nullptr || generator->GetMesh().vertices.empty())
        return nullptr;
    // The text's corner that the anchor names goes to the element's position.
    const Rectf& text = generator->GetTextRect();
    anchorOffset = generator->GetTextOffset(Rectf{0.0f, 0.0f, -text.width, 2.0f * text.height});
    return generator;
}

void GUIText::Draw(const Rectf& cameraRect)
{
    Font* font = nullptr;
    Material* material = nullptr;
    if (m_Text.empty() || !GetEffectiveFontAndMaterial(font, material))
        return;
    Vector2f offset;
    const TextMeshGenerator* generator = LayOut(*font, offset);
    // The device is checked before GetMainGfxDevice is called below; GetScreenRect needs no device
    // and can measure without one.
    if (generator == nullptr || !HasMainGfxDevice())
        return;
    const float width = generator->GetTextRect().width;
    // Centred text moves by half its width and right-aligned text by all of it. In pixel mode the
    // half is rounded to stay on whole pixels: a width of 101 moves by 51, not 50.5. GetScreenRect
    // uses the offset without this shift.
    if (m_Alignment == 1)
        offset.x += m_PixelCorrect ? Round(width / 2.0f) : width / 2.0f;
    else if (m_Alignment == 2)
        offset.x += width;

    GfxDevice& device = GetMainGfxDevice();
    ScopedDeviceMatrices savedMatrices(device);
    const Vector3f position = ElementPosition(*this);
    Matrix4x4f view;
    if (m_PixelCorrect)
    {
        LoadPixelMatrix(Rectf{0.0f, 0.0f, cameraRect.width, cameraRect.height}, device, true, false);
        // The position is a fraction of the camera's image and the pixel offset is added before
        // rounding: 0.5 of a width of 1001 is 500.5, so the text starts at pixel 501.
        const float x = Round(position.x * cameraRect.width + m_PixelOffset.x);
        const float y = Round(position.y * cameraRect.height + m_PixelOffset.y);
        // The layout runs downwards while screen y runs upwards, so y is mirrored. The anchor
        // offset is applied inside the mirroring, hence its negated y, which ends up as plus
        // offset.y on the screen, as in GetScreenRect.
        view.SetTranslate(Vector3f(x, y, 0.0f)).Scale(Vector3f(1.0f, -1.0f, 1.0f)).Translate(Vector3f(offset.x, -offset.y, 0.0f));
    }
    else
    {
        LoadUnitOrthoProjection(0, device, -1.0f, 100.0f);
        const Vector2f scale = UnitScale(*this, *font);
        // The negative scale.y does the mirroring here, and the offset is scaled by hand because
        // it is part of the translation in viewport units.
        view.SetTranslate(Vector3f(position.x + offset.x * scale.x, position.y - offset.y * scale.y, 0.0f)).Scale(Vector3f(scale.x, scale.y, 1.0f));
    }
    // The view matrix already holds the whole placement, so the world matrix must add nothing.
    device.SetWorldMatrix(Matrix4x4f::Identity());
    device.SetViewMatrix(view);
    DrawTextMesh(generator->GetMesh(), *material);
}

// Measures against the whole screen and ignores the camera rectangle it is given. An empty
// rectangle means there is no text, no usable font or material, or no laid-out mesh.
Rectf GUIText::GetScreenRect(const Rectf&)
{
    Font* font = nullptr;
    Material* material = nullptr;
    if (m_Text.empty() || !GetEffectiveFontAndMaterial(font, material))
        return Rectf{0.0f, 0.0f, 0.0f, 0.0f};
    Vector2f offset;
    const TextMeshGenerator* generator = LayOut(*font, offset);
    if (generator == nullptr)
        return Rectf{0.0f, 0.0f, 0.0f, 0.0f};
    const float width = generator->GetTextRect().width, height = generator->GetTextRect().height;
    const ScreenSize screen = GetScreenSize();
    const float screenWidth = float(screen.width), screenHeight = float(screen.height);
    const Vector3f position = ElementPosition(*this);
    // The offset marks the top of the text, so the height is subtracted to get the rectangle's
    // lower edge.
    if (m_PixelCorrect)
        return Rectf{offset.x + Round(screenWidth * position.x + m_PixelOffset.x),
                     offset.y + Round(screenHeight * position.y + m_PixelOffset.y) - height, width, height};
    const Vector2f scale = UnitScale(*this, *font);
    const float y0 = (position.y - offset.y * scale.y) * screenHeight;
    // The extent is normally negative, as scale.y is. With position.y 0.5, no offset, height 2,
    // scale.y -0.05 and 600 screen rows, y0 is 300 and the extent -60, giving a rectangle from 240
    // with height 60. A transform with negative y scale makes it positive, and y0 is then the
    // lower edge.
    const float extent = height * scale.y * screenHeight;
    return Rectf{(offset.x * scale.x + position.x) * screenWidth, extent < 0.0f ? y0 + extent : y0, width * scale.x * screenWidth,
                 std::fabs(extent)};
}

template<class TransferVisitor>
void GUIText::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.Transfer(m_Text, "m_Text");
    transfer.Transfer(m_Anchor, "m_Anchor");
    transfer.Transfer(m_Alignment, "m_Alignment");
    transfer.Transfer(m_PixelOffset, "m_PixelOffset");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_TabSize, "m_TabSize");
    transfer.Transfer(m_Font, "m_Font");
    transfer.Transfer(m_Material, "m_Material");
    transfer.Transfer(m_FontSize, "m_FontSize");
    transfer.Transfer(m_FontStyle, "m_FontStyle");
    transfer.Transfer(m_Color, "m_Color");
    transfer.Transfer(m_PixelCorrect, "m_PixelCorrect");
    transfer.Transfer(m_RichText, "m_RichText");
    // Two one-byte flags come last, so the alignment is restored for whatever is transferred next.
    transfer.Align();
}

QUORL_IMPLEMENT_TRANSFER(GUIText)
}
