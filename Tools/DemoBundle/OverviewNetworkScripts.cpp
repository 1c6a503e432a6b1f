/*
 * Runs a small network session as host, guest or alone, with the role taken from the command line
 * in Start and used by Update to pick the work of each frame. The host moves its own transform and
 * a ball while a guest is connected; the guest waits to see both movements and a greeting, then
 * disconnects and quits, and the host quits when told that the guest has left. Alone, the
 * component sends greetings to itself through a server without connections. All greetings go
 * through the Greet RPC on the object's NetworkView.
 */
#include "Tools/DemoBundle/DemoScripts.h"
#include "Tools/DemoBundle/OptionalModuleUse.h"

#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <cmath>
#include <initializer_list>
#include <string>

#include "Game/Sprites/QuadBatch.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Tween/TweenRunner.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoDateTime.h"
#include "Platform/Vaxo/VaxoEnvironment.h"
#include "Platform/Vaxo/VaxoCollections.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoStringBuilder.h"
#include "Platform/Vaxo/VaxoText.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Startup/CommandLine.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Core/Utilities/URLUserInfo.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "ScriptingAPI/Animation.h"
#include "ScriptingAPI/Animator.h"
#include "ScriptingAPI/Application.h"
#include "ScriptingAPI/AssetBundle.h"
#include "ScriptingAPI/AsyncOperation.h"
#include "ScriptingAPI/AudioClip.h"
#include "ScriptingAPI/AudioSource.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Experimental/Director/Playable.h"
#include "ScriptingAPI/Graphics.h"
#include "ScriptingAPI/Handheld.h"
#include "ScriptingAPI/MarkerAttributes.h"
#include "ScriptingAPI/IMGUI/Event.h"
#include "ScriptingAPI/IMGUI/GUIContent.h"
#include "ScriptingAPI/IMGUI/GUI.h"
#include "ScriptingAPI/IMGUI/GUIAutoLayout.h"
#include "ScriptingAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptingAPI/IMGUI/GUISkin.h"
#include "ScriptingAPI/IMGUI/GUIStyle.h"
#include "ScriptingAPI/IMGUI/GUIUtility.h"
#include "ScriptingAPI/Mesh.h"
#include "ScriptingAPI/Networking/QuorlWebRequest.h"
#include "ScriptingAPI/Networking/WebRequestHandlers.h"
#include "ScriptingAPI/Random.h"
#include "ScriptingAPI/Renderer.h"
#include "ScriptingAPI/Resources.h"
#include "ScriptingAPI/TextAsset.h"
#include "ScriptingAPI/Screen.h"
#include "ScriptingAPI/SocialPlatforms/GameCenterPlatform.h"
#include "ScriptingAPI/SocialPlatforms/Social.h"
#include "ScriptingAPI/Texture.h"
#include "ScriptingAPI/Time.h"
#include "ScriptingAPI/WWW.h"
#include "ScriptingAPI/iOS/ADBannerView.h"
#include "ScriptingAPI/iOS/ADInterstitialAd.h"
#include "ScriptingAPI/iOS/LocalNotification.h"
#include "ScriptingAPI/iOS/NotificationServices.h"

using namespace Vaxo::Literals;

namespace
{
// The value after the engine switch, or -1 when the switch is not given; 0 for a switch alone.
int32_t SwitchValue(const char* name)
{
    // The first match decides. "-network-join 25000" gives 25000, while a switch at the end of the
    // line, or one followed by text that is not a number, gives 0. A negative number comes back as
    // it is, and the callers then treat the switch as not given.
    VArrayOf<VString*>* arguments = VSystemEnvironment::GetCommandLineArgs();
    const int32_t count = Vaxo::ArrayLengthOrZero(arguments);
    for (int32_t i = 0; i < count; ++i)
        if (Vaxo::StringToUtf8(VArrayElements<VString*>(arguments)[i]) == name)
            return i + 1 < count ? std::atoi(Vaxo::StringToUtf8(VArrayElements<VString*>(arguments)[i + 1]).c_str()) : 0;
    return -1;
}

// The order must match Greet's first two parameters. The number is boxed because the array holds
// objects; Greet's third parameter, the message info, is not packed here.
VArrayOf<VObject*>* GreetArguments(VString* text, int32_t number)
{
    VArrayOf<VObject*>* arguments = Vaxo::NewArrayOf<VObject*>(2);
    VArrayElements<VObject*>(arguments)[0] = text;
    VArrayElements<VObject*>(arguments)[1] = Vaxo::Box(Vaxo::ClassOfType<int32_t>(), &number);
    return arguments;
}

// The cast is unchecked and the callers use the result at once, so the object must carry a
// NetworkView.
QuorlEngine::NetworkView* ViewOf(QuorlEngine::MonoBehaviour& behaviour)
{
    return static_cast<QuorlEngine::NetworkView*>(behaviour.GetComponent(u"NetworkView"_vs));
}
}

