#include "Runtime/Serialize/Archive/ArchiveStorageWriter.h"

#include <algorithm>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Hash/Crc32.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Strings/FormatToLabelledString.h"
#include "Runtime/Serialize/Archive/ArchiveByteWriter.h"
#include "Runtime/Serialize/Archive/Compression/CompressorFactory.h"

namespace
{
constexpr size_t kStreamOutputSize = 128 * 1024;
constexpr size_t kCopyPieceSize = 32 * 1024;
constexpr int kBlockInfoCompressionLevel = 5;
}

ArchiveStorageWriter::~ArchiveStorageWriter()
{
    DropCompressor();
}

void ArchiveStorageWriter::ReportError(const char* format) const
{
    ErrorString(FormatToLabelledString(format, m_Path.c_str()));
}

void ArchiveStorageWriter::DropCompressor()
{
    if (m_Compressor != nullptr && m_StreamContext != nullptr)
        m_Compressor->DestroyStreamContext(m_StreamContext);
    m_StreamContext = nullptr;
    QUORL_DELETE(m_Compressor, kMemFile);
    m_Compressor = nullptr;
}

bool ArchiveStorageWriter::Create(const char* path, bool blocksInfoAfterHeader)
{
    m_Path = path;
    m_Header = ArchiveHeader();
    m_Blocks.clear();
    m_Nodes.clear();
    m_NodeIndexByPath.clear();
    std::fill(std::begin(m_Hash), std::end(m_Hash), 0);
    m_TotalUncompressed = m_BlockBytesWritten = 0;
    m_Crc = CrcInit();
    m_InBlock = false;

    if (!blocksInfoAfterHeader)
        m_Header.flags |= kArchiveBlocksInfoAtTheEnd;
    m_TemporaryPath = m_Path + ".tmp";
    const std::string& opened = blocksInfoAfterHeader ? m_TemporaryPath : m_Path;
    if (!(blocksInfoAfterHeader ? m_File.OpenFreshForWriting(opened.c_str()) : m_File.OpenForWriting(opened.c_str())))
    {
        ErrorString(FormatToLabelledString("Unable to open archive file for writing: '%s'", opened.c_str()));
        return false;
    }
    return blocksInfoAfterHeader || ReserveHeader();
}

bool ArchiveStorageWriter::ReserveHeader()
{
    if (!m_File.SetLength(m_Header.GetSize()) || !m_File.SeekToEnd())
    {
        ReportError("Unable to reserve header in the archive file: '%s'");
        return false;
    }
    return true;
}

bool ArchiveStorageWriter::BeginBlock(bool streamed, CompressionType type, int level, uint32_t blockSize)
{
    if (m_InBlock && !EndBlock(true))
        return false;
    if (m_Compressor != nullptr && m_Compressor->GetType() != type)
        DropCompressor();
    if (m_Compressor != nullptr && m_StreamContext != nullptr)
    {
        m_Compressor->DestroyStreamContext(m_StreamContext);
        m_StreamContext = nullptr;
    }

    m_BlockSize = blockSize;
    m_Level = level;
    if (type != kCompressionNone && m_Compressor == nullptr)
        m_Compressor = m_CompressorFactory(type, kMemFile);
    if (type != kCompressionNone && m_Compressor == nullptr)
        return false;
    if (streamed && type != kCompressionNone && !m_Compressor->CreateStreamContext(m_StreamContext, level))
    {
        m_StreamContext = nullptr;
        return false;
    }
    m_Current = ArchiveBlock();
    m_Current.flags = static_cast<uint16_t>(type | (streamed ? kArchiveBlockStreamed : 0));
    m_Buffer.clear();
    m_InBlock = true;
    return true;
}

bool ArchiveStorageWriter::AddData(const void* bytes, size_t length)
{
    if (!m_InBlock)
    {
        ReportError("BeginBlock must be called before adding any data to the archive '%s'!");
        return false;
    }
    const unsigned char* input = static_cast<const unsigned char*>(bytes);
    if (m_Current.IsStreamed())
        return AddStreamedData(input, length);

    while (length > 0)
    {
        size_t take = std::min<size_t>(length, m_BlockSize - m_Buffer.size());
        if (m_Buffer.empty() && take == m_BlockSize)
        {
            // A whole block straight from the caller's bytes, without copying.
            if (!FlushChunk(input, take))
                return false;
        }
        else
        {
            m_Buffer.insert(m_Buffer.end(), input, input + take);
            if (m_Buffer.size() == m_BlockSize && !FlushChunk(m_Buffer.data(), m_Buffer.size()))
                return false;
        }
        input += take;
        length -= take;
    }
    return true;
}

