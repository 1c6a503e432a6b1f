// Compute kernels, compute buffers, random-write targets and the memory barriers between shader
// writes and later reads, on OpenGL ES 3.1 and desktop levels with compute shaders. Without
// compute support the create operations make nothing and the others find nothing.
#include <algorithm>
#include <cstring>
#include <string>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GpuTextureId.h"
#include "Runtime/GfxDevice/opengles/DataBufferGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlTextureTable.h"

namespace
{
// Usage kinds of the data buffers behind compute buffers, compute constant buffers and the
// shared atomic-counter buffer.
constexpr int32_t kComputeDataUsage = 9;
constexpr int32_t kComputeConstantUsage = 8;
constexpr int32_t kAtomicCounterUsage = 10;

bool HasCompute()
{
    return GetDeviceCapabilities().hasCompute;
}

// A null program gives name 0, which GL reads as no program.
uint32_t ProgramName(ComputeProgram* program)
{
    return program != nullptr ? static_cast<GlComputeProgram*>(program)->name : 0;
}

// The glProgramUniform entry point for a uniform's type and shape; null where GL has none.
using UniformSetter = void (*)(GlApi& api, uint32_t program, int32_t location, int32_t count, const void* values);

// The GL entry point is a template argument, so each instantiation is a plain function with the
// UniformSetter signature and can sit in the tables below. T must be the element type that the
// entry point takes.
template<auto GlApi::*kEntry, class T>
void SetVector(GlApi& api, uint32_t program, int32_t location, int32_t count, const void* values)
{
    (api.*kEntry)(program, location, count, static_cast<const T*>(values));
}

// GL_FALSE means no transpose: the values must already be stored column by column.
template<auto GlApi::*kEntry>
void SetMatrix(GlApi& api, uint32_t program, int32_t location, int32_t count, const void* values)
{
    (api.*kEntry)(program, location, count, GL_FALSE, static_cast<const float*>(values));
}

// Float uniforms by columns (1-4) and rows (1-4); ints and unsigned ints have one column.
constexpr UniformSetter kFloatSetters[4][4] = {
    { &SetVector<&GlApi::glProgramUniform1fv, float>, &SetVector<&GlApi::glProgramUniform2fv, float>,
      &SetVector<&GlApi::glProgramUniform3fv, float>, &SetVector<&GlApi::glProgramUniform4fv, float> },
    { nullptr, &SetMatrix<&GlApi::glProgramUniformMatrix2fv>, &SetMatrix<&GlApi::glProgramUniformMatrix2x3fv>,
      &SetMatrix<&GlApi::glProgramUniformMatrix2x4fv> },
    { nullptr, &SetMatrix<&GlApi::glProgramUniformMatrix3x2fv>, &SetMatrix<&GlApi::glProgramUniformMatrix3fv>,
      &SetMatrix<&GlApi::glProgramUniformMatrix3x4fv> },
    { nullptr, &SetMatrix<&GlApi::glProgramUniformMatrix4x2fv>, &SetMatrix<&GlApi::glProgramUniformMatrix4x3fv>,
      &SetMatrix<&GlApi::glProgramUniformMatrix4fv> },
};
// Indexed by rows - 1, so a three-component int uses entry 2.
constexpr UniformSetter kIntSetters[4] = {
    &SetVector<&GlApi::glProgramUniform1iv, GLint>, &SetVector<&GlApi::glProgramUniform2iv, GLint>,
    &SetVector<&GlApi::glProgramUniform3iv, GLint>, &SetVector<&GlApi::glProgramUniform4iv, GLint>,
};
constexpr UniformSetter kUnsignedSetters[4] = {
    &SetVector<&GlApi::glProgramUniform1uiv, GLuint>, &SetVector<&GlApi::glProgramUniform2uiv, GLuint>,
    &SetVector<&GlApi::glProgramUniform3uiv, GLuint>, &SetVector<&GlApi::glProgramUniform4uiv, GLuint>,
};

// Types are 0 for float, 1 for int and 2 for unsigned int; another type gives null. A float
// uniform with 4 columns and 3 rows takes kFloatSetters[3][2], which is
// glProgramUniformMatrix4x3fv, since GL names matrices columns first.
UniformSetter FindUniformSetter(const ComputeUniformDesc& uniform)
{
    // Keeps both table indices within 0 to 3.
    if (uniform.rows < 1 || uniform.rows > 4 || uniform.columns < 1 || uniform.columns > 4)
        return nullptr;
    if (uniform.type == 0)
        return kFloatSetters[uniform.columns - 1][uniform.rows - 1];
    // GL has no integer matrix uniforms, so more than one column is refused here.
    if (uniform.columns != 1)
        return nullptr;
    return uniform.type == 1 ? kIntSetters[uniform.rows - 1] : uniform.type == 2 ? kUnsignedSetters[uniform.rows - 1] : nullptr;
}
}

