#pragma once
#include <memory>
#include <string>
#include <vector>

// A loopback HTTP server with one body, announced at its full length: it sends the first part
// at once and holds the rest until the test releases it. Kept apart from the engine's headers,
// whose UI namespace meets the server library's own UI type.
class HeldBackDownloadServer
{
public:
    HeldBackDownloadServer(std::vector<unsigned char> body, size_t firstPart);
    ~HeldBackDownloadServer();
    HeldBackDownloadServer(const HeldBackDownloadServer&) = delete;
    HeldBackDownloadServer& operator=(const HeldBackDownloadServer&) = delete;

    std::string URL(const std::string& name) const;
    void ReleaseRest();

private:
    struct Parts;
    std::unique_ptr<Parts> m_Parts;
};
