/*
 * Implements a byte stream over a managed array, with one cursor shared by reading, writing and
 * seeking. _length never exceeds the array's length, but _position may lie past _length; Read then
 * finds nothing, and Write fills the gap. Writes pass through EnsureCapacity, which replaces the
 * array of a growing stream and refuses to for one made over a caller's array. Closing only clears
 * a flag, so the bytes remain for ToArray.
 */
#include "Platform/Vaxo/VaxoMemoryStream.h"

#include <algorithm>
#include <cstring>

#include "Platform/Vaxo/VaxoApplicationPaths.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoList.h"

VSystemMemoryStream* VSystemMemoryStream::New()
{
    auto* stream = static_cast<VSystemMemoryStream*>(Vaxo::NewObject(VClassOf<VSystemMemoryStream>::Get()));
    stream->Ctor();
    return stream;
}

// The empty array stands in for null, so the other methods can use _buffer without a test. _length
// and _position are left at the zero of a new object.
void VSystemMemoryStream::Ctor()
{
    _buffer = Vaxo::NewArrayOf<uint8_t>(0);
    _expandable = true;
    _writable = true;
    _isOpen = true;
}

VSystemMemoryStream* VSystemMemoryStream::NewOver(VArrayOf<uint8_t>* buffer) { return NewOverWritable(buffer, true); }

// The caller's array is used directly, so writes show up in it. Its whole length counts as content
// from the start, and _expandable stays false: over 10 bytes, a write ending at 11 raises.
VSystemMemoryStream* VSystemMemoryStream::NewOverWritable(VArrayOf<uint8_t>* buffer, bool writable)
{
    if (buffer == nullptr)
        Vaxo::RaiseArgumentNullException("buffer");
    auto* stream = static_cast<VSystemMemoryStream*>(Vaxo::NewObject(VClassOf<VSystemMemoryStream>::Get()));
    stream->_buffer = buffer;
    stream->_length = buffer->length;
    stream->_writable = writable;
    stream->_isOpen = true;
    return stream;
}

void VSystemMemoryStream::CheckOpen()
{
    if (!_isOpen)
        Vaxo::RaiseStreamClosed();
}

int32_t VSystemMemoryStream::Read(VArrayOf<uint8_t>* buffer, int32_t offset, int32_t count)
{
    Vaxo::CheckStreamBuffer(buffer, offset, count);
    CheckOpen();
    // The cursor may be past the end, which must count as zero bytes, not a negative number. With
    // length 10, position 8 and count 5, two bytes are copied; at position 15, none.
    int32_t available = std::max(0, _length - _position);
    int32_t copied = std::min(available, count);
    std::memcpy(VArrayElements<uint8_t>(buffer) + offset, VArrayElements<uint8_t>(_buffer) + _position, static_cast<size_t>(copied));
    _position += copied;
    return copied;
}

// Takes 64 bits because position plus count can exceed INT32_MAX.
void VSystemMemoryStream::EnsureCapacity(int64_t capacity)
{
    if (capacity <= _buffer->length)
        return;
    if (!_expandable)
        Vaxo::RaiseCoreException("NotSupportedException", "Memory stream is not expandable.");
    if (capacity > INT32_MAX)
        Vaxo::RaiseIOException("IOException", "Stream was too long.");
    // At least doubling keeps many small writes from copying the content each time: needing 10
    // from an empty array gives 256, needing 257 from 256 gives 512, needing 1000 from 256 gives
    // 1000. The cap below matters once doubling passes INT32_MAX.
    int64_t grown = std::max<int64_t>({ capacity, 256, static_cast<int64_t>(_buffer->length) * 2 });
    auto* larger = Vaxo::NewArrayOf<uint8_t>(static_cast<int32_t>(std::min<int64_t>(grown, INT32_MAX)));
    std::memcpy(VArrayElements<uint8_t>(larger), VArrayElements<uint8_t>(_buffer), static_cast<size_t>(_length));
    _buffer = larger;
}

void VSystemMemoryStream::Write(VArrayOf<uint8_t>* buffer, int32_t offset, int32_t count)
{
    Vaxo::CheckStreamBuffer(buffer, offset, count);
    CheckOpen();
    if (!_writable)
        Vaxo::RaiseStreamCannot("writing");
    int64_t end = static_cast<int64_t>(_position) + count;
    EnsureCapacity(end);
    // Bytes skipped by seeking past the end must read as zero. With length 4, position 10 and
    // count 2, bytes 4 to 9 are cleared and the length becomes 12. A zero count there still
    // extends the length to the position.
    if (_position > _length)
        std::memset(VArrayElements<uint8_t>(_buffer) + _length, 0, static_cast<size_t>(_position - _length));
    // The source may be the very array this stream was made over, so the ranges can overlap.
    std::memmove(VArrayElements<uint8_t>(_buffer) + _position, VArrayElements<uint8_t>(buffer) + offset, static_cast<size_t>(count));
    _position = static_cast<int32_t>(end);
    // Overwriting in the middle must not shorten the stream: 3 bytes at position 2 of 10 leave the
    // length at 10.
    _length = std::max(_length, _position);
}

int64_t VSystemMemoryStream::Seek(int64_t offset, VSeekOrigin origin)
{
    CheckOpen();
    // Goes through the setter so that a computed target gets the same range check as an assigned
    // position.
    set_Position(Vaxo::SeekTarget(offset, origin, _position, _length));
    return _position;
}

int64_t VSystemMemoryStream::get_Length()
{
    CheckOpen();
    return _length;
}

int64_t VSystemMemoryStream::get_Position()
{
    CheckOpen();
    return _position;
}

void VSystemMemoryStream::set_Position(int64_t position)
{
    CheckOpen();
    // A position past the end is accepted and allocates nothing; the array grows only at the next
    // Write.
    if (position < 0 || position > INT32_MAX)
        Vaxo::RaiseArgumentOutOfRange("value");
    _position = static_cast<int32_t>(position);
}

VArrayOf<uint8_t>* VSystemMemoryStream::ToArray()
{
    // Sized by _length, so spare capacity is left out, and the result is a copy that later writes
    // do not touch.
    auto* bytes = Vaxo::NewArrayOf<uint8_t>(_length);
    std::memcpy(VArrayElements<uint8_t>(bytes), VArrayElements<uint8_t>(_buffer), static_cast<size_t>(_length));
    return bytes;
}

namespace Vaxo
{
void RegisterMemoryStreamClass(const char* image)
{
    auto builder = Class<VSystemMemoryStream, VSystemStream>(image, "System.IO", "MemoryStream");
    builder.Field<&VSystemMemoryStream::_buffer>("_buffer", kVFieldAttrPrivate)
        .Field<&VSystemMemoryStream::_length>("_length", kVFieldAttrPrivate)
        .Field<&VSystemMemoryStream::_position>("_position", kVFieldAttrPrivate)
        .Field<&VSystemMemoryStream::_expandable>("_expandable", kVFieldAttrPrivate)
        .Field<&VSystemMemoryStream::_writable>("_writable", kVFieldAttrPrivate)
        .Field<&VSystemMemoryStream::_isOpen>("_isOpen", kVFieldAttrPrivate)
        .Constructor<&VSystemMemoryStream::Ctor>()
        .Method<&VSystemMemoryStream::New>("New")
        .Method<&VSystemMemoryStream::NewOver>("New")
        .Method<&VSystemMemoryStream::NewOverWritable>("New")
        .Method<&VSystemMemoryStream::ToArray>("ToArray");
    OverrideStreamMembers(builder);
}
}
