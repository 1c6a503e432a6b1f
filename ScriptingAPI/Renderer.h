#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "ScriptingAPI/Component.h"
#include "ScriptingAPI/Material.h"

namespace QuorlEngine
{
// QuorlEngine.Renderer: whether and with which materials a game object is drawn. Reading
// `material` or `materials` gives the renderer its own copies, made once.
struct Renderer : Component
{
    bool get_enabled();
    void set_enabled(bool value);
    Material* get_material();
    void set_material(Material* value);
    VArrayOf<Material*>* get_materials();
    // World bounds; zero when the game object's renderer has no size.
    Bounds get_bounds();
};

// QuorlEngine.MeshRenderer: draws the mesh of its game object's MeshFilter.
struct MeshRenderer : Renderer
{
};

void RegisterRendererClasses(const char* image);
}