bool ArchiveStorageWriter::AddStreamedData(const unsigned char* bytes, size_t length)
{
    while (length > 0)
    {
        // A record counts its bytes in 32 bits: what does not fit continues in the next one.
        size_t take = std::min<size_t>(length, UINT32_MAX - m_Current.uncompressedSize);
        if (!StreamChunk(bytes, take, false))
            return false;
        bytes += take;
        length -= take;
        if (m_Current.uncompressedSize == UINT32_MAX && !StreamChunk(nullptr, 0, true))
            return false;
        if (length > 0 && m_Compressor != nullptr && !m_Compressor->CreateStreamContext(m_StreamContext, m_Level))
            return false;
    }
    return true;
}

bool ArchiveStorageWriter::FlushChunk(const unsigned char* bytes, size_t count)
{
    if (count == 0)
        return true;
    m_Crc = CrcUpdate(m_Crc, bytes, count);

    uint16_t flags = m_Current.flags;
    const unsigned char* written = bytes;
    size_t writtenSize = count;
    if (m_Compressor != nullptr)
    {
        m_Output.resize_uninitialized(count);
        size_t compressedSize = count;
        if (m_Compressor->Compress(bytes, count, m_Output.data(), compressedSize, m_Level) && compressedSize < count)
        {
            written = m_Output.data();
            writtenSize = compressedSize;
        }
        else
            flags = static_cast<uint16_t>(flags & ~kArchiveBlockCompressionTypeMask); // stored: it did not shrink
    }
    if (!m_File.Write(written, writtenSize))
    {
        ReportError("Failed to write compressed chunk to the archive '%s'!");
        return false;
    }

    ArchiveBlock block;
    block.uncompressedSize = static_cast<uint32_t>(count);
    block.compressedSize = static_cast<uint32_t>(writtenSize);
    block.flags = flags;
    m_Blocks.push_back(block);
    m_TotalUncompressed += count;
    m_BlockBytesWritten += writtenSize;
    if (bytes == m_Buffer.data())
        m_Buffer.clear();
    return true;
}

bool ArchiveStorageWriter::StreamChunk(const unsigned char* bytes, size_t count, bool final)
{
    m_Crc = CrcUpdate(m_Crc, bytes, count);
    while (count > 0 || final)
    {
        size_t consumed = count;
        const unsigned char* output = bytes;
        size_t produced = count;
        if (m_StreamContext != nullptr)
        {
            m_Output.resize_uninitialized(kStreamOutputSize);
            produced = kStreamOutputSize;
            if (!m_Compressor->CompressStream(m_StreamContext, bytes, consumed, m_Output.data(), produced, final && count == 0))
            {
                ReportError("Failed to compress stream when creating archive '%s'!");
                return false;
            }
            output = m_Output.data();
        }
        if (consumed == 0 && produced == 0)
            break;
        if (produced > 0 && !m_File.Write(output, produced))
        {
            ReportError("Failed to write compressed stream to the archive '%s'!");
            return false;
        }
        m_Current.uncompressedSize += static_cast<uint32_t>(consumed);
        m_Current.compressedSize += static_cast<uint32_t>(produced);
        m_TotalUncompressed += consumed;
        m_BlockBytesWritten += produced;
        bytes += consumed;
        count -= consumed;
    }
    if (final)
        CloseStreamedRecord();
    return true;
}

void ArchiveStorageWriter::CloseStreamedRecord()
{
    if (m_Current.uncompressedSize > 0 || m_Current.compressedSize > 0)
        m_Blocks.push_back(m_Current);
    m_Current.uncompressedSize = 0;
    m_Current.compressedSize = 0;
}

bool ArchiveStorageWriter::EndBlock(bool final)
{
    if (!m_InBlock)
    {
        ReportError("BeginBlock must be called before adding any data to the archive '%s'!");
        return false;
    }
    m_InBlock = false;
    if (m_Current.IsStreamed())
        return StreamChunk(nullptr, 0, final);
    return FlushChunk(m_Buffer.data(), m_Buffer.size());
}

bool ArchiveStorageWriter::AddNode(const char* path, uint32_t flags, uint64_t offset, uint64_t size)
{
    if (!m_NodeIndexByPath.emplace(path, m_Nodes.size()).second)
    {
        ErrorString(FormatToLabelledString("Node '%s' already exists in the archive", path));
        return false;
    }
    for (const ArchiveNode& node : m_Nodes)
    {
        if (node.offset < offset + size && offset < node.offset + node.size)
        {
            ErrorString(FormatToLabelledString("Node '%s' overlaps with existing node '%s' in the archive", path, node.path.c_str()));
            return false;
        }
    }
    m_Nodes.push_back(ArchiveNode { offset, size, flags, path });
    return true;
}

