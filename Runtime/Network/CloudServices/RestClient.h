#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

class WWW;

namespace QuorlEngine::CloudWebService
{
class RestDownloader;

// Header names ordered byte-wise (case matters); setting a name that exists replaces its value.
using WWWRestHeaderMap = std::map<std::string, std::string>;

// The REST client the cloud services speak to: one request at a time, whose body and completion
// go to a downloader. Clients that need it are polled by their owner on the main thread.
class IRestClient
{
public:
    virtual void SetUrl(const std::string& url) = 0;
    // The bytes stay the caller's and must live until the request has completed.
    virtual void SetBody(const uint8_t* bytes, uint64_t length) = 0;
    virtual void Reset() = 0;
    virtual bool Get() = 0;
    virtual bool Post() = 0;
    virtual bool IsDone() = 0;
    virtual void Abort() = 0;
    virtual bool NeedsPolling() = 0;
    virtual void Poll() = 0;
    virtual int32_t GetStatusCode() = 0;
    virtual void SetDownloader(RestDownloader* downloader) = 0;
    virtual void SetRequestHeader(const std::string& name, const std::string& value) = 0;
    // The stored value, or null. Request names are exact.
    virtual const std::string* GetRequestHeader(const std::string& name) = 0;
    // The stored value, or null; a name not found is tried again upper-cased.
    virtual const std::string* GetResponseHeader(const std::string& name) = 0;
    virtual ~IRestClient() = default;
    virtual WWWRestHeaderMap& GetRequestHeaders() = 0;
    virtual WWWRestHeaderMap& GetResponseHeaders() = 0;
};

// What every client keeps: the URL, the caller's body and the downloader.
template<class HeaderMap>
class RestClient : public IRestClient
{
public:
    void SetUrl(const std::string& url) override { m_Url = url; }
    void SetBody(const uint8_t* bytes, uint64_t length) override
    {
        m_Body = bytes;
        m_BodyLength = length;
    }
    bool NeedsPolling() override { return false; }
    void Poll() override {}
    void SetDownloader(RestDownloader* downloader) override { m_Downloader = downloader; }
    void SetRequestHeader(const std::string& name, const std::string& value) override { GetRequestHeaders()[name] = value; }
    const std::string* GetRequestHeader(const std::string& name) override { return Find(GetRequestHeaders(), name); }
    const std::string* GetResponseHeader(const std::string& name) override;

    const std::string& GetUrl() const { return m_Url; }
    RestDownloader* GetDownloader() const { return m_Downloader; }

protected:
    static const std::string* Find(HeaderMap& map, const std::string& name)
    {
        auto found = map.find(name);
        return found == map.end() ? nullptr : &found->second;
    }

    std::string m_Url;
    const uint8_t* m_Body = nullptr;
    uint64_t m_BodyLength = 0;
    RestDownloader* m_Downloader = nullptr;
};

// ASCII a-z to A-Z; every other byte unchanged.
std::string UpperCaseAscii(const std::string& text);

template<class HeaderMap>
const std::string* RestClient<HeaderMap>::GetResponseHeader(const std::string& name)
{
    HeaderMap& headers = GetResponseHeaders();
    if (const std::string* value = Find(headers, name))
        return value;
    return Find(headers, UpperCaseAscii(name));
}

// Parses a WWW's response-header text (one "Name: value\r\n" line per header, status lines
// beginning "HTTP") into the map, keys upper-cased and a carriage return kept at the value's end.
// An error text decides the status by its leading number (0 without one); otherwise a text
// without a status line means 200. True when the text had at least one line.
bool ParseResponseHeaders(const std::string& text, WWWRestHeaderMap& headers, int32_t& status, const std::string* errorText);

// The client over WWW. Starting and polling may come from different threads (the dispatcher
// starts on its worker, the owner polls on the main thread), so the WWW reference and the
// parsed response are guarded; the downloader is told outside the lock.
class WWWRestClient : public RestClient<WWWRestHeaderMap>
{
public:
    WWWRestClient() = default;
    ~WWWRestClient() override;
    WWWRestClient(const WWWRestClient&) = delete;
    WWWRestClient& operator=(const WWWRestClient&) = delete;

    void Reset() override;
    bool Get() override { return Start(); }
    bool Post() override { return Start(); }
    bool IsDone() override;
    void Abort() override {}
    bool NeedsPolling() override { return true; }
    void Poll() override;
    int32_t GetStatusCode() override;
    // Request headers may be set from the worker that starts the client while the owner replaces
    // them, so these go through the lock (GetRequestHeaders is for the starting thread alone).
    void SetRequestHeader(const std::string& name, const std::string& value) override;
    const std::string* GetRequestHeader(const std::string& name) override;
    void ReplaceRequestHeaders(const WWWRestHeaderMap& headers);
    WWWRestHeaderMap& GetRequestHeaders() override { return m_RequestHeaders; }
    WWWRestHeaderMap& GetResponseHeaders() override;

    enum Outcome : int32_t
    {
        kUndetermined = 0,
        kSucceeded = 1,
        kFailed = 2,
    };

private:
    bool Start();
    WWW* TakeWWW();
    void ParseResponseLocked();

    std::mutex m_Mutex;
    WWW* m_WWW = nullptr;
    int32_t m_StatusCode = 0;
    Outcome m_Outcome = kUndetermined;
    WWWRestHeaderMap m_RequestHeaders;
    WWWRestHeaderMap m_ResponseHeaders;
};
} // namespace QuorlEngine::CloudWebService
