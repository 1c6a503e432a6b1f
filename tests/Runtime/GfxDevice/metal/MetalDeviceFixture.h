#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/Graphics/Image/PixelImageView.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "TestSupport/ConsoleCapture.h"

// A Metal device with a 64 × 32 back buffer, and a program drawing positions (slot 12) in the
// colour "_Color" under the MVP matrix.
class MetalDeviceTest : public ::testing::Test
{
protected:
    static constexpr int32_t kWidth = 64;
    static constexpr int32_t kHeight = 32;

    void SetUp() override
    {
        CreateBuiltinShaderParamNames();
        ConsoleCapture quiet;
        GetDeviceCapabilities().Reset();
        MTLRef<MTLDevice> metal = MTLRef<MTLDevice>::Adopt(MTLCreateSystemDefaultDevice());
        ASSERT_TRUE(metal);
        FillMetalCapabilities(GetDeviceCapabilities(), *metal);
        device = QUORL_NEW(GfxDeviceMetal, kMemGfxDevice, metal.get(), kWidth, kHeight);
        Matrix4x4f identity;
        identity.SetIdentity();
        device->SetWorldMatrix(identity);
        device->SetViewMatrix(identity);
        device->SetProjectionMatrix(identity);
    }
    void TearDown() override
    {
        if (quad != nullptr)
            TearDownBuffers();
        if (program != nullptr)
            device->DestroyGpuProgram(program);
        QUORL_DELETE(device, kMemGfxDevice);
    }

    static const char* ColorProgramSource()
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

    void MakeColorProgram()
    {
        GpuProgramParameterLayout& layout = parameters.GetOrCreateLayout();
        layout.AddConstantBuffer("$Globals", 80, 0);
        layout.AddMatrixParam("glstate_matrix_mvp", 0, 0, kProgramValueFloat, 4, 4, 0, nullptr);
        layout.AddValueParam("_Color", 64, 0, kProgramValueFloat, 4, 0, nullptr);
        layout.Finalize();
        VertexChannelBinding& binding = parameters.GetOrCreateChannelBinding();
        binding.Clear();
        binding.Bind(kVertexChannelPosition, 12);
        const std::string source = ColorProgramSource();
        program = device->CreateGpuProgram(kGpuProgramMetalVertex, reinterpret_cast<const uint8_t*>(source.data()), source.size(), parameters);
        ASSERT_NE(program, nullptr);
        ASSERT_FALSE(static_cast<GpuProgramMetal*>(program)->HasFailed());
    }

    // The packed values of the program: no globals, _Color in the constant buffer, no textures.
    std::vector<uint8_t> PackedColor(float r, float g, float b, float a)
    {
        std::vector<uint8_t> stream;
        const auto word = [&](uint32_t value) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
            stream.insert(stream.end(), bytes, bytes + 4);
        };
        word(kPackedGroupEnd);
        word(PackedValueHeader(1, 0));
        for (float value : {r, g, b, a})
        {
            uint32_t bits;
            std::memcpy(&bits, &value, 4);
            word(bits);
        }
        word(kPackedGroupEnd);
        word(0);
        word(kPackedStreamEnd);
        return stream;
    }

    // A quad over clip space from y0 to y1 (x from -1 to 1), drawn in the colour.
    void DrawQuad(float y0, float y1, const ColorRGBAf& color, uint32_t baseVertex = 0)
    {
        if (quad == nullptr)
        {
            quad = device->CreateVertexBuffer();
            indices = device->CreateIndexBuffer();
            const uint16_t triangles[] = {0, 1, 2, 2, 3, 0};
            device->UpdateBuffer(indices, 0, 0, sizeof(triangles), triangles, 0);
        }
        const float vertices[] = {-1, y0, 0, 1, y0, 0, 1, y1, 0, -1, y1, 0};
        device->UpdateBuffer(quad, 0, 0, sizeof(vertices), vertices, 0);
        VertexChannelLayout layout {};
        layout.channels[kVertexChannelPosition] = {0, 0, 0, 3};
        VertexDeclaration* declaration = device->GetVertexDeclaration(layout);
        const std::vector<uint8_t> values = PackedColor(color.r, color.g, color.b, color.a);
        device->SetShadersThreadable(program, &parameters, values.data());
        const VertexStreamSource stream {quad, 12};
        DrawBuffersRange range;
        range.indexCount = 6;
        range.vertexCount = 4;
        range.baseVertex = baseVertex;
        device->DrawBuffers(indices, &stream, 1, &range, 1, declaration, 1);
    }

    std::vector<uint8_t> ReadBackBuffer()
    {
        std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
        PixelImageView image(kWidth, kHeight, kWidth * 4, kTexFormatRGBA32, pixels.data());
        device->ReadbackImage(image, 0, 0, kWidth, kHeight, 0, 0);
        return pixels;
    }

    static std::vector<uint8_t> Pixel(const std::vector<uint8_t>& pixels, int32_t x, int32_t y)
    {
        const size_t at = (size_t(y) * kWidth + size_t(x)) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
    }

    void TearDownBuffers()
    {
        device->DeleteBuffer(quad);
        device->DeleteBuffer(indices);
        quad = indices = nullptr;
    }

    GfxDeviceMetal* device = nullptr;
    GpuProgramParameters parameters;
    GpuProgram* program = nullptr;
    GfxBuffer* quad = nullptr;
    GfxBuffer* indices = nullptr;
};
