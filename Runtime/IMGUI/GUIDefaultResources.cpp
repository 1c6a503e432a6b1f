/*
 * Supplies the default skin, fonts, clip texture and clip materials for GUI drawing, and draws
 * textures cut by the current clip. Built-in items are looked up or made on demand and remembered
 * in one shared record by instance ID or PPtr rather than raw pointer, so each use resolves them
 * again and can notice that one is gone. The clip materials depend on the clip texture, so their
 * getters ask for it first. ResetGUIDefaultResources clears the record, and later requests start
 * over.
 */
#include "Runtime/IMGUI/GUIDefaultResources.h"

#include <algorithm>

#include "Runtime/Camera/GUI/GUITextureDrawing.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Image/PixelImageView.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/Resources/BuiltinResourceTable.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPassContext.h"
#include "Runtime/Text/Font.h"

namespace
{
constexpr int32_t kClipTextureSize = 16;
constexpr int32_t kFilterPoint = 0;
constexpr int32_t kWrapClamp = 1;
constexpr const char* kDefaultSkinName = "GameSkin/GameSkin.guiskin";
constexpr const char* kDefaultSkinScriptName = "GUISkin";

struct DefaultResources
{
    InstanceID skin = kInstanceIDNone;
    InstanceID scriptFont = kInstanceIDNone;
    InstanceID builtinFont = kInstanceIDNone;
    bool builtinFontLookedUp = false;
    PPtr<Texture2D> clipTexture;
    PPtr<Material> clipMaterial;
    PPtr<Material> clipTextMaterial;
};

DefaultResources& Resources()
{
    // Built on first use, so it does not depend on the order in which other globals are set up.
    static DefaultResources resources;
    return resources;
}

Font* GetBuiltinGUIFont()
{
    DefaultResources& resources = Resources();
    if (!resources.builtinFontLookedUp)
    {
        // Set before the outcome is known, so a missing font is reported once and not on every
        // request.
        resources.builtinFontLookedUp = true;
        if (Object* font = GetBuiltinResourceTable().GetResource(kClassIDFont, "Arial.ttf"))
            resources.builtinFont = font->GetInstanceID();
        else
            ErrorString("Couldn't load default font or font material!");
    }
    return PPtr<Font>(resources.builtinFont).Get();
}

Texture2D* CreateClipTexture()
{
    auto* texture = static_cast<Texture2D*>(
        Object::Produce(kClassIDTexture2D, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    texture->SetName("QuorlGUIClip");
    texture->SetHideFlags(Object::kHideAndDontSave);
    texture->InitTexture(kClipTextureSize, kClipTextureSize, kTexFormatAlpha8, 0, 1, 1);
    PixelImageView image;
    if (texture->GetImageView(image, 0, 0))
        for (int32_t y = 0; y < kClipTextureSize; ++y)
            for (int32_t x = 0; x < kClipTextureSize; ++x)
            {
                // Texels 1 to 14 are opaque and the border texels 0 and 15 are clear. With
                // clamping, anything sampled beyond the texture repeats the border and so reads 0,
                // which is what cuts the drawing.
                const bool inner = x > 0 && x < kClipTextureSize - 1 && y > 0 && y < kClipTextureSize - 1;
                image.Row(y)[x] = inner ? 255 : 0;
            }
    // Point filtering keeps the edge hard; blending between texels would smear the border into the
    // centre.
    texture->SetFilterMode(kFilterPoint);
    texture->SetWrapMode(kWrapClamp);
    // The upload comes after the pixels are written, since they were changed only in the CPU copy.
    texture->UploadTexture(false);
    // Published as a global shader property when the texture is made, not at each draw.
    if (HasGlobalShaderPassContext())
        GetGlobalShaderPassContext().properties.SetTexture(FastPropertyName::GetOrCreateID("_GUIClipTexture"), texture);
    return texture;
}

Material* MaterialForBuiltinShader(PPtr<Material>& kept, const char* shaderName)
{
    // A material that no longer resolves is made again below.
    if (Material* material = kept.Get())
        return material;
    auto* shader = static_cast<Shader*>(GetBuiltinResourceTable().GetResource(kClassIDShader, shaderName));
    // Nothing is remembered on failure, so the next call looks for the shader again.
    if (shader == nullptr)
        return nullptr;
    Material* material = Material::CreateForShader(shader, Object::kHideAndDontSave);
    kept = PPtr<Material>(material->GetInstanceID());
    return material;
}
}

Object* GetDefaultGUISkin(int32_t)
{
    DefaultResources& resources = Resources();
    // A build (or a process without built-in resources) without the skin asset answers null
    // quietly: the scripting layer then makes its own.
    // The skin's script is loaded first, so that reading the skin finds its class.
    const BuiltinResourceTable* found = GetBuiltinResourceTableIfExists();
    if (found == nullptr)
        return nullptr;
    const BuiltinResourceTable& table = *found;
    // The identifiers are checked before the skin is loaded, so a missing skin asset ends here.
    // The ID is stored only on success, so a failed attempt is repeated on the next call.
    if (resources.skin == kInstanceIDNone && table.FindIdentifier(kClassIDMonoBehaviour, kDefaultSkinName) != kInstanceIDNone &&
        table.GetResource(kClassIDMonoScript, kDefaultSkinScriptName) != nullptr)
        if (Object* skin = table.GetResource(kClassIDMonoBehaviour, kDefaultSkinName))
            resources.skin = skin->GetInstanceID();
    return PPtr<Object>(resources.skin).Get();
}

Font* GetDefaultGUIFont()
{
    // A font set through SetDefaultGUIFont wins; when none is set or it no longer resolves, the
    // built-in one is used.
    if (Font* font = PPtr<Font>(Resources().scriptFont).Get())
        return font;
    return GetBuiltinGUIFont();
}

void SetDefaultGUIFont(Font* font)
{
    Resources().scriptFont = font != nullptr ? font->GetInstanceID() : kInstanceIDNone;
}

Texture2D* GetGUIClipTexture()
{
    DefaultResources& resources = Resources();
    Texture2D* texture = resources.clipTexture.Get();
    if (texture == nullptr)
    {
        texture = CreateClipTexture();
        resources.clipTexture = PPtr<Texture2D>(texture->GetInstanceID());
    }
    return texture;
}

Material* GetGUIClipMaterial()
{
    // Called for its side effect: making the texture also binds it for the shader that this
    // material uses.
    GetGUIClipTexture();
    return MaterialForBuiltinShader(Resources().clipMaterial, "Internal-GUITextureClip.shader");
}

Material* GetGUIClipTextMaterial()
{
    GetGUIClipTexture();
    return MaterialForBuiltinShader(Resources().clipTextMaterial, "Internal-GUITextureClipText.shader");
}

ColorRGBA32 GUIColorToBytes(const ColorRGBAf& color)
{
    // Adding 0.5 rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. Clamping first keeps the
    // cast in range, so 1.5 gives 255.
    const auto byte = [](float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return ColorRGBA32(byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

void DrawGUITextureWithClipping(const Rectf& rect, Texture* texture, const ColorRGBAf& color, int32_t left, int32_t right,
                                int32_t top, int32_t bottom)
{
    // Without the clip shader nothing is drawn, rather than drawing uncut.
    Material* material = GetGUIClipMaterial();
    if (material == nullptr)
        return;
    DrawGUITexture(rect, texture, left, right, top, bottom, GUIColorToBytes(color), material);
}

void ResetGUIDefaultResources()
{
    // This also clears the font lookup flag, so the built-in font is searched for again.
    Resources() = DefaultResources();
}
