#include "Runtime/Serialize/Archive/ArchiveByteWriter.h"

void ArchiveByteWriter::WriteBytes(const void* data, size_t size)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    m_Bytes.insert(m_Bytes.end(), bytes, bytes + size);
}

void ArchiveByteWriter::WriteBigEndian(uint64_t value, int size)
{
    unsigned char bytes[8];
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * (size - 1 - i)));
    WriteBytes(bytes, static_cast<size_t>(size));
}

void ArchiveByteWriter::WriteHeader(const ArchiveHeader& header)
{
    WriteString(header.signature);
    WriteU32(header.formatVersion);
    WriteString(header.engineVersion);
    WriteString(header.engineRevision);
    WriteU64(header.archiveSize);
    WriteU32(header.blocksInfoCompressedSize);
    WriteU32(header.blocksInfoUncompressedSize);
    WriteU32(header.flags);
}

void ArchiveByteWriter::WriteBlockTable(const unsigned char* hash, const ArchiveBlock* blocks, size_t count)
{
    WriteBytes(hash, kArchiveHashSize);
    WriteU32(static_cast<uint32_t>(count));
    for (size_t i = 0; i < count; ++i)
    {
        WriteU32(blocks[i].uncompressedSize);
        WriteU32(blocks[i].compressedSize);
        WriteU16(blocks[i].flags);
    }
}

void ArchiveByteWriter::WriteDirectory(const ArchiveNode* nodes, size_t count)
{
    WriteU32(static_cast<uint32_t>(count));
    for (size_t i = 0; i < count; ++i)
    {
        WriteU64(nodes[i].offset);
        WriteU64(nodes[i].size);
        WriteU32(nodes[i].flags);
        WriteString(nodes[i].path);
    }
}
