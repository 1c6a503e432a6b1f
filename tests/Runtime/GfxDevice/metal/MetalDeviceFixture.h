/*
 * Provides a small Metal device and the means to draw flat-coloured horizontal bands on it and
 * read them back. The shader source, parameter layout and packed values describe the same 80 bytes
 * of constants, so a change to one has to be made in the others. A test makes the program first,
 * then draws; each draw rewrites the quad's corners, sets the program with its packed colour and
 * issues two triangles. The drawing helpers take any GfxDevice, so other tests can share them.
 * Buffers and program belong to the device and must go before it.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/Image/PixelImageView.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"
#include "TestSupport/ConsoleCapture.h"

// A program drawing positions (slot 12) in the colour "_Color" under the MVP matrix; its
// fragment function comes in the same library.
inline const char* MetalColorProgramSource()
{
    return "#pragma function xlatMtlMain vertex\n"
           "#version 300 es\n"
           "layout(location = 0) in vec4 in_pos;\n"
           "layout(std140) uniform VertexBuffer0 { mat4 glstate_matrix_mvp; vec4 _Color; };\n"
           "void main() { gl_Position = glstate_matrix_mvp * in_pos; }\n"
           "#pragma function xlatMtlMainFragment fragment\n"
           "#version 300 es\n"
           "precision mediump float;\n"
           "layout(std140) uniform FragmentBuffer0 { mat4 f_mvp; vec4 f_color; };\n"
           "layout(location = 0) out vec4 out_color;\n"
           "void main() { out_color = f_color; }\n";
}

// The colour program's fragment function multiplying its colour by texture unit 0 at the middle.
inline const char* MetalTexturedProgramSource()
{
    // The constants match those of the plain colour program, so the same packed values serve both.
    // Sampling at a fixed point makes the result independent of the quad's corners.
    return "#pragma function xlatMtlMain vertex\n"
           "#version 300 es\n"
           "layout(location = 0) in vec4 in_pos;\n"
           "layout(std140) uniform VertexBuffer0 { mat4 glstate_matrix_mvp; vec4 _Color; };\n"
           "void main() { gl_Position = glstate_matrix_mvp * in_pos; }\n"
           "#pragma function xlatMtlMainFragment fragment\n"
           "#version 300 es\n"
           "precision mediump float;\n"
           "layout(std140) uniform FragmentBuffer0 { mat4 f_mvp; vec4 f_color; };\n"
           "uniform sampler2D texture0;\n"
           "layout(location = 0) out vec4 out_color;\n"
           "void main() { out_color = f_color * texture(texture0, vec2(0.5)); }\n";
}

// The colour program, or with a texture name the textured one reading that texture on unit 0.
inline GpuProgram* CreateMetalColorProgram(GfxDevice& device, GpuProgramParameters& parameters, const char* textureName = nullptr)
{
    // The MVP matrix is found among the built-in names.
    CreateBuiltinShaderParamNames();
    GpuProgramParameterLayout& layout = parameters.GetOrCreateLayout();
    // The size is 64 bytes of matrix plus 16 of colour, and the offsets below follow the std140
    // blocks in the shader source.
    layout.AddConstantBuffer("$Globals", 80, 0);
    layout.AddMatrixParam("glstate_matrix_mvp", 0, 0, kProgramValueFloat, 4, 4, 0, nullptr);
    layout.AddValueParam("_Color", 64, 0, kProgramValueFloat, 4, 0, nullptr);
    if (textureName != nullptr)
        layout.AddTextureParam(textureName, 0, 0, kTexDim2D, nullptr);
    // Comes after the last parameter has been added, the optional texture included.
    layout.Finalize();
    VertexChannelBinding& binding = parameters.GetOrCreateChannelBinding();
    binding.Clear();
    binding.Bind(kVertexChannelPosition, 12);
    const std::string source = textureName != nullptr ? MetalTexturedProgramSource() : MetalColorProgramSource();
    // The length leaves out the terminating zero. The result can be null or a program that has
    // failed, so callers check both.
    return device.CreateGpuProgram(kGpuProgramMetalVertex, reinterpret_cast<const uint8_t*>(source.data()), source.size(), parameters);
}

// With all three matrices identity, the positions given to a quad are already clip-space
// positions.
inline void SetMetalIdentityTransforms(GfxDevice& device)
{
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetWorldMatrix(identity);
    device.SetViewMatrix(identity);
    device.SetProjectionMatrix(identity);
}

// The packed values of the colour program: no globals, _Color in the constant buffer, no textures.
inline std::vector<uint8_t> PackedMetalColor(const ColorRGBAf& color)
{
    // The stream is nine 32-bit words, 36 bytes: an end mark for the empty globals, a header, four
    // colour floats, an end mark, a zero for the textures and the stream end. The matrix is not in
    // it, since the device supplies it as a built-in value.
    std::vector<uint8_t> stream;
    const auto word = [&](uint32_t value) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
        stream.insert(stream.end(), bytes, bytes + 4);
    };
    word(kPackedGroupEnd);
    word(PackedValueHeader(1, 0));
    for (float value : {color.r, color.g, color.b, color.a})
    {
        uint32_t bits;
        // Copies the float's bits unchanged, so 1.0 is written as 0x3F800000 and not as the
        // integer 1.
        std::memcpy(&bits, &value, 4);
        word(bits);
    }
    word(kPackedGroupEnd);
    word(0);
    word(kPackedStreamEnd);
    return stream;
}

// The vertex and index buffers of the quads drawn below.
struct MetalQuadGeometry
{
    // Null until the first draw; this pointer alone tells whether both buffers exist.
    GfxBuffer* vertices = nullptr;
    GfxBuffer* indices = nullptr;
    // Does nothing when no quad was drawn. Resetting the pointers makes a second call harmless and
    // lets a later draw create the buffers again.
    void Release(GfxDevice& device)
    {
        if (vertices == nullptr)
            return;
        device.DeleteBuffer(vertices);
        device.DeleteBuffer(indices);
        vertices = indices = nullptr;
    }
};

// A quad over clip space from y0 to y1 (x from -1 to 1), drawn with the program and its packed
// values on any device; the sheet's values, when given, are copied in after the program is set,
// as blits do.
inline void DrawClipSpaceBand(GfxDevice& device, MetalQuadGeometry& geometry, GpuProgram* program, const GpuProgramParameters& parameters,
                              const uint8_t* values, float y0, float y1, uint32_t baseVertex = 0,
                              const ShaderPropertySheet* copied = nullptr)
{
    if (geometry.vertices == nullptr)
    {
        geometry.vertices = device.CreateVertexBuffer();
        geometry.indices = device.CreateIndexBuffer();
        // Two triangles share the diagonal from corner 0 to corner 2. The indices never change, so
        // they are uploaded once, while the corners are written for every draw.
        const uint16_t triangles[] = {0, 1, 2, 2, 3, 0};
        device.UpdateBuffer(geometry.indices, 0, 0, sizeof(triangles), triangles, 0);
    }
    // Corners go round from the lower left, three floats each, which gives the 12-byte stride of
    // the stream below.
    const float corners[] = {-1, y0, 0, 1, y0, 0, 1, y1, 0, -1, y1, 0};
    device.UpdateBuffer(geometry.vertices, 0, 0, sizeof(corners), corners, 0);
    VertexChannelLayout layout {};
    layout.channels[kVertexChannelPosition] = {0, 0, 0, 3};
    VertexDeclaration* declaration = device.GetVertexDeclaration(layout);
    PackedPassPrograms programs;
    // Program, parameters and values share one index. The vertex program is enough, since its
    // library brings the fragment function along.
    programs.programs[1] = program;
    programs.parameters[1] = &parameters;
    programs.values[1] = values;
    device.SetShadersPacked(programs);
    if (copied != nullptr)
        device.SetShaderPropertiesCopied(*copied);
    const VertexStreamSource stream {geometry.vertices, 12};
    DrawBuffersRange range;
    range.indexCount = 6;
    range.vertexCount = 4;
    range.baseVertex = baseVertex;
    device.DrawBuffers(geometry.indices, &stream, 1, &range, 1, declaration, 1);
}

// The band drawn with the colour program.
inline void DrawMetalColorQuad(GfxDevice& device, MetalQuadGeometry& geometry, GpuProgram* program, const GpuProgramParameters& parameters,
                               float y0, float y1, const ColorRGBAf& color, uint32_t baseVertex = 0,
                               const ShaderPropertySheet* copied = nullptr)
{
    // Kept in a local because the draw gets a bare pointer into it, which must stay valid until
    // the call returns.
    const std::vector<uint8_t> values = PackedMetalColor(color);
    DrawClipSpaceBand(device, geometry, program, parameters, values.data(), y0, y1, baseVertex, copied);
}

// A Metal device with a 64 × 32 back buffer, and a program drawing positions (slot 12) in the
// colour "_Color" under the MVP matrix.
class MetalDeviceTest : public ::testing::Test
{
protected:
    // Tests use literal coordinates such as (60, 14) and row sizes that depend on these
    // dimensions.
    static constexpr int32_t kWidth = 64;
    static constexpr int32_t kHeight = 32;

    void SetUp() override
    {
        ConsoleCapture quiet;
        // Clears what an earlier test left in the shared capabilities; they are filled again
        // before the device is made.
        GetDeviceCapabilities().Reset();
        // The create function hands over a reference, so it is adopted without another retain.
        // This local one ends with SetUp, while tests go on using the Metal device through the
        // GfxDeviceMetal.
        MTLRef<MTLDevice> metal = MTLRef<MTLDevice>::Adopt(MTLCreateSystemDefaultDevice());
        ASSERT_TRUE(metal);
        FillMetalCapabilities(GetDeviceCapabilities(), *metal);
        device = QUORL_NEW(GfxDeviceMetal, kMemGfxDevice, metal.get(), kWidth, kHeight);
        SetMetalIdentityTransforms(*device);
    }
    void TearDown() override
    {
        // The buffers and the program are given back through the device, so it is deleted last. A
        // test that makes no program leaves the pointer null.
        geometry.Release(*device);
        if (program != nullptr)
            device->DestroyGpuProgram(program);
        QUORL_DELETE(device, kMemGfxDevice);
    }

    // Meant to be called once per test: another call would overwrite the pointer, and TearDown
    // destroys just the last program.
    void MakeColorProgram()
    {
        program = CreateMetalColorProgram(*device, parameters);
        ASSERT_NE(program, nullptr);
        ASSERT_FALSE(static_cast<GpuProgramMetal*>(program)->HasFailed());
    }

    // Needs a program made beforehand. The band covers the full width between the two clip-space
    // heights, so 0 to 1 fills the upper half.
    void DrawQuad(float y0, float y1, const ColorRGBAf& color, uint32_t baseVertex = 0)
    {
        DrawMetalColorQuad(*device, geometry, program, parameters, y0, y1, color, baseVertex);
    }

    // Reads whichever target is chosen, so the back buffer has to be the current one. The result
    // is 64 * 32 * 4 = 8192 bytes with the bottom row first.
    std::vector<uint8_t> ReadBackBuffer()
    {
        std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
        PixelImageView image(kWidth, kHeight, kWidth * 4, kTexFormatRGBA32, pixels.data());
        device->ReadbackImage(image, 0, 0, kWidth, kHeight, 0, 0);
        return pixels;
    }

    static std::vector<uint8_t> Pixel(const std::vector<uint8_t>& pixels, int32_t x, int32_t y)
    {
        // Rows are taken as 64 pixels wide whatever the image, so (5, 30) starts at byte (30 * 64
        // + 5) * 4 = 7700. Narrower images need their own index.
        const size_t at = (size_t(y) * kWidth + size_t(x)) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
    }


    GfxDeviceMetal* device = nullptr;
    // Filled when the program is created and passed by address with each draw, so it lives as long
    // as the fixture.
    GpuProgramParameters parameters;
    GpuProgram* program = nullptr;
    MetalQuadGeometry geometry;
};
