/*
 * Runs small demo components that exercise engine and game services and log what came back, and
 * registers the demo bundle's script classes. Control reaches a component through engine messages
 * such as Start and Update, and through callbacks it hooks up itself: delegates, a coroutine, bus
 * messages and tweens. Callbacks passed as text depend on the names given in RegisterDemoScripts,
 * so a renamed method must change in both places. State lives in the component's fields, and those
 * marked NonSerialized stay out of stored scene data. RegisterDemoScripts must keep its class
 * order and close the image last.
 */
#include "Tools/DemoBundle/DemoScripts.h"
#include "Tools/DemoBundle/AnimationCrossFader.h"
#include "Tools/DemoBundle/ArenaDemo.h"
#include "Tools/DemoBundle/ArenaTargetDemo.h"
#include "Tools/DemoBundle/AnimatorTriggerTimer.h"
#include "Tools/DemoBundle/BitmapFontDemo.h"
#include "Tools/DemoBundle/ClassLibraryProbe.h"
#include "Tools/DemoBundle/LanguagesDemo.h"
#include "Tools/DemoBundle/SpritePhysicsDemo.h"
#include "Tools/DemoBundle/CharacterDemo.h"
#include "Tools/DemoBundle/ComponentsDemo.h"
#include "Tools/DemoBundle/MatchFlowDemo.h"
#include "Tools/DemoBundle/ClipGeneratorDemo.h"
#include "Tools/DemoBundle/QueuedClipDemo.h"
#include "Tools/DemoBundle/ContactReporter.h"
#include "Tools/DemoBundle/GalleryFrame.h"
#include "Tools/DemoBundle/GalleryLayout.h"
#include "Tools/DemoBundle/HandReacher.h"
#include "Tools/DemoBundle/LogPanel.h"
#include "Tools/DemoBundle/PrefabSpawner.h"
#include "Tools/DemoBundle/StructCallbackDemo.h"
#include "Tools/DemoBundle/RoamingActorDemo.h"
#include "Tools/DemoBundle/SpriteTouchDemo.h"
#include "Tools/DemoBundle/TapMessenger.h"
#include "Tools/DemoBundle/FlowWidgetsDemo.h"
#include "Tools/DemoBundle/StageDemo.h"
#include "Tools/DemoBundle/ComputerPlayerDemo.h"
#include "Tools/DemoBundle/WidgetsDemo.h"
#include "Tools/DemoBundle/ToolkitProbe.h"
#include "Tools/DemoBundle/OptionalModuleUse.h"
#include "Tools/DemoBundle/DeviceInputsDemo.h"
#include "Tools/DemoBundle/GalleryIndex.h"
#include "Tools/DemoBundle/KeyboardDemo.h"
#include "Tools/DemoBundle/LegacyNetworkDemo.h"
#include "Tools/DemoBundle/ReadbackDemo.h"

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

// Turns the object once towards its first waypoint, then prints where it stands; Update takes the
// rotation on from there frame by frame.
void Demo::Spinner::Start()
{
    QuorlEngine::Transform* own = GetComponent<QuorlEngine::Transform>();
    // The target lies one unit past the first waypoint along z: a waypoint at (2, 0, 3) gives a
    // look-at point of (2, 0, 4). ArrayLengthOrZero also covers a null array, so the element is
    // read only when there is one.
    if (Vaxo::ArrayLengthOrZero(waypoints) > 0)
        own->LookAt(Vaxo::ArrayAt<QuorlEngine::Vector3>(waypoints, 0) + QuorlEngine::Vector3 { 0.0f, 0.0f, 1.0f });
    const QuorlEngine::Vector3 position = get_transform()->get_position();
    // StringToUtf8 returns temporaries, which live until the end of the whole call, so the c_str()
    // pointers stay valid while PrintConsole reads them.
    PrintConsole("%s: %s at (%g, %g, %g)\n", Vaxo::StringToUtf8(get_gameObject()->get_name()).c_str(), Vaxo::StringToUtf8(label).c_str(),
                position.x, position.y, position.z);
}

// Counts all calls but logs at the first one only, so later render loops do not fill the log.
void Demo::RenderObjectProbe::OnRenderObject()
{
    if (++calls == 1)
        LogString("RenderObjectProbe: OnRenderObject after a camera's render loop");
}

// Scaling by the frame's delta time ties the turn to elapsed time and not to the frame rate: a
// speed of 90 with a delta of 0.02 turns the object by 1.8 in that frame, and by 90 over a full
// second.
void Demo::Spinner::Update() { get_transform()->Rotate(axis, speed * QuorlEngine::Time::get_deltaTime()); }

// The physics query runs inside the callable given to UseOptionalModule, so this component makes
// no Physics call outside it. The lambda captures this and reads probes and radius when it runs.
void Demo::OverlapProbe::Start()
{
    UseOptionalModule("OverlapProbe", this, [this] {
        // A null or empty probes array skips the loop, and then nothing is logged.
        for (int32_t i = 0; i < Vaxo::ArrayLengthOrZero(probes); ++i)
        {
            const QuorlEngine::Vector3 point = Vaxo::ArrayAt<QuorlEngine::Vector3>(probes, i);
            VArrayOf<QuorlEngine::Collider*>* found = QuorlEngine::Physics::OverlapSphere(point, radius, -1);
            // A null result is logged as -1, which keeps it apart from 0, an array that came back
            // empty.
            LogString(FormatString("OverlapProbe: %d colliders around (%g, %g, %g)", found != nullptr ? Vaxo::ArrayLengthOrZero(found) : -1, point.x,
                                   point.y, point.z).c_str());
        }
    });
}

namespace
{
// Builds a managed array from a braced list, in list order. Callers name E themselves, because
// nested braces such as those of the Vector3 values give the compiler nothing to deduce it from.
// An empty list gives an array of length 0.
template<class E>
VArrayOf<E>* ArrayOf(std::initializer_list<E> values)
{
    VArrayOf<E>* array = Vaxo::NewArrayOf<E>(int32_t(values.size()));
    int32_t i = 0;
    // The array was sized from the same list and i moves on once per value, so the last index
    // written is size - 1.
    for (const E& value : values)
        Vaxo::ArrayAt<E>(array, i++) = value;
    return array;
}
}

