#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"

// The class-wide tuning values the game's scripts read: player slots, screen-dependent layout
// values, round lengths, the pace and slow-motion factors with the per-frame step they give,
// arena sizes and the characters' steering, acceleration, friction, masses and charge. The
// initialisers are the values of a fresh launch; the stage start, the mode set-up, the game
// modifiers, the arena sizing and the frame driver write their own values later. Nothing is
// saved, and everything runs on the main thread.
namespace Game
{
struct GameTuning : VObject
{
    static inline int32_t playerCount = 4;
    static inline bool lowMemoryDevice = false;
    // Nothing changes it, so IsHalfScale stays false.
    static inline float layoutScale = 1.0f;
    static inline bool wideScreen = false;
    static inline float touchRadius = 40.0f;
    static inline float touchRadiusLarge = 60.0f;
    static inline int32_t devRoundTime = 20;
    static inline int32_t devRoundCount = 1;
    static inline int32_t roundCount = 1;
    static inline int32_t roundTime = 90;
    static inline int32_t aimTolerance = 60;
    static inline float screenEdgeX = 0.0f;
    // The bottom (negated) and top screen-edge positions, inset as the side ones are: on a
    // landscape screen the side distance reaches past the top and the bottom.
    static inline float screenEdgeY = 0.0f;
    static inline float slowMotionFactor = 1.0f;
    // 0 until a game modifier or the game-flow defaults set a pace: frameStep stays 0 till then.
    static inline float paceFactor = 0.0f;
    // The frame's step in thirtieths of a second, scaled by pace and slow motion.
    static inline float frameStep = 0.0f;
    static inline float dragFactor = 0.0f;
    static inline float arenaSize = 0.0f;
    static inline float arenaScale = 0.0f;
    static inline float arenaStepFactor = 0.0f;
    static inline float steerRateMin = 0.0f;
    static inline float steerRateMax = 0.0f;
    static inline float steerRateRamp = 0.0f;
    static inline float steerRateHold = 0.0f;
    static inline float bigSteerRateMin = 0.0f;
    static inline float bigSteerRateMax = 0.0f;
    static inline float bigSteerRateRamp = 0.0f;
    static inline float bigSteerRateHold = 0.0f;
    static inline float holdTime = 0.0f;
    static inline float bigDriveAccel = 0.0f;
    static inline float driveAccel = 0.0f;
    static inline float bigFriction = 0.0f;
    static inline float friction = 0.0f;
    // The sprite masses of the arena target, an enlarged character and a normal character.
    static inline float magnitudeA = 0.0f;
    static inline float magnitudeB = 0.0f;
    static inline float magnitudeC = 0.0f;
    static inline float chargeRate = 0.0f;
    static inline float chargeFull = 0.0f;
    static inline float endDelay = 0.0f;

    // The values every match starts from, before the mode and theme apply their own.
    static void ResetDefaults();
    static bool IsHalfScale();
    // The frame driver's per-frame step: frameStep := seconds × 30 × paceFactor × slowMotionFactor,
    // multiplied in this order in single precision.
    static void StepFrame(float seconds);
    // The player-count modifier's enlarged-character mass: lighter with fewer players joined
    // (three: 3000, two: 2000); any other count keeps the current mass.
    static void ApplyJoinedPlayerMass(int32_t joinedPlayers);
};

void RegisterGameTuningClass(const char* image);
}
