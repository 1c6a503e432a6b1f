#pragma once
#include <cstdint>

#include "Platform/PhysicsKit/Meshes.h"

// The in-memory stream cooked collision data passes through. Made over null it owns a buffer
// that grows as it is written; made over a caller's bytes it only reads them.
class MemoryStream : public PhysicsKit::OutputStream, public PhysicsKit::InputStream
{
public:
    MemoryStream(uint8_t* data, uint32_t length);
    ~MemoryStream() override;
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    uint32_t write(const void* source, uint32_t count) override;
    uint32_t read(void* destination, uint32_t count) override;

    const uint8_t* GetData() const { return m_Buffer; }
    uint32_t GetWrittenSize() const { return m_WrittenSize; }
    uint32_t GetCapacity() const { return m_Capacity; }
    // What may be read: the written bytes of an owned buffer, the whole of a wrapped one.
    uint32_t GetReadableSize() const { return m_OwnsBuffer ? m_WrittenSize : m_Capacity; }

private:
    bool m_OwnsBuffer;
    uint32_t m_ReadPosition = 0;
    uint32_t m_WrittenSize = 0;
    uint32_t m_Capacity;
    uint8_t* m_Buffer;
};
