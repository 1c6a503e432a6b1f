#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"

// The global state of a character in play: it damps the character's motion, charges its dash,
// and sends it out when it leaves the arena; in mode 12 a ring-out moves 1000 points, to the
// player who pushed the faller out or away from the faller (a computer seat that pushes out a
// player who joined by a tap earns nothing: that player loses them). For the first 0.4 s after entry the
// character may not turn yet.
namespace Game
{
struct Character;
struct CharacterMotion;

struct CharacterArenaState : VObject
{
    static constexpr float kStartWindowSeconds = 0.4f;
    static constexpr int32_t kRingOutAmount = 1000;
    static constexpr int32_t kPointsMode = 12;
    // A push counts for this long after the touch, unless the touch was a strong one.
    static constexpr float kPushCreditSeconds = 1.1f;
    static constexpr int32_t kStrongHitKind = 2;
    // The lobby's seat state of a player who joined by a tap.
    static constexpr int32_t kTappedSeat = 2;

    Character* owner;
    CharacterMotion* body;
    float startWindowEnd;
    bool inStartWindow;

    static CharacterArenaState* New();
    void Enter(VObject* ownerObject);
    void Execute();
    void Exit() { inStartWindow = false; }
    bool get_InStartWindow() { return inStartWindow; }
    void set_InStartWindow(bool on) { inStartWindow = on; }

    // Whether a push by the pusher earns it the faller's points.
    static bool CreditsPusher(Character* faller, Character* pusher);
    // The faller loses 1000 when it has that many.
    static void TakeFromFaller(int32_t slot);
    // The pusher gains 1000 and its character plays its hit sound.
    static void GiveToPusher(int32_t slot);

private:
    void SettleRingOut();
    void DampAndCharge();
};

void RegisterCharacterArenaState(const char* image);
}
