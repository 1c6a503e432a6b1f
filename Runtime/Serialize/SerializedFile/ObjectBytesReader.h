#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/SerializedFile/SerializedFileTables.h"

class CacheReaderBase;

// Reads objects' stored bytes from a file's storage. When the objects are asked for in table order
// (a whole-file load), the asked one is read together with the table neighbours that follow it, up
// to kRunBytes: every request the read manager serves costs both threads a wake-up, while a run
// comes in one request. The next objects of the run are then handed out from memory. Ranges
// smaller than a cache block go through the block cache.
class ObjectBytesReader
{
public:
    static constexpr uint64_t kRunBytes = 128 * 1024;

    struct Bytes
    {
        const uint8_t* data;
        size_t size;
    };

    // The bytes of objects[index], valid until the next call. base: where the serialized file
    // starts in the cacher's file. Every entry lies inside the file (the metadata reader refused
    // the others).
    Bytes Read(CacheReaderBase& cacher, uint64_t base, const std::vector<ObjectTableEntry>& objects, size_t index);

private:
    // The last entry of the run that begins at objects[index].
    static size_t RunEnd(const std::vector<ObjectTableEntry>& objects, size_t index);

    dynamic_array<uint8_t> m_Bytes = dynamic_array<uint8_t>(kMemSerialization);
    uint64_t m_HeldBegin = 0; // the file range m_Bytes holds
    uint64_t m_HeldEnd = 0;
    size_t m_LastIndex = SIZE_MAX;
};