// Builds a textured, tinted unit quad at run time, then reads mesh, material and texture back, so
// the log shows what the engine objects hold and not the values passed in.
void Demo::QuadBuilder::Start()
{
    using namespace QuorlEngine;
    Mesh* mesh = GetComponent<MeshFilter>()->get_mesh();
    // The corners run bottom left, bottom right, top left, top right. The uv array must keep this
    // order, as entry i of both belongs to the same corner, and the triangle indices refer to it.
    mesh->set_vertices(ArrayOf<Vector3>({ { -0.5f, -0.5f, 0.0f }, { 0.5f, -0.5f, 0.0f }, { -0.5f, 0.5f, 0.0f }, { 0.5f, 0.5f, 0.0f } }));
    mesh->set_uv(ArrayOf<Vector2>({ { 0.0f, 0.0f }, { 1.0f, 0.0f }, { 0.0f, 1.0f }, { 1.0f, 1.0f } }));
    // The two triangles share the diagonal from corner 1 to corner 2. Both run clockwise with x to
    // the right and y up, so they face the same way; swapping two indices in one of them would
    // turn that half round.
    mesh->set_triangles(ArrayOf<int32_t>({ 0, 2, 1, 2, 3, 1 }));
    Texture2D* texture = Texture2D::New(2, 2);
    // Four colours for 2 x 2 texels: the array length has to match width times height. Apply comes
    // after the write, so that it covers these texels.
    texture->SetPixels(ArrayOf<Color>({ Color::get_white(), Color::get_red(), Color::get_grey(), Color::get_black() }));
    texture->Apply();
    Material* material = GetComponent<Renderer>()->get_material();
    material->set_mainTexture(texture);
    material->set_color(tint);
    const Color color = material->get_color();
    LogString(FormatString("QuadBuilder: mesh '%s' of %d vertices and %d indices, material '%s' tinted (%g, %g, %g, %g), texture %d x %d",
                           Vaxo::StringToUtf8(mesh->get_name()).c_str(), Vaxo::ArrayLengthOrZero(mesh->get_vertices()),
                           Vaxo::ArrayLengthOrZero(mesh->get_triangles()), Vaxo::StringToUtf8(material->get_name()).c_str(), color.r, color.g,
                           color.b, color.a, texture->get_width(), texture->get_height())
                  .c_str());
}

// Tints the renderer's material and hands the same object back through set_material, so both the
// getter and the setter are used.
void Demo::WallRepainter::Start()
{
    using namespace QuorlEngine;
    Renderer* renderer = GetComponent<Renderer>();
    Material* material = renderer->get_material();
    material->set_color(tint);
    renderer->set_material(material);
    LogString(FormatString("WallRepainter: %s repainted (%g, %g, %g)", Vaxo::StringToUtf8(get_gameObject()->get_name()).c_str(), tint.r, tint.g,
                           tint.b)
                  .c_str());
}

// Projects worldPoint to the screen once, then subscribes to the pre-cull callback. Without a main
// camera it logs that and returns early, so ReportPreCull is not subscribed.
void Demo::CameraProbe::Start()
{
    QuorlEngine::Camera* camera = QuorlEngine::Camera::get_main();
    // The engine's own conversion decides whether the camera counts as present, in place of a
    // plain nullptr comparison.
    if (!QuorlEngine::Object::op_Implicit(camera))
    {
        LogString("CameraProbe: no main camera");
        return;
    }
    const QuorlEngine::Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    LogString(FormatString("CameraProbe: %s (1 of %d cameras) sees (%g, %g, %g) at screen (%.1f, %.1f, %.2f)",
                           Vaxo::StringToUtf8(camera->get_gameObject()->get_name()).c_str(), QuorlEngine::Camera::get_allCamerasCount(), worldPoint.x,
                           worldPoint.y, worldPoint.z, screen.x, screen.y, screen.z).c_str());
    // onPreCull is static and may already hold other handlers. Combining adds this one to them,
    // where a plain assignment would drop them.
    VDelegate* handler = Vaxo::Bind<QuorlEngine::CameraCallback, &CameraProbe::ReportPreCull>(this);
    QuorlEngine::Camera::onPreCull = static_cast<QuorlEngine::CameraCallback*>(Vaxo::CombineDelegates(QuorlEngine::Camera::onPreCull, handler));
}

// Receives the camera that is about to cull, which need not be the main camera found in Start, as
// onPreCull is a static member of Camera. The flag limits the log to the first call.
void Demo::CameraProbe::ReportPreCull(QuorlEngine::Camera* camera)
{
    if (preCullReported)
        return;
    preCullReported = true;
    LogString(FormatString("CameraProbe: %s is about to cull", Vaxo::StringToUtf8(camera->get_gameObject()->get_name()).c_str()).c_str());
}

// The log listener is hooked up before the first Log call, so that this line and the later ones
// from Start and Update can be counted in heardMessages.
void Demo::Narrator::Awake()
{
    VDelegate* listener = Vaxo::Bind<QuorlEngine::LogMessageCallback, &Narrator::OnLogMessage>(this);
    QuorlEngine::Application::add_logMessageReceived(static_cast<QuorlEngine::LogMessageCallback*>(listener));
    QuorlEngine::Debug::Log("Narrator: Awake", this);
}

void Demo::Narrator::OnEnable() { QuorlEngine::Debug::Log("Narrator: OnEnable", this); }