void Demo::NetworkGreeter::Start()
{
    // Without a session its updates have nothing to greet.
    const bool started = UseOptionalModule("NetworkGreeter", this, [this] {
        // Joining needs a port above 0, so a bare "-network-join" falls through to the host and
        // alone cases. With a valid port it wins over "-network-host".
        const int32_t joinPort = SwitchValue("-network-join");
        if (joinPort > 0)
        {
            role = kGuest;
            const int32_t result = QuorlEngine::Network::Connect(u"127.0.0.1"_vs, joinPort);
            QuorlEngine::Debug::Log(FormatString("NetworkGreeter: joining port %d %s", joinPort, result == 0 ? "started" : "failed"), this);
            return;
        }
        // Any value from 0 up makes a host, so the bare switch is enough. The number after it is
        // not used as a port: InitializeServer gets 0, and the log asks the network for the port
        // that a guest has to join.
        role = SwitchValue("-network-host") >= 0 ? kHost : kAlone;
        // Alone: no connections, the server only gives the view's calls a session to run in.
        const int32_t result = QuorlEngine::Network::InitializeServer(role == kHost ? 1 : 0, 0, false);
        if (role == kHost)
            QuorlEngine::Debug::Log(FormatString("NetworkGreeter: hosting on port %d", QuorlEngine::Network::get_player().get_port()), this);
        else
            QuorlEngine::Debug::Log(FormatString("NetworkGreeter: server %s", result == 0 ? "started" : "failed to start"), this);
    });
    // False here means only that the module is missing. A connection or server that failed to
    // start has been logged above but leaves the component enabled.
    if (!started)
        set_enabled(false);
}

void Demo::NetworkGreeter::Update()
{
    if (role == kHost)
        UpdateHost();
    else if (role == kGuest)
        UpdateGuest();
    else
        GreetSelf();
}

// While a guest is there the view's transform moves a step each frame, and so does the ball.
void Demo::NetworkGreeter::UpdateHost()
{
    // Nothing moves until a guest is connected, so the guest can watch the movement from its
    // beginning.
    if (Vaxo::ArrayLengthOrZero(QuorlEngine::Network::get_connections()) == 0)
        return;
    QuorlEngine::Transform* own = get_transform();
    QuorlEngine::Vector3 position = own->get_position();
    position.x += 0.5f;
    own->set_position(position);
    if (ballClone == nullptr)
        return;
    // The ball is moved through its rigid body, whose state the guest looks for, not by setting
    // the transform. It starts at x = 0, so the guest's test for x above 1.0 needs five steps of
    // 0.25: four give exactly 1.0.
    QuorlEngine::Vector3 ballPosition = ballClone->get_transform()->get_position();
    ballPosition.x += 0.25f;
    ballClone->GetComponent<QuorlEngine::Rigidbody>()->MovePosition(ballPosition);
}

