#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"

// The two modifiers of the game's pace and steering. The base one (index 0, always enabled) sizes
// the arena for the joined players, brings the world object home and sets the slow pace of 0.7;
// the full one (index 1, the player's switch) sets the full pace of 1.0 when enabled and shows
// the centre piece's texture of its state. The game state configures index 0 before index 1, so
// an enabled full pace overrides the base one. Neither holds any state.
namespace Game
{
struct BasePaceModifier : VObject
{
    static constexpr float kPace = 0.7f;

    void Apply(bool enabled);
    void Configure(bool enabled, int32_t matchKind);
};

struct FullPaceModifier : VObject
{
    static constexpr float kPace = 1.0f;

    void Apply(bool enabled);
    void Configure(bool enabled, int32_t matchKind);
};
}
