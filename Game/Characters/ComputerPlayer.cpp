/*
 * Steers a character through a single button. Each Update first makes a new decision if one is
 * due, then refreshes the aim point for the current mode, and last works the button by the angle
 * between heading and aim. The order matters, because each step reads the mode, target or aim left
 * by the one before. SetMode sets when the next decision falls due, and the base class moves that
 * time when a target or a message arrives.
 */
#include "Game/Characters/ComputerPlayer.h"

#include <cmath>

#include "Game/Core/ICharacter.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Sprites/AngleUnits.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/Random.h"

namespace Game
{
namespace
{
using QuorlEngine::Random;
using QuorlEngine::Vector3;

constexpr float kRoamSpotRange = 2.0f;
constexpr float kRoamSpotMinimumDistance = 1.0f;
constexpr float kQuarterTurnRadians = 1.5707963705062866f;

// The wait before the next decision is drawn between low and high, in seconds of the game clock.
struct DecisionTimer
{
    int32_t mode;
    float low;
    float high;
};
constexpr DecisionTimer kDecisionTimers[] = {{0, 4.0f, 10.0f}, {3, 2.0f, 4.0f}, {4, 1.0f, 2.0f}, {5, 4.0f, 10.0f}, {8, 1.0f, 2.0f}};

// Both ends are left alone: 0 stays 0 and 360 stays 360, while -30 becomes 330 and 725 becomes 5.
float IntoFullTurn(float degrees)
{
    while (degrees < 0.0f)
        degrees += 360.0f;
    while (degrees > 360.0f)
        degrees -= 360.0f;
    return degrees;
}

bool IsPlayerSlot(int32_t slot) { return slot >= 0 && slot < ComputerPlayerBase::kSlotCount; }
}

ComputerPlayer* ComputerPlayer::New(VObject* owner, ICharacter* player, IPanelButton* button)
{
    auto* computer = Vaxo::New<ComputerPlayer>();
    computer->Init(owner, player, button);
    return computer;
}

void ComputerPlayer::Init(VObject* creator, ICharacter* character, IPanelButton* control)
{
    ComputerPlayerBase::Init(creator, character, control);
    aimTolerance = GameTuning::aimTolerance;
}

// A mode without a row in the table keeps the old decision time; if that has passed, Decide runs
// again on the next Update.
void ComputerPlayer::SetMode(int32_t m)
{
    mode = m;
    for (const DecisionTimer& timer : kDecisionTimers)
        if (timer.mode == m)
            nextDecisionTime = Now() + Random::Range(timer.low, timer.high);
}

void ComputerPlayer::Update()
{
    if (!active)
        return;
    ICharacter* character = player;
    const Vector3 pos = character->GetPosition();
    const float heading = IntoFullTurn(character->GetRotation().y);
    if (Now() > nextDecisionTime)
        Decide(character->GetPlayerIndex(), pos);
    AimByMode(pos);
    WorkButton(std::fabs(DesiredHeading(pos, aim) - heading));
}

void ComputerPlayer::Decide(int32_t own, Vector3 pos)
{
    const int32_t focus = Vaxo::Static<&GameState::focusPlayer>();
    // While holding the focus it alternates: from standing it goes to a random spot, from any
    // other mode it stands.
    if (focus == own)
    {
        if (IsStandMode(mode))
        {
            targetIndex = -1;
            // Spots lie within 2 of the origin on x and z, not around the character. One closer
            // than 1 is drawn again; a circle of radius 1 cannot cover the four-by-four square, so
            // the loop finds a spot in the end.
            do
            {
                aim.x = Random::Range(-kRoamSpotRange, kRoamSpotRange);
                aim.y = 0.0f;
                aim.z = Random::Range(-kRoamSpotRange, kRoamSpotRange);
            } while (Vector3::Distance(pos, aim) < kRoamSpotMinimumDistance);
            SetMode(kRoamMode);
        }
        else
            SetMode(kStandMode);
        return;
    }
    // The arena target of mode 11 (focus 4) is chased while its visit is on; a focus that is no
    // player otherwise counts as nobody's: it heads for the world object.
    Vector3 targetPoint;
    // Only the result of AimAtArenaTarget counts here; the point is dropped, since AimByMode
    // fetches it afresh on every Update.
    if (IsPlayerSlot(focus) || (focus == kArenaTargetSlot && AimAtArenaTarget(targetPoint)))
    {
        targetIndex = focus;
        SetMode(kChaseMode);
        return;
    }
    targetIndex = -1;
    SetMode(kWorldObjectMode);
}

void ComputerPlayer::AimByMode(Vector3 pos)
{
    switch (mode)
    {
        // Without a world object the call leaves aim unchanged, so the last point stays in use.
        case kWorldObjectMode: AimAtWorldObject(aim); break;
        case kStandMode:
        case kInitialStandMode: aim = pos; break;
        case kChaseMode:
            if (targetIndex == kArenaTargetSlot)
                AimAtArenaTarget(aim);
            else if (ICharacter* target = PlayerInSlot(targetIndex))
                aim = target->GetPosition();
            break;
        // Roaming ends up here and keeps the spot that Decide drew.
        default: break;
    }
}

// Matches the character's heading, 0 along +z and 90 along +x. From the origin, an aim at (1, 0,
// 0) takes the second branch: 180 + 90 + 180 = 450, folded to 90. An aim at (1, 0, -1) takes the
// first: -45 + 90 - 180 = -135, made 135 by the absolute value.
float ComputerPlayer::DesiredHeading(Vector3 pos, Vector3 aim)
{
    const float dx = aim.x - pos.x;
    const float dz = aim.z - pos.z;
    const float desired = pos.z > aim.z ? std::fabs((std::atan2(dz, dx) + kQuarterTurnRadians) / kDegreesToRadians - 180.0f)
                                        : (std::atan2(dz, -dx) + kQuarterTurnRadians) / kDegreesToRadians + 180.0f;
    return IntoFullTurn(desired);
}

void ComputerPlayer::WorkButton(float diff)
{
    // Standing never counts as aligned, so a standing player keeps the button held. The button is
    // called only when buttonState changes, not on every Update.
    const bool aligned = diff < static_cast<float>(aimTolerance) && !IsStandMode(mode);
    if (buttonState == kHeld && aligned)
    {
        ReleaseButton();
        buttonState = kReleased;
    }
    else if (buttonState == kReleased && !aligned)
    {
        HoldButton();
        buttonState = kHeld;
    }
}

void RegisterComputerPlayer(const char* image)
{
    using P = ComputerPlayer;
    Vaxo::Class<P, ComputerPlayerBase>(image, "Game", "ComputerPlayer")
        .Field<&P::aimTolerance>("aimTolerance")
        VAXO_METHODS(P, Init, SetMode, Update, DesiredHeading);
}
}
