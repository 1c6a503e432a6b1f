/*
 * Serves file entries from the disk through stdio streams and POSIX calls. Open stores a
 * LocalOpenFile in the entry's openFile; reads, writes, seeks and locks find their stream there
 * through StreamOf, and Close frees it and clears the pointer. Length, truncation, deletion and
 * moves work on the entry's path instead and need no open stream. Where lastError is derived from
 * errno, errno is set to zero before the operation, so that a stale value is not taken for a new
 * failure.
 */
#include "Runtime/Core/Files/LocalFileSystemPosix.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Files/FileContentsCopy.h"
#include "Runtime/Core/Files/FileEntry.h"
#include "Runtime/Core/Files/FileFunctions.h"
#include "Runtime/Core/Files/FreshFile.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Files/PathUtilities.h"
#include "Runtime/Core/Files/PlatformFolders.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Core/Utilities/StringUtilities.h"

namespace
{
// Read streams serve block-sized reads in file order (7 KiB blocks of serialized files): a buffer of
// several blocks turns most of their seeks and reads into copies from memory, where stdio's 4 KiB
// default made each block a seek and two reads.
constexpr size_t kReadStreamBufferSize = 64 * 1024;

// What an open entry holds: the stream, and for a read stream the buffer it was given.
struct LocalOpenFile
{
    FILE* stream = nullptr;
    char* readBuffer = nullptr;
};

// Null means the entry is not open. The cast holds only for entries opened by this handler, since
// an IFileAdapter keeps an IFile in the same field.
FILE* StreamOf(const FileEntry& entry)
{
    return entry.openFile != nullptr ? static_cast<LocalOpenFile*>(entry.openFile)->stream : nullptr;
}

LocalOpenFile* MakeLocalOpenFile(FILE* stream, FileOpenMode mode)
{
    // A failed open yields a null record, which keeps the entry closed.
    if (stream == nullptr)
        return nullptr;
    LocalOpenFile* file = QUORL_NEW(LocalOpenFile, kMemFile);
    file->stream = stream;
    if (mode == kFileOpenRead)
    {
        // glibc ignores the size asked for unless it is given the buffer.
        file->readBuffer = static_cast<char*>(QUORL_MALLOC(kMemFile, kReadStreamBufferSize));
        // setvbuf is only allowed before the first read or other operation on the stream, so this
        // has to happen while the file is being opened.
        setvbuf(stream, file->readBuffer, _IOFBF, kReadStreamBufferSize);
    }
    return file;
}

// Closes the stream before freeing the buffer it reads into.
int CloseLocalOpenFile(LocalOpenFile* file)
{
    // The stream is gone even when fclose reports an error, so the record is freed in both cases.
    const int result = fclose(file->stream);
    QUORL_FREE(kMemFile, file->readBuffer);
    QUORL_DELETE(file, kMemFile);
    return result;
}

// glibc's fseek re-seeks the descriptor even within the buffer, a system call per read of the next
// block; a stream already there (and not at its end, which fseek would clear) needs no seek.
bool IsPositionedAt(FILE* stream, uint64_t position)
{
    return !feof(stream) && ftello(stream) == off_t(position);
}

// A read at least as large as the stream's buffer goes straight from the page cache into the
// caller's memory: through stdio it was copied twice, into the buffer and out of it, and cost a
// system call per buffer. pread leaves the descriptor's offset alone, and a read-only stream's
// buffer holds the file's bytes at its own position, so the stream stays as it was.
bool ReadDirectly(FileEntry& entry, int descriptor, uint64_t position, uint64_t size, void* buffer, uint64_t* count)
{
    char* into = static_cast<char*>(buffer);
    // pread may return less than asked for, and *count serves as both progress and result, so the
    // caller must have set it to zero. For 100000 bytes from the start of a 70000-byte file, the
    // first call may bring 70000 and the next 0, which ends the loop with success and a count of
    // 70000.
    while (*count < size)
    {
        const ssize_t got = pread(descriptor, into + *count, size_t(size - *count), off_t(position + *count));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
        {
            entry.lastError = LocalFileSystemPosix::ErrorFromErrno(errno);
            return false;
        }
        if (got == 0)
            break;
        *count += uint64_t(got);
    }
    entry.lastError = kFileSystemErrorNone;
    return true;
}

// Follows links, so the information is that of the target; a dangling link fails.
bool StatPath(const char* path, struct stat& info)
{
    return stat(path, &info) == 0;
}

FILE* OpenFreshStream(const char* path)
{
    // The process's umask still takes bits away from 0666, as it does for a file created by fopen.
    const int descriptor = CreateFreshFile(path, 0666);
    if (descriptor < 0)
        return nullptr;
    // A failed fdopen leaves the descriptor open, so it has to be closed here.
    FILE* stream = fdopen(descriptor, "wb");
    if (stream == nullptr)
        close(descriptor);
    return stream;
}
}

