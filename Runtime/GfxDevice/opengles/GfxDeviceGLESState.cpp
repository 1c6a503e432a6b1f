// Render state objects, transforms, winding, viewport and scissor of the OpenGL ES device.
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlHeaders.h"

namespace
{
// Blend operations 5-20 are logical operations, which OpenGL ES cannot blend with.
bool IsLogicalBlendOperation(uint8_t operation)
{
    return operation >= 5 && operation <= 20;
}

// Source times one plus destination times zero is the source itself, so blending can be switched
// off. Colour and alpha must both be neutral, because a single GL switch covers the two.
bool BlendsNothing(const BlendStateDescriptor& descriptor)
{
    return descriptor.srcColorFactor == 1 && descriptor.dstColorFactor == 0 && descriptor.srcAlphaFactor == 1 &&
           descriptor.dstAlphaFactor == 0 && descriptor.colorBlendOp == 0 && descriptor.alphaBlendOp == 0;
}
} // namespace

// Equal descriptors share one cached state object, which is what lets SetBlendState detect a
// repeated state by comparing pointers.
const DeviceBlendState* GfxDeviceGLES::CreateBlendState(const BlendStateDescriptor& descriptor)
{
    const GlBlendState* state = m_BlendStates.FindOrCreate(descriptor, [this](const BlendStateDescriptor& wanted) {
        GlBlendState translated = TranslateBlendState(wanted);
        if (IsLogicalBlendOperation(wanted.colorBlendOp) || IsLogicalBlendOperation(wanted.alphaBlendOp))
        {
            // The flag lives on the device, so the warning appears once, however many such states
            // are created later.
            if (!m_LoggedLogicBlend)
                WarningString("OpenGL ES has no logical blend operations; blending with add instead");
            m_LoggedLogicBlend = true;
            // Colour and alpha are replaced separately: with colour operation 7 and alpha
            // operation 0, the colour equation becomes add while the alpha equation keeps its
            // translation. The blend factors stay as translated in either case.
            if (IsLogicalBlendOperation(wanted.colorBlendOp))
                translated.colorEquation = GL_FUNC_ADD;
            if (IsLogicalBlendOperation(wanted.alphaBlendOp))
                translated.alphaEquation = GL_FUNC_ADD;
        }
        return translated;
    });
    // The opaque handle is the GL record itself under another type; SetBlendState casts it back
    // before use.
    return reinterpret_cast<const DeviceBlendState*>(state);
}

const DeviceDepthState* GfxDeviceGLES::CreateDepthState(const DepthStateDescriptor& descriptor)
{
    // Unlike blend and stencil states, this one holds just the descriptor; its GL values are
    // worked out when SetDepthState applies it.
    return m_DepthStates.FindOrCreate(descriptor, [](const DepthStateDescriptor& wanted) { return DeviceDepthState{wanted}; });
}

const DeviceStencilState* GfxDeviceGLES::CreateStencilState(const StencilStateDescriptor& descriptor)
{
    const GlStencilState* state = m_StencilStates.FindOrCreate(descriptor, &TranslateStencilState);
    return reinterpret_cast<const DeviceStencilState*>(state);
}

const DeviceRasterState* GfxDeviceGLES::CreateRasterState(const RasterStateDescriptor& descriptor)
{
    return m_RasterStates.FindOrCreate(descriptor, [](const RasterStateDescriptor& wanted) { return DeviceRasterState{wanted}; });
}

void GfxDeviceGLES::SetBlendState(const DeviceBlendState* state)
{
    const GlBlendState* blend = reinterpret_cast<const GlBlendState*>(state);
    // Null leaves the current state in force. A repeated pointer sends nothing to GL, so any code
    // that changes the colour mask or blend switches directly in GL would not be corrected here.
    if (blend == nullptr || blend == m_CurrentBlend)
        return;
    m_CurrentBlend = blend;
    ApplyBlendState(*blend);
}

