#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoVirtual.h"

// A game modifier: the game state applies each of its four with its enabled flag when it prepares
// a match, and configures it with the flag and the match kind, in index order. Callers name the
// operations by their position, so the declaration order is the slot order.
namespace Game
{
struct IGameModifier
{
    void ApplySlot(bool enabled);
    void ConfigureSlot(bool enabled, int32_t matchKind);

    VAXO_DISPATCH(Apply, ApplySlot)
    VAXO_DISPATCH(Configure, ConfigureSlot)
};
}
