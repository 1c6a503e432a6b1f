/*
 * Checks how vertices are transformed and packed for batching: which channels are copied, what
 * fills the missing ones, how normals and tangents follow the matrix, and that the quick route
 * matches the general loop. SourceOf describes an interleaved vertex array with chosen channels
 * left out, and the tests inspect the packed output at fixed byte offsets. The output is tightly
 * packed, so these offsets shift with the channels present.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "Runtime/GfxDevice/TransformBatchVertices.h"

namespace
{
// Vertices of position, normal, four bytes of colour and a tangent, in one stream.
struct BatchTestVertex
{
    // The fields take 12, 12, 4 and 16 bytes, which makes 44 without padding.
    float position[3];
    float normal[3];
    uint8_t color[4];
    float tangent[4];
};

// The result points into the vertices, so the vector must outlive it and must not be resized. An
// offset of -1 marks a channel as absent.
BatchVertexSource SourceOf(const std::vector<BatchTestVertex>& vertices, bool normals, bool colors, bool tangents)
{
    BatchVertexSource source;
    source.positions = reinterpret_cast<const uint8_t*>(vertices.data());
    source.positionStride = sizeof(BatchTestVertex);
    source.normalOffset = normals ? int32_t(offsetof(BatchTestVertex, normal)) : -1;
    source.tangentOffset = tangents ? int32_t(offsetof(BatchTestVertex, tangent)) : -1;
    if (colors)
    {
        source.otherChannels = source.positions + offsetof(BatchTestVertex, color);
        source.otherByteCount = 4;
        source.otherStride = sizeof(BatchTestVertex);
    }
    return source;
}

std::vector<float> Floats(const std::vector<uint8_t>& bytes, size_t first, size_t count)
{
    std::vector<float> values(count);
    // Here first counts bytes while count counts floats. Copying avoids reading floats through a
    // byte pointer.
    std::memcpy(values.data(), bytes.data() + first, count * 4);
    return values;
}
}

TEST(TransformBatchVertices, IdentityCopiesEveryChannel)
{
    const std::vector<BatchTestVertex> vertices = {{{1, 2, 3}, {0, 1, 0}, {9, 8, 7, 6}, {1, 0, 0, -1}}};
    std::vector<uint8_t> out(48);
    TransformBatchVertices(out.data(), Matrix4x4f::Identity(), 1, SourceOf(vertices, true, true, true), 0);
    EXPECT_EQ(Floats(out, 0, 6), (std::vector<float>{1, 2, 3, 0, 1, 0}));
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 24, out.begin() + 28), (std::vector<uint8_t>{9, 8, 7, 6}));
    EXPECT_EQ(Floats(out, 28, 4), (std::vector<float>{1, 0, 0, -1}));
}

TEST(TransformBatchVertices, DefaultsFillWhatTheMeshLacks)
{
    const std::vector<BatchTestVertex> vertices(2, BatchTestVertex {{1, 1, 1}, {}, {}, {}});
    Matrix4x4f matrix = Matrix4x4f::Identity();
    matrix.Get(0, 0) = 3.0f;
    const uint32_t flags = kBatchDefaultNormal | kBatchDefaultColor | kBatchDefaultTexCoord0 | kBatchDefaultTangent;
    // position, normal, colour, uv, tangent
    std::vector<uint8_t> out(2 * 52);
    TransformBatchVertices(out.data(), matrix, 2, SourceOf(vertices, false, false, false), flags);
    // The second vertex is checked, at byte 52, so a wrong output stride would show as well. A
    // vertex takes 12 + 12 + 4 + 8 + 16 bytes.
    EXPECT_EQ(Floats(out, 52, 6), (std::vector<float>{3, 1, 1, 0, 0, 1}));
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 52 + 24, out.begin() + 52 + 28), (std::vector<uint8_t>{255, 255, 255, 255}));
    // Two zero texture coordinates come first. The default tangent is the x axis taken through the
    // matrix, hence 3, followed by w = 1.
    EXPECT_EQ(Floats(out, 52 + 28, 6), (std::vector<float>{0, 0, 3, 0, 0, 1}));
}

TEST(TransformBatchVertices, InverseTransposeScalesNormalsAgainstTangents)
{
    const std::vector<BatchTestVertex> vertices = {{{1, 0, 0}, {1, 1, 1}, {}, {1, 1, 1, -1}}};
    Matrix4x4f matrix;
    matrix.SetScale(Vector3f(2, 1, 1));
    std::vector<uint8_t> out(40);
    TransformBatchVertices(out.data(), matrix, 1, SourceOf(vertices, true, false, true), kBatchNormalsInverseTranspose);
    // With x scaled by 2, the normal's x becomes 1 / 2 = 0.5 and the tangent's x becomes 2.
    // Neither is normalised, and the tangent's w of -1 passes through unchanged.
    EXPECT_EQ(Floats(out, 0, 10), (std::vector<float>{2, 0, 0, 0.5f, 1, 1, 2, 1, 1, -1}));
}

TEST(TransformBatchVertices, TheFastPathGivesTheGeneralLoopsBits)
{
    // A fixed seed gives the same input on each run, so a failure can be repeated.
    std::mt19937 random(38);
    std::uniform_real_distribution<float> value(-10.0f, 10.0f);
    for (int layout = 0; layout < 8; ++layout)
    {
        // Tangents bring normals with them, so bit 4 switches on both and layouts 4 and 5 test the
        // same channels.
        const bool normals = (layout & 1) != 0 || (layout & 4) != 0;
        const bool colors = (layout & 2) != 0;
        const bool tangents = (layout & 4) != 0;
        std::vector<BatchTestVertex> vertices(37);
        for (BatchTestVertex& vertex : vertices)
        {
            for (float* f : {vertex.position, vertex.normal})
                for (int i = 0; i < 3; ++i)
                    f[i] = value(random);
            for (float& f : vertex.tangent)
                f = value(random);
            for (uint8_t& c : vertex.color)
                c = uint8_t(random());
        }
        Matrix4x4f matrix;
        for (float& m : matrix.m_Data)
            m = value(random);
        const BatchVertexSource source = SourceOf(vertices, normals, colors, tangents);
        // There is room for the widest layout of 44 bytes. Both buffers get the same fill, so with
        // narrower layouts a stray write past the packed data by just one of the functions shows
        // as a difference.
        std::vector<uint8_t> fast(vertices.size() * 44, 0xAB), general(vertices.size() * 44, 0xAB);
        TransformBatchVertices(fast.data(), matrix, uint32_t(vertices.size()), source, 0);
        TransformBatchVerticesGeneral(general.data(), matrix, uint32_t(vertices.size()), source, 0);
        EXPECT_EQ(fast, general) << "layout " << layout;
    }
}