void GfxDeviceGLES::ApplyBlendState(const GlBlendState& state)
{
    const BlendStateDescriptor& descriptor = state.descriptor;
    const uint32_t mask = descriptor.colorWriteMask;
    // Bit 8 is red, 4 green, 2 blue and 1 alpha, so a mask of 14 writes colour and keeps the
    // stored alpha. The mask is sent before the blend test because it applies with blending off
    // too.
    m_Api.glColorMask((mask & 8) != 0, (mask & 4) != 0, (mask & 2) != 0, (mask & 1) != 0);
    if (BlendsNothing(descriptor))
        m_Api.Disable(kGlCapBlend);
    else
    {
        m_Api.Enable(kGlCapBlend);
        m_Api.glBlendFuncSeparate(state.srcColorFactor, state.dstColorFactor, state.srcAlphaFactor, state.dstAlphaFactor);
        m_Api.glBlendEquationSeparate(state.colorEquation, state.alphaEquation);
    }
    if (descriptor.alphaToCoverage != 0)
        m_Api.Enable(kGlCapSampleAlphaToCoverage);
    else
        m_Api.Disable(kGlCapSampleAlphaToCoverage);
}

void GfxDeviceGLES::SetDepthState(const DeviceDepthState* state)
{
    if (state == nullptr || state == m_CurrentDepth)
        return;
    m_CurrentDepth = state;
    const DepthStateDescriptor& descriptor = state->descriptor;
    // Compare function 0 means no test; depth is still written when asked, which needs the test on.
    if (descriptor.compareFunction == 0 && descriptor.depthWrite == 0)
        m_Api.Disable(kGlCapDepthTest);
    else
    {
        m_Api.Enable(kGlCapDepthTest);
        m_Api.glDepthFunc(descriptor.compareFunction == 0 ? GL_ALWAYS : GlCompareFunction(descriptor.compareFunction));
    }
    // Sent even when the test is disabled, since a depth clear obeys this mask as well.
    m_Api.glDepthMask(descriptor.depthWrite != 0 ? GL_TRUE : GL_FALSE);
}

void GfxDeviceGLES::SetStencilState(const DeviceStencilState* state, int32_t reference)
{
    const GlStencilState* stencil = reinterpret_cast<const GlStencilState*>(state);
    // The reference value is not part of the state object, so the same object with a different
    // reference still has to reach GL.
    if (stencil == nullptr || (stencil == m_CurrentStencil && reference == m_CurrentStencilReference))
        return;
    m_CurrentStencil = stencil;
    m_CurrentStencilReference = reference;
    m_Api.SetStencilState(stencil, static_cast<uint32_t>(reference));
}

void GfxDeviceGLES::SetRasterState(const DeviceRasterState* state)
{
    if (state == nullptr || state == m_CurrentRaster)
        return;
    m_CurrentRaster = state;
    ApplyRasterState(*state);
}

void GfxDeviceGLES::ApplyRasterState(const DeviceRasterState& state)
{
    const RasterStateDescriptor& descriptor = state.descriptor;
    // A negative forced mode means no override; zero and above replace the cull mode of the state.
    m_Api.SetCullMode(m_ForceCullMode >= 0 ? m_ForceCullMode : descriptor.cullMode);
    const float bias = static_cast<float>(descriptor.depthBias) + m_GlobalDepthBias;
    const float slopeBias = descriptor.slopeScaledDepthBias + m_GlobalSlopeDepthBias;
    // The sums are tested, not the parts: a state bias of 2 with a global bias of -2 and no slope
    // bias gives 0, and the offset is turned off.
    if (bias == 0.0f && slopeBias == 0.0f)
    {
        m_Api.Disable(kGlCapPolygonOffsetFill);
        return;
    }
    m_Api.Enable(kGlCapPolygonOffsetFill);
    // GL takes the slope factor first and the constant units second.
    m_Api.glPolygonOffset(slopeBias, bias);
}