// The device comes in as an untyped pointer and is cast without a check, so it must point to a
// GfxDeviceGLES.
void GfxDeviceGLES::IssueMemoryBarrier(uint32_t barrierBits, void* device)
{
    static_cast<GfxDeviceGLES*>(device)->m_Api.glMemoryBarrier(barrierBits);
}

// The result points into the map entry and must not be kept past a DestroyComputeBuffer of the
// same id.
GlComputeBuffer* GfxDeviceGLES::FindComputeBuffer(ComputeBufferId id)
{
    auto found = m_ComputeBuffers.find(id);
    return found != m_ComputeBuffers.end() ? &found->second : nullptr;
}

// Id 0 is refused because 0 marks a free entry in m_AtomicSlotHolders and an empty binding
// elsewhere.
void GfxDeviceGLES::CreateComputeBuffer(ComputeBufferId id, size_t count, size_t stride, uint32_t flags)
{
    if (!HasCompute() || id == 0)
        return;
    // Drops a buffer already held under this id. Without this, emplace would keep the old record
    // and the buffers acquired below would never be released.
    DestroyComputeBuffer(id);
    GlComputeBuffer record;
    // The size is in bytes: 100 elements with a stride of 16 ask for 1600.
    record.data = GetBufferPool().AcquireBuffer(int32_t(count * stride), kComputeDataUsage, true);
    record.count = count;
    record.stride = stride;
    record.flags = flags;
    // Append and counter buffers get a second, 4-byte buffer for their count. Elsewhere a null
    // counter is the test for a buffer without a count.
    if ((flags & (kComputeBufferAppend | kComputeBufferCounter)) != 0)
        record.counter = GetBufferPool().AcquireBuffer(4, kComputeDataUsage, true);
    m_ComputeBuffers.emplace(id, record);
}

// An unknown id is ignored, which lets CreateComputeBuffer call this for each new id.
void GfxDeviceGLES::DestroyComputeBuffer(ComputeBufferId id)
{
    auto found = m_ComputeBuffers.find(id);
    if (found == m_ComputeBuffers.end())
        return;
    GlComputeBuffer& record = found->second;
    record.data->Release();
    if (record.counter != nullptr)
        record.counter->Release();
    // Frees the slot in the shared counter buffer. If the id stayed there, a later buffer created
    // under the same id would pass for the holder, and BindCounter would not load its count.
    if (record.atomicSlot >= 0)
        m_AtomicSlotHolders[record.atomicSlot] = 0;
    m_ComputeBuffers.erase(found);
}

void GfxDeviceGLES::DestroyAllComputeBuffers()
{
    // DestroyComputeBuffer erases the entry, so the loop takes the first one anew each time
    // instead of holding an iterator.
    while (!m_ComputeBuffers.empty())
        DestroyComputeBuffer(m_ComputeBuffers.begin()->first);
    for (auto& [id, buffer] : m_ComputeConstantBuffers)
        buffer->Release();
    m_ComputeConstantBuffers.clear();
    if (m_AtomicCounters != nullptr)
        m_AtomicCounters->Release();
    // BindCounter tests for null and acquires a new shared buffer when a counter is next bound.
    m_AtomicCounters = nullptr;
}

// Copies on the GPU through the two copy targets. Offsets and size are in bytes. It asks for no
// barrier itself, so callers do that first when shaders may have written either buffer. Source and
// destination may be the same buffer as long as the ranges do not overlap, which GL forbids.
void GfxDeviceGLES::CopyBufferBytes(DataBufferGLES& source, int32_t sourceOffset, DataBufferGLES& destination,
                                    int32_t destinationOffset, int32_t size)
{
    m_Api.BindBuffer(kGlBufferCopyRead, source.GetName());
    m_Api.BindBuffer(kGlBufferCopyWrite, destination.GetName());
    m_Api.glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, sourceOffset, destinationOffset, size);
}