bool ArchiveStorageWriter::WriteBlockInfo()
{
    dynamic_array<unsigned char> info(kMemFile);
    ArchiveByteWriter writer(info);
    writer.WriteBlockTable(m_Hash, m_Blocks.data(), m_Blocks.size());
    writer.WriteDirectory(m_Nodes.data(), m_Nodes.size());

    uint32_t storedFlags = kArchiveBlocksAndDirectoryInfoCombined;
    const unsigned char* stored = info.data();
    size_t storedSize = info.size();
    dynamic_array<unsigned char> compressed(kMemFile);
    ICompressor* compressor = CreateCompressor(kCompressionLz4HC, kMemFile);
    if (compressor != nullptr)
    {
        compressed.resize_uninitialized(info.size());
        size_t compressedSize = info.size();
        if (compressor->Compress(info.data(), info.size(), compressed.data(), compressedSize, kBlockInfoCompressionLevel) &&
            compressedSize < info.size())
        {
            stored = compressed.data();
            storedSize = compressedSize;
            storedFlags |= kCompressionLz4HC;
        }
        QUORL_DELETE(compressor, kMemFile);
    }
    if (!m_File.Write(stored, storedSize))
        return false;
    m_Header.flags = (m_Header.flags & kArchiveBlocksInfoAtTheEnd) | storedFlags;
    m_Header.blocksInfoCompressedSize = static_cast<uint32_t>(storedSize);
    m_Header.blocksInfoUncompressedSize = static_cast<uint32_t>(info.size());
    m_Header.archiveSize = storedSize + m_Header.GetSize() + m_BlockBytesWritten;
    return true;
}

bool ArchiveStorageWriter::MoveTemporaryData()
{
    ArchiveOutputFile temporary;
    if (!temporary.OpenForReading(m_TemporaryPath.c_str()))
    {
        ReportError("Unable to open temporary archive file for reading: '%s'");
        return false;
    }
    dynamic_array<unsigned char> piece(kMemFile);
    piece.resize_uninitialized(kCopyPieceSize);
    uint64_t copied = 0;
    uint64_t read = 0;
    while (temporary.Read(piece.data(), piece.size(), read) && read > 0 && m_File.Write(piece.data(), read))
        copied += read;
    temporary.Close();
    if (copied != m_BlockBytesWritten)
    {
        ReportError("Copying data failed when creating archive file: '%s'");
        return false;
    }
    ArchiveOutputFile::Delete(m_TemporaryPath.c_str());
    return true;
}

bool ArchiveStorageWriter::Finalize(uint32_t& crc)
{
    if (!EndBlock(true))
    {
        ReportError("Unable to process final block of to archive file: '%s'");
        return false;
    }
    const bool infoAtEnd = (m_Header.flags & kArchiveBlocksInfoAtTheEnd) != 0;
    if (!infoAtEnd)
    {
        if (!m_File.Close())
        {
            ReportError("Failed to close temporary archive file: '%s'");
            return false;
        }
        if (!m_File.OpenForWriting(m_Path.c_str()))
        {
            ReportError("Unable to open final archive file for writing: %s");
            return false;
        }
        if (!ReserveHeader())
            return false;
    }
    if (!WriteBlockInfo())
    {
        ReportError("Unable to write directory to archive file: '%s'");
        return false;
    }
    if (!infoAtEnd && !MoveTemporaryData())
        return false;

    if (!m_File.Seek(0))
    {
        ReportError("Unable to seek archive file: '%s'");
        return false;
    }
    dynamic_array<unsigned char> header(kMemFile);
    ArchiveByteWriter(header).WriteHeader(m_Header);
    if (!m_File.Write(header.data(), header.size()))
    {
        ReportError("Unable to write header to archive file: '%s'");
        return false;
    }

    uint64_t expected = m_BlockBytesWritten + m_Header.GetSize() + m_Header.blocksInfoCompressedSize;
    uint64_t actual = m_File.GetLength();
    if (actual != expected)
    {
        ErrorString(FormatToLabelledString("Mismatching archive size: '%s'. Expected %llu, got %llu", m_Path.c_str(),
                                           static_cast<unsigned long long>(expected), static_cast<unsigned long long>(actual)));
        return false;
    }
    if (!m_File.Close())
    {
        ReportError("Failed to close archive file: '%s'");
        return false;
    }
    crc = CrcFinalize(m_Crc);
    return true;
}
