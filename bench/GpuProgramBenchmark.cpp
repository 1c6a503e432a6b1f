// GPU programs on the OpenGL ES device, on one Mesa context (the shell's headless bridge):
// - DrawBuffers of a small indexed mesh with unchanged state against a raw glDrawElements loop
//   with the same program and buffers bound; the device should keep at least 0.8 of the raw rate;
// - packing the values of a program with 8 vectors, 4 matrices and 4 textures and applying them
//   (GL's uniform and texture calls made no-ops) against a memcpy of the same bytes; the goal is
//   within 5x.
// Both sides check they draw the same pixel under the quad, or hold the same packed bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "BaselineRatio.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/opengles/DataBufferGLES.h"
#include "Runtime/GfxDevice/opengles/DrawBufferGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlHeaders.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"

namespace
{
constexpr int kDrawsPerIteration = 200;

const char* const kMeshProgram = R"(#version 300 es
#ifdef VERTEX
in highp vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
out lowp vec4 c;
void main() { c = _Color; }
#endif
)";

std::string ValuesProgram()
{
    std::string text = "#version 300 es\n#ifdef VERTEX\nin highp vec4 _glesVertex;\n";
    std::string sum = "_glesVertex";
    for (int i = 0; i < 8; ++i)
    {
        text += "uniform highp vec4 _V" + std::to_string(i) + ";\n";
        sum += " + _V" + std::to_string(i);
    }
    for (int i = 0; i < 4; ++i)
    {
        text += "uniform highp mat4 _M" + std::to_string(i) + ";\n";
        sum = "_M" + std::to_string(i) + " * (" + sum + ")";
    }
    text += "void main() { gl_Position = " + sum + "; }\n#endif\n#ifdef FRAGMENT\nout lowp vec4 c;\n";
    std::string samples = "vec4(0.0)";
    for (int i = 0; i < 4; ++i)
    {
        text += "uniform lowp sampler2D _T" + std::to_string(i) + ";\n";
        samples += " + texture(_T" + std::to_string(i) + ", vec2(0.5))";
    }
    return text + "void main() { c = " + samples + "; }\n#endif\n";
}

struct ProgramSetup
{
    GfxDeviceGLES* device = nullptr;
    GpuProgramParameters parameters;
    GpuProgram* program = nullptr;
};

GfxDeviceGLES* MesaDevice()
{
    static GfxDeviceGLES* s_Device = [] {
        SetConsolePrintHook([](int, const char*, va_list) { return 0; });
        FastPropertyNameTable::Create();
        GfxDeviceGLES* device = QUORL_NEW(GfxDeviceGLES, kMemGfxDevice);
        const bool ready = device->Init(kGlContextLevelES30);
        SetConsolePrintHook(nullptr);
        return ready ? device : nullptr;
    }();
    return s_Device;
}

GpuProgram* MakeProgram(GfxDeviceGLES& device, const std::string& text, GpuProgramParameters& parameters)
{
    return device.CreateGpuProgram(kGpuProgramGlslES3, reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                                   parameters);
}

// A quad of four vertices drawn by six indices, with its program bound.
struct MeshSetup
{
    GpuProgramParameters parameters;
    GpuProgram* program = nullptr;
    GfxBuffer* vertices = nullptr;
    GfxBuffer* indices = nullptr;
    VertexDeclaration* declaration = nullptr;

