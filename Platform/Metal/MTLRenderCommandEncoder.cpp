/*
 * Replays Metal render-encoder calls as OpenGL ES calls on the current context. Construction
 * builds a framebuffer from the pass descriptor, resets the context's state and performs the
 * clears; endEncoding resolves multisampled targets and deletes the framebuffer. Between the two,
 * viewport, scissor, raster and depth-stencil setters reach the driver at once, while the
 * pipeline, buffers, textures and samplers are just recorded and bound by PrepareDraw at each
 * draw. The choice of where y is flipped is shared by the clip origin, the front-face winding and
 * the sign given to the vertex shader, and the three have to change together.
 */
#include "Platform/Metal/MTLRenderCommandEncoder.h"

#include <GLES3/gl32.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstring>

#include "Platform/GLES/GlesContext.h"
#include "Platform/Metal/MTLCommandBuffer.h"
#include "Platform/Metal/MTLDevice.h"
#include "Platform/Metal/MTLPixelFormatTable.h"
#include "Platform/Metal/MTLRenderPipelineState.h"
#include "Platform/Metal/MTLResources.h"

namespace
{
// OpenGL ES 3 guarantees at least 16 vertex attributes, so each location below this bound is valid
// on any driver.
constexpr GLuint kMetalMaxAttributeLocations = 16;

using ClipControlFunction = void(GL_APIENTRY*)(GLenum origin, GLenum depth);

// The driver's clip-origin control, or null when it lacks one; looked up with the first
// encoder, once a context is current.
ClipControlFunction ClipControl()
{
    // The static is initialised once for the whole process, and a null result is kept as well. A
    // first call without a current context would therefore settle the answer wrongly for all later
    // encoders.
    static const ClipControlFunction function = []() -> ClipControlFunction {
        GLint count = 0;
        glGetIntegerv(GL_NUM_EXTENSIONS, &count);
        for (GLint i = 0; i < count; ++i)
        {
            const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
            if (name != nullptr && std::strcmp(name, "GL_EXT_clip_control") == 0)
                return reinterpret_cast<ClipControlFunction>(GlesGetProcAddress("glClipControlEXT"));
        }
        return nullptr;
    }();
    return function;
}

GLenum MetalCompareToGl(MTLCompareFunction compare)
{
    // Indexed by the Metal enum value, so the order of the entries must follow the enum. The bound
    // check keeps an out-of-range value from reading past the table and lets it pass the test
    // instead.
    static const GLenum table[] = {GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return compare <= MTLCompareFunctionAlways ? table[compare] : GL_ALWAYS;
}

GLenum MetalStencilOperationToGl(MTLStencilOperation operation)
{
    // Metal's clamping increment and decrement come before Invert and its wrapping ones after;
    // GL_INCR and GL_DECR are the saturating forms, so they belong at positions 3 and 4.
    static const GLenum table[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
    return operation <= MTLStencilOperationDecrementWrap ? table[operation] : GL_KEEP;
}

GLenum MetalBlendFactorToGl(MTLBlendFactor factor)
{
    static const GLenum table[] = {GL_ZERO, GL_ONE, GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                                   GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_SRC_ALPHA_SATURATE};
    // A factor past the end of the table becomes GL_ONE, which leaves its operand unscaled.
    return factor <= MTLBlendFactorSourceAlphaSaturated ? table[factor] : GL_ONE;
}

GLenum MetalBlendOperationToGl(MTLBlendOperation operation)
{
    // With GL_MIN and GL_MAX the blend factors are ignored, as they are in Metal.
    static const GLenum table[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX};
    return operation <= MTLBlendOperationMax ? table[operation] : GL_FUNC_ADD;
}

GLenum MetalPrimitiveToGl(MTLPrimitiveType primitive)
{
    switch (primitive)
    {
    case MTLPrimitiveTypePoint: return GL_POINTS;
    case MTLPrimitiveTypeLine: return GL_LINES;
    case MTLPrimitiveTypeLineStrip: return GL_LINE_STRIP;
    case MTLPrimitiveTypeTriangleStrip: return GL_TRIANGLE_STRIP;
    default: return GL_TRIANGLES;
    }
}

// The arguments of glVertexAttribPointer for one Metal format. A components value of 0 marks a
// format without an equivalent here, and BindVertexInputs skips such attributes.
struct MetalGlVertexFormat
{
    GLint components = 0;
    GLenum type = 0;
    GLboolean normalized = GL_FALSE;
    GLuint elementBytes = 0;
};

// The formats that are not normalised still reach the shader as floats: a byte of 255 arrives as
// 255.0 from UChar4 and as 1.0 from UChar4Normalized.
MetalGlVertexFormat MetalVertexFormatToGl(MTLVertexFormat format)
{
    switch (format)
    {
    case MTLVertexFormatUChar2: return {2, GL_UNSIGNED_BYTE, GL_FALSE, 2};
    case MTLVertexFormatUChar3: return {3, GL_UNSIGNED_BYTE, GL_FALSE, 3};
    case MTLVertexFormatUChar4: return {4, GL_UNSIGNED_BYTE, GL_FALSE, 4};
    case MTLVertexFormatUChar4Normalized: return {4, GL_UNSIGNED_BYTE, GL_TRUE, 4};
    case MTLVertexFormatHalf2: return {2, GL_HALF_FLOAT, GL_FALSE, 4};
    case MTLVertexFormatHalf3: return {3, GL_HALF_FLOAT, GL_FALSE, 6};
    case MTLVertexFormatHalf4: return {4, GL_HALF_FLOAT, GL_FALSE, 8};
    case MTLVertexFormatFloat: return {1, GL_FLOAT, GL_FALSE, 4};
    case MTLVertexFormatFloat2: return {2, GL_FLOAT, GL_FALSE, 8};
    case MTLVertexFormatFloat3: return {3, GL_FLOAT, GL_FALSE, 12};
    case MTLVertexFormatFloat4: return {4, GL_FLOAT, GL_FALSE, 16};
    default: return {};
    }
}

// Attaches to whatever framebuffer is bound for drawing, so the caller binds it first; BeginPass
// uses it for the pass and ApplyStoreActions for the resolve target. The descriptor must have a
// texture, as it is dereferenced unchecked.
void AttachMetalTexture(GLenum attachment, const MTLRenderPassAttachmentDescriptor& descriptor)
{
    const MTLTexture* texture = descriptor.texture.get();
    const auto level = static_cast<GLint>(descriptor.level);
    switch (texture->GlTarget())
    {
    case GL_TEXTURE_2D_ARRAY:
        glFramebufferTextureLayer(GL_DRAW_FRAMEBUFFER, attachment, texture->GlTexture(), level, static_cast<GLint>(descriptor.slice));
        break;
    // The layer of a 3D texture is one of its depth planes, so depthPlane is used here where an
    // array uses slice.
    case GL_TEXTURE_3D:
        glFramebufferTextureLayer(GL_DRAW_FRAMEBUFFER, attachment, texture->GlTexture(), level, static_cast<GLint>(descriptor.depthPlane));
        break;
    case GL_TEXTURE_CUBE_MAP:
        // Metal and OpenGL number the cube faces in the same order, so slice 2 becomes POSITIVE_X
        // + 2, the +Y face. The clamp to 5 keeps a larger slice from producing an enum that is no
        // face.
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, attachment,
                               GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(std::min<uint64_t>(descriptor.slice, 5)),
                               texture->GlTexture(), level);
        break;
    default: glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, attachment, texture->GlTarget(), texture->GlTexture(), level); break;
    }
}

// A format that also carries stencil is attached to both points in one call, which is why
// BeginPass attaches a stencil texture separately just when it differs from the depth texture.
GLenum MetalDepthAttachmentPoint(const MTLTexture* texture)
{
    return MTLGlFormatOf(texture->StoredFormat()).stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
}
}

