/*
 * Checks how vertex data is laid out, resized, converted, byte-swapped and loaded from stored
 * bytes. ConvertOne wraps plain arrays as single-channel views, so CopyChannels can be tried on a
 * single vertex. The loading tests build a stream with StoredVertexData, pass it to ReadVertexData
 * and look at the channels and vertices that remain. Tests that count error messages clear the
 * shared log first, so earlier messages stay out of the count.
 */
#include <bit>
#include <cstring>

#include <gtest/gtest.h>

#include "MeshTestSupport.h"
#include "Runtime/Meshes/VertexChannelCopy.h"
#include "Runtime/Meshes/VertexData.h"
#include "Runtime/Serialize/Transfer/MemoryBlockReader.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

namespace
{
constexpr uint32_t kPositionAndColor = ChannelBit(kVertexChannelPosition) | ChannelBit(kVertexChannelColor);

ChannelFormatTable FormatsWith(VertexChannel channel, ChannelFormat format)
{
    ChannelFormatTable formats = kDefaultChannelFormats;
    formats[channel] = format;
    return formats;
}

// Copies one channel of count vertices from an array of one format into one of another.
template<class From, class To>
void ConvertOne(VertexChannel channel, ChannelFormat from, const From* source, ChannelFormat to, To* destination, uint32_t count)
{
    VertexData in, out;
    // The view takes a mutable pointer, hence the cast; the array serves only as the source of the
    // copy. Both views work on the caller's arrays, which must hold count vertices of the given
    // format.
    in.InitSingleChannelView(const_cast<From*>(source), count, channel, from);
    out.InitSingleChannelView(destination, count, channel, to);
    CopyChannels(count, ChannelBit(channel), in, out);
}

// Stored vertex data from a hand-made stream: counts, a channel table of entryCount records, data.
dynamic_array<uint8_t> StoredVertexData(uint32_t channels, uint32_t vertexCount, const std::vector<ChannelInfo>& table,
                                        const std::vector<uint8_t>& data)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    auto put = [&](const void* p, size_t n) {
        if (n == 0)
            return; // an empty table or data has no pointer memcpy may take
        const size_t at = bytes.size();
        // Grows first and asks for data() afterwards, because growing may move the block. The
        // offset in at stays right either way.
        bytes.resize_initialized(at + n, 0);
        std::memcpy(bytes.data() + at, p, n);
    };
    const uint32_t entries = uint32_t(table.size());
    const uint32_t size = uint32_t(data.size());
    put(&channels, 4);
    put(&vertexCount, 4);
    put(&entries, 4);
    put(table.data(), table.size() * 4);
    put(&size, 4);
    put(data.data(), data.size());
    // Pads the end to a multiple of four. With 8 table records and 47 data bytes the stream is 12
    // + 32 + 4 + 47 = 95 bytes long and becomes 96, while the stored size still says 47.
    bytes.resize_initialized((bytes.size() + 3) & ~size_t(3), 0);
    return bytes;
}

void ReadVertexData(VertexData& vertices, const dynamic_array<uint8_t>& bytes)
{
    MemoryBlockReader stream(bytes.data(), bytes.size());
    StreamReadTransfer reader(stream, kTransferNoOptions, kMemTempAlloc);
    reader.Transfer(vertices, "m_VertexData");
}
}

TEST(VertexData, LayoutPlacesStreamsOn16ByteBoundaries)
{
    VertexData vertices;
    vertices.Resize(5, kPositionAndColor, 0, {ChannelBit(kVertexChannelPosition), ChannelBit(kVertexChannelColor), 0, 0}, kDefaultChannelFormats);
    EXPECT_EQ(vertices.GetStream(0).stride, 12);
    EXPECT_EQ(vertices.GetStream(1).stride, 4);
    // Five positions take 5 * 12 = 60 bytes, and the second stream starts at the next multiple of
    // 16, which is 64. Its five colours add 20 bytes without padding after them, so the total is
    // 84.
    EXPECT_EQ(vertices.GetStream(1).offset, 64u);
    EXPECT_EQ(vertices.GetDataSize(), 84u);
    EXPECT_EQ(vertices.GetVertexSize(), 16u);
    // A wanted channel no stream takes stays absent.
    VertexData dropped;
    dropped.ComputeLayout(3, kPositionAndColor, 0, {ChannelBit(kVertexChannelPosition), 0, 0, 0}, kDefaultChannelFormats);
    EXPECT_EQ(dropped.GetChannel(kVertexChannelColor), ChannelInfo());
    EXPECT_EQ(dropped.GetChannelMask(), ChannelBit(kVertexChannelPosition));
}

