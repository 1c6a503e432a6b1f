#pragma once
#include "Runtime/Core/Math/Vector2f.h"

class Material;
class RenderTexture;
class Shader;
class SharedMaterialData;
class Texture;
struct RenderSurfaceRef;
struct ShaderPassContext;

// What an image-filter chain in progress tells the blits it runs: whether a filter's callback
// is running and the chain's first source and last destination. Runs save and restore it, so a
// chain started inside a callback leaves the outer one as it was.
struct ImageFilterChainState
{
    bool insideCallback = false;
    RenderTexture* source = nullptr;
    RenderTexture* destination = nullptr;
};
ImageFilterChainState& GetImageFilterChainState();

// The colour and depth surfaces a blit or a filter writes for the texture: the back buffer's for
// null; the chain's destination inside a callback, at the source's size, borrows the source's
// depth so the scene's depth stays usable. False when the texture cannot be created.
bool GetBlitTargetSurfaces(RenderTexture* texture, RenderSurfaceRef*& color, RenderSurfaceRef*& depth);

// Draws a full-screen quad sampling the source into the destination with each pass of the
// material (-1 for all). The destination is bound when asked to, when the active target is
// multisampled, or when the device needs it; otherwise the caller has bound it.
void GraphicsBlit(ShaderPassContext& context, Texture* source, RenderTexture* destination, Material& material, int pass,
                  bool forceTarget, int cubeFace, const Vector2f& scale, const Vector2f& offset);
// The command buffers' blit: the passes of the shader's active sub-shader applied with a prepared
// material's data and keywords; the caller has set "_MainTex" on the material before preparing it.
void BlitWithShaderPasses(ShaderPassContext& context, Texture* source, RenderTexture* destination, const SharedMaterialData& data,
                          const Shader& shader, const char* materialName, int pass, bool forceTarget, int cubeFace);
// A plain copy with the built-in copy material; without a source, the active target's camera
// rectangle is grabbed into the destination.
void BlitCopy(ShaderPassContext& context, Texture* source, RenderTexture* destination);
// Points the material's "_MainTex", when it has one, at the texture with no scale or offset.
void SetBlitMainTexture(Material& material, Texture* texture);
// The shared copy material ("Hidden/BlitCopy"), made on first use; null (with an error) while
// the shader is missing.
Material* GetBlitCopyMaterial();
