// The OpenGL ES device's programs, buffers, declarations and draw call.
#include <algorithm>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/opengles/DataBufferGLES.h"
#include "Runtime/GfxDevice/opengles/DrawBufferGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"

namespace
{
// The cast is not checked: it relies on the buffer coming from CreateIndexBuffer or
// CreateVertexBuffer, which both make a DrawBufferGLES. Null stays null.
DrawBufferGLES* AsDrawBuffer(GfxBuffer* buffer)
{
    return static_cast<DrawBufferGLES*>(buffer);
}

// The object kind is tested before the cast. Null or another kind of program gives null, which the
// callers treat as no program.
GlslGpuProgramGLES* AsGlslProgram(GpuProgram* program)
{
    return program != nullptr && program->GetObjectKind() == kGpuProgramObjectGlsl ? static_cast<GlslGpuProgramGLES*>(program)
                                                                                   : nullptr;
}

// Both a null buffer and one without a data buffer are accepted, so DrawBuffers can pass each
// stream without testing it.
void RecordBufferUse(GfxBuffer* buffer)
{
    if (buffer == nullptr)
        return;
    if (DataBufferGLES* data = AsDrawBuffer(buffer)->GetDataBuffer())
        data->RecordUse();
}

// What a program reads when it has no binding of its own: nothing.
const VertexChannelBinding& EmptyChannelBinding()
{
    // The lambda runs on the first call only; later calls return the same cleared binding.
    static const VertexChannelBinding empty = [] {
        VertexChannelBinding binding;
        binding.Clear();
        return binding;
    }();
    return empty;
}
} // namespace

// Parameters are dropped when there is no program, so current parameters imply a current program.
// The matrix bindings change along with them, since SendBuiltinMatrices takes its locations from
// there.
void GfxDeviceGLES::SetCurrentProgram(GlslGpuProgramGLES* program, const GpuProgramParameters* parameters)
{
    m_CurrentProgram = program;
    m_CurrentParameters = program != nullptr ? parameters : nullptr;
    const GpuProgramParameterLayout* layout = m_CurrentParameters != nullptr ? m_CurrentParameters->GetLayout() : nullptr;
    SetPerDrawMatrixBindings(kShaderStageVertex, layout != nullptr ? &layout->builtinMatrices : nullptr);
}

void GfxDeviceGLES::SetShadersThreadable(GpuProgram* program, const GpuProgramParameters* parameters,
                                         const uint8_t* parameterValues)
{
    GlslGpuProgramGLES* glsl = AsGlslProgram(program);
    SetCurrentProgram(glsl, parameters);
    // The program is current by now even if it has no layout; there are just no values to apply.
    if (glsl == nullptr || parameters == nullptr || parameters->GetLayout() == nullptr)
        return;
    glsl->ApplyPackedValues(*this, *parameters->GetLayout(), parameterValues);
}

// Packs the sheet's values by the current program's layout and applies them the way
// SetShadersThreadable does. A program with parameters must have been made current before.
void GfxDeviceGLES::SetShaderPropertiesCopied(const ShaderPropertySheet& properties)
{
    if (m_CurrentProgram == nullptr || m_CurrentParameters == nullptr || m_CurrentParameters->GetLayout() == nullptr)
        return;
    const GpuProgramParameterLayout& layout = *m_CurrentParameters->GetLayout();
    dynamic_array<uint8_t>& buffer = GetParameterBuffer();
    // The buffer is shared between calls, so it is emptied first and the packed values start at
    // its beginning.
    buffer.resize_uninitialized(0);
    layout.PackSheetValues(properties, buffer);
    m_CurrentProgram->ApplyPackedValues(*this, layout, buffer.data());
}

bool GfxDeviceGLES::IsShaderStageActive(ShaderStage stage) const
{
    // Translates the device's stage numbers into program slots. The order of the entries must
    // follow ShaderStage.
    constexpr GlslStageSlot kSlotOfStage[kShaderStageCount] = { kGlslSlotVertex, kGlslSlotFragment, kGlslSlotHull,
                                                                 kGlslSlotDomain, kGlslSlotGeometry };
    // The range tests stand before the table lookup, so a stage outside the table gives false
    // without reading it.
    return m_CurrentProgram != nullptr && stage >= 0 && stage < kShaderStageCount &&
           m_CurrentProgram->HasStage(kSlotOfStage[stage]);
}

void GfxDeviceGLES::DestroyGpuProgram(GpuProgram* program)
{
    // The current program is let go before it is destroyed, or later draws would go through a
    // dangling pointer.
    if (program != nullptr && program == m_CurrentProgram)
        SetCurrentProgram(nullptr, nullptr);
    GfxDevice::DestroyGpuProgram(program);
}

// Registration here is matched by UnregisterBuffer in DeleteBuffer, which is therefore the way to
// free the result.
GfxBuffer* GfxDeviceGLES::CreateIndexBuffer()
{
    DrawBufferGLES* buffer = QUORL_NEW(DrawBufferGLES, kMemGfxDevice, kGfxBufferKindIndex);
    RegisterBuffer(buffer);
    return buffer;
}

