#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Core/Files/PathUtilities.h"

// The file work of the cloud services. Every file they keep is replaced whole and crash-safe: it
// is written under a temporary name in its own folder, flushed, renamed over the old one and the
// folder flushed, so a process killed at any point leaves either the old or the new content.

// A file being replaced. Bytes go to "<path>.tmp" (created with the do-not-back-up flags);
// Commit makes them the file's content; anything not committed is discarded.
class ReplacementFile
{
public:
    ReplacementFile() = default;
    ~ReplacementFile() { Discard(); }
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    bool Open(const std::string& path);
    bool IsOpen() const { return m_Descriptor >= 0; }
    // The count written (short on an error).
    uint64_t Write(const void* bytes, uint64_t length);
    // The folder flush can be left to a caller that replaces several files of one folder.
    bool Commit(bool syncFolder = true);
    void Discard();

private:
    std::string m_Path;
    std::string m_TemporaryPath;
    int m_Descriptor = -1;
    bool m_Failed = false;
};

// The file-system flags of the cloud files: mask and value 10 (kept out of backups).
constexpr uint32_t kCloudFileFlags = 10;

// Replaces the file's content with the bytes in one step.
bool ReplaceFileContent(const std::string& path, const void* bytes, uint64_t length, bool syncFolder = true);
// Reads the whole file; false when it is missing or cannot be read.
bool ReadWholeFile(const std::string& path, std::string& contents);
// Flushes a folder's entries (a rename or a new file in it) to the disk.
bool SyncFolder(const std::string& folder);

// The removal of a folder with its content, which tests replace to play a folder that cannot be
// deleted. True when no folder remains at the path.
using FolderRemover = bool (*)(const std::string& path);
bool RemoveFolder(const std::string& path);
// Returns the remover that was in place; null restores the file system's.
FolderRemover SetFolderRemover(FolderRemover remover);
