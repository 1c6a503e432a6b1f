/*
 * Holds what concrete streams share: argument checks, the common exceptions, seek arithmetic and
 * the registration of the abstract Stream class. A stream checks its buffer range with
 * CheckStreamBuffer and gets a new position from SeekTarget, which computes it without moving
 * anything.
 */
#include "Platform/Vaxo/VaxoStream.h"

#include "Platform/Vaxo/VaxoApplicationPaths.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoCoreLibrary.h"
#include "Platform/Vaxo/VaxoList.h"
#include "Platform/Vaxo/VaxoVirtual.h"

// The call goes through the virtual slot, so the concrete stream's Close runs and a stream need
// not override Dispose as well.
void VSystemStream::Dispose() { Vaxo::Virtual<&VSystemStream::Close>::Call(this); }

namespace Vaxo
{
void CheckStreamBuffer(const VArray* buffer, int32_t offset, int32_t count)
{
    if (buffer == nullptr)
        RaiseArgumentNullException("buffer");
    if (offset < 0)
        RaiseArgumentOutOfRange("offset");
    if (count < 0)
        RaiseArgumentOutOfRange("count");
    // Subtracting avoids the overflow that offset + count could have. With length 10 and offset 8,
    // a count of 2 passes and 3 raises; an offset past the end makes the difference negative, so
    // even count 0 raises.
    if (count > buffer->length - offset)
        RaiseCoreException("ArgumentException", "Offset and length were out of bounds for the array or count is greater than the number of elements from index to the end of the source collection.");
}

void RaiseStreamClosed() { RaiseCoreException("ObjectDisposedException", "Cannot access a closed Stream."); }

void RaiseStreamCannot(const char* what) { RaiseCoreException("NotSupportedException", "Stream does not support %s.", what); }

int64_t SeekTarget(int64_t offset, VSeekOrigin origin, int64_t position, int64_t length)
{
    int64_t base = 0;
    switch (origin)
    {
        case VSeekOrigin::Begin: base = 0; break;
        case VSeekOrigin::Current: base = position; break;
        case VSeekOrigin::End: base = length; break;
        default: RaiseCoreException("ArgumentException", "Invalid seek origin.");
    }
    // Tested before adding: from position 10 an offset of -10 gives 0 and -11 raises. A target
    // past the end is allowed here.
    if (offset < -base)
        RaiseIOException("IOException", "An attempt was made to move the position before the beginning of the stream.");
    return base + offset;
}

void RegisterStreamClass(const char* image)
{
    Enum<VSeekOrigin>(image, "System.IO", "SeekOrigin").Value("Begin", VSeekOrigin::Begin).Value("Current", VSeekOrigin::Current).Value("End", VSeekOrigin::End);
    // OverrideStreamMembers uses these same names for the eleven abstract members. Dispose is the
    // one member with a body here.
    Class<VSystemStream>(image, "System.IO", "Stream")
        .Flags(kVTypeAttrPublic | kVTypeAttrAbstract)
        .Implements<VIDisposable>()
        .Abstract<&VSystemStream::Read>("Read")
        .Abstract<&VSystemStream::Write>("Write")
        .Abstract<&VSystemStream::Seek>("Seek")
        .Abstract<&VSystemStream::Flush>("Flush")
        .Abstract<&VSystemStream::Close>("Close")
        .Abstract<&VSystemStream::get_Length>("get_Length")
        .Abstract<&VSystemStream::get_Position>("get_Position")
        .Abstract<&VSystemStream::set_Position>("set_Position")
        .Abstract<&VSystemStream::get_CanRead>("get_CanRead")
        .Abstract<&VSystemStream::get_CanWrite>("get_CanWrite")
        .Abstract<&VSystemStream::get_CanSeek>("get_CanSeek")
        .Virtual<&VSystemStream::Dispose>("Dispose");
}
}
