/*
 * Draws a texture over the viewport with its own small shader program, optionally encoding the
 * colour as sRGB or forcing alpha to 1. Create builds the program and its two buffers and must
 * succeed before Draw does anything; Draw makes its device states on first use, and DrawRect wraps
 * it with a source rectangle and a temporary viewport. Destroy deletes the GL objects, while
 * Forget only drops the names. Bindings go through GlApi, whose cached state has to stay in step
 * with GL.
 */
#include "Runtime/GfxDevice/opengles/BlitProgram.h"

#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/DeviceStateObjects.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlApi.h"
#include "Runtime/GfxDevice/opengles/GlTextureTable.h"

namespace
{
const char* VersionLine(int level)
{
    if (IsDesktopLevel(level))
        return "#version 150";
    return IsEs3Level(level) ? "#version 300 es" : "";
}

const char* Preamble(int level)
{
    // The macros let one shader body serve both dialects. ES 2.0 writes to the built-in
    // gl_FragColor, so DECLARE_FRAG_COLOR stays undefined and the fragment shader's #ifdef leaves
    // out the output declaration.
    if (level == kGlContextLevelES20)
        return "#define ATTRIBUTE_IN attribute\n#define VARYING_IN varying\n#define VARYING_OUT varying\n"
               "#define FRAG_COLOR gl_FragColor\n#define SAMPLE_TEXTURE_2D texture2D\n";
    return "#define ATTRIBUTE_IN in\n#define VARYING_IN in\n#define VARYING_OUT out\n"
           "#define DECLARE_FRAG_COLOR out vec4 fragColor\n#define FRAG_COLOR fragColor\n"
           "#define SAMPLE_TEXTURE_2D texture\n";
}

// One triangle covering the viewport: x, y, u, v per vertex.
constexpr float kBlitVertices[12] = {-1, 3, 0, 2, -1, -1, 0, 0, 3, -1, 2, 0};
constexpr uint16_t kBlitIndices[3] = {0, 1, 2};
// GL_FLOAT among the vertex component types of the context's translation.
constexpr uint32_t kFloatComponents = 0;

uint32_t CreateStaticBuffer(GlApi& api, GlBufferTarget target, const void* data, size_t size)
{
    GLuint buffer = 0;
    api.glGenBuffers(1, &buffer);
    api.BindBuffer(target, buffer);
    // Fills whatever is bound to the target, so the bind above must come first; the buffer is
    // still bound on return.
    api.glBufferData(api.Translation().bufferTargets[target], static_cast<GLsizeiptr>(size), data, GL_STATIC_DRAW);
    return buffer;
}

void DeleteBuffer(GlApi& api, uint32_t& buffer)
{
    if (buffer == 0 || buffer == kGlNoObject)
        return;
    // GL unbinds a deleted buffer; the cache must not believe it still bound, or a new buffer
    // that reuses the name would not be bound.
    for (GlBufferTarget target : {kGlBufferElementArray, kGlBufferArray})
        if (api.State().buffers[target] == buffer)
            api.BindBuffer(target, 0);
    api.glDeleteBuffers(1, &buffer);
    // Clears the caller's field through the reference, so a second call does nothing.
    buffer = 0;
}
} // namespace

std::string BlitVertexShaderSource(int level)
{
    // uvOffsetAndScale holds the offset in xy and the scale in zw, the order in which DrawRect
    // fills it.
    return FormatString("%s\n%s\nprecision highp float;\nATTRIBUTE_IN vec4 vertex;\nuniform vec4 uvOffsetAndScale;\n"
                        "VARYING_OUT vec2 texCoord;\nvoid main()\n{\n    gl_Position = vec4(vertex.xy, 0.0, 1.0);\n"
                        "    texCoord = vertex.zw * uvOffsetAndScale.zw + uvOffsetAndScale.xy;\n}\n",
                        VersionLine(level), Preamble(level));
}

std::string BlitFragmentShaderSource(int level, BlitOutputVariant variant, bool sRGB)
{
    // The step picks the branch for each channel: 0.001 is below the threshold and becomes 0.001 *
    // 12.92 = 0.01292, while 0.5 takes the power curve and becomes about 0.735. Alpha does not
    // pass through it.
    const char* helper = sRGB ? "vec3 LinearToSRGB(vec3 c)\n{\n    return mix(c * 12.92, pow(c, vec3(0.41666)) * 1.055 - "
                                "vec3(0.055), step(vec3(0.003130), c));\n}\n"
                              : "";
    const char* output;
    if (sRGB)
        output = variant == kBlitOutputOpaque ? "vec4(LinearToSRGB(c.rgb), 1.0)" : "vec4(LinearToSRGB(c.rgb), c.a)";
    else
        output = variant == kBlitOutputOpaque ? "vec4(c.rgb, 1.0)" : "c";
    return FormatString("%s\n%s\nprecision mediump float;\nVARYING_IN vec2 texCoord;\n#ifdef DECLARE_FRAG_COLOR\n"
                        "    DECLARE_FRAG_COLOR;\n#endif\nuniform sampler2D tex;\n%svoid main()\n{\n"
                        "    vec4 c = SAMPLE_TEXTURE_2D(tex, texCoord);\n    FRAG_COLOR = %s;\n}\n",
                        VersionLine(level), Preamble(level), helper, output);
}

