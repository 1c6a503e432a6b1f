#pragma once

// The lobby's part of the switch "-game-computer-players" (PlaySwitches.h): a moment after the
// lobby's panels open it presses its own start, as a person would. The seat-fill option seats the
// computer players only in seats whose panel shows its join page, so a press before the panels
// open would start a match of empty seats.
namespace Game::Lobby
{
// Posts the start button's click to the lobby, `panelsDelay` seconds from now being when its
// panels open, when the switch is on the command line.
void StartWithComputerPlayersWhenAsked(float panelsDelay);
}
