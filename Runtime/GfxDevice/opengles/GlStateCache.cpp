/*
 * Shadows GL's state in m_State so that redundant calls are dropped, and issues draws and clears
 * on top of it. ResetState must run with the context current before the cache can be relied on: it
 * clears m_StateValid, forces known values into GL and the cache, then sets the flag. Setters
 * record the new value and call GL only when it differs. Draws and clears go through Rasterize,
 * which can discard their output, and most of them are first reported to m_Recorder when one is
 * set. Changing cached state with direct GL calls elsewhere would make later setters skip needed
 * work.
 */
#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/RasterizingDiscard.h"
#include "Runtime/GfxDevice/opengles/GlApi.h"
#include "Runtime/GfxDevice/opengles/GlContextRecord.h"
#include "Runtime/GfxDevice/opengles/GlFrameRecorder.h"
#include "Runtime/GfxDevice/opengles/GlStateForms.h"

// The cached setters of GlApi: each compares with what the cache believes GL holds and skips the
// call when nothing changes. While the cache is not valid (before the first reset) every setter
// reaches GL.

namespace
{
const DeviceCapabilities& Caps()
{
    return GetDeviceCapabilities();
}

// The 64-bit one matters: shifting a plain int would be undefined for capabilities numbered 32 and
// up. The mask has room for values 0 to 63.
uint64_t CapBit(GlCap cap)
{
    return uint64_t(1) << cap;
}

// Rasterizer discard came with OpenGL ES 3.0 and desktop GL 3.0, so enabling it on an ES 2 context
// would raise a GL error.
bool CanDiscardRasterizing()
{
    const int level = Caps().gles.level;
    return IsEs3Level(level) || IsDesktopLevel(level);
}
} // namespace

void GlApi::SetCapability(GlCap cap, bool enabled)
{
    // With an invalid cache the stored bit is ignored and GL is called even if the bit already
    // matches; that is how the reset forces its values through.
    const bool current = (m_State.enabledCaps & CapBit(cap)) != 0;
    if (m_StateValid && current == enabled)
        return;
    if (enabled)
    {
        m_State.enabledCaps |= CapBit(cap);
        glEnable(GlCapability(cap));
    }
    else
    {
        m_State.enabledCaps &= ~CapBit(cap);
        glDisable(GlCapability(cap));
    }
}

void GlApi::Enable(GlCap cap) { SetCapability(cap, true); }
void GlApi::Disable(GlCap cap) { SetCapability(cap, false); }

void GlApi::UseProgram(uint32_t program, bool drawsPatches)
{
    // Only the name is compared, so drawsPatches is stored just when the program changes. A given
    // program must therefore come with the same flag each time.
    if (m_StateValid && m_State.program == program)
        return;
    m_State.program = program;
    m_State.programDrawsPatches = drawsPatches ? 1 : 0;
    glUseProgram(program);
}

void GlApi::SetPatchVertices(uint32_t count)
{
    if (m_StateValid && m_State.patchVertices == count)
        return;
    m_State.patchVertices = count;
    glPatchParameteri(GL_PATCH_VERTICES, static_cast<GLint>(count));
}

void GlApi::SetCullMode(int32_t mode)
{
    if (m_StateValid && m_State.cullMode == mode)
        return;
    // The mode is remembered before the switch, so a value outside 0 to 2 is cached but leaves
    // GL's culling as it was.
    m_State.cullMode = mode;
    switch (mode)
    {
    case 0:
        Disable(kGlCapCullFace);
        break;
    case 1:
    case 2:
        // Mode 1 culls front faces and mode 2 back faces. Going from 1 to 2 sends glCullFace,
        // while Enable finds culling already on and skips its call.
        glCullFace(mode == 1 ? GL_FRONT : GL_BACK);
        Enable(kGlCapCullFace);
        break;
    default:
        break;
    }
}