FileSystemError LocalFileSystemPosix::ErrorFromErrno(int error)
{
    switch (error)
    {
        case 0: return kFileSystemErrorNone;
        case EPERM:
        case EACCES: return kFileSystemErrorAccessDenied;
        // A missing file and a missing folder on the way to it both arrive as ENOENT.
        case ENOENT: return kFileSystemErrorNotFound;
        case EXDEV: return kFileSystemErrorDifferentHandler;
        default: return kFileSystemErrorOther;
    }
}

bool LocalFileSystemPosix::Open(FileEntry& entry, FileOpenMode mode, uint32_t flags)
{
    // Indexed by FileOpenMode, so the order must follow the enum's values 0 to 3; the range check
    // below keeps other values out of the array.
    static const char* const kModes[] = { "rb", "wb", "r+b", "ab" };
    if (mode < kFileOpenRead || mode > kFileOpenAppend)
        return false;
    errno = 0;
    FILE* stream = mode == kFileOpenWrite && (flags & kFileOpenFlagFresh) ? OpenFreshStream(entry.GetPath())
                                                                          : fopen(entry.GetPath(), kModes[mode]);
    // "r+b" keeps the contents but needs an existing file, so "w+b", which creates one, comes
    // second.
    if (stream == nullptr && mode == kFileOpenReadWrite)
    {
        errno = 0;
        stream = fopen(entry.GetPath(), "w+b");
    }
    // Puts the position at the end right away, so that Tell gives the file's length even before
    // the first write.
    if (stream != nullptr && mode == kFileOpenAppend)
        fseeko(stream, 0, SEEK_END);
    BindEntry(entry);
    entry.openFile = MakeLocalOpenFile(stream, mode);
    // errno is still that of the failed open: BindEntry only stores two pointers, and
    // MakeLocalOpenFile returns at once for a null stream.
    entry.lastError = stream != nullptr ? kFileSystemErrorNone : ErrorFromErrno(errno);
    return stream != nullptr;
}

bool LocalFileSystemPosix::ReadAt(FileEntry& entry, uint64_t position, uint64_t size, void* buffer, uint64_t* count)
{
    FILE* stream = StreamOf(entry);
    if (stream == nullptr)
        return false;
    *count = 0;
    errno = 0;
    // Only streams opened for reading have a readBuffer. A writable stream may hold bytes the
    // descriptor does not have yet, which pread would miss, so it takes the stdio way at any size.
    // On a read stream a 7168-byte block goes through the buffer, and 65536 bytes or more go
    // directly.
    if (size >= kReadStreamBufferSize && static_cast<LocalOpenFile*>(entry.openFile)->readBuffer != nullptr)
        return ReadDirectly(entry, fileno(stream), position, size, buffer, count);
    if (!IsPositionedAt(stream, position) && fseeko(stream, off_t(position), SEEK_SET) != 0)
    {
        entry.lastError = ErrorFromErrno(errno);
        return false;
    }
    *count = fread(buffer, 1, size, stream);
    // Reaching the end of the file is no error: the call succeeds with a smaller count, possibly
    // 0, which the caller has to check.
    entry.lastError = ferror(stream) ? ErrorFromErrno(errno) : kFileSystemErrorNone;
    return entry.lastError == kFileSystemErrorNone;
}

