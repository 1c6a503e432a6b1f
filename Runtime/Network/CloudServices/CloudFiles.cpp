/*
 * Replaces, reads and flushes files with POSIX calls. A ReplacementFile goes through Open, any
 * number of Write calls and one Commit, with the descriptor marking whether a replacement is under
 * way; ReplaceFileContent runs that whole sequence. Folder removal goes through an atomic function
 * pointer so that it can be exchanged.
 */
#include "Runtime/Network/CloudServices/CloudFiles.h"

#include <atomic>
#include <fcntl.h>
#include <unistd.h>

#include "Runtime/Core/Files/DirectoryUtilities.h"
#include "Runtime/Core/Files/FileFunctions.h"
#include "Runtime/Core/Files/FreshFile.h"

namespace
{
bool RemoveThroughFileSystem(const std::string& path)
{
    DeleteIfExists(path, true);
    return !IsDirectoryCreated(path);
}

std::atomic<FolderRemover> s_Remover { &RemoveThroughFileSystem };
} // namespace

bool ReplacementFile::Open(const std::string& path)
{
    // Reusing the object drops an unfinished replacement first, so its descriptor and temporary
    // file are not left behind.
    Discard();
    m_Path = path;
    m_TemporaryPath = path + ".tmp";
    m_Failed = false;
    m_Descriptor = CreateFreshFile(m_TemporaryPath, 0644);
    if (m_Descriptor < 0)
        return false;
    SetFileFlags(m_TemporaryPath.c_str(), kCloudFileFlags, kCloudFileFlags);
    return true;
}

uint64_t ReplacementFile::Write(const void* bytes, uint64_t length)
{
    if (m_Descriptor < 0)
        return 0;
    const char* next = static_cast<const char*>(bytes);
    uint64_t written = 0;
    // One write call may take fewer bytes than asked: of 10000 bytes, 4096 may go first, and the
    // next round continues at offset 4096.
    while (written < length)
    {
        const ssize_t count = ::write(m_Descriptor, next + written, length - written);
        if (count <= 0)
        {
            // Remembered until the next Open, so Commit refuses the file even if the caller
            // ignores the short count.
            m_Failed = true;
            break;
        }
        written += static_cast<uint64_t>(count);
    }
    return written;
}

bool ReplacementFile::Commit(bool syncFolder)
{
    if (m_Descriptor < 0)
        return false;
    // The data is flushed before the rename; otherwise a crash could leave the final name on
    // incomplete content. A failed flush still goes on to the close.
    const bool flushed = !m_Failed && ::fsync(m_Descriptor) == 0;
    const bool closed = ::close(m_Descriptor) == 0;
    // Marks the replacement as finished, so the destructor's Discard does nothing.
    m_Descriptor = -1;
    if (!flushed || !closed || ::rename(m_TemporaryPath.c_str(), m_Path.c_str()) != 0)
    {
        ::unlink(m_TemporaryPath.c_str());
        return false;
    }
    if (!syncFolder)
        return true;
    const std::string parent = GetParentPath(m_Path);
    // The rename has already happened here, so false means the folder flush failed, not that the
    // old content is still in place. A path without a parent uses the current folder.
    return SyncFolder(parent.empty() ? std::string(".") : parent);
}

void ReplacementFile::Discard()
{
    if (m_Descriptor < 0)
        return;
    ::close(m_Descriptor);
    m_Descriptor = -1;
    ::unlink(m_TemporaryPath.c_str());
}

bool ReplaceFileContent(const std::string& path, const void* bytes, uint64_t length, bool syncFolder)
{
    ReplacementFile file;
    return file.Open(path) && file.Write(bytes, length) == length && file.Commit(syncFolder);
}

bool ReadWholeFile(const std::string& path, std::string& contents)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // Cleared only after a successful open: a missing file leaves the caller's string untouched,
    // while a read error leaves the part read so far.
    contents.clear();
    char chunk[4096];
    ssize_t count;
    while ((count = ::read(descriptor, chunk, sizeof(chunk))) > 0)
        contents.append(chunk, static_cast<size_t>(count));
    ::close(descriptor);
    // Zero is the end of the file and a negative count an error, so an empty file succeeds.
    return count == 0;
}

bool SyncFolder(const std::string& folder)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

bool RemoveFolder(const std::string& path) { return s_Remover.load(std::memory_order_acquire)(path); }

FolderRemover SetFolderRemover(FolderRemover remover)
{
    return s_Remover.exchange(remover != nullptr ? remover : &RemoveThroughFileSystem, std::memory_order_acq_rel);
}
