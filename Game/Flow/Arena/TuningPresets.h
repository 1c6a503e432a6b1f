#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"

// Fixed sets of tuning values for the game-flow screens: the characters' movement constants,
// their turn-rate curves by match kind, and the arena's size. A static class; it writes into
// GameTuning only and keeps four (end rate, start rate) pairs of its own.
namespace Game
{
struct TuningPresets : VObject
{
    struct TurnPair
    {
        float endRate;
        float startRate;
    };

    static inline TurnPair presetA {6.0f, 10.0f};
    static inline TurnPair presetB {8.0f, 12.0f};
    static inline TurnPair presetC {8.0f, 12.0f};
    static inline TurnPair presetD {10.0f, 10.0f};

    static void ApplyMovement();
    // Nothing at all when apply is false; otherwise the movement values, then the kind's curves:
    // kind 1 and 2 set the main curve only, every other kind the main and the alternative curve.
    static void ApplyCurves(bool apply, int32_t kind);
    // The arena's size only when apply is true; the camera rig's diameter and the music volume
    // follow the current size in every case.
    static void ApplyArena(bool apply);
};

void RegisterTuningPresets(const char* image);
}
