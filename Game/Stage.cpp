/*
 * Brings up the arena in steps and then drives it each frame. Start derives the tuning values from
 * the device, makes the stage camera and the screen and backdrop batches, and sends itself a
 * delayed message; OnMessage answers it with BuildScene, which adds the world and overlay batches
 * and the game state and sends a second message that puts the game state on screen. EarlyTick and
 * Tick refresh the batch meshes and step the screens. Between Start and BuildScene the later
 * members are still unset, so Tick must cope with a half-built stage.
 */
#include "Game/Stage.h"

#include <cmath>

#include "Game/Content/ContentNames.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Game/Flow/Widgets/SmallComponents.h"
#include "Game/Sprites/FrameTable.h"
#include "Game/Sprites/TouchInput.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoApplicationPaths.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Resources.h"
#include "ScriptingAPI/Screen.h"
#include "ScriptingAPI/Time.h"
#include "ScriptingAPI/Transform.h"

namespace Game
{
namespace
{
using QuorlEngine::Camera;
using QuorlEngine::Vector3;

constexpr int32_t kLowMemoryMB = 160;
constexpr float kTouchRadius = 70.0f;
constexpr float kSmallScreenTouchScale = 0.5f;
constexpr float kFourByThree = 1.3333334f;
constexpr float kAspectTolerance = 0.001f;
constexpr float kScreenEdgeInset = -60.0f;
// Screens this high or higher take the high-resolution materials.
constexpr int32_t kHighResolutionHeight = 481;

constexpr float kCameraDepth = 1.0f;
constexpr int32_t kScreenLayerMask = 1 << Content::Layers::kScreen;
constexpr float kCameraNear = 1.0f;
constexpr float kCameraFar = 500.0f;
// With the near plane at 1 and the far plane at 500, a camera here looking along +z sees z from
// -249 to 250, which leaves room on both sides of the layout's plane at 0.
constexpr Vector3 kCameraPosition {0.0f, 0.0f, -250.0f};

// One side length serves as both width and height, so each batch's atlas is taken as square.
struct BatchShape
{
    int32_t capacity;
    int32_t textureSide;
};
constexpr BatchShape kScreenShape {200, 1024};
constexpr BatchShape kBackdropShape {10, 2560};
constexpr BatchShape kWorldShape {20, 512};
constexpr BatchShape kOverlayShape {50, 512};
// World quads are sized in hundredths of their atlas pixels.
constexpr float kWorldQuadScale = 0.01f;

// The atlas rectangles of the stage's frames, in pixels from the atlas's top-left corner.
struct FrameEntry
{
    int32_t index;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};
// Each entry carries its own index because the numbering has gaps, such as 9 and 18 to 27; the
// position in this array means nothing.
constexpr FrameEntry kFrames[] = {
    {0, 223, 1, 220, 220},       {1, 223, 223, 220, 220},     {2, 1, 1, 220, 220},         {3, 1, 223, 220, 220},
    {4, 152, 444, 150, 150},     {5, 0, 444, 150, 150},       {6, 122, 596, 120, 120},     {7, 0, 596, 120, 120},
    {8, 445, 246, 90, 90},       {10, 144, 718, 70, 70},      {11, 72, 718, 70, 70},       {12, 0, 718, 70, 70},
    {13, 461, 449, 150, 150},    {14, 304, 444, 150, 150},    {15, 482, 0, 130, 125},      {16, 444, 338, 90, 90},
    {17, 536, 338, 90, 90},      {28, 6, 802, 90, 90},        {31, 0, 0, 128, 128},        {32, 130, 0, 128, 106},
    {33, 130, 108, 44, 75},      {34, 176, 108, 66, 75},      {35, 130, 185, 62, 93},      {36, 194, 185, 79, 80},
    {40, 512, 512, 512, 512},    {41, 1024, 0, 512, 512},     {42, 1536, 0, 512, 512},     {43, 1024, 512, 512, 512},
    {44, 1536, 512, 512, 512},   {45, 0, 1024, 512, 512},     {46, 512, 1024, 512, 512},   {47, 0, 1536, 512, 512},
    {48, 512, 1536, 512, 512},   {49, 1024, 1024, 512, 512},  {50, 1536, 1024, 512, 512},  {51, 1024, 1536, 512, 512},
    {60, 291, 705, 648, 312},    {61, 2048, 2048, 512, 512},  {62, 0, 2048, 512, 512},     {63, 512, 2048, 512, 512},
    {66, 1536, 2048, 512, 512},  {67, 1024, 2048, 512, 512},  {68, 644, 261, 104, 104},    {69, 1536, 1536, 512, 512},
    {70, 2048, 0, 512, 512},     {71, 0, 0, 512, 512},
};
// The bubble frames, which the index list names.
constexpr int32_t kFirstListedFrame = 32;

VString* Text(const char* text) { return Vaxo::NewStringUtf8(text); }

QuadBatch* NewBatch(VString* materialPath, QuorlEngine::Component* camera, int32_t layer, BatchShape shape)
{
    return QuadBatch::New(materialPath, camera, layer, shape.capacity, shape.textureSide, shape.textureSide, false, true);
}

// Hands the stage camera to the batch, so CreateCamera must have run before.
QuadBatch* NewFlatBatch(VString* materialPath, BatchShape shape)
{
    QuadBatch* batch = NewBatch(materialPath, Stage::stageCamera, Content::Layers::kScreen, shape);
    batch->SetFlat(true);
    return batch;
}

// The world batch faces the way an object turned a quarter about y and back faces.
QuorlEngine::Quaternion WorldBatchRotation()
{
    // A throwaway object used only to work out a rotation. The two quarter turns cancel apart from
    // rounding, and the result is read before the object is destroyed.
    QuorlEngine::GameObject* turner = QuorlEngine::GameObject::New();
    QuorlEngine::Transform* transform = turner->get_transform();
    transform->set_position(Vector3::get_zero());
    transform->Rotate(0.0f, 90.0f, 0.0f);
    transform->Rotate(0.0f, -90.0f, 0.0f);
    const QuorlEngine::Quaternion rotation = transform->get_rotation();
    QuorlEngine::Object::Destroy(turner);
    return rotation;
}

void FillFrameTable()
{
    for (const FrameEntry& entry : kFrames)
        FrameTable::SetFrame(entry.index, QuadFrame::Of(entry.x, entry.y, entry.width, entry.height));
    // Entry 0 names frame 32, entry 1 frame 33 and so on, so the listed frames must keep
    // consecutive indices.
    VArrayOf<int32_t>* list = FrameTable::GetFrameIndexList();
    for (int32_t i = 0; i < FrameTable::kIndexListLength; ++i)
        Vaxo::ArrayAt<int32_t>(list, i) = kFirstListedFrame + i;
}

// Posts a step to the stage's own channel; the stage hears it through OnMessage after the step
// delay, not within this call.
void SendStep(VString* step) { MessageDispatcher::SendDelayed(Stage::kStepChannel, step, 0, 0.0f, Vector3::get_zero(), Stage::kStepDelay); }
}

Stage* Stage::New()
{
    auto* stage = Vaxo::New<Stage>();
    stage->Init();
    return stage;
}

// The switcher is made with the stage because EarlyTick and Tick use it without a null check.
void Stage::Init() { screens = ScreenSwitcher::New(); }

void Stage::Start()
{
    // The flag is only ever raised here; exactly 160 MB does not count as low.
    if (ScreenMetrics::memoryMB < kLowMemoryMB)
        GameTuning::lowMemoryDevice = true;
    GameTuning::touchRadius = kTouchRadius;
    GameTuning::touchRadiusLarge = kTouchRadius;
    // The screen layer is drawn in the layout's own units, so on the small screen every button
    // shows at half its size: its touch area, measured in points, is halved with it.
    const bool smallScreen = QuorlEngine::Screen::get_width() == HalfScaleOnSmallScreen::kSmallScreenWidth;
    Vaxo::Static<&TouchInput::touchScale>() = smallScreen ? kSmallScreenTouchScale : 1.0f;
    GameTuning::wideScreen = true;
    // A screen of 1024 by 768 gives 1.3333 and is not wide; 1280 by 720 gives 1.7778 and is. The
    // tolerance absorbs float rounding, and any ratio other than 4:3 keeps the wide setting.
    const float aspect = static_cast<float>(QuorlEngine::Screen::get_width()) / static_cast<float>(QuorlEngine::Screen::get_height());
    if (std::fabs(aspect - kFourByThree) <= kAspectTolerance)
        GameTuning::wideScreen = false;
    // The inset is negative, so the edge lies inside the screen: a virtual width of 960 at layout
    // scale 1 gives 480 - 60 = 420. The same distance applies to the left edge with its sign
    // turned, as the layout is centred on 0.
    GameTuning::screenEdgeX = ScreenMetrics::virtualWidth * 0.5f + GameTuning::layoutScale * kScreenEdgeInset;
    GameTuning::screenEdgeY = ScreenMetrics::virtualHeight * 0.5f + GameTuning::layoutScale * kScreenEdgeInset;
    const bool high = QuorlEngine::Screen::get_height() >= kHighResolutionHeight;
    backdropMaterialPath = Text(high ? Content::Materials::kBackdropHigh : Content::Materials::kBackdropLow);
    screenMaterialPath = Text(high ? Content::Materials::kScreenHigh : Content::Materials::kScreenLow);
    // Must come before the two batches below, which are created with this camera.
    CreateCamera();
    screenBatch = NewFlatBatch(screenMaterialPath, kScreenShape);
    backdropBatch = NewFlatBatch(backdropMaterialPath, kBackdropShape);
    // The stage joins the channel before it sends the first step, so it is there to receive it.
    MessageDispatcher::AddListener(this, kStepChannel);
    SendStep(GameText<BuildSceneStepText>());
    QuorlEngine::Debug::Log(StageStartedLogText);
}

void Stage::CreateCamera()
{
    QuorlEngine::GameObject* object = QuorlEngine::GameObject::New(Text(Content::Objects::kStageCamera));
    stageCamera = object->AddComponent<Camera>();
    stageCamera->set_orthographic(true);
    // An orthographic size is half the visible height, so this makes one world unit equal one unit
    // of the virtual screen.
    stageCamera->set_orthographicSize(ScreenMetrics::halfHeight);
    stageCamera->set_depth(kCameraDepth);
    stageCamera->set_cullingMask(kScreenLayerMask);
    stageCamera->set_nearClipPlane(kCameraNear);
    stageCamera->set_farClipPlane(kCameraFar);
    // Clears depth but keeps the colours, so this layer is drawn over what cameras of lower depth
    // have already rendered.
    stageCamera->set_clearFlags(QuorlEngine::CameraClearFlags::Depth);
    QuorlEngine::Transform* transform = object->get_transform();
    transform->set_position(kCameraPosition);
    transform->set_rotation(QuorlEngine::Quaternion::Euler(Vector3::get_zero()));
    // Comes last because the measurement is taken through the camera, whose size and place must be
    // final.
    ScreenMetrics::MeasureUnit(stageCamera);
}

void Stage::OnMessage(int32_t slot)
{
    // The slot is an index into the dispatcher's messages, from which the step's name is read.
    // Messages without a text, or with one that matches neither step, are ignored.
    VString* step = Vaxo::ArrayAt<Message>(MessageDispatcher::messages, slot).text;
    if (step == nullptr)
        return;
    if (Vaxo::StringEquals(step, GameText<BuildSceneStepText>()))
        BuildScene();
    else if (Vaxo::StringEquals(step, GameText<ShowGameStateStepText>()))
        screens->SetNext(reinterpret_cast<VObject*>(gameState));
}

namespace
{
// The arena is built from the game's resources: without them (their file missing or damaged,
// which the load has named in the log) nothing of it could be made, and the run stops on one
// exception that says so rather than on the first null the build meets.
void RequireArenaResources(VString* sharedPath)
{
    if (QuorlEngine::Object::op_Implicit(QuorlEngine::Resources::Load(sharedPath)))
        return;
    Vaxo::RaiseIOException("FileNotFoundException", "The arena cannot be built: the game's resources do not hold \"" + Vaxo::StringToUtf8(sharedPath)
                                                         + "\" (the error above names their file and what is wrong with it).");
}
}

void Stage::BuildScene()
{
    VString* sharedPath = Text(Content::Materials::kOverlayWorld);
    // Checked before anything is created, so a missing resource is reported before a batch or the
    // game state exists.
    RequireArenaResources(sharedPath);
    // The world batch shares its material path with the overlay but belongs to the main camera and
    // the world layer, while the overlay goes through the stage camera.
    worldBatch = NewBatch(sharedPath, Camera::get_main(), Content::Layers::kWorld, kWorldShape);
    worldBatch->SetQuadScale(kWorldQuadScale);
    overlayBatch = NewFlatBatch(sharedPath, kOverlayShape);
    overlayBatch->SetQuadScale(ScreenMetrics::buttonBaseScale);
    worldBatch->SetBatchRotation(WorldBatchRotation());
    worldBatch->SetQuadScale(kWorldQuadScale);
    // Takes all four batches, two from Start and two from above, so it cannot move ahead of either
    // pair.
    gameState = GameState::New(screenBatch, overlayBatch, backdropBatch, worldBatch);
    FillFrameTable();
    // Sent once the game state and the frame table are complete, because the answer to this step
    // hands gameState to the switcher.
    SendStep(GameText<ShowGameStateStepText>());
    QuorlEngine::Debug::Log(SceneBuiltLogText);
}

// Runs regardless of pause, so the screen layer keeps refreshing while the game stands still. It
// needs the screen batch, so Start must have run.
void Stage::EarlyTick()
{
    screens->LateStep();
    screenBatch->UpdateMesh();
}

void Stage::Tick()
{
    const float now = QuorlEngine::Time::get_time();
    // Measured between this stage's own ticks: 2.00 followed by 2.02 gives 0.02. Both lines run
    // before the pause check, so a pause does not pile up into one large step when play resumes.
    const float dt = now - lastTime;
    lastTime = now;
    GameTuning::StepFrame(dt);
    // Refreshed ahead of the early return below, so the backdrop stays current during a pause and
    // before the scene is built.
    backdropBatch->UpdateMesh();
    // Until its scene is built the stage has neither overlay nor world batch and no game runs on
    // it, even where an earlier stage's game left the clock running (a later level of the same
    // program starting a stage of its own).
    if (Vaxo::Static<&GameState::paused>() || overlayBatch == nullptr)
        return;
    // Testing the overlay alone covers the world batch too, since BuildScene assigns the world
    // batch first.
    overlayBatch->UpdateMesh();
    Vaxo::Static<&GameState::elapsedTime>() += dt;
    worldBatch->UpdateMesh();
    // Steps the screens after the meshes, so quads they change now are picked up by the stage's
    // mesh updates on a later tick.
    screens->StepAndSwitch();
}

void RegisterStageClass(const char* image)
{
    using S = Stage;
    Vaxo::Class<S>(image, "Game", "Stage")
        .Implements<IMessageListener>()
        VAXO_FIELDS(S, screenBatch, overlayBatch, worldBatch, backdropBatch, screens, gameState, backdropMaterialPath)
        VAXO_FIELDS(S, screenMaterialPath, lastTime)
        .StaticField<&S::stageCamera>("stageCamera")
        VAXO_METHODS(S, Init, Start, CreateCamera, OnMessage, BuildScene, EarlyTick, Tick);
}
}
