/*
 * Gives handlers default answers for the optional operations and decides which entries a directory
 * listing leaves out. A concrete handler overrides what it supports; a caller of anything else
 * gets false, null or an empty time stamp, in several cases with kFileSystemErrorNotSupported left
 * in the entry.
 */
#include "Runtime/Core/Files/FileSystemHandler.h"

#include <cstring>

#include "Runtime/Core/Files/FileEntry.h"
#include "Runtime/Core/Utilities/StringUtilities.h"

// The answers of a handler that does not support an operation.

bool FileSystemHandler::GetParentDirectory(const char*, std::string&)
{
    return false;
}

const char* FileSystemHandler::GetFileNamePart(const char*)
{
    return nullptr;
}

bool FileSystemHandler::IsSymbolicLink(FileEntry& entry)
{
    entry.lastError = kFileSystemErrorNotSupported;
    return false;
}

FileTimeStamp FileSystemHandler::GetModificationTime(FileEntry& entry)
{
    entry.lastError = kFileSystemErrorNotSupported;
    return FileTimeStamp();
}

bool FileSystemHandler::IsLocked(FileEntry& entry)
{
    entry.lastError = kFileSystemErrorNotSupported;
    return false;
}

// lastError stays as it was here and in CreateEmptyFile, so the false result is the only sign of
// failure.
bool FileSystemHandler::SetFlags(FileEntry&, uint32_t, uint32_t)
{
    return false;
}

bool FileSystemHandler::CreateEmptyFile(FileEntry&)
{
    return false;
}

bool FileSystemHandler::DeleteRecursive(FileEntry& entry)
{
    Delete(entry, true);
    return true;
}

bool FileSystemHandler::ResolveLink(FileEntry& entry, FileEntry&)
{
    entry.lastError = kFileSystemErrorNotSupported;
    return false;
}

bool FileSystemHandler::Lock(FileEntry& entry, FileLockMode)
{
    entry.lastError = kFileSystemErrorNotSupported;
    return false;
}

bool FileSystemHandler::Copy(FileEntry& from, FileEntry&)
{
    from.lastError = kFileSystemErrorNotSupported;
    return false;
}

bool FileSystemHandler::Move(FileEntry& from, FileEntry&)
{
    from.lastError = kFileSystemErrorNotSupported;
    return false;
}

// Hidden and visible entries have separate bits, so dropping files of both kinds takes 8 and 2
// together, filter 10. With filter 8 alone, "a.txt" is dropped and ".profile" stays.
bool IsFilteredOut(const FileEnumerationEntry& entry, const char* name, uint32_t filter)
{
    const size_t nameLength = std::strlen(name);
    const bool isFile = !entry.isDirectory;
    if ((filter & kEnumerateSkipFiles) && isFile && !entry.isHidden)
        return true;
    if ((filter & kEnumerateSkipHiddenFiles) && isFile && entry.isHidden)
        return true;
    if ((filter & kEnumerateSkipDirectories) && entry.isDirectory && !entry.isHidden)
        return true;
    if ((filter & kEnumerateSkipHiddenDirectories) && entry.isDirectory && entry.isHidden)
        return true;
    // Applies to files and directories alike: ".git", "CVS" and "notes.txt~" are dropped.
    if ((filter & kEnumerateSkipVersionControlAndBackups) &&
        (name[0] == '.' || CompareIgnoreCase(name, "cvs") == 0 || EndsWith(name, nameLength, "~", 1)))
        return true;
    // A directory named "x.tmp" stays, since the test asks for a file.
    if ((filter & kEnumerateSkipTemporaryFiles) && isFile && EndsWithIgnoreCase(name, nameLength, ".tmp", 4))
        return true;
    return false;
}
