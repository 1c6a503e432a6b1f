/*
 * Draws textured rectangles through the dynamic vertex buffer, either as a plain quad or as a
 * nine-slice grid whose corners keep their size. The DrawGUITexture overloads turn a rectangle,
 * borders and a source area into columns and rows with texture coordinates, and DrawTexturedGrid
 * turns those into vertices and indices and draws them once per material pass. Callers with their
 * own grid use DrawTexturedGrid directly and can pass per-draw properties, while DrawGUITexture
 * writes the texture into the material itself.
 */
#include "Runtime/Camera/GUI/GUITextureDrawing.h"

#include <cmath>

#include "Runtime/Camera/Effects/EffectVertex.h"
#include "Runtime/Camera/Settings/HiddenShaders.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBinding.h"
#include "Runtime/Graphics/Texture/Texture.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPassContext.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"

namespace
{
constexpr int32_t kGUIMaterialHideFlags = 61;
// 9 cells of two triangles, 6 indices each.
constexpr uint16_t kNineSliceIndexCount = 54;
// A usage value of textures whose image fills only part of their GPU texture.
constexpr int32_t kGUIPartialImageUsage = 6;

// Held by reference: the object system owns the material, and shutdown only forgets it.
PPtr<Material> s_GUITextureMaterial;
const InitCleanupRegistration s_ForgetGUITextureMaterial(nullptr, [](void*) { s_GUITextureMaterial = PPtr<Material>(); });

float Snap(float value)
{
    return std::floor(value + 0.5f);
}

// Rows from the bottom edge (y1, v = sy) up to the top edge (y0).
uint32_t WriteVertices(EffectVertex* out, const float xs[], const float us[], const float ys[], const float vs[], int32_t count,
                       ColorRGBA32 color)
{
    uint32_t written = 0;
    // Row by row, so the vertex at a row and column has the index row * count + column. The index
    // patterns of both grid sizes depend on this order.
    for (int32_t row = 0; row < count; ++row)
        for (int32_t column = 0; column < count; ++column)
            out[written++] = EffectVertex{Vector3f(xs[column], ys[row], 0.0f), color, Vector2f(us[column], vs[row])};
    return written;
}

// k is the cell's corner in its first row and column, and k + 4 lies one row further. Row 1,
// column 2 gives k = 6 and the triangles 6, 10, 7 and 7, 10, 11. The last cell starts at 10 and
// ends at 15, the last of the 16 vertices.
void WriteNineSliceIndices(uint16_t* out)
{
    for (uint16_t row = 0; row < 3; ++row)
        for (uint16_t column = 0; column < 3; ++column)
        {
            const uint16_t k = row * 4 + column;
            const uint16_t cell[6] = {k, uint16_t(k + 4), uint16_t(k + 1), uint16_t(k + 1), uint16_t(k + 4), uint16_t(k + 5)};
            for (uint16_t index : cell)
                *out++ = index;
        }
}
}

Material* GetGUITextureMaterial()
{
    // Created on first use, and again if the referenced material no longer exists.
    if (Material* material = s_GUITextureMaterial.Get())
        return material;
    Shader* shader = FindHiddenShader("Hidden/Internal-GUITexture", "Internal-GUITexture.shader");
    Material* material = shader != nullptr ? Material::CreateForShader(shader, kGUIMaterialHideFlags) : nullptr;
    // A failed creation stores the empty id, so the next call tries again.
    s_GUITextureMaterial = PPtr<Material>(material != nullptr ? material->GetInstanceID() : kInstanceIDNone);
    return material;
}

// The share of the GPU texture that the image covers, used as texture scale so that the padding is
// not shown. A 100 x 50 image in a 128 x 64 texture gives 0.78125 both ways. The scale is 1 for
// textures that are not 2D, have power-of-two sides, are stored at their own size or carry the
// partial-image usage.
Vector2f GetPaddedImageScale(const Texture& texture, int mipSkip)
{
    const int imageWidth = texture.GetDataWidth(), imageHeight = texture.GetDataHeight();
    const int gpuWidth = texture.GetGPUWidth(), gpuHeight = texture.GetGPUHeight();
    const auto powerOfTwo = [](int size) { return size <= 1 || (size & (size - 1)) == 0; };
    const bool storedAtOwnSize = gpuWidth == imageWidth && gpuHeight == imageHeight;
    if (texture.GetDimension() != kTexDim2D || (powerOfTwo(imageWidth) && powerOfTwo(imageHeight)) || storedAtOwnSize ||
        texture.GetLightmapFormat() == kGUIPartialImageUsage)
        return Vector2f(1.0f, 1.0f);
    const int skip = texture.HasMipMap() ? mipSkip : 0;
    // Both sizes are halved once per skipped mip and rounded down: 101 in 128 with one skip is 50
    // / 64. When the GPU size shifts down to 0 the ratio is 1, which avoids dividing by zero.
    const auto ratio = [skip](int image, int gpu) { return (gpu >> skip) < 1 ? 1.0f : float(image >> skip) / float(gpu >> skip); };
    return Vector2f(ratio(imageWidth, gpuWidth), ratio(imageHeight, gpuHeight));
}