bool BlitProgram::Create(BlitOutputVariant variant, bool sRGB)
{
    // An existing program is kept whatever variant is asked for; changing the variant or the sRGB
    // choice needs a Destroy first.
    if (m_Program != 0)
        return true;
    GlApi& api = *CurrentGlApi;
    const int level = GetDeviceCapabilities().gles.level;
    uint32_t vertex = api.CompileShader(kGlShaderVertex, BlitVertexShaderSource(level).c_str());
    uint32_t fragment = api.CompileShader(kGlShaderFragment, BlitFragmentShaderSource(level, variant, sRGB).c_str());
    m_Program = api.CreateGraphicsProgram(vertex, 0, 0, 0, fragment);
    // A binding only takes effect at the next link, so it has to precede LinkProgram. Draw relies
    // on the vertex being at attribute 0.
    api.glBindAttribLocation(m_Program, 0, "vertex");
    api.LinkProgram(m_Program);
    // The linked program no longer needs its shader objects.
    api.DeleteShader(vertex);
    api.DeleteShader(fragment);
    m_TextureLocation = api.glGetUniformLocation(m_Program, "tex");
    m_UVOffsetAndScaleLocation = api.glGetUniformLocation(m_Program, "uvOffsetAndScale");
    // On failure no buffers are made, and Draw returns early because the program is 0.
    if (m_Program == 0)
        return false;
    m_VertexBuffer = CreateStaticBuffer(api, kGlBufferArray, kBlitVertices, sizeof(kBlitVertices));
    m_IndexBuffer = CreateStaticBuffer(api, kGlBufferElementArray, kBlitIndices, sizeof(kBlitIndices));
    return true;
}

void BlitProgram::Destroy()
{
    // With nothing created, no GL call is made, so this also works when there is no current GlApi.
    if (m_Program == 0 && m_VertexBuffer == 0 && m_IndexBuffer == 0)
        return Forget();
    GlApi& api = *CurrentGlApi;
    if (m_Program != 0)
        api.DeleteProgram(m_Program);
    DeleteBuffer(api, m_VertexBuffer);
    DeleteBuffer(api, m_IndexBuffer);
    Forget();
}

void BlitProgram::Forget()
{
    // Makes no GL calls, which suits a lost context whose objects are already gone. The state
    // pointers are only dropped, not freed, since the device made them.
    m_Program = m_VertexBuffer = m_IndexBuffer = 0;
    m_TextureLocation = m_UVOffsetAndScaleLocation = 0;
    m_Blend = nullptr;
    m_Depth = nullptr;
    m_Stencil = nullptr;
    m_Raster = nullptr;
}

void BlitProgram::Draw(GfxDeviceGLES& device, GpuTextureId texture, uint32_t sampler, const float uvOffsetAndScale[4])
{
    const GlTextureRecord* record = FindGlTexture(texture);
    // A record may exist without a GL name yet; drawing is then skipped without an error.
    if (m_Program == 0 || record == nullptr || record->name == 0)
        return;
    // The four states are made and dropped together, so testing one covers them all.
    if (m_Blend == nullptr)
    {
        DepthStateDescriptor noDepth;
        noDepth.depthWrite = 0;
        noDepth.compareFunction = 0;
        RasterStateDescriptor noCulling;
        noCulling.cullMode = kCullOff;
        m_Blend = device.CreateBlendState(BlendStateDescriptor {});
        m_Depth = device.CreateDepthState(noDepth);
        m_Stencil = device.CreateStencilState(StencilStateDescriptor {});
        m_Raster = device.CreateRasterState(noCulling);
    }
    GlApi& api = device.GetGlApi();
    api.UseProgram(m_Program, false);
    api.SetVertexAttribute(0, m_VertexBuffer, kGlAttributeFloat, 4, kFloatComponents, 0, 0);
    api.BindBuffer(kGlBufferElementArray, m_IndexBuffer);
    api.BindTextureOnUnit(0, record->name, kGlTexDim2D);
    api.BindSampler(0, sampler);
    // Uniforms are written to the program in use, so UseProgram has to come before these two
    // calls.
    api.glUniform1i(m_TextureLocation, 0);
    api.glUniform4fv(m_UVOffsetAndScaleLocation, 1, uvOffsetAndScale);
    device.SetBlendState(m_Blend);
    device.SetDepthState(m_Depth);
    device.SetStencilState(m_Stencil, 0);
    device.SetRasterState(m_Raster);
    // The triangle reaches past the viewport: u runs from 0 at x = -1 to 2 at x = 3, so it is
    // exactly 1 at the right edge x = 1. The visible square shows the range 0 to 1 and the rest is
    // clipped, with no diagonal seam.
    api.DrawElements(kPrimitiveTriangles, 0, 3, 0, 1);
    // While an element buffer is bound, GL reads index pointers as offsets into it, so this one is
    // not left behind for later draws.
    api.BindBuffer(kGlBufferElementArray, 0);
}

void BlitProgram::DrawRect(GfxDeviceGLES& device, GpuTextureId texture, int32_t textureWidth, int32_t textureHeight, const GfxRectInt& source,
                           const GfxRectInt& destination, uint32_t sampler)
{
    const float width = static_cast<float>(textureWidth), height = static_cast<float>(textureHeight);
    // Turns pixels into texture fractions: for a 256x128 texture, a source at (64, 32) of size
    // 128x64 gives offset (0.25, 0.25) and scale (0.5, 0.5). Neither texture size may be 0.
    const float uvOffsetAndScale[4] = {source.x / width, source.y / height, source.width / width, source.height / height};
    const GfxRectInt viewport = device.GetViewport();
    const GfxRectInt scissor = device.GetScissorRect();
    const bool scissorEnabled = device.IsScissorEnabled();
    device.SetViewport(destination);
    // A scissor left on by the caller would cut the destination. Only the viewport and scissor are
    // put back afterwards; the blend, depth, stencil and raster states set by Draw stay.
    device.DisableScissor();
    Draw(device, texture, sampler, uvOffsetAndScale);
    device.SetViewport(viewport);
    if (scissorEnabled)
        device.SetScissorRect(scissor);
}
