#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

enum class VSeekOrigin : int32_t
{
    Begin = 0,
    Current = 1,
    End = 2,
};

// System.IO.Stream: the abstract stream. Its members are managed virtuals, declared here without
// bodies; script code calls them through Vaxo::Virtual<&VSystemStream::Read>::Call(stream, …),
// which reaches the stream's own class. Dispose closes the stream.
struct VSystemStream : VObject
{
    int32_t Read(VArrayOf<uint8_t>* buffer, int32_t offset, int32_t count);
    void Write(VArrayOf<uint8_t>* buffer, int32_t offset, int32_t count);
    int64_t Seek(int64_t offset, VSeekOrigin origin);
    void Flush();
    void Close();
    int64_t get_Length();
    int64_t get_Position();
    void set_Position(int64_t position);
    bool get_CanRead();
    bool get_CanWrite();
    bool get_CanSeek();
    void Dispose();
};

namespace Vaxo
{
// The checks every stream makes of a buffer range: ArgumentNullException for no buffer,
// ArgumentOutOfRangeException for a negative offset or count, ArgumentException past its end.
void CheckStreamBuffer(const VArray* buffer, int32_t offset, int32_t count);
[[noreturn]] void RaiseStreamClosed();
[[noreturn]] void RaiseStreamCannot(const char* what);
// The position a seek gives; IOException before the start.
int64_t SeekTarget(int64_t offset, VSeekOrigin origin, int64_t position, int64_t length);

void RegisterStreamClass(const char* image);

// Declares S's bodies of the stream members (S defines every one of them).
template<class S>
ClassBuilder<S>& OverrideStreamMembers(ClassBuilder<S>& builder)
{
    return builder.template Override<&S::Read>("Read")
        .template Override<&S::Write>("Write")
        .template Override<&S::Seek>("Seek")
        .template Override<&S::Flush>("Flush")
        .template Override<&S::Close>("Close")
        .template Override<&S::get_Length>("get_Length")
        .template Override<&S::get_Position>("get_Position")
        .template Override<&S::set_Position>("set_Position")
        .template Override<&S::get_CanRead>("get_CanRead")
        .template Override<&S::get_CanWrite>("get_CanWrite")
        .template Override<&S::get_CanSeek>("get_CanSeek");
}
}