void GlApi::SetWireframe(bool on)
{
    // OpenGL ES has no glPolygonMode, so below desktop level the request is dropped without
    // touching the cache.
    if (!Caps().gles.isDesktopLevel || (m_StateValid && m_State.wireframe == on))
        return;
    m_State.wireframe = on;
    // Line polygons take their depth offset from a capability of their own, separate from the fill
    // one, so it is switched together with the polygon mode.
    SetCapability(kGlCapPolygonOffsetLine, on);
    glPolygonMode(GL_FRONT_AND_BACK, on ? GL_LINE : GL_FILL);
}

void GlApi::SetStencilState(const GlStencilState* state, uint32_t reference)
{
    // States are compared by address, so a state must stay alive and unchanged while it is cached.
    // m_StateValid is not tested here; the reset stores null instead, which no real state equals.
    // The state passed must not be null, as it is dereferenced below.
    if (m_State.stencil == state && m_State.stencilReference == reference)
        return;
    m_State.stencil = state;
    m_State.stencilReference = reference;
    // Applied from the descriptor's engine values, translated here.
    const StencilStateDescriptor& stencil = state->descriptor;
    SetCapability(kGlCapStencilTest, stencil.enabled != 0);
    const GLint ref = static_cast<GLint>(reference);
    // GL takes the reference and read mask in the same call as the compare function, so a change
    // of reference alone resends both faces.
    for (const auto& [face, values] : {std::pair{GL_FRONT, &stencil.front}, std::pair{GL_BACK, &stencil.back}})
    {
        glStencilFuncSeparate(face, GlCompareFunction(values->compareFunction), ref, stencil.readMask);
        glStencilOpSeparate(face, GlStencilOperation(values->failOp), GlStencilOperation(values->depthFailOp),
                            GlStencilOperation(values->passOp));
    }
    glStencilMask(stencil.writeMask);
}

int32_t GlApi::GetInteger(uint32_t name) const
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

GlFramebufferBits GlApi::QueryFramebufferBits() const
{
    // Zero-initialised, so counts whose feature is missing read as 0 and their enums, which such a
    // context may reject, are not queried.
    GlFramebufferBits bits{};
    bits.red = GetInteger(GL_RED_BITS);
    bits.green = GetInteger(GL_GREEN_BITS);
    bits.blue = GetInteger(GL_BLUE_BITS);
    bits.alpha = GetInteger(GL_ALPHA_BITS);
    bits.depth = GetInteger(GL_DEPTH_BITS);
    const DeviceCapabilities& caps = Caps();
    if (caps.hasStencil)
        bits.stencil = GetInteger(GL_STENCIL_BITS);
    if (caps.hasMultisampledRenderbuffers)
    {
        bits.samples = GetInteger(GL_SAMPLES);
        bits.sampleBuffers = GetInteger(GL_SAMPLE_BUFFERS);
    }
    if (caps.gles.hasCoverageSample)
    {
        bits.coverageSamples = GetInteger(GL_COVERAGE_SAMPLES_NV);
        bits.coverageBuffers = GetInteger(GL_COVERAGE_BUFFERS_NV);
    }
    return bits;
}

// Mode 0 hands queued commands to the driver without waiting, mode 1 blocks until they have
// completed, and other values do nothing.
void GlApi::Submit(int mode)
{
    if (mode == 0)
        glFlush();
    else if (mode == 1)
        glFinish();
}

void GlApi::BindBuffer(GlBufferTarget target, uint32_t buffer)
{
    // Only targets below kGlCachedBufferTargets have a slot in m_State.buffers. The range test
    // comes first so that a higher target never indexes the array; such targets are bound on every
    // call.
    if (target < kGlCachedBufferTargets && m_StateValid && m_State.buffers[target] == buffer)
        return;
    if (target < kGlCachedBufferTargets)
        m_State.buffers[target] = buffer;
    glBindBuffer(m_Translation->bufferTargets[target], buffer);
}

uint32_t GlApi::GenVertexArray()
{
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    return name;
}

void GlApi::DeleteVertexArray(uint32_t& name)
{
    glDeleteVertexArrays(1, &name);
    name = 0;
}

void GlApi::BindVertexArray(uint32_t name)
{
    if (m_StateValid && m_State.vertexArray == name)
        return;
    m_State.vertexArray = name;
    glBindVertexArray(name);
}

