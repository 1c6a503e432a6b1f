/*
 * Runs vertex attribute setup and buffer writes against a fake GL that records calls, then checks
 * the recorded arguments. A test of VertexInputFakeGl fills the binding (channel to slot) and the
 * layout (channel to stream, offset and format) before Setup, which clears the record and makes
 * the calls. DrawBufferFakeGl adds buffers of a chosen mode for tests of mapped, unmapped and
 * replaced storage. The fixture lists the buffers and frees them in its destructor, before the
 * pool they draw on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FakeGlContext.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/opengles/DataBufferGLES.h"
#include "Runtime/GfxDevice/opengles/DrawBufferGLES.h"
#include "Runtime/GfxDevice/opengles/VertexDeclarationGLES.h"
#include "Runtime/GfxDevice/null/GfxDeviceNull.h"

namespace vertexinput
{
// A device whose vertex buffers are the OpenGL ES ones, for the constant streams.
class DrawBufferDevice : public GfxDeviceNull
{
public:
    GfxBuffer* CreateVertexBuffer() override { return QUORL_NEW(DrawBufferGLES, kMemGfxDevice, kGfxBufferKindVertex); }
    void UpdateBuffer(GfxBuffer* buffer, int32_t usage, int32_t, uint32_t size, const void* data, uint32_t flags) override
    {
        static_cast<DrawBufferGLES*>(buffer)->Update(usage, flags, size, data);
    }
    void DeleteBuffer(GfxBuffer* buffer) override { QUORL_DELETE(static_cast<DrawBufferGLES*>(buffer), kMemGfxDevice); }
    // Done here while virtual calls still reach the overrides above; in the base destructor
    // DeleteBuffer would be GfxDeviceNull's.
    ~DrawBufferDevice() override { ReleaseDeviceResources(); }
};

class VertexInputFakeGl : public ::testing::Test
{
protected:
    VertexInputFakeGl()
    {
        gl.Reset();
        // Leaves locations 0 to 10, which the test of the attribute limit counts on.
        gl.Gles().maxVertexAttribs = 11;
        binding.Clear();
    }
    ~VertexInputFakeGl() override
    {
        // The buffers and then the device give their data buffers back to the pool, so the pool is
        // destroyed last. gl is a member and outlives this body, so calls made here still reach
        // the fake.
        for (DrawBufferGLES* buffer : buffers)
            QUORL_DELETE(buffer, kMemGfxDevice);
        device.reset();
        DestroyBufferPool();
    }
    VertexStreamSource Stream(uint32_t stride)
    {
        DrawBufferGLES* buffer = QUORL_NEW(DrawBufferGLES, kMemGfxDevice, kGfxBufferKindVertex);
        buffer->Update(kGfxBufferModeStatic, 0, 1024, nullptr);
        buffers.push_back(buffer);
        return { buffer, stride };
    }
    std::vector<FakeGl::Call> Pointers() const { return gl.fake.CallsNamed("glVertexAttribPointer"); }
    void Setup(const VertexStreamSource* streams, uint32_t firstVertex, uint32_t streamCount, uint32_t defaultCount)
    {
        // Pointers() then sees the calls of this setup alone, even when a test sets up twice.
        gl.fake.calls.clear();
        SetupVertexAttributes(*device, binding, layout, streams, firstVertex, streamCount, defaultCount);
    }

    FakeGlContext gl { kGlContextLevelES30 };
    std::unique_ptr<DrawBufferDevice> device = std::make_unique<DrawBufferDevice>();
    std::vector<DrawBufferGLES*> buffers;
    VertexChannelBinding binding;
    VertexChannelLayout layout {};
};

TEST_F(VertexInputFakeGl, ColourBytesTakeFourNormalisedComponentsAtTheFirstVertexOffset)
{
    binding.Bind(kVertexChannelColor, 1);
    layout.channels[kVertexChannelColor] = { 0, 12, 2, 3 };
    const VertexStreamSource stream = Stream(32);
    Setup(&stream, 10, 1, 0);
    const std::vector<FakeGl::Call> pointers = Pointers();
    ASSERT_EQ(pointers.size(), 1u);
    // The offset is 10 * 32 + 12 = 332: first vertex times stride, plus the channel's offset. The
    // layout's 3 components become 4 for the byte colour, and the 1 after the type turns on
    // normalising.
    EXPECT_EQ(pointers[0].args, (std::vector<int64_t> { 1, 4, GL_UNSIGNED_BYTE, 1, 32, 332 }));
}

TEST_F(VertexInputFakeGl, IntegerChannelsUseTheIntegerPointer)
{
    binding.Bind(kVertexChannelTexCoord1, 5);
    layout.channels[kVertexChannelTexCoord1] = { 0, 0, 4, 2 };
    const VertexStreamSource stream = Stream(8);
    Setup(&stream, 0, 1, 0);
    // The integer pointer hands the shader whole numbers, where glVertexAttribPointer would
    // convert them to floats.
    EXPECT_EQ(gl.fake.CountOf("glVertexAttribIPointer"), 1u);
    EXPECT_EQ(Pointers().size(), 0u);
}

TEST_F(VertexInputFakeGl, AStreamPastTheCallersReadsTheConstantStreamOnlyWithAVertexCount)
{
    binding.Bind(kVertexChannelNormal, 2);
    // The channel names stream 1, but Setup is given one stream, number 0.
    layout.channels[kVertexChannelNormal] = { 1, 0, 0, 3 };
    const VertexStreamSource stream = Stream(12);
    Setup(&stream, 0, 1, 0);
    EXPECT_TRUE(Pointers().empty());
    Setup(&stream, 0, 1, 5);
    const std::vector<FakeGl::Call> pointers = Pointers();
    ASSERT_EQ(pointers.size(), 1u);
    EXPECT_EQ(pointers[0].args[0], 2);
    EXPECT_EQ(pointers[0].args[4], 8) << "the constant stream's stride";
}

TEST_F(VertexInputFakeGl, GenericSlotsPastTheAttributeLimitWarn)
{
    layout.channels[kVertexChannelPosition] = { 0, 0, 0, 4 };
    // Slots 12 to 23 stand for locations 0 to 11. With the limit of 11, slot 23 is the one that
    // gets the warning and no pointer.
    for (int slot = 12; slot <= 23; ++slot)
        binding.Bind(kVertexChannelPosition, slot);
    const VertexStreamSource stream = Stream(16);
    ConsoleCapture console;
    Setup(&stream, 0, 1, 0);
    std::vector<int64_t> locations;
    for (const FakeGl::Call& call : Pointers())
        locations.push_back(call.args[0]);
    EXPECT_EQ(locations, (std::vector<int64_t> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }));
    EXPECT_EQ(console.Texts(), (std::vector<std::string> { "Warning: Exceeds maximum vertex attributes.\n" }));
}

TEST_F(VertexInputFakeGl, UnusedLocationsAreDisabledExceptTheFirst)
{
    const VertexStreamSource stream = Stream(64);
    // These slots take locations 0 to 4, since slot 3 has no location of its own. The second setup
    // uses none of them and disables 1 to 4, leaving 0 enabled.
    for (int slot : { 0, 1, 2, 4, 5 })
        binding.Bind(kVertexChannelPosition, slot);
    layout.channels[kVertexChannelPosition] = { 0, 0, 0, 3 };
    Setup(&stream, 0, 1, 0);
    binding.Clear();
    binding.Bind(kVertexChannelTangent, 6);  // a channel the layout lacks: location 5 stays unused
    Setup(&stream, 0, 1, 0);
    std::vector<int64_t> disabled;
    for (const FakeGl::Call& call : gl.fake.CallsNamed("glDisableVertexAttribArray"))
        disabled.push_back(call.args[0]);
    EXPECT_EQ(disabled, (std::vector<int64_t> { 1, 2, 3, 4 }));
}

TEST_F(VertexInputFakeGl, UnspecifiedTexcoordSlotWarnsAndIsSkipped)
{
    binding.Bind(kVertexChannelTexCoord0, 3);
    layout.channels[kVertexChannelTexCoord0] = { 0, 0, 0, 2 };
    const VertexStreamSource stream = Stream(8);
    ConsoleCapture console;
    Setup(&stream, 0, 1, 0);
    EXPECT_TRUE(Pointers().empty());
    EXPECT_EQ(console.Texts(), (std::vector<std::string> { "Warning: unspecified texcoord bound\n" }));
}

class DrawBufferFakeGl : public VertexInputFakeGl
{
protected:
    DrawBufferGLES& Buffer(int32_t mode)
    {
        DrawBufferGLES* buffer = QUORL_NEW(DrawBufferGLES, kMemGfxDevice, kGfxBufferKindVertex);
        buffer->Update(mode, 0, 64, nullptr);
        buffers.push_back(buffer);
        return *buffer;
    }
};

TEST_F(DrawBufferFakeGl, UnmappedWritesKeepTheShadowOnlyForBuffersWrittenAgain)
{
    gl.Gles().hasMapBufferRange = false;
    for (int32_t mode : { kGfxBufferModeStatic, kGfxBufferModeDynamic })
    {
        DrawBufferGLES& buffer = Buffer(mode);
        // Without mapping, BeginWrite hands out the shadow copy and EndWrite uploads it with
        // glBufferSubData. The static buffer drops its shadow afterwards, while the dynamic one
        // keeps it for the next write.
        uint8_t* window = static_cast<uint8_t*>(buffer.BeginWrite(16, 8));
        ASSERT_NE(window, nullptr);
        std::fill(window, window + 8, uint8_t(7));
        gl.fake.calls.clear();
        buffer.EndWrite(8);
        const std::vector<FakeGl::Call> uploads = gl.fake.CallsNamed("glBufferSubData");
        ASSERT_EQ(uploads.size(), 1u);
        EXPECT_EQ(uploads[0].args[1], 16) << "uploaded at the write's offset";
        EXPECT_EQ(buffer.GetShadowCapacity() == 0, mode == kGfxBufferModeStatic) << mode;
    }
}

TEST_F(DrawBufferFakeGl, NewModeHandsTheOldDataBufferBackFirst)
{
    DrawBufferGLES& buffer = Buffer(kGfxBufferModeStatic);
    const DataBufferGLES* first = buffer.GetDataBuffer();
    // A returned data buffer may be free at once or still pending, so the test counts both
    // together.
    const size_t freeBefore = GetBufferPool().GetFreeCount() + GetBufferPool().GetPendingCount();
    buffer.Update(kGfxBufferModeDynamic, 0, 64, nullptr);
    EXPECT_EQ(GetBufferPool().GetFreeCount() + GetBufferPool().GetPendingCount(), freeBefore + 1);
    EXPECT_NE(buffer.GetDataBuffer(), first);
    EXPECT_EQ(buffer.GetDataUsage(), 1);
}

TEST_F(DrawBufferFakeGl, MappedWindowsNeedAModeAndStayInsideTheBuffer)
{
    gl.Gles().hasMapBufferRange = true;
    DrawBufferGLES& streamed = *QUORL_NEW(DrawBufferGLES, kMemGfxDevice, kGfxBufferKindVertex);
    buffers.push_back(&streamed);
    streamed.Update(kGfxBufferModeStreamed, 0, 64, nullptr);
    gl.fake.calls.clear();
    streamed.BeginWrite(32, 16);
    const std::vector<FakeGl::Call> maps = gl.fake.CallsNamed("glMapBufferRange");
    ASSERT_EQ(maps.size(), 1u) << "a streamed write at an offset maps the buffer it has";
    EXPECT_EQ(maps[0].args[1], 32);
    // 0x32 is GL_MAP_WRITE_BIT (0x02), GL_MAP_FLUSH_EXPLICIT_BIT (0x10) and
    // GL_MAP_UNSYNCHRONIZED_BIT (0x20). No invalidate bit is set, so what the buffer already holds
    // is kept.
    EXPECT_EQ(maps[0].args[3], 0x32);
    streamed.EndWrite(16);

    // 60 + 8 = 68 goes past the 64 bytes, so no window is given.
    EXPECT_EQ(streamed.BeginWrite(60, 8), nullptr) << "a window past the end";
    EXPECT_EQ(Buffer(kGfxBufferModeStatic).BeginWrite(0, 8), nullptr) << "static buffers are not mapped";
}
} // namespace vertexinput
