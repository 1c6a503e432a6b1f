#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"

// The global state of a character that fell off the arena: its music layers fall silent, the
// ring-out rules of the mode apply (in mode 13 it loses 1000 and, when one player is left, the
// game ends; outside modes 12 and 13 the world object's carrier reports its fall), and after the
// tuned delay, while the mode runs unpaused, it comes back at a free spot unless it is out for
// good.
namespace Game
{
struct Character;

struct CharacterRingOutState : VObject
{
    static constexpr int32_t kPointsMode = 12;
    static constexpr int32_t kEliminationMode = 13;
    static constexpr int32_t kEliminationAmount = 1000;
    static constexpr int32_t kEndChannel = 4;
    static constexpr int32_t kCarrierChannel = 3;
    static constexpr int32_t kPendingEffectsChannel = 9;
    // A push counts as the carrier's fall cause this long after the touch.
    static constexpr float kPushSeconds = 3.0f;
    // The end of the game is told at most once in this long.
    static constexpr float kEndRepeatSeconds = 2.0f;
    static constexpr float kSpawnEffectSeconds = 0.9f;

    Character* owner;
    float enterTime;
    // No respawn is to follow.
    bool done;

    // Game time of the last end-of-game message.
    static inline float lastRoundEndTime = 0.0f;

    static CharacterRingOutState* New();
    void Enter(VObject* ownerObject);
    void Execute();
    void Exit();

private:
    void ApplyElimination();
    void ReportCarrierFall();
};

void RegisterCharacterRingOutState(const char* image);
}
