#include "Runtime/Network/CloudServices/RestDownloader.h"

#include "Runtime/Core/Files/DirectoryUtilities.h"
#include "Runtime/Core/Files/FileFunctions.h"

namespace QuorlEngine::CloudWebService
{
void RestDownloader::Reset()
{
    m_Done.store(false, std::memory_order_release);
    m_Failed.store(false, std::memory_order_release);
}

void RestDownloader::Finish(bool failed)
{
    m_Failed.store(failed, std::memory_order_release);
    m_Done.store(true, std::memory_order_release);
    if (m_Listener != nullptr)
        m_Listener->OnResponse(*this);
}

bool RestFileDownloader::SetFilePath(const std::string& path)
{
    m_File.Discard();
    m_Prepared = m_Opened = m_OpenFailed = false;
    m_BytesWritten = 0;
    m_Path = path;
    const std::string parent = GetParentPath(path);
    const bool folderMade = parent.empty() || IsDirectoryCreated(parent) || CreateDirectoryRecursive(parent);
    m_Prepared = folderMade && EnsureFileExists(path);
    return m_Prepared;
}

bool RestFileDownloader::OpenFile()
{
    m_Opened = m_File.Open(m_Path);
    m_OpenFailed = !m_Opened;
    return m_Opened;
}

uint64_t RestFileDownloader::Write(const uint8_t* bytes, uint64_t length)
{
    if (m_OpenFailed || !m_Prepared)
        return 0;
    if (!m_Opened && !OpenFile())
        return 0;
    const uint64_t written = m_File.Write(bytes, length);
    m_BytesWritten += written;
    return written;
}

bool RestFileDownloader::CommitFile()
{
    const bool committed = m_Opened && m_File.Commit();
    m_Opened = false;
    return committed;
}

void RestFileDownloader::OnSuccess()
{
    CommitFile();
    RestDownloader::OnSuccess();
}

void RestFileDownloader::OnFailure()
{
    m_File.Discard();
    m_Opened = false;
    RestDownloader::OnFailure();
}
} // namespace QuorlEngine::CloudWebService
