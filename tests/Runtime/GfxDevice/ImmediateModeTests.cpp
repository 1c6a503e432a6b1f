/*
 * Drives a device's immediate mode from Begin through attributes and vertices to End, then checks
 * the draws that come out. The fixture sets the process-wide device capabilities, installs an
 * ImmediateDrawingDevice as the main device and takes both back afterwards, so a parameterised
 * case sees one buffer path per run. Cases read results through Drawn(), whose vertices are copies
 * taken at draw time and stay valid when the source buffer is refilled. Many cases number their
 * vertices through x, so that X() tells which input vertex landed where.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ImmediateDrawingDevice.h"
#include "RecordingGfxDevice.h"
#include "Runtime/GfxDevice/ImmediateModeRecorder.h"

namespace
{
constexpr size_t kImmediatePositionOffset = offsetof(ImmediateVertexData, position);

// Runs every case through the DynamicVBO and through the recorder's own buffer.
class ImmediateModeTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        // Leftovers of an earlier test are cleared first, and the buffer path is chosen before
        // emplace() builds the device, so that the device starts with the capabilities this case
        // asks for.
        GetDeviceCapabilities().Reset();
        GetDeviceCapabilities().usesImmediateDynamicVBO = GetParam();
        device.emplace();
    }
    void TearDown() override
    {
        // The device goes while the capabilities it ran with still hold; only then are they reset
        // for the next test.
        device.reset();
        GetDeviceCapabilities().Reset();
    }
    // The first star opens the optional and the second is the holder's own operator, so this may
    // be called only between SetUp and TearDown.
    GfxDevice& Device() { return **device; }
    const std::vector<ImmediateDrawingDevice::DrawnRange>& Drawn() { return (*device)->drawnRanges; }
    static float X(const std::vector<uint8_t>& vertex) { return FloatsAt(vertex, kImmediatePositionOffset)[0]; }

    // Optional, so that construction waits for SetUp instead of happening together with the
    // fixture.
    std::optional<MainImmediateDrawingDevice> device;
};
}

// The strip is cut after 768 vertices: 0 to 767 are drawn first, and the second draw holds 766,
// 767 and 768. Without the two repeated vertices the triangle across the cut would be lost. As 766
// is even, the alternating winding of the strip also carries on unchanged.
TEST_P(ImmediateModeTest, AStripOf769VerticesContinuesWithItsLastTwoAfterTheFlush)
{
    Device().ImmediateBegin(kPrimitiveTriangleStrip, nullptr);
    for (int i = 0; i < 769; ++i)
        Device().ImmediateVertex(float(i), 0.0f, 0.0f);
    Device().ImmediateEnd();
    ASSERT_EQ(Drawn().size(), 2u);
    ASSERT_EQ(Drawn()[0].vertices.size(), 768u);
    EXPECT_EQ(X(Drawn()[0].vertices[767]), 767.0f);
    ASSERT_EQ(Drawn()[1].vertices.size(), 3u);
    EXPECT_EQ(X(Drawn()[1].vertices[0]), 766.0f);
    EXPECT_EQ(X(Drawn()[1].vertices[1]), 767.0f);
    EXPECT_EQ(X(Drawn()[1].vertices[2]), 768.0f);
    EXPECT_EQ(Drawn()[1].topology, kPrimitiveTriangleStrip);
}

TEST_P(ImmediateModeTest, A768VertexQuadListDrawsOnceAsTrianglesAndEndsEmpty)
{
    Device().ImmediateBegin(kPrimitiveQuads, nullptr);
    for (int i = 0; i < 768; ++i)
        Device().ImmediateVertex(float(i), 0.0f, 0.0f);
    // The 768th vertex itself triggers the draw, so one range exists before ImmediateEnd, which
    // must not add an empty one.
    ASSERT_EQ(Drawn().size(), 1u);
    Device().ImmediateEnd();
    ASSERT_EQ(Drawn().size(), 1u);
    const ImmediateDrawingDevice::DrawnRange& drawn = Drawn()[0];
    EXPECT_EQ(drawn.topology, kPrimitiveTriangles);
    // 768 vertices are 192 quads, and six indices for each give 1152.
    ASSERT_EQ(drawn.indices.size(), 1152u);
    // Each quad's two triangles cover its four corners.
    std::vector<float> lastQuad;
    // The last six indices belong to quad 191 with corners 764 to 767. Sorting frees the check
    // from the index order; the corners on the shared diagonal, 764 and 766, come twice.
    for (size_t i = 1146; i < 1152; ++i)
        lastQuad.push_back(X(drawn.vertices[i]));
    std::sort(lastQuad.begin(), lastQuad.end());
    EXPECT_EQ(lastQuad, (std::vector<float> { 764, 764, 765, 766, 766, 767 }));
}

TEST_P(ImmediateModeTest, AttributesStickUntilTheNextBeginAndUnit4IsIgnored)
{
    Device().ImmediateBegin(kPrimitiveTriangles, nullptr);
    Device().ImmediateNormal(0.0f, 1.0f, 0.0f);
    Device().ImmediateColor(0.5f, 0.25f, 0.125f, 1.0f);
    Device().ImmediateTexCoordAll(1.0f, 2.0f, 3.0f);
    // This has to follow the call for all units, which would otherwise overwrite unit 2 as well.
    Device().ImmediateTexCoord(2, 7.0f, 8.0f, 9.0f);
    Device().ImmediateTexCoord(4, 5.0f, 5.0f, 5.0f);
    for (int i = 0; i < 3; ++i)
        Device().ImmediateVertex(float(i), 0.0f, 0.0f);
    Device().ImmediateEnd();
    Device().ImmediateBegin(kPrimitiveTriangles, nullptr);
    for (int i = 0; i < 3; ++i)
        Device().ImmediateVertex(float(i), 0.0f, 0.0f);
    Device().ImmediateEnd();
    ASSERT_EQ(Drawn().size(), 2u);
    const std::vector<uint8_t>& first = Drawn()[0].vertices[2];
    EXPECT_EQ(FloatsAt(first, offsetof(ImmediateVertexData, normal)), (std::array<float, 3> { 0, 1, 0 }));
    EXPECT_EQ(FloatsAt(first, offsetof(ImmediateVertexData, color)), (std::array<float, 3> { 0.5f, 0.25f, 0.125f }));
    EXPECT_EQ(FloatsAt(first, offsetof(ImmediateVertexData, texCoords[1])), (std::array<float, 3> { 1, 2, 3 }));
    EXPECT_EQ(FloatsAt(first, offsetof(ImmediateVertexData, texCoords[2])), (std::array<float, 3> { 7, 8, 9 }));
    EXPECT_EQ(FloatsAt(first, offsetof(ImmediateVertexData, texCoords[3])), (std::array<float, 3> { 1, 2, 3 }));
    // The second primitive sets no attributes, so it shows what Begin restores: white and zero
    // texture coordinates.
    const std::vector<uint8_t>& reset = Drawn()[1].vertices[0];
    EXPECT_EQ(FloatsAt(reset, offsetof(ImmediateVertexData, color)), (std::array<float, 3> { 1, 1, 1 }));
    EXPECT_EQ(FloatsAt(reset, offsetof(ImmediateVertexData, texCoords[2])), (std::array<float, 3> { 0, 0, 0 }));
}

TEST_P(ImmediateModeTest, VerticesOutsideAPrimitiveAndASecondBeginAreIgnored)
{
    Device().ImmediateVertex(1.0f, 0.0f, 0.0f);
    Device().ImmediateBegin(kPrimitiveLines, nullptr);
    Device().ImmediateVertex(1.0f, 0.0f, 0.0f);
    // The primitive already open stays a line list, so the vertices at 1 and 2 form one line in a
    // single draw. The second ImmediateEnd has nothing to close.
    Device().ImmediateBegin(kPrimitivePoints, nullptr);
    Device().ImmediateVertex(2.0f, 0.0f, 0.0f);
    Device().ImmediateEnd();
    Device().ImmediateEnd();
    ASSERT_EQ(Drawn().size(), 1u);
    EXPECT_EQ(Drawn()[0].topology, kPrimitiveLines);
    EXPECT_EQ(Drawn()[0].vertices.size(), 2u);
}

TEST_P(ImmediateModeTest, BuiltInShapesDrawTheirPrimitivesAndAnUnknownShapeLogs)
{
    LogRecorder log;
    Device().DrawImmediateShape(2, 0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(log.Get(), (std::vector<std::string> { "Unknown ImmediateShape" }));

    Device().DrawImmediateShape(1, 0.0f, 0.0f, 0.0f, 1.0f);
    ASSERT_EQ(Drawn().size(), 1u);
    EXPECT_EQ(Drawn()[0].vertices.size(), 108u);
    EXPECT_NEAR(X(Drawn()[0].vertices[0]), 0.607f * 1.258408f, 1e-6f);

    // The last argument is half the edge length: around the centre (1, 2, 3) the corners lie at 1
    // ± 0.5, 2 ± 0.5 and 3 ± 0.5. These values are exact in binary, so they can be compared
    // without a tolerance.
    Device().DrawImmediateShape(0, 1.0f, 2.0f, 3.0f, 0.5f);
    ASSERT_EQ(Drawn().size(), 2u);
    EXPECT_EQ(Drawn()[1].vertices.size(), 36u);  // six quads as triangle pairs
    for (const std::vector<uint8_t>& vertex : Drawn()[1].vertices)
    {
        const std::array<float, 3> p = FloatsAt(vertex, kImmediatePositionOffset);
        EXPECT_TRUE(p[0] == 0.5f || p[0] == 1.5f);
        EXPECT_TRUE(p[1] == 1.5f || p[1] == 2.5f);
        EXPECT_TRUE(p[2] == 2.5f || p[2] == 3.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(BothBufferPaths, ImmediateModeTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "DynamicVBO" : "OwnBuffer"; });

TEST(ImmediateModeOwnBuffer, QuadsWithoutNativeQuadsUseTheSharedIndexPattern)
{
    GetDeviceCapabilities().Reset();
    // Set before the device is created. The inner scope below then destroys the device before the
    // capabilities are reset.
    GetDeviceCapabilities().usesImmediateDynamicVBO = false;
    {
        MainImmediateDrawingDevice device;
        device->ImmediateBegin(kPrimitiveQuads, nullptr);
        for (int i = 0; i < 8; ++i)
            device->ImmediateVertex(float(i), 0.0f, 0.0f);
        device->ImmediateEnd();
        ASSERT_EQ(device->drawnRanges.size(), 1u);
        // The second quad repeats the first one's pattern with 4 added, its first vertex number.
        EXPECT_EQ(device->drawnRanges[0].indices, (std::vector<uint16_t> { 1, 2, 0, 2, 3, 0, 5, 6, 4, 6, 7, 4 }));
        ASSERT_EQ(device->draws.size(), 1u);
        EXPECT_EQ(device->draws[0].streams[0].stride, 88u);
    }
    GetDeviceCapabilities().Reset();
}