    explicit MeshSetup(GfxDeviceGLES& device)
    {
        program = MakeProgram(device, kMeshProgram, parameters);
        const float positions[12] = { -0.01f, -0.01f, 0, 0.01f, -0.01f, 0, 0.01f, 0.01f, 0, -0.01f, 0.01f, 0 };
        const uint16_t quad[6] = { 0, 1, 2, 0, 2, 3 };
        vertices = device.CreateVertexBuffer();
        device.UpdateBuffer(vertices, 0, 0, sizeof(positions), positions, 0);
        indices = device.CreateIndexBuffer();
        device.UpdateBuffer(indices, 0, 0, sizeof(quad), quad, 0);
        VertexChannelLayout layout {};
        layout.channels[kVertexChannelPosition] = { 0, 0, 0, 3 };
        declaration = device.GetVertexDeclaration(layout);
        ShaderPropertySheet sheet;
        sheet.SetVector(FastPropertyName::GetOrCreateID("_Color"), Vector4f(1, 0, 0, 1));
        dynamic_array<uint8_t> packed(kMemTempAlloc);
        parameters.GetLayout()->PackValues(&sheet, nullptr, device.GetBuiltinState(), packed, 0, nullptr, nullptr);
        device.SetShadersThreadable(program, &parameters, packed.data());
    }
};

MeshSetup* Mesh(GfxDeviceGLES& device)
{
    static MeshSetup* s_Mesh = QUORL_NEW(MeshSetup, kMemGfxDevice, device);
    return s_Mesh;
}

// Black on the bound framebuffer before a side's draws, so that a side that draws nothing shows.
void ClearToBlack(GfxDeviceGLES& device)
{
    GlApi& gl = device.GetGlApi();
    gl.glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl.glClear(GL_COLOR_BUFFER_BIT);
}

