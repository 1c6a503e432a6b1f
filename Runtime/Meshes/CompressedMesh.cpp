/*
 * Quantises a mesh into packed streams and rebuilds it from them. Decompression first has
 * CheckStreams compare the item counts and derive the vertex count, channels and formats; the mesh
 * is touched after that has succeeded, and the decoders then rely on those counts without testing
 * them again. Unit vectors are kept as x and y plus a sign for z, and bone weights as steps of
 * 1/31 with the end of a vertex implied by their sum. Encoder, checker and decoder each walk the
 * weights by the same rule, so the three have to change together.
 */
#include "Runtime/Meshes/CompressedMesh.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Meshes/Mesh.h"

namespace
{
// The quantised weights of an encoded vertex add up to this, which is how a reader knows where the
// next vertex starts.
constexpr uint32_t kWeightSteps = 31;
// 16-bit indices address no more vertices; streams that describe more are corrupt.
constexpr uint32_t kMaxVertices = 65536;
// Bounds the index buffer a stream of zero-bit items could otherwise make arbitrarily large.
constexpr uint32_t kMaxIndices = 1u << 26;

// A temporary array of plain values.
template<class T>
dynamic_array<T> TempArray(size_t count)
{
    dynamic_array<T> values(kMemTempAlloc);
    values.resize_uninitialized(count);
    return values;
}

uint8_t ColorFloatToByte(float value)
{
    // A stored range can unpack to NaN, which no clamp turns into a byte.
    if (std::isnan(value))
        return 0;
    // The clamp keeps the conversion within a byte and the added half rounds to nearest: 0.5
    // becomes 127.5 + 0.5 = 128.
    return uint8_t(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// z of a unit vector from x and y; a pair beyond the unit circle is normalised onto it.
Vector3f UnitFromPair(float x, float y, bool positiveZ)
{
    // Quantised x and y can end up slightly too long, which makes this negative and would turn the
    // square root into NaN. For x = y = 0.8 it is -0.28, and the result is about (0.707, 0.707,
    // 0).
    const float zz = 1.0f - x * x - y * y;
    if (zz < 0.0f)
    {
        const float length = std::sqrt(x * x + y * y);
        return Vector3f(x / length, y / length, 0.0f);
    }
    const float z = std::sqrt(zz);
    return Vector3f(x, y, positiveZ ? z : -z);
}

// Walks the packed weights as the decoder does, counting the vertices they describe and the
// bone indices they use; false when they run past maxVertices or past the bone indices.
bool WeightsFit(const dynamic_array<uint32_t>& weights, size_t boneIndexCount, uint32_t maxVertices)
{
    uint32_t vertex = 0;
    uint32_t slot = 0;
    uint32_t sum = 0;
    size_t bone = 0;
    for (uint32_t weight : weights)
    {
        // Tested before the weight is counted, so a weight left over after the last permitted
        // vertex or without a bone index of its own is refused.
        if (vertex >= maxVertices || bone >= boneIndexCount)
            return false;
        ++bone;
        sum += weight;
        ++slot;
        // A vertex ends when its weights reach 31 or after three of them, whichever comes first.
        if (sum >= kWeightSteps || slot == 3)
        {
            // Three weights short of 31 imply a fourth influence, which has a bone index in the
            // stream but no weight. Weights 10, 10 and 5 use four indices; 20 and 11 use two. The
            // index is consumed in the test itself, and just when the sum is short.
            if (sum < kWeightSteps && bone++ >= boneIndexCount)
                return false;
            ++vertex;
            slot = 0;
            sum = 0;
        }
    }
    return true;
}
}

MeshCompressionBits GetMeshCompressionBits(int level)
{
    // The values follow the field order positions, normals, UVs, colours: level 1 gives positions
    // 20 bits, normals 8, UVs 16 and colours 8.
    switch (level)
    {
        case 1: return {20, 8, 16, 8};
        case 2: return {16, 8, 10, 6};
        case 3: return {10, 6, 8, 4};
        default: return {0, 0, 0, 0};
    }
}

// What CheckStreams learns about the streams and Decompress needs to lay out the mesh. The formats
// start from the defaults; CheckStreams replaces those of the UV sets present and, for colours
// outside 0 to 1, the colour format.
struct CompressedMesh::DecodedLayout
{
    uint32_t vertexCount = 0;
    uint32_t channels = 0;
    // Unpacked while checking, decoded from afterwards.
    dynamic_array<uint32_t> weights = dynamic_array<uint32_t>(kMemTempAlloc);
    ChannelFormatTable formats = kDefaultChannelFormats;
};

bool CompressedMesh::CheckStreams(DecodedLayout& layout) const
{
    // Every vector is tested against its own bytes before its item count is used below to size or
    // compare anything.
    const PackedBitVector* vectors[] = {&m_Vertices, &m_UV, &m_Normals, &m_Tangents, &m_Weights,
                                        &m_NormalSigns, &m_TangentSigns, &m_FloatColors, &m_BoneIndices, &m_Triangles};
    for (const PackedBitVector* vector : vectors)
        if (!vector->IsConsistent())
            return false;
    if (m_Vertices.GetNumItems() % 3 != 0)
        return false;
    const uint32_t v = m_Vertices.GetNumItems() / 3;
    layout.vertexCount = v;
    // The products below are taken in 64 bits, because four times an unchecked count could wrap in
    // 32.
    const uint64_t v64 = v;
    // A vertex takes one to three packed weights and up to four bone indices.
    if (v > kMaxVertices || m_Triangles.GetNumItems() > kMaxIndices || m_Weights.GetNumItems() > 3 * v64 ||
        m_BoneIndices.GetNumItems() > 4 * v64)
        return false;
    // A normal has two floats and one sign; a tangent has two floats and two signs, for z and w.
    // An absent channel is recognised by having no floats.
    if (m_Normals.GetNumItems() != 0 && (m_Normals.GetNumItems() != 2 * v64 || m_NormalSigns.GetNumItems() != v64))
        return false;
    if (m_Tangents.GetNumItems() != 0 && (m_Tangents.GetNumItems() != 2 * v64 || m_TangentSigns.GetNumItems() != 2 * v64))
        return false;
    if (m_FloatColors.GetNumItems() != 0 && m_FloatColors.GetNumItems() != 4 * v64)
        return false;

    if (v != 0)
        layout.channels |= ChannelBit(kVertexChannelPosition);
    if (m_Normals.GetNumItems() != 0)
        layout.channels |= ChannelBit(kVertexChannelNormal);
    if (m_Tangents.GetNumItems() != 0)
        layout.channels |= ChannelBit(kVertexChannelTangent);
    uint64_t uvItems = 0;
    for (int set = 0; set < 4; ++set)
    {
        const uint32_t info = m_UVInfo >> (4 * set);
        // Without UV info the sets are inferred from the float count, with two floats per vertex
        // in a set: set 0 exists if there are floats at all, set 1 if there are exactly four per
        // vertex.
        const bool present = m_UVInfo != 0 ? (info & 4) != 0
                                           : m_UV.GetNumItems() != 0 && (set == 0 || (set == 1 && m_UV.GetNumItems() == 4 * v64));
        if (!present)
            continue;
        // Info 0x65 reads as 5 for set 0, present with 2 floats, and 6 for set 1, present with 3,
        // so the stream needs 5 floats per vertex.
        const uint8_t dimension = m_UVInfo != 0 ? uint8_t((info & 3) + 1) : 2;
        layout.channels |= ChannelBit(kVertexChannelTexCoord0 + set);
        layout.formats[kVertexChannelTexCoord0 + set] = {kChannelFormatFloat, dimension};
        uvItems += v64 * dimension;
    }
    // Surplus floats are accepted; a shortage would make the last set read past the stream.
    if (uvItems > m_UV.GetNumItems())
        return false;
    if (m_FloatColors.GetNumItems() != 0)
    {
        layout.channels |= ChannelBit(kVertexChannelColor);
        // The stored range tells whether some colour may lie outside 0 to 1. Such colours are laid
        // out as four floats, since bytes would clamp them; the rest keep the default format.
        const float start = m_FloatColors.GetStart();
        if (start < 0.0f || start + m_FloatColors.GetRange() > 1.0f)
            layout.formats[kVertexChannelColor] = {kChannelFormatFloat, 4};
    }
    if (m_Weights.GetNumItems() != 0)
    {
        // The weights have to be unpacked to be walked, so they are kept in the layout for
        // DecodeSkin instead of being unpacked twice.
        layout.weights.resize_uninitialized(m_Weights.GetNumItems());
        m_Weights.UnpackInts(layout.weights.data());
        if (!WeightsFit(layout.weights, m_BoneIndices.GetNumItems(), v))
            return false;
    }
    return true;
}

bool CompressedMesh::Decompress(Mesh& mesh) const
{
    DecodedLayout layout;
    if (!CheckStreams(layout))
    {
        ErrorStringObject("Corrupt compressed mesh", mesh.GetInstanceID());
        return false;
    }
    const uint32_t v = layout.vertexCount;
    // From here on the mesh is modified, so everything that can be refused has to be refused
    // above.
    SharedMeshData& data = mesh.GetWritableSharedData();
    // Two bytes per index, as the indices are 16 bits wide.
    data.indexBuffer.resize_initialized(size_t(m_Triangles.GetNumItems()) * 2, 0);
    m_Triangles.UnpackInts(data.GetIndices());

    // Every channel is laid out anew in the decoded formats.
    mesh.ResizeVertices(0, 0);
    // Mesh::ResizeVertices treats channels the mesh already has as kept. After the resize to
    // nothing they count as added, so the decoded formats are passed for new channels.
    mesh.ResizeVertices(v, layout.channels, layout.formats);
    mesh.ResetColorByteOrderState();
    // Fetched after the resizes, so the channel pointers taken from it below belong to the new
    // layout.
    VertexData& vertices = mesh.GetWritableSharedData().vertexData;
    if (v == 0)
        return true;
    const StridedPointer positions = vertices.GetChannelDataAndStride(kVertexChannelPosition);
    m_Vertices.UnpackFloats(reinterpret_cast<float*>(positions.data), 3, int(positions.stride));
    // The UV sets lie one after another in the stream, not interleaved by vertex. With 100
    // vertices and 2 floats in set 0, the next set present starts at item 200. Compress appends
    // them in the same order.
    uint32_t uvItem = 0;
    for (int channel = kVertexChannelTexCoord0; channel <= kVertexChannelTexCoord3; ++channel)
    {
        if (!vertices.HasChannel(VertexChannel(channel)))
            continue;
        const int dimension = vertices.GetChannel(channel).dimension;
        const StridedPointer uv = vertices.GetChannelDataAndStride(channel);
        m_UV.UnpackFloats(reinterpret_cast<float*>(uv.data), dimension, int(uv.stride), int(uvItem), int(v));
        uvItem += v * uint32_t(dimension);
    }
    if (vertices.HasChannel(kVertexChannelNormal))
        DecodeNormals(mesh, v);
    if (vertices.HasChannel(kVertexChannelTangent))
        DecodeTangents(mesh, v);
    if (vertices.HasChannel(kVertexChannelColor))
        DecodeColors(mesh, v, vertices.GetChannel(kVertexChannelColor).format == kChannelFormatUNorm8);
    if (m_Weights.GetNumItems() != 0)
        DecodeSkin(mesh, v, layout.weights);
    return true;
}

void CompressedMesh::DecodeNormals(Mesh& mesh, uint32_t vertexCount) const
{
    dynamic_array<float> pairs = TempArray<float>(size_t(vertexCount) * 2);
    dynamic_array<uint32_t> signs = TempArray<uint32_t>(vertexCount);
    // Pairs are written tightly, two floats or 8 bytes apart.
    m_Normals.UnpackFloats(pairs.data(), 2, 8);
    m_NormalSigns.UnpackInts(signs.data());
    const StridedView<Vector3f> normals = mesh.GetChannelView<Vector3f>(kVertexChannelNormal, kChannelFormatFloat, 3);
    for (uint32_t i = 0; i < vertexCount; ++i)
        normals[i] = UnitFromPair(pairs[2 * i], pairs[2 * i + 1], signs[i] != 0);
}

void CompressedMesh::DecodeTangents(Mesh& mesh, uint32_t vertexCount) const
{
    dynamic_array<float> pairs = TempArray<float>(size_t(vertexCount) * 2);
    dynamic_array<uint32_t> signs = TempArray<uint32_t>(size_t(vertexCount) * 2);
    m_Tangents.UnpackFloats(pairs.data(), 2, 8);
    m_TangentSigns.UnpackInts(signs.data());
    const StridedView<Vector4f> tangents = mesh.GetChannelView<Vector4f>(kVertexChannelTangent, kChannelFormatFloat, 4);
    // The signs alternate per vertex, z first and then w, as Compress pushes them. For vertex 3
    // they are items 6 and 7.
    for (uint32_t i = 0; i < vertexCount; ++i)
        tangents[i] = Vector4f(UnitFromPair(pairs[2 * i], pairs[2 * i + 1], signs[2 * i] != 0), signs[2 * i + 1] != 0 ? 1.0f : -1.0f);
}

void CompressedMesh::DecodeColors(Mesh& mesh, uint32_t vertexCount, bool asBytes) const
{
    // Float colours can be unpacked straight into the vertex stream, stepping by its stride. Byte
    // colours go through a temporary array, because unpacking yields floats.
    if (!asBytes)
    {
        const StridedPointer colors = mesh.GetWritableSharedData().vertexData.GetChannelDataAndStride(kVertexChannelColor);
        m_FloatColors.UnpackFloats(reinterpret_cast<float*>(colors.data), 4, int(colors.stride));
        return;
    }
    dynamic_array<float> values = TempArray<float>(size_t(vertexCount) * 4);
    m_FloatColors.UnpackFloats(values.data(), 4, 16);
    const StridedView<ColorRGBA32> colors = mesh.GetChannelView<ColorRGBA32>(kVertexChannelColor, kChannelFormatUNorm8, 4);
    for (uint32_t i = 0; i < vertexCount; ++i)
        colors[i] = ColorRGBA32(ColorFloatToByte(values[4 * i]), ColorFloatToByte(values[4 * i + 1]),
                                ColorFloatToByte(values[4 * i + 2]), ColorFloatToByte(values[4 * i + 3]));
}

void CompressedMesh::DecodeSkin(Mesh& mesh, uint32_t vertexCount, const dynamic_array<uint32_t>& weights) const
{
    dynamic_array<uint32_t> bones = TempArray<uint32_t>(m_BoneIndices.GetNumItems());
    m_BoneIndices.UnpackInts(bones.data());
    dynamic_array<BoneInfluence>& skin = mesh.GetWritableSharedData().skin;
    // Vertices the weight stream does not reach keep this default influence.
    skin.resize_initialized(vertexCount, BoneInfluence{});
    // CheckStreams walked the same way: the cursors stay within both streams and V vertices.
    uint32_t vertex = 0, slot = 0, sum = 0;
    size_t bone = 0;
    for (uint32_t weight : weights)
    {
        BoneInfluence& influence = skin[vertex];
        influence.weight[slot] = float(double(weight) / kWeightSteps);
        // Weights and bone indices advance together here; the implied fourth influence below takes
        // one more index.
        influence.boneIndex[slot] = int32_t(bones[bone++]);
        sum += weight;
        ++slot;
        if (sum < kWeightSteps && slot != 3)
            continue;
        if (sum < kWeightSteps)
        {
            // The fourth weight is what is missing from 31: after 10, 10 and 5 it is 6/31.
            influence.weight[3] = float(double(kWeightSteps - sum) / kWeightSteps);
            influence.boneIndex[3] = int32_t(bones[bone++]);
        }
        // Starts behind the last slot written. When the fourth influence was implied this is
        // already 4 and nothing is cleared.
        for (uint32_t rest = slot + (sum < kWeightSteps ? 1 : 0); rest < 4; ++rest)
        {
            influence.weight[rest] = 0.0f;
            influence.boneIndex[rest] = 0;
        }
        ++vertex;
        slot = 0;
        sum = 0;
    }
}

void CompressedMesh::Compress(const Mesh& mesh, const MeshCompressionBits& bits)
{
    const uint32_t v = mesh.GetVertexCount();
    const VertexData& vertices = mesh.GetVertexData();
    dynamic_array<Vector3f> positions = TempArray<Vector3f>(v);
    // A mesh without readable positions still packs three zeros per vertex, because the decoder
    // derives the vertex count from this stream.
    if (!mesh.CopyPositions(positions.data()))
        std::fill(positions.begin(), positions.end(), Vector3f());
    m_Vertices.PackFloats(reinterpret_cast<const float*>(positions.data()), 3, 12, int(v), bits.positions, false);
    const SharedMeshData& data = mesh.GetSharedData();
    m_Triangles.PackInts(data.GetIndices(), int(data.GetIndexCount()));

    m_UVInfo = 0;
    dynamic_array<float> uvs(kMemTempAlloc);
    for (int set = 0; set < 4; ++set)
    {
        const int dimension = vertices.GetChannel(kVertexChannelTexCoord0 + set).dimension;
        if (dimension == 0)
            continue;
        // Bit 2 marks the set as present, so even a one-float set has a nonzero entry. Two floats
        // give 1 | 4 = 5, shifted to the four bits of the set.
        m_UVInfo |= uint32_t((dimension - 1) | 4) << (4 * set);
        const size_t at = uvs.size();
        // Zero-filled so that a set that cannot be copied still takes its place in the stream. The
        // write pointer is formed after the resize, which may move the array.
        uvs.resize_initialized(at + size_t(v) * dimension, 0.0f);
        mesh.CopyTexCoords(set, uvs.data() + at, dimension);
    }
    m_UV.PackFloats(uvs.data(), int(uvs.size()), 0, 1, bits.uvs, true);

    auto packUnitPairs = [&](VertexChannel channel, int dimension, PackedFloatVector& pairsOut, PackedIntVector& signsOut) {
        dynamic_array<float> values = TempArray<float>(size_t(v) * dimension);
        mesh.CopyChannel(channel, {kChannelFormatFloat, uint8_t(dimension)}, values.data());
        // The stride is that of the whole vector while two floats are taken from it, which skips z
        // and, for tangents, w.
        pairsOut.PackFloats(values.data(), 2, dimension * 4, int(v), bits.normals, false);
        dynamic_array<uint32_t> signs(kMemTempAlloc);
        for (uint32_t i = 0; i < v; ++i)
        {
            // A z of exactly 0 is stored as 0, the same as a negative one; the decoder then gets a
            // length of 0 for z, so the sign makes no difference.
            signs.push_back(values[i * dimension + 2] > 0.0f ? 1 : 0);
            if (dimension == 4)
                signs.push_back(values[i * dimension + 3] > 0.0f ? 1 : 0);
        }
        signsOut.PackInts(signs.data(), int(signs.size()));
    };
    // Cleared first because the packing below is conditional. Items left from an earlier Compress
    // would make CheckStreams take a channel for present that this mesh lacks.
    m_Normals.Clear();
    m_NormalSigns.Clear();
    m_Tangents.Clear();
    m_TangentSigns.Clear();
    m_FloatColors.Clear();
    if (vertices.HasChannel(kVertexChannelNormal))
        packUnitPairs(kVertexChannelNormal, 3, m_Normals, m_NormalSigns);
    if (vertices.HasChannel(kVertexChannelTangent))
        packUnitPairs(kVertexChannelTangent, 4, m_Tangents, m_TangentSigns);
    if (vertices.HasChannel(kVertexChannelColor))
    {
        dynamic_array<ColorRGBAf> colors = TempArray<ColorRGBAf>(v);
        mesh.CopyColorsFloat(colors.data());
        m_FloatColors.PackFloats(reinterpret_cast<const float*>(colors.data()), 4, 16, int(v), bits.colors, false);
    }
    EncodeSkin(mesh);
}

void CompressedMesh::EncodeSkin(const Mesh& mesh)
{
    dynamic_array<uint32_t> weights(kMemTempAlloc);
    dynamic_array<uint32_t> bones(kMemTempAlloc);
    for (const BoneInfluence& influence : mesh.GetSharedData().skin)
    {
        // Finds the last slot in use, so zero weights between used slots are still written. With
        // four zero weights it stays 0 and slot 0 is written with the full 31 steps.
        int last = 0;
        for (int k = 0; k < 4; ++k)
            if (influence.weight[k] != 0.0f)
                last = k;
        uint32_t total = 0;
        // At most three weights are written, and the loop stops once 31 is reached, which is where
        // the decoder moves on to the next vertex.
        for (int k = 0; k <= last && k < 3 && total <= kWeightSteps - 1; ++k)
        {
            // Truncates, so the sum tends to fall short: weights 0.5 and 0.5 give 15 and 15, one
            // step below 31.
            const uint32_t q = uint32_t(influence.weight[k] * float(kWeightSteps));
            weights.push_back(q);
            bones.push_back(uint32_t(influence.boneIndex[k]));
            total += q;
        }
        // The fourth influence stores its bone index and no weight. Four weights of 0.25 are
        // written as 7, 7 and 7, and the decoder gives the fourth the remaining 10 steps.
        if (last == 3 && total <= kWeightSteps - 1)
            bones.push_back(uint32_t(influence.boneIndex[3]));
        else if (total <= kWeightSteps - 1)
            weights.back() += kWeightSteps - total;
    }
    m_Weights.PackInts(weights.data(), int(weights.size()));
    m_BoneIndices.PackInts(bones.data(), int(bones.size()));
}