bool LocalFileSystemPosix::Read(FileEntry& entry, uint64_t size, void* buffer, uint64_t* count)
{
    FILE* stream = StreamOf(entry);
    if (stream == nullptr)
        return false;
    errno = 0;
    *count = fread(buffer, 1, size, stream);
    if (ferror(stream))
    {
        entry.lastError = ErrorFromErrno(errno);
        return false;
    }
    entry.lastError = kFileSystemErrorNone;
    // Unlike ReadAt, this answers false when nothing was read. At the end of the file lastError is
    // kFileSystemErrorNone, which tells that case from a real failure.
    return *count > 0;
}

// Moves the stream's own position, so a following Write continues behind these bytes.
bool LocalFileSystemPosix::WriteAt(FileEntry& entry, uint64_t position, uint64_t size, const void* data, uint64_t* count)
{
    FILE* stream = StreamOf(entry);
    if (stream == nullptr || fseeko(stream, off_t(position), SEEK_SET) != 0)
        return false;
    return Write(entry, size, data, count);
}

// Success means that stdio took the bytes. They may still be in its buffer, and an error in
// bringing them to the disk can show up in a later call or in Close.
bool LocalFileSystemPosix::Write(FileEntry& entry, uint64_t size, const void* data, uint64_t* count)
{
    FILE* stream = StreamOf(entry);
    if (stream == nullptr)
        return false;
    errno = 0;
    *count = fwrite(data, 1, size, stream);
    entry.lastError = ferror(stream) ? ErrorFromErrno(errno) : kFileSystemErrorNone;
    return entry.lastError == kFileSystemErrorNone;
}

bool LocalFileSystemPosix::Close(FileEntry& entry)
{
    auto* file = static_cast<LocalOpenFile*>(entry.openFile);
    // Closing an entry that is not open succeeds, so a second Close does no harm.
    if (file == nullptr)
        return true;
    entry.lastError = kFileSystemErrorNone;
    // Cleared before the record is freed, so the entry does not keep a dangling pointer if closing
    // fails.
    entry.openFile = nullptr;
    errno = 0;
    // fclose writes out what is still buffered, so this result can be the first news of a full
    // disk.
    if (CloseLocalOpenFile(file) != 0)
        entry.lastError = ErrorFromErrno(errno);
    return entry.lastError == kFileSystemErrorNone;
}

bool LocalFileSystemPosix::Seek(FileEntry& entry, int64_t offset, FileSeekOrigin origin)
{
    // A value that is neither current nor end counts from the beginning.
    const int whence = origin == kFileSeekCurrent ? SEEK_CUR : origin == kFileSeekEnd ? SEEK_END : SEEK_SET;
    return StreamOf(entry) != nullptr && fseeko(StreamOf(entry), off_t(offset), whence) == 0;
}

uint64_t LocalFileSystemPosix::Tell(FileEntry& entry)
{
    if (StreamOf(entry) == nullptr)
        return 0;
    const off_t position = ftello(StreamOf(entry));
    return position < 0 ? 0 : uint64_t(position);
}

bool LocalFileSystemPosix::SetLength(FileEntry& entry, uint64_t length)
{
    // Buffered bytes must reach the file before it is cut; written afterwards, they could make it
    // grow again.
    if (FILE* stream = StreamOf(entry))
        fflush(stream);
    return truncate(entry.GetPath(), off_t(length)) == 0;
}

// Asks the file system by path, so the entry need not be open. A missing file also gives 0, and
// written bytes count once the stream has flushed them.
uint64_t LocalFileSystemPosix::GetLength(FileEntry& entry)
{
    struct stat info;
    return StatPath(entry.GetPath(), info) ? uint64_t(info.st_size) : 0;
}

