#pragma once
#include <cstdint>

// The bus channels the mode scenes talk on.
namespace Game
{
// The mode director's commands.
inline constexpr int32_t kDirectorChannel = 4;
// An effect sprite's expiry, freed by the game state.
inline constexpr int32_t kEffectExpiryChannel = 9;
}