// The new descriptor already has a reference count of one, so Adopt takes it over; the plain
// MTLRef constructor would retain it again and it would never be freed. BeginPass issues OpenGL
// calls, so a context must be current when an encoder is made.
MTLRenderCommandEncoder::MTLRenderCommandEncoder(MTLCommandBuffer* commandBuffer, const MTLRenderPassDescriptor& descriptor)
    : m_CommandBuffer(commandBuffer), m_Pass(MTLRef<MTLRenderPassDescriptor>::Adopt(new MTLRenderPassDescriptor))
{
    // The attachments are read again when the pass ends, so the encoder keeps its own descriptor
    // and the caller may reuse the one passed in.
    m_Pass->colorAttachments = descriptor.colorAttachments;
    m_Pass->depthAttachment = descriptor.depthAttachment;
    m_Pass->stencilAttachment = descriptor.stencilAttachment;
    BeginPass();
}

MTLRenderCommandEncoder::~MTLRenderCommandEncoder()
{
    // Reached with work to do just when the encoder is dropped without endEncoding; the resolves
    // are then not performed. The name belongs to the device's context, so it is deleted only
    // where that context is current.
    if (!m_Ended && m_Framebuffer != 0 && m_CommandBuffer->device()->IsCurrentOnThisThread())
        glDeleteFramebuffers(1, &m_Framebuffer);
}