const std::string& LocalFileSystemPosix::GetHomeFolder()
{
    // A separate flag records the lookup because an empty string is a possible answer, which
    // GetUserConfigFolder checks for; testing the string would repeat the lookup each time.
    if (!m_HomeFolderKnown)
    {
        m_HomeFolder = GetUserHomeFolder();
        m_HomeFolderKnown = true;
    }
    return m_HomeFolder;
}

std::string LocalFileSystemPosix::ToAbsolutePath(const char* path)
{
    if (IsAbsolutePath(path))
        return path;
    // Only the "~" itself is replaced: with the home folder "/home/me", "~/saves" becomes
    // "/home/me/saves".
    if (path[0] == '~')
        return GetHomeFolder() + (path + 1);
    return JoinPath(GetVirtualFileSystem()->GetCurrentDirectory(), path);
}

void LocalFileSystemPosix::BindEntry(FileEntry& entry)
{
    entry.handler = this;
    entry.accessorHandler = this;
}

// Works on the text alone, without looking at the disk. "/data\saves/" becomes "/data/saves",
// whose last slash is at index 5, so the parent is "/data". "/data" gives an empty parent and
// true, while "data" and "/" give false.
bool LocalFileSystemPosix::GetParentDirectory(const char* path, std::string& parent)
{
    std::string text(path);
    for (char& c : text)
    {
        if (c == '\\')
            c = '/';
    }
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    const size_t slash = text.rfind('/');
    if (slash == std::string::npos)
        return false;
    parent = text.substr(0, slash);
    return true;
}

const char* LocalFileSystemPosix::GetFileNamePart(const char* path)
{
    return FileNamePartOf(path);
}

bool LocalFileSystemPosix::IsDirectory(FileEntry& entry)
{
    struct stat info;
    return StatPath(entry.GetPath(), info) && S_ISDIR(info.st_mode);
}

// lstat looks at the link itself, whereas IsDirectory looks at its target, so a link to a
// directory answers true to both. Delete relies on this.
bool LocalFileSystemPosix::IsSymbolicLink(FileEntry& entry)
{
    struct stat info;
    return lstat(entry.GetPath(), &info) == 0 && S_ISLNK(info.st_mode);
}

FileTimeStamp LocalFileSystemPosix::GetModificationTime(FileEntry& entry)
{
    struct stat info;
    return StatPath(entry.GetPath(), info) ? FileTimeStamp::FromSeconds(uint64_t(info.st_mtime)) : FileTimeStamp();
}

bool LocalFileSystemPosix::IsLocked(FileEntry& entry)
{
    if (IsDirectoryCreated(entry.GetPath()))
    {
        std::set<std::string> contents;
        GetFolderContents(entry.GetPath(), 0, contents);
        // One locked file is enough for the whole directory to count as locked.
        for (const std::string& path : contents)
        {
            if (IsFileLocked(path.c_str()))
                return true;
        }
        return false;
    }

    struct stat info;
    // Missing paths and anything but regular files count as not locked.
    if (!StatPath(entry.GetPath(), info) || !S_ISREG(info.st_mode))
        return false;
    // The probe is a separate entry because Open overwrites openFile and lastError, which the
    // caller's entry must keep.
    FileEntry probe(entry);
    // A file that cannot be opened for reading is reported as locked.
    if (!Open(probe, kFileOpenRead, 0))
        return true;
    const int descriptor = fileno(StreamOf(probe));
    // flock locks belong to the open file, not to the process, and the probe has its own. A lock
    // taken through another entry of this same process is therefore detected too. LOCK_NB makes
    // the call fail at once instead of waiting for the holder.
    const bool heldElsewhere = flock(descriptor, LOCK_EX | LOCK_NB) != 0;
    flock(descriptor, LOCK_UN | LOCK_NB);
    Close(probe);
    return heldElsewhere;
}

