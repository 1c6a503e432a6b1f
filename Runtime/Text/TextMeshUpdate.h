#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Text/TextMeshGenerator.h"

class Font;

// The fields of a 3D text that its mesh is made from, and the mesh: a component showing text in
// the world embeds this record and runs UpdateTextMesh when its text or the font's glyphs
// change.
struct TextMeshFields
{
    EngineString text; // UTF-8
    PPtr<Font> font;  // none: the built-in font
    float offsetZ = 0.0f;
    int16_t alignment = 0;
    int16_t anchor = 0;
    float characterSize = 1.0f;
    float lineSpacing = 1.0f;
    float tabSize = 4.0f;
    int32_t fontSize = 0;
    int32_t fontStyle = 0;
    ColorRGBA32 color{255, 255, 255, 255};
    bool richText = true;
    TextMeshData mesh; // in the component's space: y up, anchored at its origin
};

// Lays the text out (never pixel-corrected) and places the result: scaled into world units by
// the character size and the font's pixel scale, y flipped up, and offset by the anchor.
void UpdateTextMesh(TextMeshFields& fields);
