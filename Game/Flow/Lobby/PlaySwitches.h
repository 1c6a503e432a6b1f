#pragma once
#include <cstdint>

// The development switches that let a match be played from the command line alone, before the
// way in by touch exists for every mode:
//   -game-mode N            a first launch opens mode entry N (1, 5 or 11-16) instead of its usual one
//   -game-computer-players  the lobby skips its first visit's information card, presses its own
//                           start once its panels are open, and the seat-fill option (on unless
//                           the player switched it off) seats a computer player in every seat
namespace Game::PlaySwitches
{
// The mode entry a first launch opens: the switch's, or `usualEntry` without a valid one.
int32_t FirstLaunchEntry(int32_t usualEntry);
bool ComputerPlayersAsked();
}
