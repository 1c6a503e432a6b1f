/*
 * Copies the vertices and first triangle list into one chunk of the device's dynamic buffer, then
 * draws that chunk once for each material pass that can be applied.
 */
#include "Runtime/Text/TextMeshDrawing.h"

#include <algorithm>

#include "Runtime/Camera/Effects/EffectVertex.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBinding.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderPassContext.h"
#include "Runtime/Text/TextMeshGenerator.h"

// Only the sizes are compared; the order of the members must match too, because the vertices are
// copied as they are.
static_assert(sizeof(TextVertex) == sizeof(EffectVertex), "text vertices are drawn with the effect vertex layout");

void DrawTextMesh(const TextMeshData& mesh, Material& material)
{
    if (mesh.vertices.empty() || mesh.subMeshes.empty() || mesh.subMeshes[0].empty() || !HasMainGfxDevice())
        return;
    GfxDevice& device = GetMainGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    const std::vector<uint16_t>& indices = mesh.subMeshes[0];
    const uint32_t vertexCount = uint32_t(mesh.vertices.size()), indexCount = uint32_t(indices.size());
    DynamicVBOChunkHandle chunk;
    // If the buffer has no room to give, the text isn't drawn this time.
    if (!vbo.BeginChunk(sizeof(TextVertex), vertexCount, indexCount, kPrimitiveTriangles, chunk))
        return;
    std::copy(mesh.vertices.begin(), mesh.vertices.end(), static_cast<TextVertex*>(chunk.vertexData));
    std::copy(indices.begin(), indices.end(), chunk.indexData);
    // The chunk is closed with its final counts before the first draw uses it.
    vbo.EndChunk(chunk, vertexCount, indexCount);
    ShaderPassContext& context = GetGlobalShaderPassContext();
    // A pass that yields no binding is skipped and the others still draw.
    for (int32_t pass = 0; pass < material.GetPassCount(); ++pass)
        if (const VertexChannelBinding* binding = material.ApplyPass(pass, context))
            vbo.DrawChunk(chunk, binding->sourceMask, GetEffectVertexChannels(), GetEffectVertexDeclaration(device), nullptr, 0);
}