TEST(VertexData, ResizeKeepsVerticesInPlaceOrRelaysThem)
{
    VertexData vertices;
    vertices.Resize(3, ChannelBit(kVertexChannelPosition), 0, kDefaultStreamLayout, kDefaultChannelFormats);
    auto positions = vertices.GetChannelView<Vector3f>(kVertexChannelPosition, kChannelFormatFloat, 3);
    for (int i = 0; i < 3; ++i)
        positions[i] = Vector3f(float(i), float(i + 1), float(i + 2));
    vertices.Resize(5, ChannelBit(kVertexChannelPosition), 0, kDefaultStreamLayout, kDefaultChannelFormats);
    positions = vertices.GetChannelView<Vector3f>(kVertexChannelPosition, kChannelFormatFloat, 3);
    EXPECT_EQ(positions[2], Vector3f(2, 3, 4));
    // Vertex 4 did not exist before the resize, so it must read as zero and not as leftover
    // memory.
    EXPECT_EQ(positions[4], Vector3f());
    // Adding a channel before tangents moves the later channel inside every vertex.
    vertices.Resize(5, ChannelBit(kVertexChannelTangent), 0, kDefaultStreamLayout, kDefaultChannelFormats);
    vertices.GetChannelView<Vector4f>(kVertexChannelTangent, kChannelFormatFloat, 4)[1] = Vector4f(1, 2, 3, 4);
    vertices.Resize(5, ChannelBit(kVertexChannelNormal), 0, kDefaultStreamLayout, kDefaultChannelFormats);
    // Position and normal take 12 bytes each, so the tangent now starts at 24. The mask given to
    // Resize named only the normal: channels already present are kept and the new one is added.
    EXPECT_EQ(vertices.GetChannel(kVertexChannelTangent).offset, 24);
    EXPECT_EQ(vertices.GetChannelView<Vector4f>(kVertexChannelTangent, kChannelFormatFloat, 4)[1].z, 3.0f);
    EXPECT_EQ(vertices.GetChannelView<Vector3f>(kVertexChannelPosition, kChannelFormatFloat, 3)[2], Vector3f(2, 3, 4));
    // Without vertices there is no data block, yet the channels survive: the next Resize names
    // none and still yields a position view, now filled with zeros.
    vertices.Resize(0, 0, 0, kDefaultStreamLayout, kDefaultChannelFormats);
    EXPECT_EQ(vertices.GetData(), nullptr);
    vertices.Resize(2, 0, 0, kDefaultStreamLayout, kDefaultChannelFormats);
    ASSERT_NE(vertices.GetData(), nullptr);
    EXPECT_EQ(vertices.GetChannelView<Vector3f>(kVertexChannelPosition, kChannelFormatFloat, 3)[1], Vector3f());
}

TEST(VertexData, ChannelConversions)
{
    const float color[3] = {0.5f, 1.2f, -0.1f};
    uint8_t bytes[3] = {};
    ConvertOne(kVertexChannelColor, {kChannelFormatFloat, 3}, color, {kChannelFormatUNorm8, 3}, bytes, 1);
    // 0.5 * 255 is 127.5 and rounds up to 128; 1.2 and -0.1 lie outside 0 to 1 and are clamped to
    // 255 and 0.
    EXPECT_EQ(bytes[0], 128);
    EXPECT_EQ(bytes[1], 255);
    EXPECT_EQ(bytes[2], 0);

    const float normal[4] = {0.5f, -0.3f, -0.5f, -1.0f};
    int8_t snorm[4] = {};
    ConvertOne(kVertexChannelNormal, {kChannelFormatFloat, 4}, normal, {kChannelFormatSNorm8, 4}, snorm, 1);
    // Signed values scale by 127, and halves round away from zero: 63.5 gives 64 and -63.5 gives
    // -64, while -0.3 * 127 = -38.1 gives -38.
    EXPECT_EQ(snorm[0], 64);
    EXPECT_EQ(snorm[1], -38);
    EXPECT_EQ(snorm[2], -64);
    EXPECT_EQ(snorm[3], -127);
    const int8_t extremes[2] = {127, -127};
    float back[2];
    ConvertOne(kVertexChannelNormal, {kChannelFormatSNorm8, 2}, extremes, {kChannelFormatFloat, 2}, back, 1);
    EXPECT_EQ(back[0], 1.0f);
    EXPECT_EQ(back[1], -1.0f);

    // A half position into four floats gets w = 1; a float position copied into four floats, 0.
    const uint16_t halves[3] = {0x3C00, 0xC000, 0x0001};
    float widened[4] = {9, 9, 9, 9};
    ConvertOne(kVertexChannelPosition, {kChannelFormatFloat16, 3}, halves, {kChannelFormatFloat, 4}, widened, 1);
    EXPECT_EQ(widened[0], 1.0f);
    EXPECT_EQ(widened[1], -2.0f);
    // 0x0001 is the smallest subnormal half, 2 to the power of -24. A conversion that flushed
    // subnormals would give 0 here.
    EXPECT_EQ(widened[2], 0x1p-24f);
    EXPECT_EQ(widened[3], 1.0f);
    const float position[3] = {1, 2, 3};
    float copied[4] = {9, 9, 9, 9};
    ConvertOne(kVertexChannelPosition, {kChannelFormatFloat, 3}, position, {kChannelFormatFloat, 4}, copied, 1);
    EXPECT_EQ(copied[3], 0.0f);

    meshtest::ClearLog();
    const uint32_t words[2] = {7, 8};
    float untouched[2] = {5, 5};
    // No conversion leads from UInt32 to float, so the copy logs one message and the destination
    // keeps its 5s.
    ConvertOne(kVertexChannelTexCoord0, {kChannelFormatUInt32, 2}, words, {kChannelFormatFloat, 2}, untouched, 1);
    EXPECT_EQ(untouched[0], 5.0f);
    EXPECT_EQ(meshtest::CountLogged("Unsupported conversion of vertex formats"), 1);
}