void GfxDeviceGLES::SetForceCullMode(int32_t mode)
{
    m_ForceCullMode = mode;
    // SetRasterState would skip the state that is already current, so it is applied again
    // directly. With no raster state set yet, the mode takes effect at the first SetRasterState.
    if (m_CurrentRaster != nullptr)
        ApplyRasterState(*m_CurrentRaster);
}

// The global bias adds to the current raster state's own; the next draw may keep that state object,
// so the sum reaches GL now.
void GfxDeviceGLES::SetGlobalDepthBias(float bias, float slopeBias)
{
    GfxDevice::SetGlobalDepthBias(bias, slopeBias);
    if (m_CurrentRaster != nullptr)
        ApplyRasterState(*m_CurrentRaster);
}

void GfxDeviceGLES::SetUserBackfaceMode(bool inverted)
{
    m_UserBackfaceMode = inverted;
    ApplyFrontFace();
}

void GfxDeviceGLES::SetInvertWinding(bool inverted)
{
    m_InvertWinding = inverted;
    ApplyFrontFace();
}

void GfxDeviceGLES::ApplyFrontFace()
{
    // The two flags cancel out: both clear or both set gives clockwise front faces, and exactly
    // one set gives counter-clockwise.
    m_Api.glFrontFace(m_UserBackfaceMode == m_InvertWinding ? GL_CW : GL_CCW);
}

void GfxDeviceGLES::SetWorldMatrix(const Matrix4x4f& matrix)
{
    GfxDevice::SetWorldMatrix(matrix);
    MarkTransformDirty(kWorldMatrixDirty);
}

void GfxDeviceGLES::SetViewMatrix(const Matrix4x4f& matrix)
{
    GfxDevice::SetViewMatrix(matrix);
    // A new view matrix marks the world matrix dirty too, while a new world matrix marks just its
    // own bit.
    MarkTransformDirty(kWorldMatrixDirty | kViewMatrixDirty);
}

void GfxDeviceGLES::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    GfxDevice::SetProjectionMatrix(matrix);
    MarkTransformDirty(kProjectionMatrixDirty);
}

void GfxDeviceGLES::SetViewport(const GfxRectInt& rect)
{
    m_Viewport = rect;
    // While a target switch is pending, the old framebuffer is still bound, so the rectangle is
    // just stored; ApplyPendingTarget sends it after binding the new one.
    if (!m_PendingTargetDirty)
        m_Api.glViewport(rect.x, rect.y, rect.width, rect.height);
}

void GfxDeviceGLES::SetScissorRect(const GfxRectInt& rect)
{
    // The scissor switch is sent at once, even with a target pending; only the rectangle waits for
    // the bind.
    if (!m_ScissorEnabled)
        m_Api.Enable(kGlCapScissorTest);
    m_ScissorEnabled = true;
    m_Scissor = rect;
    if (!m_PendingTargetDirty)
        m_Api.glScissor(rect.x, rect.y, rect.width, rect.height);
}

void GfxDeviceGLES::DisableScissor()
{
    if (m_ScissorEnabled)
        m_Api.Disable(kGlCapScissorTest);
    m_ScissorEnabled = false;
}

// Brings GL up to date with rectangles that were stored while a target was pending. The scissor
// rectangle is skipped when scissoring is off, as SetScissorRect will supply a new one when it
// turns it on.
void GfxDeviceGLES::ApplyViewportAndScissor()
{
    m_Api.glViewport(m_Viewport.x, m_Viewport.y, m_Viewport.width, m_Viewport.height);
    if (m_ScissorEnabled)
        m_Api.glScissor(m_Scissor.x, m_Scissor.y, m_Scissor.width, m_Scissor.height);
}

// Draws with advanced blend equations read what earlier draws wrote only after a barrier, unless
// the driver keeps them coherent.
void GfxDeviceGLES::BlendBarrier()
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    // The entry point is checked besides the capability flags, because calling through a null
    // function pointer would crash.
    if (caps.hasBlendAdvanced && !caps.hasBlendAdvancedCoherent && m_Api.glBlendBarrier != nullptr)
        m_Api.glBlendBarrier();
}