// Order matters: the attachments give the pass its size, the size gives the default viewport and
// scissor, and the clears come last because they need the complete framebuffer.
void MTLRenderCommandEncoder::BeginPass()
{
    glGenFramebuffers(1, &m_Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    GLenum drawBuffers[kMTLMaxColorAttachments] = {};
    GLsizei drawBufferCount = 0;
    for (int i = 0; i < kMTLMaxColorAttachments; ++i)
    {
        const MTLRenderPassColorAttachmentDescriptor& attachment = m_Pass->colorAttachments[static_cast<size_t>(i)];
        // OpenGL ES requires entry i to be either GL_NONE or colour attachment i, so gaps are
        // kept. Textures in slots 0 and 2 give {0, none, 2} and a count of 3.
        drawBuffers[i] = GL_NONE;
        if (!attachment.texture)
            continue;
        AttachMetalTexture(GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i), attachment);
        drawBuffers[i] = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i);
        drawBufferCount = i + 1;
        // The first colour attachment with a texture sets the pass size, measured at its mip
        // level: 100 x 60 at level 3 is 12 x 7. The lower limit of 1 covers levels where the shift
        // reaches 0.
        if (m_Width == 0)
        {
            m_Width = std::max<uint64_t>(1, attachment.texture->width() >> attachment.level);
            m_Height = std::max<uint64_t>(1, attachment.texture->height() >> attachment.level);
        }
    }
    glDrawBuffers(drawBufferCount, drawBuffers);
    if (m_Pass->depthAttachment.texture)
    {
        AttachMetalTexture(MetalDepthAttachmentPoint(m_Pass->depthAttachment.texture.get()), m_Pass->depthAttachment);
        if (m_Width == 0)
        {
            m_Width = m_Pass->depthAttachment.texture->width();
            m_Height = m_Pass->depthAttachment.texture->height();
        }
    }
    // A texture used for both depth and stencil is already on the combined attachment point by
    // now.
    if (m_Pass->stencilAttachment.texture && m_Pass->stencilAttachment.texture != m_Pass->depthAttachment.texture)
        AttachMetalTexture(GL_STENCIL_ATTACHMENT, m_Pass->stencilAttachment);
    // The encoder's state starts as Metal's defaults.
    m_Width = std::max<uint64_t>(m_Width, 1);
    m_Height = std::max<uint64_t>(m_Height, 1);
    glUseProgram(0);
    // OpenGL state belongs to the context and outlives an encoder, so what the previous pass left
    // has to be overwritten here.
    glViewport(0, 0, static_cast<GLsizei>(m_Width), static_cast<GLsizei>(m_Height));
    glDepthRangef(0.0f, 1.0f);
    glScissor(0, 0, static_cast<GLsizei>(m_Width), static_cast<GLsizei>(m_Height));
    // The test stays on for the whole pass. With the full-size rectangle it clips nothing, and
    // setScissorRect then has to change just the rectangle.
    glEnable(GL_SCISSOR_TEST);
    ApplyClipOrigin();
    ApplyRasterState();
    ApplyDepthStencil();
    ApplyLoadActions();
}

