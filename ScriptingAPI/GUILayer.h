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

struct Texture;

// A textured rectangle on screen, tinted by its colour.
struct GUITexture : GUIElement
{
    Color get_color();
    void set_color(Color value);
    void set_texture(Texture* texture);
};

struct GUILayer : Behaviour
{
    // The front-most element under the point (pixels), or null.
    GUIElement* HitTest(Vector3 screenPosition);
};

void RegisterGUILayerClasses(const char* image);
}
