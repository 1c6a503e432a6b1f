#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/Archive/ArchiveFormat.h"

// Appends an archive's big-endian records to a byte buffer.
class ArchiveByteWriter
{
public:
    explicit ArchiveByteWriter(dynamic_array<unsigned char>& bytes) : m_Bytes(bytes) {}

    void WriteU16(uint16_t value) { WriteBigEndian(value, 2); }
    void WriteU32(uint32_t value) { WriteBigEndian(value, 4); }
    void WriteU64(uint64_t value) { WriteBigEndian(value, 8); }
    void WriteBytes(const void* data, size_t size);
    void WriteString(const std::string& value) { WriteBytes(value.c_str(), value.size() + 1); }

    void WriteHeader(const ArchiveHeader& header);
    void WriteBlockTable(const unsigned char* hash, const ArchiveBlock* blocks, size_t count);
    void WriteDirectory(const ArchiveNode* nodes, size_t count);

private:
    void WriteBigEndian(uint64_t value, int size);

    dynamic_array<unsigned char>& m_Bytes;
};