GfxBuffer* GfxDeviceGLES::CreateVertexBuffer()
{
    DrawBufferGLES* buffer = QUORL_NEW(DrawBufferGLES, kMemGfxDevice, kGfxBufferKindVertex);
    RegisterBuffer(buffer);
    return buffer;
}

// The unnamed argument is ignored by this device.
void GfxDeviceGLES::UpdateBuffer(GfxBuffer* buffer, int32_t usage, int32_t, uint32_t size, const void* data,
                                 uint32_t flags)
{
    AsDrawBuffer(buffer)->Update(usage, flags, size, data);
}

// The write is finished by EndBufferWrite on the same buffer, which is told how many bytes were
// written.
void* GfxDeviceGLES::BeginBufferWrite(GfxBuffer* buffer, uint32_t offset, uint32_t size)
{
    return AsDrawBuffer(buffer)->BeginWrite(offset, size);
}

void GfxDeviceGLES::EndBufferWrite(GfxBuffer* buffer, uint32_t bytesWritten)
{
    AsDrawBuffer(buffer)->EndWrite(bytesWritten);
}

void GfxDeviceGLES::DeleteBuffer(GfxBuffer* buffer)
{
    if (buffer == nullptr)
        return;
    // Unregistered while the object still exists, then deleted as the type it was created with.
    UnregisterBuffer(buffer);
    QUORL_DELETE(AsDrawBuffer(buffer), kMemGfxDevice);
}

VertexDeclaration* GfxDeviceGLES::GetVertexDeclaration(const VertexChannelLayout& layout)
{
    return m_VertexDeclarations.GetVertexDeclaration(layout);
}

// Draws all ranges from one set of streams. A null declaration draws nothing, and a program
// without a channel binding gets the empty one. The use of the index, constant and vertex buffers
// is recorded after the draws.
void GfxDeviceGLES::DrawBuffers(GfxBuffer* indexBuffer, const VertexStreamSource* streams, int32_t streamCount,
                                const DrawBuffersRange* ranges, int32_t rangeCount, VertexDeclaration* declaration,
                                uint32_t)
{
    if (declaration == nullptr)
        return;
    const VertexChannelLayout& layout = static_cast<VertexDeclarationGLES*>(declaration)->layout;
    const VertexChannelBinding* programBinding =
        m_CurrentParameters != nullptr ? m_CurrentParameters->GetChannelBinding() : nullptr;
    const VertexChannelBinding& binding = programBinding != nullptr ? *programBinding : EmptyChannelBinding();
    // One attribute setup can serve several ranges, so it is given the largest count: ranges of
    // 24, 100 and 60 vertices use 100.
    uint32_t maxVertexCount = 0;
    for (int32_t i = 0; i < rangeCount; ++i)
        maxVertexCount = std::max(maxVertexCount, ranges[i].vertexCount);

    const bool hasBaseVertex = GetDeviceCapabilities().gles.hasBaseVertex;
    // With base-vertex draws the attributes do not depend on the range, so this one setup before
    // the loop is enough.
    if (hasBaseVertex)
        SetupVertexAttributes(*this, binding, layout, streams, 0, uint32_t(streamCount), maxVertexCount);
    BeforeDrawCall();
    uint32_t attributesBaseVertex = 0;
    // Needed because a first range with base vertex 0 equals the starting value of
    // attributesBaseVertex and would otherwise get no setup. Without base-vertex draws, ranges
    // based at 0, 0 and 400 set the attributes up for the first and third.
    bool attributesSet = hasBaseVertex;
    ++m_Stats.drawCalls;
    for (int32_t i = 0; i < rangeCount; ++i)
    {
        const DrawBuffersRange& range = ranges[i];
        // Without base-vertex draws the base vertex goes into the attribute offsets.
        if (!hasBaseVertex && (!attributesSet || range.baseVertex != attributesBaseVertex))
        {
            SetupVertexAttributes(*this, binding, layout, streams, range.baseVertex, uint32_t(streamCount), maxVertexCount);
            attributesBaseVertex = range.baseVertex;
            attributesSet = true;
        }
        DrawRange(range, indexBuffer, !hasBaseVertex);
        // Counted once per call and only if there is a range: three ranges add one draw call and
        // one batch.
        if (i == 0)
            ++m_Stats.batches;
    }
    RecordBufferUse(indexBuffer);
    m_ConstantBuffers.RecordUse();
    for (int32_t i = 0; i < streamCount; ++i)
        RecordBufferUse(streams[i].buffer);
}

