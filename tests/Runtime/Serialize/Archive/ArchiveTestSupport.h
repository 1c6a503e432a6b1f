/*
 * Supplies the archive tests with temporary files, repeatable test data, and short ways to write
 * and read a whole archive. A test usually makes a TemporaryFolder, fills Bytes from one of the
 * generators, passes them to WriteTestArchive, opens the file with a ReaderHolder and compares the
 * result of ReadAll. Declare the folder before the holder, so that the reader is closed before its
 * file is removed.
 */
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Serialize/Archive/ArchiveStorageReader.h"
#include "Runtime/Serialize/Archive/ArchiveStorageWriter.h"
#include "Runtime/Serialize/Archive/MemoryArchiveSource.h"

using Bytes = std::vector<unsigned char>;

// A folder under the system's temporary folder, removed with everything in it.
class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        // mkdtemp replaces the six X characters in place and creates the folder, so it needs a
        // writable string and each instance gets a folder of its own.
        std::string pattern = (std::filesystem::temp_directory_path() / "quorl-archive-XXXXXX").string();
        m_Path = mkdtemp(pattern.data());
    }
    ~TemporaryFolder() { std::filesystem::remove_all(m_Path); }
    std::string File(const std::string& name) const { return m_Path + "/" + name; }

private:
    std::string m_Path;
};

// A file that cannot be opened gives an empty result, not an error.
inline Bytes ReadFileBytes(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream stream(path, std::ios::binary);
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Text-like bytes that compress well, with a sprinkle of noise so that every block differs.
inline Bytes MakeCompressibleData(size_t size, uint32_t seed = 1)
{
    Bytes data(size);
    uint32_t state = seed;
    for (size_t i = 0; i < size; ++i)
    {
        state = state * 1664525u + 1013904223u;
        // About one byte in 16, when the top four bits of the state are zero, is noise; the others
        // follow a 14-character phrase by position. The same size and seed give the same bytes.
        data[i] = (state >> 28) == 0 ? static_cast<unsigned char>(state >> 8) : static_cast<unsigned char>("quorl archive "[i % 14]);
    }
    return data;
}

inline Bytes MakeNoise(size_t size, uint32_t seed = 7)
{
    Bytes data(size);
    uint32_t state = seed;
    for (unsigned char& byte : data)
    {
        state = state * 1664525u + 1013904223u;
        // Takes the top byte of the state, because the low bits of such a generator repeat after
        // short periods and could be compressed.
        byte = static_cast<unsigned char>(state >> 24);
    }
    return data;
}

struct TestNode
{
    std::string path;
    uint64_t offset;
    uint64_t size;
    uint32_t flags = 0;
};

// Tests fill this by position in braces, so changing the order of the fields changes their meaning
// there.
struct WriteOptions
{
    CompressionType type = kCompressionLz4;
    bool streamed = false;
    uint32_t blockSize = 128 * 1024;
    bool blocksInfoAfterHeader = true;
    size_t piece = 0; // feed AddData in pieces of this size (0: all at once)
};

inline bool WriteTestArchive(const std::string& path, const Bytes& data, const std::vector<TestNode>& nodes,
                             const WriteOptions& options, uint32_t* crc = nullptr)
{
    ArchiveStorageWriter writer(&CreateAuthoringCompressor);
    uint32_t blockSize = options.streamed ? ArchiveStorageWriter::kUnlimitedBlockSize : options.blockSize;
    if (!writer.Create(path.c_str(), options.blocksInfoAfterHeader) || !writer.BeginBlock(options.streamed, options.type, 5, blockSize))
        return false;
    // Zero must not remain as the step, or the loop would never advance. With 716923 bytes and
    // pieces of 50000, AddData is called 15 times, the last time with 16923 bytes.
    size_t piece = options.piece == 0 ? data.size() : options.piece;
    for (size_t offset = 0; offset < data.size(); offset += piece)
    {
        if (!writer.AddData(data.data() + offset, std::min(piece, data.size() - offset)))
            return false;
    }
    for (const TestNode& node : nodes)
    {
        if (!writer.AddNode(node.path.c_str(), node.flags, node.offset, node.size))
            return false;
    }
    // Finalize takes a reference, so it needs a target even when the caller does not want the
    // checksum.
    uint32_t ignored = 0;
    return writer.Finalize(crc != nullptr ? *crc : ignored);
}

// Owns one reference to a reader for a test's scope.
class ReaderHolder
{
public:
    ReaderHolder() : m_Reader(QUORL_NEW(ArchiveStorageReader, kMemFile)) {}
    // CloseFile is called only after a successful open; the reference is given up in both cases.
    ~ReaderHolder()
    {
        if (m_Initialized)
            m_Reader->CloseFile();
        m_Reader->Release();
    }
    int OpenPath(const std::string& path, uint64_t base = 0)
    {
        int result = m_Reader->InitializeFromPath(path.c_str(), base);
        m_Initialized = result == 0;
        return result;
    }
    int OpenMemory(const Bytes& bytes, uint64_t base = 0)
    {
        return OpenSource(QUORL_NEW(MemoryArchiveSource, kMemFile, bytes.data(), bytes.size()), base);
    }
    // Takes the source (made with QUORL_NEW under kMemFile).
    int OpenSource(ArchiveSource* source, uint64_t base = 0)
    {
        int result = m_Reader->Initialize(source, base);
        m_Initialized = result == 0;
        return result;
    }
    ArchiveStorageReader* operator->() { return m_Reader; }
    ArchiveStorageReader& operator*() { return *m_Reader; }

private:
    ArchiveStorageReader* m_Reader;
    bool m_Initialized = false;
};

// Reads the whole data stream in pieces of the given size.
inline bool ReadAll(ArchiveStorageReader& reader, Bytes& out, size_t piece = 1 << 20)
{
    uint64_t total = reader.GetDataStreamSize();
    out.assign(total, 0);
    uint64_t offset = 0;
    while (offset < total)
    {
        uint64_t read = 0;
        // A read may return less than was asked, so the offset moves on by what arrived. Zero
        // bytes count as a failure, since the loop would otherwise never end.
        if (!reader.Read(offset, std::min<uint64_t>(piece, total - offset), out.data() + offset, read) || read == 0)
            return false;
        offset += read;
    }
    return true;
}
