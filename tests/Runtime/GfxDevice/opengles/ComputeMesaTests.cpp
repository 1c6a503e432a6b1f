/*
 * Runs small compute kernels through the OpenGL ES device on Mesa and checks what they leave in
 * buffers, the console and the device's resource lists. The fixture makes a device for each test,
 * puts a recorder in place of glMemoryBarrier and destroys the test's buffers and programs before
 * the device goes. A typical test compiles a kernel, binds the buffer it writes, dispatches it and
 * reads the buffer back. Each test runs once for each context level listed at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MesaGfxDevice.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GpuTextureId.h"
#include "Runtime/GfxDevice/ComputeKernelResources.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "TestSupport/ConsoleCapture.h"

namespace computemesa
{
// The GL entry is a plain function pointer and cannot carry state, so the record and the real
// function are kept at namespace scope.
std::vector<uint32_t> s_IssuedBarriers;
decltype(GlApi::glMemoryBarrier) s_RealMemoryBarrier = nullptr;
void RecordingMemoryBarrier(GLbitfield bits)
{
    // The call is recorded and then passed on: the kernels really run, and their results depend on
    // the barrier taking effect.
    s_IssuedBarriers.push_back(bits);
    s_RealMemoryBarrier(bits);
}

// Kernels run on Mesa at ES 3.1 and at desktop 4.5, with the barriers the device issues recorded.
class ComputeMesa : public ::testing::TestWithParam<GlContextLevel>
{
protected:
    // A failed ASSERT here skips the test's body, but TearDown still runs and must cope with a
    // device that is not ready.
    void SetUp() override
    {
        device.emplace(GetParam());
        ASSERT_TRUE(device->ready);
        ASSERT_TRUE(GetDeviceCapabilities().hasCompute);
        GlApi& api = (*device)->GetGlApi();
        // The real pointer has to be saved before it is replaced; otherwise the recorder would
        // call itself without end.
        s_RealMemoryBarrier = api.glMemoryBarrier;
        api.glMemoryBarrier = &RecordingMemoryBarrier;
        // The record outlives the fixture, so barriers left by the test before are dropped here.
        s_IssuedBarriers.clear();
    }
    void TearDown() override
    {
        if (device && device->ready)
        {
            // Buffers and programs belong to the device's context, so they go while the device
            // still exists; the capabilities are reset after it.
            for (ComputeBufferId id : m_Buffers)
                Device().DestroyComputeBuffer(id);
            for (ComputeProgram*& program : m_Programs)
                Device().DestroyComputeProgram(program);
        }
        device.reset();
        GetDeviceCapabilities().Reset();
    }
    GfxDeviceGLES& Device() { return **device; }
    std::string Header() const
    {
        // Kernel bodies carry no version line, because it differs by level and must come first in
        // the source. Compute shaders need at least these versions, 3.10 on ES and 4.30 on
        // desktop.
        return IsEsLevel(GetParam()) ? "#version 310 es\nprecision highp float;\n" : "#version 430\n";
    }
    ComputeProgram* Kernel(const std::string& body)
    {
        const std::string source = Header() + body;
        ComputeProgram* program = Device().CreateComputeProgram(reinterpret_cast<const uint8_t*>(source.data()), source.size());
        // Only programs that compiled are kept for TearDown; a failed one is passed to the caller
        // as null.
        if (program != nullptr)
            m_Programs.push_back(program);
        return program;
    }
    // Makes a buffer of `count` elements of 4 bytes, the stride of a uint array in std430:
    // Buffer(32) holds 128 bytes. TearDown destroys it.
    ComputeBufferId Buffer(size_t count, uint32_t flags = 0)
    {
        const ComputeBufferId id = NextComputeBufferId();
        Device().CreateComputeBuffer(id, count, 4, flags);
        m_Buffers.push_back(id);
        return id;
    }
    // Binds one buffer as the only resource the next kernel writes; `binding` must equal the
    // number in the kernel's layout.
    void BindWritten(ComputeBufferId buffer, uint32_t binding)
    {
        ComputeResourceBindings bindings;
        bindings.written.push_back(ComputeBufferBinding { buffer, binding });
        Device().SetComputeTextures(bindings);
    }
    // Reads through the device and not through GL directly, so a pending kernel write gets its
    // barrier first. `count` is in uints, the device's size in bytes.
    std::vector<uint32_t> Read(ComputeBufferId buffer, size_t count)
    {
        std::vector<uint32_t> values(count);
        Device().GetComputeBufferData(buffer, values.data(), uint32_t(count * 4));
        return values;
    }

    // Optional, because the device is built in SetUp from the test's level and has to be destroyed
    // in TearDown before the capabilities are reset.
    std::optional<MesaGfxDevice> device;

private:
    std::vector<ComputeBufferId> m_Buffers;
    std::vector<ComputeProgram*> m_Programs;
};

// Each group covers 8 elements, so n groups fill 8 * n values. The factor comes from the uniform:
// with a scale of 2, element 5 becomes 10.
const char* const kDoublingKernel = R"(layout(local_size_x = 8) in;
layout(std430, binding = 0) buffer Output { uint values[]; };
uniform uint scale;
void main() { uint i = gl_GlobalInvocationID.x; values[i] = i * scale; }
)";

// Joins the captured pieces, so that a message is found even if it was printed in more than one
// part.
std::string JoinedConsoleText(const ConsoleCapture& console)
{
    std::string joined;
    for (const std::string& text : console.Texts())
        joined += text;
    return joined;
}

// The values the scaling kernel should leave: Multiples(5, 4) is 0, 5, 10, 15.
std::vector<uint32_t> Multiples(uint32_t factor, size_t count)
{
    std::vector<uint32_t> values(count);
    for (size_t i = 0; i < count; ++i)
        values[i] = uint32_t(i) * factor;
    return values;
}

// Sets the kernel's uint uniform "scale" from `count` words of `value`.
void SetScale(GfxDeviceGLES& device, ComputeProgram* kernel, uint32_t value, uint32_t count)
{
    ComputeUniformDesc uniform;
    uniform.type = 2;
    uniform.location = device.GetGlApi().glGetUniformLocation(static_cast<GlComputeProgram*>(kernel)->name, "scale");
    // At least one word is allocated, so that the pointer is valid even when `count` is 0 and the
    // size passed is 0 bytes.
    const std::vector<uint32_t> words(std::max(count, 1u), value);
    device.UpdateComputeConstantBuffers(kernel, uniform, count * 4, words.data());
}
}

using namespace computemesa;

TEST_P(ComputeMesa, AKernelsWritesAreReadBackAfterTheBufferUpdateBarrier)
{
    ComputeProgram* kernel = Kernel(kDoublingKernel);
    ASSERT_NE(kernel, nullptr);
    const ComputeBufferId output = Buffer(32);
    SetScale(Device(), kernel, 2, 1);
    BindWritten(output, 0);
    // Four groups of 8 invocations write the 32 elements once each.
    Device().DispatchCompute(kernel, 4, 1, 1);
    EXPECT_TRUE(s_IssuedBarriers.empty()) << "nothing was pending before the dispatch";
    EXPECT_EQ(Read(output, 32), Multiples(2, 32));
    // The barrier is issued by the read and not by the dispatch, and it names just the kind of
    // access that follows.
    EXPECT_EQ(s_IssuedBarriers, (std::vector<uint32_t> { GL_BUFFER_UPDATE_BARRIER_BIT }));
}

TEST_P(ComputeMesa, UniformsAreSetOnlyWithAtLeastTheExpectedElements)
{
    ComputeProgram* kernel = Kernel(kDoublingKernel);
    ASSERT_NE(kernel, nullptr);
    const ComputeBufferId output = Buffer(8);
    ConsoleCapture console;
    SetScale(Device(), kernel, 3, 1);
    SetScale(Device(), kernel, 5, 2);  // one more: warned, the first element set
    SetScale(Device(), kernel, 7, 0);  // one fewer: refused
    BindWritten(output, 0);
    Device().DispatchCompute(kernel, 1, 1, 1);
    // A factor of 5 tells the three calls apart: the second replaced the 3, and the refused third
    // left the value alone instead of setting 7 or 0.
    EXPECT_EQ(Read(output, 8), Multiples(5, 8));
    const std::string printed = JoinedConsoleText(console);
    EXPECT_NE(printed.find("ComputeShader: Trying to set uniform with 2 elements whereas only 1 were expected. The excess "
                           "data is being discarded."),
              std::string::npos);
    EXPECT_NE(printed.find("ComputeShader: Trying to set uniform with 0 elements whereas 1 were expected. Could not set "
                           "uniform."),
              std::string::npos);
}

TEST_P(ComputeMesa, IndirectArgumentsWrittenByAKernelGetTheCommandBarrierBeforeTheDraw)
{
    // The four words are the arguments of a non-indexed indirect draw: 3 vertices, 1 instance,
    // first vertex 0 and a last word of 0.
    ComputeProgram* kernel = Kernel(R"(layout(local_size_x = 1) in;
layout(std430, binding = 1) buffer Arguments { uint arguments[]; };
void main() { arguments[0] = 3u; arguments[1] = 1u; arguments[2] = 0u; arguments[3] = 0u; }
)");
    ASSERT_NE(kernel, nullptr);
    const ComputeBufferId arguments = Buffer(4, kComputeBufferIndirectArguments);
    BindWritten(arguments, 1);
    Device().DispatchCompute(kernel, 1, 1, 1);
    // Emptied after the dispatch, so that the first entry below comes from the draw.
    s_IssuedBarriers.clear();
    Device().DrawNullGeometryIndirect(kPrimitiveTriangles, arguments, 0);
    ASSERT_FALSE(s_IssuedBarriers.empty());
    // Tested as a bit, since one barrier call may cover other pending kinds as well. Nothing may
    // stay pending afterwards.
    EXPECT_NE(s_IssuedBarriers[0] & GL_COMMAND_BARRIER_BIT, 0u);
    EXPECT_EQ(Device().GetBarrierTracker().GetPendingBits(), 0u);
}

TEST_P(ComputeMesa, AUniformShapeWithoutSetterAndAnImageWithoutTextureAreRefusedWithAnError)
{
    ComputeProgram* kernel = Kernel(kDoublingKernel);
    ASSERT_NE(kernel, nullptr);
    ConsoleCapture console;
    ComputeUniformDesc twoColumns;
    // One row of two columns is a shape the device has no setter for; the type keeps its default,
    // which the message prints as 0.
    twoColumns.rows = 1;
    twoColumns.columns = 2;
    const float values[2] = { 1.0f, 2.0f };
    Device().UpdateComputeConstantBuffers(kernel, twoColumns, sizeof(values), values);
    ComputeResourceBindings bindings;
    // No texture was made under this id. The image bit marks the binding as an image, here of unit
    // 0, and not as a buffer.
    bindings.written.push_back(ComputeBufferBinding { 987654, kComputeBindingImageBit | 0 });
    Device().SetComputeTextures(bindings);
    Device().SetRandomWriteTargetTexture(0, 987654);
    Device().DispatchCompute(kernel, 1, 1, 1);
    // The console is read only after the dispatch, so it does not matter which of the calls
    // reports the missing texture.
    const std::string printed = JoinedConsoleText(console);
    EXPECT_NE(printed.find("ComputeShader: no uniform setter for type 0 with 1 rows and 2 columns"), std::string::npos);
    EXPECT_NE(printed.find("Compute image binding: texture 987654 does not exist"), std::string::npos);
    // Takes the missing texture off the device again, so that no later work tries to bind it.
    Device().ClearRandomWriteTargets();
}

// Both buffers use the kernel's single counter slot in turn, so a count must be kept when another
// buffer takes the slot and put back when its own buffer returns.
TEST_P(ComputeMesa, TwoCountersSharingAnOffsetKeepBothCounts)
{
    ComputeProgram* kernel = Kernel(R"(layout(local_size_x = 1) in;
layout(binding = 0, offset = 0) uniform atomic_uint count;
void main() { atomicCounterIncrement(count); }
)");
    ASSERT_NE(kernel, nullptr);
    const ComputeBufferId first = Buffer(1, kComputeBufferAppend);
    const ComputeBufferId second = Buffer(1, kComputeBufferCounter);
    const ComputeBufferId counts = Buffer(2);
    Device().SetComputeBufferData(first, 10);
    Device().SetComputeBufferData(second, 100);
    auto countWith = [&](ComputeBufferId buffer, int32_t invocations) {
        ComputeResourceBindings bindings;
        // The buffer gets no storage binding; only its counter takes part, at the binding 0 and
        // offset 0 that the kernel declares.
        bindings.written.push_back(ComputeBufferBinding { buffer, kComputeNoBindingPoint, 0, 0 });
        Device().SetComputeTextures(bindings);
        Device().DispatchCompute(kernel, invocations, 1, 1);
    };
    countWith(first, 5);
    countWith(second, 3);
    // Going back to the first buffer is the real check: its count must go on from 15, not from 10
    // or from the other buffer's 103.
    countWith(first, 1);
    Device().CopyComputeBufferCount(first, counts, 0);
    // The last argument is an offset in bytes, so this count lands in element 1. The results are
    // 10 + 5 + 1 = 16 and 100 + 3 = 103.
    Device().CopyComputeBufferCount(second, counts, 4);
    EXPECT_EQ(Read(counts, 2), (std::vector<uint32_t> { 16, 103 }));
}

TEST_P(ComputeMesa, ABrokenKernelLogsItsCompileFailureAndGivesNoProgram)
{
    ConsoleCapture console;
    EXPECT_EQ(Kernel("layout(local_size_x = 1) in;\nvoid main() { undefined_call(); }\n"), nullptr);
    EXPECT_FALSE(JoinedConsoleText(console).empty());
}

TEST_P(ComputeMesa, AKernelsResourcesAreReflectedAndUpdatedWhenItsProgramIsReadAgain)
{
    // The kernel declares one resource of each kind and uses them all, since a GLSL compiler may
    // drop unused ones from the reflection.
    ComputeProgram* kernel = Kernel(R"(layout(local_size_x = 4, local_size_y = 2) in;
layout(std140, binding = 3) uniform Params { vec4 tint; float weight; };
layout(std430, binding = 1) buffer Output { vec4 results[]; };
layout(rgba8, binding = 2) writeonly uniform highp image2D target;
uniform highp sampler2D source;
uniform float gain;
void main()
{
    vec4 value = texture(source, vec2(0.5)) * tint * weight * gain;
    results[gl_LocalInvocationIndex] = value;
    imageStore(target, ivec2(gl_LocalInvocationID.xy), value);
}
)");
    ASSERT_NE(kernel, nullptr);
    // The name table is shared by the whole process, so it is created only if absent, and then
    // only its creator destroys it.
    const bool ownsNameTable = !FastPropertyNameTable::Exists();
    if (ownsNameTable)
        FastPropertyNameTable::Create();
    struct NameTableRelease
    {
        bool owns;
        // A destructor does this because a failed ASSERT returns from the middle of the test.
        ~NameTableRelease()
        {
            if (owns)
                FastPropertyNameTable::Destroy();
        }
    } releaseNames { ownsNameTable };
    const int32_t sourceId = FastPropertyName::GetOrCreateID("source");
    const int32_t goneId = FastPropertyName::GetOrCreateID("_RemovedTexture");
    ASSERT_NE(sourceId, goneId);
    ComputeKernelResources resources;
    resources.buffers.push_back(ComputeKernelBuffer { goneId, 9, -1, -1 });  // emptied in fill mode
    ComputeKernelConstantBuffers constantBuffers;
    ComputeKernelUniforms uniforms;
    Device().ResolveComputeProgramResources(kernel, resources, constantBuffers, uniforms, false);

    // The kernel leaves out local_size_z, which then defaults to 1.
    EXPECT_EQ(std::vector<int32_t>(resources.threadGroupSize, resources.threadGroupSize + 3), (std::vector<int32_t> { 4, 2, 1 }));
    // Only `gain` counts as a loose uniform: tint and weight belong to the Params block, and the
    // sampler and the image have lists of their own.
    ASSERT_EQ(uniforms.values.size(), 1u);
    EXPECT_EQ(uniforms.values[0].nameId, FastPropertyName::GetOrCreateID("gain"));
    EXPECT_EQ(uniforms.values[0].desc.type, 0);
    ASSERT_EQ(constantBuffers.buffers.size(), 1u);
    EXPECT_EQ(constantBuffers.buffers[0].nameId, FastPropertyName::GetOrCreateID("Params"));
    EXPECT_EQ(constantBuffers.buffers[0].members.size(), 2u);
    ASSERT_EQ(resources.constantBuffers.size(), 1u);
    ASSERT_EQ(resources.buffers.size(), 1u);
    EXPECT_EQ(resources.buffers[0].nameId, FastPropertyName::GetOrCreateID("Output"));
    EXPECT_EQ(resources.buffers[0].binding, 1);
    ASSERT_EQ(resources.images.size(), 1u);
    EXPECT_EQ(resources.images[0].unit, 2);
    ASSERT_EQ(resources.textures.size(), 1u);
    EXPECT_EQ(resources.textures[0].nameId, sourceId);
    ASSERT_EQ(resources.samplers.size(), 1u);
    EXPECT_EQ(resources.samplers[0].builtinSampler, ComputeKernelSampler::kNoBuiltinSampler);

    // Update mode: entries keep their place and get the program's bindings; a texture the program
    // no longer has goes with its sampler; constant-buffer descriptions are shared, not repeated.
    resources.textures.insert(resources.textures.begin(), ComputeKernelTexture { goneId, 5 });
    // The stale sampler carries the same 5 as the stale texture. Both stand in front, so removing
    // them must not disturb the valid entries behind.
    resources.samplers.insert(resources.samplers.begin(), ComputeKernelSampler { 0, 5 });
    // Wrong numbers are planted here; the update must bring back the kernel's own binding 1 and
    // unit 2.
    resources.buffers[0].binding = 7;
    resources.images[0].unit = 6;
    Device().ResolveComputeProgramResources(kernel, resources, constantBuffers, uniforms, true);
    ASSERT_EQ(resources.textures.size(), 1u);
    EXPECT_EQ(resources.textures[0].nameId, sourceId);
    EXPECT_EQ(resources.samplers.size(), 1u);
    EXPECT_EQ(resources.samplers[0].builtinSampler, ComputeKernelSampler::kNoBuiltinSampler);
    EXPECT_EQ(resources.buffers[0].binding, 1);
    EXPECT_EQ(resources.images[0].unit, 2);
    EXPECT_EQ(resources.constantBuffers.size(), 1u);
    EXPECT_EQ(constantBuffers.buffers.size(), 1u);

    ComputeProgram* none = nullptr;
    Device().ResolveComputeProgramResources(none, resources, constantBuffers, uniforms, false);
    // Fill mode empties the lists first, so a texture still present shows that the call returned
    // before touching them.
    EXPECT_EQ(resources.textures.size(), 1u) << "nothing happens without a program";
}

INSTANTIATE_TEST_SUITE_P(ComputeLevels, ComputeMesa, ::testing::Values(kGlContextLevelES31, kGlContextLevelGL45),
                         [](const ::testing::TestParamInfo<GlContextLevel>& info) {
                             // Test names must be unique and may hold only letters, digits and
                             // underscores. Every level but ES 3.1 is named GL45 here, so a third
                             // level needs a name of its own.
                             return info.param == kGlContextLevelES31 ? std::string("ES31") : std::string("GL45");
                         });