// Sets the count only; the elements are written by UpdateComputeBuffer. A buffer without a counter
// is left alone.
void GfxDeviceGLES::SetComputeBufferData(ComputeBufferId id, uint32_t counterValue)
{
    GlComputeBuffer* record = FindComputeBuffer(id);
    if (record == nullptr || record->counter == nullptr)
        return;
    record->counter->Upload(0, 4, &counterValue);
    // While the buffer holds a slot, shaders work on the count in the shared buffer, so the new
    // value must go there too. Slot 2 is at byte 8.
    if (record->atomicSlot >= 0 && m_AtomicCounters != nullptr)
        m_AtomicCounters->Upload(record->atomicSlot * 4, 4, &counterValue);
}

// Writes the 4-byte count of one buffer into another at a byte offset. It does nothing for a
// source whose counterBinding is still negative, or when the count would not fit: with a capacity
// of 16, offset 12 is accepted and 13 is not. The sum is made in 64 bits so that a large offset
// cannot wrap round.
void GfxDeviceGLES::CopyComputeBufferCount(ComputeBufferId source, ComputeBufferId destination, uint32_t destinationOffset)
{
    GlComputeBuffer* from = FindComputeBuffer(source);
    GlComputeBuffer* to = FindComputeBuffer(destination);
    if (from == nullptr || to == nullptr || from->counterBinding < 0 || m_AtomicCounters == nullptr || from->counter == nullptr ||
        int64_t(destinationOffset) + 4 > to->data->GetCapacity())
        return;
    // GL does not order shader writes before a buffer copy by itself, so the barriers for the
    // source, its count and the destination come before the copy.
    m_Barriers.Immediate(kGlBarrierBufferUpdate, from->writeStamp);
    m_Barriers.Immediate(kGlBarrierAtomicCounter, from->counterStamp);
    m_Barriers.Immediate(kGlBarrierBufferUpdate, to->writeStamp);
    // The current count is in the shared buffer while the source holds a slot, and in its own
    // counter buffer otherwise.
    if (from->atomicSlot >= 0)
        CopyBufferBytes(*m_AtomicCounters, from->atomicSlot * 4, *to->data, int32_t(destinationOffset), 4);
    else
        CopyBufferBytes(*from->counter, 0, *to->data, int32_t(destinationOffset), 4);
}

// Puts the buffer's count where the program expects it. Programs address counters by byte offset
// in one shared buffer, so a count moves between the buffer's own counter and a 4-byte slot there.
// m_AtomicSlotHolders maps a slot to a buffer id and atomicSlot maps back; the two must agree.
// Example: A is in slot 0, B in slot 1, and a program wants them swapped. Binding A saves B's
// count to B's own counter, copies slot 0 to slot 1 and frees slot 0; binding B then loads its
// saved count into slot 0.
void GfxDeviceGLES::BindCounter(ComputeBufferId id, GlComputeBuffer& record, int32_t counterBinding, int32_t counterOffset)
{
    if (record.counter == nullptr)
        return;
    // The offset comes from the program: a slot past the shared buffer is refused.
    if (counterOffset >= kAtomicCounterBufferBytes)
    {
        ErrorString(FormatString("Compute buffer counter offset %i is outside the atomic counter buffer", counterOffset));
        return;
    }
    record.counterBinding = counterBinding;
    record.counterOffset = counterOffset;
    if (m_AtomicCounters == nullptr)
        m_AtomicCounters = GetBufferPool().AcquireBuffer(kAtomicCounterBufferBytes, kAtomicCounterUsage, true);
    // Each counter takes 4 bytes, so offset 12 is slot 3.
    const int32_t slot = counterOffset / 4;
    const ComputeBufferId holder = m_AtomicSlotHolders[slot];
    if (holder != id)
    {
        // The previous holder's count has to be saved before the copy below overwrites the slot. A
        // holder of 0 means that the slot is free.
        if (GlComputeBuffer* previous = holder != 0 ? FindComputeBuffer(holder) : nullptr)
        {
            m_Barriers.Immediate(kGlBarrierAtomicCounter, previous->counterStamp);
            CopyBufferBytes(*m_AtomicCounters, slot * 4, *previous->counter, 0, 4);
            // From here the previous buffer's own counter is the current one again.
            previous->atomicSlot = -1;
        }
        m_Barriers.Immediate(kGlBarrierAtomicCounter, record.counterStamp);
        // A buffer that still holds another slot has its current count there, and its own counter
        // may be out of date. The two slots differ here, because the holder test above has failed
        // for this one.
        if (record.atomicSlot >= 0)
            CopyBufferBytes(*m_AtomicCounters, record.atomicSlot * 4, *m_AtomicCounters, slot * 4, 4);
        else
            CopyBufferBytes(*record.counter, 0, *m_AtomicCounters, slot * 4, 4);
    }
    else
        m_Barriers.Check(kGlBarrierAtomicCounter, record.counterStamp);
    record.counterStamp = m_Barriers.GetCounter();
    // Gives up the old slot after its count has been copied, so one buffer never holds two slots.
    if (record.atomicSlot >= 0 && record.atomicSlot != slot)
        m_AtomicSlotHolders[record.atomicSlot] = 0;
    record.atomicSlot = slot;
    m_AtomicSlotHolders[slot] = id;
    // The whole shared buffer is bound; the offsets declared in the program pick the slot.
    m_Api.glBindBufferBase(GL_ATOMIC_COUNTER_BUFFER, uint32_t(counterBinding), m_AtomicCounters->GetName());
}

