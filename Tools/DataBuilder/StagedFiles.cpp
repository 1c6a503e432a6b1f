/*
 * Creates output files under temporary names and renames them on Commit. Stage makes and records a
 * temporary, and Write fills one that it gets from Stage. Whatever is still recorded when the
 * object dies is removed by the destructor, so Commit has to follow the last write.
 */
#include "Tools/DataBuilder/StagedFiles.h"

#include "Tools/DataBuilder/UnchangedFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// The mode a file made with open(2) would get: mkstemp makes its files private.
mode_t NewFileMode()
{
    // umask can be read only by setting it, so it is put back at once. A mask of 022 gives mode
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool WriteWhole(const std::string& path, const void* bytes, size_t size)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    bool written = file != nullptr && std::fwrite(bytes, 1, size, file) == size;
    // fclose writes out buffered bytes and can fail where fwrite did not, so its result counts; it
    // runs first so that the file is closed either way.
    if (file != nullptr)
        written = std::fclose(file) == 0 && written;
    return written;
}
}

StagedFiles::~StagedFiles()
{
    for (const Staged& file : m_Files)
        std::remove(file.temporary.c_str());
}

bool StagedFiles::Stage(const std::string& path, std::string& temporary, std::string& error)
{
    // The temporary shares the target's folder because rename cannot cross file systems.
    std::string pattern = path + ".partial-XXXXXX";
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0)
    {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    const bool moded = ::fchmod(descriptor, NewFileMode()) == 0;
    ::close(descriptor);
    // Recorded before the mode is checked, so the destructor also removes a file whose fchmod
    // failed.
    m_Files.push_back({path, pattern});
    if (!moded)
    {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    temporary = pattern;
    return true;
}

bool StagedFiles::Write(const std::string& path, const void* bytes, size_t size, std::string& error)
{
    std::string temporary;
    if (!Stage(path, temporary, error))
        return false;
    if (WriteWhole(temporary, bytes, size))
        return true;
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
}

bool StagedFiles::Commit(std::string& error)
{
    for (Staged& file : m_Files)
    {
        if (FilesHoldSameBytes(file.temporary, file.path))
            std::remove(file.temporary.c_str());
        else if (std::rename(file.temporary.c_str(), file.path.c_str()) != 0)
        {
            error = "cannot move the built " + file.path + " into place: " + std::strerror(errno);
            return false;
        }
        // The temporary name is gone by now; clearing it leaves the destructor only the files
        // still pending if a later rename fails.
        file.temporary.clear();
    }
    m_Files.clear();
    return true;
}
