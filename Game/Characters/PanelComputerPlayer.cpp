/*
 * Steers a panel's character by holding and releasing its one button. Once a frame Update runs a
 * due decision (UpdateSkill, Roll, Decide, SetMode, in that order), moves the aim as the mode
 * demands and hands the angle between heading and aim to WorkButton. Decide still reads the
 * previous mode, and SetMode turns the fresh skill into the time of the next decision. A negative
 * prevDiff means there is no earlier angle to compare with.
 */
#include "Game/Characters/PanelComputerPlayer.h"

#include <algorithm>
#include <cmath>

#include "Game/Core/ICharacter.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Sprites/AngleUnits.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/Mathf.h"
#include "ScriptingAPI/Random.h"

namespace Game
{
namespace
{
using QuorlEngine::Random;
using QuorlEngine::Vector3;

constexpr float kRandomSpotRange = 3.0f;
constexpr float kMinimumSpotDistanceSquared = 1.0f;
constexpr int32_t kKnockedDownState = 3;
constexpr int32_t kLowestScoreStart = 268435456;
constexpr float kMinimumDecisionInterval = 2.0f;
constexpr float kModeFiveInterval = 0.23f;
constexpr float kHeadingOffsetRadians = 1.5707964f;

struct SkillStep
{
    int32_t gapAbove;
    float skill;
};
// Read top down: the first gap (in whole points) the lead exceeds gives the skill.
constexpr SkillStep kSkillSteps[] = {{15, 0.15f}, {10, 0.3f}, {5, 0.4f}, {-6, 0.5f}, {-11, 0.6f}, {-16, 0.7f}};
// Reached when no step matches, at a gap of -16 or lower.
constexpr float kTrailingSkill = 0.85f;

// Mode 5 plays at full skill and decides every 0.23 s.
bool InModeFive() { return Vaxo::Static<&GameState::mode>() == 5; }

// The direction from pos to aim in the characters' heading degrees.
float HeadingTowards(Vector3 pos, Vector3 aim)
{
    // Measured from +z: an aim straight along +z gives a = 0 and returns 360, one along +x gives a
    // = -90, then 270, and returns 90. The result lies above 0 and up to 360; DeltaAngle treats
    // 360 and 0 alike.
    float a = (std::atan2(aim.z - pos.z, aim.x - pos.x) - kHeadingOffsetRadians) * kRadiansToDegrees;
    if (a < 0.0f)
        a += 360.0f;
    return 360.0f - a;
}
}

PanelComputerPlayer* PanelComputerPlayer::New(VObject* owner, ICharacter* player, IPanelButton* button)
{
    auto* computer = Vaxo::New<PanelComputerPlayer>();
    computer->Init(owner, player, button);
    return computer;
}

void PanelComputerPlayer::Init(VObject* creator, ICharacter* character, IPanelButton* control)
{
    skill = 0.5f;
    prevDiff = -1.0f;
    ComputerPlayerBase::Init(creator, character, control);
    // Read once here, so a later change of the tuning value does not reach a computer player
    // already made.
    aimTolerance = static_cast<float>(GameTuning::aimTolerance);
}

void PanelComputerPlayer::Update()
{
    if (!active)
        return;
    ICharacter* character = player;
    const Vector3 pos = character->GetPosition();
    const float heading = character->GetRotation().y;
    const int32_t own = character->GetPlayerIndex();
    if (Now() > nextDecisionTime)
    {
        UpdateSkill();
        SetMode(Decide(Roll(), own, pos));
    }
    if (!AimByMode(pos))
        return;
    const float diff = std::fabs(QuorlEngine::Mathf::DeltaAngle(HeadingTowards(pos, aim), heading));
    // The first angle after a reset is compared with itself, so the button cannot be let go on
    // that frame.
    if (prevDiff < 0.0f)
        prevDiff = diff;
    WorkButton(diff);
    prevDiff = diff;
}

bool PanelComputerPlayer::AimByMode(Vector3 pos)
{
    switch (mode)
    {
        case kWorldObjectMode: AimAtWorldObject(aim); return true;
        case kFollowLeaderMode:
        case kRandomTargetMode:
        case kChaseMode: AimAtTarget(); return true;
        case kFocusSpotMode:
        case kRoamMode: return true;
        case kStandMode:
        case kInitialStandMode: aim = pos; return true;
        default: return false;
    }
}

void PanelComputerPlayer::AimAtTarget()
{
    // Without a visit, slot 4 falls through to PlayerInSlot, which has no player for it, and the
    // aim stays where it was.
    if (targetIndex == kArenaTargetSlot && AimAtArenaTarget(aim))
        return;
    ICharacter* target = PlayerInSlot(targetIndex);
    if (target == nullptr || !target->IsSpawned())
        return;
    // A time already past makes the next Update decide again instead of chasing a rival who is
    // down.
    if (target->GetStateIndex() == kKnockedDownState)
        nextDecisionTime = Now() - 1.0f;
    aim = target->GetPosition();
}

void PanelComputerPlayer::WorkButton(float diff)
{
    // Standing modes never count as aligned, so a button that is up gets held again and the
    // character stays on its spot. With a tolerance of 5, angles of 4, 1 and 2 let go at the 2,
    // the first one larger than its predecessor.
    const bool aligned = diff < aimTolerance && !IsStandMode(mode);
    if (buttonState == kHeld && aligned)
    {
        // Let go on the first frame the heading moves away from its closest alignment.
        if (diff > prevDiff)
        {
            ReleaseButton();
            buttonState = kReleased;
        }
    }
    else if (buttonState == kReleased && !aligned)
    {
        HoldButton();
        buttonState = kHeld;
        // The dash has left its line, so a new decision is due as soon as the clock moves on.
        nextDecisionTime = Now();
    }
}

int32_t PanelComputerPlayer::Roll()
{
    // The upper end is exclusive. Set 0 rolls at most 65, so only 5 of its 66 values pass the
    // "above 60" test in Decide; set 2 passes it with 90 of 151.
    constexpr int32_t kRollEnds[] = {66, 101, 151};
    const int32_t skinSet = Vaxo::Static<&GameState::skinSet>();
    return skinSet >= 0 && skinSet < 3 ? Random::RangeInt(0, kRollEnds[skinSet]) : 0;
}

int32_t PanelComputerPlayer::Decide(int32_t roll, int32_t own, Vector3 pos)
{
    const int32_t focus = Vaxo::Static<&GameState::focusPlayer>();
    const int32_t leader = Vaxo::Static<&GameState::leader>();
    // The focus holder has its own table: above 60 it goes for the leader or a rival, 21 to 60 for
    // a random spot, and up to 20 it stands.
    if (focus == own)
    {
        if (roll > 60)
        {
            if (leader != own && leader != -1)
            {
                targetIndex = leader;
                return kFollowLeaderMode;
            }
            return PickRandomTarget(own) ? kRandomTargetMode : kInitialStandMode;
        }
        if (roll > 20)
        {
            targetIndex = -1;
            PickRandomSpot(pos);
            return kFocusSpotMode;
        }
        return kStandMode;
    }
    if (roll > 60)
    {
        // A negative focus means nobody holds it, so the world object is the goal instead of a
        // player.
        if (focus < 0)
        {
            targetIndex = -1;
            return kWorldObjectMode;
        }
        targetIndex = focus;
        return kChaseMode;
    }
    if (roll > 35)
        return PickRandomTarget(own) ? kRandomTargetMode : kInitialStandMode;
    if (roll > 15)
    {
        targetIndex = -1;
        PickRandomSpot(pos);
        return kRoamMode;
    }
    // Nobody holds the focus and it stood last time: it picks a rival instead of standing on.
    if (focus < 0 && mode == kInitialStandMode)
        return PickRandomTarget(own) ? kRandomTargetMode : kInitialStandMode;
    return kInitialStandMode;
}

bool PanelComputerPlayer::PickRandomTarget(int32_t own)
{
    // The rivals that can be chased are listed first: drawing slots until one fits never ends when none does.
    int32_t candidates[kSlotCount];
    int32_t count = 0;
    const int32_t slots = std::min(GameTuning::playerCount, kSlotCount);
    for (int32_t slot = 0; slot < slots; ++slot)
    {
        ICharacter* rival = slot != own ? PlayerInSlot(slot) : nullptr;
        if (rival != nullptr && rival->IsSpawned())
            candidates[count++] = slot;
    }
    // The callers answer false with the initial stand mode, so the -1 left here is not aimed at.
    if (count == 0)
    {
        targetIndex = -1;
        return false;
    }
    targetIndex = candidates[Random::RangeInt(0, count)];
    prevDiff = -1.0f;
    return true;
}

void PanelComputerPlayer::PickRandomSpot(Vector3 pos)
{
    // Draws again while the spot is less than 1 unit away on the ground. That circle covers only a
    // small part of the 6 by 6 square, so the loop soon ends.
    do
    {
        aim.x = Random::Range(-kRandomSpotRange, kRandomSpotRange);
        aim.y = 0.0f;
        aim.z = Random::Range(-kRandomSpotRange, kRandomSpotRange);
    } while ((aim.x - pos.x) * (aim.x - pos.x) + (aim.z - pos.z) * (aim.z - pos.z) < kMinimumSpotDistanceSquared);
}

void PanelComputerPlayer::UpdateSkill()
{
    if (InModeFive())
    {
        skill = 1.0f;
        return;
    }
    int32_t low = kLowestScoreStart;
    VList<int32_t>* joined = Vaxo::Static<&GameState::joinedPlayers>();
    for (int32_t i = 0; joined != nullptr && i < joined->_size; ++i)
        if (ICharacter* rival = PlayerInSlot(joined->get_Item(i)))
            low = std::min(low, rival->GetScore());
    // The division drops the fraction: a lead of 5999 is a gap of 5, which is not above 5 and
    // gives 0.5, while 6000 gives 0.4.
    const int32_t gap = (player->GetScore() - low) / 1000;
    skill = kTrailingSkill;
    for (const SkillStep& step : kSkillSteps)
        if (gap > step.gapAbove)
        {
            skill = step.skill;
            break;
        }
}

void PanelComputerPlayer::SetMode(int32_t m)
{
    mode = m;
    float interval = 0.0f;
    // Skill shortens the moving modes and lengthens the standing ones. Roaming at skill 0.5 lasts
    // 2 to 4 s, and at 0.85 it would be 0.6 to 1.2 s, which the minimum below lifts to 2 s.
    switch (m)
    {
        case kWorldObjectMode: interval = Random::Range(4.0f, 10.0f) * (1.0f - skill); break;
        case kFollowLeaderMode:
        case kChaseMode: interval = Random::Range(6.0f, 12.0f) * (1.0f - skill); break;
        case kRandomTargetMode:
        case kRoamMode: interval = Random::Range(4.0f, 8.0f) * (1.0f - skill); break;
        case kFocusSpotMode: interval = Random::Range(3.0f, 6.0f) * (1.0f - skill); break;
        case kStandMode: interval = Random::Range(3.0f, 6.0f) * skill; break;
        case kInitialStandMode: interval = Random::Range(2.0f, 4.0f) * skill; break;
        default: break;
    }
    interval = InModeFive() ? kModeFiveInterval : std::max(kMinimumDecisionInterval, interval);
    // The pace is 0 until a modifier sets one: dividing by it would put the next decision out of reach.
    const float pace = GameTuning::paceFactor > 0.0f ? GameTuning::paceFactor : 1.0f;
    // Pace and slow motion act after the minimum, so the final wait can be shorter than 2 s: an
    // interval of 3 at pace 2 and slow-motion factor 1 waits 1.5 s.
    nextDecisionTime = Now() + interval / pace * GameTuning::slowMotionFactor;
    // The new mode may aim elsewhere; an angle kept from the old aim could let the button go at
    // once.
    prevDiff = -1.0f;
}

void RegisterPanelComputerPlayer(const char* image)
{
    using P = PanelComputerPlayer;
    Vaxo::Class<P, ComputerPlayerBase>(image, "Game", "PanelComputerPlayer")
        VAXO_FIELDS(P, aimTolerance, skill, prevDiff)
        VAXO_METHODS(P, Init, Update, SetMode, Roll, Decide, UpdateSkill, PickRandomTarget, PickRandomSpot);
}
}