// Each output id is set to 0 first, so without compute support the caller gets ids that the other
// functions skip. These buffers live in a map of their own, apart from the compute buffers.
void GfxDeviceGLES::CreateComputeConstantBuffers(int32_t count, const uint32_t* sizes, ComputeBufferId* outIds)
{
    for (int32_t i = 0; i < count; ++i)
    {
        outIds[i] = 0;
        if (!HasCompute())
            continue;
        outIds[i] = NextComputeBufferId();
        m_ComputeConstantBuffers[outIds[i]] = GetBufferPool().AcquireBuffer(int32_t(sizes[i]), kComputeConstantUsage, false);
    }
}

void GfxDeviceGLES::DestroyComputeConstantBuffers(int32_t count, ComputeBufferId* ids)
{
    for (int32_t i = 0; i < count; ++i)
    {
        auto found = ids[i] != 0 ? m_ComputeConstantBuffers.find(ids[i]) : m_ComputeConstantBuffers.end();
        if (found == m_ComputeConstantBuffers.end())
            continue;
        found->second->Release();
        m_ComputeConstantBuffers.erase(found);
        // Clearing the id makes a second call with the same array harmless. Ids that were not
        // found keep their value.
        ids[i] = 0;
    }
}

// Uploads the constant buffers whose dirty bit is set and binds each one that has a bind point. A
// negative bind point or an unknown id skips both steps. Entry i takes sizes[i] bytes from data +
// offsets[i].
void GfxDeviceGLES::UpdateComputeResources(int32_t count, const ComputeBufferId* ids, uint32_t dirtyMask, const uint8_t* data,
                                           const uint32_t* sizes, const uint32_t* offsets, const int32_t* bindPoints)
{
    for (int32_t i = 0; i < count; ++i)
    {
        auto found = m_ComputeConstantBuffers.find(ids[i]);
        if (bindPoints[i] < 0 || found == m_ComputeConstantBuffers.end())
            continue;
        // A reference to the pointer in the map, so that a replacement buffer is stored there as
        // well.
        DataBufferGLES*& buffer = found->second;
        // The test on i keeps the shift inside the 32-bit mask; a shift by 32 or more is
        // undefined.
        if (i < 32 && (dirtyMask & (1u << i)) != 0)
        {
            // A buffer the GPU may still read is replaced rather than overwritten.
            if (buffer->IsInUseByGpu())
            {
                buffer->Release();
                buffer = GetBufferPool().AcquireBuffer(int32_t(sizes[i]), kComputeConstantUsage, false);
            }
            buffer->Upload(0, int32_t(sizes[i]), data + offsets[i]);
        }
        // Binding follows the upload because a replaced buffer has a different GL name.
        m_Api.glBindBufferBase(GL_UNIFORM_BUFFER, uint32_t(bindPoints[i]), buffer->GetName());
    }
}

