#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "tests/TestSupport/LoopbackHttpServer.h"
#include "tests/TestSupport/PlayerProcess.h"
#include "tests/TestSupport/TemporaryHome.h"

namespace
{
// The demo's connect settings and cloud services manager load at their slots, so a run pointed at
// a configuration server fetches the project's configuration, posts the session's first events,
// and sends the hardware report, signed with the engine's own key and naming a language.
TEST(ConnectServicesPlayerTest, ADemoRunPointedAtALoopbackServerPostsTheServicesEvents)
{
    LoopbackHttpServer server;
    std::mutex mutex;
    std::vector<std::string> requests;
    const auto record = [&](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard<std::mutex> lock(mutex);
        requests.push_back(request.method + " " + request.path + " " + request.body);
        response.set_content(R"({"connect":{"enabled":true}})", "application/json");
    };
    server.Server().Get(".*", record);
    server.Server().Post(".*", record);
    ScopedEnvironmentVariable config("QUORL_ANALYTICS_CONFIG_URL", server.URL("/config").c_str());
    ScopedEnvironmentVariable events("QUORL_ANALYTICS_EVENTS_URL", server.URL("/events").c_str());
    ScopedEnvironmentVariable stats("QUORL_STATS_URL", server.URL("").c_str());

    const ProcessResult result = RunPlayerForItsOutput("--frames 60");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::lock_guard<std::mutex> lock(mutex);
    std::string all;
    for (const std::string& request : requests)
        all += request + "\n";
    EXPECT_NE(all.find("GET /config/quorl-demo.json"), std::string::npos) << all;
    for (const char* event : {R"({"type":"appStart")", R"({"type":"appInstall")", R"({"type":"deviceInfo")"})
        EXPECT_NE(all.find(event), std::string::npos) << event << "\n" << all;
    EXPECT_NE(all.find("POST /HWStats.cgi os="), std::string::npos) << all;
    EXPECT_EQ(all.find("&lang=&"), std::string::npos) << all;
}
}
