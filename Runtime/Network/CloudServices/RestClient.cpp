#include "Runtime/Network/CloudServices/RestClient.h"

#include <cctype>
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

// The WWW keeps the response's status line as its "Status" header ("HTTP/1.1 404 Not Found") and
// reports an HTTP error by the reason phrase alone. The line goes back in front of the headers and
// the status number in front of such an error text, so both read as a raw response would.
void RestoreStatusLine(std::string& headerText, std::string& errorText)
{
    size_t start = 0;
    while (start < headerText.size())
    {
        size_t end = headerText.find('\n', start);
        if (end == std::string::npos)
            end = headerText.size();
        std::string line = headerText.substr(start, end - start);
        start = end + 1;
        if (UpperCaseAscii(line).rfind("STATUS: HTTP", 0) != 0)
            continue;
        line = line.substr(8);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        headerText = line + "\r\n" + headerText;
        const size_t blank = line.find(' ');
        const std::string number = blank == std::string::npos ? std::string() : std::to_string(LeadingNumber(line.substr(blank + 1)));
        if (!errorText.empty() && !std::isdigit(static_cast<unsigned char>(errorText[0])) && !number.empty() && number != "0")
            errorText = number + " " + errorText;
        return;
    }
}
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
    if (m_WWW == nullptr || m_Outcome != kUndetermined || !m_WWW->IsDone())
        return;
    std::string error = m_WWW->GetError();
    std::string headerText = m_WWW->GetResponseHeaderText();
    RestoreStatusLine(headerText, error);
    ParseResponseHeaders(headerText, m_ResponseHeaders, m_StatusCode, error.empty() ? nullptr : &error);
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
        // An error text can come before the response's headers have reached the WWW; every WWW
        // ends done after an error, so the request counts as finished only then.
        if (!m_WWW->IsDone())
            return;
        ParseResponseLocked();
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
