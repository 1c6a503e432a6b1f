#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Rectf.h"

class Material;
class Texture;

// The screen-space textured rectangle of GUI textures and immediate-mode GUI backgrounds, with an
// optional nine-slice border (in texels of the source, scaled by borderScale): snapped to whole
// pixels and drawn with every pass of the material (or the built-in GUI texture material) in the
// device's current matrices. A null texture is logged and draws nothing.
void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int32_t left, int32_t right,
                    int32_t top, int32_t bottom, ColorRGBA32 color, float borderScale, Material* material);
void DrawGUITexture(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Material* material);
void DrawGUITexture(const Rectf& screenRect, Texture* texture, int32_t left, int32_t right, int32_t top, int32_t bottom,
                    ColorRGBA32 color, Material* material);