// The pixel at the middle of the viewport, under the quad both sides draw, as one number.
uint64_t MiddlePixel(GfxDeviceGLES& device)
{
    GlApi& gl = device.GetGlApi();
    GLint viewport[4] = {};
    gl.glGetIntegerv(GL_VIEWPORT, viewport);
    uint8_t pixel[4] = {};
    gl.glReadPixels(viewport[0] + viewport[2] / 2, viewport[1] + viewport[3] / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return BaselineRatio::DigestOf(pixel, sizeof pixel);
}

void BM_DeviceDrawBuffers(benchmark::State& state)
{
    GfxDeviceGLES* device = MesaDevice();
    if (device == nullptr)
        return state.SkipWithError("no Mesa context");
    MeshSetup& mesh = *Mesh(*device);
    const VertexStreamSource stream { mesh.vertices, 12 };
    DrawBuffersRange range;
    range.indexCount = 6;
    range.vertexCount = 4;
    ClearToBlack(*device);
    for (auto _ : state)
    {
        for (int draw = 0; draw < kDrawsPerIteration; ++draw)
            device->DrawBuffers(mesh.indices, &stream, 1, &range, 1, mesh.declaration, 1);
        device->Finish();
    }
    state.SetItemsProcessed(state.iterations() * kDrawsPerIteration);
    QUORL_CHECK_RESULT(state, MiddlePixel(*device));
}
BENCHMARK(BM_DeviceDrawBuffers);

void BM_RawDrawElements(benchmark::State& state)
{
    GfxDeviceGLES* device = MesaDevice();
    if (device == nullptr)
        return state.SkipWithError("no Mesa context");
    MeshSetup& mesh = *Mesh(*device);
    const VertexStreamSource stream { mesh.vertices, 12 };
    DrawBuffersRange range;
    range.indexCount = 6;
    range.vertexCount = 4;
    // One device draw leaves the program, attributes and index buffer bound for the raw loop; the
    // black clear comes after it, so that only the raw draws can make the quad.
    device->DrawBuffers(mesh.indices, &stream, 1, &range, 1, mesh.declaration, 1);
    ClearToBlack(*device);
    GlApi& gl = device->GetGlApi();
    for (auto _ : state)
    {
        for (int draw = 0; draw < kDrawsPerIteration; ++draw)
            gl.glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
        device->Finish();
    }
    state.SetItemsProcessed(state.iterations() * kDrawsPerIteration);
    QUORL_CHECK_RESULT(state, MiddlePixel(*device));
}
BENCHMARK(BM_RawDrawElements);
QUORL_BASELINE_RATIO_GOAL(BM_DeviceDrawBuffers, BM_RawDrawElements, 0.8);

void NoUniformVector(GLint, GLsizei, const GLfloat*) {}
void NoUniformMatrix(GLint, GLsizei, GLboolean, const GLfloat*) {}
void NoActiveTexture(GLenum) {}
void NoBindTexture(GLenum, GLuint) {}
void NoBindSampler(GLuint, GLuint) {}

// The values program with its sheet; GL's uniform and texture calls become no-ops.
struct ValuesSetup
{
    GpuProgramParameters parameters;
    GpuProgram* program = nullptr;
    ShaderPropertySheet sheet;
    dynamic_array<uint8_t> packed = dynamic_array<uint8_t>(kMemTempAlloc);

    explicit ValuesSetup(GfxDeviceGLES& device)
    {
        program = MakeProgram(device, ValuesProgram(), parameters);
        for (int i = 0; i < 8; ++i)
            sheet.SetVector(FastPropertyName::GetOrCreateID(("_V" + std::to_string(i)).c_str()), Vector4f(float(i), 0, 0, 1));
        for (int i = 0; i < 4; ++i)
        {
            sheet.SetMatrix(FastPropertyName::GetOrCreateID(("_M" + std::to_string(i)).c_str()), Matrix4x4f::Identity());
            sheet.SetTextureIdAndDimension(FastPropertyName::GetOrCreateID(("_T" + std::to_string(i)).c_str()), 100 + i,
                                           kTexDim2D);
        }
        GlApi& gl = device.GetGlApi();
        gl.glUniform4fv = &NoUniformVector;
        gl.glUniformMatrix4fv = &NoUniformMatrix;
        gl.glActiveTexture = &NoActiveTexture;
        gl.glBindTexture = &NoBindTexture;
        gl.glBindSampler = &NoBindSampler;
    }
};

ValuesSetup& Values(GfxDeviceGLES& device)
{
    static ValuesSetup* s_Values = QUORL_NEW(ValuesSetup, kMemGfxDevice, device);
    return *s_Values;
}

void BM_PackAndApplyValues(benchmark::State& state)
{
    GfxDeviceGLES* device = MesaDevice();
    if (device == nullptr)
        return state.SkipWithError("no Mesa context");
    ValuesSetup* values = &Values(*device);
    const GpuProgramParameterLayout& layout = *values->parameters.GetLayout();
    GlslGpuProgramGLES& program = static_cast<GlslGpuProgramGLES&>(*values->program);
    for (auto _ : state)
    {
        values->packed.resize_uninitialized(0);
        layout.PackValues(&values->sheet, nullptr, device->GetBuiltinState(), values->packed, 0, nullptr, nullptr);
        program.ApplyPackedValues(*device, layout, values->packed.data());
        benchmark::DoNotOptimize(values->packed.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(values->packed.size()));
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(values->packed.data(), values->packed.size()));
}
BENCHMARK(BM_PackAndApplyValues);

void BM_MemcpyPackedBytes(benchmark::State& state)
{
    GfxDeviceGLES* device = MesaDevice();
    if (device == nullptr)
        return state.SkipWithError("no Mesa context");
    // The very stream the pair above packs: 8 vectors, 4 matrices, 4 textures.
    ValuesSetup* values = &Values(*device);
    values->packed.resize_uninitialized(0);
    values->parameters.GetLayout()->PackValues(&values->sheet, nullptr, device->GetBuiltinState(), values->packed, 0, nullptr, nullptr);
    const std::vector<uint8_t> source(values->packed.begin(), values->packed.end());
    std::vector<uint8_t> destination(source.size());
    for (auto _ : state)
    {
        std::memcpy(destination.data(), source.data(), source.size());
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(source.size()));
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(destination.data(), destination.size()));
}
BENCHMARK(BM_MemcpyPackedBytes);
QUORL_BASELINE_RATIO_GOAL(BM_PackAndApplyValues, BM_MemcpyPackedBytes, 0.2);
} // namespace
