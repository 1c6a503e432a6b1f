#pragma once
#include <cstdint>

#include "Game/Characters/ComputerPlayerBase.h"

namespace Game
{
// The simpler computer player, of the virtual button that stands in for a panel: it heads for the
// world object while nobody holds the focus, chases the focus holder, and roams or stands while it
// holds the focus itself. It lets the button go while it faces its aim within the tolerance
// (measured without wrapping at 0/360) and holds it otherwise.
struct ComputerPlayer : ComputerPlayerBase
{
    static constexpr int32_t kWorldObjectMode = 0;
    static constexpr int32_t kRoamMode = 3;

    // Past the base's tail padding, where the script image lays out a derived class's first field.
    alignas(8) int32_t aimTolerance;

    static ComputerPlayer* New(VObject* owner, ICharacter* player, IPanelButton* button);
    void Init(VObject* creator, ICharacter* character, IPanelButton* control);
    void SetMode(int32_t m);
    void Update();
    // The heading from pos to aim as this player measures it, in [0, 360].
    static float DesiredHeading(Vector3 pos, Vector3 aim);

private:
    void Decide(int32_t own, Vector3 pos);
    void AimByMode(Vector3 pos);
    void WorkButton(float diff);
};

void RegisterComputerPlayer(const char* image);
}
