/*
 * Keeps a CPU copy and a pooled GL buffer for each uniform block and brings the two in line before
 * a draw. FindOrCreate and SetData change the copy and mark it dirty, Upload sends dirty copies
 * and binds the buffers, and RecordUse then stamps the bound ones. Items are only appended, so an
 * index stays valid until Clear.
 */
#include "Runtime/GfxDevice/opengles/ConstantBufferSet.h"

#include <cstring>

#include "Runtime/GfxDevice/opengles/DataBufferGLES.h"
#include "Runtime/GfxDevice/opengles/GlApi.h"
#include "Runtime/GfxDevice/opengles/GlHeaders.h"

int ConstantBufferSet::Find(uint32_t key) const
{
    for (size_t index = 0; index < m_Keys.size(); ++index)
        if (m_Keys[index] == key)
            return static_cast<int>(index);
    return -1;
}

int ConstantBufferSet::FindOrCreate(int32_t nameId, uint32_t size, const void* data)
{
    const uint32_t key = KeyOf(nameId, size);
    const int found = Find(key);
    if (found >= 0)
    {
        Item& item = m_Items[found];
        if (data != nullptr)
        {
            std::memcpy(item.data.data(), data, size);
            item.dirty = true;
        }
        return found;
    }
    // Dirty from the start, so that the first Upload gives the buffer its storage even when no
    // data came.
    Item item{std::vector<uint8_t>(size, 0), GetBufferPool().AcquireBuffer(int32_t(size), kDataBufferUsageConstant, false),
              -1, true};
    if (data != nullptr)
        std::memcpy(item.data.data(), data, size);
    // Keys and items are parallel vectors: an index must name the same block in both.
    m_Keys.push_back(key);
    m_Items.push_back(std::move(item));
    return static_cast<int>(m_Items.size() - 1);
}

int ConstantBufferSet::SetBinding(int32_t nameId, int32_t bindingPoint, uint32_t size)
{
    const int index = Find(KeyOf(nameId, size));
    if (index >= 0 && bindingPoint >= 0)
        m_Items[index].bindingPoint = static_cast<int16_t>(bindingPoint);
    return index;
}

void ConstantBufferSet::ResetBindings()
{
    for (Item& item : m_Items)
        item.bindingPoint = -1;
}

void ConstantBufferSet::SetData(int index, uint32_t offset, const void* data, uint32_t length)
{
    Item& item = m_Items[index];
    uint8_t* destination = item.data.data() + offset;
    if (std::memcmp(destination, data, length) == 0)
        return;
    std::memcpy(destination, data, length);
    item.dirty = true;
}

void ConstantBufferSet::Upload()
{
    for (size_t index = 0; index < m_Items.size(); ++index)
    {
        Item& item = m_Items[index];
        // Id 5 with 256 bytes has the key 0x01000005; its upper half gives back 256.
        const int32_t size = int32_t(m_Keys[index] >> 16);
        if (item.dirty)
        {
            if (item.buffer->IsInUseByGpu())
            {
                item.buffer->Release();
                item.buffer = GetBufferPool().AcquireBuffer(size, kDataBufferUsageConstant, false);
            }
            item.buffer->Upload(0, size, item.data.data());
        }
        // Not tied to the dirty flag: SetBinding leaves that alone, and the swap above changes the
        // GL name.
        if (item.bindingPoint >= 0)
            CurrentGlApi->glBindBufferBase(GL_UNIFORM_BUFFER, uint32_t(item.bindingPoint), item.buffer->GetName());
        item.dirty = false;
    }
}

// Must follow Upload, which may swap in another buffer; the stamp has to land on the one this draw
// reads.
void ConstantBufferSet::RecordUse()
{
    for (Item& item : m_Items)
        if (item.bindingPoint >= 0)
            item.buffer->RecordUse();
}

void ConstantBufferSet::Clear()
{
    for (Item& item : m_Items)
        item.buffer->Release();
    m_Items.clear();
    m_Keys.clear();
}
