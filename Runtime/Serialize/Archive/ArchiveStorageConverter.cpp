/*
 * Runs received bytes through one state machine, Step: parse the header, ask the listener for an
 * output, report the directory once it is known, then copy or re-encode as far as the bytes reach.
 * Without a thread Process calls Step itself; with one, Process only appends and wakes the worker,
 * which calls Step until it fails or the stream ends. Finish stops the worker first and then takes
 * the last Step on the caller's thread, so the two do not step at the same time. Both ways of
 * converting release received bytes as they go, which lets a held-back sender continue.
 */
#include "Runtime/Serialize/Archive/ArchiveStorageConverter.h"

#include <algorithm>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Strings/FormatToLabelledString.h"
#include "Runtime/Serialize/Archive/ArchiveHeaderReader.h"
#include "Runtime/Serialize/Archive/ArchiveStorageReader.h"
#include "Runtime/Serialize/Archive/ArchiveStorageWriter.h"

namespace
{
constexpr uint64_t kConverterCopyPieceSize = 32 * 1024;
constexpr uint64_t kMinimumHeaderBytes = 12;
constexpr uint64_t kDefaultHoldLimit = 7 * ArchiveReceiveBuffer::kBlockSize;
constexpr int kReencodeLevel = 1;
}

ArchiveStorageConverter::ArchiveStorageConverter(IArchiveStorageConverterListener* listener, bool threaded)
    : m_Listener(listener), m_Threaded(threaded)
{
    m_Worker.SetName("ArchiveConvert");
}

ArchiveStorageConverter::~ArchiveStorageConverter()
{
    // The worker uses the writer, the output and the reader, so it must have ended before these
    // go. The reader's source refers to m_Received, so the reader is given up while the members
    // still exist.
    StopWorker();
    m_Output.Close();
    QUORL_DELETE(m_Writer, kMemFile);
    if (m_Reader != nullptr)
    {
        m_Reader->CloseFile();
        m_Reader->Release();
    }
}

void ArchiveStorageConverter::StopWorker()
{
    // The flag is set before the signal, so a worker that wakes sees it and leaves its loop.
    // Closing the buffer lets go a sender waiting in Append.
    m_StreamEnded.store(true, std::memory_order_release);
    m_Received.Close();
    m_WakeWorker.Signal();
    if (m_WorkerStarted)
        m_Worker.WaitForExit(true);
    m_WorkerStarted = false;
}

void* ArchiveStorageConverter::WorkerMain(void* data)
{
    ArchiveStorageConverter& converter = *static_cast<ArchiveStorageConverter*>(data);
    while (!converter.m_Worker.IsQuitSignaled())
    {
        if (converter.Step() == -1)
        {
            converter.m_Error.store(true, std::memory_order_release);
            converter.m_Received.Close(); // a sender held back by the buffer must not wait for us
            break;
        }
        if (converter.m_StreamEnded.load(std::memory_order_acquire))
            break;
        converter.m_WakeWorker.WaitForSignal();
    }
    return nullptr;
}

// In threaded use 0 means only that the bytes were taken: an error met by the worker shows in this
// call, a later one or Finish.
int ArchiveStorageConverter::Process(const void* bytes, size_t length)
{
    if (!m_Threaded)
        return m_Received.Append(bytes, length) < length ? -1 : Step();

    if (!m_WorkerStarted)
    {
        m_Worker.Run(&WorkerMain, this);
        m_WorkerStarted = true;
    }
    // The worker is woken after every buffer block: a large call may be held back until the worker
    // has converted what came before, and the worker must know that those bytes are there.
    const unsigned char* input = static_cast<const unsigned char*>(bytes);
    // 150000 bytes go in as 65536, 65536 and 18928, with a wake-up after each.
    for (size_t offset = 0; offset < length; offset += ArchiveReceiveBuffer::kBlockSize)
    {
        size_t piece = std::min<size_t>(length - offset, ArchiveReceiveBuffer::kBlockSize);
        bool taken = m_Received.Append(input + offset, piece) == piece;
        if (!m_StreamEnded.load(std::memory_order_acquire))
            m_WakeWorker.Signal();
        if (!taken || m_Error.load(std::memory_order_acquire))
            return -1;
    }
    return m_Error.load(std::memory_order_acquire) ? -1 : 0;
}

int ArchiveStorageConverter::Step()
{
    if (!m_HeaderParsed)
    {
        int result = ParseHeader();
        if (result != 0)
            return result;
        // m_HeaderParsed is set by now, so the listener is asked once; a refusal fails the
        // conversion.
        if (m_Listener != nullptr && !m_Listener->OnOutputNeeded(*this, *m_Reader))
            return -1;
    }
    if (!ReportDirectoryWhenReady())
        return -1;
    // A listener that accepted without opening an output ends here with -1, as there is nowhere to
    // write.
    int result = m_Output.IsOpen() ? CopyDirectly() : m_Writer != nullptr ? Reencode() : -1;
    // A "QuorlWeb" stream learns its directory from the data just converted.
    if (result != -1 && !ReportDirectoryWhenReady())
        return -1;
    return result;
}

