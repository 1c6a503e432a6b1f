/*
 * Offers whole-file and path operations that need no entry from the caller: each builds a
 * short-lived entry or accessor, or asks the virtual file system directly. Reading and writing
 * report success only when the full byte count went through. Replacing a file is built from the
 * plain write plus a move, with clean-up when either fails.
 */
#include "Runtime/Core/Files/FileFunctions.h"

#include "Runtime/Core/Files/FileAccessor.h"
#include "Runtime/Core/Files/FileEntry.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Core/Utilities/StringUtilities.h"

namespace
{
// The largest text the engine's string type holds.
const uint64_t kMaxTextFileLength = 2147483631;
}

bool CreateDirectoryIfMissing(const char* path)
{
    const std::string absolute = GetVirtualFileSystem()->ToAbsolutePath(path);
    FileEntry entry(absolute);
    // Something already at the path is never replaced: a directory gives true, a file gives false.
    if (entry.Exists())
        return entry.IsDirectory();
    if (entry.CreateDirectory())
        return true;
    PrintConsole("CreateDirectory '%s' failed: %s\n", absolute.c_str(), GetVirtualFileSystem()->GetLastErrorText().c_str());
    return false;
}

uint64_t GetFileLength(const char* path)
{
    return FileEntry(path).GetSize();
}

bool SetFileFlags(const char* path, uint32_t mask, uint32_t flags)
{
    return FileEntry(path).SetFlags(mask, flags);
}

bool PathExists(const char* path)
{
    return FileEntry(path).Exists();
}

bool IsFileLocked(const char* path)
{
    return FileEntry(path).IsLocked();
}

bool ReadFileRange(const char* path, void* buffer, uint64_t position, uint64_t size)
{
    FileAccessor file;
    uint64_t count = 0;
    // A range running past the end of the file gives false, because the count falls short of size;
    // the buffer may be partly filled by then. If an earlier step fails, the accessor's destructor
    // does the closing.
    return file.OpenPath(path, kFileOpenRead, 0) && file.ReadAt(position, size, buffer, &count) && file.Close() && count == size;
}

bool IsDirectoryCreated(const std::string& path)
{
    // The path is made absolute before a handler is looked up, whereas PathExists and
    // GetFileLength use it as given.
    return FileEntry(ToAbsolutePath(path)).IsDirectoryCreated();
}

bool RegularFileExists(const std::string& path)
{
    FileEntry entry(ToAbsolutePath(path));
    return !entry.IsDirectory() && entry.Exists();
}

bool IsAbsoluteFilePath(const std::string& path)
{
    return GetVirtualFileSystem()->IsAbsolutePath(path.c_str());
}

std::string ToAbsolutePath(const std::string& path)
{
    return GetVirtualFileSystem()->ToAbsolutePath(path.c_str());
}

bool GetFolderContents(const std::string& folder, uint32_t filter, std::set<std::string>& contents)
{
    FileEnumerationList list;
    GetVirtualFileSystem()->Enumerate(folder.c_str(), list, false, filter);
    // The set is not cleared, so paths are added to what the caller already had, and duplicates
    // merge.
    for (const FileEnumerationEntry& entry : list)
        contents.insert(entry.path);
    return true;
}

bool ReadTextFile(std::string& text, const std::string& path)
{
    FileEntry entry(path);
    const uint64_t length = entry.GetSize();
    FileAccessor file;
    // The limit is tested before the resize, so a huge file is refused without allocating for it.
    // On this return text keeps its old content, while a failed or short read below empties it.
    if (!file.Open(entry, kFileOpenRead, 0) || length > kMaxTextFileLength)
        return false;
    text.resize(size_t(length));
    uint64_t count = 0;
    // An empty file succeeds without any read.
    const bool read = length == 0 || file.Read(length, text.data(), &count);
    file.Close();
    if (!read || (length != 0 && count != length))
    {
        text.clear();
        return false;
    }
    return true;
}

namespace
{
bool WriteWholeFile(const void* bytes, uint64_t count, const std::string& path, uint32_t flags)
{
    FileAccessor file;
    if (!file.OpenPath(path.c_str(), kFileOpenWrite, flags))
        return false;
    uint64_t written = 0;
    const bool wrote = file.Write(count, bytes, &written) && written == count;
    // Close stands first so that it runs even after a failed write. A failing close also turns a
    // complete write into a failure.
    return file.Close() && wrote;
}
} // namespace

// Opens the path itself for writing, so a failure midway can leave it incomplete;
// ReplaceFileWithBytes is the choice when the old content must survive.
bool WriteBytesToFile(const void* bytes, uint64_t count, const std::string& path)
{
    return WriteWholeFile(bytes, count, path, kFileOpenFlagNone);
}

bool ReplaceFileWithBytes(const void* bytes, uint64_t count, const std::string& path)
{
    const std::string temporaryPath = path + ".tmp";
    FileEntry temporary(temporaryPath);
    FileEntry destination(path);
    // The order matters: the temporary file is written and closed before it is moved, and the
    // handlers are compared before Move, since the temporary's handler acts on both entries.
    if (WriteWholeFile(bytes, count, temporaryPath, kFileOpenFlagFresh) && ShareHandlers(temporary, destination) &&
        temporary.handler->Move(temporary, destination))
        return true;
    // Reached after a failed write, differing handlers or a failed move, so the temporary file may
    // or may not be there.
    if (temporary.Exists())
        GetVirtualFileSystem()->Delete(temporary, false);
    return false;
}

bool DeleteFileOrDirectory(const std::string& path)
{
    return GetVirtualFileSystem()->DeletePath(path.c_str(), true);
}

std::string StringToLower(const std::string& text)
{
    // Works on a copy one byte at a time, so the length never changes.
    std::string lowered(text);
    for (char& c : lowered)
        c = ToLowerAscii(c);
    return lowered;
}