void GlApi::SetVertexAttribute(uint32_t index, uint32_t buffer, GlVertexAttributeKind kind, uint32_t componentCount,
                               uint32_t componentType, uint32_t stride, uint64_t offset)
{
    // One bit per attribute in a 32-bit mask, so index must be below 32; attribute 3 is bit value
    // 8.
    const uint32_t bit = 1u << index;
    if (!m_StateValid || (m_State.enabledAttributes & bit) == 0)
    {
        m_State.enabledAttributes |= bit;
        glEnableVertexAttribArray(index);
    }
    // Everything the pointer call depends on is packed into one entry, so a change of buffer,
    // offset, stride or layout is caught by a single comparison.
    const GlVertexAttributeEntry entry{offset, stride, buffer, GlVertexAttributeCode(kind, componentCount, componentType), 0};
    if (m_StateValid && m_State.attributes[index] == entry)
        return;
    m_State.attributes[index] = entry;
    // glVertexAttribPointer captures whichever buffer is bound to GL_ARRAY_BUFFER at that moment,
    // so this bind has to come before it.
    BindBuffer(kGlBufferArray, buffer);
    const uint32_t type = m_Translation->vertexComponentTypes[componentType];
    // With a buffer bound, GL reads the pointer argument as a byte offset into that buffer, not as
    // an address.
    const void* pointer = reinterpret_cast<const void*>(static_cast<uintptr_t>(offset));
    if (kind == kGlAttributeInteger)
        glVertexAttribIPointer(index, static_cast<GLint>(componentCount), type, static_cast<GLsizei>(stride), pointer);
    else
        glVertexAttribPointer(index, static_cast<GLint>(componentCount), type, kind == kGlAttributeNormalized,
                              static_cast<GLsizei>(stride), pointer);
}

void GlApi::DisableVertexAttribute(uint32_t index)
{
    const uint32_t bit = 1u << index;
    if (m_StateValid && (m_State.enabledAttributes & bit) == 0)
        return;
    m_State.enabledAttributes &= ~bit;
    glDisableVertexAttribArray(index);
}

uint32_t GlApi::GenFramebuffer()
{
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    return name;
}

void GlApi::BindFramebuffer(int bindingIndex, uint32_t name)
{
    // This comparison ignores m_StateValid. The reset gets its binds through by first storing
    // kGlInvalidBinding in both slots.
    if (m_State.framebuffers[bindingIndex] == name)
        return;
    const uint32_t target = m_Translation->framebufferTargets[bindingIndex];
    // GL_FRAMEBUFFER sets the draw and read bindings with one call, so both slots must change
    // together or a later bind through the other index could be wrongly skipped.
    if (target == GL_FRAMEBUFFER)
        m_State.framebuffers[0] = m_State.framebuffers[1] = name;
    else
        m_State.framebuffers[bindingIndex] = name;
    glBindFramebuffer(target, name);
}

void GlApi::DeleteFramebuffer(uint32_t& name, uint32_t defaultFramebuffer)
{
    if (name == 0 || name == kGlInvalidBinding)
        return;
    // A framebuffer that is still bound is replaced by the default one, or by 0 when the default
    // itself is being deleted. GL would fall back to 0 on its own, but the cache would keep the
    // dead name and could skip a bind once GL reuses it.
    const uint32_t replacement = name == defaultFramebuffer ? 0 : defaultFramebuffer;
    for (int index = 0; index < 2; ++index)
        if (m_State.framebuffers[index] == name)
            BindFramebuffer(index, replacement);
    glDeleteFramebuffers(1, &name);
    name = kGlInvalidBinding;
}

void GlApi::SetDrawBuffers(int count, const uint32_t* buffers)
{
    // OpenGL ES only has the array form. On desktop, a count of 1 or less reads buffers[0], so the
    // array needs at least one entry there.
    if (count > 1 || IsEsLevel(Caps().gles.level))
        glDrawBuffers(count, buffers);
    else
        glDrawBuffer(buffers[0]);
}

uint32_t GlApi::DrawMode(uint32_t topology) const
{
    // A program with tessellation stages accepts nothing but patches, so the flag stored by
    // UseProgram overrides the requested topology.
    return m_State.programDrawsPatches ? GL_PATCHES : GlPrimitiveMode(topology);
}

