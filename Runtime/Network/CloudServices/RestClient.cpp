#include "Runtime/Network/CloudServices/RestClient.h"

#include <cstdlib>

#include "Runtime/Network/CloudServices/RestDownloader.h"
#include "Runtime/Network/WebRequest/WWW.h"

namespace QuorlEngine::CloudWebService
{
namespace
{
// Leading decimal digits, 0 when there are none (as atol reads them).
int32_t LeadingNumber(const std::string& text) { return static_cast<int32_t>(std::atol(text.c_str())); }

bool IsSuccessStatus(int32_t status) { return status >= 200 && status <= 204; }
} // namespace

std::string UpperCaseAscii(const std::string& text)
{
    std::string upper = text;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

bool ParseResponseHeaders(const std::string& text, WWWRestHeaderMap& headers, int32_t& status, const std::string* errorText)
{
    status = 0;
    bool headerSeen = false;
    bool anyLine = false;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        anyLine = true;
        if (!headerSeen && line.rfind("HTTP", 0) == 0)
        {
            const size_t blank = line.find(' ');
            if (blank != std::string::npos)
            {
                const size_t second = line.find_first_not_of(' ', blank);
                if (second != std::string::npos)
                    status = LeadingNumber(line.substr(second));
            }
            continue;
        }
        if (line.size() < 2)
            continue;
        const size_t separator = line.find(": ");
        if (separator == std::string::npos || separator >= line.size() - 1)
            continue;
        headers[UpperCaseAscii(line.substr(0, separator))] = line.substr(separator + 2);
        headerSeen = true;
    }
    if (errorText != nullptr)
        status = LeadingNumber(*errorText);
    else if (status == 0)
        status = 200;
    return anyLine;
}

WWWRestClient::~WWWRestClient() { Reset(); }

WWW* WWWRestClient::TakeWWW()
{
    WWW* www = m_WWW;
    m_WWW = nullptr;
    return www;
}

void WWWRestClient::Reset()
{
    WWW* www;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_StatusCode = 0;
        m_Outcome = kUndetermined;
        m_ResponseHeaders.clear();
        www = TakeWWW();
    }
    if (www != nullptr)
        www->Release();
    if (m_Downloader != nullptr)
        m_Downloader->Reset();
}

void WWWRestClient::SetRequestHeader(const std::string& name, const std::string& value)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_RequestHeaders[name] = value;
}

const std::string* WWWRestClient::GetRequestHeader(const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return Find(m_RequestHeaders, name);
}

void WWWRestClient::ReplaceRequestHeaders(const WWWRestHeaderMap& headers)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_RequestHeaders = headers;
}

bool WWWRestClient::Start()
{
    Reset();
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_WWW = WWW::Create(m_Url.c_str(), m_Body, static_cast<size_t>(m_BodyLength), m_RequestHeaders);
    return m_WWW != nullptr;
}

bool WWWRestClient::IsDone()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_WWW != nullptr && m_WWW->IsDone();
}

void WWWRestClient::ParseResponseLocked()
{
    if (m_WWW == nullptr || !m_WWW->IsDone() || m_Outcome != kUndetermined)
        return;
    const std::string error = m_WWW->GetError();
    ParseResponseHeaders(m_WWW->GetResponseHeaderText(), m_ResponseHeaders, m_StatusCode, error.empty() ? nullptr : &error);
    m_Outcome = IsSuccessStatus(m_StatusCode) ? kSucceeded : kFailed;
}

int32_t WWWRestClient::GetStatusCode()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    ParseResponseLocked();
    return m_StatusCode;
}

WWWRestHeaderMap& WWWRestClient::GetResponseHeaders()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    ParseResponseLocked();
    return m_ResponseHeaders;
}

void WWWRestClient::Poll()
{
    RestDownloader* downloader = m_Downloader;
    WWW* finished = nullptr;
    bool succeeded = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (downloader == nullptr || m_WWW == nullptr)
            return;
        // A WWW that reports an error counts as finished even before it is done.
        if (!m_WWW->IsDone() && m_WWW->GetError().empty())
            return;
        if (m_WWW->IsDone())
            ParseResponseLocked();
        else
            m_StatusCode = LeadingNumber(m_WWW->GetError()), m_Outcome = kFailed;
        succeeded = m_Outcome == kSucceeded;
        finished = TakeWWW();
    }
    if (succeeded)
        downloader->Write(finished->GetData(), finished->GetSize());
    finished->Release();
    if (succeeded)
        downloader->OnSuccess();
    else
        downloader->OnFailure();
}
} // namespace QuorlEngine::CloudWebService
