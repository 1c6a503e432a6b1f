#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Rectf.h"

#include "Runtime/Core/Math/Vector2f.h"

class Material;
class ShaderPropertySheet;
class Texture;

// Rows and columns of a textured screen grid: 2 x 2 vertices for a plain quad, 4 x 4 for a
// nine-slice one; rows run from the grid's first edge to its last.
struct TexturedGrid
{
    const float* xs;
    const float* us;
    const float* ys;
    const float* vs;
    int count;
};
// Draws the grid in the device's current matrices with every pass of the material; per-draw
// properties, when given, override the material's.
void DrawTexturedGrid(const TexturedGrid& grid, ColorRGBA32 color, Material& material, const ShaderPropertySheet* perDraw);
// The shared material of the built-in GUI texture shader, made on first use.
Material* GetGUITextureMaterial();
// The share of the GPU texture the image fills where the device stores a non-power-of-two 2D
// image padded, at the given mip skip; (1, 1) where it samples the whole texture.
Vector2f GetPaddedImageScale(const Texture& texture, int mipSkip);

// The screen-space textured rectangle of GUI textures and immediate-mode GUI backgrounds, with an
// optional nine-slice border (in texels of the source, scaled by borderScale): snapped to whole
// pixels and drawn with every pass of the material (or the built-in GUI texture material) in the
// device's current matrices. A null texture is logged and draws nothing.
void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int32_t left, int32_t right,
                    int32_t top, int32_t bottom, ColorRGBA32 color, float borderScale, Material* material);
void DrawGUITexture(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Material* material);
void DrawGUITexture(const Rectf& screenRect, Texture* texture, int32_t left, int32_t right, int32_t top, int32_t bottom,
                    ColorRGBA32 color, Material* material);