// OpenGL clears obey the scissor test and the write masks, unlike Metal's load actions, so both
// are opened before each clear. Attachments with another load action are left untouched.
void MTLRenderCommandEncoder::ApplyLoadActions()
{
    glDisable(GL_SCISSOR_TEST);
    for (int i = 0; i < kMTLMaxColorAttachments; ++i)
    {
        const MTLRenderPassColorAttachmentDescriptor& attachment = m_Pass->colorAttachments[static_cast<size_t>(i)];
        if (!attachment.texture || attachment.loadAction != MTLLoadActionClear)
            continue;
        // Not restored afterwards, because PrepareDraw sets the mask of each attachment before a
        // draw.
        glColorMaski(static_cast<GLuint>(i), GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        const MTLClearColor& c = attachment.clearColor;
        // An integer attachment must be cleared through the integer call; a float clear of it
        // gives undefined results. The clear colour is truncated, so 3.7 becomes 3.
        if (MTLGlFormatOf(attachment.texture->StoredFormat()).integer)
        {
            const GLuint values[] = {static_cast<GLuint>(c.red), static_cast<GLuint>(c.green), static_cast<GLuint>(c.blue),
                                     static_cast<GLuint>(c.alpha)};
            glClearBufferuiv(GL_COLOR, i, values);
        }
        else
        {
            const GLfloat values[] = {static_cast<GLfloat>(c.red), static_cast<GLfloat>(c.green), static_cast<GLfloat>(c.blue),
                                      static_cast<GLfloat>(c.alpha)};
            glClearBufferfv(GL_COLOR, i, values);
        }
    }
    const bool clearDepth = m_Pass->depthAttachment.texture && m_Pass->depthAttachment.loadAction == MTLLoadActionClear;
    const bool clearStencil = m_Pass->stencilAttachment.texture && m_Pass->stencilAttachment.loadAction == MTLLoadActionClear;
    if (clearDepth)
    {
        glDepthMask(GL_TRUE);
        const GLfloat depth = static_cast<GLfloat>(m_Pass->depthAttachment.clearDepth);
        glClearBufferfv(GL_DEPTH, 0, &depth);
    }
    if (clearStencil)
    {
        // A write mask left by an earlier pass would otherwise limit which of the 8 stencil bits
        // are cleared.
        glStencilMask(0xFF);
        const GLint stencil = static_cast<GLint>(m_Pass->stencilAttachment.clearStencil);
        glClearBufferiv(GL_STENCIL, 0, &stencil);
    }
    glEnable(GL_SCISSOR_TEST);
    // Puts back the depth and stencil write state that the clears may have opened; without it
    // depth writes could stay on for a pass that has set no depth-stencil state.
    ApplyDepthStencil();
}

// Resolves multisampled colour attachments by blitting each into its resolve texture through the
// device's shared framebuffer. It has to run before m_Framebuffer is deleted and with the scissor
// test off, since blits are clipped by it.
void MTLRenderCommandEncoder::ApplyStoreActions()
{
    MTLDevice* device = m_CommandBuffer->device();
    for (int i = 0; i < kMTLMaxColorAttachments; ++i)
    {
        const MTLRenderPassColorAttachmentDescriptor& attachment = m_Pass->colorAttachments[static_cast<size_t>(i)];
        if (!attachment.texture || !attachment.resolveTexture || attachment.storeAction != MTLStoreActionMultisampleResolve)
            continue;
        // The pass framebuffer becomes the source and the resolve framebuffer the target, so the
        // attach call below, which works on the draw binding, does not alter the pass's own
        // attachments.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Framebuffer);
        glReadBuffer(GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i));
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, device->ResolveFramebuffer());
        // Just the texture is filled in; level and slice keep the descriptor's defaults.
        MTLRenderPassAttachmentDescriptor target;
        target.texture = attachment.resolveTexture;
        AttachMetalTexture(GL_COLOR_ATTACHMENT0, target);
        const GLenum drawBuffer = GL_COLOR_ATTACHMENT0;
        glDrawBuffers(1, &drawBuffer);
        const auto w = static_cast<GLint>(m_Width);
        const auto h = static_cast<GLint>(m_Height);
        // OpenGL ES accepts a multisample resolve only when both rectangles are identical, so the
        // pass size serves for source and target.
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
}