// Readies what the last counted Update needs: toldAll must exist and hold its listeners before
// Invoke. The coroutine is started here too and waits on its own, apart from the updates counter.
void Demo::Narrator::Start()
{
    QuorlEngine::Debug::Log("Narrator: Start", this);
    // Unseeded, a different roll every run; a player run with --seed repeats it.
    QuorlEngine::Debug::Log(FormatString("Narrator: rolled %d", QuorlEngine::Random::RangeInt(0, 1000000)), this);
    // The scene stores the event with a listener of its own; the narrator adds one at run time.
    if (toldAll == nullptr)
        toldAll = QuorlEngine::ScriptEvent::New();
    // The null test above covers a component without a stored event: it then starts with a new
    // event, and OnToldAll is the only listener added here.
    toldAll->AddListener(Vaxo::Bind<QuorlEngine::ScriptAction, &Narrator::OnToldAll>(this));
    // Started by name, so the text must equal the name under which RegisterDemoScripts lists the
    // method.
    StartCoroutineByName(u"TellAfterUpdates"_vs);
}

// Logs the first kToldUpdates updates and does the closing steps in the last of them. If
// kToldUpdates were 3, the calls would log 1, 2 and 3, the third would also warn and invoke
// toldAll, and the fourth onwards would return at once.
void Demo::Narrator::Update()
{
    if (updates >= kToldUpdates)
        return;
    // The increment happens while the text is built, so the number logged is already the new
    // count, beginning at 1.
    QuorlEngine::Debug::Log(FormatString("Narrator: Update %d", ++updates), this);
    if (updates != kToldUpdates)
        return;
    // The count is read while the arguments are built, so this warning is not in its own total.
    QuorlEngine::Debug::LogWarning(FormatString("Narrator: the log callback heard %d messages", heardMessages), get_gameObject());
    toldAll->Invoke();
}

void Demo::Narrator::SayStored(VString* text)
{
    QuorlEngine::Debug::Log(FormatString("Narrator: %s", Vaxo::StringToUtf8(text).c_str()), this);
}

// Added to toldAll in Start and reached through Invoke in the last counted Update, when updates
// equals kToldUpdates. If that were 3, D2 would pad it to two digits and the line would end in
// "(03 updates)".
void Demo::Narrator::OnToldAll()
{
    VStringBuilder* text = VStringBuilder::New();
    VArrayOf<VObject*>* told = Vaxo::NewArrayOf<VObject*>(1);
    // AppendFormat takes objects, so the int is boxed into a one-element array. Box gets the
    // address of updates together with its class, which tells it what type lies there.
    VArrayElements<VObject*>(told)[0] = Vaxo::Box(Vaxo::ClassOfType<int32_t>(), &updates);
    text->Append(u"Narrator: told all"_vs)->AppendFormat(u" ({0:D2} updates)"_vs, told);
    print(text);
}

// A coroutine: each co_yield hands control back to its caller, and the loop yields kToldUpdates -
// 1 times before the line is logged. If kToldUpdates were 3, that would be two yields, with frame
// at 1 and 2. A value of 1 or less would log without waiting.
VIterator Demo::Narrator::TellAfterUpdates()
{
    for (int32_t frame = 1; frame < kToldUpdates; ++frame)
        co_yield nullptr;
    QuorlEngine::Debug::Log("Narrator: coroutine step", this);
}

// Counts the messages and ignores their text, trace and type. It must not log anything itself,
// since that line would reach this callback again.
void Demo::Narrator::OnLogMessage(VString* /*message*/, VString* /*stackTrace*/, QuorlEngine::LogType /*type*/) { ++heardMessages; }

// Loads one shader and one text asset by resource path and logs either outcome, so a missing asset
// shows up as text in the log and is not dereferenced.
void Demo::ResourceProbe::Start()
{
    QuorlEngine::Shader* shader = QuorlEngine::Resources::Load<QuorlEngine::Shader>(u"Shaders\\Halo"_vs);
    // The string joined in the first branch is a temporary, yet it outlives the choice: it is
    // destroyed at the end of the full expression, after LogString has returned.
    LogString(FormatString("ResourceProbe: Shaders\\Halo is %s", QuorlEngine::Object::op_Implicit(shader)
                                                                     ? ("the shader '" + Vaxo::StringToUtf8(shader->get_name()) + "'").c_str()
                                                                     : "missing")
                  .c_str());
    QuorlEngine::TextAsset* credits = QuorlEngine::Resources::Load<QuorlEngine::TextAsset>(u"Credits"_vs);
    LogString(FormatString("ResourceProbe: Credits reads '%s'",
                           QuorlEngine::Object::op_Implicit(credits) ? Vaxo::StringToUtf8(credits->get_text()).c_str() : "(missing)")
                  .c_str());
}

// Reads the local position, which is relative to the parent, so the values describe the place in
// the panel and not in the world. The layout has to be done before Start runs for the log to show
// its result.
void Demo::LayoutProbe::Start()
{
    const QuorlEngine::Vector3 position = get_transform()->get_localPosition();
    LogString(FormatString("LayoutProbe: %s laid out at (%g, %g) in its panel", Vaxo::StringToUtf8(get_gameObject()->get_name()).c_str(),
                           position.x, position.y)
                  .c_str());
}

// Registers as a listener before posting, so the component is on the channel when the message
// falls due. Update drives the dispatcher, OnMessage gets the message and OnDestroy takes the
// listener off again.
void Demo::BusDemo::Start()
{
    Game::MessageDispatcher::AddListener(this, channel);
    // Kept for OnMessage, which subtracts it from the arrival time. Posted at 2.0 and received at
    // 2.516, the message is logged as taking 0.516 s, which can be compared with the delay asked
    // for.
    postedAt = QuorlEngine::Time::get_time();
    Game::MessageDispatcher::SendIntAfter(channel, Vaxo::NewStringUtf8("DemoRoundTrip"), 7, delay);
    LogString(FormatString("BusDemo: posted a message on channel %d at time %.3f, due after %g s", channel, postedAt, delay).c_str());
}

// Drives the dispatcher once a frame; the delayed message posted in Start depends on such calls.
void Demo::BusDemo::Update() { Game::MessageDispatcher::Update(); }

// Takes the component off the dispatcher when it goes, which keeps later messages from being sent
// to a destroyed listener.
void Demo::BusDemo::OnDestroy() { Game::MessageDispatcher::RemoveListener(this); }

