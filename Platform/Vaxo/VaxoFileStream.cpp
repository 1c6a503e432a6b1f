/*
 * Implements the managed FileStream over POSIX file handles. Opening checks the arguments,
 * resolves the path and then takes one of two ways: modes that keep existing contents open the
 * file in place under a lock, while modes that replace them write to a staging file beside the
 * target. Reads and writes go straight to the handle without a buffer. Close renames a staging
 * file over the target, so the old contents stay until the new ones are complete; a failed write
 * or a stream left to the finalizer drops the staging file instead.
 */
#include "Platform/Vaxo/VaxoFileStream.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Platform/Vaxo/VaxoApplicationPaths.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoHeap.h"
#include "Platform/Vaxo/VaxoList.h"
#include "Platform/Vaxo/VaxoString.h"

namespace
{
// Null for a value that is no mode, which CheckArguments uses as its range test.
const char* ModeName(VFileMode mode)
{
    switch (mode)
    {
        case VFileMode::CreateNew: return "CreateNew";
        case VFileMode::Create: return "Create";
        case VFileMode::Open: return "Open";
        case VFileMode::OpenOrCreate: return "OpenOrCreate";
        case VFileMode::Truncate: return "Truncate";
        case VFileMode::Append: return "Append";
    }
    return nullptr;
}

// Access is a set of bits, so ReadWrite counts as both reading and writing.
bool Writes(VFileAccess access) { return (static_cast<int32_t>(access) & static_cast<int32_t>(VFileAccess::Write)) != 0; }
bool Reads(VFileAccess access) { return (static_cast<int32_t>(access) & static_cast<int32_t>(VFileAccess::Read)) != 0; }
// The modes that start from empty contents, and so the ones that use a staging file.
bool GivesNewContents(VFileMode mode) { return mode == VFileMode::Create || mode == VFileMode::CreateNew || mode == VFileMode::Truncate; }

void CheckArguments(VString* path, VFileMode mode, VFileAccess access, VFileShare share, int32_t bufferSize)
{
    if (path == nullptr)
        Vaxo::RaiseArgumentNullException("path");
    if (ModeName(mode) == nullptr)
        Vaxo::RaiseArgumentOutOfRange("mode");
    if (access < VFileAccess::Read || access > VFileAccess::ReadWrite)
        Vaxo::RaiseArgumentOutOfRange("access");
    if (static_cast<int32_t>(share) < 0 || static_cast<int32_t>(share) > 0x17)
        Vaxo::RaiseArgumentOutOfRange("share");
    if (bufferSize <= 0)
        Vaxo::RaiseArgumentOutOfRange("bufferSize");
    // The mode was checked above, so ModeName cannot be null when it is formatted here.
    if (!Writes(access) && (GivesNewContents(mode) || mode == VFileMode::Append))
        Vaxo::RaiseCoreException("ArgumentException", "Combining FileMode: %s with FileAccess: Read is invalid.", ModeName(mode));
    if (mode == VFileMode::Append && Reads(access))
        Vaxo::RaiseCoreException("ArgumentException", "Append access can be requested only in write-only mode.");
}

// What the file is now: -1 missing, 0 a file, 1 a folder; raises for a missing folder above it.
int32_t ExistingKind(const std::string& path)
{
    struct stat info;
    if (stat(path.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode) ? 1 : 0;
    // ENOENT can mean a missing file or a missing folder above it, so the parent is tested too.
    // For "/data/a.txt" that is "/data"; for "/a.txt" the parent is empty and the test is skipped.
    if (errno == ENOENT)
    {
        std::string parent = path.substr(0, path.rfind('/'));
        if (!parent.empty() && stat(parent.c_str(), &info) != 0)
            Vaxo::RaiseFileError(errno, path, true);
        return -1;
    }
    Vaxo::RaiseFileError(errno, path, false);
}

int OpenInPlace(const std::string& path, VFileMode mode, VFileAccess access)
{
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link, and
    // O_CLOEXEC keeps the handle from programs started later. O_TRUNC is absent because the modes
    // that come here keep the contents.
    int flags = O_CLOEXEC | O_NOFOLLOW | (access == VFileAccess::ReadWrite ? O_RDWR : Writes(access) ? O_WRONLY : O_RDONLY);
    if (mode == VFileMode::OpenOrCreate || mode == VFileMode::Append)
        flags |= O_CREAT;
    int handle = open(path.c_str(), flags, 0644);
    if (handle < 0)
        Vaxo::RaiseFileError(errno, path, false);
    if (mode == VFileMode::Append)
        lseek(handle, 0, SEEK_END);
    return handle;
}

// A hidden file beside the target, named after it.
int OpenStaging(const std::string& path, std::string& stagingPath)
{
    size_t slash = path.rfind('/');
    // For "/data/save.bin" the template is "/data/.save.bin.partial-XXXXXX". Staying in the same
    // folder matters, as rename cannot cross file systems.
    stagingPath = path.substr(0, slash + 1) + "." + path.substr(slash + 1) + ".partial-XXXXXX";
    // Replaces the X characters within stagingPath itself, so the caller receives the name
    // actually created.
    int handle = mkostemp(stagingPath.data(), O_CLOEXEC);
    if (handle < 0)
        Vaxo::RaiseFileError(errno, path, false);
    // mkostemp creates the file for its owner alone, and the rename would carry that mode to the
    // target.
    fchmod(handle, 0644);
    return handle;
}

void LockShared(int handle, VFileShare share, const std::string& path)
{
    // Share None asks for an exclusive lock and the other values for a shared one. LOCK_NB makes a
    // conflict fail at once instead of waiting. The lock is advisory: it binds just those who also
    // call flock.
    int operation = (share == VFileShare::None ? LOCK_EX : LOCK_SH) | LOCK_NB;
    if (flock(handle, operation) != 0)
    {
        // No stream owns the handle yet, so it has to be closed here before raising.
        close(handle);
        Vaxo::RaiseIOException("IOException", "Sharing violation on path " + path);
    }
}
}

VSystemFileStream* VSystemFileStream::New(VString* path, VFileMode mode, VFileAccess access, VFileShare share, int32_t bufferSize)
{
    CheckArguments(path, mode, access, share, bufferSize);
    const bool mayCreate = mode != VFileMode::Open;
    // Modes other than Open need a path that may be written even with read access, since
    // OpenOrCreate can create the file.
    const std::string resolved = Vaxo::CheckedApplicationPath(path, Writes(access) || mayCreate ? Vaxo::PathUse::Write : Vaxo::PathUse::Read);
    const int32_t kind = ExistingKind(resolved);
    if (kind == 1)
        Vaxo::RaiseUnauthorizedPath(resolved);
    // Reported before a staging file is made, so Truncate on a missing file leaves nothing behind.
    if (kind < 0 && (mode == VFileMode::Open || mode == VFileMode::Truncate))
        Vaxo::RaiseFileError(ENOENT, resolved, false);
    if (kind == 0 && mode == VFileMode::CreateNew)
        Vaxo::RaiseIOException("IOException", "The file \"" + resolved + "\" already exists.");

    std::string stagingPath;
    int handle = -1;
    // The target itself is not touched here; with Create or CreateNew, the new contents appear
    // under its name when the stream is closed.
    if (GivesNewContents(mode))
        handle = OpenStaging(resolved, stagingPath);
    else
    {
        handle = OpenInPlace(resolved, mode, access);
        LockShared(handle, share, resolved);
    }
    // Made once the file is open, so a refused open leaves no stream to finalize.
    auto* stream = static_cast<VSystemFileStream*>(Vaxo::NewObject(VClassOf<VSystemFileStream>::Get()));
    stream->_handle = handle;
    stream->_path = Vaxo::NewStringUtf8(resolved.c_str());
    // A null staging path marks a stream opened in place, and Close and DropStaging decide by it.
    stream->_stagingPath = stagingPath.empty() ? nullptr : Vaxo::NewStringUtf8(stagingPath.c_str());
    stream->_canRead = Reads(access);
    stream->_canWrite = Writes(access);
    stream->_isOpen = true;
    return stream;
}

void VSystemFileStream::CheckOpen()
{
    if (!_isOpen)
        Vaxo::RaiseStreamClosed();
}

void VSystemFileStream::DropStaging()
{
    // Clearing the path afterwards makes a second call do nothing, as when the finalizer follows a
    // failed write.
    if (_stagingPath != nullptr)
        unlink(Vaxo::StringToUtf8(_stagingPath).c_str());
    _stagingPath = nullptr;
}

void VSystemFileStream::FailWrite(int error)
{
    // The flag and the cleanup come before the raise, which does not return. From here on Write
    // refuses and Close just closes the handle, so a partial staging file cannot replace the
    // target.
    _writeFailed = true;
    DropStaging();
    Vaxo::RaiseFileError(error, Vaxo::StringToUtf8(_path), false);
}

int32_t VSystemFileStream::Read(VArrayOf<uint8_t>* buffer, int32_t offset, int32_t count)
{
    Vaxo::CheckStreamBuffer(buffer, offset, count);
    CheckOpen();
    if (!_canRead)
        Vaxo::RaiseStreamCannot("reading");
    int32_t total = 0;
    // One read may bring fewer bytes than asked, so the loop goes on until count is met or the
    // file ends. Asked for 100 with 60 left, it gets 60, then 0, and answers 60. A read
    // interrupted by a signal is tried again.
    while (total < count)
    {
        ssize_t got = read(_handle, VArrayElements<uint8_t>(buffer) + offset + total, static_cast<size_t>(count - total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            Vaxo::RaiseFileError(errno, Vaxo::StringToUtf8(_path), false);
        if (got == 0)
            break;
        total += static_cast<int32_t>(got);
    }
    return total;
}

void VSystemFileStream::Write(VArrayOf<uint8_t>* buffer, int32_t offset, int32_t count)
{
    Vaxo::CheckStreamBuffer(buffer, offset, count);
    CheckOpen();
    if (!_canWrite)
        Vaxo::RaiseStreamCannot("writing");
    // Later writes are refused after a failure, since they would leave a gap in the contents.
    if (_writeFailed)
        Vaxo::RaiseIOException("IOException", "An earlier write to \"" + Vaxo::StringToUtf8(_path) + "\" failed.");
    int32_t written = 0;
    while (written < count)
    {
        ssize_t put = write(_handle, VArrayElements<uint8_t>(buffer) + offset + written, static_cast<size_t>(count - written));
        if (put < 0 && errno == EINTR)
            continue;
        // A write of zero bytes is treated as a full disk; continuing instead could loop without
        // end.
        if (put <= 0)
            FailWrite(put < 0 ? errno : ENOSPC);
        written += static_cast<int32_t>(put);
    }
}

int64_t VSystemFileStream::Seek(int64_t offset, VSeekOrigin origin)
{
    CheckOpen();
    // Position and length are asked of the handle each time, so an offset from the end counts the
    // bytes already written.
    int64_t target = Vaxo::SeekTarget(offset, origin, get_Position(), get_Length());
    if (lseek(_handle, target, SEEK_SET) < 0)
        Vaxo::RaiseFileError(errno, Vaxo::StringToUtf8(_path), false);
    return target;
}

// Write keeps no buffer of its own, so there is nothing to push out and only the closed check
// remains.
void VSystemFileStream::Flush() { CheckOpen(); }

void VSystemFileStream::Close()
{
    if (!_isOpen)
        return;
    // Marked closed before anything can raise, so neither a second Close nor the finalizer closes
    // the same handle number again, which might by then belong to another file.
    _isOpen = false;
    Vaxo::SuppressFinalize(this);
    // A stream opened in place has nothing to rename, and a failed one has already lost its
    // staging file.
    if (_stagingPath == nullptr || _writeFailed)
    {
        close(_handle);
        return;
    }
    const std::string path = Vaxo::StringToUtf8(_path);
    const std::string staging = Vaxo::StringToUtf8(_stagingPath);
    // The data is forced to disk before the rename, so the target's name does not move to contents
    // that are not yet stored. The handle is closed even if fsync failed, and the first error is
    // the one kept.
    int error = fsync(_handle) == 0 ? 0 : errno;
    if (close(_handle) != 0 && error == 0)
        error = errno;
    // The rename replaces the target in one step: others opening the path find either the old file
    // or the complete new one.
    if (error == 0 && rename(staging.c_str(), path.c_str()) != 0)
        error = errno;
    // FailWrite still needs _stagingPath to remove the file, so the field is cleared only after
    // success.
    if (error != 0)
        FailWrite(error);
    _stagingPath = nullptr;
}

int64_t VSystemFileStream::get_Length()
{
    CheckOpen();
    struct stat info;
    if (fstat(_handle, &info) != 0)
        Vaxo::RaiseFileError(errno, Vaxo::StringToUtf8(_path), false);
    return info.st_size;
}

int64_t VSystemFileStream::get_Position()
{
    CheckOpen();
    // The kernel keeps the position, which Read, Write and Seek move through the same handle.
    return lseek(_handle, 0, SEEK_CUR);
}

void VSystemFileStream::set_Position(int64_t position)
{
    CheckOpen();
    if (position < 0)
        Vaxo::RaiseArgumentOutOfRange("value");
    lseek(_handle, position, SEEK_SET);
}

// A stream nobody closed keeps the old file: its new contents are dropped with it.
void VSystemFileStream::Finalize()
{
    if (!_isOpen)
        return;
    _isOpen = false;
    // No rename happens here, unlike in Close. A stream opened in place has no staging file, so
    // what it already wrote stays in the file.
    close(_handle);
    DropStaging();
}

namespace Vaxo
{
void RegisterFileStreamClasses(const char* image)
{
    // A mode added here also needs a case in ModeName, or CheckArguments refuses it, and a place
    // in GivesNewContents if it replaces the contents.
    Enum<VFileMode>(image, "System.IO", "FileMode")
        .Value("CreateNew", VFileMode::CreateNew).Value("Create", VFileMode::Create).Value("Open", VFileMode::Open)
        .Value("OpenOrCreate", VFileMode::OpenOrCreate).Value("Truncate", VFileMode::Truncate).Value("Append", VFileMode::Append);
    Enum<VFileAccess>(image, "System.IO", "FileAccess")
        .Value("Read", VFileAccess::Read).Value("Write", VFileAccess::Write).Value("ReadWrite", VFileAccess::ReadWrite);
    Enum<VFileShare>(image, "System.IO", "FileShare")
        .Value("None", VFileShare::None).Value("Read", VFileShare::Read).Value("Write", VFileShare::Write)
        .Value("ReadWrite", VFileShare::ReadWrite).Value("Delete", VFileShare::Delete).Value("Inheritable", VFileShare::Inheritable);
    auto builder = Class<VSystemFileStream, VSystemStream>(image, "System.IO", "FileStream");
    builder.Field<&VSystemFileStream::_path>("_path", kVFieldAttrPrivate)
        .Field<&VSystemFileStream::_stagingPath>("_stagingPath", kVFieldAttrPrivate)
        .Field<&VSystemFileStream::_handle>("_handle", kVFieldAttrPrivate)
        .Field<&VSystemFileStream::_canRead>("_canRead", kVFieldAttrPrivate)
        .Field<&VSystemFileStream::_canWrite>("_canWrite", kVFieldAttrPrivate)
        .Field<&VSystemFileStream::_writeFailed>("_writeFailed", kVFieldAttrPrivate)
        .Field<&VSystemFileStream::_isOpen>("_isOpen", kVFieldAttrPrivate)
        .Method<&VSystemFileStream::New>("New")
        .Method<&VSystemFileStream::get_Name>("get_Name")
        .Override<&VSystemFileStream::Finalize>("Finalize");
    OverrideStreamMembers(builder);
}
}
