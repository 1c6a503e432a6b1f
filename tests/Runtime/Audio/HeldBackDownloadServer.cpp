/*
 * Serves one body for whatever path is asked, through a content provider that httplib calls again
 * with a growing offset until the full length is sent. Bytes below firstPart go out at once; later
 * ones wait on a gate that ReleaseRest or the destructor opens.
 */
#include "HeldBackDownloadServer.h"

#include "TestSupport/LoopbackHttpServer.h"

struct HeldBackDownloadServer::Parts
{
    std::vector<unsigned char> body;
    size_t firstPart;
    LoopbackHttpServer server;
    TestGate& rest = server.MakeGate();
};

HeldBackDownloadServer::HeldBackDownloadServer(std::vector<unsigned char> body, size_t firstPart)
    : m_Parts(new Parts {std::move(body), firstPart, {}})
{
    Parts& parts = *m_Parts;
    parts.server.Server().Get(R"(/.*)", [&parts](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(parts.body.size(), "application/octet-stream", [&parts](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset >= parts.firstPart && !parts.rest.Wait())
                return false;
            const size_t end = offset < parts.firstPart ? parts.firstPart : parts.body.size();
            return sink.write(reinterpret_cast<const char*>(parts.body.data() + offset), end - offset);
        });
    });
}

HeldBackDownloadServer::~HeldBackDownloadServer()
{
    // A provider call may still be blocked in Wait, so the gate opens before the server is
    // destroyed.
    m_Parts->rest.Open();
}

std::string HeldBackDownloadServer::URL(const std::string& name) const
{
    return m_Parts->server.URL("/" + name);
}

void HeldBackDownloadServer::ReleaseRest()
{
    m_Parts->rest.Open();
}