void Demo::NetworkGreeter::UpdateGuest()
{
    // Any x above 0 counts as movement, so the object has to start at x = 0 or below for this to
    // prove anything.
    if (!sawMove && get_transform()->get_position().x > 0.0f)
    {
        sawMove = true;
        QuorlEngine::Debug::Log("NetworkGreeter: the host's state moved the view's transform", this);
    }
    // The instantiated copy is looked up by name, so the prefab must be called "Network Ball". The
    // search stops once the ball has been seen.
    QuorlEngine::GameObject* arrived = sawBall ? nullptr : QuorlEngine::GameObject::Find(u"Network Ball(Clone)"_vs);
    if (arrived != nullptr && arrived->get_transform()->get_position().x > 1.0f)
    {
        sawBall = true;
        QuorlEngine::Debug::Log("NetworkGreeter: the host's instantiated ball arrived and its rigid body's state moved it", this);
    }
    // The three signs may come in any order, and the guest stays until it has them all. That makes
    // the ball prefab necessary on the host.
    if (!sawMove || !greeted || !sawBall)
        return;
    // The role changes before disconnecting, so an Update that still comes goes to GreetSelf and
    // the leaving steps are not repeated.
    role = kAlone;
    frames = 100; // no self-greeting after leaving
    QuorlEngine::Network::Disconnect();
    QuorlEngine::Debug::Log("NetworkGreeter: left the host", this);
    QuorlEngine::Application::Quit();
}

void Demo::NetworkGreeter::GreetSelf()
{
    // Frame 5 greets every peer, frame 6 only the server's own player (index 0).
    ++frames;
    if (frames != 5 && frames != 6)
        return;
    // The number tells the two greetings apart in the log: frame 5 sends "hello" with 7, and frame
    // 6 sends "just you" with 8.
    VArrayOf<VObject*>* arguments = GreetArguments(frames == 5 ? u"hello"_vs : u"just you"_vs, frames + 2);
    if (frames == 5)
        ViewOf(*this)->RPC(u"Greet"_vs, QuorlEngine::RPCMode::All, arguments);
    else
        ViewOf(*this)->RPC(u"Greet"_vs, QuorlEngine::NetworkPlayer { 0 }, arguments);
}

// Welcomes only the player who joined, which sets the guest's greeted flag, then makes the ball.
// An existing ballClone is kept, so a second call does not make another. Once it is set,
// UpdateHost starts to move it.
void Demo::NetworkGreeter::OnPlayerConnected(QuorlEngine::NetworkPlayer player)
{
    QuorlEngine::Debug::Log(FormatString("NetworkGreeter: player %d joined", player.index), this);
    ViewOf(*this)->RPC(u"Greet"_vs, player, GreetArguments(u"welcome"_vs, 1));
    if (ball == nullptr || ballClone != nullptr)
        return;
    ballClone = static_cast<QuorlEngine::GameObject*>(
        QuorlEngine::Network::Instantiate(ball, QuorlEngine::Vector3 { 0.0f, 1.0f, 0.0f }, QuorlEngine::Quaternion::get_identity(), 0));
    if (ballClone != nullptr)
        QuorlEngine::Debug::Log(Vaxo::Format(u"NetworkGreeter: instantiated '{0}' for the guest"_vs, ballClone->get_name()), this);
}

// Ends the host's run after the guest's Disconnect; the server was opened for one connection only.
void Demo::NetworkGreeter::OnPlayerDisconnected(QuorlEngine::NetworkPlayer player)
{
    QuorlEngine::Debug::Log(FormatString("NetworkGreeter: player %d left", player.index), this);
    QuorlEngine::Application::Quit();
}

void Demo::NetworkGreeter::OnConnectedToServer()
{
    QuorlEngine::Debug::Log(FormatString("NetworkGreeter: connected to the host as player %d", QuorlEngine::Network::get_player().index), this);
    ViewOf(*this)->RPC(u"Greet"_vs, QuorlEngine::RPCMode::Server, GreetArguments(u"hello host"_vs, 2));
}

// Called by its name as an RPC, so the string "Greet" in the RPC calls must follow any renaming.
// The flag is set in each role, but only UpdateGuest reads it.
void Demo::NetworkGreeter::Greet(VString* text, int32_t number, QuorlEngine::NetworkMessageInfo info)
{
    greeted = true;
    QuorlEngine::Debug::Log(FormatString("NetworkGreeter: RPC Greet(\"%s\", %d) from player %d", Vaxo::StringToUtf8(text).c_str(), number,
                            info.get_sender().index), this);
}