// The count is the number of columns and also of rows: 4 for a nine-slice, 2 for a quad. Any other
// value would not fit the index patterns written here.
void DrawTexturedGrid(const TexturedGrid& grid, ColorRGBA32 color, Material& material, const ShaderPropertySheet* perDraw)
{
    const uint32_t vertexCount = uint32_t(grid.count * grid.count);
    const uint32_t indexCount = grid.count == 4 ? kNineSliceIndexCount : 6;
    GfxDevice& device = GetMainGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    DynamicVBOChunkHandle chunk;
    if (!vbo.BeginChunk(sizeof(EffectVertex), vertexCount, indexCount, kPrimitiveTriangles, chunk))
        return;
    WriteVertices(static_cast<EffectVertex*>(chunk.vertexData), grid.xs, grid.us, grid.ys, grid.vs, grid.count, color);
    if (grid.count == 4)
        WriteNineSliceIndices(chunk.indexData);
    else
    {
        // The nine-slice cell pattern with a row length of 2 instead of 4.
        const uint16_t quad[6] = {0, 2, 1, 1, 2, 3};
        std::copy(quad, quad + 6, chunk.indexData);
    }
    // The chunk is closed once and then drawn again for each pass, so the geometry is written a
    // single time.
    vbo.EndChunk(chunk, vertexCount, indexCount);
    ShaderPassContext& context = GetGlobalShaderPassContext();
    for (int32_t pass = 0; pass < material.GetPassCount(); ++pass)
        if (const VertexChannelBinding* binding = material.ApplyPass(pass, context))
        {
            // Comes after ApplyPass and is repeated for every pass, so the per-draw values are the
            // last ones set before the draw.
            if (perDraw != nullptr)
                device.SetShaderPropertiesCopied(*perDraw);
            vbo.DrawChunk(chunk, binding->sourceMask, GetEffectVertexChannels(), GetEffectVertexDeclaration(device), nullptr, 0);
        }
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& source, int32_t left, int32_t right, int32_t top,
                    int32_t bottom, ColorRGBA32 color, float borderScale, Material* material)
{
    if (texture == nullptr)
    {
        ErrorString("DrawGUITexture: texture is null");
        return;
    }
    if (material == nullptr)
        material = GetGUITextureMaterial();
    if (material == nullptr)
        return;

    // Edges are snapped, not the size, so rectangles that share an edge meet without a gap. Here
    // y0 is the top edge, unlike in GUITexture, where y grows upwards.
    const float x0 = Snap(screenRect.x), x1 = Snap(screenRect.x + screenRect.width);
    const float y0 = Snap(screenRect.y), y1 = Snap(screenRect.y + screenRect.height);
    const float tw = float(texture->GetDataWidth()), th = float(texture->GetDataHeight()), k = borderScale;
    const bool sliced = left != 0 || right != 0 || top != 0 || bottom != 0;

    static const int32_t s_MainTex = FastPropertyName::GetOrCreateID("_MainTex");
    // This changes the material passed in, which keeps the texture and scale after the call.
    material->SetTexture(s_MainTex, texture);
    material->SetTextureScaleAndOffset(s_MainTex, GetPaddedImageScale(*texture, Texture::GetMasterTextureLimit()), Vector2f(0.0f, 0.0f));
    if (sliced)
    {
        // Borders are screen pixels here, and borderScale is the number of texels each pixel
        // covers. A left border of 10 with scale 2 on a 64 texel wide image ends 10 pixels in and
        // 20 / 64 = 0.3125 further in u. One nonzero border is enough for this path; a zero border
        // gives cells without area.
        const float xs[4] = {x0, x0 + left, x1 - right, x1};
        const float us[4] = {source.x, source.x + left * k / tw, source.x + source.width - right * k / tw, source.x + source.width};
        const float ys[4] = {y1, y1 - bottom, y0 + top, y0};
        const float vs[4] = {source.y, source.y + bottom * k / th, source.y + source.height - top * k / th, source.y + source.height};
        DrawTexturedGrid(TexturedGrid{xs, us, ys, vs, 4}, color, *material, nullptr);
        return;
    }
    const float xs[2] = {x0, x1};
    const float us[2] = {source.x, source.x + source.width};
    // The bottom row comes first, matching v, which starts at source.y there and grows towards the
    // top.
    const float ys[2] = {y1, y0};
    const float vs[2] = {source.y, source.y + source.height};
    DrawTexturedGrid(TexturedGrid{xs, us, ys, vs, 2}, color, *material, nullptr);
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Material* material)
{
    // The whole image without borders, so this ends up as a plain quad.
    DrawGUITexture(screenRect, texture, Rectf{0.0f, 0.0f, 1.0f, 1.0f}, 0, 0, 0, 0, color, 1.0f, material);
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, int32_t left, int32_t right, int32_t top, int32_t bottom,
                    ColorRGBA32 color, Material* material)
{
    // With a border scale of 1, a border of 8 is 8 pixels on screen and 8 texels of the image.
    DrawGUITexture(screenRect, texture, Rectf{0.0f, 0.0f, 1.0f, 1.0f}, left, right, top, bottom, color, 1.0f, material);
}
