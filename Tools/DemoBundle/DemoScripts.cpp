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
#include "Tools/DemoBundle/ContactReporter.h"
#include "Tools/DemoBundle/GalleryFrame.h"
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
// The demo's GUI is laid out from the screen's size: its captions stand in a column round the
// centre line and its settings window by the right edge, so they follow a resize or a quarter
// turn. At the default 960 pixels the column starts at x 300.
float CentreColumnX(float offset)
{
    return static_cast<float>(QuorlEngine::Screen::get_width()) * 0.5f - 180.0f + offset;
}

// The settings window's distance from the screen's right edge.
constexpr float kWindowRightMargin = 360.0f;
}

void Demo::Spinner::Start()
{
    QuorlEngine::Transform* own = GetComponent<QuorlEngine::Transform>();
    if (Vaxo::ArrayLengthOrZero(waypoints) > 0)
        own->LookAt(Vaxo::ArrayAt<QuorlEngine::Vector3>(waypoints, 0) + QuorlEngine::Vector3 { 0.0f, 0.0f, 1.0f });
    const QuorlEngine::Vector3 position = get_transform()->get_position();
    PrintConsole("%s: %s at (%g, %g, %g)\n", Vaxo::StringToUtf8(get_gameObject()->get_name()).c_str(), Vaxo::StringToUtf8(label).c_str(),
                position.x, position.y, position.z);
}

void Demo::RenderObjectProbe::OnRenderObject()
{
    if (++calls == 1)
        LogString("RenderObjectProbe: OnRenderObject after a camera's render loop");
}

void Demo::Spinner::Update() { get_transform()->Rotate(axis, speed * QuorlEngine::Time::get_deltaTime()); }

void Demo::OverlapProbe::Start()
{
    UseOptionalModule("OverlapProbe", this, [this] {
        for (int32_t i = 0; i < Vaxo::ArrayLengthOrZero(probes); ++i)
        {
            const QuorlEngine::Vector3 point = Vaxo::ArrayAt<QuorlEngine::Vector3>(probes, i);
            VArrayOf<QuorlEngine::Collider*>* found = QuorlEngine::Physics::OverlapSphere(point, radius, -1);
            LogString(FormatString("OverlapProbe: %d colliders around (%g, %g, %g)", found != nullptr ? Vaxo::ArrayLengthOrZero(found) : -1, point.x,
                                   point.y, point.z).c_str());
        }
    });
}

namespace
{
template<class E>
VArrayOf<E>* ArrayOf(std::initializer_list<E> values)
{
    VArrayOf<E>* array = Vaxo::NewArrayOf<E>(int32_t(values.size()));
    int32_t i = 0;
    for (const E& value : values)
        Vaxo::ArrayAt<E>(array, i++) = value;
    return array;
}
}