// Gets an index and not the message itself: the data stays in the dispatcher's static messages
// array. The reference is used within this call only and not stored.
void Demo::BusDemo::OnMessage(int32_t slot)
{
    const Game::Message& message = Vaxo::ArrayAt<Game::Message>(Game::MessageDispatcher::messages, slot);
    LogString(FormatString("BusDemo: received %s with int %d at time %.3f, %.3f s after posting", Vaxo::StringToUtf8(message.text).c_str(),
                           message.intArg, QuorlEngine::Time::get_time(), QuorlEngine::Time::get_time() - postedAt)
                  .c_str());
}

// Describes the tween as a flat list of alternating keys and values, from which MakeArgs makes the
// arguments. The pairs must stay whole, as a lone key or value would shift the ones after it.
void Demo::TweenDemo::Start()
{
    using namespace Game::TweenKeys;
    // The two callbacks are given as method names, so they must match the names registered for
    // OnTweenStep and OnTweenDone. goal and duration go through BoxArg because the array holds
    // objects.
    VArrayOf<VObject*>* pairs = ArrayOf<VObject*>({ Key<kLocation>(), Game::BoxArg(goal), Key<kDuration>(), Game::BoxArg(duration), Key<kEasing>(),
                                                    u"linear"_vs, Key<kUpdateCallback>(), u"OnTweenStep"_vs,
                                                    Key<kCompleteCallback>(), u"OnTweenDone"_vs });
    // Read before the tween is started, so the log gives the true starting point even if a first
    // step is applied at once.
    const QuorlEngine::Vector3 from = get_transform()->get_position();
    Game::TweenRunner::TweenPositionTo(get_gameObject(), Game::TweenRunner::MakeArgs(pairs));
    LogString(FormatString("TweenDemo: %s moves from (%g, %g, %g) to (%g, %g, %g) over %g s", Vaxo::StringToUtf8(get_gameObject()->get_name()).c_str(),
                           from.x, from.y, from.z, goal.x, goal.y, goal.z, duration).c_str());
}

void Demo::TweenDemo::OnTweenStep() { ++steps; }

// Reached by name when the tween completes. It logs the position read back from the transform,
// which can be compared with goal, and the steps counted by OnTweenStep, then tries out the fade
// screen.
void Demo::TweenDemo::OnTweenDone()
{
    const QuorlEngine::Vector3 at = get_transform()->get_position();
    LogString(FormatString("TweenDemo: %s reached (%g, %g, %g) after %d steps at time %.3f; %d tweens left", Vaxo::StringToUtf8(get_gameObject()->get_name()).c_str(),
                           at.x, at.y, at.z, steps, QuorlEngine::Time::get_time(), Game::TweenRunner::Count()).c_str());
    // The camera fade screen stays transparent: the fade only shows that the screen takes a tween.
    if (Game::TweenRunner::AddFadeScreen() != nullptr)
        Game::TweenRunner::TweenCameraFadeTo(0.0f, duration / 2.0f);
    LogString(FormatString("TweenDemo: the fade screen stands at depth %g",
                           Game::TweenRunner::fadeScreen->get_transform()->get_position().z).c_str());
}

// Builds a small batch of coloured quads in front of the main camera. The atlas is plain white, so
// the quads differ by the colour set on them and not by their part of the atlas.
void Demo::QuadBatchDemo::Start()
{
    using namespace QuorlEngine;
    constexpr int32_t kAtlasSize = 256;
    constexpr int32_t kFrameSize = 64;
    Texture2D* atlas = Texture2D::New(kAtlasSize, kAtlasSize);
    // One colour per texel, 256 * 256 = 65536 in all, to cover the whole texture.
    VArrayOf<Color>* texels = Vaxo::NewArrayOf<Color>(kAtlasSize * kAtlasSize);
    for (int32_t i = 0; i < kAtlasSize * kAtlasSize; ++i)
        Vaxo::ArrayAt<Color>(texels, i) = Color::get_white();
    atlas->SetPixels(texels);
    atlas->Apply();
    Camera* camera = Camera::get_main();
    // Kept in a field because LateUpdate goes on using the batch after Start has returned.
    batch = Game::QuadBatch::New(materialPath, camera, get_gameObject()->get_layer(), 5, kAtlasSize, kAtlasSize, false, true);
    batch->SetFlat(true);
    // 0.6 / 64 = 0.009375 units per texel, so a 64-texel frame measures 0.6 units across. Changing
    // kFrameSize leaves that size alone, because the scale follows it.
    batch->SetQuadScale(0.6f / static_cast<float>(kFrameSize));
    if (batch->material != nullptr)
        batch->material->set_mainTexture(atlas);
    // The mesh object turns with the camera, so its space is the camera's, shifted to the world origin.
    Transform* view = camera->get_transform();
    // Turning the position back by the inverse rotation gives the camera's place in that space.
    // Once the object's rotation is applied again, an offset of (x, y, 4) lands 4 units in front
    // of the camera. With no rotation and the camera at (0, 1, -10), the first corner (-1.3, -0.3)
    // ends up at (-1.3, 0.7, -6).
    const Vector3 eye = Quaternion::Inverse(view->get_rotation()) * view->get_position();
    struct Corner
    {
        float x, y;
        Color color;
    };
    // Below the GUI windows of the demo's top half and above its text panel, either side of the
    // teal quad.
    const Corner corners[] = {{-1.3f, -0.3f, Color::get_red()}, {1.3f, -0.3f, {0.0f, 1.0f, 0.0f, 1.0f}}, {-1.3f, -1.05f, {0.0f, 0.0f, 1.0f, 1.0f}},
                              {1.3f, -1.05f, Color::get_yellow()}, {0.0f, -0.8f, {1.0f, 0.0f, 1.0f, 1.0f}}};
    int32_t frame = 0;
    // The -1 lasts only until the first quad is added; the corner list is not empty, so last holds
    // an id from the batch after the loop.
    Game::QuadId last = -1;
    for (const Corner& corner : corners)
    {
        last = batch->AddQuadFromTemplate(Game::QuadFrame::Of(kFrameSize * frame++, 0, kFrameSize, kFrameSize), eye + Vector3 {corner.x, corner.y, 4.0f});
        batch->SetColor(last, true, false, corner.color);
        batch->SetVisible(last, true, false);
    }
    // last is now the fifth, magenta quad. Hiding it again leaves the four outer ones to be seen,
    // and the log names the hidden one.
    batch->SetVisible(last, false, false);
    LogString(FormatString("QuadBatchDemo: %d quads of a %d x %d atlas, quad %d hidden, material %s", batch->activeCount, kAtlasSize, kAtlasSize, last,
                           batch->material != nullptr ? "loaded" : "missing")
                  .c_str());
}

