#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Objects/ObjectTypes.h"

class Font;
class Material;
class Object;
class Texture;
class Texture2D;

// The resources the immediate-mode GUI needs that no script provides: the default skin and font,
// and the clip texture with the two materials through which every GUI texture and text is cut at
// the current clip rectangle. Made or looked up on first use and kept.

// The built-in skin; the skin mode does not change it.
Object* GetDefaultGUISkin(int32_t skinMode);

// The font of styles without one: the script's default font when it resolves, else the built-in
// "Arial.ttf"; null (logged once) when neither exists.
Font* GetDefaultGUIFont();
// The script's choice; null goes back to the built-in font.
void SetDefaultGUIFont(Font* font);

// 16 x 16, one alpha byte per texel, transparent on its outermost ring; the global shader texture
// "_GUIClipTexture".
Texture2D* GetGUIClipTexture();
// The material of every GUI texture (null without its built-in shader).
Material* GetGUIClipMaterial();
// The material of every GUI text (null without its built-in shader).
Material* GetGUIClipTextMaterial();

// Each channel clamped to [0, 1], times 255, plus 0.5, truncated.
ColorRGBA32 GUIColorToBytes(const ColorRGBAf& color);
// A GUI texture cut at the current clip rectangle, with a nine-slice border.
void DrawGUITextureWithClipping(const Rectf& rect, Texture* texture, const ColorRGBAf& color, int32_t left, int32_t right,
                                int32_t top, int32_t bottom);

// Forgets the kept resources (the objects themselves go with the object system).
void ResetGUIDefaultResources();
