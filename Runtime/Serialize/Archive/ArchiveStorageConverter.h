#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Serialize/Archive/ArchiveFormat.h"
#include "Runtime/Serialize/Archive/ArchiveOutputFile.h"
#include "Runtime/Serialize/Archive/ArchiveReceiveBuffer.h"
#include "Runtime/Serialize/Archive/Compression/CompressionType.h"
#include "Runtime/Serialize/Archive/IArchiveStorageConverterListener.h"

class ArchiveStorageReader;
class ArchiveStorageWriter;

// Takes an archive as a stream of received bytes, parses it while it arrives and writes it to a
// destination: a byte-for-byte copy when its blocks already suit the wanted compression, else a
// re-encoding of its data stream into blocks of the wanted type. Fed whole or in pieces, threaded or
// not, the destination comes out the same.
class ArchiveStorageConverter
{
public:
    ArchiveStorageConverter(IArchiveStorageConverterListener* listener, bool threaded);
    ~ArchiveStorageConverter();
    ArchiveStorageConverter(const ArchiveStorageConverter&) = delete;
    ArchiveStorageConverter& operator=(const ArchiveStorageConverter&) = delete;

    // 0 accepted (or progressed), 1 waiting for more bytes, -1 failed (for good).
    int Process(const void* bytes, size_t length);
    // Called by the listener from OnOutputNeeded.
    bool OpenOutput(const char* path, CompressionType targetType, uint32_t blockSize);
    // The stream is complete: converts what is left and closes the destination. crc: the CRC-32 of
    // the data stream for a re-encoding, 0 for a direct copy (whose caller checks the data itself).
    bool Finish(uint32_t& crc);

    float GetProgress() const;
    uint64_t GetArchiveSize() const;
    // An upper bound of the destination's size once the header is parsed; 0 before.
    uint64_t GetRequiredSize() const;
    // The archive's nodes, or null before the header is parsed.
    const std::vector<ArchiveNode>* GetNodes() const;

    static constexpr uint32_t kDefaultBlockSize = 128 * 1024;

private:
    int Step();
    int ParseHeader();
    bool ReportDirectoryWhenReady();
    int CopyDirectly();
    int Reencode();
    bool NeedsRecompression(CompressionType targetType) const;
    uint64_t GetReleasablePosition();
    void StopWorker();
    static void* WorkerMain(void* converter);

    IArchiveStorageConverterListener* m_Listener;
    const bool m_Threaded;
    ArchiveReceiveBuffer m_Received;
    ArchiveStorageReader* m_Reader = nullptr;
    uint64_t m_NeededSize = 0;
    uint64_t m_CopyPosition = 0;
    uint64_t m_CopyEnd = 0;
    bool m_HeaderParsed = false;
    bool m_DirectoryReported = false;
    std::atomic<bool> m_StreamEnded { false };
    std::atomic<bool> m_Error { false };

    ArchiveOutputFile m_Output;
    ArchiveStorageWriter* m_Writer = nullptr;
    uint32_t m_BlockSize = kDefaultBlockSize;
    // The block the copy position is in, for releasing received bytes behind it.
    size_t m_ReleaseBlock = 0;
    uint64_t m_ReleaseBlockUncompressedStart = 0;
    uint64_t m_ReleaseBlockStoredStart = 0;

    dynamic_array<unsigned char> m_CopyBuffer = dynamic_array<unsigned char>(kMemFile);
    Thread m_Worker;
    bool m_WorkerStarted = false;
    Semaphore m_WakeWorker;
};