// A second call does nothing. Once m_Ended is set PrepareDraw refuses further draws, and the
// zeroed name leaves the destructor nothing to delete.
void MTLRenderCommandEncoder::endEncoding()
{
    if (m_Ended)
        return;
    m_Ended = true;
    glDisable(GL_SCISSOR_TEST);
    ApplyStoreActions();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &m_Framebuffer);
    m_Framebuffer = 0;
}

// Just recorded: program, blending and masks are applied by PrepareDraw, so switching pipelines
// without drawing costs no OpenGL calls. After a null state, draws are skipped until another is
// set.
void MTLRenderCommandEncoder::setRenderPipelineState(MTLRenderPipelineState* state)
{
    m_Pipeline = state;
}

void MTLRenderCommandEncoder::setDepthStencilState(MTLDepthStencilState* state)
{
    m_DepthStencil = state;
    ApplyDepthStencil();
}

void MTLRenderCommandEncoder::setStencilReferenceValue(uint32_t value)
{
    // OpenGL takes the reference together with the compare function and read mask, so the whole
    // depth-stencil state is sent again.
    m_StencilReference = value;
    ApplyDepthStencil();
}

void MTLRenderCommandEncoder::setCullMode(MTLCullMode mode)
{
    m_CullMode = mode;
    ApplyRasterState();
}

void MTLRenderCommandEncoder::setFrontFacingWinding(MTLWinding winding)
{
    m_Winding = winding;
    ApplyRasterState();
}

// The third argument is ignored, since glPolygonOffset takes a factor and units and has no further
// limit.
void MTLRenderCommandEncoder::setDepthBias(float bias, float slopeScale, float)
{
    m_DepthBias = bias;
    m_SlopeScale = slopeScale;
    ApplyRasterState();
}

void MTLRenderCommandEncoder::setTriangleFillMode(MTLTriangleFillMode mode)
{
    // OpenGL ES draws no wireframes: the mode is kept for the caller and triangles stay filled.
    m_FillMode = mode;
}

void MTLRenderCommandEncoder::setViewport(const MTLViewport& viewport)
{
    // Row 0 of every attachment is the top row, as in Metal: the rectangle needs no flip.
    glViewport(static_cast<GLint>(viewport.originX), static_cast<GLint>(viewport.originY), static_cast<GLsizei>(viewport.width),
               static_cast<GLsizei>(viewport.height));
    // Works with the epilogue's depth mapping: Metal z 0.25 becomes -0.5 in OpenGL's clip range,
    // and a depth range of 0 to 1 brings it back to 0.25 in the depth buffer.
    glDepthRangef(static_cast<GLfloat>(viewport.znear), static_cast<GLfloat>(viewport.zfar));
}

void MTLRenderCommandEncoder::setScissorRect(const MTLScissorRect& rect)
{
    glScissor(static_cast<GLint>(rect.x), static_cast<GLint>(rect.y), static_cast<GLsizei>(rect.width), static_cast<GLsizei>(rect.height));
}

// The slot holds a strong reference until it is replaced or the encoder is destroyed. A null
// buffer empties the slot, and an index past the table is ignored. Nothing is bound before the
// next draw.
void MTLRenderCommandEncoder::setVertexBuffer(MTLBuffer* buffer, uint64_t offset, uint64_t index)
{
    if (index < m_VertexBuffers.size())
        m_VertexBuffers[index] = BufferBinding{MTLRef<MTLBuffer>(buffer), offset};
}

void MTLRenderCommandEncoder::setFragmentBuffer(MTLBuffer* buffer, uint64_t offset, uint64_t index)
{
    if (index < m_FragmentBuffers.size())
        m_FragmentBuffers[index] = BufferBinding{MTLRef<MTLBuffer>(buffer), offset};
}

// Vertex and fragment texture n share texture unit n.
void MTLRenderCommandEncoder::setVertexTexture(MTLTexture* texture, uint64_t index)
{
    if (index < m_Textures.size())
        m_Textures[index] = texture;
}

void MTLRenderCommandEncoder::setFragmentTexture(MTLTexture* texture, uint64_t index)
{
    // As both stages use one table, the later of two calls for the same index decides what both
    // stages see.
    setVertexTexture(texture, index);
}

void MTLRenderCommandEncoder::setVertexSamplerState(MTLSamplerState* sampler, uint64_t index)
{
    if (index < m_Samplers.size())
        m_Samplers[index] = sampler;
}

