#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoStream.h"

enum class VFileMode : int32_t
{
    CreateNew = 1,
    Create = 2,
    Open = 3,
    OpenOrCreate = 4,
    Truncate = 5,
    Append = 6,
};

enum class VFileAccess : int32_t
{
    Read = 1,
    Write = 2,
    ReadWrite = 3,
};

enum class VFileShare : int32_t
{
    None = 0,
    Read = 1,
    Write = 2,
    ReadWrite = 3,
    Delete = 4,
    Inheritable = 16,
};

// System.IO.FileStream over a file of the application's folders (VaxoApplicationPaths.h).
// Writes go to the file at once; the buffer size is checked and otherwise left to the operating
// system. A stream that gives the file new contents (Create, CreateNew, Truncate) writes a hidden
// file beside it and puts it in the file's place when closed, so the file holds either its old
// bytes or all the new ones: a write that cannot complete (a full disk) raises IOException and
// the new bytes are dropped, as they are when the stream is collected without being closed.
// FileShare.None locks the file against every other stream that opens it in place; other shares
// let streams that share open it too. A stream of new contents takes no lock: the file it will
// replace stays readable meanwhile, and of two such streams the one closed last wins.
struct VSystemFileStream : VSystemStream
{
    VString* _path;
    VString* _stagingPath;   // the hidden file of new contents; null when writing in place
    int32_t _handle;
    bool _canRead;
    bool _canWrite;
    bool _writeFailed;
    bool _isOpen;

    // Raises ArgumentException for a mode, access or share outside their enums or a mode that
    // needs write access without it, ArgumentOutOfRangeException for a buffer size below 1,
    // FileNotFoundException, DirectoryNotFoundException, IOException (an existing file for
    // CreateNew, a sharing violation) and UnauthorizedAccessException.
    static VSystemFileStream* New(VString* path, VFileMode mode, VFileAccess access, VFileShare share, int32_t bufferSize);

    int32_t Read(VArrayOf<uint8_t>* buffer, int32_t offset, int32_t count);
    void Write(VArrayOf<uint8_t>* buffer, int32_t offset, int32_t count);
    int64_t Seek(int64_t offset, VSeekOrigin origin);
    void Flush();
    // Puts new contents in place; raises IOException when they cannot be kept (the old file stays).
    void Close();
    int64_t get_Length();
    int64_t get_Position();
    void set_Position(int64_t position);
    bool get_CanRead() { return _isOpen && _canRead; }
    bool get_CanWrite() { return _isOpen && _canWrite; }
    bool get_CanSeek() { return _isOpen; }
    VString* get_Name() { return _path; }
    void Finalize();

private:
    void CheckOpen();
    [[noreturn]] void FailWrite(int error);
    void DropStaging();
};

namespace Vaxo
{
void RegisterFileStreamClasses(const char* image);
}
