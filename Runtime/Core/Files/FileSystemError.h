#pragma once
#include <cstdint>

// The last error of a FileEntry.
enum FileSystemError : int32_t
{
    kFileSystemErrorNone = 0,
    kFileSystemErrorNotFound = 1,
    kFileSystemErrorAccessDenied = 9,
    kFileSystemErrorDifferentHandler = 10, // a move across devices or handlers must copy
    kFileSystemErrorOther = 14,
    kFileSystemErrorNotSupported = 15,
};

enum FileOpenMode : int32_t
{
    kFileOpenRead = 0,
    kFileOpenWrite = 1,     // created or truncated
    kFileOpenReadWrite = 2, // created when missing
    kFileOpenAppend = 3,
};

enum FileSeekOrigin : int32_t
{
    kFileSeekBegin = 1,
    kFileSeekCurrent = 2,
    kFileSeekEnd = 3,
};

// Flags of the open operations.
enum FileOpenFlags : uint32_t
{
    kFileOpenFlagNone = 0,
    kFileOpenFlagRetry = 1 << 1, // OpenedFile: try five times, 0.2 seconds apart
    // kFileOpenWrite on a local disk: the name is created anew, never written through whatever
    // had it (a link planted there among them); see CreateFreshFile.
    kFileOpenFlagFresh = 1 << 2,
};

// Lock modes are flock operations.
enum FileLockMode : int32_t
{
    kFileLockExclusive = 2,
    kFileLockUnlock = 8,
};

// Flags of the copy and move operations.
enum FileCopyFlags : uint32_t
{
    kFileCopyReplaceDestination = 1 << 0, // delete the destination first
    kFileMoveBackupDestination = 1 << 1,  // with bit 0 clear: keep the destination as ".bak" until the move is done
    kFileCopyRollBack = 1 << 2,           // the roll-back copy of a failed move
};

// Filters of Enumerate: a set bit drops the matching entries.
enum FileEnumerationFilter : uint32_t
{
    kEnumerateSkipHiddenFiles = 2,
    kEnumerateSkipHiddenDirectories = 4,
    kEnumerateSkipFiles = 8,
    kEnumerateSkipDirectories = 16,
    kEnumerateSkipVersionControlAndBackups = 32, // ".*", "cvs", "*~"
    kEnumerateSkipTemporaryFiles = 64,           // files named "*.tmp"
};

// Masks and flags of SetFlags.
enum FileFlags : uint32_t
{
    kFileFlagExcludeFromBackup = 1 << 0,
    kFileFlagHidden = 1 << 1,
    kFileFlagTemporary = 1 << 3,
};

// The longest path an entry stores; longer paths are cut and every operation on them fails.
const int kMaxFilePathLength = 1039;
