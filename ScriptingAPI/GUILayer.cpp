/*
 * Forwards the legacy GUI calls of scripts to the engine and registers the element and layer
 * classes. The classes keep no fields of their own here, so colours, textures, texts and hit tests
 * are read from or written to the engine on each call.
 */
#include "ScriptingAPI/GUILayer.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"

namespace QuorlEngine
{
namespace
{
Vaxo::InternalCall<GUIElement* (*)(GUILayer*, Vector3*)> s_HitTest(
    "QuorlEngine.GUILayer::INTERNAL_CALL_HitTest(QuorlEngine.GUILayer,QuorlEngine.Vector3&)");
// Colours cross by pointer, so the getter returns void and fills the caller's struct; objects and
// integers are passed directly.
Vaxo::InternalCall<void (*)(GUITexture*, Color*)> s_GUITextureGetColor("QuorlEngine.GUITexture::INTERNAL_get_color(QuorlEngine.Color&)");
Vaxo::InternalCall<void (*)(GUITexture*, Color*)> s_GUITextureSetColor("QuorlEngine.GUITexture::INTERNAL_set_color(QuorlEngine.Color&)");
Vaxo::InternalCall<void (*)(GUITexture*, Texture*)> s_GUITextureSetTexture("QuorlEngine.GUITexture::set_texture(QuorlEngine.Texture)");
Vaxo::InternalCall<void (*)(GUIText*, VString*)> s_GUITextSetText("QuorlEngine.GUIText::set_text");
Vaxo::InternalCall<Material* (*)(GUIText*)> s_GUITextGetMaterial("QuorlEngine.GUIText::get_material");
Vaxo::InternalCall<void (*)(GUIText*, int32_t)> s_GUITextSetFontSize("QuorlEngine.GUIText::set_fontSize");
}

Color GUITexture::get_color()
{
    // Zeroed first, so the result is defined even if the engine leaves it untouched.
    Color color {};
    s_GUITextureGetColor.Get()(this, &color);
    return color;
}

void GUITexture::set_color(Color value) { s_GUITextureSetColor.Get()(this, &value); }

void GUITexture::set_texture(Texture* texture) { s_GUITextureSetTexture.Get()(this, texture); }

void GUIText::set_text(VString* text) { s_GUITextSetText.Get()(this, text); }

Material* GUIText::get_material() { return s_GUITextGetMaterial.Get()(this); }

void GUIText::set_fontSize(int32_t size) { s_GUITextSetFontSize.Get()(this, size); }

// The point arrives by value, and its address is needed only while the call runs.
GUIElement* GUILayer::HitTest(Vector3 screenPosition) { return s_HitTest.Get()(this, &screenPosition); }

void RegisterGUILayerClasses(const char* image)
{
    // Adds no methods, but serves as the registered base of GUITexture and GUIText, so HitTest can
    // return either as a GUIElement.
    Vaxo::Class<GUIElement, Behaviour>(image, "QuorlEngine", "GUIElement");
    Vaxo::Class<GUITexture, GUIElement>(image, "QuorlEngine", "GUITexture")
        .Method<&GUITexture::get_color>("get_color")
        .Method<&GUITexture::set_color>("set_color")
        .Method<&GUITexture::set_texture>("set_texture");
    Vaxo::Class<GUIText, GUIElement>(image, "QuorlEngine", "GUIText")
        .Method<&GUIText::set_text>("set_text")
        .Method<&GUIText::get_material>("get_material")
        .Method<&GUIText::set_fontSize>("set_fontSize");
    Vaxo::Class<GUILayer, Behaviour>(image, "QuorlEngine", "GUILayer").Method<&GUILayer::HitTest>("HitTest");
}
}