bool ArchiveStorageConverter::ReportDirectoryWhenReady()
{
    if (m_DirectoryReported || !m_Reader->IsDirectoryReady())
        return true;
    // The flag goes up before the call, so the listener hears of the directory at most once,
    // whatever it answers.
    m_DirectoryReported = true;
    return m_Listener == nullptr || m_Listener->OnDirectoryRead(*this, *m_Reader);
}

int ArchiveStorageConverter::ParseHeader()
{
    // 0 stands for a size not known yet. Once found it is kept between calls, and later calls only
    // compare it with what has arrived.
    if (m_NeededSize == 0)
    {
        if (m_Received.GetReceived() <= kMinimumHeaderBytes)
            return 1;
        ArchiveReceiveSource source(m_Received);
        int result = GetArchiveRequiredSize(source, m_NeededSize);
        if (result != 0)
            return result;
        if (m_NeededSize == 0)
            return 1;
    }
    if (m_Received.GetReceived() < m_NeededSize)
        return 1;

    ArchiveStorageReader* reader = QUORL_NEW(ArchiveStorageReader, kMemFile);
    int result = reader->Initialize(QUORL_NEW(ArchiveReceiveSource, kMemFile, m_Received), 0);
    if (result != 0)
    {
        reader->Release();
        return result;
    }
    m_Reader = reader;
    m_CopyPosition = 0;
    m_CopyEnd = m_Reader->GetDataStreamSize();
    m_ReleaseBlockStoredStart = m_Reader->GetDataStart();
    m_HeaderParsed = true;

    // Hold back the sender only as far as the largest block that must be present whole.
    if (m_Threaded)
    {
        uint64_t largestWholeBlock = 0;
        for (const ArchiveBlock& block : m_Reader->GetBlocks())
        {
            if (!block.IsStreamed())
                largestWholeBlock = std::max<uint64_t>(largestWholeBlock, block.compressedSize);
        }
        // Append stops only at block boundaries and Release frees only whole blocks, so a stored
        // block may share its first buffer block with up to 65535 earlier bytes; the two extra
        // blocks cover that. A largest block of 1048576 bytes gives a limit of 1179648.
        m_Received.SetHoldLimit(std::max(kDefaultHoldLimit, largestWholeBlock + 2 * ArchiveReceiveBuffer::kBlockSize));
    }
    return 0;
}

// One unsuitable block sends the whole archive through re-encoding, and so does a streamed
// compressed block. An LZ4 target refuses LZMA and types above kCompressionLz4HC; any other target
// takes only its own type.
bool ArchiveStorageConverter::NeedsRecompression(CompressionType targetType) const
{
    for (const ArchiveBlock& block : m_Reader->GetBlocks())
    {
        uint32_t type = block.GetCompressionType();
        if (block.IsStreamed() && type != kCompressionNone)
            return true;
        if (targetType == kCompressionLz4 ? (type == kCompressionLzma || type > kCompressionLz4HC) : type != targetType)
            return true;
    }
    return false;
}

bool ArchiveStorageConverter::OpenOutput(const char* path, CompressionType targetType, uint32_t blockSize)
{
    if (m_Output.IsOpen() || m_Writer != nullptr || m_Reader == nullptr)
        return false;
    if (!NeedsRecompression(targetType))
    {
        if (!m_Output.OpenForWriting(path))
        {
            ErrorString(FormatToLabelledString("Unable to open archive file for writing: '%s'", path));
            return false;
        }
        // A direct copy counts in bytes of the archive from its header on, not in bytes of the
        // data stream, so the end changes with it; the position is still 0.
        m_CopyEnd = m_Reader->GetHeader().archiveSize;
        return true;
    }

    m_Writer = QUORL_NEW(ArchiveStorageWriter, kMemFile);
    m_BlockSize = blockSize == 0 ? kDefaultBlockSize : blockSize;
    bool begun = m_Writer->Create(path, false) &&
                 (targetType == kCompressionNone
                      ? m_Writer->BeginBlock(true, kCompressionNone, kReencodeLevel, ArchiveStorageWriter::kUnlimitedBlockSize)
                      : m_Writer->BeginBlock(false, targetType, kReencodeLevel, m_BlockSize));
    if (!begun)
    {
        QUORL_DELETE(m_Writer, kMemFile);
        m_Writer = nullptr;
        return false;
    }
    return true;
}