// The exact half routine of the channel copies: every half as the compiler converts it.
TEST(VertexData, EveryHalfConvertsAsTheCompilerDoes)
{
    // The counter is 32 bits wide because a uint16_t would wrap from 65535 to 0 and the loop would
    // not end.
    for (uint32_t half = 0; half < 65536; ++half)
    {
        const float expected = float(std::bit_cast<_Float16>(uint16_t(half)));
        const float converted = HalfToFloatExact(uint16_t(half));
        // Only a NaN differs from itself. NaNs are checked just for being NaN, whatever their
        // payload; other values are compared by their bits, which also tells -0 (half 0x8000) from
        // +0.
        if (expected != expected)
            ASSERT_NE(converted, converted) << std::hex << half;
        else
            ASSERT_EQ(std::bit_cast<uint32_t>(converted), std::bit_cast<uint32_t>(expected)) << std::hex << half;
    }
}

TEST(VertexData, UnsupportedConversionLeavesThatChannelAndCopiesTheRest)
{
    VertexData source;
    source.Resize(2, ChannelBit(kVertexChannelPosition) | ChannelBit(kVertexChannelTexCoord0), 0, kDefaultStreamLayout,
                  FormatsWith(kVertexChannelTexCoord0, {kChannelFormatUInt32, 1}));
    source.GetChannelView<Vector3f>(kVertexChannelPosition, kChannelFormatFloat, 3)[1] = Vector3f(4, 5, 6);
    VertexData destination;
    destination.Resize(2, ChannelBit(kVertexChannelPosition) | ChannelBit(kVertexChannelTexCoord0), 0, kDefaultStreamLayout, kDefaultChannelFormats);
    meshtest::ClearLog();
    // The texture coordinates go from UInt32 to the default format, a pair the copy rejects. The
    // position in the same mask must still arrive.
    CopyChannels(2, source.GetChannelMask(), source, destination);
    EXPECT_EQ(meshtest::CountLogged("Unsupported conversion of vertex formats"), 1);
    EXPECT_EQ(destination.GetChannelView<Vector3f>(kVertexChannelPosition, kChannelFormatFloat, 3)[1], Vector3f(4, 5, 6));
}

