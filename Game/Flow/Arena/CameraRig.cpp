/*
 * Moves the main camera in two stages per Update: RunMode picks a target and a follow factor for
 * the current mode, then Follow eases the position toward that target and writes it, with the
 * sway, to the camera's transform. A hold or a pause skips both. StartFocus begins a timed chain
 * that RunMode carries on through modes 8 and 9, with phaseEnd serving both shots in turn.
 * FrameAllPlayers only computes a target from where the players stand and leaves the moving to
 * Follow.
 */
#include "Game/Flow/Arena/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Arena/EffectPlacer.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Tween/TweenRunner.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoStringFormat.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/Quaternion.h"
#include "ScriptingAPI/Transform.h"

namespace Game
{
namespace
{
using QuorlEngine::Quaternion;
using QuorlEngine::Vector3;

// Added per Follow call, not per second: a full figure eight takes two pi / 0.025, about 251
// calls.
constexpr float kSwayStep = 0.025f;
constexpr float kSwayAmplitude = 0.05f;
// Compared with a squared length, so the snap begins within 0.01 units of the target.
constexpr float kSnapDistanceSquared = 0.0001f;
constexpr float kSpreadPerUnit = 0.2075f;
constexpr float kFocusHeight = 6.7f;
constexpr float kOverviewFieldOfView = 84.0f;
constexpr Vector3 kShakeAmount = {0.25f, 0.25f, 0.25f};

float GameTime() { return Vaxo::Static<&GameState::elapsedTime>(); }

// The debug text's flags, boxed for its format arguments.
VObject* Boxed(bool value) { return Vaxo::Box(Vaxo::ClassOfType<bool>(), &value); }
}

// Registered as the class constructor. Until it runs the targets are zero vectors, and a rig
// following one would head for the origin.
void CameraRig::StaticInit()
{
    lobbyPosition = {0.0f, 27.0f, 0.0f};
    overviewTarget = {0.0f, 6.5f, 0.0f};
    playTarget = {0.0f, 7.5f, 0.0f};
    highTarget = {0.0f, 9.0f, 0.0f};
}

CameraRig* CameraRig::New()
{
    auto* rig = Vaxo::New<CameraRig>();
    return rig;
}

void CameraRig::Init()
{
    // Looked up once, so the main camera must exist by now; one that becomes main later is not
    // picked up.
    camera = QuorlEngine::Camera::get_main();
    mode = 0;
    velocity = {0.0f, 0.0f, 0.0f};
    followFactor = 1.0f;
    position = {0.0f, 7.0f, 0.0f};
    // Starting on the target means the first Follow adds only the sway.
    targetPosition = position;
    bounds = {0.0f, 0.0f, 0.0f, 0.0f};
    minHalfExtent = 13.5f;
    maxHalfExtent = 13.5f;
}

void CameraRig::Hold(float seconds)
{
    // Must be saved before the next line overwrites it, as Update puts it back when the hold ends.
    savedMode = mode;
    mode = kHoldMode;
    holdUntil = GameTime() + seconds;
}

void CameraRig::Update()
{
    if (mode == kHoldMode)
    {
        if (GameTime() < holdUntil)
            return;
        // The update that ends the hold carries on with the restored mode in the same call.
        mode = savedMode;
    }
    if (Vaxo::Static<&GameState::paused>())
        return;
    if (mode < 0 || mode > 9)
        return;
    RunMode();
    Follow();
}

void CameraRig::RunMode()
{
    switch (mode)
    {
    case 0:
        followFactor = 0.5f;
        camera->get_transform()->set_rotation(Quaternion::LookRotation(Vector3 {0.0f, -1.0f, 0.0f}, Vector3 {0.0f, 1.0f, 0.0f}));
        break;
    case 1:
        // No other mode sets the field of view, and only mode 0 also sets the rotation, so both
        // carry over into the modes that follow.
        camera->set_fieldOfView(kOverviewFieldOfView);
        followFactor = 0.15f;
        camera->get_transform()->set_rotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
        targetPosition = overviewTarget;
        break;
    case 2:
        followFactor = 0.15f;
        targetPosition = playTarget;
        break;
    // These modes leave followFactor as it was, so the easing speed comes from the mode before,
    // such as 0.15 after mode 2.
    case 3:
    case 4:
    case 5:
        targetPosition = playTarget;
        break;
    case 6:
        followFactor = 0.15f;
        // With keepTarget set, a target given from outside, such as the one from FrameAllPlayers,
        // survives this mode.
        if (!keepTarget)
            targetPosition = highTarget;
        break;
    case 7:
        // Free: the camera stays on the target it was last given.
        break;
    case 8:
        if (!focusPending)
            break;
        if (GameTime() >= phaseEnd)
        {
            // Hands over to the return shot, whose time counts from this update rather than from
            // the planned end of the focus.
            focusPending = false;
            returnPending = true;
            mode = 9;
            phaseEnd = GameTime() + kReturnSeconds;
        }
        else
            FocusStep();
        break;
    case 9:
        // Once the return is over, a rig still in mode 9 sets nothing here and keeps following its
        // last target.
        if (!returnPending)
            break;
        if (GameTime() >= phaseEnd)
        {
            returnPending = false;
            ChooseModeForScene();
        }
        else
            ReturnStep();
        break;
    default:
        break;
    }
}

// After the return shot: the overview in the lobby and in the default family's and mode 14's
// scenes; other scenes keep following the play target in mode 9 until they set a mode.
void CameraRig::ChooseModeForScene()
{
    if (Vaxo::Static<&GameState::flowMachine>() != nullptr && Vaxo::Static<&GameState::flowMachine>()->get_CurrentState() == reinterpret_cast<VObject*>(Vaxo::Static<&GameState::lobbyState>()))
    {
        mode = 1;
        return;
    }
    VObject* scene = GameState::GetCurrentModeScene();
    if (scene != nullptr && (scene == Vaxo::Static<&GameState::defaultModeScene>() || scene == Vaxo::Static<&GameState::modeScene14>()))
        mode = 1;
}

void CameraRig::FocusStep()
{
    // Acts on the game state's rig, which must be set by then. Its Follow comes on top of the one
    // in Update, so during a shot the camera eases and sways two steps per update.
    CameraRig* rig = Vaxo::Static<&GameState::cameraRig>();
    rig->followFactor = 0.6f;
    // Read again at each step, so the shot tracks a moving effect point.
    rig->targetPosition = EffectPlacer::GetEffectPoint() + Vector3 {0.0f, 1.0f, 0.0f} * kFocusHeight;
    rig->Follow();
}

void CameraRig::ReturnStep()
{
    CameraRig* rig = Vaxo::Static<&GameState::cameraRig>();
    rig->followFactor = 0.2f;
    rig->targetPosition = playTarget;
    rig->Follow();
}

void CameraRig::Follow()
{
    if (position != targetPosition)
    {
        const Vector3 distance = targetPosition - position;
        // Keeps 0.8 of the old speed and adds a pull that grows with distance. From rest, 10 units
        // away with factor 0.15, velocity becomes 0.2 and the camera moves 0.03; the next step
        // gives about 0.36 and 0.054.
        velocity = velocity * 0.8f + distance * 0.02f;
        if (distance.get_sqrMagnitude() < kSnapDistanceSquared)
            position = targetPosition;
        position = position + velocity * followFactor;
    }
    swayAngle += kSwayStep;
    // sin 2a = 2 sin a cos a: one sine and cosine pair for the figure eight.
    const float sine = std::sin(swayAngle);
    const float cosine = std::cos(swayAngle);
    const Vector3 sway = {kSwayAmplitude * sine, 0.0f, kSwayAmplitude * 2.0f * sine * cosine};
    // The sway goes to the transform only. Stored in position, it would add up from step to step
    // and upset the comparison with the target.
    camera->get_transform()->set_position(position + sway);
}

// Sets targetPosition as well as returning it, but modes 1 to 5 put their own target back at their
// next update.
Vector3 CameraRig::FrameAllPlayers()
{
    bounds = {-minHalfExtent, -minHalfExtent, minHalfExtent, minHalfExtent};
    VArrayOf<ICharacter*>* players = Vaxo::Static<&GameState::players>();
    for (int32_t slot = 0; players != nullptr && slot < Vaxo::ArrayLength(players); ++slot)
    {
        ICharacter* player = Vaxo::ArrayAt<ICharacter*>(players, slot);
        if (player == nullptr)
            continue;
        Vector3 p = player->GetPosition();
        // A knocked-out player counts as standing on the arena's edge in its direction.
        if (player->IsKnockedOut())
            p = p.get_normalized() * GameTuning::arenaSize;
        Include(p.x, p.z);
    }
    if (WorldObject* object = Vaxo::Static<&GameState::worldObject>())
    {
        const Vector3 p = object->GetPosition();
        Include(p.x, p.z);
    }
    const float spreadX = (std::fabs(bounds.x) + std::fabs(bounds.z)) * kSpreadPerUnit;
    const float spreadZ = (std::fabs(bounds.y) + std::fabs(bounds.w)) * kSpreadPerUnit;
    const float absent = static_cast<float>(GameTuning::playerCount - Vaxo::Static<&GameState::joinedPlayers>()->get_Count());
    // The wider side sets the height, and each player who has not joined lowers it by half a unit:
    // a box of 13.5 each way gives 27 * 0.2075 + 2 = 7.6025, or 7.1025 with one absent.
    const float height = std::max(spreadX, spreadZ) + 2.0f - 0.5f * absent;
    // Each sum is twice the box's centre, so the camera goes 0.6 of the way there: from -10 to 14
    // the centre is 2 and the target 1.2.
    targetPosition = {(bounds.x + bounds.z) * 0.3f, height, (bounds.y + bounds.w) * 0.3f};
    return targetPosition;
}

// Widens the box to take in a point, but no edge passes maxHalfExtent. With the extents from Init,
// both 13.5, the box stays the same wherever the point lies.
void CameraRig::Include(float x, float z)
{
    if (x < bounds.x)
        bounds.x = std::max(x, -maxHalfExtent);
    else if (x > bounds.z)
        bounds.z = std::min(x, maxHalfExtent);
    if (z < bounds.y)
        bounds.y = std::max(z, -maxHalfExtent);
    else if (z > bounds.w)
        bounds.w = std::min(z, maxHalfExtent);
}

// Does nothing outside play mode 3, so a running shot cannot be restarted. Started at clock 20,
// the focus ends at the first running update at 20.5 or later.
void CameraRig::StartFocus()
{
    if (mode != 3)
        return;
    returnPending = false;
    focusPending = true;
    mode = 8;
    phaseEnd = GameTime() + kFocusSeconds;
}

void CameraRig::Shake(float duration) { TweenRunner::TweenPunchLocation(camera->get_gameObject(), kShakeAmount, duration); }

VString* CameraRig::DebugText()
{
    VArrayOf<VObject*>* args = Vaxo::NewArrayOf<VObject*>(2);
    // The order is the format's argument order: focus first, then return.
    Vaxo::ArrayAt<VObject*>(args, 0) = Boxed(focusPending);
    Vaxo::ArrayAt<VObject*>(args, 1) = Boxed(returnPending);
    return Vaxo::FormatString(GameText<CameraRigDebugFormatText>(), args);
}

// RunMode, ChooseModeForScene, Follow and Include are not registered; they are called directly
// from the class's own methods.
void RegisterCameraRigClass(const char* image)
{
    using T = CameraRig;
    Vaxo::Class<T>(image, "Game", "CameraRig")
        VAXO_FIELDS(T, camera, mode, velocity, followFactor, position, targetPosition, bounds, keepTarget, swayAngle)
        VAXO_FIELDS(T, minHalfExtent, maxHalfExtent, savedMode, holdUntil, phaseEnd, focusPending, returnPending)
        VAXO_STATIC_FIELDS(T, lobbyPosition, overviewTarget, playTarget, highTarget)
        .ClassConstructor(&T::StaticInit)
        .Constructor<&T::Init>()
        VAXO_METHODS(T, SetPosition, Hold, Update, FrameAllPlayers, StartFocus, Shake, DebugText, FocusStep, ReturnStep);
}
}