int ArchiveStorageConverter::CopyDirectly()
{
    m_CopyBuffer.resize_uninitialized(kConverterCopyPieceSize);
    while (m_CopyPosition < m_CopyEnd)
    {
        uint64_t read = 0;
        uint64_t piece = std::min(kConverterCopyPieceSize, m_CopyEnd - m_CopyPosition);
        if (!m_Received.ReadAt(m_CopyPosition, piece, m_CopyBuffer.data(), read))
            return -1;
        if (read == 0)
            return 1;
        if (!m_Output.Write(m_CopyBuffer.data(), read))
            return -1;
        m_CopyPosition += read;
        m_Received.Release(m_CopyPosition);
    }
    return 0;
}

int ArchiveStorageConverter::Reencode()
{
    m_CopyBuffer.resize_uninitialized(m_BlockSize);
    while (m_CopyPosition < m_CopyEnd)
    {
        uint64_t read = 0;
        uint64_t piece = std::min<uint64_t>(m_BlockSize, m_CopyEnd - m_CopyPosition);
        // When the source's blocks are m_BlockSize long, a request can cover one whole block,
        // which the reader decodes straight into the copy buffer.
        if (!m_Reader->Read(m_CopyPosition, piece, m_CopyBuffer.data(), read))
            return -1;
        if (read == 0)
            return 1;
        if (!m_Writer->AddData(m_CopyBuffer.data(), read))
            return -1;
        m_CopyPosition += read;
        m_Received.Release(GetReleasablePosition());
    }
    return 0;
}

uint64_t ArchiveStorageConverter::GetReleasablePosition()
{
    const std::vector<ArchiveBlock>& blocks = m_Reader->GetBlocks();
    // Steps over blocks that are wholly converted, empty ones included. With data starting at 200
    // and a first block of 1000 bytes stored as 400, position 999 leaves the stored start at 200
    // and position 1000 moves it to 600.
    while (m_ReleaseBlock < blocks.size() && m_CopyPosition >= m_ReleaseBlockUncompressedStart + blocks[m_ReleaseBlock].uncompressedSize)
    {
        m_ReleaseBlockUncompressedStart += blocks[m_ReleaseBlock].uncompressedSize;
        m_ReleaseBlockStoredStart += blocks[m_ReleaseBlock].compressedSize;
        ++m_ReleaseBlock;
    }
    // A streamed block is read forward once, so what its decoder took is done with; a whole block
    // may be read again from its start when it arrived only in part.
    if (m_ReleaseBlock < blocks.size() && blocks[m_ReleaseBlock].IsStreamed())
        return m_Received.GetReadEnd();
    return m_ReleaseBlockStoredStart;
}

bool ArchiveStorageConverter::Finish(uint32_t& crc)
{
    crc = 0;
    StopWorker();
    // No more bytes can come now, so a Step that still waits for some (1) means the stream ended
    // before the archive was complete.
    if (m_Error.load(std::memory_order_acquire) || Step() != 0)
        return false;
    if (m_Output.IsOpen())
    {
        if (!m_Output.Close())
        {
            ErrorString("Failed to close archive file after conversion");
            return false;
        }
        return true;
    }
    if (m_Writer == nullptr)
        return true;
    if (!m_Reader->IsDirectoryReady())
        return false;
    // Node offsets count in the uncompressed data stream, which re-encoding leaves unchanged, so
    // they carry over as they are.
    for (const ArchiveNode& node : m_Reader->GetNodes())
        m_Writer->AddNode(node.path.c_str(), node.flags, node.offset, node.size);
    return m_Writer->Finalize(crc);
}

float ArchiveStorageConverter::GetProgress() const
{
    if (!m_HeaderParsed || m_CopyEnd == 0)
        return 0.0f;
    return static_cast<float>(static_cast<double>(m_CopyPosition) / static_cast<double>(m_CopyEnd));
}

uint64_t ArchiveStorageConverter::GetArchiveSize() const
{
    return m_HeaderParsed ? m_Reader->GetHeader().archiveSize : 0;
}

uint64_t ArchiveStorageConverter::GetRequiredSize() const
{
    if (!m_HeaderParsed)
        return 0;
    const std::vector<ArchiveNode>& nodes = m_Reader->GetNodes();
    // Counts the data at its uncompressed size or, once a direct copy is open, as the whole
    // archive.
    return m_CopyEnd + m_Reader->GetHeader().GetSize() + GetArchiveBlockTableSize(m_Reader->GetBlocks().size()) +
           GetArchiveDirectorySize(nodes.data(), nodes.size());
}

const std::vector<ArchiveNode>* ArchiveStorageConverter::GetNodes() const
{
    return m_Reader != nullptr ? &m_Reader->GetNodes() : nullptr;
}
