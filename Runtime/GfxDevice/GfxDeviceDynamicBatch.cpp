// Dynamic batches (slots 67-69): small meshes transformed on the CPU into one DynamicVBO chunk
// and drawn with one call under an identity world matrix.
#include <algorithm>
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/MonotonicTicks.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MeshBatchItem.h"

namespace
{
// 16-bit indices address at most this many vertices.
constexpr uint64_t kMaxBatchVertices = 65536;

// Index slots a mesh takes in the batch: quads become two triangles each; a strip joining one
// already written adds two degenerate joins, and an odd strip repeats its last index so the next
// one starts with the same winding.
uint64_t BatchIndexCount(GfxPrimitiveType primitive, uint32_t indexCount, bool joinsStrip)
{
    // Integer division drops an incomplete quad: 10 indices give 10 / 4 * 6 = 12 slots, which is
    // what WriteQuadIndices writes for them.
    if (primitive == kPrimitiveQuads)
        return uint64_t(indexCount) / 4 * 6;
    if (primitive != kPrimitiveTriangleStrip)
        return indexCount;
    // A strip of 5 indices that joins another takes 5 + 2 + 1 = 8 slots. The sum is even for any
    // count, so the next strip also starts at an even position, where the winding is not flipped.
    return uint64_t(indexCount) + (joinsStrip ? 2 : 0) + (indexCount & 1);
}

// Returns the position after the last index written; DynamicBatchMesh derives its index count from
// it.
uint16_t* WriteQuadIndices(uint16_t* out, const uint16_t* indices, uint32_t indexCount, uint32_t rebase)
{
    // One to three leftover indices at the end are ignored, matching the slots BatchIndexCount
    // reserved.
    for (uint32_t quad = 0; quad + 4 <= indexCount; quad += 4)
    {
        const uint16_t* q = indices + quad;
        // Both triangles share the diagonal from corner 0 to corner 2 and keep the quad's winding:
        // 4 5 6 7 becomes 4 5 6, 4 6 7.
        for (uint32_t corner : { 0u, 1u, 2u, 0u, 2u, 3u })
            *out++ = uint16_t(q[corner] + rebase);
    }
    return out;
}
}

// Opens the batch that DynamicBatchMesh fills and EndDynamicBatch draws. The counts are capacities
// for all meshes together. For strips indexCount has to include the joining and repeated indices,
// because no room is added for them here.
void GfxDevice::BeginDynamicBatch(const VertexChannelBinding& binding, uint32_t channelMask, uint32_t stride,
                                  VertexDeclaration* declaration, uint32_t vertexCount, uint32_t indexCount,
                                  GfxPrimitiveType primitive)
{
    DynamicBatchState& batch = m_DynamicBatch;
    batch = DynamicBatchState {};
    batch.startTicks = GetMonotonicTicks();
    batch.binding = binding;
    batch.channelMask = channelMask;
    batch.vertexCapacity = vertexCount;
    // Counted in indices as written, not as given: 8 quad indices need 12 slots. The chunk is
    // requested as triangles for the same reason.
    batch.indexCapacity = primitive == kPrimitiveQuads ? uint64_t(indexCount) / 4 * 6 : indexCount;
    batch.primitive = primitive;
    batch.stride = stride;
    batch.declaration = declaration;
    const GfxPrimitiveType chunkPrimitive = primitive == kPrimitiveQuads ? kPrimitiveTriangles : primitive;
    // When no chunk is available the batch stays inactive, and DynamicBatchMesh and
    // EndDynamicBatch return at once.
    batch.active = GetDynamicVBO().BeginChunk(stride, vertexCount, uint32_t(batch.indexCapacity), chunkPrimitive, batch.chunk);
    batch.vertexWrite = static_cast<uint8_t*>(batch.chunk.vertexData);
    batch.indexWrite = batch.chunk.indexData;
}

