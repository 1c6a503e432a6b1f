#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoStream.h"

// System.IO.MemoryStream: bytes in a managed array. Made empty it grows as it is written; made
// over an array it keeps that array (its length is the capacity), and is read-only when asked.
struct VSystemMemoryStream : VSystemStream
{
    VArrayOf<uint8_t>* _buffer;
    int32_t _length;
    int32_t _position;
    bool _expandable;
    bool _writable;
    bool _isOpen;

    static VSystemMemoryStream* New();
    static VSystemMemoryStream* NewOver(VArrayOf<uint8_t>* buffer);
    static VSystemMemoryStream* NewOverWritable(VArrayOf<uint8_t>* buffer, bool writable);
    void Ctor();

    int32_t Read(VArrayOf<uint8_t>* buffer, int32_t offset, int32_t count);
    // Past the end the stream grows when it may, else raises NotSupportedException.
    void Write(VArrayOf<uint8_t>* buffer, int32_t offset, int32_t count);
    int64_t Seek(int64_t offset, VSeekOrigin origin);
    void Flush() { CheckOpen(); }
    void Close() { _isOpen = false; }
    int64_t get_Length();
    int64_t get_Position();
    void set_Position(int64_t position);
    bool get_CanRead() { return _isOpen; }
    bool get_CanWrite() { return _isOpen && _writable; }
    bool get_CanSeek() { return _isOpen; }
    // The bytes written, whether the stream is open or not.
    VArrayOf<uint8_t>* ToArray();

private:
    void CheckOpen();
    void EnsureCapacity(int64_t capacity);
};

namespace Vaxo
{
void RegisterMemoryStreamClass(const char* image);
}