void MTLRenderCommandEncoder::setFragmentSamplerState(MTLSamplerState* sampler, uint64_t index)
{
    // Samplers share slots between the stages as the textures do.
    setVertexSamplerState(sampler, index);
}

// Without the driver's clip control the request is dropped and the epilogue keeps negating y. The
// winding is applied again because it depends on the flag; the shader's y sign follows at the next
// draw.
void MTLRenderCommandEncoder::setEdgeTiesOfBottomRowFirstStorage(bool bottomRowFirst)
{
    m_TiesOfBottomRowFirst = bottomRowFirst && ClipControl() != nullptr;
    ApplyClipOrigin();
    ApplyRasterState();
}

// The driver breaks ties by the stored rows. The epilogue's negated y mirrors the picture but
// not that rule; flipping y in the viewport instead (upper-left clip origin) mirrors both.
void MTLRenderCommandEncoder::ApplyClipOrigin()
{
    // Without the extension the origin stays at OpenGL's lower left, which matches the flag being
    // false. The depth mode is the same in both cases, so the epilogue's depth mapping holds for
    // either origin.
    if (const ClipControlFunction clipControl = ClipControl())
        clipControl(m_TiesOfBottomRowFirst ? GL_UPPER_LEFT_EXT : GL_LOWER_LEFT_EXT, GL_NEGATIVE_ONE_TO_ONE_EXT);
}

void MTLRenderCommandEncoder::ApplyRasterState()
{
    if (m_CullMode == MTLCullModeNone)
        glDisable(GL_CULL_FACE);
    else
    {
        glEnable(GL_CULL_FACE);
        glCullFace(m_CullMode == MTLCullModeFront ? GL_FRONT : GL_BACK);
    }
    // The vertex epilogue negates y, which mirrors every triangle: Metal's clockwise is OpenGL's
    // counter-clockwise. A flip in the viewport leaves the facing as clip space has it.
    const bool clockwise = (m_Winding == MTLWindingClockwise) == m_TiesOfBottomRowFirst;
    // Metal clockwise with the negated y compares true with false and selects GL_CCW; with the
    // viewport flip it compares true with true and selects GL_CW. Counter-clockwise gives the
    // opposite in both cases.
    glFrontFace(clockwise ? GL_CW : GL_CCW);
    if (m_DepthBias != 0.0f || m_SlopeScale != 0.0f)
    {
        glEnable(GL_POLYGON_OFFSET_FILL);
        // OpenGL takes the slope factor first and the constant bias second, the reverse of
        // setDepthBias.
        glPolygonOffset(m_SlopeScale, m_DepthBias);
    }
    else
        glDisable(GL_POLYGON_OFFSET_FILL);
}

