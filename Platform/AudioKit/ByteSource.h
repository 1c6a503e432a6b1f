#pragma once
// The bytes of one sound: a block in memory, or a stretch of a file read through the file
// callbacks in force (the sound's own, the system's, or plain files).
#include <cstdint>

#include "Platform/AudioKit/AudioKitMemory.h"

namespace AudioKit
{
struct FileCallbacks
{
    FileOpenCallback open = nullptr;
    FileCloseCallback close = nullptr;
    FileReadCallback read = nullptr;
    FileSeekCallback seek = nullptr;

    bool IsComplete() const { return open != nullptr && close != nullptr && read != nullptr && seek != nullptr; }
};

class ByteSource : public KitObject
{
public:
    ByteSource() = default;
    ByteSource(const ByteSource&) = delete;
    ByteSource& operator=(const ByteSource&) = delete;
    ~ByteSource();

    // A copy of the bytes.
    Result OpenMemory(const void* data, uint64_t size);
    // The caller's own bytes, which must outlive the source.
    Result OpenBorrowed(const void* data, uint64_t size);
    // Opens name through the callbacks (plain files when they are incomplete); the stretch starts
    // at offset and is length bytes long (0: to the end of the file).
    Result OpenFile(const char* name, const FileCallbacks& callbacks, uint64_t offset, uint64_t length);

    // Reads up to size bytes at the current position. 22 when fewer came, 54 when the data is not
    // there yet (the position is then unchanged).
    Result Read(void* buffer, uint64_t size, uint64_t* bytesRead);
    Result Seek(uint64_t position);
    uint64_t Tell() const { return m_Position; }
    uint64_t Size() const { return m_Size; }
    // Reads the whole stretch from its start.
    Result ReadAll(ByteBuffer& bytes);

private:
    void Close();

    ByteBuffer m_Memory;
    const unsigned char* m_Data = nullptr;
    bool m_IsMemory = false;
    FileCallbacks m_Callbacks;
    void* m_Handle = nullptr;
    void* m_UserData = nullptr;
    bool m_IsPlainFile = false;
    uint64_t m_Offset = 0;
    uint64_t m_Size = 0;
    uint64_t m_Position = 0;
    // Where the file stands, so a read right after the previous one does not seek.
    uint64_t m_FilePosition = UINT64_MAX;
};
}