void Demo::QuadBuilder::Start()
{
    using namespace QuorlEngine;
    Mesh* mesh = GetComponent<MeshFilter>()->get_mesh();
    mesh->set_vertices(ArrayOf<Vector3>({ { -0.5f, -0.5f, 0.0f }, { 0.5f, -0.5f, 0.0f }, { -0.5f, 0.5f, 0.0f }, { 0.5f, 0.5f, 0.0f } }));
    mesh->set_uv(ArrayOf<Vector2>({ { 0.0f, 0.0f }, { 1.0f, 0.0f }, { 0.0f, 1.0f }, { 1.0f, 1.0f } }));
    mesh->set_triangles(ArrayOf<int32_t>({ 0, 2, 1, 2, 3, 1 }));
    Texture2D* texture = Texture2D::New(2, 2);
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

void Demo::CameraProbe::Start()
{
    QuorlEngine::Camera* camera = QuorlEngine::Camera::get_main();
    if (!QuorlEngine::Object::op_Implicit(camera))
    {
        LogString("CameraProbe: no main camera");
        return;
    }
    const QuorlEngine::Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    LogString(FormatString("CameraProbe: %s (1 of %d cameras) sees (%g, %g, %g) at screen (%.1f, %.1f, %.2f)",
                           Vaxo::StringToUtf8(camera->get_gameObject()->get_name()).c_str(), QuorlEngine::Camera::get_allCamerasCount(), worldPoint.x,
                           worldPoint.y, worldPoint.z, screen.x, screen.y, screen.z).c_str());
    VDelegate* handler = Vaxo::Bind<&CameraProbe::ReportPreCull>(VClassOf<QuorlEngine::CameraCallback>::Get(), this);
    QuorlEngine::Camera::onPreCull = static_cast<QuorlEngine::CameraCallback*>(Vaxo::CombineDelegates(QuorlEngine::Camera::onPreCull, handler));
}

void Demo::CameraProbe::ReportPreCull(QuorlEngine::Camera* camera)
{
    if (preCullReported)
        return;
    preCullReported = true;
    LogString(FormatString("CameraProbe: %s is about to cull", Vaxo::StringToUtf8(camera->get_gameObject()->get_name()).c_str()).c_str());
}

void Demo::SunTurner::Update()
{
    QuorlEngine::Animator* animator = GetComponent<QuorlEngine::Animator>();
    // A build without the animation module skips the Animator when it loads the scene.
    if (QuorlEngine::Time::get_frameCount() != kTriggerFrame || animator == nullptr)
        return;
    animator->SetTrigger(u"Turn"_vs);
    LogString(FormatString("SunTurner: set the trigger 'Turn' of %s", Vaxo::StringToUtf8(get_gameObject()->get_name()).c_str()));
}

void Demo::SunTurner::LateUpdate()
{
    const int32_t frame = QuorlEngine::Time::get_frameCount();
    if (frame != kReportBeforeFrame && frame != kReportAfterFrame)
        return;
    const QuorlEngine::Quaternion rotation = get_transform()->get_localRotation();
    LogString(FormatString("SunTurner: %s rotation (%.3f, %.3f, %.3f, %.3f) at frame %d", Vaxo::StringToUtf8(get_gameObject()->get_name()).c_str(),
                           rotation.x, rotation.y, rotation.z, rotation.w, frame));
}

void Demo::BobReporter::LateUpdate()
{
    // Steps of game time that are no fraction of the clip's 2 s period, so that the reports fall
    // at other points of the clip at any frame rate: a fixed number of frames is a whole number of
    // periods at some frame time (25 frames at 80 ms, which a loaded machine ran), and every report
    // would then fall at the clip's start.
    constexpr float kReportEverySeconds = 0.7f;
    const int32_t step = static_cast<int32_t>(QuorlEngine::Time::get_time() / kReportEverySeconds);
    if (step == lastReportStep)
        return;
    lastReportStep = step;
    const QuorlEngine::Vector3 position = get_transform()->get_localPosition();
    LogString(FormatString("BobReporter: %s at (%.3f, %.3f, %.3f), time %.3f", Vaxo::StringToUtf8(get_gameObject()->get_name()).c_str(),
                           position.x, position.y, position.z, QuorlEngine::Time::get_time()));
}

void Demo::BobReporter::OnBobTop()
{
    LogString(FormatString("BobReporter: %s reached the top at time %.3f", Vaxo::StringToUtf8(get_gameObject()->get_name()).c_str(),
                           QuorlEngine::Time::get_time()));
}

void Demo::Narrator::Awake()
{
    VDelegate* listener = Vaxo::Bind<&Narrator::OnLogMessage>(VClassOf<QuorlEngine::LogMessageCallback>::Get(), this);
    QuorlEngine::Application::add_logMessageReceived(static_cast<QuorlEngine::LogMessageCallback*>(listener));
    QuorlEngine::Debug::Log("Narrator: Awake", this);
}

void Demo::Narrator::OnEnable() { QuorlEngine::Debug::Log("Narrator: OnEnable", this); }

void Demo::Narrator::Start()
{
    QuorlEngine::Debug::Log("Narrator: Start", this);
    // Unseeded, a different roll every run; a player run with --seed repeats it.
    QuorlEngine::Debug::Log(FormatString("Narrator: rolled %d", QuorlEngine::Random::RangeInt(0, 1000000)), this);
    // The scene stores the event with a listener of its own; the narrator adds one at run time.
    if (toldAll == nullptr)
        toldAll = QuorlEngine::ScriptEvent::New();
    toldAll->AddListener(static_cast<QuorlEngine::ScriptAction*>(Vaxo::Bind<&Narrator::OnToldAll>(VClassOf<QuorlEngine::ScriptAction>::Get(), this)));
    StartCoroutineByName(u"TellAfterUpdates"_vs);
}

void Demo::Narrator::Update()
{
    if (updates >= kToldUpdates)
        return;
    QuorlEngine::Debug::Log(FormatString("Narrator: Update %d", ++updates), this);
    if (updates != kToldUpdates)
        return;
    QuorlEngine::Debug::LogWarning(FormatString("Narrator: the log callback heard %d messages", heardMessages), get_gameObject());
    toldAll->Invoke();
}

void Demo::Narrator::SayStored(VString* text)
{
    QuorlEngine::Debug::Log(FormatString("Narrator: %s", Vaxo::StringToUtf8(text).c_str()), this);
}

void Demo::Narrator::OnToldAll()
{
    VStringBuilder* text = VStringBuilder::New();
    VArrayOf<VObject*>* told = Vaxo::NewArrayOf<VObject*>(1);
    VArrayElements<VObject*>(told)[0] = Vaxo::Box(Vaxo::ClassOfType<int32_t>(), &updates);
    text->Append(u"Narrator: told all"_vs)->AppendFormat(u" ({0:D2} updates)"_vs, told);
    print(text);
}

VIterator Demo::Narrator::TellAfterUpdates()
{
    for (int32_t frame = 1; frame < kToldUpdates; ++frame)
        co_yield nullptr;
    QuorlEngine::Debug::Log("Narrator: coroutine step", this);
}

void Demo::Narrator::OnLogMessage(VString* /*message*/, VString* /*stackTrace*/, QuorlEngine::LogType /*type*/) { ++heardMessages; }

void Demo::GameCenterSignIn::Start()
{
    using namespace QuorlEngine::SocialPlatforms;
    VString* achievement = achievementID;
    auto reported = [](bool done) { LogString(FormatString("GameCenterSignIn: progress reported: %s", done ? "yes" : "no").c_str()); };
    auto signedIn = [achievement, reported](bool success) {
        LocalUser* user = SocialFacade::GetLocalUser();
        LogString(FormatString("GameCenterSignIn: signed in: %s as '%s'", success ? "yes" : "no", Vaxo::StringToUtf8(user->get_userName()).c_str()).c_str());
        GameCenter::GameCenterPlatform::ShowDefaultAchievementBanner(true);
        SocialFacade::ReportProgress(achievement, 100.0, static_cast<ResultCallback*>(Vaxo::Closure<ResultCallback>(reported)));
    };
    SocialFacade::GetLocalUser()->Authenticate(static_cast<ResultCallback*>(Vaxo::Closure<ResultCallback>(signedIn)));
}

void Demo::ResourceProbe::Start()
{
    QuorlEngine::Shader* shader = QuorlEngine::Resources::Load<QuorlEngine::Shader>(u"Shaders\\Halo"_vs);
    LogString(FormatString("ResourceProbe: Shaders\\Halo is %s", QuorlEngine::Object::op_Implicit(shader)
                                                                     ? ("the shader '" + Vaxo::StringToUtf8(shader->get_name()) + "'").c_str()
                                                                     : "missing")
                  .c_str());
    QuorlEngine::TextAsset* credits = QuorlEngine::Resources::Load<QuorlEngine::TextAsset>(u"Credits"_vs);
    LogString(FormatString("ResourceProbe: Credits reads '%s'",
                           QuorlEngine::Object::op_Implicit(credits) ? Vaxo::StringToUtf8(credits->get_text()).c_str() : "(missing)")
                  .c_str());
}

void Demo::LayoutProbe::Start()
{
    const QuorlEngine::Vector3 position = get_transform()->get_localPosition();
    LogString(FormatString("LayoutProbe: %s laid out at (%g, %g) in its panel", Vaxo::StringToUtf8(get_gameObject()->get_name()).c_str(),
                           position.x, position.y)
                  .c_str());
}

void Demo::BusDemo::Start()
{
    Game::MessageDispatcher::AddListener(this, channel);
    postedAt = QuorlEngine::Time::get_time();
    Game::MessageDispatcher::SendIntAfter(channel, Vaxo::NewStringUtf8("DemoRoundTrip"), 7, delay);
    LogString(FormatString("BusDemo: posted a message on channel %d at time %.3f, due after %g s", channel, postedAt, delay).c_str());
}

void Demo::BusDemo::Update() { Game::MessageDispatcher::Update(); }

void Demo::BusDemo::OnDestroy() { Game::MessageDispatcher::RemoveListener(this); }

void Demo::BusDemo::OnMessage(int32_t slot)
{
    const Game::Message& message = Vaxo::ArrayAt<Game::Message>(Game::MessageDispatcher::messages, slot);
    LogString(FormatString("BusDemo: received %s with int %d at time %.3f, %.3f s after posting", Vaxo::StringToUtf8(message.text).c_str(),
                           message.intArg, QuorlEngine::Time::get_time(), QuorlEngine::Time::get_time() - postedAt)
                  .c_str());
}

void Demo::TweenDemo::Start()
{
    using namespace Game::TweenKeys;
    VArrayOf<VObject*>* pairs = ArrayOf<VObject*>({ Key<kLocation>(), Game::BoxArg(goal), Key<kDuration>(), Game::BoxArg(duration), Key<kEasing>(),
                                                    u"linear"_vs, Key<kUpdateCallback>(), u"OnTweenStep"_vs,
                                                    Key<kCompleteCallback>(), u"OnTweenDone"_vs });
    const QuorlEngine::Vector3 from = get_transform()->get_position();
    Game::TweenRunner::TweenPositionTo(get_gameObject(), Game::TweenRunner::MakeArgs(pairs));
    LogString(FormatString("TweenDemo: %s moves from (%g, %g, %g) to (%g, %g, %g) over %g s", Vaxo::StringToUtf8(get_gameObject()->get_name()).c_str(),
                           from.x, from.y, from.z, goal.x, goal.y, goal.z, duration).c_str());
}

void Demo::TweenDemo::OnTweenStep() { ++steps; }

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

void Demo::QuadBatchDemo::Start()
{
    using namespace QuorlEngine;
    constexpr int32_t kAtlasSize = 256;
    constexpr int32_t kFrameSize = 64;
    Texture2D* atlas = Texture2D::New(kAtlasSize, kAtlasSize);
    VArrayOf<Color>* texels = Vaxo::NewArrayOf<Color>(kAtlasSize * kAtlasSize);
    for (int32_t i = 0; i < kAtlasSize * kAtlasSize; ++i)
        Vaxo::ArrayAt<Color>(texels, i) = Color::get_white();
    atlas->SetPixels(texels);
    atlas->Apply();
    Camera* camera = Camera::get_main();
    batch = Game::QuadBatch::New(materialPath, camera, get_gameObject()->get_layer(), 5, kAtlasSize, kAtlasSize, false, true);
    batch->SetFlat(true);
    batch->SetQuadScale(0.8f / static_cast<float>(kFrameSize));
    if (batch->material != nullptr)
        batch->material->set_mainTexture(atlas);
    // The mesh object turns with the camera, so its space is the camera's, shifted to the world origin.
    Transform* view = camera->get_transform();
    const Vector3 eye = Quaternion::Inverse(view->get_rotation()) * view->get_position();
    struct Corner
    {
        float x, y;
        Color color;
    };
    // Below the GUI windows of the demo's top half.
    const Corner corners[] = {{-1.3f, -0.3f, Color::get_red()}, {1.3f, -0.3f, {0.0f, 1.0f, 0.0f, 1.0f}}, {-1.3f, -1.3f, {0.0f, 0.0f, 1.0f, 1.0f}},
                              {1.3f, -1.3f, Color::get_yellow()}, {0.0f, -0.8f, {1.0f, 0.0f, 1.0f, 1.0f}}};
    int32_t frame = 0;
    Game::QuadId last = -1;
    for (const Corner& corner : corners)
    {
        last = batch->AddQuadFromTemplate(Game::QuadFrame::Of(kFrameSize * frame++, 0, kFrameSize, kFrameSize), eye + Vector3 {corner.x, corner.y, 4.0f});
        batch->SetColor(last, true, false, corner.color);
        batch->SetVisible(last, true, false);
    }
    batch->SetVisible(last, false, false);
    LogString(FormatString("QuadBatchDemo: %d quads of a %d x %d atlas, quad %d hidden, material %s", batch->activeCount, kAtlasSize, kAtlasSize, last,
                           batch->material != nullptr ? "loaded" : "missing")
                  .c_str());
}

void Demo::QuadBatchDemo::LateUpdate() { batch->UpdateMesh(); }

void Demo::GUIDemo::OnGUI()
{
    using namespace QuorlEngine;
    GUI::Label(Rect { CentreColumnX(0.0f), 10.0f, 240.0f, 20.0f }, caption);
    if (GUI::Button(Rect { CentreColumnX(0.0f), 34.0f, 120.0f, 24.0f }, u"Press"_vs))
        LogString("GUIDemo: the button was pressed");
    GUIAutoLayout::BeginArea(Rect { 20.0f, 100.0f, 200.0f, 100.0f });
    GUIAutoLayout::BeginVertical(nullptr);
    GUIAutoLayout::Label(u"Laid out"_vs, nullptr);
    if (GUIAutoLayout::Button(u"OK"_vs, nullptr))
        LogString("GUIDemo: the laid-out button was pressed");
    GUIAutoLayout::EndVertical();
    GUIAutoLayout::EndArea();
    if (repainted || Event::get_current()->get_type() != EventType::Repaint)
        return;
    repainted = true;
    LogString(FormatString("GUIDemo: first repaint, label '%s' and a button drawn with the skin's '%s' and '%s' styles",
                           Vaxo::StringToUtf8(caption).c_str(), Vaxo::StringToUtf8(GUI::get_skin()->get_label()->get_name()).c_str(),
                           Vaxo::StringToUtf8(GUI::get_skin()->get_button()->get_name()).c_str()).c_str());
    // A text cursor after the caption's last character, placed by the label style's font.
    const Rect labelRect { CentreColumnX(0.0f), 10.0f, 240.0f, 20.0f };
    GUIContent* content = GUIContent::TempText(caption);
    const int32_t end = caption->length;
    GUIStyle* label = GUI::get_skin()->get_label();
    label->DrawCursor(labelRect, content, 0, end);
    const Vector2 cursor = label->GetCursorPixelPosition(labelRect, content, end);
    LogString(FormatString("GUIDemo: cursor after the caption's %d characters at x %.0f, back to index %d", end, cursor.x,
                           label->GetCursorStringIndex(labelRect, content, cursor)).c_str());
}

void Demo::StyledCaption::OnGUI()
{
    using namespace QuorlEngine;
    if (style == nullptr)
        return;
    GUI::DoLabel(Rect { CentreColumnX(0.0f), 64.0f, 240.0f, 24.0f }, GUIContent::TempText(text), style->m_Ptr);
    if (repainted || Event::get_current()->get_type() != EventType::Repaint)
        return;
    repainted = true;
    LogString(FormatString("StyledCaption: first repaint, '%s' drawn with the stored style '%s'", Vaxo::StringToUtf8(text).c_str(),
                           Vaxo::StringToUtf8(style->get_name()).c_str()).c_str());
}

void Demo::WebRequestDemo::Start()
{
    if (urlSwitch != nullptr && Vaxo::StringLength(urlSwitch) > 0)
    {
        const std::string name = Vaxo::StringToUtf8(urlSwitch);
        if (!HasCommandLineArg(name.c_str()))
        {
            QuorlEngine::Debug::Log("WebRequestDemo: no server named (-" + name + " URL)", this);
            return;
        }
        url = Vaxo::NewStringUtf8(GetCommandLineArgValue(name.c_str()).c_str());
    }
    StartCoroutineByName(u"Fetch"_vs);
}

VIterator Demo::WebRequestDemo::Fetch()
{
    using QuorlEngine::Networking::QuorlWebRequest;
    QuorlWebRequest* request = nullptr;
    if (!UseOptionalModule("WebRequestDemo", this, [this, &request] {
            request = QuorlWebRequest::NewGetRequest(url);
            request->SetRequestHeaderChecked(u"X-Demo"_vs, u"web request demo"_vs);
        }))
        co_return;
    QuorlEngine::Debug::Log("WebRequestDemo: GET " + URLWithoutUserInfo(Vaxo::StringToUtf8(request->get_url())), this);
    co_yield request->Send();
    VArrayOf<uint8_t>* body = request->get_downloadHandler()->get_data();
    VString* error = request->get_error();
    // The demo's port has no listener: no response is the expected outcome, so it is told as such.
    QuorlEngine::Debug::Log(FormatString("WebRequestDemo: done=%d, response code %lld, %d bytes%s%s", request->get_isDone() ? 1 : 0,
                            static_cast<long long>(request->get_responseCode()), Vaxo::ArrayLengthOrZero(body),
                            error != nullptr ? ", request says: " : "", error != nullptr ? Vaxo::StringToUtf8(error).c_str() : ""), this);
    if (VString* text = request->get_downloadHandler()->get_text(); error == nullptr && text != nullptr && Vaxo::StringLength(text) > 0)
        QuorlEngine::Debug::Log("WebRequestDemo: the server says '" + Vaxo::StringToUtf8(text) + "'", this);
    request->Dispose();
}

void Demo::BundleDemo::Start() { StartCoroutineByName(u"LoadBundle"_vs); }

VIterator Demo::BundleDemo::LoadBundle()
{
    QuorlEngine::AssetBundleCreateRequest* loading = QuorlEngine::AssetBundle::LoadFromFileAsync(bundlePath);
    co_yield loading;
    QuorlEngine::AssetBundle* bundle = loading->get_assetBundle();
    if (bundle == nullptr)
    {
        QuorlEngine::Debug::Log("BundleDemo: " + Vaxo::StringToUtf8(bundlePath) + " did not load", this);
        co_return;
    }
    auto* greeting = bundle->LoadAsset<QuorlEngine::TextAsset>(u"greeting"_vs);
    QuorlEngine::AssetBundleRequest* everything = bundle->LoadAllAssetsAsync(QuorlEngine::TypeOf<QuorlEngine::TextAsset>());
    co_yield everything;
    QuorlEngine::Debug::Log(FormatString("BundleDemo: loaded %s, greeting '%s', %d text assets, main asset '%s'", Vaxo::StringToUtf8(bundlePath).c_str(),
                            greeting != nullptr ? Vaxo::StringToUtf8(greeting->get_text()).c_str() : "(none)",
                            Vaxo::ArrayLengthOrZero(everything->get_allAssets()), Vaxo::StringToUtf8(bundle->get_mainAsset()->get_name()).c_str()), this);
    bundle->Unload(false);
}

void Demo::ImageFilterDemo::OnRenderImage(QuorlEngine::RenderTexture* source, QuorlEngine::RenderTexture* destination)
{
    QuorlEngine::Graphics::Blit(source, destination);
    if (reported)
        return;
    reported = true;
    LogString(FormatString("ImageFilterDemo: copied the %d x %d image into %s", source->get_width(), source->get_height(),
                           destination != nullptr ? "a texture" : "the screen").c_str());
}

void Demo::AudioFilterDemo::OnAudioFilterRead(VArrayOf<float>* data, int32_t channels)
{
    const int32_t length = Vaxo::ArrayLengthOrZero(data);
    for (int32_t i = 0; i < length; ++i)
        Vaxo::ArrayAt<float>(data, i) *= gain;
    std::atomic_ref<int32_t>(blockSamples).store(length);
    std::atomic_ref<int32_t>(blockChannels).store(channels);
    std::atomic_ref<bool>(offMainThread).store(!CurrentThread::IsMainThread());
    std::atomic_ref<int32_t>(blocks).fetch_add(1);
}

void Demo::AudioFilterDemo::Update()
{
    if (reported || std::atomic_ref<int32_t>(blocks).load() == 0)
        return;
    reported = true;
    LogString(FormatString("AudioFilterDemo: the speaker's sound passed OnAudioFilterRead %s (blocks of %d samples in %d channels, gain %g)",
                           std::atomic_ref<bool>(offMainThread).load() ? "on the mixer thread" : "on the main thread",
                           std::atomic_ref<int32_t>(blockSamples).load(), std::atomic_ref<int32_t>(blockChannels).load(), gain)
                  .c_str());
}

void Demo::PlayableProbe::Start()
{
    using QuorlEngine::Experimental::Director::GenericMixerPlayable;
    using QuorlEngine::Experimental::Director::Playable;
    using QuorlEngine::Experimental::Director::Playables;
    UseOptionalModule("PlayableProbe", this, [] {
        Playable mixer = GenericMixerPlayable::op_Implicit(GenericMixerPlayable::Create());
        Playable first = GenericMixerPlayable::op_Implicit(GenericMixerPlayable::Create());
        Playable second = GenericMixerPlayable::op_Implicit(GenericMixerPlayable::Create());
        Playables::Connect(first, mixer, -1, -1);
        Playables::Connect(second, mixer, -1, -1);
        mixer.SetInputWeight(0, 0.25f);
        mixer.SetInputWeight(1, 0.75f);
        LogString(FormatString("PlayableProbe: a mixer of %d inputs weighted %g and %g", mixer.get_inputCount(), mixer.GetInputWeight(0),
                               mixer.GetInputWeight(1))
                      .c_str());
        Playable destroyed = first;
        destroyed.Destroy();
        LogString(FormatString("PlayableProbe: input 0 destroyed, its handle is %s and the port holds %s", first.IsValid() ? "valid" : "stale",
                               mixer.GetInput(0).IsValid() ? "a playable" : "nothing")
                      .c_str());
        mixer.Destroy();
    });
}

void Demo::WalkerReporter::LateUpdate()
{
    const int32_t frame = QuorlEngine::Time::get_frameCount();
    if (!IsReportFrame(frame))
        return;
    QuorlEngine::Transform* hips = get_transform()->Find(u"Hips"_vs);
    QuorlEngine::Transform* leftArm = get_transform()->Find(u"Hips/Spine/LeftUpperArm"_vs);
    QuorlEngine::Transform* rightArm = get_transform()->Find(u"Hips/Spine/RightUpperArm"_vs);
    if (hips == nullptr || leftArm == nullptr || rightArm == nullptr)
        return;
    const QuorlEngine::Vector3 p = hips->get_localPosition();
    const QuorlEngine::Quaternion l = leftArm->get_localRotation();
    const QuorlEngine::Quaternion r = rightArm->get_localRotation();
    LogString(FormatString("WalkerReporter: frame %d hips at (%.3f, %.3f, %.3f), left arm (%.3f, %.3f, %.3f, %.3f), right arm (%.3f, %.3f, %.3f, %.3f)",
                           frame, p.x, p.y, p.z, l.x, l.y, l.z, l.w, r.x, r.y, r.z, r.w));
}

void Demo::WalkerReporter::OnAnimatorIK(int32_t layer)
{
    if (heardIK)
        return;
    heardIK = true;
    LogString(FormatString("WalkerReporter: OnAnimatorIK for layer %d at frame %d", layer, QuorlEngine::Time::get_frameCount()));
}

void Demo::GUIWindowDemo::OnGUI()
{
    using namespace QuorlEngine;
    const float screenWidth = static_cast<float>(Screen::get_width());
    if (!started)
    {
        windowRect = Rect { screenWidth - kWindowRightMargin, 120.0f, 240.0f, 190.0f };
        volume = 25.0f;
        laidOutWidth = screenWidth;
        started = true;
    }
    // A resize or a turn moves the window with the right edge; a drag moved it on its own.
    if (screenWidth != laidOutWidth)
    {
        windowRect.x += screenWidth - laidOutWidth;
        laidOutWidth = screenWidth;
        LogString(FormatString("GUIWindowDemo: the screen is %.0f wide now; window 'Settings' at x %g", screenWidth, windowRect.x).c_str());
    }
    auto* function = static_cast<GUIWindowFunction*>(Vaxo::Bind<&GUIWindowDemo::DrawWindow>(VClassOf<GUIWindowFunction>::Get(), this));
    windowRect = GUIAutoLayout::Window(7, windowRect, function, u"Settings"_vs, nullptr);
    if (reported || Event::get_current()->get_type() != EventType::Repaint)
        return;
    reported = true;
    LogString(FormatString("GUIWindowDemo: window 'Settings' at (%g, %g, %g, %g) with a slider at %g and a scroll view", windowRect.x,
                           windowRect.y, windowRect.width, windowRect.height, volume).c_str());
}

void Demo::GUIWindowDemo::DrawWindow(int32_t)
{
    using namespace QuorlEngine;
    GUISkin* skin = GUI::get_skin();
    GUIAutoLayout::Label(u"Volume"_vs, nullptr);
    auto* sliderHeight = Vaxo::NewArrayOf<GUILayoutHint*>(1);
    VArrayElements<GUILayoutHint*>(sliderHeight)[0] = GUIAutoLayout::Height(16.0f);
    const Rect sliderRect = GUILayoutUtility::GetRect(GUIContent::get_none(), skin->get_horizontalSlider(), sliderHeight);
    const float moved = GUI::Slider(sliderRect, volume, 0.0f, 0.0f, 100.0f, skin->get_horizontalSlider(), skin->get_horizontalSliderThumb(),
                                    true, GUIUtility::GetControlID(Vaxo::StringHashCode(u"Slider"_vs), 2, sliderRect));
    if (moved != volume)
        LogString(FormatString("GUIWindowDemo: the slider moved to %.0f", moved).c_str());
    volume = moved;
    auto* viewHeight = Vaxo::NewArrayOf<GUILayoutHint*>(1);
    VArrayElements<GUILayoutHint*>(viewHeight)[0] = GUIAutoLayout::Height(70.0f);
    const float scrolledBefore = scrollPosition.y;
    scrollPosition = GUIAutoLayout::BeginScrollView(scrollPosition, viewHeight);
    if (scrollPosition.y != scrolledBefore)
        LogString(FormatString("GUIWindowDemo: the scroll view scrolled to %.0f", scrollPosition.y).c_str());
    for (const char* line : { "Line one", "Line two", "Line three", "Line four", "Line five" })
        GUIAutoLayout::Label(Vaxo::NewStringUtf8(line), nullptr);
    GUIAutoLayout::EndScrollView();
}

void Demo::CameraDepthModes::Start()
{
    QuorlEngine::Camera* camera = GetComponent<QuorlEngine::Camera>();
    camera->set_depthTextureMode(static_cast<QuorlEngine::DepthTextureMode>(mode));
    LogString(FormatString("CameraDepthModes: %s renders depth textures %d", Vaxo::StringToUtf8(get_gameObject()->get_name()).c_str(),
                           static_cast<int32_t>(camera->get_depthTextureMode())).c_str());
}

void Demo::AnimationLister::Start()
{
    auto* animation = static_cast<QuorlEngine::Animation*>(GetComponent(u"Animation"_vs));
    // A build without the animation module skips the component when it loads the scene.
    if (animation == nullptr)
    {
        LogString("AnimationLister: its object has no Animation component");
        return;
    }
    auto* states = reinterpret_cast<QuorlEngine::AnimationStateEnumerator*>(animation->GetEnumerator());
    std::string names;
    VString* first = nullptr;
    while (states->MoveNext())
    {
        VString* name = static_cast<QuorlEngine::AnimationState*>(states->get_Current())->get_name();
        names += (names.empty() ? "'" : ", '") + Vaxo::StringToUtf8(name) + "'";
        first = first != nullptr ? first : name;
    }
    if (first == nullptr)
    {
        LogString("AnimationLister: the animation has no states");
        return;
    }
    animation->Play(first);
    animation->Blend(first, 0.5f);
    LogString(FormatString("AnimationLister: %d state(s) %s; '%s' %s", animation->GetStateCount(), names.c_str(), Vaxo::StringToUtf8(first).c_str(),
                           animation->IsPlaying(first) ? "plays, blending to half weight" : "does not play")
                  .c_str());
}

void Demo::ReminderScheduler::Start()
{
    using QuorlEngine::iOS::LocalNotification;
    auto* reminder = static_cast<LocalNotification*>(Vaxo::NewObject(VClassOf<LocalNotification>::Get()));
    Vaxo::RunDefaultConstructor(reminder);
    reminder->set_alertBody(u"Your crops are ready"_vs);
    auto* info = static_cast<VSystemHashtable*>(Vaxo::NewObject(VClassOf<VSystemHashtable>::Get()));
    const int32_t field = 3;
    info->Add(u"field"_vs, Vaxo::Box(Vaxo::ClassOfType<int32_t>(), &field));
    info->Add(u"crop"_vs, u"wheat"_vs);
    reminder->set_userInfo(info);
    auto* stored = static_cast<VSystemHashtable*>(reminder->get_userInfo());
    LogString(FormatString("ReminderScheduler: '%s' carries %d user-info entries: field %d, crop %s", Vaxo::StringToUtf8(reminder->get_alertBody()).c_str(),
                           stored->get_Count(), *static_cast<int32_t*>(Vaxo::Unbox(stored->get_Item(u"field"_vs))),
                           Vaxo::StringToUtf8(static_cast<VString*>(stored->get_Item(u"crop"_vs))).c_str())
                  .c_str());
    // Due one second from now: the schedule keeps its own copy.
    VSystemDateTime now {};
    now.value = VSystemDateTime::get_UtcNow();
    reminder->set_fireDate(now.AddSeconds(1.0));
    QuorlEngine::iOS::NotificationServices::ScheduleLocalNotification(reminder);
    reminder->Destroy();
}

void Demo::ReminderScheduler::Update()
{
    using QuorlEngine::iOS::NotificationServices;
    if (delivered || NotificationServices::get_localNotificationCount() == 0)
        return;
    delivered = true;
    QuorlEngine::iOS::LocalNotification* received = NotificationServices::GetLocalNotification(0);
    auto* info = static_cast<VSystemHashtable*>(received->get_userInfo());
    LogString(FormatString("ReminderScheduler: '%s' received at frame %d, crop %s", Vaxo::StringToUtf8(received->get_alertBody()).c_str(),
                           QuorlEngine::Time::get_frameCount(), Vaxo::StringToUtf8(static_cast<VString*>(info->get_Item(u"crop"_vs))).c_str())
                  .c_str());
    received->Destroy();
    NotificationServices::ClearLocalNotifications();
}

void Demo::SwitchedProbe::OnDisable()
{
    LogString(FormatString("SwitchedProbe: switched off after %d updates at frame %d", updates, QuorlEngine::Time::get_frameCount()).c_str());
}

void Demo::MovieDemo::Update()
{
    if (started || QuorlEngine::Time::get_frameCount() != startFrame)
        return;
    started = QuorlEngine::Handheld::PlayFullScreenMovie(movie, QuorlEngine::Color::get_black(), QuorlEngine::FullScreenMovieControlMode::Hidden,
                                                         QuorlEngine::FullScreenMovieScalingMode::AspectFit);
    const std::string name = Vaxo::StringToUtf8(movie);
    QuorlEngine::Debug::Log(started ? "MovieDemo: " + name + " plays over the paused game" : "MovieDemo: " + name + " could not be started", this);
}

void Demo::MovieDemo::OnApplicationPause(bool paused)
{
    if (!started || paused || reported)
        return;
    reported = true;
    QuorlEngine::Debug::Log("MovieDemo: the movie is over and the game runs again", this);
}

void Demo::DownloadDemo::Start() { StartCoroutineByName(u"FetchImage"_vs); }

VIterator Demo::DownloadDemo::FetchImage()
{
    // The frame of a coroutine stopped at a yield (the player quits before the download ends) is
    // reclaimed without its destructors: no native string may live across the yield.
    QuorlEngine::Networking::QuorlWebRequest* request = nullptr;
    if (!UseOptionalModule("DownloadDemo", this, [this, &request] {
            request = QuorlEngine::Networking::QuorlWebRequest::NewTextureRequest(Vaxo::NewStringUtf8(
                ("file://" + Vaxo::StringToUtf8(QuorlEngine::Application::get_dataPath()) + "/../" + Vaxo::StringToUtf8(imageFile)).c_str()));
        }))
        co_return;
    co_yield static_cast<VObject*>(request->Send());
    const std::string file = Vaxo::StringToUtf8(imageFile);
    auto* handler = static_cast<QuorlEngine::Networking::DownloadHandlerTexture*>(request->get_downloadHandler());
    QuorlEngine::Texture2D* texture = request->get_isError() ? nullptr : handler->get_texture();
    if (texture == nullptr)
        QuorlEngine::Debug::Log(FormatString("DownloadDemo: '%s' gave no texture (response code %lld%s%s)", file.c_str(),
                                static_cast<long long>(request->get_responseCode()), request->get_isError() ? ", " : "",
                                request->get_isError() ? Vaxo::StringToUtf8(request->get_error()).c_str() : ""), this);
    else
        QuorlEngine::Debug::Log(FormatString("DownloadDemo: '%s' fetched through a file URL became a %d x %d texture", file.c_str(), texture->get_width(),
                                texture->get_height()), this);
    if (auto* renderer = GetComponent<QuorlEngine::Renderer>(); texture != nullptr && QuorlEngine::Object::op_Implicit(renderer))
        renderer->get_material()->set_mainTexture(texture);
    request->Dispose();
}

void Demo::WebCamDemo::Start()
{
    VArrayOf<QuorlEngine::WebCamDevice>* devices = QuorlEngine::WebCamTexture::get_devices();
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
    if (camera == nullptr || !camera->get_isPlaying() || !camera->get_didUpdateThisFrame() || ++updatedFrames != framesToReport)
        return;
    QuorlEngine::Debug::Log(FormatString("WebCamDemo: camera '%s' (1 of %d) showed %d frames in a %d x %d texture", Vaxo::StringToUtf8(camera->get_deviceName()).c_str(),
                            cameraCount, updatedFrames, camera->get_width(), camera->get_height()), this);
    camera->Stop();
}

namespace
{
// The value after the engine switch, or -1 when the switch is not given; 0 for a switch alone.
int32_t SwitchValue(const char* name)
{
    VArrayOf<VString*>* arguments = VSystemEnvironment::GetCommandLineArgs();
    const int32_t count = Vaxo::ArrayLengthOrZero(arguments);
    for (int32_t i = 0; i < count; ++i)
        if (Vaxo::StringToUtf8(VArrayElements<VString*>(arguments)[i]) == name)
            return i + 1 < count ? std::atoi(Vaxo::StringToUtf8(VArrayElements<VString*>(arguments)[i + 1]).c_str()) : 0;
    return -1;
}

VArrayOf<VObject*>* GreetArguments(VString* text, int32_t number)
{
    VArrayOf<VObject*>* arguments = Vaxo::NewArrayOf<VObject*>(2);
    VArrayElements<VObject*>(arguments)[0] = text;
    VArrayElements<VObject*>(arguments)[1] = Vaxo::Box(Vaxo::ClassOfType<int32_t>(), &number);
    return arguments;
}

QuorlEngine::NetworkView* ViewOf(QuorlEngine::MonoBehaviour& behaviour)
{
    return static_cast<QuorlEngine::NetworkView*>(behaviour.GetComponent(u"NetworkView"_vs));
}
}

void Demo::NetworkGreeter::Start()
{
    // Without a session its updates have nothing to greet.
    const bool started = UseOptionalModule("NetworkGreeter", this, [this] {
        const int32_t joinPort = SwitchValue("-network-join");
        if (joinPort > 0)
        {
            role = kGuest;
            const int32_t result = QuorlEngine::Network::Connect(u"127.0.0.1"_vs, joinPort);
            QuorlEngine::Debug::Log(FormatString("NetworkGreeter: joining port %d %s", joinPort, result == 0 ? "started" : "failed"), this);
            return;
        }
        role = SwitchValue("-network-host") >= 0 ? kHost : kAlone;
        // Alone: no connections, the server only gives the view's calls a session to run in.
        const int32_t result = QuorlEngine::Network::InitializeServer(role == kHost ? 1 : 0, 0, false);
        if (role == kHost)
            QuorlEngine::Debug::Log(FormatString("NetworkGreeter: hosting on port %d", QuorlEngine::Network::get_player().get_port()), this);
        else
            QuorlEngine::Debug::Log(FormatString("NetworkGreeter: server %s", result == 0 ? "started" : "failed to start"), this);
    });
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
    if (Vaxo::ArrayLengthOrZero(QuorlEngine::Network::get_connections()) == 0)
        return;
    QuorlEngine::Transform* own = get_transform();
    QuorlEngine::Vector3 position = own->get_position();
    position.x += 0.5f;
    own->set_position(position);
    if (ballClone == nullptr)
        return;
    QuorlEngine::Vector3 ballPosition = ballClone->get_transform()->get_position();
    ballPosition.x += 0.25f;
    ballClone->GetComponent<QuorlEngine::Rigidbody>()->MovePosition(ballPosition);
}

void Demo::NetworkGreeter::UpdateGuest()
{
    if (!sawMove && get_transform()->get_position().x > 0.0f)
    {
        sawMove = true;
        QuorlEngine::Debug::Log("NetworkGreeter: the host's state moved the view's transform", this);
    }
    QuorlEngine::GameObject* arrived = sawBall ? nullptr : QuorlEngine::GameObject::Find(u"Network Ball(Clone)"_vs);
    if (arrived != nullptr && arrived->get_transform()->get_position().x > 1.0f)
    {
        sawBall = true;
        QuorlEngine::Debug::Log("NetworkGreeter: the host's instantiated ball arrived and its rigid body's state moved it", this);
    }
    if (!sawMove || !greeted || !sawBall)
        return;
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
    VArrayOf<VObject*>* arguments = GreetArguments(frames == 5 ? u"hello"_vs : u"just you"_vs, frames + 2);
    if (frames == 5)
        ViewOf(*this)->RPC(u"Greet"_vs, QuorlEngine::RPCMode::All, arguments);
    else
        ViewOf(*this)->RPC(u"Greet"_vs, QuorlEngine::NetworkPlayer { 0 }, arguments);
}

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

void Demo::NetworkGreeter::Greet(VString* text, int32_t number, QuorlEngine::NetworkMessageInfo info)
{
    greeted = true;
    QuorlEngine::Debug::Log(FormatString("NetworkGreeter: RPC Greet(\"%s\", %d) from player %d", Vaxo::StringToUtf8(text).c_str(), number,
                            info.get_sender().index), this);
}

void RegisterDemoScripts()
{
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
    Vaxo::Class<Demo::CameraProbe, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "CameraProbe")
        .Field<&Demo::CameraProbe::worldPoint>("worldPoint")
        .Field<&Demo::CameraProbe::preCullReported>("preCullReported").NonSerialized()
        .Method<&Demo::CameraProbe::ReportPreCull>("ReportPreCull");
    Vaxo::Class<Demo::SunTurner, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "SunTurner");
    Vaxo::Class<Demo::BobReporter, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "BobReporter")
        .Field<&Demo::BobReporter::lastReportStep>("lastReportStep", kVFieldAttrPrivate).NonSerialized()
        .Method<&Demo::BobReporter::OnBobTop>("OnBobTop");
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
    Vaxo::Class<Demo::BusDemo, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "BusDemo")
        .Implements<Game::IMessageListener>()
        .Field<&Demo::BusDemo::channel>("channel")
        .Field<&Demo::BusDemo::delay>("delay")
        .Field<&Demo::BusDemo::postedAt>("postedAt", kVFieldAttrPrivate).NonSerialized()
        .Method<&Demo::BusDemo::OnMessage>("OnMessage");
    Vaxo::Class<Demo::TweenDemo, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "TweenDemo")
        .Field<&Demo::TweenDemo::goal>("goal")
        .Field<&Demo::TweenDemo::duration>("duration")
        .Field<&Demo::TweenDemo::steps>("steps", kVFieldAttrPrivate).NonSerialized()
        .Method<&Demo::TweenDemo::OnTweenStep>("OnTweenStep")
        .Method<&Demo::TweenDemo::OnTweenDone>("OnTweenDone");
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
    Vaxo::Class<Demo::ToneGeneratorDemo, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "ToneGeneratorDemo")
        .Field<&Demo::ToneGeneratorDemo::frequency>("frequency")
        .Field<&Demo::ToneGeneratorDemo::level>("level")
        .Field<&Demo::ToneGeneratorDemo::reported>("reported", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::ToneGeneratorDemo::phase>("phase", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::ToneGeneratorDemo::offMainThread>("offMainThread", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::ToneGeneratorDemo::blocks>("blocks", kVFieldAttrPrivate).NonSerialized();
    Vaxo::Class<Demo::MovieDemo, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "MovieDemo")
        .Field<&Demo::MovieDemo::movie>("movie")
        .Field<&Demo::MovieDemo::startFrame>("startFrame")
        .Field<&Demo::MovieDemo::started>("started", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::MovieDemo::reported>("reported", kVFieldAttrPrivate).NonSerialized();
    Vaxo::Class<Demo::DownloadDemo, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "DownloadDemo")
        .Field<&Demo::DownloadDemo::imageFile>("imageFile")
        .Method<&Demo::DownloadDemo::FetchImage>("FetchImage");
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
    Vaxo::Class<Demo::WebCamDemo, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "WebCamDemo")
        .Field<&Demo::WebCamDemo::requestedWidth>("requestedWidth")
        .Field<&Demo::WebCamDemo::requestedHeight>("requestedHeight")
        .Field<&Demo::WebCamDemo::requestedFPS>("requestedFPS")
        .Field<&Demo::WebCamDemo::framesToReport>("framesToReport")
        .Field<&Demo::WebCamDemo::camera>("camera", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::WebCamDemo::cameraCount>("cameraCount", kVFieldAttrPrivate).NonSerialized()
        .Field<&Demo::WebCamDemo::updatedFrames>("updatedFrames", kVFieldAttrPrivate).NonSerialized();
    Vaxo::Class<Demo::StateLogger, QuorlEngine::StateMachineBehaviour>(kDemoScriptsImage, "Demo", "StateLogger")
        .Field<&Demo::StateLogger::turned>("turned", kVFieldAttrPrivate).NonSerialized()
        .Override<&Demo::StateLogger::OnStateEnter>("OnStateEnter")
        .Override<&Demo::StateLogger::OnStateUpdate>("OnStateUpdate")
        .Override<&Demo::StateLogger::OnStateExit>("OnStateExit");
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
    // Last: the classes before it keep their places in the image.
    Vaxo::Class<Demo::FaultProbe, QuorlEngine::MonoBehaviour>(kDemoScriptsImage, "Demo", "FaultProbe")
        .Field<&Demo::FaultProbe::fault>("fault")
        .Field<&Demo::FaultProbe::partner>("partner")
        .Field<&Demo::FaultProbe::count>("count")
        .Method<&Demo::FaultProbe::Explode>("Explode");
    Vaxo::FinishImage(kDemoScriptsImage);
}

// The demo's mix runs at the audio settings' default rate.
void Demo::ToneGeneratorDemo::OnAudioFilterRead(VArrayOf<float>* data, int32_t channels)
{
    constexpr double kMixRate = 48000.0;
    const int32_t frames = Vaxo::ArrayLengthOrZero(data) / std::max(channels, 1);
    for (int32_t frame = 0; frame < frames; ++frame)
    {
        const float sample = level * static_cast<float>(std::sin(phase));
        phase = std::fmod(phase + 2.0 * M_PI * frequency / kMixRate, 2.0 * M_PI);
        for (int32_t channel = 0; channel < channels; ++channel)
            Vaxo::ArrayAt<float>(data, frame * channels + channel) = sample;
    }
    std::atomic_ref<bool>(offMainThread).store(!CurrentThread::IsMainThread());
    std::atomic_ref<int32_t>(blocks).fetch_add(1);
}

void Demo::ToneGeneratorDemo::Update()
{
    if (reported || std::atomic_ref<int32_t>(blocks).load() == 0)
        return;
    reported = true;
    QuorlEngine::AudioSource* source = GetComponent<QuorlEngine::AudioSource>();
    LogString(FormatString("ToneGeneratorDemo: a source without a clip %s the %g Hz tone that OnAudioFilterRead made %s",
                           source != nullptr && source->get_isPlaying() ? "plays" : "does not play", frequency,
                           std::atomic_ref<bool>(offMainThread).load() ? "on the mixer thread" : "on the main thread")
                  .c_str());
}

void Demo::AdBannerDemo::Start()
{
    using namespace QuorlEngine::iOS;
    bannerHandler = Vaxo::Bind<&AdBannerDemo::OnBannerLoaded>(VClassOf<BannerWasLoadedDelegate>::Get(), this);
    interstitialHandler = Vaxo::Bind<&AdBannerDemo::OnInterstitialLoaded>(VClassOf<InterstitialWasLoadedDelegate>::Get(), this);
    clickHandler = Vaxo::Bind<&AdBannerDemo::OnBannerClicked>(VClassOf<BannerWasClickedDelegate>::Get(), this);
    ADBannerView::add_onBannerWasLoaded(static_cast<BannerWasLoadedDelegate*>(bannerHandler));
    ADBannerView::add_onBannerWasClicked(static_cast<BannerWasClickedDelegate*>(clickHandler));
    ADInterstitialAd::add_onInterstitialWasLoaded(static_cast<InterstitialWasLoadedDelegate*>(interstitialHandler));
    banner = ADBannerView::New(ADBannerView::Type::Banner, ADBannerView::Layout::Bottom);
    interstitial = ADInterstitialAd::New(true);
}

// The ad events are static: handlers of a destroyed script must not stay behind.
void Demo::AdBannerDemo::OnDestroy()
{
    using namespace QuorlEngine::iOS;
    ADBannerView::remove_onBannerWasLoaded(static_cast<BannerWasLoadedDelegate*>(bannerHandler));
    ADBannerView::remove_onBannerWasClicked(static_cast<BannerWasClickedDelegate*>(clickHandler));
    ADInterstitialAd::remove_onInterstitialWasLoaded(static_cast<InterstitialWasLoadedDelegate*>(interstitialHandler));
}

void Demo::AdBannerDemo::OnBannerLoaded()
{
    if (banner == nullptr || banner->get_visible())
        return;
    banner->set_visible(true);
    const QuorlEngine::Vector2 centre = banner->get_position();
    const QuorlEngine::Vector2 size = banner->get_size();
    QuorlEngine::Debug::Log(FormatString("AdBannerDemo: the banner's ad loaded; shown at the bottom, centred at (%g, %g), %g x %g", centre.x, centre.y, size.x,
                            size.y), this);
}

// Raised once the action a tap on the banner began has finished (its page closed).
void Demo::AdBannerDemo::OnBannerClicked()
{
    QuorlEngine::Debug::Log("AdBannerDemo: the banner's ad was tapped and its page closed", this);
}

void Demo::AdBannerDemo::OnInterstitialLoaded()
{
    QuorlEngine::Debug::Log(FormatString("AdBannerDemo: a full-screen ad is loaded: %s", interstitial != nullptr && interstitial->get_loaded() ? "yes" : "no"), this);
}

void Demo::StreamedSoundDemo::Start()
{
    const std::string url = "file://" + Vaxo::StringToUtf8(QuorlEngine::Application::get_dataPath()) + "/Raw/" + Vaxo::StringToUtf8(soundFile);
    UseOptionalModule("StreamedSoundDemo", this, [this, &url] {
        download = QuorlEngine::WWW::New(Vaxo::NewStringUtf8(url.c_str()));
        QuorlEngine::AudioSource* source = GetComponent<QuorlEngine::AudioSource>();
        if (source != nullptr)
            source->set_clip(download->GetAudioClip(false, true));
    });
}

void Demo::StreamedSoundDemo::Update()
{
    QuorlEngine::AudioSource* source = GetComponent<QuorlEngine::AudioSource>();
    if (reported || source == nullptr || source->get_clip() == nullptr)
        return;
    if (!source->get_isPlaying())
    {
        source->Play();
        return;
    }
    reported = true;
    QuorlEngine::Debug::Log(FormatString("StreamedSoundDemo: '%s' plays on its source as a %.1f s clip streamed from a WWW download",
                            Vaxo::StringToUtf8(soundFile).c_str(), source->get_clip()->get_length()), this);
}

void Demo::GUIStyleDemo::OnGUI()
{
    using namespace QuorlEngine;
    GUIStyle* label = GUI::get_skin()->get_label();
    if (styled == nullptr)
    {
        styled = GUIStyle::NewCopy(label);
        styled->set_fontSize(fontSize);
        styled->set_fontStyle(1);
        styled->set_clipping(1);
        styled->set_richText(false);
    }
    const Rect prefixRect { CentreColumnX(0.0f), 92.0f, 60.0f, 30.0f };
    const Rect captionRect { CentreColumnX(60.0f), 92.0f, 240.0f, 30.0f };
    GUIStyle::Internal_DrawPrefixLabel(label->m_Ptr, prefixRect, GUIContent::TempText(u"Title"_vs), 0, false);
    GUI::DoLabel(captionRect, GUIContent::TempText(caption), styled->m_Ptr);
    if (repainted || Event::get_current()->get_type() != EventType::Repaint)
        return;
    repainted = true;
    const Vector2 large = styled->CalcSize(GUIContent::TempText(caption));
    const Vector2 plain = label->CalcSize(GUIContent::TempText(caption));
    LogString(FormatString("GUIStyleDemo: '%s' at font size %d, bold and clipped, measures %.0f x %.0f against %.0f x %.0f with the "
                           "skin's label",
                           Vaxo::StringToUtf8(caption).c_str(), styled->get_fontSize(), large.x, large.y, plain.x, plain.y)
                  .c_str());
}

namespace
{
// The demo controller's two states, as a state info names them.
const char* StateLoggerStateName(const QuorlEngine::AnimatorStateInfo& info)
{
    for (const char* name : { "Idle", "Turn" })
        if (info.IsName(Vaxo::NewStringUtf8(name)))
            return name;
    return "an unknown state";
}

void StateLoggerReport(Demo::StateLogger& logger, const char* message, QuorlEngine::Animator* animator, const QuorlEngine::AnimatorStateInfo& info,
                       int32_t layer)
{
    LogString(FormatString("StateLogger: %s heard %s of %s on layer %d of %s at frame %d", Vaxo::StringToUtf8(logger.get_name()).c_str(), message,
                           StateLoggerStateName(info), layer, Vaxo::StringToUtf8(animator->get_gameObject()->get_name()).c_str(),
                           QuorlEngine::Time::get_frameCount()));
}
}

void Demo::StateLogger::OnStateEnter(QuorlEngine::Animator* animator, QuorlEngine::AnimatorStateInfo info, int32_t layer)
{
    StateLoggerReport(*this, "OnStateEnter", animator, info, layer);
}

void Demo::StateLogger::OnStateUpdate(QuorlEngine::Animator* animator, QuorlEngine::AnimatorStateInfo info, int32_t layer)
{
    if (turned || QuorlEngine::Time::get_frameCount() < kTurnFrame || !info.IsName(u"Idle"_vs))
        return;
    turned = true;
    animator->SetTrigger(u"Turn"_vs);
    StateLoggerReport(*this, "OnStateUpdate and set the trigger 'Turn'", animator, info, layer);
}

void Demo::StateLogger::OnStateExit(QuorlEngine::Animator* animator, QuorlEngine::AnimatorStateInfo info, int32_t layer)
{
    StateLoggerReport(*this, "OnStateExit", animator, info, layer);
    // The walk clip moves the Hips, the avatar's root-motion bone: the motion carries the object
    // and the Hips keep their place under it.
    QuorlEngine::Transform* transform = animator->get_transform();
    QuorlEngine::Transform* hips = transform->Find(u"Hips"_vs);
    const QuorlEngine::Vector3 position = transform->get_position();
    const QuorlEngine::Vector3 hipsPosition = hips != nullptr ? hips->get_localPosition() : QuorlEngine::Vector3 {};
    LogString(FormatString("StateLogger: root motion carried %s to (%.3f, %.3f, %.3f), its Hips at (%.3f, %.3f, %.3f) under it",
                           Vaxo::StringToUtf8(animator->get_gameObject()->get_name()).c_str(), position.x, position.y, position.z, hipsPosition.x,
                           hipsPosition.y, hipsPosition.z));
}
