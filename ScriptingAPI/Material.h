#pragma once
#include <cstdint>

#include "ScriptingAPI/Object.h"
#include "ScriptingAPI/ScriptValueTypes.h"

struct VString;

namespace QuorlEngine
{
struct Texture;

// QuorlEngine.Shader: scripts turn property names into the IDs the material calls take.
struct Shader : Object
{
    // -1 for a null name.
    static int32_t PropertyToID(VString* name);
};

// QuorlEngine.Material: shader, colours and textures by property name or ID. The main colour and
// texture are the built-in shaders' "_Color" and "_MainTex".
struct Material : Object
{
    Shader* get_shader();
    void set_shader(Shader* shader);
    Color get_color() { return GetColor(MainColorID()); }
    void set_color(Color value) { SetColor(MainColorID(), value); }
    void set_mainTexture(Texture* value) { SetTexture(MainTextureID(), value); }

    Color GetColor(VString* propertyName) { return GetColor(Shader::PropertyToID(propertyName)); }
    Color GetColor(int32_t nameID);
    void SetColor(VString* propertyName, Color color) { SetColor(Shader::PropertyToID(propertyName), color); }
    void SetColor(int32_t nameID, Color color);
    void SetTexture(VString* propertyName, Texture* texture) { SetTexture(Shader::PropertyToID(propertyName), texture); }
    void SetTexture(int32_t nameID, Texture* texture);
    // The other half of the property's scale and offset keeps its value.
    void SetTextureOffset(VString* propertyName, Vector2 offset);
    void SetTextureScale(VString* propertyName, Vector2 scale);

private:
    static int32_t MainColorID();
    static int32_t MainTextureID();
};

void RegisterMaterialClasses(const char* image);
}
