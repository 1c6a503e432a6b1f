#pragma once
#include <cstdint>

#include "Game/Characters/ComputerPlayerBase.h"

namespace Game
{
// The computer player of a player panel. Its decision looks at who holds the focus and who leads,
// with a roll whose range the match's skin set chooses: it follows the leader or the focus holder,
// picks a random rival, roams to a random spot or stands. A skill from its score gap stretches or
// shortens the time to its next decision, so a computer far ahead reconsiders less often. It lets
// the button go on the first frame its heading has passed the closest alignment with its aim.
struct PanelComputerPlayer : ComputerPlayerBase
{
    static constexpr int32_t kWorldObjectMode = 0;
    static constexpr int32_t kFollowLeaderMode = 1;
    static constexpr int32_t kRandomTargetMode = 2;
    static constexpr int32_t kFocusSpotMode = 3;
    static constexpr int32_t kRoamMode = 7;

    // Past the base's tail padding, where the script image lays out a derived class's first field.
    alignas(8) float aimTolerance;
    float skill;
    float prevDiff;

    static PanelComputerPlayer* New(VObject* owner, ICharacter* player, IPanelButton* button);
    void Init(VObject* creator, ICharacter* character, IPanelButton* control);
    void Update();
    void SetMode(int32_t m);
    // A roll in [0, 66), [0, 101) or [0, 151) for skin sets 0, 1 and 2; 0 for any other.
    static int32_t Roll();
    // The next mode for the roll, the focus and the leader; draws the random target or spot it needs.
    int32_t Decide(int32_t roll, int32_t own, Vector3 pos);
    // 0.15-0.85 from the lead over the lowest joined score; 1.0 in mode 5.
    void UpdateSkill();
    // A spawned rival drawn uniformly; false (and no target) when there is none.
    bool PickRandomTarget(int32_t own);
    void PickRandomSpot(Vector3 pos);

private:
    // Sets the aim for the mode; false for a mode that does not steer.
    bool AimByMode(Vector3 pos);
    void AimAtTarget();
    void WorkButton(float diff);
};

void RegisterPanelComputerPlayer(const char* image);
}
