#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"

// The modifiers at indices 2 and 3. The seat-fill modifier's enabled flag is read by the lobby
// (one player may start and the empty seats are filled), so it tunes nothing itself. The
// player-count modifier makes an enlarged character lighter when fewer players joined. Neither
// touches the characters' enlarge switch, which only the lobby's switch writes: the modifiers are
// re-applied with their start-up flags and would undo the lobby's choice.
namespace Game
{
struct SeatFillModifier : VObject
{
    void Apply(bool /*enabled*/) {}
    void Configure(bool /*enabled*/, int32_t /*matchKind*/) {}
};

struct PlayerCountModifier : VObject
{
    void Apply(bool enabled);
    void Configure(bool /*enabled*/, int32_t /*matchKind*/) {}
};
}
