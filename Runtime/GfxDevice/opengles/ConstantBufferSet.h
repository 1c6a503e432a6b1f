#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class DataBufferGLES;

// The device's uniform blocks: per (name id, size) a CPU copy and a GL buffer from the pool. Data
// is compared before it is copied, so unchanged blocks cost no upload; a block whose buffer the GPU
// may still read gets a fresh buffer instead of a stall.
class ConstantBufferSet
{
public:
    ~ConstantBufferSet() { Clear(); }

    // The item of the block, made on first use (zeros without data); with data, its copy is replaced.
    int FindOrCreate(int32_t nameId, uint32_t size, const void* data);
    // The item index, or -1 when no block of that id and size exists.
    int SetBinding(int32_t nameId, int32_t bindingPoint, uint32_t size);
    void ResetBindings();
    void SetData(int index, uint32_t offset, const void* data, uint32_t length);
    // Uploads the changed blocks and binds every bound one.
    void Upload();
    void RecordUse();
    void Clear();

    size_t GetCount() const { return m_Keys.size(); }
    DataBufferGLES* GetBuffer(int index) const { return m_Items[index].buffer; }

private:
    struct Item
    {
        std::vector<uint8_t> data;
        DataBufferGLES* buffer;
        int16_t bindingPoint;
        bool dirty;
    };
    static uint32_t KeyOf(int32_t nameId, uint32_t size) { return (uint32_t(nameId) & 0xFFFFu) | (size << 16); }
    int Find(uint32_t key) const;

    std::vector<uint32_t> m_Keys;
    std::vector<Item> m_Items;
};