bool LocalFileSystemPosix::CreateEmptyFile(FileEntry& entry)
{
    // "w" also empties a file that already exists.
    FILE* stream = fopen(entry.GetPath(), "w");
    if (stream == nullptr)
        return false;
    fclose(stream);
    return true;
}

bool LocalFileSystemPosix::CreateDirectory(FileEntry& entry)
{
    errno = 0;
    // Creates a single level, so the parent must exist. A directory that is already there makes
    // the call fail with kFileSystemErrorOther.
    const bool created = mkdir(entry.GetPath(), 0755) == 0;
    entry.lastError = ErrorFromErrno(created ? 0 : errno);
    return created;
}

bool LocalFileSystemPosix::Delete(FileEntry& entry, bool recursive)
{
    errno = 0;
    if (IsDirectory(entry))
    {
        // A link to a directory goes on to unlink below, which removes the link and leaves the
        // target and its contents alone.
        const bool isLink = IsSymbolicLink(entry);
        if (!isLink)
        {
            if (recursive)
            {
                FileEnumerationList children;
                // Filter 0 lists hidden entries as well; any left behind would keep rmdir from
                // working. The list is complete before the first deletion, so the directory does
                // not change while it is being read.
                Enumerate(entry, children, false, 0);
                // The results of the single deletions are not needed: a child that remains makes
                // rmdir fail, and that error is the one reported.
                for (const FileEnumerationEntry& child : children)
                    GetVirtualFileSystem()->DeletePath(child.path.c_str(), true);
            }
            const bool removed = rmdir(entry.GetPath()) == 0;
            entry.lastError = ErrorFromErrno(removed ? 0 : errno);
            return removed;
        }
    }
    const bool removed = unlink(entry.GetPath()) == 0;
    entry.lastError = ErrorFromErrno(removed ? 0 : errno);
    return removed;
}

// Follows one link only, so the result may itself be a link. An entry that is no link resolves to
// its own path.
bool LocalFileSystemPosix::ResolveLink(FileEntry& entry, FileEntry& resolved)
{
    if (!IsSymbolicLink(entry))
    {
        resolved = FileEntry(entry.GetPath());
        return true;
    }
    char target[1024];
    const ssize_t length = readlink(entry.GetPath(), target, sizeof(target));
    // readlink cuts a long target silently and adds no terminator. A length of 1024 may mean a
    // cut, so at most 1023 bytes are accepted, which leaves room for the zero.
    if (length < 0 || length >= ssize_t(sizeof(target)))
        return false;
    target[length] = '\0';
    resolved = FileEntry(target);
    return true;
}

bool LocalFileSystemPosix::Lock(FileEntry& entry, FileLockMode mode)
{
    if (mode == kFileLockUnlock)
    {
        // Unlocking also closes the entry, even if the caller had opened it before locking.
        if (StreamOf(entry) != nullptr && flock(fileno(StreamOf(entry)), LOCK_UN | LOCK_NB) == 0)
            return Close(entry);
        return false;
    }
    // Opening for reading and writing creates a missing file, so a lock file need not exist
    // beforehand.
    if (StreamOf(entry) == nullptr && !Open(entry, kFileOpenReadWrite, 0))
        return false;
    // Does not wait: if the lock is held elsewhere, the entry is closed and the caller gets false.
    if (flock(fileno(StreamOf(entry)), int(mode) | LOCK_NB) == 0)
        return true;
    Close(entry);
    return false;
}

bool LocalFileSystemPosix::Copy(FileEntry& from, FileEntry& to)
{
    return CopyFileContents(from, to);
}

bool LocalFileSystemPosix::Move(FileEntry& from, FileEntry& to)
{
    errno = 0;
    // rename replaces an existing file at the destination. Between two file systems it fails with
    // EXDEV, which becomes kFileSystemErrorDifferentHandler in the source entry.
    const bool moved = rename(ToAbsolutePath(from.GetPath()).c_str(), ToAbsolutePath(to.GetPath()).c_str()) == 0;
    from.lastError = ErrorFromErrno(moved ? 0 : errno);
    return moved;
}

