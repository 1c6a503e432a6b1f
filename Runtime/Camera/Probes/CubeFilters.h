#pragma once
#include <cstdint>

class Material;
class RenderTexture;
class ShaderPropertySheet;
class Texture;

// The GPU filters reflection probes run over cube render textures: blending two cubes into a
// third, and the blur that turns a capture's mip chain into rougher and rougher reflections.

// One material pass and the per-draw values of the faces it draws.
struct CubeDrawContext
{
    Material* material;
    ShaderPropertySheet* perDraw;
};

// Draws one face of one mip level of the target as a screen quad whose corners carry the face's
// cube directions (texture coordinate 0), at the given depth.
void DrawCubeFace(const CubeDrawContext& context, RenderTexture& target, int mipLevel, int face, float depth);

// Every face and level of the destination := mix(A, B, factor), the factor clamped to [0, 1].
// False when "Hidden/CubeBlend" is missing.
bool CubeBlend(Texture* a, Texture* b, RenderTexture& destination, float factor);

// Blurs the capture's levels from the first to the last (unsigned: -1 means all), ping-ponging
// through the scratch cube; the final step also remaps the levels to the blur the level stands
// for. -1 when a texture or shader is missing; 1 when the capture's trilinear filtering was
// restored, else 0.
int CubeBlur(RenderTexture* capture, RenderTexture* scratch, int copyFlags, int faceMask, int firstLevel, uint32_t lastLevel,
             bool final);

// The scratch level the final remap reads for capture level u of a cube of the given width.
float CubeBlurRemapLevel(int level, int width);
// Destroys the filter materials made so far; the next filter makes them again.
void DestroyCubeFilterMaterials();