// The batch made in Start has to exist by now. Running late in the frame lets quad changes made in
// Update reach the mesh in the same frame.
void Demo::QuadBatchDemo::LateUpdate() { batch->UpdateMesh(); }

// Copies on every call, so the image still reaches its destination after the one log line; testing
// the flag before the Blit would stop the copying after the first frame. A null destination is
// logged as the screen.
void Demo::ImageFilterDemo::OnRenderImage(QuorlEngine::RenderTexture* source, QuorlEngine::RenderTexture* destination)
{
    QuorlEngine::Graphics::Blit(source, destination);
    if (reported)
        return;
    reported = true;
    LogString(FormatString("ImageFilterDemo: copied the %d x %d image into %s", source->get_width(), source->get_height(),
                           destination != nullptr ? "a texture" : "the screen").c_str());
}

// mode is stored as a plain integer and cast to the enum here. The log reads the value back from
// the camera, so it shows what the camera holds and not what was asked for.
void Demo::CameraDepthModes::Start()
{
    QuorlEngine::Camera* camera = GetComponent<QuorlEngine::Camera>();
    camera->set_depthTextureMode(static_cast<QuorlEngine::DepthTextureMode>(mode));
    LogString(FormatString("CameraDepthModes: %s renders depth textures %d", Vaxo::StringToUtf8(get_gameObject()->get_name()).c_str(),
                           static_cast<int32_t>(camera->get_depthTextureMode())).c_str());
}

// Logs at each switch-off, as no flag holds it back, with the updates counted up to then.
void Demo::SwitchedProbe::OnDisable()
{
    LogString(FormatString("SwitchedProbe: switched off after %d updates at frame %d", updates, QuorlEngine::Time::get_frameCount()).c_str());
}

// Tries to start the movie in one frame only. The frame count is compared for equality, so a
// failed start is not repeated, and a component that is not updating in startFrame does not play
// the movie.
void Demo::MovieDemo::Update()
{
    if (started || QuorlEngine::Time::get_frameCount() != startFrame)
        return;
    // started takes the call's result, so OnApplicationPause reports an end only for a movie that
    // did begin.
    started = QuorlEngine::Handheld::PlayFullScreenMovie(movie, QuorlEngine::Color::get_black(), QuorlEngine::FullScreenMovieControlMode::Hidden,
                                                         QuorlEngine::FullScreenMovieScalingMode::AspectFit);
    const std::string name = Vaxo::StringToUtf8(movie);
    QuorlEngine::Debug::Log(started ? "MovieDemo: " + name + " plays over the paused game" : "MovieDemo: " + name + " could not be started", this);
}

// Called with true when the game pauses and false when it resumes. Once started is set, the first
// resume is taken as the movie's end; pauses, resumes before the start and later resumes are
// ignored.
void Demo::MovieDemo::OnApplicationPause(bool paused)
{
    if (!started || paused || reported)
        return;
    reported = true;
    QuorlEngine::Debug::Log("MovieDemo: the movie is over and the game runs again", this);
}

// Opens the first camera in the device list at the requested size and rate. Without a device the
// camera field is left unset; with one that does not play, the failure is logged. Update tests for
// both cases before it counts anything.
void Demo::WebCamDemo::Start()
{
    VArrayOf<QuorlEngine::WebCamDevice>* devices = QuorlEngine::WebCamTexture::get_devices();
    // A null device array counts as no camera, the same as an empty one, so element 0 is read only
    // when it exists.
    cameraCount = devices != nullptr ? Vaxo::ArrayLengthOrZero(devices) : 0;
    if (cameraCount == 0)
    {
        QuorlEngine::Debug::Log("WebCamDemo: the device has no camera", this);
        return;
    }
    camera = QuorlEngine::WebCamTexture::New(VArrayElements<QuorlEngine::WebCamDevice>(devices)[0].get_name(), requestedWidth, requestedHeight,
                                             requestedFPS);
    camera->Play();
    if (!camera->get_isPlaying())
        QuorlEngine::Debug::Log("WebCamDemo: camera '" + Vaxo::StringToUtf8(camera->get_deviceName()) + "' could not be started", this);
}

void Demo::WebCamDemo::Update()
{
    // The tests run left to right and stop at the first that holds, so updatedFrames goes up only
    // when a playing camera has delivered a new picture. With framesToReport at 30, the first 29
    // pictures return here and the 30th is reported.
    if (camera == nullptr || !camera->get_isPlaying() || !camera->get_didUpdateThisFrame() || ++updatedFrames != framesToReport)
        return;
    QuorlEngine::Debug::Log(FormatString("WebCamDemo: camera '%s' (1 of %d) showed %d frames in a %d x %d texture", Vaxo::StringToUtf8(camera->get_deviceName()).c_str(),
                            cameraCount, updatedFrames, camera->get_width(), camera->get_height()), this);
    // Stopping also ends the counting: the playing test in the condition above then returns early,
    // so the report is not repeated.
    camera->Stop();
}

