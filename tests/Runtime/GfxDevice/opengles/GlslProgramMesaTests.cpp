/*
 * Builds GLSL programs on a device with a GL context and checks what they draw, what reflection
 * finds and how failures are reported. The usual path is Start with a context level, Create with a
 * text whose stages sit in VERTEX and FRAGMENT sections, a check of IsSupported, then Bind with a
 * property sheet and a draw inside a frame. A failed build still gives an object, so a program
 * that is not null may be unusable. Two tests swap a GlApi function pointer for a counting one and
 * must put it back. The last test starts no device.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "GlslValidator.h"
#include "MesaProgramDevice.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/VertexChannelBinding.h"
#include "Runtime/GfxDevice/opengles/DataBufferGLES.h"
#include "Runtime/GfxDevice/opengles/DrawBufferGLES.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"
#include "TestSupport/ConsoleCapture.h"
#include "TestSupport/TemporaryHome.h"

namespace programtest
{
using Rgba = std::array<uint8_t, 4>;

Rgba PixelAt(GfxDevice& device, int x, int y)
{
    Rgba pixel {};
    EXPECT_TRUE(device.CaptureScreenshot(x, y, 1, 1, pixel.data()));
    return pixel;
}

bool PrintedPart(const ConsoleCapture& console, const std::string& part)
{
    const std::vector<std::string> texts = console.Texts();
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& text) { return text.find(part) != std::string::npos; });
}

// _Cutoff and c state no precision, which a GLSL ES fragment stage rejects unless float has a
// default, so this text depends on the precision line that patching adds. Reading gl_DepthRange
// can make a built-in gl_ uniform active, which reflection must keep out of the globals.
const char* const kReflectedText = R"(#version 300 es
#ifdef VERTEX
in highp vec4 _glesVertex;
uniform highp vec4 _Offsets[3];
uniform highp mat4 glstate_matrix_mvp;
layout(std140) uniform PerDraw { highp vec4 _Tint; highp float _Scale; };
void main() { gl_Position = glstate_matrix_mvp * _glesVertex + _Offsets[2] * _Scale + _Tint; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp sampler2DShadow hlslcc_zcmp_ShadowMap;
uniform float _Cutoff;
out vec4 c;
void main() { c = texture(_MainTex, vec2(gl_DepthRange.near)) * texture(hlslcc_zcmp_ShadowMap, vec3(0.5)) + _Cutoff; }
#endif
)";

class GlslProgramMesa : public MesaProgramTest
{
protected:
    // A triangle around the screen's centre in a vertex buffer of three positions.
    GfxBuffer* TriangleBuffer()
    {
        const float positions[9] = { -0.5f, -0.5f, 0, 0.5f, -0.5f, 0, 0, 0.5f, 0 };
        GfxBuffer* buffer = Device().CreateVertexBuffer();
        // Uploads 36 bytes, three vertices of three tightly packed floats, which is why the buffer
        // is bound with a stride of 12. The caller has to delete the buffer.
        Device().UpdateBuffer(buffer, 0, 0, sizeof(positions), positions, 0);
        return buffer;
    }
    VertexDeclaration* PositionDeclaration()
    {
        VertexChannelLayout layout {};
        layout.channels[kVertexChannelPosition] = { 0, 0, 0, 3 };
        return Device().GetVertexDeclaration(layout);
    }
};

TEST_F(GlslProgramMesa, TriangleDrawsItsColourOverTheClearAndCountsOneDraw)
{
    Start(kGlContextLevelES30);
    GpuProgramParameters parameters("Triangle");
    GpuProgram* program = Create(kGpuProgramGlslES3, kTriangleText, parameters);
    ASSERT_NE(program, nullptr);
    ASSERT_TRUE(program->IsSupported());
    EXPECT_EQ(parameters.GetChannelBinding()->sourceChannel[0], kVertexChannelPosition);

    GfxDeviceGLES& device = Device();
    BeginUnculledFrame(ColorRGBAf(0, 0, 1, 1));
    ShaderPropertySheet sheet;
    sheet.SetVector(Id("_Color"), Vector4f(1, 0, 0, 1));
    Bind(program, parameters, sheet);
    GfxBuffer* vertices = TriangleBuffer();
    const VertexStreamSource stream { vertices, 12 };
    DrawBuffersRange range;
    range.vertexCount = 3;
    // Starts the counters afresh after the set-up, so the numbers below belong to the one draw
    // that follows.
    device.ResetFrameStats();
    device.DrawBuffers(nullptr, &stream, 1, &range, 1, PositionDeclaration(), 1);

    EXPECT_EQ(PixelAt(device, 480, 320), (Rgba { 255, 0, 0, 255 }));
    EXPECT_EQ(PixelAt(device, 2, 2), (Rgba { 0, 0, 255, 255 }));
    const GfxDeviceStats& stats = device.GetFrameStats();
    EXPECT_EQ((std::array<int32_t, 3> { stats.drawCalls, stats.primitives, stats.vertices }), (std::array<int32_t, 3> { 1, 1, 3 }));

    // Without a vertex declaration DrawBuffers has to give up before it changes anything: the
    // current program, the enabled attributes and the draw count must all stay as they were.
    const uint32_t programBefore = device.GetGlApi().State().program;
    const uint32_t attributesBefore = device.GetGlApi().State().enabledAttributes;
    device.DrawBuffers(nullptr, &stream, 1, &range, 1, nullptr, 1);
    EXPECT_EQ(stats.drawCalls, 1) << "no declaration, no draw";
    EXPECT_EQ(device.GetGlApi().State().program, programBefore);
    EXPECT_EQ(device.GetGlApi().State().enabledAttributes, attributesBefore);
    device.DeleteBuffer(vertices);
    device.EndFrame();
}

// GlApi holds plain function pointers, so the replacement cannot capture anything and keeps the
// real function and the count in globals. The real pointer must be stored before the replacement
// goes in, or the forwarded call would jump through null.
decltype(GlApi::glVertexAttribPointer) s_RealAttribPointer = nullptr;
int s_AttribPointerCalls = 0;
void CountingAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, const void* pointer)
{
    ++s_AttribPointerCalls;
    s_RealAttribPointer(index, size, type, normalized, stride, pointer);
}

// Without base-vertex draws the base goes into the attribute offsets, set up again only when it
// changes between ranges.
TEST_F(GlslProgramMesa, WithoutBaseVertexRangesSharingABaseShareTheirSetUp)
{
    Start(kGlContextLevelES30);
    GetDeviceCapabilities().gles.hasBaseVertex = false;
    GpuProgramParameters parameters("Triangle");
    GpuProgram* program = Create(kGpuProgramGlslES3, kTriangleText, parameters);
    ASSERT_TRUE(program != nullptr && program->IsSupported());
    GfxDeviceGLES& device = Device();
    BeginUnculledFrame(ColorRGBAf(0, 0, 1, 1));
    ShaderPropertySheet sheet;
    sheet.SetVector(Id("_Color"), Vector4f(0, 1, 0, 1));
    Bind(program, parameters, sheet);

    // A triangle on the left (vertices 0-2) and one on the right (3-5), drawn by the same indices.
    const float positions[18] = { -0.9f, -0.5f, 0, -0.1f, -0.5f, 0, -0.5f, 0.5f, 0,
                                  0.1f, -0.5f, 0, 0.9f, -0.5f, 0, 0.5f, 0.5f, 0 };
    GfxBuffer* vertices = device.CreateVertexBuffer();
    device.UpdateBuffer(vertices, 0, 0, sizeof(positions), positions, 0);
    const uint16_t triangle[3] = { 0, 1, 2 };
    GfxBuffer* indices = device.CreateIndexBuffer();
    device.UpdateBuffer(indices, 0, 0, sizeof(triangle), triangle, 0);
    DrawBuffersRange ranges[3];
    for (DrawBuffersRange& range : ranges)
    {
        range.indexCount = 3;
        range.vertexCount = 3;
    }
    // The first two ranges share the default base, and the third starts at vertex 3, which lies 3
    // * 12 = 36 bytes further on. With one attribute in use that makes two pointer calls, one for
    // both leading ranges and one for the last, instead of three.
    ranges[2].baseVertex = 3;
    const VertexStreamSource stream { vertices, 12 };
    VertexChannelLayout layout {};
    layout.channels[kVertexChannelPosition] = { 0, 0, 0, 3 };

    GlApi& api = device.GetGlApi();
    s_RealAttribPointer = api.glVertexAttribPointer;
    s_AttribPointerCalls = 0;
    api.glVertexAttribPointer = &CountingAttribPointer;
    device.DrawBuffers(indices, &stream, 1, ranges, 3, device.GetVertexDeclaration(layout), 1);
    // Put back before the checks, with no ASSERT in between that could return early and leave the
    // counter installed.
    api.glVertexAttribPointer = s_RealAttribPointer;

    EXPECT_EQ(s_AttribPointerCalls, 2);
    // With the centre of the screen at x = 480, the triangles' middles at -0.5 and 0.5 fall on 480
    // * 0.5 = 240 and 480 * 1.5 = 720.
    EXPECT_EQ(PixelAt(device, 240, 320), (Rgba { 0, 255, 0, 255 }));
    EXPECT_EQ(PixelAt(device, 720, 320), (Rgba { 0, 255, 0, 255 }));
    EXPECT_EQ(device.GetFrameStats().batches, 1);
    device.DeleteBuffer(vertices);
    device.DeleteBuffer(indices);
    device.EndFrame();
}

TEST_F(GlslProgramMesa, ProgramsAndBuffersTakeDebugLabels)
{
    Start(kGlContextLevelES30);
    if (!GetDeviceCapabilities().gles.hasDebugLabel)
        GTEST_SKIP() << "no object labels on this driver";
    GpuProgramParameters parameters("Triangle");
    GpuProgram* program = Create(kGpuProgramGlslES3, kTriangleText, parameters);
    ASSERT_TRUE(program != nullptr && program->IsSupported());
    GfxBuffer* vertices = TriangleBuffer();
    Device().SetGpuProgramName(program, "TriangleProgram");
    Device().SetBufferName(vertices, "TriangleVertices");
    char label[64] = {};
    // Reads the label back from GL itself. Labels belong to GL objects, so the lookup needs the GL
    // name of the program here, and below the name of the data buffer inside the DrawBufferGLES.
    Device().GetGlApi().GetObjectLabel(kGlObjectProgram, static_cast<GlslGpuProgramGLES*>(program)->GetProgramName(),
                                       sizeof(label), nullptr, label);
    EXPECT_STREQ(label, "TriangleProgram");
    Device().GetGlApi().GetObjectLabel(kGlObjectBuffer, static_cast<DrawBufferGLES*>(vertices)->GetDataBuffer()->GetName(),
                                       sizeof(label), nullptr, label);
    EXPECT_STREQ(label, "TriangleVertices");
    Device().DeleteBuffer(vertices);
}

TEST_F(GlslProgramMesa, ReflectionReadsArraysBlocksAndSamplers)
{
    Start(kGlContextLevelES30);
    GpuProgramParameters parameters("Reflected");
    GpuProgram* program = Create(kGpuProgramGlslES3, kReflectedText, parameters);
    ASSERT_NE(program, nullptr);
    ASSERT_TRUE(program->IsSupported());
    const GpuProgramParameterLayout& layout = *parameters.GetLayout();

    // Gives a pointer into the group's own list, or null for a name that is not there, so a result
    // has to be asserted before it is read.
    auto findValue = [](const ProgramValueGroup& group, int32_t name) -> const ProgramValueParam* {
        for (const ProgramValueParam& value : group.values)
            if (value.nameId == name)
                return &value;
        return nullptr;
    };
    const ProgramValueParam* offsets = findValue(layout.globals, Id("_Offsets"));
    ASSERT_NE(offsets, nullptr) << "the reported \"[0]\" is cut";
    EXPECT_EQ(offsets->arraySize, 3);
    EXPECT_EQ(offsets->columnCount, 4);
    ASSERT_NE(findValue(layout.globals, Id("_Cutoff")), nullptr);
    EXPECT_EQ(layout.globals.scalarCount, 1u);
    for (const ProgramValueParam& value : layout.globals.values)
        EXPECT_NE(std::string(FastPropertyName::GetName(value.nameId)).rfind("gl_", 0), 0u);
    EXPECT_GE(layout.builtinMatrices.entries[kShaderMatMVP].location, 0);

    ASSERT_EQ(layout.constantBuffers.size(), 1u);
    const ProgramConstantBuffer& block = layout.constantBuffers[0];
    EXPECT_EQ(block.nameId, Id("PerDraw"));
    EXPECT_EQ(block.bindIndex, 0);
    // The std140 rules put the vec4 at bytes 0 to 15 and the float at 16 to 19, and the 20 bytes
    // are rounded up to a multiple of 16.
    EXPECT_EQ(block.size, 32);
    const ProgramValueParam* scale = findValue(block.members, Id("_Scale"));
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->index, 16) << "a member's index is its byte offset";

    ASSERT_EQ(layout.textures.size(), 2u);
    // GL promises no order for active uniforms, so both lists are sorted by id before they are
    // compared.
    std::vector<int32_t> names { layout.textures[0].nameId, layout.textures[1].nameId };
    std::sort(names.begin(), names.end());
    std::vector<int32_t> expected { Id("_MainTex"), Id("_ShadowMap") };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected) << "\"hlslcc_zcmp\" is dropped from a sampler's name";
    const GlslGpuProgramGLES& glsl = static_cast<const GlslGpuProgramGLES&>(*program);
    for (const ProgramTextureParam& texture : layout.textures)
    {
        // Starts at -1 so that a failed query cannot pass for texture unit 0, which is also where
        // samplers point by default.
        GLint unit = -1;
        // The layout holds the shortened name, but GL knows the sampler by the name in the source,
        // so the lookup needs the prefix back.
        const std::string uniform = texture.nameId == Id("_MainTex") ? "_MainTex" : "hlslcc_zcmp_ShadowMap";
        Device().GetGlApi().glGetUniformiv(glsl.GetProgramName(),
                                           Device().GetGlApi().glGetUniformLocation(glsl.GetProgramName(), uniform.c_str()),
                                           &unit);
        EXPECT_EQ(unit, texture.textureUnit) << uniform;
        EXPECT_EQ(texture.samplerUnit, -1);
    }
    EXPECT_TRUE(parameters.GetUsedNames().Contains(Id("_Cutoff")));
}

decltype(GlApi::glUniform4fv) s_RealUniform4fv = nullptr;
int s_Uniform4fvCalls = 0;
void CountingUniform4fv(GLint location, GLsizei count, const GLfloat* values)
{
    ++s_Uniform4fvCalls;
    s_RealUniform4fv(location, count, values);
}

TEST_F(GlslProgramMesa, ShadowCopySkipsRepeatedValuesButNotTheFirst)
{
    Start(kGlContextLevelES30);
    GpuProgramParameters parameters("Triangle");
    GpuProgram* program = Create(kGpuProgramGlslES3, kTriangleText, parameters);
    ASSERT_TRUE(program != nullptr && program->IsSupported());
    GlApi& api = Device().GetGlApi();
    s_RealUniform4fv = api.glUniform4fv;
    s_Uniform4fvCalls = 0;
    api.glUniform4fv = &CountingUniform4fv;
    // Uniforms are zero in GL after linking, so a wrongly skipped first zero would not show in a
    // picture, but it does in the call count. The first bind sends the zeros, the second is
    // skipped and the red sheet sends again, which makes 2.
    ShaderPropertySheet zero;
    zero.SetVector(Id("_Color"), Vector4f(0, 0, 0, 0));
    Bind(program, parameters, zero);
    Bind(program, parameters, zero);
    ShaderPropertySheet red;
    red.SetVector(Id("_Color"), Vector4f(1, 0, 0, 1));
    Bind(program, parameters, red);
    api.glUniform4fv = s_RealUniform4fv;
    EXPECT_EQ(s_Uniform4fvCalls, 2) << "zeros reach GL once (the shadow starts as NaN), then the change";
}

TEST_F(GlslProgramMesa, MoreSamplersThanTextureUnitsMakeAnUnsupportedProgram)
{
    Start(kGlContextLevelES30);
    GetDeviceCapabilities().maxTextureUnits = 8;
    std::string text = "#version 300 es\n#ifdef VERTEX\nin vec4 _glesVertex;\nvoid main() { gl_Position = _glesVertex; }\n"
                       "#endif\n#ifdef FRAGMENT\nout vec4 c;\n";
    // Each sampler goes into the sum, because the linker may drop an unused uniform, and the
    // program would then have fewer than nine against the limit of 8.
    std::string sum = "vec4(0.0)";
    for (int i = 0; i < 9; ++i)
    {
        text += "uniform sampler2D s" + std::to_string(i) + ";\n";
        sum += " + texture(s" + std::to_string(i) + ", vec2(0.5))";
    }
    text += "void main() { c = " + sum + "; }\n#endif\n";
    ConsoleCapture console;
    GpuProgramParameters parameters("Nine");
    GpuProgram* program = Create(kGpuProgramGlslES3, text, parameters);
    ASSERT_NE(program, nullptr);
    EXPECT_FALSE(program->IsSupported());
    EXPECT_EQ(parameters.GetLayout()->textures.size(), 9u);
    EXPECT_TRUE(PrintedPart(console, "Warning: Shader 'Nine' exceeds the number of texture image units, marking as unsupported."));
}

TEST_F(GlslProgramMesa, VertexTexturesWithoutVertexTextureUnitsFailTheBuild)
{
    Start(kGlContextLevelES20);
    GetDeviceCapabilities().gles.hasVertexTextureUnits = 0;
    // The text itself is valid GLSL, so it is the check for vertex textures that stops the build.
    // The first message gives that reason, and the second is the general note, with '<unknown>'
    // because the parameters were given no name.
    const std::string text = "#ifdef VERTEX\nattribute vec4 _glesVertex;\nuniform sampler2D t;\n"
                             "void main() { gl_Position = texture2D(t, vec2(0.5)) + _glesVertex; }\n#endif\n"
                             "#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n";
    ConsoleCapture console;
    GpuProgramParameters parameters;
    GpuProgram* program = Create(kGpuProgramGlslES2, text, parameters);
    ASSERT_NE(program, nullptr);
    EXPECT_FALSE(program->IsSupported());
    EXPECT_TRUE(PrintedPart(console, "GLES20: vprog textures are used, but not supported."));
    EXPECT_TRUE(PrintedPart(console, "Note: Creation of internal variant of shader '<unknown>' failed."));
}

TEST_F(GlslProgramMesa, CompileFailureLeavesTheProgramUnsupportedWithItsNote)
{
    Start(kGlContextLevelES30);
    ConsoleCapture console;
    GpuProgramParameters parameters("Broken");
    GpuProgram* program = Create(kGpuProgramGlslES3, "#version 300 es\n#ifdef VERTEX\nvoid main() { nonsense; }\n#endif\n"
                                                      "#ifdef FRAGMENT\nout lowp vec4 c;\nvoid main() { c = vec4(1.0); }\n#endif\n",
                                 parameters);
    ASSERT_NE(program, nullptr);
    EXPECT_FALSE(program->IsSupported());
    EXPECT_TRUE(PrintedPart(console, "Note: Creation of internal variant of shader 'Broken' failed."));
}

TEST_F(GlslProgramMesa, FragmentPrecisionIsAddedOnlyWhereMissing)
{
    Start(kGlContextLevelES30);
    const std::string stated = "#version 300 es\nprecision mediump float;\nvoid main() {}";
    // A stated precision wins: mediump stays and no highp line is added. Where none is stated, the
    // line goes in right after #version, which GLSL requires to come first. The vertex stage gets
    // none, as GLSL ES already gives it a highp default for float.
    EXPECT_EQ(PatchedGlslStageSource(kGlslSlotFragment, stated), stated);
    EXPECT_EQ(PatchedGlslStageSource(kGlslSlotFragment, "#version 300 es\nvoid main() {}"),
              "#version 300 es\nprecision highp float;\nvoid main() {}");
    EXPECT_EQ(PatchedGlslStageSource(kGlslSlotVertex, "#version 300 es\nvoid main() {}"), "#version 300 es\nvoid main() {}");
    // The vertex text below is the same as in the check above, so the flag alone brings in the
    // define.
    GetDeviceCapabilities().gles.isAdreno = true;
    EXPECT_EQ(PatchedGlslStageSource(kGlslSlotVertex, "#version 300 es\nvoid main() {}"),
              "#version 300 es\n#define QUORL_ADRENO_ES3 1\nvoid main() {}");
}

TEST_F(GlslProgramMesa, TangentIsBoundOnlyWhenDeclaredAndUsed)
{
    Start(kGlContextLevelES30);
    GlApi& api = Device().GetGlApi();
    struct Case
    {
        const char* source;
        int tangentSlot;  // -1: none
    };
    // The tangent has no fixed slot: it is 6 in the second case and 7 in the third, which also
    // declares _glesMultiTexCoord2. Texture coordinates without a tangent, as in the first case,
    // leave the channel unbound.
    const Case cases[] = {
        { "in vec4 _glesVertex; in vec4 _glesMultiTexCoord0; in vec4 _glesMultiTexCoord1; void main() {}", -1 },
        { "in vec4 _glesVertex; in vec4 _glesTANGENT; void main() { gl_Position = _glesTANGENT; }", 6 },
        { "in vec4 _glesMultiTexCoord2; in vec4 in_TANGENT0; void main() { gl_Position = in_TANGENT0; }", 7 },
    };
    for (const Case& c : cases)
    {
        VertexChannelBinding binding;
        binding.Clear();
        // GL keeps bound attribute locations in the program object, so each case gets a new one
        // and nothing carries over; the binding is cleared for the same reason.
        const uint32_t program = api.glCreateProgram();
        EXPECT_TRUE(BindGlslVertexAttributes(c.source, program, binding));
        api.glDeleteProgram(program);
        int found = -1;
        for (int slot = 0; slot < kVertexInputSlotCount; ++slot)
            if (binding.sourceChannel[slot] == kVertexChannelTangent)
                found = slot;
        EXPECT_EQ(found, c.tangentSlot) << c.source;
    }
}
} // namespace programtest

namespace programtest
{
// Each stage of the test programs as the device compiles it (with the Adreno define and the
// added precision line) passes the reference compiler.
TEST(GlslProgramSource, PatchedStagesPassTheReferenceCompiler)
{
    // No device is started, so the capabilities that patching reads are set by hand. They are
    // shared with the other tests, hence the reset here and again at the end.
    GetDeviceCapabilities().Reset();
    GlesCaps& gles = GetDeviceCapabilities().gles;
    gles.level = kGlContextLevelES30;
    gles.isAdreno = true;
    gles.hasHighpFragment = true;
    TemporaryFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    glsltest::ShaderFiles files(folder.Path());
    int n = 0;
    for (const char* text : { kTriangleText, kReflectedText })
    {
        const GlslStageSources sources = SplitGlslStages(text);
        const std::string vertex = PatchedGlslStageSource(kGlslSlotVertex, sources.stages[kGlslSlotVertex]);
        const std::string fragment = PatchedGlslStageSource(kGlslSlotFragment, sources.stages[kGlslSlotFragment]);
        // Makes sure the patches went in, since the compiler could accept an unpatched vertex
        // stage and the test would then prove nothing about the define.
        EXPECT_NE(vertex.find("#define QUORL_ADRENO_ES3 1\n"), std::string::npos);
        EXPECT_NE(fragment.find("precision highp float;\n"), std::string::npos);
        files.Add("program" + std::to_string(n) + ".vert", vertex);
        // The number goes up only after both stages are added, so they share it: program0.vert
        // with program0.frag, then program1 for the second text.
        files.Add("program" + std::to_string(n++) + ".frag", fragment);
    }
    EXPECT_EQ(files.Complaints(), "");
    GetDeviceCapabilities().Reset();
}
} // namespace programtest
