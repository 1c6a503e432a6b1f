#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "Runtime/Network/CloudServices/CloudFiles.h"
#include "Runtime/Network/CloudServices/RestClient.h"

namespace QuorlEngine::CloudWebService
{
class RestDownloader;

class IRestDownloaderListener
{
public:
    virtual void OnResponse(RestDownloader& downloader) = 0;
    virtual ~IRestDownloaderListener() = default;
};

// Receives the body and the completion of one request and tells its listener. This one keeps
// only the completion state.
class RestDownloader
{
public:
    explicit RestDownloader(IRestDownloaderListener* listener = nullptr) : m_Listener(listener) {}
    virtual ~RestDownloader() = default;

    virtual uint64_t Write(const uint8_t* /*bytes*/, uint64_t length) { return length; }
    virtual void SetSizeHint(uint64_t /*size*/) {}
    virtual void OnSuccess() { Finish(false); }
    virtual void OnFailure() { Finish(true); }
    virtual bool IsDone() const { return m_Done.load(std::memory_order_acquire); }
    virtual bool IsFailed() const { return m_Failed.load(std::memory_order_acquire); }
    virtual void Reset();

    void SetListener(IRestDownloaderListener* listener) { m_Listener = listener; }

protected:
    void Finish(bool failed);

private:
    std::atomic<bool> m_Done { false };
    std::atomic<bool> m_Failed { false };
    IRestDownloaderListener* m_Listener;
};

// Writes the body into a file. The file at the path is replaced only when the request succeeds:
// until then the bytes go to a replacement beside it, so a failed or interrupted download
// leaves the old file as it was.
class RestFileDownloader : public RestDownloader
{
public:
    using RestDownloader::RestDownloader;
    ~RestFileDownloader() override = default;

    uint64_t Write(const uint8_t* bytes, uint64_t length) override;
    void SetSizeHint(uint64_t size) override { m_SizeHint = size; }
    void OnSuccess() override;
    void OnFailure() override;
    // Creates the folders above the path and an empty file when none is there.
    virtual bool SetFilePath(const std::string& path);

    // Makes what was written the file's content (what a success does); false when nothing could
    // be written or the replacement failed.
    bool CommitFile();
    uint64_t GetBytesWritten() const { return m_BytesWritten; }
    const std::string& GetFilePath() const { return m_Path; }

private:
    bool OpenFile();

    bool m_Prepared = false;
    bool m_Opened = false;
    bool m_OpenFailed = false;
    std::string m_Path;
    ReplacementFile m_File;
    uint64_t m_SizeHint = 0;
    uint64_t m_BytesWritten = 0;
};

// One download of a named file: the downloader with its own client and the entity-tag result.
template<class Client, class HeaderMap>
class WebFileDownloader : public RestFileDownloader
{
public:
    WebFileDownloader() = default;

    // Keeps the given path as the name, then prepares the file.
    bool SetFilePath(const std::string& path) override
    {
        m_Name = path;
        return RestFileDownloader::SetFilePath(path);
    }
    // Prepares the file at the folder joined with the name, keeping the bare name.
    bool PrepareFile(const std::string& folder, const std::string& name)
    {
        const bool prepared = SetFilePath(JoinPath(folder, name));
        m_Name = name;
        return prepared;
    }

    // After the download has ended: changed unless the response's tag equals the request's
    // "If-None-Match" byte for byte.
    void CheckETag()
    {
        m_Changed = true;
        const std::string* responseTag = m_Client.GetResponseHeader("ETag");
        if (responseTag == nullptr)
            return;
        // The stored header value keeps its line's carriage return; the tag is sent back as a
        // request header, where that byte would end the line early.
        m_EntityTag = *responseTag;
        while (!m_EntityTag.empty() && (m_EntityTag.back() == '\r' || m_EntityTag.back() == '\n'))
            m_EntityTag.pop_back();
        const std::string* requestTag = m_Client.GetRequestHeader("If-None-Match");
        if (requestTag != nullptr)
            m_Changed = *requestTag != m_EntityTag;
    }

    Client& GetClient() { return m_Client; }
    const std::string& GetEntityTag() const { return m_EntityTag; }
    bool IsChanged() const { return m_Changed; }
    const std::string& GetName() const { return m_Name; }

private:
    Client m_Client;
    std::string m_EntityTag;
    bool m_Changed = false;
    std::string m_Name;
};

using WWWFileDownloader = WebFileDownloader<WWWRestClient, WWWRestHeaderMap>;
} // namespace QuorlEngine::CloudWebService