// Writes the elements from offset 0. A buffer that is too small is replaced as well: 300 bytes do
// not go into a capacity of 256. Only a buffer that is kept needs the barrier against earlier
// shader writes.
void GfxDeviceGLES::UpdateComputeBuffer(ComputeBufferId id, const void* data, uint32_t size)
{
    GlComputeBuffer* record = FindComputeBuffer(id);
    if (record == nullptr || data == nullptr)
        return;
    // A buffer the GPU may still read is replaced rather than overwritten.
    if (record->data->IsInUseByGpu() || record->data->GetCapacity() < int32_t(size))
    {
        record->data->Release();
        record->data = GetBufferPool().AcquireBuffer(int32_t(size), kComputeDataUsage, false);
    }
    else
        m_Barriers.Immediate(kGlBarrierBufferUpdate, record->writeStamp);
    record->data->Upload(0, int32_t(size), data);
    record->writeStamp = m_Barriers.GetCounter();
    m_Barriers.Check(kGlBarrierBufferUpdate, record->writeStamp);
}

// Copies at most the buffer's capacity: a request for 64 bytes from a buffer of 48 writes 48 and
// leaves the rest of the destination as it was. If mapping fails, the destination is not touched
// at all.
void GfxDeviceGLES::GetComputeBufferData(ComputeBufferId id, void* destination, uint32_t size)
{
    GlComputeBuffer* record = FindComputeBuffer(id);
    if (record == nullptr || destination == nullptr)
        return;
    // Shader writes must be made visible before the map, or the CPU could read old contents.
    m_Barriers.Immediate(kGlBarrierBufferUpdate, record->writeStamp);
    const int32_t length = std::min(int32_t(size), record->data->GetCapacity());
    const void* mapped = record->data->Map(0, length, GL_MAP_READ_BIT);
    if (mapped == nullptr)
        return;
    std::memcpy(destination, mapped, size_t(length));
    record->data->Unmap();
}

// This and the buffer version only note the target; BindRandomWriteTargets makes the GL bindings
// later.
void GfxDeviceGLES::SetRandomWriteTargetTexture(int32_t index, GpuTextureId textureId)
{
    m_RandomWriteTargets.SetTexture(index, textureId);
}

void GfxDeviceGLES::SetRandomWriteTargetBuffer(int32_t index, ComputeBufferId bufferId)
{
    m_RandomWriteTargets.SetBuffer(index, bufferId);
}

void GfxDeviceGLES::ClearRandomWriteTargets()
{
    m_RandomWriteTargets.Clear();
}

bool GfxDeviceGLES::HasRandomWriteTargets()
{
    return m_RandomWriteTargets.HasTargets();
}

// Returns null when there is no compute support, no code, or a failed compile or link. The GL
// objects made up to that point are deleted on each failing path. On success the returned object
// carries the program name until DestroyComputeProgram frees both.
ComputeProgram* GfxDeviceGLES::CreateComputeProgram(const uint8_t* code, size_t size)
{
    if (!HasCompute() || code == nullptr)
        return nullptr;
    // The copy adds the terminating zero that the compile call needs; the code bytes come with a
    // size instead.
    const std::string source(reinterpret_cast<const char*>(code), size);
    uint32_t shader = m_Api.CompileShader(kGlShaderCompute, source.c_str());
    if (!m_Api.CheckShader(shader))
    {
        m_Api.DeleteShader(shader);
        return nullptr;
    }
    uint32_t program = m_Api.CreateComputeProgram(shader);
    // The shader object is not needed once the program is made, so it goes before the link check
    // and both outcomes are covered.
    m_Api.DeleteShader(shader);
    if (!m_Api.CheckProgram(program))
    {
        ErrorString("ERROR: Unable to link compute shader!");
        m_Api.DeleteProgram(program);
        return nullptr;
    }
    return QUORL_NEW(GlComputeProgram, kMemGfxDevice, program);
}

void GfxDeviceGLES::DestroyComputeProgram(ComputeProgram*& program)
{
    if (program == nullptr)
        return;
    // The name is read before the object that holds it is deleted.
    uint32_t name = ProgramName(program);
    m_Api.DeleteProgram(name);
    QUORL_DELETE(static_cast<GlComputeProgram*>(program), kMemGfxDevice);
    // The pointer is taken by reference, so the caller's copy is cleared and a repeated call does
    // nothing.
    program = nullptr;
}