void GfxDevice::DynamicBatchMesh(const MeshBatchItem& item)
{
    DynamicBatchState& batch = m_DynamicBatch;
    if (!batch.active)
        return;
    const bool joinsStrip = batch.primitive == kPrimitiveTriangleStrip && batch.indicesWritten > 0 && item.indexCount > 0;
    const uint64_t indexSlots = BatchIndexCount(batch.primitive, item.indexCount, joinsStrip);
    const uint64_t vertexEnd = batch.verticesWritten + item.vertexCount;
    // Checked before anything is written, so a skipped mesh leaves the batch as it was and later,
    // smaller ones can still be added. Exactly 65536 vertices pass, since the highest index is
    // then 65535.
    if (vertexEnd > batch.vertexCapacity || vertexEnd > kMaxBatchVertices ||
        batch.indicesWritten + indexSlots > batch.indexCapacity)
    {
        ErrorString("Dynamic batch: a mesh that does not fit the batch's vertex or index capacity was skipped");
        return;
    }
    // Mesh indices address the mesh's vertices; the batch holds the item's from verticesWritten on.
    const uint32_t rebase = uint32_t(batch.verticesWritten) - item.firstVertex;
    // The unsigned subtraction above may wrap, and adding a mesh index wraps it back: with 10
    // vertices written and firstVertex 100, index 103 becomes 13.
    uint16_t* out = batch.indexWrite + batch.indicesWritten;
    if (batch.primitive == kPrimitiveQuads)
        out = WriteQuadIndices(out, item.indices, item.indexCount, rebase);
    else
    {
        // Strips 0 1 2 3 and 4 5 6 7 become 0 1 2 3 3 4 4 5 6 7; the triangles across the join
        // repeat an index and cover no area.
        if (joinsStrip)
        {
            // There is an index to read behind out, because joinsStrip requires indicesWritten to
            // be above zero.
            const uint16_t previousLast = out[-1];
            *out++ = previousLast;
            *out++ = uint16_t(item.indices[0] + rebase);
        }
        for (uint32_t i = 0; i < item.indexCount; ++i)
            *out++ = uint16_t(item.indices[i] + rebase);
        // The strip 0 1 2 is stored as 0 1 2 2, so with the two joins the next one starts at
        // position 6.
        if (batch.primitive == kPrimitiveTriangleStrip && (item.indexCount & 1) != 0)
        {
            const uint16_t last = out[-1];
            *out++ = last;
        }
    }
    // The destination offset is in bytes and uses the old vertex count, so this has to run before
    // verticesWritten advances.
    TransformBatchVertices(batch.vertexWrite + batch.verticesWritten * batch.stride, item.worldMatrix, item.vertexCount,
                           item.vertices, item.transformFlags);
    batch.indicesWritten = uint64_t(out - batch.indexWrite);
    batch.verticesWritten = vertexEnd;
    ++batch.meshesAdded;
}

void GfxDevice::EndDynamicBatch(uint32_t transformType)
{
    DynamicBatchState& batch = m_DynamicBatch;
    if (!batch.active)
        return;
    DynamicVBO& vbo = GetDynamicVBO();
    // Passes on what was really written, which can be less than the capacity asked for in
    // BeginDynamicBatch.
    vbo.EndChunk(batch.chunk, uint32_t(batch.verticesWritten), uint32_t(batch.indicesWritten));
    // The item matrices were already applied to the vertices; any other matrix here would
    // transform them a second time.
    SetWorldMatrixAndType(Matrix4x4f::Identity(), transformType);
    vbo.DrawChunk(batch.chunk, batch.binding.sourceMask, batch.channelMask, batch.declaration, nullptr, 0);
    // Quads are counted as the triangles they became: one quad is 6 written indices and 2
    // primitives.
    const GfxPrimitiveType drawn = batch.primitive == kPrimitiveQuads ? kPrimitiveTriangles : batch.primitive;
    ++m_Stats.dynamicBatches;
    m_Stats.dynamicBatchedDraws += int32_t(batch.meshesAdded);
    m_Stats.dynamicBatchedPrimitives += PrimitiveCountOf(drawn, uint32_t(batch.indicesWritten));
    m_Stats.dynamicBatchedVertices += int32_t(batch.verticesWritten);
    // Covers the whole span since BeginDynamicBatch, including the vertex transforms and the draw.
    m_Stats.dynamicBatchTicks += GetMonotonicTicks() - batch.startTicks;
    // With the handle dropped and the flag cleared, further mesh or end calls do nothing until the
    // next BeginDynamicBatch.
    batch.chunk = DynamicVBOChunkHandle {};
    batch.active = false;
}