void MTLRenderCommandEncoder::ApplyDepthStencil()
{
    const MTLDepthStencilState* state = m_DepthStencil.get();
    // The test stays on even without a state, because OpenGL writes no depth while it is off. A
    // compare function of "always" has the effect of no test.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(MetalCompareToGl(state != nullptr ? state->depthCompare : MTLCompareFunctionAlways));
    glDepthMask(state != nullptr && state->depthWrite ? GL_TRUE : GL_FALSE);
    // Leaves early, so the masks and functions of an earlier state remain in the driver but have
    // no effect on draws while the test is off.
    if (state == nullptr || !state->stencilEnabled)
    {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    // Both faces get the same reference value, while compare, masks and operations come from each
    // face's own settings.
    const auto applyFace = [this](GLenum face, const MTLStencilFace& values) {
        glStencilFuncSeparate(face, MetalCompareToGl(values.compare), static_cast<GLint>(m_StencilReference), values.readMask);
        glStencilOpSeparate(face, MetalStencilOperationToGl(values.stencilFail), MetalStencilOperationToGl(values.depthFail),
                            MetalStencilOperationToGl(values.pass));
        glStencilMaskSeparate(face, values.writeMask);
    };
    applyFace(GL_FRONT, state->front);
    applyFace(GL_BACK, state->back);
}

// Brings the recorded state into the driver before each draw. It returns false, and the draw is
// dropped, when the encoder has ended or no pipeline is set.
bool MTLRenderCommandEncoder::PrepareDraw()
{
    if (m_Ended || !m_Pipeline)
        return false;
    // Bound again for each draw, so that a draw does not depend on what was bound since the pass
    // began.
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glUseProgram(m_Pipeline->GlProgram());
    // The sign has to agree with ApplyClipOrigin: exactly one of the shader and the viewport flips
    // y. Flipping in both or in neither would turn the picture upside down.
    m_Pipeline->UseClipYSign(m_TiesOfBottomRowFirst ? 1.0f : -1.0f);
    const auto& attachments = m_Pipeline->ColorAttachments();
    for (int i = 0; i < kMTLMaxColorAttachments; ++i)
    {
        const MTLRenderPipelineColorAttachmentDescriptor& a = attachments[static_cast<size_t>(i)];
        const auto index = static_cast<GLuint>(i);
        // Set before the blending check because the mask applies to unblended attachments too. A
        // mask of red and alpha gives true, false, false, true.
        glColorMaski(index, (a.writeMask & MTLColorWriteMaskRed) != 0, (a.writeMask & MTLColorWriteMaskGreen) != 0,
                     (a.writeMask & MTLColorWriteMaskBlue) != 0, (a.writeMask & MTLColorWriteMaskAlpha) != 0);
        if (!a.blendingEnabled)
        {
            glDisablei(GL_BLEND, index);
            continue;
        }
        glEnablei(GL_BLEND, index);
        glBlendFuncSeparatei(index, MetalBlendFactorToGl(a.sourceRGBBlendFactor), MetalBlendFactorToGl(a.destinationRGBBlendFactor),
                             MetalBlendFactorToGl(a.sourceAlphaBlendFactor), MetalBlendFactorToGl(a.destinationAlphaBlendFactor));
        glBlendEquationSeparatei(index, MetalBlendOperationToGl(a.rgbBlendOperation), MetalBlendOperationToGl(a.alphaBlendOperation));
    }
    if (m_Pipeline->AlphaToCoverage())
        glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    else
        glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    BindVertexInputs(0);
    BindUniformBlocks();
    BindTextures();
    return true;
}

void MTLRenderCommandEncoder::BindVertexInputs(uint64_t)
{
    // Enabled arrays outlast a pipeline change, so all are switched off first; otherwise one left
    // by an earlier pipeline could still be read from its old buffer.
    for (GLuint location = 0; location < kMetalMaxAttributeLocations; ++location)
        glDisableVertexAttribArray(location);
    // A pipeline without a vertex descriptor draws with no attribute arrays at all.
    if (!m_Pipeline->HasVertexDescriptor())
        return;
    const MTLVertexDescriptor& descriptor = m_Pipeline->VertexDescriptor();
    for (GLuint location = 0; location < kMetalMaxAttributeLocations; ++location)
    {
        const MTLVertexAttributeDescriptor& attribute = descriptor.attributes[location];
        const MetalGlVertexFormat format = MetalVertexFormatToGl(attribute.format);
        if (format.components == 0 || attribute.bufferIndex >= m_VertexBuffers.size())
            continue;
        const BufferBinding& binding = m_VertexBuffers[attribute.bufferIndex];
        if (!binding.buffer)
            continue;
        const MTLVertexBufferLayoutDescriptor& layout = descriptor.layouts[attribute.bufferIndex];
        // glVertexAttribPointer records the buffer bound at the time of the call, so the binding
        // must come first. The whole buffer is requested because this method is not told which
        // vertices the draw reads.
        glBindBuffer(GL_ARRAY_BUFFER, binding.buffer->SyncedGlBuffer(0, binding.buffer->length()));
        glEnableVertexAttribArray(location);
        // With a buffer bound, the pointer argument is a byte offset into it: a binding offset of
        // 256 and an attribute offset of 12 start at byte 268.
        glVertexAttribPointer(location, format.components, format.type, format.normalized, static_cast<GLsizei>(layout.stride),
                              reinterpret_cast<const void*>(static_cast<uintptr_t>(binding.offset + attribute.offset)));
        // Without instancing, a divisor of 1 makes every vertex read the first element.
        const GLuint divisor = layout.stepFunction == MTLVertexStepFunctionPerVertex ? 0
                               : layout.stepFunction == MTLVertexStepFunctionConstant ? 1
                                                                                        : static_cast<GLuint>(layout.stepRate);
        // The divisor belongs to the location and persists, so it is written for per-vertex data
        // as well, where 0 undoes an earlier value.
        glVertexAttribDivisor(location, divisor);
    }
}

void MTLRenderCommandEncoder::BindUniformBlocks()
{
    for (const MTLRenderPipelineState::UniformBlock& block : m_Pipeline->UniformBlocks())
    {
        // Metal numbers buffers separately for each stage, so the block's stage decides which
        // table its index refers to.
        const auto& buffers = block.fragment ? m_FragmentBuffers : m_VertexBuffers;
        if (block.bufferIndex >= buffers.size() || !buffers[block.bufferIndex].buffer)
            continue;
        MTLBuffer* buffer = buffers[block.bufferIndex].buffer.get();
        const uint64_t offset = buffers[block.bufferIndex].offset;
        // The subtraction below is unsigned and would wrap for an offset past the end; an offset
        // equal to the length would give an empty range, which OpenGL rejects.
        if (offset >= buffer->length())
            continue;
        // The range is cut at the buffer's end: a block of 256 bytes at offset 896 of a 1024-byte
        // buffer binds 128. OpenGL also requires the offset to be a multiple of the driver's
        // uniform buffer alignment.
        const uint64_t size = std::min<uint64_t>(block.size, buffer->length() - offset);
        glBindBufferRange(GL_UNIFORM_BUFFER, block.binding, buffer->SyncedGlBuffer(offset, size), static_cast<GLintptr>(offset),
                          static_cast<GLsizeiptr>(size));
    }
}

void MTLRenderCommandEncoder::BindTextures()
{
    for (size_t unit = 0; unit < m_Textures.size(); ++unit)
    {
        // An empty slot is passed over, so its unit keeps whatever was bound before.
        if (!m_Textures[unit])
            continue;
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(m_Textures[unit]->GlTarget(), m_Textures[unit]->GlTexture());
        // One bit per unit tells whether the shader samples it with depth comparison: a mask of 4
        // marks unit 2, as 4 >> 2 & 1 is 1. Units from 32 up have no bit, and the check keeps the
        // shift in range.
        const bool comparing = unit < 32 && (m_Pipeline->ShadowSamplerUnits() >> unit & 1u) != 0;
        // Sampler 0 unbinds the unit's sampler object, so the texture's own parameters apply.
        glBindSampler(static_cast<GLuint>(unit), m_Samplers[unit] ? m_Samplers[unit]->GlSampler(comparing) : 0);
    }
    // Later glBindTexture calls elsewhere then act on unit 0 and not on the last unit used here.
    glActiveTexture(GL_TEXTURE0);
}

void MTLRenderCommandEncoder::drawPrimitives(MTLPrimitiveType primitive, uint64_t vertexStart, uint64_t vertexCount)
{
    // The count is checked first, so an empty draw touches no OpenGL state.
    if (vertexCount == 0 || !PrepareDraw())
        return;
    glDrawArrays(MetalPrimitiveToGl(primitive), static_cast<GLint>(vertexStart), static_cast<GLsizei>(vertexCount));
}

void MTLRenderCommandEncoder::drawIndexedPrimitives(MTLPrimitiveType primitive, uint64_t indexCount, MTLIndexType indexType,
                                                    MTLBuffer* indexBuffer, uint64_t indexBufferOffset)
{
    if (indexCount == 0 || indexBuffer == nullptr || !PrepareDraw())
        return;
    // The indices are bound after PrepareDraw has succeeded, so a refused draw does not
    // synchronise the index buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer->SyncedGlBuffer(0, indexBuffer->length()));
    // The offset counts bytes, not indices: six 16-bit indices at offset 12 occupy bytes 12 to 23.
    // An index type other than UInt32 is read as 16-bit.
    glDrawElements(MetalPrimitiveToGl(primitive), static_cast<GLsizei>(indexCount),
                   indexType == MTLIndexTypeUInt32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(static_cast<uintptr_t>(indexBufferOffset)));
}