// Issues one range, indexed if the index buffer has a data buffer and from firstVertex otherwise.
// baseVertexInAttributes tells whether DrawBuffers has already moved the attribute offsets.
void GfxDeviceGLES::DrawRange(const DrawBuffersRange& range, GfxBuffer* indexBuffer, bool baseVertexInAttributes)
{
    // A mismatch is reported once and the flag then keeps it quiet; the draw still goes ahead.
    if (m_CurrentProgram != nullptr && m_CurrentProgram->HasStage(kGlslSlotGeometry) &&
        int32_t(range.topology) != m_CurrentProgram->GetGeometryInputTopology() && !m_LoggedGeometryTopology)
    {
        m_LoggedGeometryTopology = true;
        ErrorString("The given primitive topology does not match with the topology expected by the geometry shader");
    }
    // With this capability on, GL takes the point size from the vertex shader. It is switched on
    // for this draw only and off again below.
    const bool pointSize = range.topology == kPrimitivePoints && GetDeviceCapabilities().isNotEs20Level;
    if (pointSize)
        m_Api.Enable(kGlCapProgramPointSize);
    const DataBufferGLES* indices = indexBuffer != nullptr ? AsDrawBuffer(indexBuffer)->GetDataBuffer() : nullptr;
    if (indices != nullptr)
    {
        m_Api.BindBuffer(kGlBufferElementArray, indices->GetName());
        // The base vertex is 0 when the attribute offsets include it. Passing it again would count
        // it twice, so a base of 400 would fetch from 800.
        m_Api.DrawElements(range.topology, range.indexByteOffset, int32_t(range.indexCount),
                           baseVertexInAttributes ? 0 : int32_t(range.baseVertex), int32_t(range.instanceCount));
    }
    else
        m_Api.DrawArrays(range.topology, int32_t(range.firstVertex), int32_t(range.vertexCount), int32_t(range.instanceCount));
    if (pointSize)
        m_Api.Disable(kGlCapProgramPointSize);
    m_Stats.AddDrawRange(range.topology, indices != nullptr ? range.indexCount : range.vertexCount, range.vertexCount,
                         range.instanceCount);
}

// Computes and sends only the matrices that depend on a changed input. A new projection alone
// sends the MVP; a new view also sends the three model-view matrices; a new world matrix sends all
// six.
void GfxDeviceGLES::SendBuiltinMatrices(uint32_t dirtyBits)
{
    const uint32_t allBits = kWorldMatrixDirty | kViewMatrixDirty | kProjectionMatrixDirty;
    if ((dirtyBits & allBits) == 0)
        return;
    const PerDrawMatrixBindings& bindings = *GetPerDrawMatrixBindings(kShaderStageVertex);
    const uint32_t worldView = kWorldMatrixDirty | kViewMatrixDirty;
    Matrix4x4f matrices[kBuiltinPerDrawMatrixCount];
    bool send[kBuiltinPerDrawMatrixCount] = {};
    const Matrix4x4f& modelView = GetWorldViewMatrix();
    if (dirtyBits & allBits)
    {
        // Projection times model-view. The order matters, since matrix products do not commute.
        matrices[kShaderMatMVP] = GetDeviceProjectionMatrix();
        matrices[kShaderMatMVP] *= modelView;
        send[kShaderMatMVP] = true;
    }
    if (dirtyBits & worldView)
    {
        matrices[kShaderMatModelView] = modelView;
        matrices[kShaderMatTransModelView] = modelView;
        matrices[kShaderMatTransModelView].Transpose();
        // The inverse is written straight into the output entry and then transposed in place.
        modelView.InvertAffine(matrices[kShaderMatInvTransModelView]);
        matrices[kShaderMatInvTransModelView].Transpose();
        send[kShaderMatModelView] = send[kShaderMatTransModelView] = send[kShaderMatInvTransModelView] = true;
    }
    if (dirtyBits & kWorldMatrixDirty)
    {
        matrices[kShaderMatObjectToWorld] = GetWorldMatrix();
        GetWorldMatrix().InvertAffine(matrices[kShaderMatWorldToObject]);
        send[kShaderMatObjectToWorld] = send[kShaderMatWorldToObject] = true;
    }
    for (int i = 0; i < kBuiltinPerDrawMatrixCount; ++i)
    {
        const BuiltinMatrixBinding& entry = bindings.entries[i];
        // Entries not marked in send were never computed, so they must not be read. A negative
        // location means that the program does not use the matrix.
        if (!send[i] || entry.location < 0)
            continue;
        // A zero value32 marks a plain uniform. glUniformMatrix4fv acts on the program in use, so
        // the current program must be active in GL by now.
        if (entry.value32 == 0)
        {
            m_Api.glUniformMatrix4fv(entry.location, 1, GL_FALSE, matrices[i].GetPtr());
            continue;
        }
        // Otherwise value32 packs two numbers that identify a constant buffer: 0x00C00005 gives 5
        // from the low 16 bits and 192 from the high ones. The location is then the position
        // inside that buffer.
        const uint32_t key = uint32_t(entry.value32);
        const int block = m_ConstantBuffers.FindOrCreate(int32_t(key & 0xFFFFu), key >> 16, nullptr);
        m_ConstantBuffers.SetData(block, uint32_t(entry.location), matrices[i].GetPtr(), sizeof(Matrix4x4f));
    }
}