// Sets one uniform, not a buffer. The glProgramUniform calls name their program, so it need not be
// the one in use.
void GfxDeviceGLES::UpdateComputeConstantBuffers(ComputeProgram* program, const ComputeUniformDesc& uniform, uint32_t byteSize,
                                                 const void* data)
{
    if (program == nullptr || data == nullptr)
        return;
    // Counted in 4-byte elements: a 4 by 4 matrix array of 2 expects 32, or 128 bytes. With 140
    // bytes, 35 are supplied and the last 3 are dropped, because the setter is given the array
    // size and reads no further.
    const int32_t expected = uniform.rows * uniform.columns * uniform.arraySize;
    const int32_t supplied = int32_t(byteSize / 4);
    if (supplied > expected)
        WarningString(FormatString("ComputeShader: Trying to set uniform with %i elements whereas only %i were expected. "
                                   "The excess data is being discarded.",
                                   supplied, expected));
    else if (supplied < expected)
    {
        ErrorString(FormatString("ComputeShader: Trying to set uniform with %i elements whereas %i were expected. "
                                 "Could not set uniform.",
                                 supplied, expected));
        // GL would read past the end of the data if the call went on.
        return;
    }
    const UniformSetter setter = FindUniformSetter(uniform);
    if (setter == nullptr)
    {
        ErrorString(FormatString("ComputeShader: no uniform setter for type %i with %i rows and %i columns", uniform.type,
                                 uniform.rows, uniform.columns));
        return;
    }
    setter(m_Api, ProgramName(program), uniform.location, uniform.arraySize, data);
}

void GfxDeviceGLES::BindComputeImage(GpuTextureId textureId, uint32_t unit)
{
    GlTextureRecord* texture = FindGlTexture(textureId);
    if (texture == nullptr || texture->name == 0)
    {
        ErrorString(FormatString("Compute image binding: texture %i does not exist", textureId));
        return;
    }
    // The check uses the stamp of the last write, so it must come before the stamp is renewed for
    // the writes about to happen.
    m_Barriers.Check(kGlBarrierShaderImageAccess, texture->writeStamp);
    texture->writeStamp = m_Barriers.NextWriteStamp();
    // Binds mip level 0. GL_TRUE binds all layers of an array, cube or 3D texture, and GL then
    // ignores the layer argument.
    m_Api.glBindImageTexture(unit, texture->name, 0, GL_TRUE, 0, GL_READ_WRITE,
                             m_Api.Translation().formats[texture->format].internalFormat);
}

// Binds one buffer for shader access, with its counter if the binding names one. Dispatches pass
// used as true, BindRandomWriteTargets passes false. An unknown id is skipped without a message.
void GfxDeviceGLES::BindStorageBuffer(const ComputeBufferBinding& binding, bool used, bool written)
{
    GlComputeBuffer* record = FindComputeBuffer(binding.resource);
    if (record == nullptr)
        return;
    if (binding.binding != kComputeNoBindingPoint)
        m_Api.glBindBufferBase(GL_SHADER_STORAGE_BUFFER, binding.binding, record->data->GetName());
    if (used)
        record->data->RecordUse();
    m_Barriers.Check(kGlBarrierShaderStorage, record->writeStamp);
    // Such a buffer can also be the source of draw or dispatch arguments, which GL covers by a
    // separate barrier bit.
    if ((record->flags & kComputeBufferIndirectArguments) != 0)
        m_Barriers.Check(kGlBarrierCommand, record->writeStamp);
    if (written)
    {
        // Renewed only after the checks above, which need the stamp of the earlier write.
        record->writeStamp = m_Barriers.NextWriteStamp();
        record->data->MarkWritten();
    }
    if (binding.counterBinding >= 0 && binding.counterOffset >= 0)
        BindCounter(binding.resource, *record, binding.counterBinding, binding.counterOffset);
}

// Textures and read buffers are handled before the written resources, so a resource in both groups
// is first checked against its earlier write and only then gets a new stamp.
void GfxDeviceGLES::SetComputeTextures(const ComputeResourceBindings& bindings)
{
    for (const ComputeTextureBinding& binding : bindings.textures)
    {
        if (binding.texture == 0)
            continue;
        GlTextureRecord* texture = FindGlTexture(binding.texture);
        if (texture == nullptr)
        {
            ErrorString(FormatString("Compute texture binding: texture %i does not exist", binding.texture));
            continue;
        }
        m_Barriers.Check(kGlBarrierTextureFetch, texture->writeStamp);
        m_Api.BindTextureOnUnit(uint32_t(binding.unit), texture->name, texture->dimension);
    }
    for (const ComputeBufferBinding& buffer : bindings.readBuffers)
        BindStorageBuffer(buffer, true, false);
    for (const ComputeBufferBinding& resource : bindings.written)
    {
        // The image bit says that the resource is a texture id rather than a buffer id. With the
        // bit removed, the rest is the image unit: the bit plus 2 gives unit 2.
        if ((resource.binding & kComputeBindingImageBit) != 0)
            BindComputeImage(GpuTextureId(resource.resource), resource.binding & ~kComputeBindingImageBit);
        else
            BindStorageBuffer(resource, true, true);
    }
}

