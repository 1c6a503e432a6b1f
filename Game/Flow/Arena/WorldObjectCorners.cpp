/*
 * Scales the four corners to the arena and runs the corner game as states polled by
 * UpdateCornerGame. Waiting ends once the clock reaches timerDue, Running alternates between a
 * disarmed timer while the object fades and an armed one while it is hidden, and Finished leaves
 * it catchable. StartCornerGame has to come first, since without cornerRunActive an update only
 * snaps to the ground. The corner arrays and currentCorner are static, so world objects share
 * them, while the timers and jump counts belong to each object.
 */
#include <cmath>

#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Arena/EffectPlacer.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Core/ModeClips.h"
#include "ScriptingAPI/Random.h"

// The world object's corners and its timed corner run of game mode 5: hidden for a while, then a
// jump to the next corner, cheered and faded, until the last jump stays shown.
namespace Game
{
namespace
{
using QuorlEngine::Vector3;

constexpr float kBaseCornerRadius = 4.5f;
constexpr float kHiddenSeconds = 1.4f;
constexpr float kShortHiddenSeconds = 1.1f;
constexpr float kJumpFadeSeconds = 0.6f;
constexpr float kRunMusicVolume = 0.7f;
constexpr float kFarDistance = 2.0f;
}

void WorldObject::RescaleCorners()
{
    // An arena size of 9 gives a factor of 2, so a base corner at x 1.5 lands at x 3.
    // scaledCorners is overwritten in place and must already hold four points; cornerTable is a
    // new array on each call.
    const float factor = GameTuning::arenaSize / kBaseCornerRadius;
    cornerTable = Vaxo::NewArrayOf<Vector3>(kCornerCount);
    for (int32_t i = 0; i < kCornerCount; ++i)
    {
        const Vector3 base = PointAt(baseCorners, i);
        PointAt(scaledCorners, i) = Vector3 {base.x * factor, base.y * factor, base.z * factor};
        PointAt(cornerTable, i) = PointAt(scaledCorners, i);
    }
}

QuorlEngine::Vector3 WorldObject::NextCorner(bool forward)
{
    // Going back adds 3 instead of subtracting 1, which keeps the remainder from turning negative:
    // corner 0 gives 3. From the reset value -1, forward gives 0.
    currentCorner = forward ? (currentCorner + 1) % kCornerCount : (currentCorner + kCornerCount - 1) % kCornerCount;
    return PointAt(cornerTable, currentCorner);
}

void WorldObject::ResetCornerState()
{
    cornerState = CornerRunState::Idle;
    catchable = true;
}

// The mode controllers' paired state, which would keep a running moment, is not known here yet:
// a run's start always ends the moment.
void WorldObject::StartCornerGame()
{
    EffectPlacer::Reset();
    // timerDue keeps its stored value, so the waiting ends on the first update at which the clock
    // has reached it.
    timerArmed = true;
    cornerState = CornerRunState::Waiting;
    cornerRunActive = true;
}

void WorldObject::StopCornerGame()
{
    GameState::EndSlowMotion();
    Hide();
    cornerRunActive = false;
    cornerState = CornerRunState::Idle;
    timerArmed = true;
    catchable = false;
    currentCorner = -1;
}

bool WorldObject::IsUnfinished() { return cornerState != CornerRunState::Finished; }

QuorlEngine::Vector3 WorldObject::CornerTarget()
{
    // The zero vector means no target, and IsFarFrom answers true for it.
    if (currentCorner < 0 || cornerState != CornerRunState::Running)
        return Vector3 {0.0f, 0.0f, 0.0f};
    return PointAt(cornerTable, (currentCorner + jumpsLeft) % Vaxo::ArrayLength(cornerTable));
}

bool WorldObject::IsFarFromCornerTarget(Vector3 point) { return IsFarFrom(point, CornerTarget()); }

bool WorldObject::IsFarFrom(Vector3 point, Vector3 target)
{
    if (target.x == 0.0f && target.y == 0.0f && target.z == 0.0f)
        return true;
    const float dx = point.x - target.x, dy = point.y - target.y, dz = point.z - target.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz) > kFarDistance;
}

void WorldObject::UpdateCornerGame()
{
    SnapToGround();
    if (!cornerRunActive)
        return;
    if (cornerState == CornerRunState::Waiting)
        UpdateWaiting();
    else if (cornerState == CornerRunState::Running)
        UpdateCornerRun();
}

void WorldObject::UpdateWaiting()
{
    if (timerArmed && timerDue <= Vaxo::Static<&GameState::elapsedTime>())
        BeginCornerRun();
}

void WorldObject::BeginCornerRun()
{
    catchable = false;
    timerArmed = false;
    cornerState = CornerRunState::Running;
    jumpsLeft = jumpsReset;
    forward = QuorlEngine::Random::RangeInt(0, 2) == 0;
    PickCorner();
    if (!GameTuning::IsHalfScale())
        GameAudio::SetChannelVolume(GameText<MusicChannelName>(), kRunMusicVolume);
}

void WorldObject::PickCorner()
{
    int32_t corner = QuorlEngine::Random::RangeInt(0, kCornerCount);
    // Redraws until the corner differs from the previous run's pick. The pick itself is not shown:
    // the first jump goes to its neighbour.
    while (corner == lastCorner)
        corner = QuorlEngine::Random::RangeInt(0, kCornerCount);
    currentCorner = lastCorner = corner;
}

void WorldObject::UpdateCornerRun()
{
    const float now = Vaxo::Static<&GameState::elapsedTime>();
    if (timerArmed && timerDue <= now)
    {
        // Taken before the count drops: with jumpsReset 3 the jumps see 3, 2 and 1, and the third
        // stays shown without a fade.
        const bool last = jumpsLeft < 2;
        if (!last)
            GameState::PlayRandomCheer();
        const Vector3 corner = NextCorner(forward);
        SetGroundPosition(corner.x, corner.y, corner.z);
        Reveal();
        timerArmed = false;
        if (last)
            FinishCornerRun();
        else
        {
            FadeToOver(0.0f, kJumpFadeSeconds);
            // A jump at second 10 fades until 10.6, is then hidden by ArmTimer and is followed by
            // the next at about 12.0.
            nextArm = now + kJumpFadeSeconds;
            jumpsLeft -= 1;
        }
    }
    else if (!timerArmed && nextArm <= now)
        ArmTimer(kHiddenSeconds);
    SnapToGround();
}

void WorldObject::ArmTimer(float delay)
{
    Hide();
    timerArmed = true;
    timerDue = Vaxo::Static<&GameState::elapsedTime>() + delay;
}

void WorldObject::ArmTimerShort() { ArmTimer(kShortHiddenSeconds); }

void WorldObject::RevealAndDisarm()
{
    Reveal();
    timerArmed = false;
}

// The run's end: its chord, the music paused where it is, and the object waiting, shown, to be
// caught.
void WorldObject::FinishCornerRun()
{
    GameAudio::PlayClip(ModeClips::CornerRunFinish(), 1.0f);
    GameAudio::PauseChannel(GameText<MusicChannelName>());
    cornerState = CornerRunState::Finished;
    catchable = true;
}
}