TEST(VertexData, FillDefaultsAndSwapByteOrder)
{
    VertexData vertices;
    vertices.Resize(2, kPositionAndColor | ChannelBit(kVertexChannelTexCoord0), 0, kDefaultStreamLayout,
                    FormatsWith(kVertexChannelTexCoord0, {kChannelFormatFloat16, 2}));
    vertices.FillChannelDefaults(0, 2, kPositionAndColor);
    const auto colors = vertices.GetChannelView<ColorRGBA32>(kVertexChannelColor, kChannelFormatUNorm8, 4);
    EXPECT_EQ(colors[1], ColorRGBA32(255, 255, 255, 255));
    vertices.GetChannelView<Vector3f>(kVertexChannelPosition, kChannelFormatFloat, 3)[0] = Vector3f(1, 0, 0);
    vertices.GetChannelView<uint16_t>(kVertexChannelTexCoord0, kChannelFormatFloat16, 2)[0] = 0x1234;
    vertices.SwapByteOrder();
    // Each component is swapped by its own size: 1.0f is 0x3F800000 and becomes 0x0000803F, the
    // half 0x1234 becomes 0x3412, and the one-byte colour components have nothing to swap.
    EXPECT_EQ(std::bit_cast<uint32_t>(vertices.GetChannelView<Vector3f>(kVertexChannelPosition, kChannelFormatFloat, 3)[0].x), 0x803Fu);
    EXPECT_EQ(vertices.GetChannelView<uint16_t>(kVertexChannelTexCoord0, kChannelFormatFloat16, 2)[0], 0x3412);
    EXPECT_EQ(colors[0], ColorRGBA32(255, 255, 255, 255));
}

TEST(VertexData, StoredChannelTablesOfEveryAge)
{
    struct Case
    {
        const char* what;
        uint32_t storedChannels;
        std::vector<ChannelInfo> table;
        uint32_t channels;
        uint8_t colorDimension;
        const char* error;
    };
    // Bit n of a mask belongs to table entry n. Old data has the tangent at bit 5 instead of 7, so
    // 0x25 (bits 0, 2, 5) turns into 0x85 (bits 0, 2, 7), and 0x23 into 0x83. With six entries a
    // colour of dimension 1 becomes 4. A table of three entries matches no known layout, so no
    // channel is kept and one error is logged.
    const Case cases[] = {
        {"eight entries", 0x05, {{0, 0, 0, 3}, {}, {0, 12, 2, 4}, {}, {}, {}, {}, {}}, 0x05, 4, nullptr},
        {"six entries: old tangent moves to 7, byte colour widens", 0x25,
         {{0, 0, 0, 3}, {}, {0, 12, 2, 1}, {}, {}, {0, 16, 0, 4}}, 0x85, 4, nullptr},
        {"no table: the old numbering", 0x23, {}, 0x83, 0, nullptr},
        {"a count no reader knows", 0x05, {{0, 0, 0, 3}, {0, 12, 2, 4}, {}}, 0, 0, "Unknown shader channel count"},
    };
    for (const Case& c : cases)
    {
        meshtest::ClearLog();
        VertexData vertices;
        ReadVertexData(vertices, StoredVertexData(c.storedChannels, 0, c.table, {}));
        EXPECT_EQ(vertices.GetChannelMask(), c.channels) << c.what;
        EXPECT_EQ(vertices.GetChannel(kVertexChannelColor).dimension, c.colorDimension) << c.what;
        EXPECT_EQ(meshtest::CountLogged(c.error ? c.error : ""), c.error ? 1 : 0) << c.what;
    }
}

TEST(VertexData, StoredDataShortOfItsLayoutKeepsNoVertices)
{
    const std::vector<ChannelInfo> table = {{0, 0, 0, 3}, {}, {}, {}, {}, {}, {}, {}};
    meshtest::ClearLog();
    VertexData shortBlock;
    // Four positions need 4 * 12 = 48 bytes and the stream has 47. One missing byte discards all
    // the vertices, not just the last.
    ReadVertexData(shortBlock, StoredVertexData(1, 4, table, std::vector<uint8_t>(47)));
    EXPECT_EQ(shortBlock.GetVertexCount(), 0u);
    EXPECT_EQ(shortBlock.GetData(), nullptr);
    EXPECT_EQ(meshtest::CountLoggedContaining("shorter than its layout"), 1);

    meshtest::ClearLog();
    // Entries 1 to 3 have one bad value each: stream 9, format 7 and dimension 5. They are dropped
    // with a single message for all three, and the position's 48 bytes then match the data, so the
    // vertices stay.
    const std::vector<ChannelInfo> badChannel = {{0, 0, 0, 3}, {9, 0, 0, 3}, {0, 0, 7, 4}, {0, 0, 0, 5}, {}, {}, {}, {}};
    VertexData dropped;
    ReadVertexData(dropped, StoredVertexData(0x0F, 4, badChannel, std::vector<uint8_t>(48)));
    EXPECT_EQ(dropped.GetChannelMask(), ChannelBit(kVertexChannelPosition));
    EXPECT_EQ(dropped.GetVertexCount(), 4u);
    EXPECT_EQ(meshtest::Logged().size(), 1u);
}
