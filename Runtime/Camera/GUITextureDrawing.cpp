/*
 * Builds a pixel-snapped quad or nine-slice grid in a dynamic vertex buffer chunk and draws it
 * once for each material pass that applies. The shorter overloads fill in the full source
 * rectangle and end in the long one, which picks the material, writes vertices and indices, closes
 * the chunk and only then sets the texture and draws. The texture and its scale are written into
 * the material itself, so they stay there after the call, also in the shared built-in material.
 */
#include "Runtime/Camera/GUITextureDrawing.h"

#include <cmath>

#include "Runtime/Camera/EffectVertex.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBinding.h"
#include "Runtime/Graphics/Texture/Texture.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Player/BuiltinResourceTable.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPassContext.h"

namespace
{
constexpr int32_t kHideAndDontSave = 61;
constexpr uint16_t kNineSliceIndexCount = 54;

// The shared material of the built-in GUI texture shader, made on first use.
Material* GetGUITextureMaterial()
{
    // A failed shader lookup leaves the pointer null, so the next call looks again; after a
    // success the same material is handed out for good.
    static Material* s_Material = nullptr;
    if (s_Material == nullptr)
    {
        auto* shader = static_cast<Shader*>(GetBuiltinResourceTable().GetResource(kClassIDShader, "Internal-GUITexture.shader"));
        if (shader != nullptr)
            s_Material = Material::CreateForShader(shader, kHideAndDontSave);
    }
    return s_Material;
}

// Halves round up, also below zero: 2.5 gives 3 and -2.5 gives -2.
float Snap(float value)
{
    return std::floor(value + 0.5f);
}

// Scale of the texture coordinates where the device holds the image in a larger texture.
Vector2f ImageScale(const Texture& texture)
{
    // An image 100 texels wide in a GPU texture 128 wide gives 0.78125, so u = 1 lands on the
    // image's edge and not in the padding. A GPU size below 1 counts as unknown and gives 1, which
    // also avoids a division by zero.
    const auto ratio = [](int image, int gpu) { return gpu >= 1 && gpu != image ? float(image) / float(gpu) : 1.0f; };
    return Vector2f(ratio(texture.GetDataWidth(), texture.GetGPUWidth()), ratio(texture.GetDataHeight(), texture.GetGPUHeight()));
}

// Rows from the bottom edge (y1, v = sy) up to the top edge (y0).
uint32_t WriteVertices(EffectVertex* out, const float xs[], const float us[], const float ys[], const float vs[], int32_t count,
                       ColorRGBA32 color)
{
    // Vertices go out row by row, so the one at (row, column) has index row * count + column; both
    // index patterns depend on this order.
    uint32_t written = 0;
    for (int32_t row = 0; row < count; ++row)
        for (int32_t column = 0; column < count; ++column)
            out[written++] = EffectVertex{Vector3f(xs[column], ys[row], 0.0f), color, Vector2f(us[column], vs[row])};
    return written;
}

// Writes exactly kNineSliceIndexCount indices: 3 x 3 cells of two triangles each. The step of 4
// between rows matches the four columns written by WriteVertices. Row 1, column 2 gives k = 6 and
// the triangles 6, 10, 7 and 7, 10, 11.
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
    // Without a built-in shader there is nothing to draw with, and the call ends silently.
    if (material == nullptr)
        return;

    // The far edges are snapped from the sum, not from a rounded width, so rectangles that share
    // an edge meet without a gap: x 0.4 and width 1.2 cover pixels 0 to 2, and a neighbour
    // starting at 1.6 starts at 2.
    const float x0 = Snap(screenRect.x), x1 = Snap(screenRect.x + screenRect.width);
    const float y0 = Snap(screenRect.y), y1 = Snap(screenRect.y + screenRect.height);
    const float tw = float(texture->GetDataWidth()), th = float(texture->GetDataHeight()), k = borderScale;
    // One border is enough for the full grid; a border of zero just gives its cells no area.
    const bool sliced = left != 0 || right != 0 || top != 0 || bottom != 0;
    const uint32_t vertexCount = sliced ? 16 : 4;
    const uint32_t indexCount = sliced ? kNineSliceIndexCount : 6;

    GfxDevice& device = GetMainGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    DynamicVBOChunkHandle chunk;
    if (!vbo.BeginChunk(sizeof(EffectVertex), vertexCount, indexCount, kPrimitiveTriangles, chunk))
        return;
    auto* vertices = static_cast<EffectVertex*>(chunk.vertexData);
    if (sliced)
    {
        // On screen a border is as many pixels wide as its texel count; borderScale changes only
        // the part of the texture it covers. With left 8, a scale of 2 and a texture 64 wide, the
        // column is 8 pixels wide and spans 0.25 in u.
        const float xs[4] = {x0, x0 + left, x1 - right, x1};
        const float us[4] = {source.x, source.x + left * k / tw, source.x + source.width - right * k / tw, source.x + source.width};
        // The rows start at the bottom edge, so the bottom border comes first here and in vs; the
        // two arrays must keep the same order or the image flips.
        const float ys[4] = {y1, y1 - bottom, y0 + top, y0};
        const float vs[4] = {source.y, source.y + bottom * k / th, source.y + source.height - top * k / th, source.y + source.height};
        WriteVertices(vertices, xs, us, ys, vs, 4, color);
        WriteNineSliceIndices(chunk.indexData);
    }
    else
    {
        const float xs[2] = {x0, x1};
        const float us[2] = {source.x, source.x + source.width};
        const float ys[2] = {y1, y0};
        const float vs[2] = {source.y, source.y + source.height};
        WriteVertices(vertices, xs, us, ys, vs, 2, color);
        // The nine-slice cell pattern with a row step of 2 instead of 4.
        const uint16_t quad[6] = {0, 2, 1, 1, 2, 3};
        std::copy(quad, quad + 6, chunk.indexData);
    }
    // The counts must match those given to BeginChunk, as both branches fill the chunk completely.
    vbo.EndChunk(chunk, vertexCount, indexCount);

    static const int32_t s_MainTex = FastPropertyName::GetOrCreateID("_MainTex");
    material->SetTexture(s_MainTex, texture);
    material->SetTextureScaleAndOffset(s_MainTex, ImageScale(*texture), Vector2f(0.0f, 0.0f));
    ShaderPassContext& context = GetGlobalShaderPassContext();
    // The geometry is written once and reused by each pass; a pass for which ApplyPass gives no
    // binding is skipped.
    for (int32_t pass = 0; pass < material->GetPassCount(); ++pass)
        if (const VertexChannelBinding* binding = material->ApplyPass(pass, context))
            vbo.DrawChunk(chunk, binding->sourceMask, GetEffectVertexChannels(), GetEffectVertexDeclaration(device), nullptr, 0);
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Material* material)
{
    DrawGUITexture(screenRect, texture, Rectf{0.0f, 0.0f, 1.0f, 1.0f}, 0, 0, 0, 0, color, 1.0f, material);
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, int32_t left, int32_t right, int32_t top, int32_t bottom,
                    ColorRGBA32 color, Material* material)
{
    DrawGUITexture(screenRect, texture, Rectf{0.0f, 0.0f, 1.0f, 1.0f}, left, right, top, bottom, color, 1.0f, material);
}