bool LocalFileSystemPosix::Enumerate(FileEntry& entry, FileEnumerationList& list, bool recursive, uint32_t filter)
{
    return EnumerateDirectory(entry.GetPath(), list, recursive, filter);
}

bool LocalFileSystemPosix::EnumerateDirectory(const std::string& path, FileEnumerationList& list, bool recursive, uint32_t filter)
{
    DIR* directory = opendir(path.c_str());
    if (directory == nullptr)
        return false;
    // Avoids a double slash: "/data" becomes "/data/", and "/" stays as it is.
    const std::string prefix = (!path.empty() && path.back() == '/') ? path : path + "/";

    bool succeeded = true;
    while (const dirent* item = readdir(directory))
    {
        // Without this, a recursive listing would enter the same directory and its parent over and
        // over.
        if (std::strcmp(item->d_name, ".") == 0 || std::strcmp(item->d_name, "..") == 0)
            continue;
        FileEnumerationEntry found;
        found.path = prefix + item->d_name;
        struct stat info;
        // lstat comes first to recognise a link; stat then replaces the information with the
        // target's, so a link to a directory is listed as a directory with the target's time.
        if (lstat(found.path.c_str(), &info) == 0)
        {
            found.isLink = S_ISLNK(info.st_mode);
            if (found.isLink)
                stat(found.path.c_str(), &info);
            found.isDirectory = S_ISDIR(info.st_mode);
            found.modificationTime = FileTimeStamp::FromSeconds(uint64_t(info.st_mtime));
        }
        found.isHidden = item->d_name[0] == '.';
        // A directory dropped here is not entered either, so nothing below it is listed.
        if (filter != 0 && IsFilteredOut(found, item->d_name, filter))
            continue;
        list.push_back(found);
        // The directory is already in the list, so parents come before their children. If a
        // subdirectory cannot be read, the whole listing stops with false and keeps the entries
        // found so far.
        if (found.isDirectory && recursive && !EnumerateDirectory(found.path, list, recursive, filter))
        {
            succeeded = false;
            break;
        }
    }
    closedir(directory);
    return succeeded;
}

bool LocalFileSystemPosix::Exists(FileEntry& entry)
{
    // access follows links, so a link whose target is gone does not exist by this test, although
    // IsSymbolicLink still finds it.
    return access(entry.GetPath(), F_OK) == 0;
}

std::string LocalFileSystemPosix::GetApplicationContentsFolder()
{
    return GetApplicationBundlePath();
}

std::string LocalFileSystemPosix::GetApplicationFolder()
{
    return GetParentPath(GetApplicationContentsFolder());
}

std::string LocalFileSystemPosix::GetDataFolder()
{
    // GetApplicationFolder is virtual, so a class that overrides it also moves this folder and the
    // managed folder below it.
    return JoinPath(GetApplicationFolder(), "Data");
}

std::string LocalFileSystemPosix::GetManagedFolder()
{
    return JoinPath(GetDataFolder(), "Managed");
}

std::string LocalFileSystemPosix::GetCachesFolder()
{
    const std::string caches = JoinPath(GetUserDataFolder(), "Caches");
    CreateDirectoryIfMissing(caches.c_str());
    return caches;
}

std::string LocalFileSystemPosix::GetUserConfigFolder()
{
    const std::string home = GetHomeFolder();
    if (home.empty())
        return std::string();
    const std::string folder = JoinPath(home, ".config/quorl3d");
    struct stat info;
    if (!StatPath(folder.c_str(), info))
    {
        PrintConsole("Creating user config folder: %s\n", folder.c_str());
        // mkdir makes one level at a time, so ".config" comes first; if it is already there, that
        // call fails without effect. Mode 0700 keeps other users out.
        mkdir(GetParentPath(folder).c_str(), 0700);
        mkdir(folder.c_str(), 0700);
    }
    return folder;
}