bool GlApi::IsInstanced(int32_t instances) const
{
    // Counts below 2 take the plain draw, so 0 and 1 both draw once. Without instancing support a
    // larger count also draws a single instance.
    return instances >= 2 && Caps().hasInstancing;
}

// Wraps one GL call in a temporary rasterizer discard when discarding is requested globally. It
// calls glEnable and glDisable directly, so the cached capability bits stay unchanged and remain
// true once it returns.
template<class GlCall>
void GlApi::Rasterize(GlCall call)
{
    // Transform feedback's own discard stays as it is.
    const bool discard = IsRasterizingDiscarded() &&
                         (m_State.enabledCaps & CapBit(kGlCapRasterizerDiscard)) == 0 && CanDiscardRasterizing();
    if (discard) [[unlikely]]
        glEnable(GL_RASTERIZER_DISCARD);
    call();
    if (discard) [[unlikely]]
        glDisable(GL_RASTERIZER_DISCARD);
}

void GlApi::DrawArrays(uint32_t topology, int32_t first, int32_t count, int32_t instances)
{
    // The recorder is told before the draw is issued and receives the mode and instance count that
    // GL will really use, not those requested.
    if (m_Recorder) [[unlikely]]
        m_Recorder->OnDraw(*this, {DrawMode(topology), 0, 0, first, count, 0, IsInstanced(instances) ? instances : 1, 0});
    Rasterize([&] {
        if (IsInstanced(instances))
            glDrawArraysInstanced(DrawMode(topology), first, count, instances);
        else
            glDrawArrays(DrawMode(topology), first, count);
    });
}

void GlApi::DrawElements(uint32_t topology, uintptr_t indexByteOffset, int32_t indexCount, int32_t baseVertex,
                         int32_t instances)
{
    const uint32_t mode = DrawMode(topology);
    // The indices come from the bound element buffer, so this is a byte offset: with 16-bit
    // indices, starting at index 6 means offset 12.
    const void* indices = reinterpret_cast<const void*>(indexByteOffset);
    const bool instanced = IsInstanced(instances);
    if (m_Recorder) [[unlikely]]
        m_Recorder->OnDraw(*this, {mode, 1, GL_UNSIGNED_SHORT, 0, indexCount, Caps().gles.hasBaseVertex ? baseVertex : 0,
                                   instanced ? instances : 1, indexByteOffset});
    Rasterize([&] {
        // Without base vertex support the value is dropped here, and the recorder was given 0
        // above to match. A base vertex of 0 takes the plain calls, which need no such support.
        if (baseVertex != 0 && Caps().gles.hasBaseVertex)
        {
            if (instanced)
                glDrawElementsInstancedBaseVertex(mode, indexCount, GL_UNSIGNED_SHORT, indices, instances, baseVertex);
            else
                glDrawElementsBaseVertex(mode, indexCount, GL_UNSIGNED_SHORT, indices, baseVertex);
        }
        else if (instanced)
        {
            glDrawElementsInstanced(mode, indexCount, GL_UNSIGNED_SHORT, indices, instances);
        }
        else
        {
            glDrawElements(mode, indexCount, GL_UNSIGNED_SHORT, indices);
        }
    });
}

void GlApi::RecordPresent(uint32_t framebuffer, int width, int height)
{
    if (m_Recorder) [[unlikely]]
        m_Recorder->OnPresent(*this, framebuffer, width, height);
}

void GlApi::DrawTransformFeedback(uint32_t topology, int32_t vertexCount)
{
    // Feedback is begun with the plain primitive mode, never patches, since GL accepts only
    // points, lines or triangles here. The instance count of 1 keeps the draw non-instanced.
    glBeginTransformFeedback(GlPrimitiveMode(topology));
    DrawArrays(topology, 0, vertexCount, 1);
    glEndTransformFeedback();
}

