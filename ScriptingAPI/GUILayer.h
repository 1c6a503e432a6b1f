#pragma once
#include "ScriptingAPI/Behaviour.h"
#include "ScriptingAPI/ScriptValueTypes.h"
#include "ScriptingAPI/Vectors.h"

// The legacy screen-space GUI: elements drawn over a camera's view, and the camera's layer that
// draws them and finds the element under a screen point.
namespace QuorlEngine
{
struct GUIElement : Behaviour
{
};

struct Material;
struct Texture;

// A textured rectangle on screen, tinted by its colour.
struct GUITexture : GUIElement
{
    Color get_color();
    void set_color(Color value);
    void set_texture(Texture* texture);
};

// A text on screen; its material is the element's own copy, so colouring it changes only this text.
struct GUIText : GUIElement
{
    void set_text(VString* text);
    Material* get_material();
    // The size the text's font is drawn at, in pixels; 0 for the font's own.
    void set_fontSize(int32_t size);
};

struct GUILayer : Behaviour
{
    // The front-most element under the point (pixels), or null.
    GUIElement* HitTest(Vector3 screenPosition);
};

void RegisterGUILayerClasses(const char* image);
}