// Describes the script classes to the runtime: name, base class, fields and methods that are found
// by name. A field without NonSerialized can take its value from stored scene data; NonSerialized
// applies to the Field call just before it. Changing one of the strings breaks whatever refers to
// it by name, such as the StartCoroutineByName call in Narrator::Start.
void RegisterDemoScripts()
{
    // None of the four fields is marked NonSerialized, so each object can have its own speed,
    // axis, label and waypoints.
    Vaxo::Class<Demo::Spinner, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "Spinner")
        .Field<&Demo::Spinner::speed>("speed")
        .Field<&Demo::Spinner::axis>("axis")
        .Field<&Demo::Spinner::label>("label")
        .Field<&Demo::Spinner::waypoints>("waypoints");
    Vaxo::Class<Demo::RenderObjectProbe, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "RenderObjectProbe")
        .Field<&Demo::RenderObjectProbe::calls>("calls")
        .Method<&Demo::RenderObjectProbe::OnRenderObject>("OnRenderObject");
    Vaxo::Class<Demo::OverlapProbe, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "OverlapProbe")
        .Field<&Demo::OverlapProbe::probes>("probes")
        .Field<&Demo::OverlapProbe::radius>("radius");
    Vaxo::Class<Demo::QuadBuilder, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "QuadBuilder")
        .Field<&Demo::QuadBuilder::tint>("tint");
    Vaxo::Class<Demo::WallRepainter, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "WallRepainter")
        .Field<&Demo::WallRepainter::tint>("tint");
    // Start binds ReportPreCull to a delegate. preCullReported is state of the run and is kept out
    // of stored data, so a loaded scene can report again.
    Vaxo::Class<Demo::CameraProbe, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "CameraProbe")
        .Field<&Demo::CameraProbe::worldPoint>("worldPoint")
        .Field<&Demo::CameraProbe::preCullReported>("preCullReported").NonSerialized()
        .Method<&Demo::CameraProbe::ReportPreCull>("ReportPreCull");
    Vaxo::Class<Demo::SunTurner, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "SunTurner");
    Vaxo::Class<Demo::BobReporter, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "BobReporter")
        .Field<&Demo::BobReporter::lastReportStep>("lastReportStep", kVFieldAttrPrivate).NonSerialized()
        .Method<&Demo::BobReporter::OnBobTop>("OnBobTop");
    // toldAll is the only stored field; both counters belong to the run. TellAfterUpdates must
    // keep this exact name, because the coroutine is started with it as text.
    Vaxo::Class<Demo::Narrator, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "Narrator")
        .Field<&Demo::Narrator::updates>("updates", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::Narrator::heardMessages>("heardMessages", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::Narrator::toldAll>("toldAll")
        .Method<&Demo::Narrator::TellAfterUpdates>("TellAfterUpdates")
        .Method<&Demo::Narrator::OnLogMessage>("OnLogMessage")
        .Method<&Demo::Narrator::OnToldAll>("OnToldAll")
        .Method<&Demo::Narrator::SayStored>("SayStored");
    Vaxo::Class<Demo::GameCenterSignIn, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "GameCenterSignIn")
        .Field<&Demo::GameCenterSignIn::achievementID>("achievementID");
    Vaxo::Class<Demo::ResourceProbe, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "ResourceProbe");
    Vaxo::Class<Demo::LayoutProbe, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "LayoutProbe");
    // Implements ties the class to IMessageListener, the interface that makes it a listener for
    // the dispatcher. postedAt is not stored, as a time from an earlier run would spoil the
    // difference logged in OnMessage.
    Vaxo::Class<Demo::BusDemo, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "BusDemo")
        .Implements<Game::IMessageListener>()
        .Field<&Demo::BusDemo::channel>("channel")
        .Field<&Demo::BusDemo::delay>("delay")
        .Field<&Demo::BusDemo::postedAt>("postedAt", kVFieldAttrPrivate).NonSerialized()
        .Method<&Demo::BusDemo::OnMessage>("OnMessage");
    // OnTweenStep and OnTweenDone appear as text in the tween's arguments, so these names and
    // those in TweenDemo::Start have to stay equal.
    Vaxo::Class<Demo::TweenDemo, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "TweenDemo")
        .Field<&Demo::TweenDemo::goal>("goal")
        .Field<&Demo::TweenDemo::duration>("duration")
        .Field<&Demo::TweenDemo::steps>("steps", kVFieldAttrPrivate).NonSerialized()
        .Method<&Demo::TweenDemo::OnTweenStep>("OnTweenStep")
        .Method<&Demo::TweenDemo::OnTweenDone>("OnTweenDone");
    // Start builds the batch from materialPath, so the path is stored and the batch is not.
    Vaxo::Class<Demo::QuadBatchDemo, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "QuadBatchDemo")
        .Field<&Demo::QuadBatchDemo::materialPath>("materialPath")
        .Field<&Demo::QuadBatchDemo::batch>("batch", kVFieldAttrPrivate).NonSerialized();
    Vaxo::Class<Demo::GUIDemo, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "GUIDemo")
        .Field<&Demo::GUIDemo::caption>("caption")
        .Field<&Demo::GUIDemo::repainted>("repainted", kVFieldAttrPrivate).NonSerialized();
    Vaxo::Class<Demo::StyledCaption, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "StyledCaption")
        .Field<&Demo::StyledCaption::text>("text")
        .Field<&Demo::StyledCaption::style>("style")
        .Field<&Demo::StyledCaption::repainted>("repainted", kVFieldAttrPrivate).NonSerialized();
    Vaxo::Class<Demo::WebRequestDemo, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "WebRequestDemo")
        .Field<&Demo::WebRequestDemo::url>("url")
        .Field<&Demo::WebRequestDemo::urlSwitch>("urlSwitch")
        .Method<&Demo::WebRequestDemo::Fetch>("Fetch");
    Vaxo::Class<Demo::BundleDemo, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "BundleDemo")
        .Field<&Demo::BundleDemo::bundlePath>("bundlePath")
        .Method<&Demo::BundleDemo::LoadBundle>("LoadBundle");
    Vaxo::Class<Demo::ImageFilterDemo, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "ImageFilterDemo")
        .Field<&Demo::ImageFilterDemo::reported>("reported", kVFieldAttrPrivate).NonSerialized();
    // gain is the only stored setting; the other five fields are state of the run.
    Vaxo::Class<Demo::AudioFilterDemo, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "AudioFilterDemo")
        .Field<&Demo::AudioFilterDemo::gain>("gain")
        .Field<&Demo::AudioFilterDemo::reported>("reported", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::AudioFilterDemo::offMainThread>("offMainThread", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::AudioFilterDemo::blocks>("blocks", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::AudioFilterDemo::blockSamples>("blockSamples", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::AudioFilterDemo::blockChannels>("blockChannels", kVFieldAttrPrivate).NonSerialized();
    Vaxo::Class<Demo::PlayableProbe, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "PlayableProbe");
    Vaxo::Class<Demo::WalkerReporter, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "WalkerReporter")
        .Field<&Demo::WalkerReporter::heardIK>("heardIK", kVFieldAttrPrivate).NonSerialized();
    // MethodAttribute belongs to the Method call just before it, so the GUITargetAttribute goes to
    // OnGUI and not to DrawWindow. All six fields are state of the run.
    Vaxo::Class<Demo::GUIWindowDemo, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "GUIWindowDemo")
        .Field<&Demo::GUIWindowDemo::windowRect>("windowRect", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::GUIWindowDemo::volume>("volume", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::GUIWindowDemo::scrollPosition>("scrollPosition", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::GUIWindowDemo::started>("started", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::GUIWindowDemo::reported>("reported", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::GUIWindowDemo::laidOutWidth>("laidOutWidth", kVFieldAttrPrivate).NonSerialized()
        .Method<&Demo::GUIWindowDemo::OnGUI>("OnGUI").MethodAttribute(VClassOf<QuorlEngine::GUITargetAttribute>::Get(), { 1 })
        .Method<&Demo::GUIWindowDemo::DrawWindow>("DrawWindow");
    Vaxo::Class<Demo::ProceduralProbe, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "ProceduralProbe")
        .Field<&Demo::ProceduralProbe::frames>("frames", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::ProceduralProbe::reported>("reported", kVFieldAttrPrivate).NonSerialized();
    Vaxo::Class<Demo::DeviceProbe, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "DeviceProbe");
    Vaxo::Class<Demo::CameraDepthModes, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "CameraDepthModes")
        .Field<&Demo::CameraDepthModes::mode>("mode");
    Vaxo::Class<Demo::SkinnedWalkerProbe, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "SkinnedWalkerProbe")
        .Field<&Demo::SkinnedWalkerProbe::frames>("frames", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::SkinnedWalkerProbe::reported>("reported", kVFieldAttrPrivate).NonSerialized();
    Vaxo::Class<Demo::AnimationLister, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "AnimationLister");
    Vaxo::Class<Demo::ReminderScheduler, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "ReminderScheduler")
        .Field<&Demo::ReminderScheduler::delivered>("delivered", kVFieldAttrPrivate).NonSerialized();
    Vaxo::Class<Demo::SwitchedProbe, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "SwitchedProbe")
        .Field<&Demo::SwitchedProbe::updates>("updates", kVFieldAttrPrivate).NonSerialized();
    // frequency and level are stored settings; the phase and the three reporting fields belong to
    // the run.
    Vaxo::Class<Demo::ToneGeneratorDemo, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "ToneGeneratorDemo")
        .Field<&Demo::ToneGeneratorDemo::frequency>("frequency")
        .Field<&Demo::ToneGeneratorDemo::level>("level")
        .Field<&Demo::ToneGeneratorDemo::reported>("reported", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::ToneGeneratorDemo::phase>("phase", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::ToneGeneratorDemo::offMainThread>("offMainThread", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::ToneGeneratorDemo::blocks>("blocks", kVFieldAttrPrivate).NonSerialized();
    // movie and startFrame are settings that Update reads; started and reported are not stored, so
    // a loaded scene can play and report the movie again.
    Vaxo::Class<Demo::MovieDemo, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "MovieDemo")
        .Field<&Demo::MovieDemo::movie>("movie")
        .Field<&Demo::MovieDemo::startFrame>("startFrame")
        .Field<&Demo::MovieDemo::started>("started", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::MovieDemo::reported>("reported", kVFieldAttrPrivate).NonSerialized();
    Vaxo::Class<Demo::DownloadDemo, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "DownloadDemo")
        .Field<&Demo::DownloadDemo::imageFile>("imageFile")
        .Method<&Demo::DownloadDemo::FetchImage>("FetchImage");
    // Greet carries the RPC attribute, which belongs to that method alone. ball is the only stored
    // field, the rest being state of the running session.
    Vaxo::Class<Demo::NetworkGreeter, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "NetworkGreeter")
        .Field<&Demo::NetworkGreeter::frames>("frames", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::NetworkGreeter::role>("role", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::NetworkGreeter::greeted>("greeted", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::NetworkGreeter::sawMove>("sawMove", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::NetworkGreeter::ball>("ball")
        .Field<&Demo::NetworkGreeter::ballClone>("ballClone", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::NetworkGreeter::sawBall>("sawBall", kVFieldAttrPrivate).NonSerialized()
        .Method<&Demo::NetworkGreeter::OnPlayerConnected>("OnPlayerConnected")
        .Method<&Demo::NetworkGreeter::OnPlayerDisconnected>("OnPlayerDisconnected")
        .Method<&Demo::NetworkGreeter::OnConnectedToServer>("OnConnectedToServer")
        .Method<&Demo::NetworkGreeter::Greet>("Greet").MethodAttribute(VClassOf<QuorlEngine::RPC>::Get());
    // Nothing of this class is stored: all five fields are marked NonSerialized.
    Vaxo::Class<Demo::AdBannerDemo, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "AdBannerDemo")
        .Field<&Demo::AdBannerDemo::banner>("banner", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::AdBannerDemo::interstitial>("interstitial", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::AdBannerDemo::bannerHandler>("bannerHandler", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::AdBannerDemo::interstitialHandler>("interstitialHandler", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::AdBannerDemo::clickHandler>("clickHandler", kVFieldAttrPrivate).NonSerialized()
        .Method<&Demo::AdBannerDemo::OnBannerLoaded>("OnBannerLoaded")
        .Method<&Demo::AdBannerDemo::OnBannerClicked>("OnBannerClicked")
        .Method<&Demo::AdBannerDemo::OnInterstitialLoaded>("OnInterstitialLoaded");
    Vaxo::Class<Demo::StreamedSoundDemo, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "StreamedSoundDemo")
        .Field<&Demo::StreamedSoundDemo::soundFile>("soundFile")
        .Field<&Demo::StreamedSoundDemo::download>("download", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::StreamedSoundDemo::reported>("reported", kVFieldAttrPrivate).NonSerialized();
    Vaxo::Class<Demo::GUIStyleDemo, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "GUIStyleDemo")
        .Field<&Demo::GUIStyleDemo::caption>("caption")
        .Field<&Demo::GUIStyleDemo::fontSize>("fontSize")
        .Field<&Demo::GUIStyleDemo::styled>("styled", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::GUIStyleDemo::repainted>("repainted", kVFieldAttrPrivate).NonSerialized();
    // The four settings that shape the request and the report are stored; camera, cameraCount and
    // updatedFrames are filled in by Start and Update.
    Vaxo::Class<Demo::WebCamDemo, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "WebCamDemo")
        .Field<&Demo::WebCamDemo::requestedWidth>("requestedWidth")
        .Field<&Demo::WebCamDemo::requestedHeight>("requestedHeight")
        .Field<&Demo::WebCamDemo::requestedFPS>("requestedFPS")
        .Field<&Demo::WebCamDemo::framesToReport>("framesToReport")
        .Field<&Demo::WebCamDemo::camera>("camera", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::WebCamDemo::cameraCount>("cameraCount", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::WebCamDemo::updatedFrames>("updatedFrames", kVFieldAttrPrivate).NonSerialized();
    // The base here is StateMachineBehaviour and not MonoBehaviour. The three state callbacks are
    // given with Override because they replace methods of that base class.
    Vaxo::Class<Demo::StateLogger, QuorlEngine::StateMachineBehaviour>(kDemoScriptsImage, "Demo", "StateLogger")
        .Field<&Demo::StateLogger::turned>("turned", kVFieldAttrPrivate).NonSerialized()
        .Override<&Demo::StateLogger::OnStateEnter>("OnStateEnter")
        .Override<&Demo::StateLogger::OnStateUpdate>("OnStateUpdate")
        .Override<&Demo::StateLogger::OnStateExit>("OnStateExit");
    // These functions take the same image name, so their classes join the ones above. The order of
    // the calls sets the order of the classes, so moving one shifts the places of those after it,
    // and all of them must run before FinishImage.
    Demo::RegisterClassLibraryProbe(kDemoScriptsImage);
    Demo::RegisterToolkitProbe(kDemoScriptsImage);
    Demo::RegisterSpriteTouchDemo(kDemoScriptsImage);
    Demo::RegisterSpritePhysicsDemo(kDemoScriptsImage);
    Demo::RegisterBitmapFontDemo(kDemoScriptsImage);
    Demo::RegisterLanguagesDemo(kDemoScriptsImage);
    Demo::RegisterStageDemo(kDemoScriptsImage);
    Demo::RegisterCharacterDemo(kDemoScriptsImage);
    Demo::RegisterComponentsDemo(kDemoScriptsImage);
    Demo::RegisterMatchFlowDemo(kDemoScriptsImage);
    Demo::RegisterWidgetsDemo(kDemoScriptsImage);
    Demo::RegisterFlowWidgetsDemo(kDemoScriptsImage);
    Demo::RegisterComputerPlayerDemo(kDemoScriptsImage);
    Demo::RegisterGalleryFrame(kDemoScriptsImage);
    Demo::RegisterGalleryLayoutCamera(kDemoScriptsImage);
    Demo::RegisterGalleryLayoutText(kDemoScriptsImage);
    Demo::RegisterContactReporter(kDemoScriptsImage);
    Demo::RegisterAnimationCrossFader(kDemoScriptsImage);
    Demo::RegisterAnimatorTriggerTimer(kDemoScriptsImage);
    Demo::RegisterHandReacher(kDemoScriptsImage);
    Demo::RegisterPrefabSpawner(kDemoScriptsImage);
    Demo::RegisterStructCallbackDemo(kDemoScriptsImage);
    Demo::RegisterLogPanel(kDemoScriptsImage);
    Demo::RegisterTapMessenger(kDemoScriptsImage);
    Demo::RegisterArenaDemo(kDemoScriptsImage);
    Demo::RegisterClipGeneratorDemo(kDemoScriptsImage);
    Demo::RegisterArenaTargetDemo(kDemoScriptsImage);
    Demo::RegisterRoamingActorDemo(kDemoScriptsImage);
    Demo::RegisterKeyboardDemo(kDemoScriptsImage);
    Demo::RegisterDeviceInputsDemo(kDemoScriptsImage);
    Demo::RegisterLegacyNetworkDemo(kDemoScriptsImage);
    Demo::RegisterReadbackDemo(kDemoScriptsImage);
    Demo::RegisterGalleryIndex(kDemoScriptsImage);
    Demo::RegisterQueuedClipDemo(kDemoScriptsImage);
    // Last: the classes before it keep their places in the image.
    Vaxo::Class<Demo::FaultProbe, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "FaultProbe")
        .Field<&Demo::FaultProbe::fault>("fault")
        .Field<&Demo::FaultProbe::partner>("partner")
        .Field<&Demo::FaultProbe::count>("count")
        .Method<&Demo::FaultProbe::Explode>("Explode");
    // Closes the image, so it has to follow the last class; a new registration belongs above this
    // call.
    Vaxo::FinishImage(kDemoScriptsImage);
}