void GlApi::DrawArraysIndirect(uint32_t topology, uintptr_t bufferOffset)
{
    // The draw's parameters are read from the buffer bound to GL_DRAW_INDIRECT_BUFFER, at
    // bufferOffset bytes, so that buffer must be bound beforehand.
    Rasterize([&] { glDrawArraysIndirect(DrawMode(topology), reinterpret_cast<const void*>(bufferOffset)); });
}

void GlApi::Clear(uint32_t bufferBits, const float color[4], bool alphaOnly, int32_t stencil, float depth)
{
    if (bufferBits == 0)
        return;
    // glClear obeys the colour mask, so masking red, green and blue leaves them intact. The mask
    // is not cached: it ends up fully open afterwards, whatever it was before.
    if (alphaOnly)
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    if (bufferBits & GL_COLOR_BUFFER_BIT)
        glClearColor(color[0], color[1], color[2], color[3]);
    if (bufferBits & GL_DEPTH_BUFFER_BIT)
    {
        if (Caps().gles.hasClearDepthf)
            glClearDepthf(depth);
        else
            glClearDepth(depth);
    }
    if (bufferBits & GL_STENCIL_BUFFER_BIT)
        glClearStencil(stencil);
    // All values are passed on whichever bits are set, so color must point to four floats even for
    // a depth-only clear when a recorder is attached.
    if (m_Recorder) [[unlikely]]
        m_Recorder->OnClear(*this, {bufferBits, {color[0], color[1], color[2], color[3]}, depth, stencil});
    // Rasterizer discard suppresses clears as well as primitives, which is why the clear goes
    // through the same wrapper.
    Rasterize([&] { glClear(bufferBits); });
    if (alphaOnly)
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// Expects m_StateValid to be false, so that each Enable and Disable below reaches GL although the
// cached mask has just been zeroed.
void GlApi::ResetCapabilitiesAndFixedState()
{
    const DeviceCapabilities& caps = Caps();
    m_State.enabledCaps = 0;
    for (GlCap cap : {kGlCapDepthTest, kGlCapBlend, kGlCapSampleAlphaToCoverage, kGlCapStencilTest,
                      kGlCapPolygonOffsetFill, kGlCapScissorTest})
        Disable(cap);
    // The remaining capabilities are touched only where the context knows them; an unknown enum
    // would raise a GL error.
    if (caps.gles.hasSRGBWriteControl)
        Disable(kGlCapFramebufferSRGB);
    Enable(kGlCapDither);
    if (caps.gles.isDesktopLevel && caps.hasMultisampledRenderbuffers)
        Enable(kGlCapMultisample);
    if (caps.gles.isDesktopGlContext)
        Enable(kGlCapTextureCubeMapSeamless);

    glDepthFunc(GL_NEVER);
    glDepthMask(GL_FALSE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBlendFuncSeparate(GL_ONE, GL_ZERO, GL_ONE, GL_ZERO);
    glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    for (GLenum face : {GL_FRONT, GL_BACK})
    {
        glStencilFuncSeparate(face, GL_ALWAYS, 0, 255);
        glStencilOpSeparate(face, GL_KEEP, GL_KEEP, GL_KEEP);
    }
    glStencilMask(255);
    // Null equals no real state, so the first SetStencilState after a reset is applied in full
    // over the raw values set above.
    m_State.stencil = nullptr;

    SetCullMode(2);
    glFrontFace(GL_CW);
    if (caps.gles.isDesktopLevel)
        SetWireframe(false);
}

void GlApi::ResetSamplersAndBuffers()
{
    const DeviceCapabilities& caps = Caps();
    const GlesCaps& gles = caps.gles;
    std::fill(std::begin(m_State.samplers), std::end(m_State.samplers), kGlNoObject);
    if (gles.hasSamplerObjects)
    {
        const int units = std::min(caps.maxTextureUnits, kGlMaxTextureUnits);
        for (int unit = 0; unit < units; ++unit)
        {
            m_State.samplers[unit] = 0;
            glBindSampler(unit, 0);
        }
    }

    // GL is set to 0 below, but the cache holds kGlNoObject, so the first bind of each cached
    // target after a reset is sent even when it asks for 0.
    std::fill(std::begin(m_State.buffers), std::end(m_State.buffers), kGlNoObject);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    if (gles.hasQueryBufferObject)
        glBindBuffer(GL_QUERY_BUFFER, 0);
    if (gles.hasIndirectParameters)
        glBindBuffer(GL_PARAMETER_BUFFER_ARB, 0);
    if (gles.hasDrawIndirect)
        glBindBuffer(GL_DRAW_INDIRECT_BUFFER, 0);
    if (gles.hasCopyBuffer)
    {
        glBindBuffer(GL_COPY_READ_BUFFER, 0);
        glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    }
    // Clears the indexed binding points of one target. The count comes from the context's limits,
    // and points must have room for that many entries.
    auto unbindPoints = [this](uint32_t target, uint32_t* points, int count) {
        for (int point = 0; point < count; ++point)
        {
            points[point] = kGlNoObject;
            glBindBufferBase(target, point, 0);
        }
    };
    if (gles.hasUniformBuffer)
        unbindPoints(GL_UNIFORM_BUFFER, m_State.uniformBuffers, gles.maxUniformBufferBindings);
    // No GL call is made for the patch size; the marker only ensures that the next
    // SetPatchVertices is sent.
    m_State.patchVertices = kGlNoObject;
    if (caps.hasTransformFeedback)
        unbindPoints(GL_TRANSFORM_FEEDBACK_BUFFER, m_State.transformFeedbackBuffers, gles.maxTransformFeedbackBuffers);
    if (caps.hasCompute)
    {
        unbindPoints(GL_SHADER_STORAGE_BUFFER, m_State.shaderStorageBuffers, gles.maxShaderStorageBufferBindings);
        unbindPoints(GL_ATOMIC_COUNTER_BUFFER, m_State.atomicCounterBuffers, gles.maxAtomicCounterBufferBindings);
        glBindBuffer(GL_DISPATCH_INDIRECT_BUFFER, 0);
    }
}

void GlApi::ResetTexturesFramebuffersAndAttributes(const GlContextRecord& context)
{
    const DeviceCapabilities& caps = Caps();
    m_State.program = 0;
    m_State.programDrawsPatches = 0;
    glUseProgram(0);

    m_State.activeTextureUnit = kGlNoObject;
    const int units = std::min(caps.maxTextureUnits, kGlMaxTextureUnits);
    // Runs from the highest unit down so that unit 0 is handled last.
    for (int unit = units - 1; unit >= 0; --unit)
    {
        m_State.textures[unit] = 0;
        BindTextureOnUnit(unit, 0, kGlTexDim2D);
    }

    if (IsEs3Level(caps.gles.level) || caps.gles.isDesktopLevel)
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Alignment 1 means rows are packed without padding: three RGB24 texels take 9 bytes, where
    // GL's default alignment of 4 would expect 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    // BindFramebuffer skips on equality even during a reset, so both slots need a value that no
    // real framebuffer name matches.
    m_State.framebuffers[0] = m_State.framebuffers[1] = kGlInvalidBinding;
    BindFramebuffer(0, context.defaultFramebuffer);
    BindFramebuffer(1, 0);

    m_State.defaultVertexArray = context.vertexArray;
    if (caps.gles.hasVertexArrayObject)
    {
        m_State.vertexArray = kGlInvalidBinding;
        // Attribute enables and pointers belong to the bound vertex array, so the context's own
        // array must be bound before the loop below disables them.
        BindVertexArray(context.vertexArray);
    }

    for (int index = 0; index < caps.gles.maxVertexAttribs; ++index)
        glDisableVertexAttribArray(index);
    m_State.enabledAttributes = 0;
    std::memset(static_cast<void*>(m_State.attributes), 0, sizeof(m_State.attributes));
}

void GlApi::ResetState(const GlContextRecord& context)
{
    // The flag stays false until all three steps are done, so the setters they use cannot skip a
    // call because of stale values. Setting it earlier would leave GL and the cache disagreeing.
    m_StateValid = false;
    ResetCapabilitiesAndFixedState();
    ResetSamplersAndBuffers();
    ResetTexturesFramebuffersAndAttributes(context);
    m_StateValid = true;
}
