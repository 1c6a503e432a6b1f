/*
 * Checks the kernels that transform strided vertex streams into packed ones, and the writers for
 * coloured quads. Format describes a layout and its table slot, StridedSource fills a random
 * stream in that layout, and RunKernel calls the table entry with guard bytes behind the output.
 * The result is compared with ReferenceTransform, which handles one vertex at a time through the
 * matrix methods. Extra bytes must arrive bit for bit, while transformed floats get a small
 * tolerance.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "Runtime/Core/Math/VertexTransformKernels.h"

namespace
{
const unsigned char kVertexGuard = 0xAB;

struct Format
{
    int extraBytes;
    bool normals;
    bool tangents;

    // The table has three groups of six: positions only, with normals, and with tangents as well.
    // Within a group the slot is the number of extra four-byte units, so 8 extra bytes with
    // normals give 2 + 6 = 8. Extra bytes must be a multiple of 4 from 0 to 20.
    int TableIndex() const { return extraBytes / 4 + (tangents ? 12 : normals ? 6 : 0); }
    // The output is packed without padding: 4 extra bytes with normals and tangents take 12 + 12 +
    // 4 + 16 = 44 bytes.
    int DestinationSize() const { return 12 + (normals ? 12 : 0) + extraBytes + (tangents ? 16 : 0); }
};

// A source stream laid out as position, normal, extra bytes, then tangent in each vertex.
struct StridedSource
{
    Format format;
    int stride;
    int extraOffset;
    int tangentOffset;
    std::vector<unsigned char> bytes;

    StridedSource(const Format& f, int vertexCount, std::mt19937& rng) : format(f)
    {
        extraOffset = 12 + (f.normals ? 12 : 0);
        tangentOffset = extraOffset + f.extraBytes;
        // The padding makes the source stride larger than the packed vertex, so a kernel that
        // steps by the wrong one of the two reads wrong data.
        stride = tangentOffset + (f.tangents ? 16 : 0) + 4; // a little unused padding
        bytes.resize(size_t(stride) * vertexCount);
        std::uniform_real_distribution<float> dist(-3.0f, 3.0f);
        // Everything is filled with floats, the extra bytes and padding included. The stride is a
        // multiple of 4, so the loop ends exactly at the end of the buffer.
        for (size_t i = 0; i + 4 <= bytes.size(); i += 4)
        {
            const float v = dist(rng);
            std::memcpy(&bytes[i], &v, 4);
        }
    }

    const float* Floats(int vertex, int offset) const
    {
        return reinterpret_cast<const float*>(bytes.data() + size_t(vertex) * stride + offset);
    }
};

void ReferenceTransform(const StridedSource& s, const Matrix4x4f& m, int vertexCount, std::vector<unsigned char>& out)
{
    out.assign(size_t(vertexCount) * s.format.DestinationSize(), 0);
    unsigned char* dst = out.data();
    for (int v = 0; v < vertexCount; ++v)
    {
        // Positions go through the point transform and take the translation; normals and tangents
        // below use the vector transform, which leaves it out.
        const Vector3f p = m.MultiplyPoint3(Vector3f(s.Floats(v, 0)[0], s.Floats(v, 0)[1], s.Floats(v, 0)[2]));
        std::memcpy(dst, &p, 12);
        dst += 12;
        if (s.format.normals)
        {
            const float* n = s.Floats(v, 12);
            const Vector3f tn = m.MultiplyVector3(Vector3f(n[0], n[1], n[2]));
            std::memcpy(dst, &tn, 12);
            dst += 12;
        }
        std::memcpy(dst, s.Floats(v, s.extraOffset), s.format.extraBytes);
        dst += s.format.extraBytes;
        if (s.format.tangents)
        {
            const float* t = s.Floats(v, s.tangentOffset);
            // Only the tangent's direction is transformed; its w passes through unchanged.
            const Vector4f tt(m.MultiplyVector3(Vector3f(t[0], t[1], t[2])), t[3]);
            std::memcpy(dst, &tt, 16);
            dst += 16;
        }
    }
}

std::vector<unsigned char> RunKernel(const StridedSource& s, const Matrix4x4f& m, int vertexCount)
{
    const size_t size = size_t(vertexCount) * s.format.DestinationSize();
    std::vector<unsigned char> out(size + 64, kVertexGuard);
    // The pointers to the extra bytes and the tangent are passed for every format. Where a format
    // has no such channel, they merely point at whatever follows in the vertex.
    TransformVerticesStridedTable[s.format.TableIndex()](s.bytes.data(), s.bytes.data() + size_t(vertexCount) * s.stride,
                                                         s.bytes.data() + s.extraOffset, m, out.data(), s.stride,
                                                         s.bytes.data() + s.tangentOffset);
    for (size_t i = size; i < out.size(); ++i)
        EXPECT_EQ(out[i], kVertexGuard) << "wrote past the last vertex at byte " << i;
    // The guard bytes are cut off after their check, so callers can compare sizes and contents
    // directly.
    out.resize(size);
    return out;
}

Matrix4x4f SomeMatrix()
{
    Matrix4x4f m;
    // Scales that differ per axis, along with a rotation and a translation, keep swapped axes or a
    // missing translation from going unnoticed.
    m.SetTRS(Vector3f(1, -2, 3), Normalize(Quaternionf(0.1f, 0.7f, -0.2f, 0.6f)), Vector3f(1.5f, 0.5f, 2));
    return m;
}

void ExpectFloatsNear(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, const Format& f)
{
    ASSERT_EQ(a.size(), b.size());
    const int vertexSize = f.DestinationSize();
    const int extraStart = 12 + (f.normals ? 12 : 0);
    // Every channel is a multiple of four bytes, so stepping by 4 never straddles two channels.
    for (size_t i = 0; i < a.size(); i += 4)
    {
        const int offset = int(i % vertexSize);
        if (offset >= extraStart && offset < extraStart + f.extraBytes)
        {
            EXPECT_EQ(std::memcmp(&a[i], &b[i], 4), 0) << "extra bytes must be copied verbatim";
            continue;
        }
        float x, y;
        std::memcpy(&x, &a[i], 4);
        std::memcpy(&y, &b[i], 4);
        EXPECT_NEAR(x, y, 1e-5f) << "table index " << f.TableIndex() << " byte " << i;
    }
}
}

TEST(VertexTransformKernels, EveryTableEntryMatchesScalarReference)
{
    std::mt19937 rng(3);
    const Matrix4x4f m = SomeMatrix();
    for (int index = 0; index < kTransformVerticesStridedKernelCount; ++index)
    {
        // Inverts TableIndex, as the assertion below confirms: index 14 gives 14 % 6 = 2 units, so
        // 8 extra bytes, with normals and tangents, and 2 + 12 is 14 again.
        const Format format = {(index % 6) * 4, index >= 6, index >= 12};
        ASSERT_EQ(format.TableIndex(), index);
        for (int vertexCount : {1, 3, 20})
        {
            const StridedSource source(format, vertexCount, rng);
            std::vector<unsigned char> expected;
            ReferenceTransform(source, m, vertexCount, expected);
            ExpectFloatsNear(RunKernel(source, m, vertexCount), expected, format);
        }
    }
}

TEST(VertexTransformKernels, IdentityReproducesChannelsAndSizesAreExact)
{
    std::mt19937 rng(8);
    struct Case
    {
        Format format;
        int vertexCount;
        size_t expectedBytes;
    };
    // The byte counts are worked out by hand: 3 * 12 = 36, 2 * (24 + 8) = 64 and 2 * (24 + 4 + 16)
    // = 88.
    for (const Case& c : {Case{{0, false, false}, 3, 36}, Case{{8, true, false}, 2, 64}, Case{{4, true, true}, 2, 88}})
    {
        const StridedSource source(c.format, c.vertexCount, rng);
        const std::vector<unsigned char> out = RunKernel(source, Matrix4x4f::Identity(), c.vertexCount);
        ASSERT_EQ(out.size(), c.expectedBytes);
        std::vector<unsigned char> expected;
        ReferenceTransform(source, Matrix4x4f::Identity(), c.vertexCount, expected);
        EXPECT_EQ(out, expected);
    }
}

TEST(VertexTransformKernels, QuadWritersUseConstantColourNormalAndTangent)
{
    // Each row is one corner: x, y, z, then u and v. The writers receive the rows as a begin and
    // end pointer.
    const float quad[4][5] = {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {1, 1, 0, 1, 1}, {0, 1, 0, 0, 1}};
    const Matrix4x4f m = SomeMatrix();
    const uint32_t color = 0x11223344;
    unsigned char out[4 * 52 + 8];
    std::memset(out, kVertexGuard, sizeof(out));
    TransformQuadVerticesPosNormalColorUVTangent(quad, quad + 4, m, out, color);
    EXPECT_EQ(out[4 * 52], kVertexGuard);
    for (int v = 0; v < 4; ++v)
    {
        // A vertex of 52 bytes holds the position at 0, normal at 12, colour at 24, texture
        // coordinates at 28 and tangent at 36. As floats the coordinates are f[7] and f[8], and
        // f[6] is the colour's slot, read as an integer below.
        const unsigned char* vertex = out + v * 52;
        float f[13];
        std::memcpy(f, vertex, 52);
        const Vector3f p = m.MultiplyPoint3(Vector3f(quad[v][0], quad[v][1], quad[v][2]));
        EXPECT_NEAR(f[0], p.x, 1e-6f);
        EXPECT_NEAR(f[2], p.z, 1e-6f);
        // The source has no normal, so all four corners share the negated Z axis of the matrix;
        // the tangent is its X axis with w = -1.
        EXPECT_EQ(Vector3f(f[3], f[4], f[5]), -m.GetAxis(2));
        uint32_t storedColor;
        std::memcpy(&storedColor, vertex + 24, 4);
        EXPECT_EQ(storedColor, color);
        EXPECT_EQ(f[7], quad[v][3]);
        EXPECT_EQ(f[8], quad[v][4]);
        EXPECT_EQ(Vector4f(f[9], f[10], f[11], f[12]), Vector4f(m.GetAxis(0), -1.0f));
    }

    unsigned char small[4 * 24 + 4];
    std::memset(small, kVertexGuard, sizeof(small));
    TransformQuadVerticesPosColorUV(quad, quad + 4, m, small, color);
    EXPECT_EQ(small[4 * 24], kVertexGuard);
    uint32_t storedColor;
    // Without a normal a vertex takes 12 + 4 + 8 = 24 bytes, so this reads the colour of the
    // second corner.
    std::memcpy(&storedColor, small + 24 + 12, 4);
    EXPECT_EQ(storedColor, color);

    unsigned char withNormal[4 * 36 + 4];
    std::memset(withNormal, kVertexGuard, sizeof(withNormal));
    TransformQuadVerticesPosNormalColorUV(quad, quad + 4, m, withNormal, color);
    EXPECT_EQ(withNormal[4 * 36], kVertexGuard);
    float uv[2];
    // With a normal but no tangent a vertex takes 36 bytes. This reads the coordinates of the
    // third corner, which are (1, 1) in the table.
    std::memcpy(uv, withNormal + 2 * 36 + 28, 8);
    EXPECT_EQ(uv[0], 1.0f);
    EXPECT_EQ(uv[1], 1.0f);
}