// The kernel's resources must be bound beforehand, since their barrier checks have to be noted
// before the flush. The flush comes directly before the dispatch, so the kernel sees earlier
// writes.
void GfxDeviceGLES::DispatchCompute(ComputeProgram* program, int32_t x, int32_t y, int32_t z)
{
    if (program == nullptr)
        return;
    m_Api.UseProgram(ProgramName(program), false);
    m_Barriers.SetAllowedMask(kGlBarrierDispatchMask);
    m_Barriers.Flush();
    m_Api.glDispatchCompute(uint32_t(x), uint32_t(y), uint32_t(z));
}

// The offset is in bytes and points at three unsigned group counts, for x, y and z.
void GfxDeviceGLES::DispatchComputeIndirect(ComputeProgram* program, ComputeBufferId buffer, uint32_t offset)
{
    GlComputeBuffer* record = FindComputeBuffer(buffer);
    if (program == nullptr || record == nullptr)
        return;
    m_Api.UseProgram(ProgramName(program), false);
    // The arguments are read as commands: they must see the kernel writes that made them.
    m_Barriers.Check(kGlBarrierCommand, record->writeStamp);
    // The command bit is added to the usual dispatch mask so that the check above is not left out
    // of the flush.
    m_Barriers.SetAllowedMask(kGlBarrierDispatchMask | GlBarrierBit(kGlBarrierCommand));
    m_Barriers.Flush();
    m_Api.BindBuffer(kGlBufferDispatchIndirect, record->data->GetName());
    m_Api.glDispatchComputeIndirect(GLintptr(offset));
}

// Draws without binding any vertex stream. A count of 1 or less is passed on as 0 instances.
void GfxDeviceGLES::DrawNullGeometry(GfxPrimitiveType topology, int32_t vertexCount, int32_t instanceCount)
{
    BeforeDrawCall();
    m_Api.DrawArrays(uint32_t(topology), 0, vertexCount, instanceCount > 1 ? instanceCount : 0);
}

void GfxDeviceGLES::DrawNullGeometryIndirect(GfxPrimitiveType topology, ComputeBufferId buffer, uint32_t offset)
{
    GlComputeBuffer* record = FindComputeBuffer(buffer);
    if (record == nullptr)
        return;
    // The check and the mask are set before BeforeDrawCall, so the argument barrier is already
    // noted when the draw is prepared.
    m_Barriers.Check(kGlBarrierCommand, record->writeStamp);
    m_Barriers.SetAllowedMask(kGlBarrierIndirectDrawMask);
    BeforeDrawCall();
    m_Api.BindBuffer(kGlBufferDrawIndirect, record->data->GetName());
    m_Api.DrawArraysIndirect(uint32_t(topology), uintptr_t(offset));
}

// Goes through the indices up to and including the highest one. An index holds a texture or a
// buffer, with the texture looked up first, and an empty index is passed over. The index serves as
// image unit or storage binding.
void GfxDeviceGLES::BindRandomWriteTargets()
{
    for (int32_t index = 0; index <= m_RandomWriteTargets.GetHighestIndex(); ++index)
    {
        if (const GpuTextureId texture = m_RandomWriteTargets.GetTexture(index))
            BindComputeImage(texture, uint32_t(index));
        else if (const ComputeBufferId buffer = m_RandomWriteTargets.GetBuffer(index))
        {
            const GlComputeBuffer* record = FindComputeBuffer(buffer);
            // A target carries no counter location of its own, so the one that BindCounter last
            // stored for the buffer is used. The value -1 makes BindStorageBuffer leave the
            // counter out.
            const int32_t counterBinding = record != nullptr ? record->counterBinding : -1;
            const int32_t counterOffset = record != nullptr ? record->counterOffset : -1;
            BindStorageBuffer(ComputeBufferBinding { buffer, uint32_t(index), counterBinding, counterOffset }, false, true);
        }
    }
}
