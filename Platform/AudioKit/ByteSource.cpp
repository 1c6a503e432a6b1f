/*
 * Gives sounds one way to read bytes, whether they lie in memory or in a stretch of a file. An
 * Open call sets the stretch's size and puts the position at its start; Read and Seek then work
 * relative to that start. File reads go through four callbacks, with the C library versions here
 * as the fallback. The source tracks both its own position and where the file stands, so reads in
 * sequence need no seek.
 */
#include "Platform/AudioKit/ByteSource.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace AudioKit
{
namespace
{
// Finds the size by seeking to the end, then rewinds for the first read. A failure after fopen
// closes the file again, and the output values are set only on success.
Result PlainOpen(const char* name, int, unsigned int* fileSize, void** handle, void**)
{
    FILE* file = std::fopen(name, "rb");
    if (file == nullptr)
        return ERR_FILE_NOT_FOUND;
    if (std::fseek(file, 0, SEEK_END) != 0)
    {
        std::fclose(file);
        return ERR_FILE_BAD;
    }
    long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    // ftell reports failure as -1, and the size is handed out in 32 bits, so larger files are
    // refused.
    if (size < 0 || static_cast<unsigned long>(size) > 0xffffffffu)
    {
        std::fclose(file);
        return ERR_FILE_BAD;
    }
    *fileSize = static_cast<unsigned int>(size);
    *handle = file;
    return OK;
}

Result PlainClose(void* handle, void*)
{
    return std::fclose(static_cast<FILE*>(handle)) == 0 ? OK : ERR_FILE_BAD;
}

Result PlainRead(void* handle, void* buffer, unsigned int size, unsigned int* bytesRead, void*)
{
    FILE* file = static_cast<FILE*>(handle);
    size_t got = std::fread(buffer, 1, size, file);
    *bytesRead = static_cast<unsigned int>(got);
    // fread returns a short count both at the end of the file and on an error; ferror tells them
    // apart. The bytes that did arrive are reported in either case.
    if (got < size)
        return std::ferror(file) ? ERR_FILE_BAD : ERR_FILE_EOF;
    return OK;
}

Result PlainSeek(void* handle, unsigned int position, void*)
{
    return std::fseek(static_cast<FILE*>(handle), static_cast<long>(position), SEEK_SET) == 0 ? OK : ERR_FILE_COULD_NOT_SEEK;
}

// The order must match the members of FileCallbacks: open, close, read, seek.
const FileCallbacks kPlainFiles = {&PlainOpen, &PlainClose, &PlainRead, &PlainSeek};
}

ByteSource::~ByteSource()
{
    Close();
}

// Closes through the same callbacks that opened the handle. Clearing the handle makes a second
// call do nothing.
void ByteSource::Close()
{
    if (m_Handle != nullptr && m_Callbacks.close != nullptr)
        m_Callbacks.close(m_Handle, m_UserData);
    m_Handle = nullptr;
}

// Copies the bytes into m_Memory and then borrows that copy, so the caller may free its own block
// afterwards. Null is accepted only with a size of 0.
Result ByteSource::OpenMemory(const void* data, uint64_t size)
{
    if (data == nullptr && size > 0)
        return ERR_INVALID_PARAM;
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    m_Memory.assign(bytes, bytes + size);
    return OpenBorrowed(m_Memory.data(), size);
}

Result ByteSource::OpenBorrowed(const void* data, uint64_t size)
{
    if (data == nullptr && size > 0)
        return ERR_INVALID_PARAM;
    m_Data = static_cast<const unsigned char*>(data);
    m_IsMemory = true;
    m_Offset = 0;
    m_Size = size;
    m_Position = 0;
    return OK;
}

// Asks for the whole file, then narrows the view to the stretch. Positions seen by callers count
// from offset, not from the start of the file.
Result ByteSource::OpenFile(const char* name, const FileCallbacks& callbacks, uint64_t offset, uint64_t length)
{
    // The callbacks are taken as a full set or not at all, as a handle from one set means nothing
    // to another.
    m_Callbacks = callbacks.IsComplete() ? callbacks : kPlainFiles;
    unsigned int fileSize = 0;
    Result result = m_Callbacks.open(name, 0, &fileSize, &m_Handle, &m_UserData);
    if (result != OK)
    {
        m_Handle = nullptr;
        return result;
    }
    if (offset > fileSize)
        return ERR_FILE_BAD;
    m_Offset = offset;
    // The length is cut at the end of the file: offset 900 and length 200 in a file of 1000 bytes
    // leave 100. An offset equal to the file size gives an empty stretch.
    m_Size = length != 0 ? std::min<uint64_t>(length, fileSize - offset) : fileSize - offset;
    m_Position = 0;
    return OK;
}

Result ByteSource::Read(void* buffer, uint64_t size, uint64_t* bytesRead)
{
    *bytesRead = 0;
    // Only what is left of the stretch is read, even if the file goes on. The inner minimum stops
    // the unsigned subtraction from wrapping.
    uint64_t wanted = std::min(size, m_Size - std::min(m_Position, m_Size));
    if (m_IsMemory)
    {
        if (wanted > 0)
            std::memcpy(buffer, m_Data + m_Position, wanted);
        m_Position += wanted;
        *bytesRead = wanted;
        return wanted < size ? ERR_FILE_EOF : OK;
    }
    if (m_Handle == nullptr)
        return ERR_FILE_BAD;
    // Nothing is left or nothing was asked for, so the callbacks are not troubled.
    if (wanted == 0)
        return size == 0 ? OK : ERR_FILE_EOF;
    uint64_t filePosition = m_Offset + m_Position;
    if (filePosition != m_FilePosition)
    {
        // The seek callback takes a 32-bit position.
        if (filePosition > 0xffffffffu)
            return ERR_FILE_COULD_NOT_SEEK;
        Result seek = m_Callbacks.seek(m_Handle, static_cast<unsigned int>(filePosition), m_UserData);
        if (seek != OK)
        {
            // After a failed seek the file's place is unknown. This value matches no real
            // position, so the next read seeks again.
            m_FilePosition = UINT64_MAX;
            return seek;
        }
        m_FilePosition = filePosition;
    }
    unsigned int got = 0;
    Result result = m_Callbacks.read(m_Handle, buffer, static_cast<unsigned int>(std::min<uint64_t>(wanted, 0x7fffffff)), &got, m_UserData);
    // Holds the callback's count to what was requested, so the position cannot run past the
    // stretch.
    got = static_cast<unsigned int>(std::min<uint64_t>(got, wanted));
    if (result == ERR_NOT_READY)
    {
        // The callback may have moved the file before giving up. m_Position stays put, so a retry
        // seeks back and reads the same bytes.
        m_FilePosition = UINT64_MAX;
        return ERR_NOT_READY;
    }
    m_Position += got;
    m_FilePosition += got;
    *bytesRead = got;
    // Other errors are passed on only after the bytes that did arrive have been counted.
    if (result != OK && result != ERR_FILE_EOF)
        return result;
    return got < size ? ERR_FILE_EOF : OK;
}

// A position equal to the size is allowed; the next read there reports the end.
Result ByteSource::Seek(uint64_t position)
{
    if (position > m_Size)
        return ERR_FILE_COULD_NOT_SEEK;
    m_Position = position;
    return OK;
}

// Leaves the position after the last byte read. A source that ends early counts as success with
// the buffer cut to what came, while other errors are returned.
Result ByteSource::ReadAll(ByteBuffer& bytes)
{
    bytes.resize(m_Size);
    Result result = Seek(0);
    uint64_t got = 0;
    if (result == OK && m_Size > 0)
        result = Read(bytes.data(), m_Size, &got);
    if (result == ERR_FILE_EOF)
        bytes.resize(got);
    return result == ERR_FILE_EOF ? OK : result;
}
}
