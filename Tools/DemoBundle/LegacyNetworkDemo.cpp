/*
 * Exercises two legacy network services side by side and logs their answers. Start points them at
 * loopback ports taken from the command line and registers a server if a master port is given;
 * Update polls the connection test, while the master server answers through event handlers. The
 * answers may come in either order, so both paths record their result and then call
 * QuitOnceAnswered, which ends the run only when the two are in.
 */
#include "Tools/DemoBundle/LegacyNetworkDemo.h"

#include <cstdlib>
#include <string>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoText.h"
#include "Runtime/Core/Startup/CommandLine.h"
#include "ScriptingAPI/Application.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/MasterServer.h"
#include "ScriptingAPI/NetworkTypes.h"

using namespace Vaxo::Literals;

namespace
{
// Marks a test still in progress; every other status counts as a verdict, negative ones included.
constexpr int32_t kUndetermined = -1;
constexpr int32_t kRegistrationAccepted = 3;
constexpr int32_t kServerConnections = 4;
constexpr const char* kTesterSwitch = "gallery-tester";
constexpr const char* kMasterSwitch = "gallery-master";

// The port the switch names, 0 when the run gives none.
int32_t PortOf(const char* name)
{
    // Text that is not a number also yields 0 from atoi, so callers treat it like a missing
    // switch.
    return HasCommandLineArg(name) ? std::atoi(GetCommandLineArgValue(name).c_str()) : 0;
}
}

void Demo::LegacyNetworkDemo::Start()
{
    using QuorlEngine::Debug;
    using QuorlEngine::Network;
    // Must be set before the first Update: a zero left in the field would pass for a verdict and
    // the test would never be polled.
    testerStatus = kUndetermined;
    if (const int32_t testerPort = PortOf(kTesterSwitch); testerPort > 0)
    {
        Network::set_connectionTesterIP(u"127.0.0.1"_vs);
        Network::set_connectionTesterPort(testerPort);
    }
    Debug::Log(Vaxo::Format(u"LegacyNetworkDemo: testing the connection with the tester at {0}:{1}"_vs, Network::get_connectionTesterIP(),
                            Network::get_connectionTesterPort()));
    const int32_t masterPort = PortOf(kMasterSwitch);
    // Only the registration is skipped here; the connection test still runs from Update.
    if (masterPort <= 0)
    {
        Debug::Log(u"LegacyNetworkDemo: no master server named (-gallery-master PORT)"_vs);
        return;
    }
    // A nonzero result means the server did not start, so there is nothing to register.
    if (Network::InitializeServer(kServerConnections, 0, false) != 0)
        return;
    // The address and port come before RegisterHost so that the registration goes to the loopback
    // master server.
    QuorlEngine::MasterServer::set_ipAddress(u"127.0.0.1"_vs);
    QuorlEngine::MasterServer::set_port(masterPort);
    QuorlEngine::MasterServer::RegisterHost(gameType, u"Gallery host"_vs, u"the network scene"_vs);
    Debug::Log(Vaxo::Format(u"LegacyNetworkDemo: registering a '{0}' server with the master server on port {1}"_vs, gameType, masterPort));
}

void Demo::LegacyNetworkDemo::Update()
{
    if (testerStatus != kUndetermined)
        return;
    // Called again each frame until it returns something other than kUndetermined; the check above
    // then stops the polling for good.
    testerStatus = QuorlEngine::Network::TestConnection(false);
    if (testerStatus == kUndetermined)
        return;
    QuorlEngine::Debug::Log(Vaxo::Format(u"LegacyNetworkDemo: the connection test ended with status {0}"_vs, testerStatus));
    QuitOnceAnswered();
}

void Demo::LegacyNetworkDemo::OnMasterServerEvent(int32_t event)
{
    QuorlEngine::Debug::Log(Vaxo::Format(u"LegacyNetworkDemo: master server event {0}{1}"_vs, event,
                                         event == kRegistrationAccepted ? u" (registration accepted)"_vs : u""_vs));
    // Once set it stays set, so a later event of another kind cannot undo the acceptance.
    registered = registered || event == kRegistrationAccepted;
    QuitOnceAnswered();
}

void Demo::LegacyNetworkDemo::OnFailedToConnectToMasterServer(int32_t error)
{
    QuorlEngine::Debug::Log(Vaxo::Format(u"LegacyNetworkDemo: the master server cannot be reached (error {0})"_vs, error));
}

void Demo::LegacyNetworkDemo::QuitOnceAnswered()
{
    // Both ports must be named, so a scene opened without them keeps running. A failed connection
    // to the master server leaves `registered` false and does not quit.
    if (PortOf(kTesterSwitch) > 0 && PortOf(kMasterSwitch) > 0 && registered && testerStatus != kUndetermined)
        QuorlEngine::Application::Quit();
}

void Demo::RegisterLegacyNetworkDemo(const char* image)
{
    Vaxo::Class<LegacyNetworkDemo, QuorlEngine::MonoBehaviour>(image, "Demo", "LegacyNetworkDemo")
        .Field<&LegacyNetworkDemo::gameType>("gameType")
        .Field<&LegacyNetworkDemo::testerStatus>("testerStatus", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&LegacyNetworkDemo::registered>("registered", kVFieldAttrPrivate)
        .NonSerialized()
        .Method<&LegacyNetworkDemo::OnMasterServerEvent>("OnMasterServerEvent")
        .Method<&LegacyNetworkDemo::OnFailedToConnectToMasterServer>("OnFailedToConnectToMasterServer");
}
